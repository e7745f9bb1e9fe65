/*
 * Runs small scenes through the physics step and checks what contacts do: who is called back, with
 * what data, and how bodies move afterwards. Most tests attach a logging component, let simulated
 * time pass and then read its counts; others look at positions and velocities alone. A listener
 * hears only what happens after it is added, so it goes on before the contact it should record.
 * Tests that loop over a table of cases set them apart in space, so that one case can't touch the
 * next.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Template.h"
#include "engine/physics/SphereCollider.h"
#include "support/Restore.h"
#include "tests/support/CaseNames.h"

using namespace Engine;

namespace {

// Counts the contact and trigger callbacks its object gets, by kind, and keeps the last
// collision.
class ContactLog : public Component {
public:
    // Keyed by callback kind, such as "enter" or "triggerExit"; a kind that has not occurred yet
    // has no entry.
    std::map<std::string, int> counts;
    // Names of what was met, in order of arrival. Collision enters and trigger enters both add to
    // it, stays and exits don't, so its length is the number of enters of both kinds.
    std::vector<std::string> others;
    Collision last;
    // Kept apart from the last collision, which each later stay overwrites; the speed and impulse
    // of an impact have to be read from here.
    Collision firstEnter;
    // Optional, and run after the enter has been recorded, so a hook that destroys objects can't
    // lose the count.
    std::function<void(const Collision&)> onEnter;

    // Looks up without inserting, so it works on a const log and gives 0 for a kind that never
    // occurred.
    int operator[](const std::string& k) const {
        auto it = counts.find(k);
        return it == counts.end() ? 0 : it->second;
    }
    void OnCollisionEnter(const Collision& c) override {
        // The first use creates the entry as 0 and the comparison sees the value before the
        // increment, so this holds for the first enter alone.
        if (counts["enter"]++ == 0) firstEnter = c;
        last = c;
        others.push_back(c.collider->Name());
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const Collision& c) override {
        counts["stay"]++;
        last = c;
    }
    void OnCollisionExit(const Collision&) override { counts["exit"]++; }
    void OnTriggerEnter(Collider& other) override {
        counts["triggerEnter"]++;
        others.push_back(other.Name());
    }
    void OnTriggerStay(Collider&) override { counts["triggerStay"]++; }
    void OnTriggerExit(Collider&) override { counts["triggerExit"]++; }
};

class ContactTest : public Testing::PhysicsTest {};

TEST_F(ContactTest, LandingCallsEnterOnceOnBothAndExitOnceWhenLeaving) {
    auto* groundLog = Ground()->AddComponent<ContactLog>();
    Rigidbody* box = DynamicBox({0.0f, 2.0f, 0.0f});
    auto* boxLog = box->GetSceneObject().AddComponent<ContactLog>();
    // The box falls 1.5 m in about 0.55 s, which leaves well over a second for it to come to rest
    // and fall asleep.
    Seconds(2.0f);
    for (ContactLog* log : {groundLog, boxLog}) {
        EXPECT_EQ((*log)["enter"], 1);
        EXPECT_GT((*log)["stay"], 0);
        EXPECT_EQ((*log)["exit"], 0);
    }
    ASSERT_TRUE(box->IsSleeping());
    int stays = (*boxLog)["stay"];
    Seconds(1.0f);
    EXPECT_EQ((*boxLog)["stay"], stays) << "sleeping bodies send no stays";

    // At 8 m/s upwards the flight takes 2 * 8 / 9.81 = 1.6 s. The check after 0.5 s therefore
    // finds the box in the air with the touch ended, and the one 2.5 s later finds it landed
    // again.
    box->SetVelocity({0.0f, 8.0f, 0.0f});
    Seconds(0.5f);
    EXPECT_EQ((*boxLog)["exit"], 1);
    EXPECT_EQ((*groundLog)["exit"], 1);
    Seconds(2.5f);
    EXPECT_EQ((*boxLog)["enter"], 2) << "landing again is a new contact";
    EXPECT_EQ((*boxLog)["exit"], 1);
}

// Classes that answer only some of the callbacks, beside one that answers none.
class Silent : public Component {};
class StayCount : public Component {
public:
    int stays = 0;
    void OnCollisionStay(const Collision&) override { ++stays; }
};
class EnterCount : public Component {
public:
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

// Components that answer no contact callback are passed over; that must never silence a
// component beside them, nor one added later.
TEST_F(ContactTest, EachComponentHearsWhatItsClassAnswersWhateverTheOthersBesideItDo) {
    SceneObject* ground = Ground();
    ground->AddComponent<Silent>();
    Rigidbody* box = DynamicBox({0.0f, 1.5f, 0.0f});
    SceneObject& o = box->GetSceneObject();
    o.AddComponent<Silent>();
    auto* enters = o.AddComponent<EnterCount>();
    auto* stays = o.AddComponent<StayCount>();
    Seconds(1.0f);
    EXPECT_EQ(enters->enters, 1);
    EXPECT_GT(stays->stays, 0);

    // Heard by late listeners on both sides: the end of the touch and the next landing.
    auto* groundLog = ground->AddComponent<ContactLog>();
    auto* boxLog = o.AddComponent<ContactLog>();
    box->SetVelocity({0.0f, 6.0f, 0.0f});
    Seconds(3.0f);
    for (ContactLog* log : {groundLog, boxLog}) {
        EXPECT_EQ((*log)["exit"], 1);
        EXPECT_EQ((*log)["enter"], 1);
        EXPECT_GT((*log)["stay"], 0);
    }
    EXPECT_EQ(enters->enters, 2);
}

TEST_F(ContactTest, CollisionTellsEachSideTheOtherAndTheImpact) {
    auto* groundLog = Ground()->AddComponent<ContactLog>();
    // Dropped 1.25 m, it lands at 5 m/s.
    Rigidbody* box = DynamicBox({0.0f, 1.75f, 0.0f}, Vec3::One, 2.0f);
    auto* boxLog = box->GetSceneObject().AddComponent<ContactLog>();
    Seconds(1.0f);

    const Collision& seenByBox = boxLog->firstEnter;
    EXPECT_EQ(seenByBox.collider->Name(), "Ground");
    // The ground has no body, so a listener must expect null here and use the collider instead.
    EXPECT_EQ(seenByBox.rigidbody, nullptr);
    ASSERT_GT(seenByBox.ContactCount(), 0);
    EXPECT_NEAR(seenByBox.GetContact(0).normal.y, 1.0f, 1e-3f) << "from the ground to the box";
    EXPECT_NEAR(seenByBox.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_EQ(seenByBox.GetContact(0).thisCollider, box->GetComponent<Collider>());
    // The relative velocity is the other side's minus one's own. For the box that is 0 - (-5) = 5
    // along an upward normal; for the ground it is -5 along a downward one. The product is +5 on
    // both sides.
    float approach = Vec3::Dot(seenByBox.relativeVelocity, seenByBox.GetContact(0).normal);
    EXPECT_NEAR(approach, 5.0f, 0.3f) << "positive while approaching, the speed before impact";
    // Stopping 2 kg at 5 m/s takes an impulse of 10; half of that is demanded, so the solver may
    // spread the rest over later steps.
    EXPECT_GT(Vec3::Magnitude(seenByBox.impulse), 0.5f * 2.0f * 5.0f);

    const Collision& seenByGround = groundLog->firstEnter;
    EXPECT_EQ(seenByGround.rigidbody, box);
    EXPECT_EQ(seenByGround.transform, &box->GetTransform());
    ASSERT_GT(seenByGround.ContactCount(), 0);
    EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(Vec3::Dot(seenByGround.relativeVelocity, seenByGround.GetContact(0).normal), 5.0f,
                0.3f);
}

TEST_F(ContactTest, TriggerSensesWhatPassesWithoutStoppingIt) {
    auto* zone = StaticBox({0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f}, "Zone");
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody* ball = DynamicBox({0.0f, 3.0f, 0.0f}, Vec3::One * 0.5f, 1.0f, "Ball");
    auto* ballLog = ball->GetSceneObject().AddComponent<ContactLog>();
    // In free fall for 1.5 s the ball drops about 11 m, right through a zone that ends at -0.5, so
    // enter, stay and exit all fall within this time.
    Seconds(1.5f);
    for (ContactLog* log : {zoneLog, ballLog}) {
        EXPECT_EQ((*log)["triggerEnter"], 1);
        EXPECT_GT((*log)["triggerStay"], 0);
        EXPECT_EQ((*log)["triggerExit"], 1);
        EXPECT_EQ((*log)["enter"], 0) << "a trigger is no collision";
    }
    EXPECT_EQ(zoneLog->others, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ballLog->others, std::vector<std::string>{"Zone"});
    EXPECT_LT(ball->GetTransform().Position().y, -3.0f) << "it fell through";
}

TEST_F(ContactTest, TriggersNeedABodyOnOneSide) {
    struct Case {
        const char* what;
        bool triggerHasKinematicBody;
        bool otherIsStatic;
        bool expectEvents;
    };
    const Case cases[] = {
        {"static trigger, static box", false, true, false},
        {"moving kinematic trigger, static box", true, true, true},
        {"static trigger, kinematic box", false, false, true},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        // Each case gets its own lane 20 m from the last, since the objects of earlier cases stay
        // in the world.
        z += 20.0f;
        auto* other = StaticBox({0.0f, 0.0f, z}, Vec3::One, "Other");
        if (!c.otherIsStatic) other->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* trigger = StaticBox({-3.0f, 0.0f, z}, Vec3::One, "Sensor");
        trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto* log = trigger->AddComponent<ContactLog>();
        Rigidbody* rb = nullptr;
        if (c.triggerHasKinematicBody) {
            rb = trigger->AddComponent<Rigidbody>();
            rb->SetIsKinematic(true);
        }
        // Sixty steps of 0.1 m carry the moving side 6 m. A trigger with a body passes right over
        // the box at the origin; otherwise the other box starts near 3 and ends on top of the
        // trigger at -3. Either way the two overlap, so silence in the first case comes from the
        // missing bodies.
        for (int i = 1; i <= 60; ++i) {
            Vector3 p{-3.0f + 0.1f * i, 0.0f, z};
            if (rb)
                rb->MovePosition(p);
            else
                other->GetTransform().SetPosition({3.0f - 0.1f * i, 0.0f, z});
            Steps(1);
        }
        EXPECT_EQ((*log)["triggerEnter"] > 0, c.expectEvents) << c.what;
    }
}

// A kinematic sensor riding below a falling body goes where the body carries it: it senses the
// zone the body falls into, and its own pose is the one it was carried to.
TEST_F(ContactTest, AKinematicSensorCarriedByAFallingBodySensesWhereItIsCarried) {
    auto* zone = StaticBox({0.0f, -10.0f, 0.0f}, {6.0f, 10.0f, 6.0f}, "Zone");
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Rigidbody* crate = DynamicBox({0.0f, 0.0f, 0.0f}, Vec3::One, 1.0f, "Crate");
    auto* rider = SceneObject::Create("Rider");
    rider->GetTransform().SetParent(&crate->GetTransform(), false);
    rider->AddComponent<SphereCollider>()->SetIsTrigger(true);
    rider->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* log = rider->AddComponent<ContactLog>();
    // The crate falls about 12.5 m in this time. The zone reaches from -5 to -15, so the rider is
    // inside it at the end and must not have heard an exit.
    Seconds(1.6f);
    ASSERT_LT(crate->GetTransform().Position().y, -9.0f) << "the crate fell into the zone";
    // The body's own position has to follow the transform that the parent moves; a body left at
    // its starting pose would be more than 9 m off.
    EXPECT_NEAR(rider->GetComponent<Rigidbody>()->Position().y, rider->GetTransform().Position().y,
                0.05f);
    // It also feels the crate it rides on.
    EXPECT_EQ(std::count(log->others.begin(), log->others.end(), "Zone"), 1);
    EXPECT_EQ((*log)["triggerExit"], 0);
}

// A sensor box given a new size and centre senses, and is met by a ray, as it is now, whether it
// rides on a body or stands alone; shrunk back, what it sensed leaves it.
TEST_F(ContactTest, AResizedSensorSensesWithItsNewSizeAndCentre) {
    for (const bool riding : {true, false}) {
        SCOPED_TRACE(riding ? "riding on a body" : "standing alone");
        const float x = riding ? 0.0f : 20.0f;
        auto* holder = SceneObject::Create("Holder");
        holder->GetTransform().SetPosition({x, 0.0f, 0.0f});
        // One side needs a body for trigger events. A riding sensor gets it from its holder; for
        // one that stands alone, the target is given a body further down.
        if (riding) holder->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* sensorObject = SceneObject::Create("Sensor");
        sensorObject->GetTransform().SetParent(&holder->GetTransform(), false);
        auto* sensor = sensorObject->AddComponent<BoxCollider>();
        sensor->SetIsTrigger(true);
        auto* log = sensorObject->AddComponent<ContactLog>();
        auto* target = StaticBox({x, 0.0f, 6.0f}, Vec3::One, "Target");
        if (!riding) target->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // The ray drops at z = 7.5, past the target's far side at 6.5, and must meet the sensor's
        // top at y = 0.5. Triggers have to be asked for explicitly, so that the query doesn't
        // depend on the default setting.
        const auto sensed = [&] {
            RaycastHit hit;
            return Physics::Raycast({x, 5.0f, 7.5f}, Vec3::Down, hit, 10.0f,
                                    Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Collide) &&
                   hit.collider == sensor && std::abs(hit.point.y - 0.5f) < 0.01f;
        };
        Steps(2);
        EXPECT_EQ((*log)["triggerEnter"], 0);
        EXPECT_FALSE(sensed());
        // Reaching 8 m ahead, as a car's sensor grows with its speed.
        sensor->SetSize({1.0f, 1.0f, 8.0f});
        sensor->SetCenter({0.0f, 0.0f, 4.0f});
        // Asked before any step runs, so a query has to see the new shape without waiting for the
        // simulation.
        EXPECT_TRUE(sensed()) << "the ray meets the grown box at once";
        Steps(2);
        EXPECT_EQ((*log)["triggerEnter"], 1);
        EXPECT_GT((*log)["triggerStay"], 0);
        sensor->SetSize(Vec3::One);
        sensor->SetCenter(Vec3::Zero);
        Steps(2);
        EXPECT_EQ((*log)["triggerExit"], 1);
        EXPECT_FALSE(sensed());
    }
}

TEST_F(ContactTest, CallbacksMayDestroyObjects) {
    Ground();
    std::vector<Rigidbody*> boxes;
    // Boxes 1.2 m apart in height leave gaps of 0.2 m, and the sideways shift of 0.2 m still lets
    // each land on the one below.
    for (int i = 0; i < 3; ++i) boxes.push_back(DynamicBox({i * 0.2f, 1.5f + 1.2f * i, 0.0f}));
    // The lowest box wipes out whatever it touches, at once; the top one removes itself.
    auto* eraser = boxes[0]->GetSceneObject().AddComponent<ContactLog>();
    eraser->onEnter = [](const Collision& c) {
        // The ground has no body and is spared. The box that was hit is gone before this callback
        // returns, so the physics step must not touch it afterwards.
        if (c.rigidbody) DestroyImmediate(&c.rigidbody->GetSceneObject());
    };
    auto* quitter = boxes[2]->GetSceneObject().AddComponent<ContactLog>();
    quitter->onEnter = [quitter](const Collision&) { Destroy(&quitter->GetSceneObject()); };
    Seconds(3.0f);
    // One enter for the ground and at least one for a box. The pointers to the other two boxes are
    // dead by now, so only the first is used.
    EXPECT_GE((*eraser)["enter"], 2);
    EXPECT_EQ(SceneObject::Find("Body"), &boxes[0]->GetSceneObject()) << "only the eraser is left";
}

// Counters such as a water sensor's stay right only if every way out of a contact ends it once.
TEST_F(ContactTest, WhatACrateTouchedHearsTheEndOnceHoweverTheCrateGoes) {
    enum class Leave {
        Deactivate,
        DisableCollider,
        Destroy,
        DestroyCollider,
        DestroyNow,
        DeactivateThenDestroy
    };
    struct Case {
        const char* what;
        Leave how;
    };
    const Case cases[] = {
        {"deactivated", Leave::Deactivate},
        {"collider switched off", Leave::DisableCollider},
        {"destroyed", Leave::Destroy},
        {"collider destroyed", Leave::DestroyCollider},
        {"destroyed at once", Leave::DestroyNow},
        {"deactivated, then destroyed before the next step", Leave::DeactivateThenDestroy},
    };
    Ground();
    // Setups and cases share their index. The crate pointer is good only until that crate is
    // removed; the checks at the end read just the pad and the water, which stay.
    struct Setup {
        Rigidbody* crate;
        ContactLog* pad;
        ContactLog* water;
    };
    std::vector<Setup> setups;
    float x = 0.0f;
    for (const Case& c : cases) {
        x += 10.0f;
        // The crate rests on a pad, inside a water volume.
        auto* pad = StaticBox({x, 0.1f, 0.0f}, {2.0f, 0.2f, 2.0f}, "Pad");
        auto* water = StaticBox({x, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f}, "Water");
        water->GetComponent<BoxCollider>()->SetIsTrigger(true);
        // With its centre at 0.7 the crate's underside meets the pad's top at 0.2 exactly, and its
        // top at 1.2 stays below the water's surface at 2.
        Rigidbody* crate = DynamicBox({x, 0.7f, 0.0f}, Vec3::One, 1.0f, c.what);
        setups.push_back(
            {crate, pad->AddComponent<ContactLog>(), water->AddComponent<ContactLog>()});
    }
    Seconds(1.0f);
    for (size_t i = 0; i < setups.size(); ++i) {
        // Asserted, not just expected: without a contact to begin with, the exit counts below
        // would mean nothing.
        ASSERT_EQ((*setups[i].pad)["enter"], 1) << cases[i].what;
        ASSERT_EQ((*setups[i].water)["triggerEnter"], 1) << cases[i].what;
    }

    for (size_t i = 0; i < setups.size(); ++i) {
        SceneObject& crate = setups[i].crate->GetSceneObject();
        switch (cases[i].how) {
            case Leave::Deactivate:
                crate.SetActive(false);
                break;
            case Leave::DisableCollider:
                crate.GetComponent<BoxCollider>()->SetEnabled(false);
                break;
            case Leave::Destroy:
                Destroy(&crate);
                break;
            case Leave::DestroyCollider:
                // The object and its body live on here; losing the collider alone has to end both
                // contacts.
                Destroy(crate.GetComponent<BoxCollider>());
                break;
            case Leave::DestroyNow:
                DestroyImmediate(&crate);
                break;
            case Leave::DeactivateThenDestroy:
                // Two ways out before a single step has run: the contact must end once, not once
                // for each.
                crate.SetActive(false);
                DestroyImmediate(&crate);
                break;
        }
    }
    Seconds(0.5f);
    for (size_t i = 0; i < setups.size(); ++i) {
        EXPECT_EQ((*setups[i].pad)["exit"], 1) << cases[i].what;
        EXPECT_EQ((*setups[i].water)["triggerExit"], 1) << cases[i].what;
        // Still one enter, so no removal made the water sense the crate a second time on its way
        // out.
        EXPECT_EQ((*setups[i].water)["triggerEnter"], 1) << cases[i].what;
    }
}

class Thrower : public Component {
public:
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("bad landing"); }
};

TEST_F(ContactTest, ExceptionInACallbackIsLoggedAndTheOthersStillHear) {
    Ground();
    Rigidbody* box = DynamicBox({0.0f, 1.0f, 0.0f});
    // The thrower is added ahead of the log, on the same object, so the log's count shows that an
    // exception in one component doesn't cut off its neighbour.
    box->GetSceneObject().AddComponent<Thrower>();
    auto* after = box->GetSceneObject().AddComponent<ContactLog>();
    Seconds(1.0f);
    EXPECT_EQ(log.Count(LogLevel::Exception, "bad landing"), 1);
    EXPECT_EQ((*after)["enter"], 1);
}

TEST_F(ContactTest, IgnoredLayersPassThroughEachOther) {
    // The layer names are reached through static functions and so are shared beyond this test; the
    // lambda puts each saved name back in its slot.
    auto names = Testing::Restoring(LayerTable::Names, [](const auto& saved) {
        for (int i = 0; i < LayerTable::Count; ++i) LayerTable::SetName(i, saved[i]);
    });
    LayerTable::SetName(8, "Floor");
    LayerTable::SetName(9, "Ghost");
    auto* ground = Ground();
    ground->SetLayer(8);
    auto* groundLog = ground->AddComponent<ContactLog>();
    Physics::IgnoreLayerCollision(8, 9);
    // Set as 8 with 9 and asked as 9 with 8: the table must be symmetric, and the entry of a layer
    // with itself stays as it was.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));

    Rigidbody* ghost = DynamicBox({0.0f, 1.0f, 0.0f}, Vec3::One, 1.0f, "Ghost");
    ghost->GetSceneObject().SetLayer(9);
    Rigidbody* solid = DynamicBox({5.0f, 1.0f, 0.0f}, Vec3::One, 1.0f, "Solid");
    Seconds(1.0f);
    // One second of free fall is about 4.9 m, so a ghost that met nothing is far below the
    // surface, while the solid box rests with its centre half its height above it.
    EXPECT_LT(ghost->GetTransform().Position().y, -1.0f);
    EXPECT_NEAR(solid->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_EQ(groundLog->others, std::vector<std::string>{"Solid"});

    // Collisions come back when the table changes, and when an object changes layer.
    Physics::IgnoreLayerCollision(8, 9, false);
    ghost->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // The ghost has been falling for a second; without this reset it would come back at nearly 10
    // m/s.
    ghost->SetVelocity(Vec3::Zero);
    Seconds(1.0f);
    EXPECT_NEAR(ghost->GetTransform().Position().y, 0.5f, 0.02f);
    Physics::IgnoreLayerCollision(8, 9);
    solid->GetSceneObject().SetLayer(9);
    // The box has been lying still and may be asleep, so it is woken to make the next steps take
    // up its new layer.
    solid->WakeUp();
    Seconds(1.0f);
    EXPECT_LT(solid->GetTransform().Position().y, -1.0f);
}

// One pair of colliders passes through each other whatever their layers; the rest still meet.
TEST_F(ContactTest, IgnoredColliderPairsPassThroughEachOther) {
    auto* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    Rigidbody* ghost = DynamicBox({0.0f, 3.0f, 0.0f}, Vec3::One, 1.0f, "Ghost");
    Rigidbody* solid = DynamicBox({0.0f, 1.0f, 0.0f}, Vec3::One, 1.0f, "Solid");
    Physics::IgnoreCollision(*ground->GetComponent<BoxCollider>(),
                             *solid->GetComponent<BoxCollider>());
    // Solid starts 2 m below Ghost and both fall at the same rate, so they don't meet on the way
    // down. Ghost needs about 0.7 s for its 2.5 m and is on the ground when this ends.
    Seconds(1.0f);
    EXPECT_LT(solid->GetTransform().Position().y, -1.0f) << "through the ground";
    EXPECT_NEAR(ghost->GetTransform().Position().y, 0.5f, 0.02f) << "on the ground";
    EXPECT_EQ(groundLog->others, std::vector<std::string>{"Ghost"});

    // Ignoring a pair that rests in touch drops it at once, and what slept on it falls.
    Seconds(2.0f);
    ASSERT_TRUE(ghost->IsSleeping());
    // The pair is named in the opposite order to the call above, which must make no difference.
    // Nothing wakes the box by hand: dropping the contact has to do it.
    Physics::IgnoreCollision(*ghost->GetComponent<BoxCollider>(),
                             *ground->GetComponent<BoxCollider>());
    Seconds(1.0f);
    EXPECT_LT(ghost->GetTransform().Position().y, -1.0f);

    // And they meet again once the pair is let go.
    Physics::IgnoreCollision(*ground->GetComponent<BoxCollider>(),
                             *solid->GetComponent<BoxCollider>(), false);
    solid->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    solid->SetVelocity(Vec3::Zero);
    Seconds(1.0f);
    EXPECT_NEAR(solid->GetTransform().Position().y, 0.5f, 0.02f);
}

// A box sliding at 5 m/s stops after v^2 / (2 mu g).
struct FrictionCase {
    float box, ground;
    PhysicMaterialCombine boxMode, groundMode;
    // The coefficient expected once both materials and both modes have been weighed against each
    // other.
    float combined;
};

class FrictionTest : public ContactTest, public ::testing::WithParamInterface<FrictionCase> {};

TEST_P(FrictionTest, SlidingBoxStopsAsTheCombinedFrictionSays) {
    const FrictionCase& c = GetParam();
    // Both friction values are equal, so it makes no difference whether the box is sticking or
    // sliding, and no bounce lifts it off.
    auto groundMat = PhysicMaterial::Create("ground", c.ground, c.ground, 0.0f);
    groundMat->frictionCombine = c.groundMode;
    auto boxMat = PhysicMaterial::Create("box", c.box, c.box, 0.0f);
    boxMat->frictionCombine = c.boxMode;
    EXPECT_NEAR(PhysicMaterial::CombineFriction(*boxMat, *groundMat), c.combined, 1e-6f);
    Ground()->GetComponent<BoxCollider>()->SetSharedMaterial(groundMat);
    Rigidbody* box = DynamicBox({0.0f, 0.5f, 0.0f});
    box->GetComponent<BoxCollider>()->SetSharedMaterial(boxMat);
    // Lets the contact settle first, so that the box starts its slide already resting on the
    // ground.
    Steps(5);
    box->SetVelocity({5.0f, 0.0f, 0.0f});
    Seconds(5.0f);
    // For a coefficient of 0.4 this is 25 / (2 * 0.4 * 9.81) = 3.2 m. The most slippery case, 0.2,
    // needs 6.4 m and about 2.5 s, well within the time given.
    float expected = 25.0f / (2.0f * c.combined * 9.81f);
    EXPECT_NEAR(box->GetTransform().Position().x, expected, expected * 0.1f);
}

std::string FrictionName(const ::testing::TestParamInfo<FrictionCase>& info) {
    // Indexed by the enum's numeric value, so the order here must match the order of the
    // enumerators.
    static const char* const combines[] = {"Average", "Minimum", "Multiply", "Maximum"};
    return std::string(combines[static_cast<int>(info.param.boxMode)]) + "With" +
           combines[static_cast<int>(info.param.groundMode)];
}

// Where the modes differ, one of them decides: minimum beats average (0.2, not 0.4), maximum beats
// average (0.6), and multiply beats minimum (0.5 * 0.6 = 0.3, not 0.5).
INSTANTIATE_TEST_SUITE_P(Combines, FrictionTest,
                         ::testing::Values(FrictionCase{0.2f, 0.6f, PhysicMaterialCombine::Average,
                                                        PhysicMaterialCombine::Average, 0.4f},
                                           FrictionCase{0.2f, 0.6f, PhysicMaterialCombine::Minimum,
                                                        PhysicMaterialCombine::Average, 0.2f},
                                           FrictionCase{0.3f, 0.6f, PhysicMaterialCombine::Average,
                                                        PhysicMaterialCombine::Maximum, 0.6f},
                                           FrictionCase{0.5f, 0.6f, PhysicMaterialCombine::Multiply,
                                                        PhysicMaterialCombine::Minimum, 0.3f}),
                         FrictionName);

TEST_F(ContactTest, SwappingMaterialsChangesAContactAtOnce) {
    Ground();
    Rigidbody* box = DynamicBox({0.0f, 0.5f, 0.0f});
    auto grip = PhysicMaterial::Create("grip", 2.0f, 2.0f, 0.0f);
    // Taking the maximum gives at least 2 whatever the ground has, which slows the box by about
    // 19.6 m/s each second and stops it in a quarter of one.
    grip->frictionCombine = PhysicMaterialCombine::Maximum;
    auto ice = PhysicMaterial::Create("ice", 0.0f, 0.0f, 0.0f);
    ice->frictionCombine = PhysicMaterialCombine::Minimum;
    auto* collider = box->GetComponent<BoxCollider>();
    Steps(5);
    collider->SetSharedMaterial(ice);
    box->SetVelocity({5.0f, 0.0f, 0.0f});
    Seconds(1.0f);
    EXPECT_NEAR(box->Velocity().x, 5.0f, 0.1f) << "no friction on ice";
    // The box is still sliding and never leaves the ground, so the contact that already exists has
    // to pick up the new material.
    collider->SetSharedMaterial(grip);
    Seconds(1.0f);
    EXPECT_NEAR(box->Velocity().x, 0.0f, 0.05f) << "gripping stops it within the second";
}

TEST_F(ContactTest, BouncinessSetsTheRebound) {
    struct Case {
        float ball, ground;
        PhysicMaterialCombine mode;
        // A bounce returns the square of the bounciness in height: 0.5 gives 0.25, the middle of
        // its range. With 1 against 0 the maximum is 1, so nearly the full height comes back.
        float minRebound, maxRebound;  // highest point after the bounce, over the drop
    };
    const Case cases[] = {{0.0f, 0.0f, PhysicMaterialCombine::Average, 0.0f, 0.02f},
                          {0.5f, 0.5f, PhysicMaterialCombine::Average, 0.15f, 0.35f},
                          {1.0f, 0.0f, PhysicMaterialCombine::Maximum, 0.8f, 1.05f}};
    float x = 0.0f;
    Ground();
    for (const Case& c : cases) {
        x += 5.0f;
        auto* pad = StaticBox({x, -0.4f, 0.0f}, {2.0f, 0.2f, 2.0f}, "Pad");
        pad->GetComponent<BoxCollider>()->SetSharedMaterial(
            PhysicMaterial::Create("pad", 0.5f, 0.5f, c.ground));
        auto* ball = SceneObject::Create("Ball");
        ball->GetTransform().SetPosition({x, 1.7f, 0.0f});
        auto* sphere = ball->AddComponent<SphereCollider>();
        sphere->SetRadius(0.2f);
        auto mat = PhysicMaterial::Create("ball", 0.5f, 0.5f, c.ball);
        mat->bounceCombine = c.mode;
        sphere->SetSharedMaterial(mat);
        auto* rb = ball->AddComponent<Rigidbody>();
        // The ball's bottom falls 1.8 m to the pad's top at -0.3; it rests at -0.1.
        float highest = -10.0f;
        bool bounced = false;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            // The threshold keeps the slight upward drift of a ball coming to rest from counting
            // as a bounce.
            if (rb->Velocity().y > 0.05f) bounced = true;
            if (bounced) highest = std::max(highest, ball->GetTransform().Position().y);
            // Once the ball sinks again after bouncing, its highest point is known. A ball that
            // never bounces uses up all 150 steps.
            if (bounced && rb->Velocity().y < 0.0f) break;
        }
        // Without a bounce no height was recorded, so the ratio is set to 0, which is what the
        // first case allows.
        float ratio = bounced ? (highest + 0.1f) / 1.8f : 0.0f;
        EXPECT_GE(ratio, c.minRebound) << c.ball << " on " << c.ground;
        EXPECT_LE(ratio, c.maxRebound) << c.ball << " on " << c.ground;
    }
}

}  // namespace
