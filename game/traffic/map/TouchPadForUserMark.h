// The map's touch area: turns a tap on it into a world offset from the map camera, for the
// player's own mark and the marks that are buttons. A drag sets no mark.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {
class RectTransform;
}
class MiniMap;

class TouchPadForUserMark : public Engine::Component,
                            public Engine::IPointerDownHandler,
                            public Engine::IPointerUpHandler,
                            public Engine::IDragHandler {
public:
    Engine::Ref<Engine::RectTransform> MainRect;
    Engine::Vector2 resolutionIdeal{1920.0f, 1080.0f};

    // The world offset from the map camera of a screen point: the area spans twice the map's
    // size each way, whatever the screen's shape.
    Engine::Vector3 WorldOffset(const Engine::Vector2& screenPoint) const;

    void Start() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

private:
    MiniMap* Map();
    Engine::Ref<MiniMap> miniMap;
    bool isDrag = false;
};
