#include "content/scenes/Scenes.h"

#include "content/Content.h"
#include "content/ShippedData.h"
#include "content/audio/PointSoundTable.h"
#include "content/city/CityScene.h"
#include "content/scenes/CameraTestArea.h"
#include "content/scenes/GameAdditions.h"
#include "content/scenes/GameBodies.h"
#include "content/scenes/GameCityBlock.h"
#include "content/scenes/GameCombat.h"
#include "content/scenes/GameCombos.h"
#include "content/scenes/GameControls.h"
#include "content/scenes/GameDeveloperTools.h"
#include "content/scenes/GameDrivers.h"
#include "content/scenes/GameExplosives.h"
#include "content/scenes/GameGarage.h"
#include "content/scenes/GameHud.h"
#include "content/scenes/GameLaserEyes.h"
#include "content/scenes/GameMap.h"
#include "content/scenes/GameNpcWeapons.h"
#include "content/scenes/GameNpcs.h"
#include "content/scenes/GamePlayer.h"
#include "content/scenes/GamePowers.h"
#include "content/scenes/GameScreenEffects.h"
#include "content/scenes/GameTransformers.h"
#include "content/scenes/GameVehicles.h"
#include "content/scenes/GameWeapons.h"
#include "content/ui/Layout.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "content/ui/YesNoDialog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "game/controls/hud/UIGame.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/GameplayUtils.h"
#include "game/core/flow/LoadSceneController.h"
#include "game/core/menu/BackButton.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/core/sound/LocalSoundManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/core/world/SectorManager.h"

namespace Content::Scenes {

// ---------------------------------------------------------------------------------------------
// Services and the pause menu

namespace {
using namespace Content::UI;
using Engine::SceneObject;
using Engine::Transform;

constexpr const char* PointSoundTemplate = "PointSound";
constexpr const char* PointSound3DTemplate = "PointSound3D";

// The pooled sound objects of point sounds: the default one stays audible everywhere, the 3D
// one fades out over a street's length.
void BuildPointSound(SceneObject& root, bool fully3D) {
    auto* source = root.AddComponent<Engine::AudioSource>();
    source->PlayOnAwake = false;
    source->SpatialBlend = fully3D ? 1.0f : 0.7f;
    source->MinDistance = fully3D ? 2.0f : 5.0f;
    source->MaxDistance = fully3D ? 90.0f : 500.0f;
    source->RolloffMode =
        fully3D ? Engine::AudioRolloffMode::Linear : Engine::AudioRolloffMode::Logarithmic;
    source->OutputAudioMixerGroup = MixerGroup("Sounds");
}

void AddServices(const City::LoadedCity* city) {
    SceneObject::Create("PlayerInfo")->AddComponent<Game::Character::PlayerInfoManager>();
    SceneObject* services = SceneObject::Create("GlobalComponents");
    services->AddComponent<PoolManager>();
    // The grid of the city, else of 10 by 10 sectors of 100 m around the world's origin.
    auto* grid = services->AddComponent<SectorManager>();
    if (city) City::SetSectorGrid(*grid, city->data.sectors);
    services->AddComponent<Game::Managers::GameManager>();
    services->AddComponent<LocalSoundManager>();
    auto* sounds = services->AddComponent<Game::GlobalComponent::PointSoundManager>();
    sounds->pointSound = Engine::Template::Get(PointSoundTemplate);
    sounds->SamplePointSound3D = Engine::Template::Get(PointSound3DTemplate);
    const std::string path = DataFile("point_sounds.json");
    std::optional<Audio::PointSoundTable> table;
    try {
        table = Audio::LoadPointSoundTable(path);
    } catch (const Engine::DataError& e) {
        // Refused whole, never some of them: the shipped sounds, else none.
        table = ShippedInstead(path, e, Audio::ReadPointSoundTable);
        if (!table) Engine::Debug::LogError(e.what());
    }
    if (table) {
        sounds->Volume = table->volume;
        sounds->AudioClips = Audio::ClipConfigs(*table);
    }
}

// The pause menu of the HUD: its button or the back key opens it, and it resumes the game or
// leaves for the level list or, after a confirmation, for the menu.
class PauseMenu : public Engine::Component {
public:
    Engine::Ref<SceneObject> PauseButton;
    Engine::Ref<SceneObject> Panel;
    Engine::Ref<Engine::CanvasGroup> PanelGroup;
    // The card of choices, and the waiting line that replaces it on the way out.
    Engine::Ref<SceneObject> Card;
    Engine::Ref<Engine::Text> LeavingText;
    Engine::Ref<UIGame> Hud;

