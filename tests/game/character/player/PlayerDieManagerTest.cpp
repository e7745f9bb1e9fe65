// The hero's death: every listener hears it once, the screen fades, the message types and
// erases at its pace, the hero comes back where the death sends him and pays for it, and the
// quests and achievements hear how he died.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/quests/Achievement.h"
#include "tests/game/character/PlayerFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::GlobalComponent::Qwest::DethType;

// What an achievement hears of deaths.
class DeathListener : public Game::GlobalComponent::Qwest::Achievement {
public:
    std::vector<DethType> playerDeaths;
    std::vector<HitEntity*> killed;
    void PlayerDeadEvent(DethType type) override { playerDeaths.push_back(type); }
    void NpcKilledEvent(const Vector3&, Faction, HitEntity* victim, HitEntity*) override {
        killed.push_back(victim);
    }
};

class PlayerDeathTest : public Testing::PlayerTest {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        PlayerTest::SetUp();
        Ground(100.0f);
        Hero({0.0f, 0.0f, 0.0f});
        SceneObject* o = SceneObject::Create("PlayerDieManager");
        o->SetActive(false);
        deaths = o->AddComponent<PlayerDieManager>();
        black = SceneObject::Create("BlackScreen")->AddComponent<Image>();
        message = SceneObject::Create("DeadMessage")->AddComponent<Text>();
        deaths->Links.BlackScreen = black;
        deaths->Links.DeadMessageText = message;
        deaths->DeadMessage = "WASTED";
        hospital = Point("Hospital", {40.0f, 0.0f, 0.0f});
        police = Point("Police", {0.0f, 0.0f, 40.0f});
        deaths->HospitalRessurectPoint = hospital;
        deaths->PoliceRessurectPoint = police;
        deaths->Ports = {Point("FarPort", {-30.0f, 0.0f, 0.0f}),
                         Point("NearPort", {-10.0f, 0.0f, 5.0f}),
                         Point("AsNearPort", {-10.0f, 0.0f, -5.0f})};
        o->SetActive(true);
        listener = SceneObject::Create("Deaths")->AddComponent<DeathListener>();
        hub->activeAchievements.push_back(listener);
        info->SetInfoValue(PlayerInfoType::Money, 2000);
        Steps(1);
    }
    static SceneObject* Point(const std::string& name, const Vector3& at) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(at);
        return o;
    }
    int Money() const { return info->GetInfoValue(PlayerInfoType::Money); }
    void Kill(DamageType type, HitEntity* owner = nullptr) {
        hero->OnHit(type, owner, 1000.0f, Vec3::Zero, Vec3::Forward, 0.0f);
    }
    // Frames until the sequence is over.
    void PlayThrough() {
        for (int i = 0; i < 60 * 20 && !(deaths->DeathSequenceRunning() == false &&
                                         !listener->playerDeaths.empty());
             ++i)
            world.RunFrames(1, Frame);
    }
    Vector3 At() const { return hero->GetTransform().Position(); }

    PlayerDieManager* deaths = nullptr;
    Image* black = nullptr;
    Text* message = nullptr;
    SceneObject* hospital = nullptr;
    SceneObject* police = nullptr;
    DeathListener* listener = nullptr;
};

TEST_F(PlayerDeathTest, TheHerosDeathReachesTheRegistryItsListenersAndTheQuestsOnce) {
    int diedHeard = 0, sequenceStarts = 0;
    hero->DiedEvent.Add(Callback<>(hero, [&] { ++diedHeard; }));
    deaths->PlayerDiedEvent.Add(Callback<float>(deaths, [&](float) { ++sequenceStarts; }));
    Kill(DamageType::Explosion);
    EXPECT_TRUE(hero->IsDead());
    EXPECT_EQ(diedHeard, 1);
    EXPECT_TRUE(Registry().EntityWasKilled(hero));
    EXPECT_EQ(listener->killed, (std::vector<HitEntity*>{hero}));
    EXPECT_FALSE(Standing()) << "the ragdoll lies in his place";
    EXPECT_NE(hero->GetCurrentRagdoll(), nullptr);
    EXPECT_EQ(sequenceStarts, 1);
    deaths->OnPlayerDie();
    hero->OnDie();
    EXPECT_EQ(sequenceStarts, 1) << "a second report while it runs is ignored";
    EXPECT_EQ(diedHeard, 1);

    PlayThrough();
    EXPECT_EQ(listener->playerDeaths, (std::vector<DethType>{DethType::Explosion}));
    EXPECT_FALSE(hero->IsDead());
    EXPECT_TRUE(Standing());
    EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr);
    EXPECT_FALSE(Registry().EntityWasKilled(hero)) << "registered again";
    EXPECT_FLOAT_EQ(hero->Health.Current, hero->Health.Max);
    EXPECT_FLOAT_EQ(hero->stats.stamina.Current, hero->stats.stamina.Max);
}

