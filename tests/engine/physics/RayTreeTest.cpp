// Rays over a crowd of static boxes of every width, among bodies, while boxes move, grow, come
// and go: every ray finds exactly the boxes it passes through, where it enters them.
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Template.h"
#include "engine/physics/StaticRayTree.h"

using namespace Engine;

namespace {

class RayTreeTest : public Testing::PhysicsTest {
protected:
    struct Placed {
        SceneObject* object;
        Vector3 centre, size;
        int layer = 0;
        bool trigger = false;
    };
    std::vector<Placed> boxes;
    std::mt19937 random{41};

    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }

    void Place(const std::string& name, const Vector3& centre, const Vector3& size) {
        boxes.push_back({StaticBox(centre, size, name), centre, size});
    }

    // Where the ray enters the box, by the slabs; negative when it misses or starts inside.
    static float Entry(const Vector3& from, const Vector3& dir, float length, const Placed& b) {
        float enter = 0.0f, leave = length;
        for (int a = 0; a < 3; ++a) {
            const float lo = b.centre[a] - 0.5f * b.size[a], hi = b.centre[a] + 0.5f * b.size[a];
            if (std::fabs(dir[a]) < 1e-9f) {
                if (from[a] < lo || from[a] > hi) return -1.0f;
                continue;
            }
            float t0 = (lo - from[a]) / dir[a], t1 = (hi - from[a]) / dir[a];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return -1.0f;
        }
        return enter > 0.0f ? enter : -1.0f;
    }

    // Rays down, across and slanting over the whole field, each checked against the boxes on
    // the mask's layers, triggers among them when asked for.
    void ExpectEveryRayFindsWhatItCrosses(const char* when, int32_t mask = Physics::AllLayers,
                                          bool triggers = false) {
        const QueryTriggerInteraction withTriggers =
            triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
        for (int r = 0; r < 400; ++r) {
            // Every other ray is aimed at a box from 30 m off; the rest go down, across and
            // slanting anywhere over the field.
            Vector3 from{Uniform(-220, 220), Uniform(-5, 60), Uniform(-220, 220)};
            Vector3 dir =
                r % 3 == 0
                    ? Vec3::Down
                    : Vec3::Normalize(Vector3{Uniform(-1, 1), Uniform(-1, 0.3f), Uniform(-1, 1)});
            float length = r % 4 == 1 ? 40.0f : 900.0f;
            if (r % 2 == 0) {
                const Placed& aim =
                    boxes[std::uniform_int_distribution<size_t>(0, boxes.size() - 1)(random)];
                from = aim.centre - dir * 30.0f;
                length = 60.0f;
            }
            std::map<std::string, float> expected;
            for (const Placed& b : boxes) {
                if (!(mask & (1 << b.layer)) || (b.trigger && !triggers)) continue;
                const float t = Entry(from, dir, length, b);
                // Rays grazing an edge may go either way.
                if (t > 0.0f) expected[b.object->Name()] = t;
            }
            std::map<std::string, float> found;
            for (const RaycastHit& h : Physics::RaycastAll(from, dir, length, mask, withTriggers))
                if (h.collider->GetSceneObject().Name().rfind("Box", 0) == 0)
                    found[h.collider->GetSceneObject().Name()] = h.distance;
            ASSERT_EQ(found.size(), expected.size()) << when << ", ray " << r;
            for (const auto& [name, t] : expected) {
                ASSERT_TRUE(found.contains(name)) << when << ", ray " << r << " misses " << name;
                EXPECT_NEAR(found[name], t, 1e-2f) << when << ", ray " << r << " at " << name;
            }
            RaycastHit nearest;
            const bool any = Physics::Raycast(from, dir, nearest, length, mask, withTriggers);
            if (!expected.empty() && any && nearest.collider->Name().rfind("Box", 0) == 0) {
                float first = length;
                for (const auto& [name, t] : expected) first = std::min(first, t);
                EXPECT_NEAR(nearest.distance, first, 1e-2f) << when << ", ray " << r;
            }
        }
    }
};