    void Pause() {
        if (leaving || UIGame::IsCompleted()) return;
        Show(true);
        if (UIGame* hud = Hud.Get()) hud->Pause();
    }
    void Resume() {
        if (leaving) return;
        Show(false);
        if (UIGame* hud = Hud.Get()) hud->Resume();
    }
    // Time runs again while the loader waits; the panel stays dark over the game.
    void Leave(LoadSceneController& loader) {
        if (leaving) return;
        Freeze();
        GameplayUtils::ResumeGame();
        loader.Load();
    }
    void ExitInMenu() {
        if (leaving) return;
        if (UIGame* hud = Hud.Get()) hud->ExitInMenu();
    }
    // Once the way out is chosen the panel no longer answers, whatever its group is set to
    // later (a closing dialog gives the group back the state it found), and its choices give
    // way to a waiting line until the next scene is there.
    void Freeze() {
        leaving = true;
        if (Engine::CanvasGroup* group = PanelGroup.Get()) group->Interactable = false;
        if (SceneObject* card = Card.Get()) card->SetActive(false);
        if (Engine::Text* text = LeavingText.Get()) ShowTitle(*text, true);
    }

    // An ended level leaves the way on to its own panel.
    void Update() override {
        if (SceneObject* button = PauseButton.Get(); button && UIGame::IsCompleted())
            button->SetActive(false);
    }

private:
    bool leaving = false;

    void Show(bool paused) {
        if (SceneObject* panel = Panel.Get()) panel->SetActive(paused);
        if (SceneObject* button = PauseButton.Get()) button->SetActive(!paused);
    }
};

LoadSceneController* MenuLoader(const char* name, Constants::MenuState state) {
    auto* loader = SceneObject::Create(name)->AddComponent<LoadSceneController>();
    loader->SceneToLoad = Constants::Scenes::Menu;
    loader->MenuState = state;
    return loader;
}

void AddPauseMenu() {
    LoadSceneController* toLevels = MenuLoader("LevelsLoader", Constants::MenuState::Levels);

    // Over the upgrade screen: the pause covers it, and nothing under the pause takes a click.
    Transform& hud = CreateCanvas("HUD", 11)->GetTransform();
    auto* game = hud.GetSceneObject().AddComponent<UIGame>();
    auto* pause = hud.GetSceneObject().AddComponent<PauseMenu>();
    pause->Hud = game;
    game->OnExitInMenu.Add(Engine::Callback<>::Of(pause, &PauseMenu::Freeze));

    Engine::Button* button = MakeButton(
        "PauseButton", hud, Place::At({1.0f, 1.0f}, {-100.0f, -100.0f}, {120.0f, 120.0f}), "",
        ButtonKind::Secondary);
    button->GetSceneObject().GetComponent<RoundedBox>()->Radius = 60.0f;
    for (float x : {-16.0f, 16.0f})
        Box("Bar", button->GetTransform(), Place::At({0.5f, 0.5f}, {x, 0.0f}, {16.0f, 50.0f}),
            Palette::Text, 4.0f)
            ->RaycastTarget = false;
    button->GetSceneObject().AddComponent<BackButton>();
    OnClick(*button, *pause, [pause] { pause->Pause(); });

    SceneObject* panel = Node("PausePanel", hud, Place::Fill());
    auto* group = panel->AddComponent<Engine::CanvasGroup>();
    panel->AddComponent<PanelFade>();
    panel->AddComponent<Engine::FocusScope>();
    Box("Shade", panel->GetTransform(), Place::Fill(), Palette::Shade, 0.0f);
    Transform& card =
        Card("Card", panel->GetTransform(), Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 640.0f}))
            ->GetTransform();
    Engine::Text* leavingText = WaitingText("LeavingText", panel->GetTransform(), "Loading...");
    ShowTitle(*leavingText, false);
    Title("Header", card, Place::At({0.5f, 1.0f}, {0.0f, -90.0f}, {600.0f, 80.0f}), "Paused",
          Metrics::HeaderSize, Engine::TextAnchor::MiddleCenter);
    struct Entry {
        const char* name;
        const char* text;
        ButtonKind kind;
    };
    const Entry entries[] = {{"ResumeButton", "Resume", ButtonKind::Primary},
                             {"LevelsButton", "Levels", ButtonKind::Secondary},
                             {"MenuButton", "Main Menu", ButtonKind::Secondary}};
    Engine::Button* buttons[3] = {};
    for (int i = 0; i < 3; ++i)
        buttons[i] = MakeButton(
            entries[i].name, card,
            Place::At({0.5f, 1.0f}, {0.0f, -220.0f - i * 134.0f}, {520.0f, Metrics::ButtonHeight}),
            entries[i].text, entries[i].kind);
    buttons[0]->GetSceneObject().AddComponent<BackButton>();
    OnClick(*buttons[0], *pause, [pause] { pause->Resume(); });
    OnClick(*buttons[1], *pause, [pause, toLevels] { pause->Leave(*toLevels); });
    OnClick(*buttons[2], *pause, [pause] { pause->ExitInMenu(); });
    panel->SetActive(false);
    BuildYesNoPanel(hud, *group);

