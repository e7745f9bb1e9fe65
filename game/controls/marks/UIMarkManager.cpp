/*
 * Keeps icons on screen over world objects: one static mark whose target can be changed, and
 * dynamic marks created from a template and the mark list. Start finds the player service, the
 * camera and the static mark's label view. LateUpdate then decides for each mark whether it shows,
 * by dialog, target and distance, and projects the shown ones onto the screen. Removal empties a
 * list entry at once, and LateUpdate drops the empty entries after its loop.
 */
#include "game/controls/marks/UIMarkManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/controls/marks/PlayerPosition.h"
#include "game/controls/marks/UIMarkView.h"
#include "game/core/util/FastMath.h"

Engine::Ref<UIMarkManager> UIMarkManager::instance;

void UIMarkManager::Awake() {
    instance = this;
}

void UIMarkManager::OnDestroy() {
    // Leaves the registration alone if another manager has taken it over since.
    if (instance.Get() == this) instance = nullptr;
}

void UIMarkManager::Start() {
    // The scene's services are all there by now; looked up once, not every frame.
    interactions = Game::Character::PlayerInteractionsManager::Instance();
    // A camera that is already set is kept; the rig's is only the fallback.
    if (!m_Camera)
        if (CameraManager* rig = CameraManager::Instance()) m_Camera = rig->ViewCamera;
    if (m_StaticMark)
        if (UIMarkViewBase* view = m_StaticMark->mark.Get())
            staticView = view->GetComponent<UIMarkView>();
}

Engine::Transform* UIMarkManager::TargetStaticMark() const {
    return m_StaticMark ? m_StaticMark->Target() : nullptr;
}

void UIMarkManager::SetTargetStaticMark(Engine::Transform* target) {
    if (m_StaticMark) m_StaticMark->SetTarget(target);
}

void UIMarkManager::ActivateStaticMark(bool active) {
    if (!m_StaticMark) return;
    // Touches the object only on a real change, so repeated calls with the same state cost
    // nothing.
    if (UIMarkViewBase* view = m_StaticMark->mark.Get())
        if (view->GetSceneObject().ActiveSelf() != active) view->GetSceneObject().SetActive(active);
}

UIMarkManager::Mark UIMarkManager::AddDinamicMark(Engine::Transform* target,
                                                  std::string_view typeMark) {
    const MarkDetails* details = m_MarksData ? m_MarksData->GetMarkByType(typeMark) : nullptr;
    if (!details) {
        Engine::Debug::LogError("UIMarkManager: no mark of type '" + std::string(typeMark) +
                                "' in the mark list");
        return nullptr;
    }
    Engine::SceneObject* prefab = m_UIMarkSimplePrefab.Get();
    if (!prefab) {
        Engine::Debug::LogError("UIMarkManager: no mark template set");
        return nullptr;
    }
    Engine::SceneObject* icon = Engine::Instantiate(*prefab, m_MarkParent.Get());
    auto* view = icon->GetComponent<UIMarkViewBase>();
    if (!view) {
        Engine::Debug::LogError("UIMarkManager: the mark template has no UIMarkViewBase");
        // The copy already exists under the mark parent, so it has to be taken away again.
        Engine::Destroy(icon);
        return nullptr;
    }
    // Not shown until its first placement.
    view->Hide(true);
    auto mark = std::make_shared<MarkContainer>(view, target, *details);
    // The list and the caller share the container; the caller's pointer is also the key for
    // RemoveDinamicMarks.
    m_DinamicMarks.push_back(mark);
    return mark;
}

void UIMarkManager::RemoveDinamicMarks(const Mark& mark) {
    if (!mark || m_DinamicMarks.empty()) return;
    auto at = std::find(m_DinamicMarks.begin(), m_DinamicMarks.end(), mark);
    // A mark that is not in the list, such as one removed before, is left alone.
    if (at == m_DinamicMarks.end()) return;
    mark->Release();
    // Emptied now, taken out at the end of the frame's pass.
    at->reset();
    // Erasing right here would shift the entries under a LateUpdate loop if the removal came from
    // within it.
    purge = true;
}

bool UIMarkManager::IsCanViewMark() const {
    const Engine::SceneObject* dialog = m_DialogWindow.Get();
    return !(dialog && dialog->ActiveInHierarchy());
}

