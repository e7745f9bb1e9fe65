/*
 * Adds three things to the main menu: an object that opens the performance measuring scene, the
 * graphics, view distance and traffic rows of the settings, and the background music. The three
 * public functions do not depend on each other's results; the first two take what they attach to
 * from the MenuParts. User choices flow from a button or slider through a callback to a quality or
 * traffic component, and the view distance label then reads the stored result back from
 * QualityManager. Objects that get game components are switched off first and on again last, so
 * that those components wake with their fields already set.
 */
#include "content/scenes/MenuAdditions.h"

#include <string>

#include "content/audio/MusicClips.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/flow/LoadSceneController.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/quality/PerformanceDetectingManager.h"
#include "game/core/quality/QualityButton.h"
#include "game/core/quality/QualityManager.h"
#include "game/core/quality/QualitySlider.h"
#include "game/core/sound/BackgroundMusic.h"
#include "game/traffic/TrafficSlider.h"

namespace Content::Scenes {

namespace {
using namespace Content::UI;
using Engine::SceneObject;
using Engine::TextAnchor;
using Engine::Transform;
using Game::GlobalComponent::Quality::QualityButton;
using Game::GlobalComponent::Quality::QualityLvls;
using Game::GlobalComponent::Quality::QualityManager;
using Game::GlobalComponent::Quality::QualitySlider;

constexpr float RowHeight = 116.0f;
// Also the x at which the first preset segment starts, so widening the labels moves the segments
// along with them.
constexpr float LabelWidth = 300.0f;

// Each row gets the same zero offset and zero width here; only the height is fixed, so stacking
// and widening the rows is left to the content they are put in.
SceneObject* Row(const char* name, Transform& content, const char* text) {
    SceneObject* row =
        Node(name, content, Place::At({0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, RowHeight}));
    Label("Label", row->GetTransform(),
          Place::At({0.0f, 0.5f}, {0.0f, 0.0f}, {LabelWidth, 80.0f}, {0.0f, 0.5f}), text,
          Metrics::ButtonTextSize, Palette::Text, TextAnchor::MiddleLeft);
    return row;
}

// One segment of the preset choice: a slate face, and an amber one while it is the current.
void QualitySegment(Transform& row, QualityLvls lvl, const char* text, float x, float width) {
    // Invisible, but it takes the pointer for the whole segment: both faces and their labels have
    // RaycastTarget off, so a press lands here whichever face is showing.
    RoundedBox* hit =
        Box(text, row, Place::At({0.0f, 0.5f}, {x, 0.0f}, {width, 84.0f}, {0.0f, 0.5f}),
            Engine::Color::Clear(), Metrics::ButtonRadius);
    Transform& t = hit->GetTransform();
    RoundedBox* off = Box("Off", t, Place::Fill(), Palette::Slate, Metrics::ButtonRadius);
    off->Outline = Palette::CardEdge;
    off->OutlineWidth = 2.0f;
    off->RaycastTarget = false;
    Label("Label", off->GetTransform(), Place::Fill(), text, Metrics::SmallSize + 6, Palette::Text)
        ->RaycastTarget = false;
    RoundedBox* on = Box("On", t, Place::Fill(), Palette::Accent, Metrics::ButtonRadius);
    on->RaycastTarget = false;
    Label("Label", on->GetTransform(), Place::Fill(), text, Metrics::SmallSize + 6,
          Palette::AccentInk)
        ->RaycastTarget = false;

    SceneObject& o = hit->GetSceneObject();
    // Off before the components are added, since QualityButton needs its level and both faces by
    // the time it wakes.
    o.SetActive(false);
    auto* button = o.AddComponent<Engine::Button>();
    // Whichever face shows, it shows the state.
    button->TargetGraphic = off;
    button->MoreTargetGraphics.emplace_back(on);
    PressTints(*button);
    auto* quality = o.AddComponent<QualityButton>();
    quality->QualityLvl = lvl;
    // Stored now, applied when the game scene starts: the menu has no quality manager.
    quality->ApplyNow = false;
    quality->OnStateObject = &on->GetSceneObject();
    quality->OffStateObject = &off->GetSceneObject();
    // A click only hands over to QualityButton, which holds this segment's level; nothing here
    // switches the other segments' faces.
    button->OnClick.Add(Engine::Callback<>::Of(quality, &QualityButton::SetQualityLvl));
    o.SetActive(true);
}

// Shows the stored far clip plane in metres: the Low preset's 50 lies below the slider's range,
// and the label says what the game will use, not where the knob rests. Read again when the
// slider or a preset changes it.
class FarClipLabel : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> Source;
    Engine::Ref<Engine::Text> Target;
    void Awake() override {
        // The event is static and outlives this label, so OnDestroy removes the same callback;
        // left in place, it would call a destroyed component after the menu is gone.
        QualityManager::updateQuality.Add(Engine::Callback<>::Of(this, &FarClipLabel::Refresh));
        if (Engine::Slider* s = Source.Get())
            s->OnValueChanged.Add(Engine::Callback<float>(this, [this](float) { Refresh(); }));
    }
    // The text is created empty, so this fills it on first showing and catches up whenever the row
    // is enabled again.
    void OnEnable() override { Refresh(); }
    void OnDestroy() override {
        QualityManager::updateQuality.Remove(Engine::Callback<>::Of(this, &FarClipLabel::Refresh));
    }
    // Reads the stored plane and ignores the slider's own value, so a preset's 50 is shown as 50
    // even though the knob cannot reach it.
    void Refresh() {
        if (Engine::Text* t = Target.Get())
            t->SetText(std::to_string(QualityManager::FarClipPlane()));
    }
};
}  // namespace