    pause->PauseButton = &button->GetSceneObject();
    pause->Panel = panel;
    pause->PanelGroup = group;
    pause->Card = &card.GetSceneObject();
    pause->LeavingText = leavingText;
}
}  // namespace

void RegisterGame() {
    Engine::Template::Register(PointSoundTemplate,
                               [](SceneObject& root) { BuildPointSound(root, false); });
    Engine::Template::Register(PointSound3DTemplate,
                               [](SceneObject& root) { BuildPointSound(root, true); });
    RegisterCombatTemplates();
    RegisterBodyTemplates();
    RegisterNpcTemplates();
    RegisterNpcWeaponTemplates();
    RegisterHudTemplates();
    RegisterPlayerTemplates();
    RegisterVehicleTemplates();
    RegisterDriverTemplates();
    RegisterTransformerTemplates();
    RegisterExplosivesTemplates();
    RegisterLaserEyesTemplates();
    RegisterWeaponTemplates();
    RegisterMapTemplates();
    Engine::SceneManager::RegisterScene("Game", [](Engine::Scene& scene) {
        // Steps, so that a load in the background spreads the scene over frames.
        // Below the harbour's floor, the lowest ground of the scene.
        AddWorldFloor(-30.0f);
        // The generated city is read first, since the services stream by its grid; its files
        // missing or bad, the game is set on the stand-in avenue.
        std::shared_ptr<const City::LoadedCity> city =
            City::LoadCityFiles(City::ContentCityFiles());
        Engine::SceneManager::AddBuildStep([city] { AddServices(city.get()); });
        Engine::SceneManager::AddBuildStep(AddCombat);
        Engine::SceneManager::AddBuildStep(AddBodies);
        AddNpcs();
        Engine::SceneManager::AddBuildStep(AddCityBlock);
        Engine::SceneManager::AddBuildStep(AddPauseMenu);
        Engine::SceneManager::AddBuildStep(AddGameControls);
        Engine::SceneManager::AddBuildStep(AddHero);
        Engine::SceneManager::AddBuildStep([s = &scene] { AddWeapons(*s); });
        AddQualityAndSound(city);
        Engine::SceneManager::AddBuildStep([city] { AddPlayer(city.get()); });
        Engine::SceneManager::AddBuildStep([s = &scene] { AddFlightAndRope(*s); });
        Engine::SceneManager::AddBuildStep([s = &scene] { AddVehicles(*s); });
        Engine::SceneManager::AddBuildStep(AddGarage);
        Engine::SceneManager::AddBuildStep(AddCameraTestArea);
        Engine::SceneManager::AddBuildStep([s = &scene] { AddScreenEffects(*s); });
        Engine::SceneManager::AddBuildStep([s = &scene] { AddGameHud(*s); });
        Engine::SceneManager::AddBuildStep([s = &scene, city] { AddMap(*s, city.get()); });
        Engine::SceneManager::AddBuildStep([s = &scene] { AddPowers(*s); });
        Engine::SceneManager::AddBuildStep(AddExplosives);
        Engine::SceneManager::AddBuildStep([s = &scene] { AddCombos(*s); });
        Engine::SceneManager::AddBuildStep([s = &scene] { AddLaserEyes(*s); });
        Engine::SceneManager::AddBuildStep([s = &scene] { AddDeveloperTools(*s); });
    });
}

}  // namespace Content::Scenes
