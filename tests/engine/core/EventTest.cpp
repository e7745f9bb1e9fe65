#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

struct Listener : Component {
    int calls = 0;
    void OnValue(int) { ++calls; }
};

class EventTest : public Testing::WorldTest {};

TEST_F(EventTest, EqualCallbacksAddOnceAndRemoveByOwnerAndOperation) {
    Event<int> e;
    auto* l = SceneObject::Create("l")->AddComponent<Listener>();
    EXPECT_TRUE(e.AddUnique(Callback<int>::Of(l, &Listener::OnValue)));
    EXPECT_FALSE(e.AddUnique(Callback<int>::Of(l, &Listener::OnValue)));
    e += Callback<int>::Of(l, &Listener::OnValue);  // plain add allows a second copy
    e.Invoke(1);
    EXPECT_EQ(l->calls, 2);
    e -= Callback<int>::Of(l, &Listener::OnValue);
    e.Invoke(1);
    EXPECT_EQ(l->calls, 3);
    EXPECT_TRUE(e.Remove(Callback<int>::Of(l, &Listener::OnValue)));
    EXPECT_TRUE(e.Empty());
}

TEST_F(EventTest, CallbacksOfDestroyedOwnersAreSkipped) {
    Event<int> e;
    SceneObject* o = SceneObject::Create("l");
    auto* l = o->AddComponent<Listener>();
    e += Callback<int>::Of(l, &Listener::OnValue);
    Destroy(o);
    Frames(1);
    e.Invoke(5);  // would crash if it reached the freed listener
    EXPECT_EQ(e.Count(), 0u);
}

// A firing calls the callbacks that were there when it began: one removed before its turn is
// still called this time, one added waits for the next firing; a nested firing begun after the
// removal leaves it out.
TEST_F(EventTest, SubscribingWhileFiringTakesEffectNextTime) {
    Event<> e;
    int a = 0, b = 0, added = 0, nested = 0;
    Callback<> cbB([&] { ++b; });
    Callback<> cbA([&] {
        if (++a > 1) return;
        e.Remove(cbB);
        e.Add([&] { ++added; });
        const int before = b;
        e.Invoke();  // begun after the removal
        nested = b - before;
    });
    e += cbA;
    e += cbB;
    e.Invoke();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(nested, 0) << "the nested firing began after the removal";
    EXPECT_EQ(b, 1) << "the outer firing still calls what it began with";
    EXPECT_EQ(added, 0) << "added while firing: waits";
    EXPECT_EQ(e.Count(), 2u);
    e.Remove(cbA);
    e.Invoke();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(added, 1);
}

TEST(FormatTest, IndexedPlaceholders) {
    EXPECT_EQ(Format("PoolManager: pool, named {0} exceed maximum object count {1}", "Cop", 100),
              "PoolManager: pool, named Cop exceed maximum object count 100");
    EXPECT_EQ(Format("{1}-{0}-{1} {{x}} {2}", 1, true), "True-1-True {x} {2}");
    EXPECT_EQ(Format("{0}", 0.25f), "0.25");
}

TEST(RandomTest, RangesKeepTheirEndsAndSeedsRepeat) {
    RandomSource r(42);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawMin |= v == 3;
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(r.Range(5, 5), 5);
    RandomSource a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Next(), b.Next());
}

}  // namespace
