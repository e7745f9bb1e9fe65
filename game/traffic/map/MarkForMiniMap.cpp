/*
 * Keeps a mark's icon, and if it has an arrow image its edge arrow, in step with the object it
 * belongs to. Both are separate scene objects under the map's rectangle, not children of the mark,
 * so they are placed and destroyed by hand. Update moves and scales the icon, while a routine at
 * the end of the frame decides whether icon or arrow is active. Hiding works through the colour's
 * alpha instead, so it does not disturb that choice. Changes mark the map dirty, and small
 * movements are first measured against its last picture.
 */
#include "game/traffic/map/MarkForMiniMap.h"

#include <cmath>
#include <cstring>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/traffic/MiniMap.h"
#include "game/traffic/map/CircleHighlight.h"
#include "game/traffic/map/WorldSpaceForMiniMap.h"

using Engine::SceneObject;
using Engine::Vector3;

namespace {
// Puts a point at the given height, so distances and directions between such points are purely
// horizontal.
Vector3 Flat(const Vector3& p, float y) {
    return {p.x, y, p.z};
}
}  // namespace

void MarkForMiniMap::Init() {
    // RotateIcon may call this before Awake does. A second call refreshes the values but makes no
    // second icon, as DrawIcon returns when one exists. DrawIcon comes last because it uses parent
    // and iconY.
    MiniMap* map = MiniMap::Instance();
    miniMap = map;
    WorldSpaceForMiniMap* space = map ? map->WorldSpace.Get() : nullptr;
    parent = space ? &space->GetTransform() : nullptr;
    visibleRange = (map ? map->MiniMapOrthographicSize : 120.0f) - MarkVisibleOffset;
    iconY = SortLayer + (space ? space->GetTransform().Position().y : 0.0f) + 1.0f;
    DrawIcon();
}

Engine::SpriteRenderer* MarkForMiniMap::MakeSprite(SceneObject& object,
                                                   const Engine::SpritePtr& sprite) {
    object.SetLayer(MMLayer);
    if (Engine::Transform* p = parent.Get()) object.GetTransform().SetParent(p, true);
    auto* renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(Color);
    renderer->SortingOrder = 1;
    return renderer;
}

void MarkForMiniMap::Highlight(SceneObject& object, Engine::SpriteRenderer& control) {
    const MiniMap* map = miniMap.Get();
    const CircleHighlight* prefab = map ? map->HighlightPrefab.Get() : nullptr;
    if (!prefab) return;
    CircleHighlight* ring = Engine::Instantiate(*prefab);
    if (!ring) return;
    Engine::Transform& t = ring->GetTransform();
    t.SetParent(&object.GetTransform(), false);
    t.SetLocalPosition(Vector3{0.0f});
    t.SetLocalRotation(Engine::Quat::Identity);
    t.SetLocalScale(Vector3{1.0f});
    ring->GetSceneObject().SetLayer(MMLayer);
    // The ring reads this sprite's colour, so the zero alpha set by Tint hides the ring too.
    ring->m_ControlSpriteRender = &control;
}

void MarkForMiniMap::DrawIcon() {
    if (drawedIcon) return;
    const Vector3 at = GetTransform().Position();
    SceneObject* icon = SceneObject::Create("MapIcon");
    icon->GetTransform().SetPosition({at.x, iconY, at.z});
    icon->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    icon->GetTransform().SetLocalScale(Vector3{IconScale});
    drawedIconSprite = MakeSprite(*icon, IconImage);
    drawedIcon = icon;
    drawing = true;
    if (highLight) Highlight(*icon, *drawedIconSprite);
    NoteMoved({at.x, iconY, at.z}, iconPlacement);
}

void MarkForMiniMap::Tint(float alpha) {
    const Engine::Color c{Color.r, Color.g, Color.b, alpha};
    if (Engine::SpriteRenderer* s = drawedIconSprite.Get()) s->SetColor(c);
    if (Engine::SpriteRenderer* s = drawedArrowSprite.Get()) s->SetColor(c);
    if (MiniMap* map = miniMap.Get()) map->SetDirty();
}

void MarkForMiniMap::ShowIcon() {
    drawing = true;
    Tint(1.0f);
}

void MarkForMiniMap::HideIcon() {
    drawing = false;
    Tint(0.0f);
}

void MarkForMiniMap::RotateIcon(const Vector3& eulerRotation) {
    if (!drawedIcon) Init();
    if (SceneObject* icon = drawedIcon.Get())
        icon->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, eulerRotation.y});
    if (MiniMap* map = miniMap.Get()) map->SetDirty();
}

void MarkForMiniMap::Awake() {
    Init();
}

void MarkForMiniMap::OnEnable() {
    if (ArrowImage) visibility = StartRoutine(CheckVisibility());
    ShowIcon();
}

void MarkForMiniMap::OnDisable() {
    HideIcon();
    StopAllRoutines();
    visibility = {};
}

