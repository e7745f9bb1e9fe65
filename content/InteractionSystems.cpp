/*
 * Installs input, user interface and sound in a world, and builds a small playable demo on top of
 * them. In the demo a drag pad writes the finger's offset to two virtual axes, and a mover on the
 * capsule reads them on each update, so the two never refer to each other. Hops come from a
 * virtual button or an on-screen one and meet in the same method. Sounds and the disc picture are
 * computed in code, so the demo loads no files for them. The systems should be installed before
 * the demo is added, because it looks up a mixer group by name.
 */
#include <cmath>
#include <vector>

#include "content/Content.h"
#include "content/scenes/ShowcaseParts.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace Content {

void InstallInteractionSystems(Engine::World& world, bool headless) {
    world.AddSystem<Engine::InputSystem>(headless);
    world.AddSystem<Engine::UISystem>(headless);
    Engine::AudioMixer& mixer = world.AddSystem<Engine::AudioSystem>(headless).Mixer();
    // The game's groups under "Master".
    mixer.AddGroup("Music");
    // AddInteractionShowcase finds this group by its name, so a rename must be made in both
    // places.
    mixer.AddGroup("Sounds");
    mixer.AddGroup("UI");
}

// ---------------------------------------------------------------------------------------------
// The interaction part of the engine showcase

namespace {
using namespace Engine;

// A pad the finger (or the mouse) drags: the thumb follows within the pad's circle and the
// offset goes to the virtual axes "Horizontal" and "Vertical". The axes mirror the keys, so
// arrows and WASD work while the pad is idle.
class ShowcaseDragPad : public Component,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler {
public:
    // Filled in after the component is added, so it can still be empty when the first callbacks
    // come; Follow and Release both test it.
    Ref<RectTransform> Thumb;

    void OnEnable() override {
        VirtualInput::CreateAxis("Horizontal", true);
        VirtualInput::CreateAxis("Vertical", true);
    }
    void OnDisable() override {
        // Zeroes the axes while they still exist; removing them comes after.
        Release();
        VirtualInput::RemoveAxis("Horizontal");
        VirtualInput::RemoveAxis("Vertical");
    }
    // Runs on gaining focus as well as losing it: the finger's release may never arrive while the
    // program is in the background, and the capsule would walk on.
    void OnApplicationFocus(bool) override { Release(); }
    void OnPointerDown(PointerEventData& e) override {
        // The newest finger takes the pad over. Drags and the release of an earlier one are then
        // ignored, as their id no longer matches.
        pointer = e.PointerId;
        Follow(e.Position);
    }
    void OnDrag(PointerEventData& e) override {
        if (e.PointerId == pointer) Follow(e.Position);
    }
    void OnPointerUp(PointerEventData& e) override {
        if (e.PointerId == pointer) Release();
    }

private:
    // Turns a screen point into a thumb position and axis values from -1 to 1. On the 220-wide pad
    // the radius is 110: an offset of (55, 0) gives 0.5, and (165, 0) is pulled back to (110, 0)
    // and gives 1. Only the width is used, so the pad should be square.
    void Follow(const Vector2& screenPoint) {
        auto& pad = static_cast<RectTransform&>(GetTransform());
        const float radius = pad.Size().x * 0.5f;
        Vector2 offset = pad.ScreenPointToLocal(screenPoint);
        // Scaling the whole vector keeps the direction, where clamping x and y apart would let
        // corners leave the circle. A zero offset never reaches normalize.
        if (glm::length(offset) > radius) offset = glm::normalize(offset) * radius;
        if (RectTransform* t = Thumb.Get()) t->SetAnchoredPosition(offset);
        VirtualInput::SetAxis("Horizontal", offset.x / radius);
        VirtualInput::SetAxis("Vertical", offset.y / radius);
    }
    void Release() {
        pointer = -1;
        if (RectTransform* t = Thumb.Get()) t->SetAnchoredPosition({0.0f, 0.0f});
        VirtualInput::SetAxis("Horizontal", 0.0f);
        VirtualInput::SetAxis("Vertical", 0.0f);
    }
    // The id of the finger that holds the pad, -1 when none does.
    int pointer = -1;
};

// Walks its object over the ground by the virtual axes and hops on "Jump" or the button.
class ShowcaseMover : public Component {
public:
    float Speed = 4.0f;
    AudioClipPtr HopSound;

    void Hop() {
        // In the air a further hop is ignored, so there is no double jump.
        if (height > 0.0f) return;
        // Against the pull of 15 in Update this rises about 0.83 units and lands after about two
        // thirds of a second.
        upSpeed = 5.0f;
        if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(HopSound, 0.8f);
    }
    // The starting height counts as the ground everywhere, so the mover suits flat ground only.
    void Start() override { groundY = GetTransform().Position().y; }
    void Update() override {
        const float dt = Time::DeltaTime();
        // Comes before the height step, so a hop leaves the ground in the same frame.
        if (VirtualInput::GetButtonDown("Jump")) Hop();
        Vector3 p = GetTransform().Position();
        const Vector2 move{VirtualInput::GetAxis("Horizontal"), VirtualInput::GetAxis("Vertical")};
        p.x = Mathf::Clamp(p.x + move.x * Speed * dt, -18.0f, 18.0f);
        p.z = Mathf::Clamp(p.z + move.y * Speed * dt, -18.0f, 18.0f);
        // On a hop's first frame the height is still 0; the upward speed alone lets the step
        // begin.
        if (height > 0.0f || upSpeed > 0.0f) {
            height += upSpeed * dt;
            upSpeed -= 15.0f * dt;
            // Clears both on landing, so the capsule rests exactly on the ground and the next hop
            // is allowed.
            if (height <= 0.0f) height = upSpeed = 0.0f;
        }
        p.y = groundY + height;
        GetTransform().SetPosition(p);
    }

private:
    float groundY = 0.0f;
    float height = 0.0f;
    float upSpeed = 0.0f;
};

// Sounds are made in code: a soft two-tone hum that loops without a seam (whole cycles in one
// second), and a short falling blip.
AudioClipPtr Synth(const char* name, float seconds, float (*wave)(float t)) {
    const int rate = 48000;
    // One channel, so a frame is one sample: 0.15 s gives 7200 of them.
    const int frames = static_cast<int>(seconds * rate);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] = wave(static_cast<float>(i) / rate);
    AudioClipPtr clip = AudioClip::Create(name, frames, 1, rate);
    clip->SetData(samples);
    return clip;
}