TEST_F(PlayerDeathTest, HowTheHeroDiedDecidesWhereHeComesBackWhatItCostsAndHowItReads) {
    auto& cop = Body<HitEntity>("Cop", Faction::Police, {5.0f, 0.0f, 5.0f});
    auto& thug = Body<HitEntity>("Thug", Faction::Gang, {5.0f, 0.0f, 5.0f});
    struct Case {
        const char* name;
        DamageType type;
        HitEntity* killer;
        bool transformer;
        Vector3 point;
        int cost;
        DethType kind;
    };
    const Case cases[] = {
        {"drowned", DamageType::Water, nullptr, false, {-10.0f, 0.0f, 5.0f}, 0, DethType::Drowing},
        {"shot by the police",
         DamageType::Bullet,
         &cop,
         false,
         {0, 0, 40},
         1000,
         DethType::Shooting},
        {"shot by a gang", DamageType::Bullet, &thug, false, {40, 0, 0}, 500, DethType::Shooting},
        {"blown up", DamageType::Explosion, nullptr, false, {40, 0, 0}, 500, DethType::Explosion},
        {"fallen", DamageType::Collision, nullptr, false, {40, 0, 0}, 500, DethType::Falling},
        {"beaten by the police",
         DamageType::MeleeHit,
         &cop,
         false,
         {0, 0, 40},
         1000,
         DethType::None},
        {"killed outright", DamageType::Instant, nullptr, false, {40, 0, 0}, 500, DethType::None},
        {"the robot-car pays nothing",
         DamageType::Explosion,
         nullptr,
         true,
         {40, 0, 0},
         0,
         DethType::Explosion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        hero->IsTransformer = c.transformer;
        listener->playerDeaths.clear();
        info->SetInfoValue(PlayerInfoType::Money, 2000);
        const int before = Money();
        Kill(c.type, c.killer);
        PlayThrough();
        EXPECT_LT(Vec3::Distance(At(), c.point), 0.01f);
        EXPECT_EQ(before - Money(), c.cost);
        EXPECT_EQ(listener->playerDeaths, (std::vector<DethType>{c.kind}));
        EXPECT_FALSE(hero->IsDead());
    }
}

TEST_F(PlayerDeathTest, TheCostIsChargedWithoutABalanceCheckAndTheMoneyStopsAtNothing) {
    info->SetInfoValue(PlayerInfoType::Money, 300);
    Kill(DamageType::Explosion);
    PlayThrough();
    EXPECT_EQ(Money(), 0);
}

TEST_F(PlayerDeathTest, WithNoPortsTheDrownedHeroComesBackAtTheHospitalForNothing) {
    deaths->Ports.clear();
    Kill(DamageType::Water);
    PlayThrough();
    EXPECT_LT(Vec3::Distance(At(), hospital->GetTransform().Position()), 0.01f);
    EXPECT_EQ(Money(), 2000);
    EXPECT_EQ(listener->playerDeaths, (std::vector<DethType>{DethType::Drowing}));
}

TEST_F(PlayerDeathTest, TheScreenFadesByFramesAndTheMessageTypesWaitsAndErasesAtItsPace) {
    deaths->DeadMessage =
        "\xC3\x87"
        "a";  // two letters in three bytes
    struct Change {
        float time;
        std::string text;
    };
    std::vector<Change> changes;
    std::vector<float> alphas;
    Kill(DamageType::Explosion);
    EXPECT_NEAR(black->GetColor().a, 0.1f, 1e-4f) << "the first step of the fade at once";
    const float start = Time::GetTime();
    float deathEvent = -1.0f;
    std::string last;
    for (int i = 0; i < 60 * 6; ++i) {
        world.RunFrames(1, Frame);
        alphas.push_back(black->GetColor().a);
        if (message->GetText() != last) {
            if (last.empty() && changes.empty()) {
                EXPECT_GE(black->GetColor().a, 1.0f - 1e-4f);
                EXPECT_LT(Vec3::Distance(At(), hospital->GetTransform().Position()), 0.01f)
                    << "behind the black screen he is back already";
            }
            last = message->GetText();
            changes.push_back({Time::GetTime() - start, last});
        }
        if (deathEvent < 0.0f && !listener->playerDeaths.empty())
            deathEvent = Time::GetTime() - start;
    }
    // 0.1 a frame to black: ten steps.
    EXPECT_NEAR(alphas[0], 0.2f, 1e-4f);
    EXPECT_NEAR(alphas[7], 0.9f, 1e-4f);
    EXPECT_GE(alphas[8], 1.0f - 1e-4f);

    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].text, "\xC3\x87");
    EXPECT_EQ(changes[1].text,
              "\xC3\x87"
              "a");
    EXPECT_EQ(changes[2].text, "\xC3\x87");
    EXPECT_EQ(changes[3].text, "");
    EXPECT_NEAR(changes[1].time - changes[0].time, 0.2f, Frame + 1e-3f) << "0.2 s a letter";
    EXPECT_NEAR(changes[2].time - changes[1].time, 0.2f + 1.0f, Frame + 1e-3f)
        << "the last letter's wait, then the full message for a second";
    EXPECT_NEAR(changes[3].time - changes[2].time, 0.1f, Frame + 1e-3f) << "erased twice as fast";

    // After the last erase's wait the screen clears at 0.2 a frame; the event comes 2 s later.
    int lastBlack = -1, cleared = -1;
    for (size_t i = 0; i < alphas.size(); ++i) {
        if (alphas[i] >= 1.0f - 1e-4f) lastBlack = static_cast<int>(i);
        if (lastBlack >= 0 && cleared < 0 && alphas[i] <= 0.0f) cleared = static_cast<int>(i);
    }
    ASSERT_GT(cleared, lastBlack);
    EXPECT_GE(cleared - lastBlack, 5);
    EXPECT_LE(cleared - lastBlack, 6);
    EXPECT_NEAR((lastBlack + 1) * Frame, changes[3].time + 0.1f, 2.0f * Frame);
    ASSERT_GT(deathEvent, 0.0f);
    EXPECT_NEAR(deathEvent, (cleared + 1) * Frame + 2.0f, 2.0f * Frame);
}

