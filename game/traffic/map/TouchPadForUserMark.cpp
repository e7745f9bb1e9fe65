#include "game/traffic/map/TouchPadForUserMark.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/traffic/MiniMap.h"

MiniMap* TouchPadForUserMark::Map() {
    if (!miniMap) miniMap = MiniMap::Instance();
    return miniMap.Get();
}

void TouchPadForUserMark::Start() {
    Map();
}

Engine::Vector3 TouchPadForUserMark::WorldOffset(const Engine::Vector2& screenPoint) const {
    const Engine::RectTransform* rect = MainRect.Get();
    const MiniMap* map = miniMap.Get();
    const Engine::Camera* camera = map ? map->MiniMapCamera.Get() : nullptr;
    if (!rect || !camera) return Engine::Vector3{0.0f};
    // The point in the area's own units, from its pivot (its middle): the canvas's scaling to
    // the screen is taken out here, so a screen of another shape than 16:9 taps true as well.
    const Engine::Vector2 d = rect->ScreenPointToLocal(screenPoint);
    const Engine::Vector2 size = rect->Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return Engine::Vector3{0.0f};
    const float span = 2.0f * camera->OrthographicSize;
    return {d.x * span / size.x, 0.0f, d.y * span / size.y};
}

void TouchPadForUserMark::OnPointerDown(Engine::PointerEventData&) {
    isDrag = false;
}

void TouchPadForUserMark::OnDrag(Engine::PointerEventData&) {
    isDrag = true;
}

void TouchPadForUserMark::OnPointerUp(Engine::PointerEventData& eventData) {
    MiniMap* map = Map();
    if (!map) return;
    const Engine::Vector3 offset = WorldOffset(eventData.Position);
    if (!isDrag) map->LocateUserMark(offset);
    isDrag = false;
    map->MarkOnClick(offset);
}
