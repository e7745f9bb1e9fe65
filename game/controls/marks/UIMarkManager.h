// The HUD's screen marks: a static mark over the marked quest's target with its distance, and
// any number of dynamic marks over what a quest task asks the player to find. Every frame each
// target is projected to the screen; marks too near the player, marks whose target is gone and
// every mark while a dialog is open are hidden.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/controls/marks/MarkContainer.h"
#include "game/controls/marks/MarkListBase.h"

namespace Engine {
class Camera;
}
class UIMarkView;
namespace Game::Character {
class PlayerInteractionsManager;
}

class UIMarkManager : public Engine::Component {
public:
    using Mark = std::shared_ptr<MarkContainer>;

    // [Units: viewports] How far out a target behind the camera is pushed, from the middle of
    // the screen towards its side.
    static constexpr float BehindCameraDistance = 20.0f;
    static constexpr Engine::Vector3 CenterViewPort{0.5f, 0.5f, 0.0f};

    // The rig's camera when not set.
    Engine::Ref<Engine::Camera> m_Camera;
    Mark m_StaticMark;
    // While it is shown no mark is.
    Engine::Ref<Engine::SceneObject> m_DialogWindow;
    std::shared_ptr<const MarkListBase> m_MarksData;
    Engine::Ref<Engine::Transform> m_MarkParent;
    // Copied for every dynamic mark.
    Engine::Ref<Engine::SceneObject> m_UIMarkSimplePrefab;

    static UIMarkManager* Instance() { return instance.Get(); }
    static bool InstanceExist() { return instance.Get() != nullptr; }

    Engine::Transform* TargetStaticMark() const;
    void SetTargetStaticMark(Engine::Transform* target);
    void ActivateStaticMark(bool active);

    // A new mark of the type over the target (which may be none yet); null, with an error, for
    // a type the mark list does not hold.
    Mark AddDinamicMark(Engine::Transform* target, std::string_view typeMark);
    // Releases a listed mark; null or unlisted marks are ignored.
    void RemoveDinamicMarks(const Mark& mark);
    const std::vector<Mark>& DinamicMarks() const { return m_DinamicMarks; }

    bool IsCanViewMark() const;
    // [Units: metres] From the player (or, without the player service, from the middle of the
    // view) to the mark's target; 0 without a target.
    float GetDistance(const MarkContainer& mark) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // After the camera has moved for the frame.
    void LateUpdate() override;

private:
    void UpdateMarkPosition(MarkContainer& mark);
    Engine::Vector3 DistanceOrigin() const;
    static float DistanceFrom(const MarkContainer& mark, const Engine::Vector3& origin);

    static Engine::Ref<UIMarkManager> instance;
    std::vector<Mark> m_DinamicMarks;
    Engine::Ref<UIMarkView> staticView;
    Engine::Ref<Game::Character::PlayerInteractionsManager> interactions;
    bool purge = false;
};