void AddBenchmarkLauncher(MenuParts& parts) {
    SceneObject* o = SceneObject::Create("PerformanceDetectingManager");
    // Held inactive until the scene to load and the panel manager are set, so neither component
    // wakes half filled.
    o->SetActive(false);
    auto* loader = o->AddComponent<LoadSceneController>();
    loader->SceneToLoad = Constants::Scenes::PerformanceDetecting;
    auto* manager = o->AddComponent<Game::GlobalComponent::PerformanceDetectingManager>();
    // Without a panel manager in the parts the field keeps its default and the object is still
    // created.
    if (parts.PanelManager)
        manager->MenuPanelManager = parts.PanelManager->GetComponent<MenuPanelManager>();
    o->SetActive(true);
}

void AddQualitySettings(MenuParts& parts) {
    // Without a settings panel there is nowhere to put the rows, so none are made.
    if (!parts.SettingsContent) return;
    Transform& content = parts.SettingsContent->GetTransform();

    SceneObject* quality = Row("QualityRow", content, "Graphics");
    const std::pair<QualityLvls, const char*> presets[] = {{QualityLvls::Low, "Low"},
                                                           {QualityLvls::Mid, "Mid"},
                                                           {QualityLvls::High, "High"},
                                                           {QualityLvls::Ultra, "Ultra"}};
    const float width = 170.0f, gap = 14.0f;
    // Segments run left to right in the order of the array, each 184 past the last: they start at
    // 300, 484, 668 and 852, and the last ends at 1022. A fifth preset would need 184 more.
    float x = LabelWidth;
    for (auto [lvl, text] : presets) {
        QualitySegment(quality->GetTransform(), lvl, text, x, width);
        x += width + gap;
    }

    // The far clip plane in metres. The slider finds its range itself; stored now, applied
    // when the game scene starts, as the presets are.
    SceneObject* farClip = Row("FarClipRow", content, "View distance");
    // The whole row is switched off because its components sit on the row itself. Were
    // FarClipLabel to wake on being added, Source would still be empty and it would never listen
    // to the slider.
    farClip->SetActive(false);
    Engine::Slider* far =
        MakeSlider("FarClipSlider", farClip->GetTransform(),
                   {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {175.0f, 0.0f}, {-650.0f, 72.0f}});
    far->SetWholeNumbers(true);
    farClip->AddComponent<QualitySlider>()->ApplyNow = false;
    auto* shown = farClip->AddComponent<FarClipLabel>();
    shown->Source = far;
    shown->Target = Label("Value", farClip->GetTransform(),
                          Place::At({1.0f, 0.5f}, {-60.0f, 0.0f}, {120.0f, 80.0f}), "",
                          Metrics::ButtonTextSize, Palette::Accent);
    farClip->SetActive(true);

    SceneObject* traffic = Row("TrafficRow", content, "Traffic");
    Transform& r = traffic->GetTransform();
    Engine::Slider* slider = RowSlider("DensitySlider", r, 1.0f);
    SceneObject& s = slider->GetSceneObject();
    s.SetActive(false);
    // The range and the rounding are set before ChangeDensity is attached, so a value shifted by
    // these calls is not taken for the player's choice.
    slider->SetMinValue(static_cast<float>(QualityManager::MinCountPedestrians));
    slider->SetMaxValue(static_cast<float>(QualityManager::MaxCountPedestrians));
    slider->SetWholeNumbers(true);
    auto* density = s.AddComponent<Game::Traffic::TrafficSlider>();
    slider->OnValueChanged.Add(
        Engine::Callback<float>::Of(density, &Game::Traffic::TrafficSlider::ChangeDensity));
    s.SetActive(true);
}

void AddMenuMusic(MenuParts&) {
    SceneObject* o = SceneObject::Create("BackgroundMusic");
    o->SetActive(false);
    auto* source = o->AddComponent<Engine::AudioSource>();
    // The source must not start by itself: it has no clip here, and the clips go to
    // BackgroundMusic instead.
    source->PlayOnAwake = false;
    // With no audio system running, the source simply keeps its default output and the music
    // object is still built.
    if (Engine::AudioSystem* audio = Engine::AudioSystem::Current())
        source->OutputAudioMixerGroup = audio->Mixer().FindGroup("Music");
    auto* music = o->AddComponent<BackgroundMusic>();
    music->Clips = Audio::MenuMusic();
    music->TimeQuestClip = Audio::TimeQuestMusic();
    o->SetActive(true);
}

}  // namespace Content::Scenes
