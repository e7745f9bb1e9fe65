// Points screen marks at the pooled objects in use that carry a T, nearest to the player first,
// among those the task's condition accepts. Each pass reuses one array of candidates: only
// pooled objects are looked at, never the whole scene.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/controls/marks/PlayerPosition.h"
#include "game/controls/marks/UIMarkManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/search/DistanceComparer.h"
#include "game/core/search/ISeachProcess.h"

// Initialize creates the marks and the candidate array, Processing re-targets those same marks on
// every pass, and Release gives them back to the mark manager. No mark is created after
// Initialize, so the marks obtained there limit how many objects a pass can point at. Processing
// relies on the array having been sized by Initialize.
template <typename T>
class SearchProcess : public ISeachProcess {
public:
    static constexpr int C_ARRAY_SIZE = 200;
    using ConditionFn = std::function<bool(T*)>;

    int countMarks = 10;
    std::string markType = "Kill";
    ConditionFn Condition;

    SearchProcess() : Condition(DefaultCondition) {}
    explicit SearchProcess(ConditionFn condition) : Condition(std::move(condition)) {}

    static bool DefaultCondition(T*) { return true; }

    const std::vector<UIMarkManager::Mark>& Marks() const { return containersMarks; }

    void Initialize() override {
        comparer = DistanceComparer<T>();
        m_Founded.assign(C_ARRAY_SIZE, nullptr);
        containersMarks.clear();
        UIMarkManager* marks = UIMarkManager::Instance();
        if (!marks) return;
        // Marks that come back empty are skipped, so containersMarks may be shorter than
        // countMarks; later loops go by its size. Changing countMarks or markType afterwards has
        // no effect until the next Initialize.
        for (int i = 0; i < countMarks; ++i)
            if (UIMarkManager::Mark mark = marks->AddDinamicMark(nullptr, markType))
                containersMarks.push_back(std::move(mark));
    }

    void Processing() override {
        // Only the first found entries belong to this pass. Those behind them are null or left
        // from an earlier pass, so neither the sort nor the loop may go past found.
        const int found = PoolManager::Instance().GetItemInUse<T>(std::span(m_Founded));
        size_t next = 0;
        if (found > 0) {
            // Must be set before the sort, which takes its own copy of the comparer.
            comparer.playerPosition = SearchOrigin();
            std::sort(m_Founded.begin(), m_Founded.begin() + found, comparer);
            for (int i = 0; i < found && next < containersMarks.size(); ++i) {
                T* candidate = m_Founded[static_cast<size_t>(i)];
                // An empty Condition accepts nothing. A refused candidate uses up no mark, so the
                // next nearest one gets it.
                if (Condition && Condition(candidate))
                    containersMarks[next++]->SetTarget(&candidate->GetTransform());
            }
        }
        // Marks left over lose their old target: with 10 marks and 3 accepted objects, marks 3 to
        // 9 are cleared.
        for (; next < containersMarks.size(); ++next) containersMarks[next]->SetTarget(nullptr);
    }

    void Release() override {
        if (!UIMarkManager::InstanceExist()) return;
        UIMarkManager* marks = UIMarkManager::Instance();
        for (const UIMarkManager::Mark& mark : containersMarks) marks->RemoveDinamicMarks(mark);
    }

private:
    // The player's position; without the player service, where the player's view is.
    static Engine::Vector3 SearchOrigin() {
        if (auto* interactions = Game::Character::PlayerInteractionsManager::Instance())
            if (const auto player = PlayerPosition(*interactions)) return *player;
        if (const Engine::Camera* camera = Engine::Camera::Main())
            return camera->GetTransform().Position();
        return Engine::Vector3{0.0f};
    }

    std::vector<T*> m_Founded;
    std::vector<UIMarkManager::Mark> containersMarks;
    DistanceComparer<T> comparer;
};
