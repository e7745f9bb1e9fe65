// Puts its object on the map: an icon on the map's layer just above the picture, and on the
// mini map an arrow at the edge of the visible circle for a mark beyond it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

namespace Engine {
class SpriteRenderer;
}
class MiniMap;

class MarkForMiniMap : public Engine::Component {
public:
    // The map's layer, named "MiniMap": the only one its camera draws.
    static constexpr int MMLayer = 21;
    // [Units: metres] taken from the mini map's size to give the visible range.
    static constexpr float MarkVisibleOffset = 13.0f;
    // On the full map icons grow by the map's size over this.
    static constexpr float ScaleCounterReduction = 8.0f;

    Engine::SpritePtr IconImage;
    // Without it the mark has no edge arrow.
    Engine::SpritePtr ArrowImage;
    bool RotateArrow = true;
    // The arrow shows at any distance; else only within NotFullMapVisibleRange.
    bool FullMapArrow = true;
    float NotFullMapVisibleRange = 0.0f;  // [Units: metres] [Limits: >= 0]
    Engine::Color Color = Engine::Color::White();
    float IconScale = 20.0f;   // [Limits: > 0]
    float ArrowScale = 90.0f;  // [Limits: > 0]
    // [Units: metres] extra height above the picture: orders overlapping marks.
    float SortLayer = 0.0f;
    // Attaches the map's highlight ring to icon and arrow.
    bool highLight = false;

    void Init();
    virtual void DrawIcon();
    virtual void MarckOnClick() {}
    void ShowIcon();
    void HideIcon();
    // Degrees; the player's full-map mark turns with him.
    void RotateIcon(const Engine::Vector3& eulerRotation);

    bool Drawing() const { return drawing; }
    Engine::SceneObject* DrawedIcon() const { return drawedIcon.Get(); }
    Engine::SceneObject* DrawedArrow() const { return drawedArrow.Get(); }
    float VisibleRange() const { return visibleRange; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

protected:
    Engine::Ref<Engine::SceneObject> drawedIcon;
    Engine::Ref<Engine::SceneObject> drawedArrow;
    Engine::Ref<Engine::SpriteRenderer> drawedIconSprite;
    Engine::Ref<Engine::SpriteRenderer> drawedArrowSprite;
    bool drawing = false;
    float iconY = 0.0f;
    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<Engine::Transform> parent;
    float visibleRange = 107.0f;
    Engine::Ref<MiniMap> miniMap;

    // The icon's or arrow's renderer, tinted, on the map's layer, under the map's rectangle.
    Engine::SpriteRenderer* MakeSprite(Engine::SceneObject& object,
                                       const Engine::SpritePtr& sprite);
    void Highlight(Engine::SceneObject& object, Engine::SpriteRenderer& control);

private:
    Engine::Routine CheckVisibility();
    void DrawArrow(const Engine::Vector3& position, bool draw);
    void Tint(float alpha);
    // Where a picture of the mark lies in the map's view: where it was when the map last drew,
    // and where it was last seen.
    struct Placement {
        int redraws = -1;
        Engine::Vector3 drawn{0.0f};
        Engine::Vector3 last{0.0f};
    };
    // The map's picture is drawn again when the icon or the arrow moved within the view by more
    // than a pixel since the picture was drawn; moving with the view they ask nothing.
    void NoteMoved(const Engine::Vector3& position, Placement& placement);

    Engine::RoutineHandle visibility;
    Placement iconPlacement;
    Placement arrowPlacement;
    float notedScale = -1.0f;
    // Where the icon was last put, and its change stamp after this frame's update.
    Engine::Vector3 placedAt{0.0f};
    uint64_t placedStamp = 0;
};

// On a clickable icon: a tap on it reaches its mark.
class MarkButton : public Engine::Component {
public:
    Engine::Ref<MarkForMiniMap> mark;
    void Init(MarkForMiniMap* m) { mark = m; }
    void OnMarkClick() {
        if (MarkForMiniMap* m = mark.Get()) m->MarckOnClick();
    }
};