TEST_F(RayTreeTest, RaysFindTheStaticBoxesTheyCrossWhateverHappensToThem) {
    // A land and walls wider than a city block, buildings, posts; bodies falling among them.
    Place("Box land", {0, -4, 0}, {1200, 8, 1200});
    Place("Box wall", {-221, 50, 0}, {2, 120, 1200});
    for (int i = 0; i < 300; ++i) {
        const float w = i % 10 == 0 ? Uniform(20, 80) : Uniform(0.2f, 12);
        Place("Box " + std::to_string(i), {Uniform(-200, 200), Uniform(0, 20), Uniform(-200, 200)},
              {w, Uniform(0.2f, 40), Uniform(0.2f, 12)});
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 20; ++i)
        bodies.push_back(DynamicBox({Uniform(-200, 200), 70, Uniform(-200, 200)}));
    Steps(2);
    ExpectEveryRayFindsWhatItCrosses("as built");
    // The bodies, falling and then asleep where they came to rest, are found as well.
    for (float wait : {0.0f, 6.0f}) {
        Seconds(wait);
        for (Rigidbody* body : bodies) {
            const Vector3 at = body->GetTransform().Position();
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(at + Vector3{0.1f, 50, 0.1f}, Vec3::Down, hit, 60.0f));
            EXPECT_EQ(hit.collider->GetSceneObject().Name(), "Body")
                << "after " << wait << " s, " << (body->IsSleeping() ? "asleep" : "awake");
        }
    }

    // Moved by code; then grown and shrunk, one grown wider than the tree keeps.
    for (int i = 2; i < 60; ++i) {
        Placed& b = boxes[i];
        b.centre += Vector3{Uniform(-30, 30), Uniform(-2, 2), Uniform(-30, 30)};
        b.object->GetTransform().SetPosition(b.centre);
    }
    Steps(1);
    ExpectEveryRayFindsWhatItCrosses("after moving");
    for (int i = 2; i < 60; i += 7) {
        Placed& b = boxes[i];
        b.size = i == 16 ? Vector3{400, 2, 3} : b.size * 0.5f;
        b.object->GetComponent<BoxCollider>()->SetSize(b.size);
    }
    Steps(1);
    ExpectEveryRayFindsWhatItCrosses("after resizing");

    // Some go over to another layer, some become triggers.
    for (int i = 120; i < 200; ++i) {
        Placed& b = boxes[i];
        if (i % 2) {
            b.layer = 8;
            b.object->SetLayer(8);
        } else {
            b.trigger = true;
            b.object->GetComponent<BoxCollider>()->SetIsTrigger(true);
        }
    }
    Steps(1);
    const struct {
        const char* what;
        int32_t mask;
        bool triggers;
    } filters[] = {{"on every layer", Physics::AllLayers, false},
                   {"on layer 8", 1 << 8, false},
                   {"on layer 0 with triggers", 1, true},
                   {"triggers on layer 8", 1 << 8, true}};
    for (const auto& f : filters) ExpectEveryRayFindsWhatItCrosses(f.what, f.mask, f.triggers);

    // Some go, some are switched off, new ones come, the land among them.
    for (int i = 60; i < 120; ++i) {
        if (i % 2)
            Engine::Destroy(boxes[i].object);
        else
            boxes[i].object->SetActive(false);
    }
    boxes.erase(boxes.begin() + 60, boxes.begin() + 120);
    Engine::Destroy(boxes[0].object);
    boxes.erase(boxes.begin());
    Steps(1);
    for (int i = 0; i < 40; ++i)
        Place("Box new " + std::to_string(i),
              {Uniform(-580, 580), Uniform(0, 20), Uniform(-580, 580)},
              {Uniform(0.5f, 30), Uniform(0.5f, 30), Uniform(0.5f, 30)});
    ExpectEveryRayFindsWhatItCrosses("after some went and others came");
}

// A branch's box test is the one Bullet's broad phase uses, written for speed: it must give the
// same answer for every box, or the tree would find other colliders than the broad phase would.
TEST(RayTreeBoxTest, MeetsAnswersAsBulletsOwnBoxTestDoes) {
    struct Ray : btBroadphaseRayCallback {
        bool process(const btBroadphaseProxy*) override { return true; }
    };
    std::mt19937 random{7};
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    // Whole numbers make rays that start on a face, run along one or touch an edge.
    auto coordinate = [&](bool whole) {
        const float v = uniform(-8.0f, 8.0f);
        return whole ? std::round(v) : v;
    };
    int met = 0, missed = 0;
    for (int r = 0; r < 20000; ++r) {
        const bool whole = r % 2 == 0;
        const btVector3 from(coordinate(whole), coordinate(whole), coordinate(whole));
        btVector3 reach(coordinate(whole), coordinate(whole), coordinate(whole));
        // Some rays run along an axis or in a plane of two.
        for (int a = 0; a < 3; ++a)
            if ((r >> (a + 1)) % 3 == 0) reach[a] = 0.0f;
        Ray ray;
        for (int a = 0; a < 3; ++a)
            ray.m_rayDirectionInverse[a] = reach[a] == 0.0f ? BT_LARGE_FLOAT : 1.0f / reach[a];
        for (int a = 0; a < 3; ++a) ray.m_signs[a] = ray.m_rayDirectionInverse[a] < 0.0f;
        ray.m_lambda_max = r % 5 == 0 ? uniform(0.1f, 1.0f) : 1.0f;
        // Boxes round a point on the ray, just before or past its ends at times.
        btVector3 point = from + reach * uniform(-0.2f, 1.2f);
        if (whole)
            point = btVector3(std::round(point.x()), std::round(point.y()), std::round(point.z()));
        auto extent = [&] {
            return btVector3(std::fabs(coordinate(whole)), std::fabs(coordinate(whole)),
                             std::fabs(coordinate(whole))) *
                   0.25f;
        };
        const btVector3 min = point - extent(), max = point + extent();
        const btVector3 bounds[2] = {min, max};
        btScalar near = 1;
        const bool expected = btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, bounds, near,
                                         0, ray.m_lambda_max);
        ASSERT_EQ(StaticRayTree::Meets(from, ray, min, max), expected)
            << "ray " << r << " from (" << from.x() << ", " << from.y() << ", " << from.z()
            << ") by (" << reach.x() << ", " << reach.y() << ", " << reach.z() << "), box ("
            << min.x() << ", " << min.y() << ", " << min.z() << ") to (" << max.x() << ", "
            << max.y() << ", " << max.z() << ")";
        (expected ? met : missed)++;
    }
    // Both answers came often enough to mean something.
    EXPECT_GT(met, 2000);
    EXPECT_GT(missed, 2000);
}

}  // namespace