// All three sines repeat after one second, so a clip cut to a fraction of a second would click at
// the loop. The swell runs from 0.5 to 1, which keeps peaks within 0.3.
float Hum(float t) {
    const float tau = 2.0f * Mathf::PI;
    const float swell = 0.75f + 0.25f * std::sin(tau * 1.0f * t);
    return 0.3f * swell * (0.6f * std::sin(tau * 110.0f * t) + 0.4f * std::sin(tau * 165.0f * t));
}

float Blip(float t) {
    const float tau = 2.0f * Mathf::PI;
    return 0.6f * std::exp(-t * 25.0f) * std::sin(tau * (880.0f - 1500.0f * t) * t);
}

// A white disc with a soft rim, for the pad and its thumb.
SpritePtr Disc(int size) {
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->Name = "Disc";
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre. With a radius of 64, a distance of 63.5 gives an
            // alpha of 0.5, so the rim fades over one pixel.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            texture->SetPixel(x, y, {1, 1, 1, Mathf::Clamp01(r - d)});
        }
    }
    texture->Apply();
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
}

template <typename T = Image>
T* Element(const char* name, Transform& parent, const Vector2& anchor, const Vector2& position,
           const Vector2& size) {
    SceneObject* o = SceneObject::Create(name);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetParent(&parent, false);
    // Both anchors are the same point, so the size is fixed and the position places the element's
    // centre relative to that point.
    rt->Place(anchor, anchor, {0.5f, 0.5f}, position, size);
    return o->AddComponent<T>();
}

Text* Label(const char* name, Transform& parent, const char* text, int size) {
    auto* label = Element<Text>(name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Replaces the point anchor from Element with a stretch over the whole parent, so the text
    // centres in it at whatever size it has.
    label->GetRectTransform().Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label->SetText(text);
    label->FontSize = size;
    label->Alignment = TextAnchor::MiddleCenter;
    // Lets presses on the text through to the button beneath.
    label->RaycastTarget = false;
    return label;
}
}  // namespace

void AddInteractionShowcase(SceneObject& capsule) {
    // The camera hears the scene.
    for (SceneObject* root : capsule.GetScene()->GetRootGameObjects())
        if (root->CompareTag("MainCamera")) root->AddComponent<AudioListener>();

    ShowcaseMover* mover = capsule.AddComponent<ShowcaseMover>();
    mover->HopSound = Synth("Blip", 0.15f, &Blip);
    // Hop finds this same source and plays its blip over the looping hum.
    AudioSource* hum = capsule.AddComponent<AudioSource>();
    hum->SetClip(Synth("Hum", 1.0f, &Hum));
    hum->Loop = true;
    hum->SpatialBlend = 1.0f;
    hum->MinDistance = 3.0f;
    // Without an audio system the source simply gets no group.
    hum->OutputAudioMixerGroup =
        AudioSystem::Current() ? AudioSystem::Current()->Mixer().FindGroup("Sounds") : nullptr;

    SceneObject* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    canvas->ReferenceResolution = {1280, 720};
    canvas->MatchWidthOrHeight = 0.5f;
    Transform& root = canvas->GetTransform();

    SpritePtr disc = Disc(128);
    Image* pad = Element("DragPad", root, {0, 0}, {170, 170}, {220, 220});
    pad->SetSprite(disc);
    pad->SetColor({1, 1, 1, 0.3f});
    Image* thumb = Element("Thumb", pad->GetTransform(), {0.5f, 0.5f}, {0, 0}, {90, 90});
    thumb->SetSprite(disc);
    thumb->SetColor({1, 1, 1, 0.75f});
    // Otherwise a press on the thumb would hit it instead of the pad, which handles the drag.
    thumb->RaycastTarget = false;
    pad->GetSceneObject().AddComponent<ShowcaseDragPad>()->Thumb = &thumb->GetRectTransform();

    // Anchored to the bottom right corner, hence the negative x.
    Image* face = Element("HopButton", root, {1, 0}, {-150, 120}, {200, 90});
    face->SetColor({0.20f, 0.45f, 0.85f, 0.9f});
    Button* button = face->GetSceneObject().AddComponent<Button>();
    button->OnClick += Callback<>(mover, [mover] { mover->Hop(); });
    Label("Label", face->GetTransform(), "Hop", 36)->SetColor(Color::White());

    Scenes::AddControlsHelp(
        root, "Drag the pad or use WASD / arrows to walk; Space or the button hops; Escape quits");
}

}  // namespace Content