TEST_F(PlayerDeathTest, AnEmptyMessageStillKeepsTheScreenBlackForTheWaitingTime) {
    deaths->DeadMessage.clear();
    Kill(DamageType::Explosion);
    int blackFrames = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        world.RunFrames(1, Frame);
        blackFrames += black->GetColor().a >= 1.0f;
        EXPECT_EQ(message->GetText(), "");
    }
    EXPECT_NEAR(blackFrames * Frame, 1.0f, 2.0f * Frame);
}

TEST_F(PlayerDeathTest, TheDeathRagdollOfTheLastDamageTypeIsTheOneTheHeroFallsInto) {
    Engine::Template::Register("TestDrownedRagdoll", [](SceneObject& root) {
        auto* animator = root.AddComponent<Animator>();
        animator->SetEnabled(false);
        animator->SetAvatar(HumanoidSkeleton::Build(root.GetTransform()));
    });
    SceneObject* drowned = Engine::Template::Get("TestDrownedRagdoll");
    deaths->RagdolChangers = {{DamageType::Explosion, nullptr}, {DamageType::Water, drowned}};
    EXPECT_EQ(deaths->GetSpecificRagdoll(DamageType::Water), drowned);
    EXPECT_EQ(deaths->GetSpecificRagdoll(DamageType::Bullet), nullptr);
    Kill(DamageType::Water);
    ASSERT_NE(hero->GetCurrentRagdoll(), nullptr);
    EXPECT_EQ(pool->PrefabOf(hero->GetCurrentRagdoll()), drowned) << "from the pool";
    PlayThrough();
    EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr);
    EXPECT_EQ(pool->GetConfig("TestDrownedRagdoll")->ItemsInUse(), 0) << "back in the pool";
}

}  // namespace
