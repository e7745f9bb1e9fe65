/*
 * Creates a batch of template copies per fixed step once the first interval has run down, and
 * reports when the number of attempts reaches InstantiateObjectsCount. Init derives the batch
 * size, FixedUpdate runs the batches and turns a thrown failure into a penalty, and TryInstantiate
 * makes one copy and drops the oldest. No method here gives Result a starting value; penalties
 * come off whatever it already holds.
 */
#include "game/core/quality/InstantiateTest.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/core/util/GameException.h"

namespace Game::GlobalComponent {

void InstantiateTest::Init() {
    IsEnd = false;
    timer = DetectingTime / InstantiateObjectsCount;
    Counter = 1.0f;
    count = 0;
    const float step = Engine::Time::FixedDeltaTime();
    // A 0.8 s test of 100 objects has an interval of 0.008 s; with a 0.02 s step Counter is 2.5,
    // which FixedUpdate cuts to 2 copies a step.
    if (timer < step) Counter = step / timer;
}

void InstantiateTest::FixedUpdate() {
    if (IsEnd) return;
    if (timer <= 0.0f) {
        const int n = static_cast<int>(Counter);
        for (int i = 0; i < n; ++i) {
            try {
                TryInstantiate();
            } catch (const std::exception& e) {
                Engine::Debug::LogWarning(e.what());
                Result -= 10.0f;
                // A failed attempt still counts, or a broken template would never let the test
                // end.
                ++count;
            }
        }
    }
    timer -= Engine::Time::FixedDeltaTime();
    // Counter stays 0 until Init, so a test whose group has not started creates nothing.
    if (Counter > 0.0f && static_cast<float>(count) >= InstantiateObjectsCount) EndTesting();
}

void InstantiateTest::TryInstantiate() {
    if (InstantiatePoints.empty() || InstantiateObjects.empty())
        throw Game::GameException("InstantiateTest has no points or no templates");
    Engine::Transform* point =
        InstantiatePoints[Engine::Random::Range(0, static_cast<int>(InstantiatePoints.size()))]
            .Get();
    Engine::SceneObject* original =
        InstantiateObjects[Engine::Random::Range(0, static_cast<int>(InstantiateObjects.size()))]
            .Get();
    if (!point || !original) throw Game::GameException("InstantiateTest lost a point or template");
    Engine::SceneObject* copy =
        Engine::Instantiate(*original, point->Position(), point->Rotation());
    if (!copy) throw Game::GameException("InstantiateTest could not create " + original->Name());
    copy->SetName(std::to_string(count));
    // The checks above throw before this line, so an attempt they reject is counted once, by the
    // catch in FixedUpdate.
    ++count;
    ObjectsInScene.emplace_back(copy);
    // With a limit of 10, the eleventh copy pushes out the first.
    if (static_cast<float>(ObjectsInScene.size()) > MaxObjectOnScene) {
        Engine::Destroy(ObjectsInScene.front().Get());
        ObjectsInScene.erase(ObjectsInScene.begin());
    }
}

void InstantiateTest::EndTesting() {
    // Set before the event, because PerformanceDetecting::EndTest reads IsEnd to see which tests
    // of the group still run.
    IsEnd = true;
    EndTestingEvent.Invoke(Result, this);
    Engine::Debug::Log(Engine::Format("{0} {1}", Name(), Result));
}

}  // namespace Game::GlobalComponent