void MarkForMiniMap::NoteMoved(const Vector3& position, Placement& placement) {
    MiniMap* map = miniMap.Get();
    if (!map) return;
    const Vector3 offset = position - map->ViewCentre();
    if (placement.redraws < 0) {
        placement.drawn = placement.last = offset;
        placement.redraws = map->Redraws();
        map->SetDirty();
        return;
    }
    if (map->Redraws() != placement.redraws) {
        // Drawn since: as it was then.
        placement.redraws = map->Redraws();
        // The picture made since then shows the offset noted last, so it is taken over before last
        // is overwritten below.
        placement.drawn = placement.last;
    }
    placement.last = offset;
    // Measured from the drawn offset, not the previous one, so slow movement adds up: with a pixel
    // of 0.5 m, steps of 0.2 m ask for a picture at the third, when 0.36 exceeds 0.25.
    const Vector3 d = offset - placement.drawn;
    const float pixel = map->PixelSize();
    if (d.x * d.x + d.z * d.z > pixel * pixel) map->SetDirty();
}

void MarkForMiniMap::Update() {
    SceneObject* icon = drawedIcon.Get();
    if (!icon) return;
    MiniMap* map = miniMap.Get();
    // Most marks stand still: an icon no one touched since it was put at the same place keeps
    // the numbers it would be given again, and marking it moved costs every reader of it. Its
    // change stamp moves with anything above it too.
    Engine::Transform& it = icon->GetTransform();
    const bool untouched = it.LastChange() == placedStamp;
    if (drawing) {
        const Vector3 at = Flat(GetTransform().Position(), iconY);
        if (!untouched || std::memcmp(&at, &placedAt, sizeof at) != 0) {
            it.SetPosition(at);
            placedAt = at;
        }
        NoteMoved(at, iconPlacement);
    }
    const Engine::Camera* camera = map ? map->MiniMapCamera.Get() : nullptr;
    const bool full = map && map->IsFullScreen;
    // On a full map of size 400 an icon scale of 20 becomes 20 + 400 / 8 = 70.
    const float scale =
        IconScale + (full && camera ? camera->OrthographicSize / ScaleCounterReduction : 0.0f);
    const Vector3 scales{scale};
    if (std::memcmp(&scales, &it.LocalScale(), sizeof scales) != 0) it.SetLocalScale(scales);
    // Taken after the position and scale are written, so this frame's own changes do not count as
    // a touch in the next.
    placedStamp = drawing ? it.LastChange() : 0;
    if (scale != notedScale) {
        notedScale = scale;
        if (map) map->SetDirty();
    }
}

Engine::Routine MarkForMiniMap::CheckVisibility() {
    for (;;) {
        // Waits until the frame's updates are done, so the arrow is set from final positions.
        co_await Engine::WaitForEndOfFrame();
        MiniMap* map = miniMap.Get();
        target = map ? map->Target.Get() : nullptr;
        SceneObject* followed = target.Get();
        // A followed object also proves that map is not null, which the test of IsFullScreen below
        // relies on.
        if (!followed) continue;
        const Vector3 t = Flat(followed->GetTransform().Position(), iconY);
        const Vector3 m = Flat(GetTransform().Position(), iconY);
        const Vector3 d = m - t;
        const float q = d.x * d.x + d.z * d.z;
        const bool hidden = q <= visibleRange * visibleRange || map->IsFullScreen ||
                            (!FullMapArrow && q >= NotFullMapVisibleRange * NotFullMapVisibleRange);
        if (hidden)
            DrawArrow(m, false);
        else
            DrawArrow(t + d / std::sqrt(q) * visibleRange, true);
    }
}

void MarkForMiniMap::DrawArrow(const Vector3& position, bool draw) {
    if (!drawing) return;
    // Made at the first check while the mark is shown, even if the arrow is not needed yet; it is
    // then switched off below.
    if (!drawedArrow) {
        SceneObject* arrow = SceneObject::Create("ArrowIcon");
        arrow->GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
        arrow->GetTransform().SetLocalScale(Vector3{ArrowScale});
        drawedArrowSprite = MakeSprite(*arrow, ArrowImage);
        drawedArrow = arrow;
        if (highLight) Highlight(*arrow, *drawedArrowSprite);
    }
    SceneObject* arrow = drawedArrow.Get();
    Engine::Transform& t = arrow->GetTransform();
    if (draw) {
        const Vector3 at{position.x, iconY, position.z};
        t.SetPosition(at);
        const Vector3 mark = Flat(GetTransform().Position(), iconY);
        // A mark at the arrow's own place gives no direction to look in, so the old heading is
        // kept.
        if (RotateArrow && mark != at) t.LookAt(mark);
        const Vector3 e = t.EulerAngles();
        // LookAt leaves the arrow upright; setting x to 90 lays it flat and keeps the heading.
        t.SetEulerAngles({90.0f, e.y, e.z});
        NoteMoved(at, arrowPlacement);
    }
    MiniMap* map = miniMap.Get();
    if (arrow->ActiveSelf() != draw) {
        arrow->SetActive(draw);
        if (map) map->SetDirty();
    }
    // Icon and arrow exclude each other: an icon whose state equals the arrow's has to flip.
    // Testing first spares the map a new picture when nothing changed.
    if (SceneObject* icon = drawedIcon.Get(); icon && icon->ActiveSelf() == draw) {
        icon->SetActive(!draw);
        if (map) map->SetDirty();
    }
}

void MarkForMiniMap::OnDestroy() {
    if (SceneObject* icon = drawedIcon.Get()) Engine::Destroy(icon);
    if (SceneObject* arrow = drawedArrow.Get()) Engine::Destroy(arrow);
}