Engine::Vector3 UIMarkManager::DistanceOrigin() const {
    // Falls back step by step: the player, then a point in the middle of the view at depth 0.5,
    // then the world origin.
    if (const auto* service = interactions.Get())
        if (const auto player = PlayerPosition(*service)) return *player;
    if (const Engine::Camera* camera = m_Camera.Get())
        return camera->ViewportToWorldPoint({0.5f, 0.5f, 0.5f});
    return Engine::Vector3{0.0f};
}

float UIMarkManager::GetDistance(const MarkContainer& mark) const {
    return DistanceFrom(mark, DistanceOrigin());
}

float UIMarkManager::DistanceFrom(const MarkContainer& mark, const Engine::Vector3& origin) {
    const Engine::Transform* target = mark.Target();
    // Measured to the target itself, without the mark's offset. No target counts as 0, which is
    // nearer than any positive MinDistanceView.
    return target ? Engine::Vec3::Distance(origin, target->Position()) : 0.0f;
}

void UIMarkManager::UpdateMarkPosition(MarkContainer& mark) {
    const Engine::Transform* target = mark.Target();
    UIMarkViewBase* view = mark.mark.Get();
    const Engine::Camera* camera = m_Camera.Get();
    if (!target || !view || !camera) return;
    const Engine::Vector3 at = target->Position();
    Engine::Vector3 p = camera->WorldToViewportPoint(at + mark.offset);
    if (p.z < 0.0f) {
        // Behind the camera the projection comes out mirrored: far out on the target's side
        // instead, so the icon never shows in front of the player.
        const Engine::Vector3 q = camera->WorldToViewportPoint(at);
        // Points from the mirrored projection back through the centre: a q to the right of
        // CenterViewPort sends the icon left. The length is then set to BehindCameraDistance,
        // however near the centre q was.
        const Engine::Vector2 away = FastMath::SetVectorLength(
            {CenterViewPort.x - q.x, CenterViewPort.y - q.y}, BehindCameraDistance);
        p = {CenterViewPort.x + away.x, CenterViewPort.y + away.y, 0.0f};
    }
    p.z = 0.0f;
    const Engine::Vector3 screen = camera->ViewportToScreenPoint(p);
    view->Rect().SetPosition({screen.x, screen.y, 0.0f});
}

void UIMarkManager::LateUpdate() {
    const bool canView = IsCanViewMark();
    // Where distances count from, found once a frame and only when a mark needs it.
    std::optional<Engine::Vector3> origin;
    // Shared by both kinds of marks, so the player is looked up at most once per pass.
    auto distance = [&](const MarkContainer& mark) {
        if (!origin) origin = DistanceOrigin();
        return DistanceFrom(mark, *origin);
    };
    MarkContainer* fixed = m_StaticMark.get();
    UIMarkViewBase* fixedView = fixed ? fixed->mark.Get() : nullptr;
    // An icon switched off by the quests shows nothing whatever it is told.
    if (fixedView && fixedView->GetSceneObject().ActiveInHierarchy()) {
        // With a dialog open the distance is not needed, and the 0 is never used.
        const float d = canView ? distance(*fixed) : 0.0f;
        // A MinDistanceView of 3 hides the mark at 2.5 and shows it at exactly 3; 0 switches the
        // test off.
        if (!canView || (fixed->MinDistanceView > 0.0f && d < fixed->MinDistanceView)) {
            fixedView->Hide(true);
        } else {
            fixedView->Hide(false);
            UpdateMarkPosition(*fixed);
            if (UIMarkView* labelled = staticView.Get()) labelled->UpdateDistanceLabel(d);
        }
    }
    for (const Mark& entry : m_DinamicMarks) {
        MarkContainer* mark = entry.get();
        // An entry emptied by RemoveDinamicMarks stays in the list until the purge below.
        if (!mark) continue;
        UIMarkViewBase* view = mark->mark.Get();
        if (!view) continue;
        const Engine::Transform* target = mark->Target();
        // The order matters: the target is checked before it is used, and the distance is measured
        // only for marks that have a limit.
        const bool shown =
            canView && target && target->GetSceneObject().ActiveInHierarchy() &&
            !(mark->MinDistanceView > 0.0f && distance(*mark) < mark->MinDistanceView);
        view->Hide(!shown);
        // Hidden marks skip the projection; they are placed afresh in the pass that shows them.
        if (shown) UpdateMarkPosition(*mark);
    }
    if (purge) {
        std::erase_if(m_DinamicMarks, [](const Mark& m) { return !m; });
        purge = false;
    }
}
