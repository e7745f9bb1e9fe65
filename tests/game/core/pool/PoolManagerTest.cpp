/*
 * Tests the object pool: taking copies of a template, returning them, and refilling in the
 * background. Every pool keeps its vacant copies as children of a holder object, so the tests
 * count those children and compare them with the manager's own counters. Small components write to
 * a shared journal what they see on Init and DeInit, which fixes the order of placing, activating
 * and initialising. Running a pool dry queues a refill request that a timer works off one copy at
 * a time, so tests about growth advance the world in exact fixed steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/core/flow/GameManager.h"
#include "game/core/pool/IInitable.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "support/Restore.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Global because components made from a template have no way to reach the fixture. SetUp clears
// it, and tests clear it again before a part they check alone.
std::vector<std::string> journal;

// Records what it sees when it is initialised and de-initialised.
struct Tracker : Component, IInitable {
    // The cast drops the fraction, so a copy placed at x = 7 is written as "at 7".
    void Init() override {
        const Vector3 p = GetTransform().Position();
        journal.push_back("Init " +
                          std::string(GetSceneObject().ActiveSelf() ? "active" : "inactive") +
                          " at " + std::to_string(static_cast<int>(p.x)));
    }
    void DeInit() override {
        journal.push_back("DeInit " +
                          std::string(GetSceneObject().ActiveSelf() ? "active" : "inactive"));
    }
};
// A second initable type on the same object, to show that both are called and in which order.
struct SecondInitable : Component, IInitable {
    void Init() override { journal.push_back("Init second"); }
    void DeInit() override { journal.push_back("DeInit second"); }
};
// Does not implement IInitable, so the pool must leave it out of its initable types. Its text
// tells from which template a copy was made.
struct Marker : Component {
    std::string from;
};
// A transform that re-parents as a user-interface rectangle does.
struct RectLike : Transform {
    bool IsRectTransform() const override { return true; }
};

// Gives each test a fresh manager and four templates. Crate carries the journal components, Plain
// is bare, Panel has a rectangle transform, and Other differs from Crate in its Marker text.
class PoolManagerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        journal.clear();
        // The order of these AddComponent calls is the order the journal checks expect: Tracker
        // before SecondInitable.
        Template::Register("Crate", [](SceneObject& root) {
            root.AddComponent<Tracker>();
            root.AddComponent<Marker>()->from = "Crate";
            root.AddComponent<SecondInitable>();
        });
        Template::Register("Plain", [](SceneObject&) {});
        Template::Register("Panel", [](SceneObject& root) { root.AddComponent<RectLike>(); });
        Template::Register("Other",
                           [](SceneObject& root) { root.AddComponent<Marker>()->from = "Other"; });
        // RefillTicks counts on this step length: 30 steps of 0.02 s are the 0.6 s between two
        // firings.
        Time::SetFixedDeltaTime(0.02f);
        managerObject = SceneObject::Create("PoolManager");
        pool = managerObject->AddComponent<PoolManager>();
        crate = Template::Get("Crate");
    }

    // Frames of one fixed step each.
    void Steps(int n) { Frames(n, 0.02f); }
    // The refill timer fires on the first step and every 0.6 s (30 steps) after; this lands in
    // the middle of the interval after the next firing.
    void RefillTicks(int ticks) {
        // The first tick stops at step 16, after the firing on step 1; the second stops at step
        // 46, after the one on step 31. Stopping halfway keeps rounding of the timer from moving a
        // firing into the wrong tick.
        for (int i = 0; i < ticks; ++i) Steps(refillTicks++ == 0 ? 16 : 30);
    }
    // Copies in use hang elsewhere, so the holder's child count is the number of vacant ones. The
    // result is -1 when no pool has that name, which differs from an empty pool's 0.
    int Vacant(const std::string& name) {
        PoolManager::PoolConfig* c = pool->GetConfig(name);
        return c ? c->Wrapper()->GetTransform().ChildCount() : -1;
    }

    SceneObject* managerObject = nullptr;
    PoolManager* pool = nullptr;
    SceneObject* crate = nullptr;
    // Ticks run so far in this test; it tells RefillTicks whether the shorter first stretch is
    // still due.
    int refillTicks = 0;
};

TEST_F(PoolManagerTest, InstanceFailsUntilAPoolManagerWokeAndAfterItIsGone) {
    EXPECT_EQ(&PoolManager::Instance(), pool);
    auto* second = SceneObject::Create("Second")->AddComponent<PoolManager>();
    EXPECT_EQ(&PoolManager::Instance(), pool) << "a later pool manager does not replace the first";
    second->GetFromPool(*crate);
    second->GetFromPool(*crate);  // empties its pool: a refill request is queued
    // 100 steps are 2 s, long enough for several firings of a working refill timer.
    Steps(100);
    EXPECT_EQ(second->TotalItemsCount, 2) << "the second one is inert: it never refills";

    // The second manager still exists here, yet it does not move up into the place of the first.
    DestroyImmediate(managerObject);
    try {
        PoolManager::Instance();
        FAIL() << "no failure";
    } catch (const Game::GameException& e) {
        EXPECT_STREQ(e.what(), "PoolManager is not initialized");
    }
}

// One step of a pool's life and the counts it must leave.
struct LifeStep {
    // The three counts describe the pool after the step, and in each row of the script total
    // equals inUse plus vacant.
    enum Op { Take, Return, Tick } op;
    int total, inUse, vacant;
};

// Plays one pool through a script in which the rows build on each other, so a wrong count early on
// also shows in later rows.
TEST_F(PoolManagerTest, LifeCycleCountsTakesReturnsAndBackgroundRefill) {
    using S = LifeStep;
    // The last two emptyings queue 3 copies each, so six ticks take the total from 6 to 12, and
    // the seventh tick shows that nothing is left to do.
    const LifeStep script[] = {
        {S::Take, 2, 1, 1},    // the first take makes the initial 2 copies
        {S::Take, 2, 2, 0},    // empties the pool: a request of 3 is queued
        {S::Tick, 3, 2, 1},    // the background adds one copy per tick...
        {S::Tick, 4, 2, 2},    //
        {S::Tick, 5, 2, 3},    // ...until 3 were made
        {S::Tick, 5, 2, 3},    //
        {S::Return, 5, 1, 4},  //
        {S::Take, 5, 2, 3},    //
        {S::Take, 5, 3, 2},    //
        {S::Take, 5, 4, 1},    //
        {S::Take, 5, 5, 0},    // empty again: another request
        {S::Take, 6, 6, 0},    // a take from an empty pool makes one copy at once, and
                               // leaves it empty again
        {S::Tick, 7, 6, 1},    // the refill of the second emptying...
        {S::Tick, 8, 6, 2},    //
        {S::Tick, 9, 6, 3},    //
        {S::Tick, 10, 6, 4},   // ...then of the third, each request counting on its own
        {S::Tick, 11, 6, 5},   //
        {S::Tick, 12, 6, 6},   //
        {S::Tick, 12, 6, 6},   //
    };
    std::vector<SceneObject*> taken;
    int line = 0;
    for (const LifeStep& s : script) {
        ++line;
        switch (s.op) {
            case S::Take:
                taken.push_back(pool->GetFromPool(*crate));
                break;
            case S::Return:
                EXPECT_TRUE(pool->ReturnToPool(taken.back()));
                taken.pop_back();
                break;
            case S::Tick:
                RefillTicks(1);
                break;
        }
        // With a single pool, the manager's counters must agree with the pool's own count and with
        // the children of its holder.
        EXPECT_EQ(pool->TotalItemsCount, s.total) << "step " << line;
        EXPECT_EQ(pool->ItemInUseCount, s.inUse) << "step " << line;
        EXPECT_EQ(pool->GetConfig(*crate)->ItemsInUse(), s.inUse) << "step " << line;
        EXPECT_EQ(Vacant("Crate"), s.vacant) << "step " << line;
    }
}

TEST_F(PoolManagerTest, MakingRoomAddsACopyForEachTakeAskedAndLetsThemAllBeTaken) {
    struct Case {
        const char* what;
        int takenBefore;  // -1: no pool yet
        int takes;
        int total, vacant, maximum;
    };
    // Totals are what the pool had plus the takes asked for. Row one: 2 initial copies + 6 = 8.
    // Row two: two takes empty the pool, the refill brings it to 5, and 5 + 6 = 11, of which 9 are
    // vacant. Row four: 2 + 150 = 152, which lifts the maximum from 100.
    const Case cases[] = {
        {"a new pool is made as a take makes it", -1, 6, 8, 8, 100},
        {"in use or vacant, what the pool has is others' room", 2, 6, 11, 9, 100},
        {"nothing asked, nothing made", 1, 0, 2, 1, 100},
        {"past the maximum, the maximum rises", 1, 150, 152, 151, 152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new manager for each case starts the counts from zero; pool must be reassigned with
        // it, as Vacant reads through that pointer.
        DestroyImmediate(managerObject);
        managerObject = SceneObject::Create("PoolManager");
        pool = managerObject->AddComponent<PoolManager>();
        // With -1 the loop does not run, so MakeRoom meets a name that has no pool yet.
        for (int i = 0; i < c.takenBefore; ++i) pool->GetFromPool(*crate);
        // Let any refill the takes queued finish first.
        RefillTicks(4);
        pool->MakeRoom(*crate, c.takes);
        EXPECT_EQ(pool->TotalItemsCount, c.total);
        EXPECT_EQ(Vacant("Crate"), c.vacant);
        EXPECT_EQ(pool->GetConfig(*crate)->MaximumCount, c.maximum);
        EXPECT_EQ(pool->GetConfig(*crate)->ItemsInUse(), std::max(c.takenBefore, 0));
    }
    // The raised maximum lets every copy be taken.
    for (int i = 0; i < 151; ++i) pool->GetFromPool(*crate);
    // One copy was in use from the last case and 151 were vacant. The total passes the usual 100
    // because MakeRoom raised the maximum.
    EXPECT_EQ(pool->ItemInUseCount, 152);
}

// Each time a pool runs dry it queues a refill of three, so takers who hold all it has, return
// and take again grow it by three for every round; one made room for what they hold never does.
TEST_F(PoolManagerTest, APoolWithRoomForWhatItsTakersHoldKeepsItsSizeThroughTheirRounds) {
    SceneObject* plain = Template::Get("Plain");
    // A new pool gets its 2 initial copies plus these 2, so three takes leave one vacant and never
    // queue a refill.
    pool->MakeRoom(*crate, 2);
    std::vector<SceneObject*> taken;
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 3; ++i) taken.push_back(pool->GetFromPool(*crate));
        // Plain starts with 2 copies: the second take empties it and the third empties it again,
        // so refills are queued in the first round already.
        for (int i = 0; i < 3; ++i) taken.push_back(pool->GetFromPool(*plain));
        RefillTicks(2);
        for (SceneObject* o : taken) pool->ReturnToPool(o);
        taken.clear();
    }
    // Everything has been returned by now, so the child count is the whole pool, still at 2 + 2.
    EXPECT_EQ(pool->GetConfig(*crate)->Wrapper()->GetTransform().ChildCount(), 4);
    EXPECT_GT(Vacant("Plain"), 3) << "the pool without room grew in the same rounds";
}

TEST_F(PoolManagerTest, TakePlacesActivatesThenInitsAndReturnDeactivatesThenDeInits) {
    SceneObject* o = pool->GetFromPool(*crate, Vector3(7, 1, 2), Quat::Euler(0, 90, 0));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Name(), "Crate(Clone)");
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(o->GetTransform().Parent(), nullptr) << "taken objects lie at the scene root";
    EXPECT_NEAR(o->GetTransform().Position().x, 7.0f, 1e-5f);
    EXPECT_NEAR(o->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(pool->PrefabOf(o), crate);
    // Init runs after placing and activating, in the template's component order.
    EXPECT_EQ(journal, (std::vector<std::string>{"Init active at 7", "Init second"}));

    journal.clear();
    // The return also accepts a component and acts on the object carrying it. DeInit then sees the
    // object already inactive, the reverse of Init, which sees it active.
    EXPECT_TRUE(pool->ReturnToPool(o->GetComponent<Marker>()));
    EXPECT_EQ(journal, (std::vector<std::string>{"DeInit inactive", "DeInit second"}));
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(o->GetTransform().Parent(), &pool->GetConfig(*crate)->Wrapper()->GetTransform());
    EXPECT_EQ(o->GetTransform().Position(), Vec3::Zero);
    // The link from copy to template exists while the copy is in use; a null here is how other
    // tests tell that it is vacant.
    EXPECT_EQ(pool->PrefabOf(o), nullptr);

    // Holds the types found on the template that implement IInitable, in component order; Marker
    // is not among them.
    const auto& types = pool->GetConfig("Crate")->InitableComponents;
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0], std::type_index(typeid(Tracker)));
    EXPECT_EQ(types[1], std::type_index(typeid(SecondInitable)));
    // Looking up an unknown name gives null, whereas taking from one throws, as the failure test
    // below shows.
    EXPECT_EQ(pool->GetConfig("Nowhere"), nullptr);

    // The holder of the pool lies under the pool manager, named after the pool.
    SceneObject* holder = pool->GetConfig(*crate)->Wrapper();
    EXPECT_EQ(holder->Name(), "Crate_Pool");
    EXPECT_EQ(holder->GetTransform().Parent(), &managerObject->GetTransform());
}

TEST_F(PoolManagerTest, ComponentFormsTakeTheCarryingObject) {
    // Passing a component of the template gives back the same kind of component on the copy, not
    // the template's own.
    Marker* fromComponent = pool->GetFromPool(*crate->GetComponent<Marker>());
    ASSERT_NE(fromComponent, nullptr);
    EXPECT_NE(&fromComponent->GetSceneObject(), crate);
    Marker* fromObject = pool->GetFromPool<Marker>(*crate);
    ASSERT_NE(fromObject, nullptr);
    EXPECT_NE(fromObject, fromComponent);
    // Taking by name works here because the earlier takes have already made the Crate pool.
    Tracker* named =
        pool->GetFromPoolNotInitable<Tracker>("Crate", Vector3(3, 0, 0), Quat::Identity);
    ASSERT_NE(named, nullptr);
    EXPECT_NEAR(named->GetTransform().Position().x, 3.0f, 1e-5f);
    EXPECT_EQ(pool->GetFromPool<Tracker>(*Template::Get("Plain")), nullptr)
        << "a template without the component takes nothing";
    // The three successful takes; the one that gave null left no copy in use.
    EXPECT_EQ(pool->ItemInUseCount, 3);
}

TEST_F(PoolManagerTest, FailuresCarryTheirMessagesAndTakeNothing) {
    // This take sets the baseline of 1 in use and 2 in total. The copy itself then serves as the
    // wrong argument, since a pool accepts templates and not their clones.
    SceneObject* copy = pool->GetFromPool(*crate);
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"unknown pool", [&] { pool->GetFromPoolNotInitable("Nowhere", {}, Quat::Identity); },
         "No such pool named Nowhere"},
        {"a copy offered as template", [&] { pool->GetFromPool(*copy); },
         "Prefab based objects are only allowed"},
        {"a copy offered to create a pool", [&] { pool->InitPoolingPrefab(*copy, 5); },
         "Prefab based objects are only allowed"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Unlike FAIL, this does not end the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const Game::GameException& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
        EXPECT_EQ(pool->ItemInUseCount, 1) << c.name;
        EXPECT_EQ(pool->TotalItemsCount, 2) << c.name;
    }
}

// Fails its set-up while the test says so, as an NPC does whose controller's pool ran dry.
bool failInit = false;
struct FailingInit : Component, IInitable {
    void Init() override {
        // Written before the throw, so a failed attempt leaves its trace in the journal too.
        journal.push_back("Init failing");
        if (failInit) throw Game::GameException("set-up failed");
    }
    void DeInit() override { journal.push_back("DeInit failing"); }
};

TEST_F(PoolManagerTest, ACopyWhoseSetUpFailsGoesBackToThePoolAndTheFailureReachesTheCaller) {
    Template::Register("Fragile", [](SceneObject& root) { root.AddComponent<FailingInit>(); });
    SceneObject* fragile = Template::Get("Fragile");
    failInit = true;
    // Three attempts outnumber the pool's 2 initial copies, so losing one copy per failure could
    // not go unnoticed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        journal.clear();
        EXPECT_THROW(pool->GetFromPool(*fragile), Game::GameException) << attempt;
        // DeInit runs even though Init threw, so a DeInit must cope with a set-up that was only
        // partly done.
        EXPECT_EQ(journal, (std::vector<std::string>{"Init failing", "DeInit failing"}));
        EXPECT_EQ(pool->ItemInUseCount, 0) << attempt;
        EXPECT_EQ(pool->GetConfig(*fragile)->ItemsInUse(), 0) << attempt;
    }
    // The failed takes cost the pool nothing: its first copies are still there to hand out.
    EXPECT_EQ(Vacant("Fragile"), 2);
    failInit = false;
    SceneObject* o = pool->GetFromPool(*fragile);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(pool->ItemInUseCount, 1);
    EXPECT_TRUE(pool->ReturnToPool(o));
}

TEST_F(PoolManagerTest, AtTheMaximumATakeWarnsAndFails) {
    // No steps run in this loop, so no refill interferes: past the 2 initial copies each take
    // makes its own, up to the default maximum of 100.
    for (int i = 0; i < 100; ++i) pool->GetFromPool(*crate);
    EXPECT_EQ(pool->TotalItemsCount, 100);
    log.Clear();
    try {
        pool->GetFromPool(*crate);
        FAIL() << "no failure";
    } catch (const Game::GameException& e) {
        // At the limit the caller gets the same text as for an unknown name; the warning in the
        // log is what tells the two apart.
        EXPECT_STREQ(e.what(), "No such pool named Crate");
    }
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "PoolManager: pool, named Crate exceed maximum object count 100"),
              1);
    EXPECT_EQ(pool->ItemInUseCount, 100);
    EXPECT_EQ(pool->GetConfig(*crate)->ItemsInUse(), 100);
    EXPECT_EQ(pool->TotalItemsCount, 100);
}

TEST_F(PoolManagerTest, ARefillRequestOfAPoolThatCannotGrowIsDroppedNotBlocking) {
    // Crate: 3 copies at most, all in use, with two refill requests queued for it.
    pool->InitPoolingPrefab(*crate, 2);
    // Lowered after the pool was made. The second take empties the pool and queues a request, and
    // the third makes the last allowed copy, empties it again and queues another.
    pool->GetConfig(*crate)->MaximumCount = 3;
    for (int i = 0; i < 3; ++i) pool->GetFromPool(*crate);
    EXPECT_EQ(pool->TotalItemsCount, 3);
    // Behind them, a request of another pool.
    SceneObject* plain = Template::Get("Plain");
    pool->GetFromPool(*plain);
    pool->GetFromPool(*plain);
    EXPECT_EQ(Vacant("Plain"), 0);

    log.Clear();
    // Five ticks suffice even if each dropped request uses up one: 2 for Crate and 3 for the
    // copies of Plain.
    RefillTicks(5);
    EXPECT_EQ(Vacant("Plain"), 3) << "the Plain pool refilled behind the dropped requests";
    // 3 Crate copies, 2 Plain copies in use and 3 refilled ones.
    EXPECT_EQ(pool->TotalItemsCount, 3 + 2 + 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "named Crate exceed maximum object count 3"), 2)
        << "each Crate request is tried once";
}

// A copy made by the background refill may take from another pool when it wakes; if that
// empties the other pool, its request joins the queue while the refill is still counting the
// head request down.
bool takeWhenAwake = false;
// Takes from the Plain pool in the middle of another pool's refill. The flag lets the test decide
// when waking has this effect.
struct TakesWhenAwake : Component {
    void Awake() override {
        if (SceneObject* plain = Template::Get("Plain"); plain && takeWhenAwake)
            PoolManager::Instance().GetFromPool(*plain);
    }
};

TEST_F(PoolManagerTest, ARefillWhoseCopyEmptiesAnotherPoolCountsItsOwnRequestDown) {
    Template::Register("Greedy", [](SceneObject& root) { root.AddComponent<TakesWhenAwake>(); });
    SceneObject* plain = Template::Get("Plain");
    SceneObject* greedy = Template::Get("Greedy");
    // Must be off while the pools are made, or the first Greedy copy could take the single Plain
    // copy too early.
    takeWhenAwake = false;
    pool->InitPoolingPrefab(*plain, 1);
    pool->InitPoolingPrefab(*greedy, 1);
    pool->GetFromPool(*greedy);  // empties Greedy: its request of 3 is the only one queued
    ASSERT_EQ(Vacant("Greedy"), 0);
    ASSERT_EQ(Vacant("Plain"), 1);

    takeWhenAwake = true;  // the first new copy takes the last Plain copy
    // Three ticks cover the Greedy request. The others leave time for surplus copies to appear if
    // the count went to the Plain request that joined the queue meanwhile.
    RefillTicks(8);
    takeWhenAwake = false;
    EXPECT_EQ(Vacant("Greedy"), 3) << "three copies for the request of three, no more";
    EXPECT_EQ(pool->GetConfig(*greedy)->ItemsInUse(), 1);
}

TEST_F(PoolManagerTest, TemplatesOfOneNameShareThePoolOfTheFirst) {
    SceneObject* lookalike = Instantiate(*Template::Get("Other"));
    // Pools are found by name, so this object with the Marker text "Other" lands in the Crate
    // pool.
    lookalike->SetName("Crate");
    SceneObject* a = pool->GetFromPool(*crate);
    SceneObject* b = pool->GetFromPool(*lookalike);
    // The first two takes used up the initial copies, so this one is newly made, and still from
    // the template that founded the pool.
    SceneObject* c = pool->GetFromPool(*lookalike);
    for (SceneObject* o : {a, b, c}) EXPECT_EQ(o->GetComponent<Marker>()->from, "Crate");
    EXPECT_EQ(pool->PrefabOf(c), crate);
}

TEST_F(PoolManagerTest, ReturnResults) {
    SceneObject* taken = pool->GetFromPool(*crate);
    // The pool starts with 2 copies and one is taken, so the holder's first child is the one left.
    SceneObject* vacant =
        &pool->GetConfig(*crate)->Wrapper()->GetTransform().GetChild(0)->GetSceneObject();
    SceneObject* outside = SceneObject::Create("Outside");
    struct Case {
        const char* name;
        SceneObject* object;
        bool result;
        int inUseAfter;
    };
    // The rows run in order on one pool: "already returned" depends on the row before it.
    // Returning a vacant copy answers true but changes no count, while false means the object is
    // not the pool's.
    const Case cases[] = {
        {"null", nullptr, false, 1},
        {"made outside the pool", outside, false, 1},
        {"a vacant copy", vacant, true, 1},
        {"in use", taken, true, 0},
        {"already returned", taken, true, 0},
        // Only what lies under the manager's object is the pool's: the object itself is not.
        {"the pool manager's own object", managerObject, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pool->ReturnToPool(c.object), c.result) << c.name;
        EXPECT_EQ(pool->ItemInUseCount, c.inUseAfter) << c.name;
        EXPECT_EQ(Vacant("Crate"), 2 - c.inUseAfter) << c.name;
    }
    // A frame passes first, so that a destruction put off to the end of the frame would have
    // happened.
    Frames(1);
    EXPECT_NE(SceneObject::Find("Outside"), nullptr) << "an outside object is left alone";
}

TEST_F(PoolManagerTest, AVacantCopyDestroyedBehindThePoolsBackIsNotHandedOut) {
    pool->InitPoolingPrefab(*crate, 2);
    Transform& holder = pool->GetConfig(*crate)->Wrapper()->GetTransform();
    // Destroyed without telling the pool, whose next take would otherwise reach for this copy
    // first.
    DestroyImmediate(&holder.GetChild(1)->GetSceneObject());  // the top of the stack
    SceneObject* o = pool->GetFromPool(*crate);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(IsUsable(o));
    EXPECT_EQ(pool->ItemInUseCount, 1);
}

TEST_F(PoolManagerTest, BeforeReturnCallbacksRunNewestFirstOnceAtTheNextReturn) {
    SceneObject* o = pool->GetFromPool(*crate);
    std::vector<std::string> calls;
    // A callback bound from an object and a member function can be compared with another, which is
    // what lets the pool notice the repeated one below.
    struct Listener {
        std::vector<std::string>* calls;
        void OnReturn(SceneObject& obj) { calls->push_back("member " + obj.Name()); }
    } listener{&calls};
    EXPECT_TRUE(pool->AddBeforeReturnEvent(o, [&](SceneObject&) { calls.push_back("first"); }));
    EXPECT_TRUE(pool->AddBeforeReturnEvent(o, PoolEvent::Of(&listener, &Listener::OnReturn)));
    EXPECT_TRUE(pool->AddBeforeReturnEvent(o, PoolEvent::Of(&listener, &Listener::OnReturn)))
        << "an equal callback is accepted but kept once";
    // Registered between two others to show that a throwing callback is logged and stops neither
    // the older callbacks nor the return itself.
    EXPECT_TRUE(pool->AddBeforeReturnEvent(o, [&](SceneObject&) {
        calls.push_back("failing");
        throw std::runtime_error("listener broke");
    }));
    EXPECT_TRUE(pool->AddBeforeReturnEvent(o->GetComponent<Marker>(), [&](SceneObject& obj) {
        calls.push_back(obj.ActiveSelf() ? "last, still active" : "last, inactive");
    }));

    EXPECT_TRUE(pool->ReturnToPool(o));
    // Reverse order of adding, and the copy is still active, so callbacks run before deactivation
    // and DeInit.
    EXPECT_EQ(calls, (std::vector<std::string>{"last, still active", "failing",
                                               "member Crate(Clone)", "first"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "listener broke\n"), 1);
    EXPECT_EQ(pool->ItemInUseCount, 0) << "the return went on";

    calls.clear();
    SceneObject* again = pool->GetFromPool(*crate);
    ASSERT_EQ(again, o) << "the most recently returned copy is reused first";
    pool->ReturnToPool(again);
    EXPECT_TRUE(calls.empty()) << "callbacks are one-shot";

    EXPECT_FALSE(pool->AddBeforeReturnEvent(o, [](SceneObject&) {})) << "not in use";
    EXPECT_FALSE(
        pool->AddBeforeReturnEvent(static_cast<SceneObject*>(nullptr), [](SceneObject&) {}));
}

TEST_F(PoolManagerTest, ACallbackThatReturnsTheObjectItselfDoesNotStoreItTwice) {
    SceneObject* o = pool->GetFromPool(*crate);
    // The inner call completes the return, so the outer one must notice on coming back that
    // nothing is left to do.
    pool->AddBeforeReturnEvent(o, [this](SceneObject& obj) { pool->ReturnToPool(&obj); });
    EXPECT_TRUE(pool->ReturnToPool(o));
    EXPECT_EQ(pool->ItemInUseCount, 0);
    EXPECT_EQ(pool->GetConfig(*crate)->ItemsInUse(), 0);
    EXPECT_EQ(Vacant("Crate"), 2);
    EXPECT_EQ(journal.size(), 2u + 2u) << "Init and DeInit of both components, once each";
    // Had the copy been stored twice, these two takes would hand out the same object to two users.
    SceneObject* first = pool->GetFromPool(*crate);
    SceneObject* second = pool->GetFromPool(*crate);
    EXPECT_NE(first, second);
}

// A callback that returns the copy and takes it again hands it to a new use: the return it
// was called from leaves that use alone.
TEST_F(PoolManagerTest, ACallbackThatReturnsTheObjectAndTakesItAgainLeavesItInUse) {
    SceneObject* o = pool->GetFromPool(*crate);
    SceneObject* again = nullptr;
    pool->AddBeforeReturnEvent(o, [this, &again](SceneObject& obj) {
        pool->ReturnToPool(&obj);
        again = pool->GetFromPool(*crate);  // the copy just returned, the top of the stack
    });
    // The outer return answers true although the copy is in use again by the time it ends.
    EXPECT_TRUE(pool->ReturnToPool(o));
    ASSERT_EQ(again, o);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(pool->PrefabOf(o), crate) << "in use";
    EXPECT_EQ(pool->ItemInUseCount, 1);
    EXPECT_EQ(pool->GetConfig(*crate)->ItemsInUse(), 1);
    EXPECT_EQ(Vacant("Crate"), 1);
    // The callback was used up by the first return, so this one goes through without taking the
    // copy again.
    EXPECT_TRUE(pool->ReturnToPool(o));
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(pool->ItemInUseCount, 0);
}

TEST_F(PoolManagerTest, ADelayedReturnAppliesOnlyToTheTakeItWasAskedFor) {
    struct Case {
        const char* name;
        bool returnEarly, takeAgain;
        bool inUseAfterDelay;
    };
    const Case cases[] = {
        {"returns after the delay", false, false, false},
        {"already returned: nothing more happens", true, false, false},
        {"returned and taken again: the new use is kept", true, true, true},
    };
    for (const Case& c : cases) {
        SceneObject* o = pool->GetFromPool(*crate);
        // The 30 frames below end before the 1 s delay and the 40 after them run past it, so an
        // early return falls in between.
        ASSERT_TRUE(pool->ReturnToPoolWithDelay(o, 1.0f)) << c.name;
        Frames(30);
        EXPECT_NE(pool->PrefabOf(o), nullptr) << c.name << ": not before the delay";
        if (c.returnEarly) pool->ReturnToPool(o);
        if (c.takeAgain) {
            ASSERT_EQ(pool->GetFromPool(*crate), o) << c.name;
        }
        // Read after the early return and the second take, so the check below sees just what the
        // delayed return did: 1 to 0, 0 to 0, and 1 staying 1 for the new use.
        const int inUse = pool->ItemInUseCount;
        Frames(40);
        EXPECT_EQ(pool->PrefabOf(o) != nullptr, c.inUseAfterDelay) << c.name;
        EXPECT_EQ(pool->ItemInUseCount, inUse - (c.returnEarly ? 0 : 1)) << c.name;
        // Leaves nothing in use for the next case; in the first two the copy is vacant already and
        // this changes nothing.
        pool->ReturnToPool(o);
        EXPECT_EQ(pool->ItemInUseCount, 0) << c.name;
    }
    SceneObject* vacant = pool->GetFromPool(*crate);
    pool->ReturnToPool(vacant);
    EXPECT_FALSE(pool->ReturnToPoolWithDelay(vacant, 1.0f)) << "not in use";
    EXPECT_FALSE(pool->ReturnToPoolWithDelay(static_cast<SceneObject*>(nullptr), 1.0f));
}

TEST_F(PoolManagerTest, ItemsInUseFillTheCallersArrayInTakeOrder) {
    pool->InitPoolingPrefab(*crate, 2);
    // 250 takes would not fit under the default maximum of 100.
    pool->GetConfig(*crate)->MaximumCount = 300;
    std::vector<SceneObject*> taken;
    for (int i = 0; i < 250; ++i) taken.push_back(pool->GetFromPool(*crate));
    pool->GetFromPool(*Template::Get("Plain"));  // in use, without a Marker

    // Smaller than the 250 matches, so the call fills the array with the oldest takes and returns
    // 200 instead of overrunning it.
    std::array<Marker*, 200> big{};
    ASSERT_EQ(pool->GetItemInUse(std::span<Marker*>(big)), 200);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(&big[i]->GetSceneObject(), taken[i]) << i;

    // A returned object leaves the order; taken again, it goes to the end.
    pool->ReturnToPool(taken[1]);
    SceneObject* again = pool->GetFromPool(*crate);
    std::array<Marker*, 300> all{};
    // 251 objects are in use, but the Plain one has no Marker and is skipped. The rest of the
    // array is left over.
    ASSERT_EQ(pool->GetItemInUse(std::span<Marker*>(all)), 250);
    EXPECT_EQ(&all[1]->GetSceneObject(), taken[2]);
    EXPECT_EQ(&all[249]->GetSceneObject(), again);
}

// Under a parent turned by 90 degrees, a local rotation of zero means a world yaw of 90. Moving
// back to the unturned holder, keeping world placement gives a local yaw of 90, and keeping local
// values gives 0.
TEST_F(PoolManagerTest, RectanglesReparentKeepingLocalValuesOthersKeepWorldPlacement) {
    SceneObject* turned = SceneObject::Create("Turned");
    turned->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    for (const char* name : {"Plain", "Panel"}) {
        SceneObject* o = pool->GetFromPool(*Template::Get(name));
        o->GetTransform().SetParent(&turned->GetTransform(), false);
        o->GetTransform().SetLocalRotation(Quat::Identity);
        pool->ReturnToPool(o);
        const float yaw = o->GetTransform().LocalEulerAngles().y;
        const bool rectangle = std::string(name) == "Panel";
        EXPECT_NEAR(yaw, rectangle ? 0.0f : 90.0f, 1e-3f)
            << name
            << (rectangle ? ": a rectangle keeps its local rotation"
                          : ": an object keeps its world rotation");
    }
}

TEST_F(PoolManagerTest, TheDebugReportListsObjectsInUseWhenDebugOutputIsOn) {
    pool->IsDebug = true;
    SceneObject* o = pool->GetFromPool(*crate);
    // Puts the static flag back when the test ends, so that later tests do not inherit it.
    Testing::Restore showDebugs(Game::Managers::GameManager::ShowDebugs);
    for (bool show : {false, true}) {
        Game::Managers::GameManager::ShowDebugs = show;
        log.Clear();
        // The second pass runs 520 steps, or 10.4 s, after the single step of the first, so
        // exactly one further report falls into it.
        Steps(show ? 520 : 1);  // the report comes on the first step, then every 10 s
        EXPECT_EQ(log.Count(LogLevel::Info, " Crate(Clone)\n"), show ? 1 : 0) << show;
        // The array is filled in both passes, so it depends on IsDebug and not on ShowDebugs,
        // which governs the log output.
        ASSERT_EQ(pool->DebugArray.size(), 1u);
        EXPECT_EQ(pool->DebugArray[0], o);
    }
}

}  // namespace
