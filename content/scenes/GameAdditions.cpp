/*
 * Adds what surrounds the play in the game scene: the ground and buildings, sky, camera, traffic,
 * HUD panels, radio and ambient sound. Little is built at once: templates are registered and build
 * steps queued with the scene manager, and the objects appear when the steps run. The order of the
 * steps matters, since later ones use what earlier ones made, with the quality manager at the end.
 * The haze colour is shared by the city, the sky and the camera, so that distance fades evenly.
 * The radio's stations also serve a template that has no panel.
 */
#include "content/scenes/GameAdditions.h"

#include <cmath>
#include <string>

#include "content/Content.h"
#include "content/audio/MusicClips.h"
#include "content/city/CityScene.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/GameCamera.h"
#include "content/scenes/GameNpcs.h"
#include "content/scenes/GameTraffic.h"
#include "content/scenes/StandInCity.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/core/quality/QualityManager.h"
#include "game/core/quality/WaitingPanelController.h"
#include "game/core/sound/AmbientSoundPoint.h"
#include "game/core/sound/RadioManager.h"

namespace Content::Scenes {

namespace {
using namespace Content::UI;
using Engine::Color;
using Engine::SceneObject;
using Engine::TextAnchor;
using Engine::Transform;
using Engine::Vector3;
using Game::GlobalComponent::AmbientSoundPoint;

constexpr const char* LogLineTemplate = "LogMessage";
constexpr const char* AmbientSourceTemplate = "AmbientSource";
constexpr Color Haze{0.66f, 0.74f, 0.84f, 1.0f};

// Blocks line an avenue that runs 700 m from the camera: the far clip and the fog of each
// preset show along it. Lamp posts are small, the first thing lower presets stop drawing far
// away. The fog itself is the quality settings'.
StandInCity GameCity() {
    StandInCity c;
    c.rootName = "Avenue";
    c.seed = 808;
    c.layout = StandInCity::Layout::Avenue;
    c.spacing = 26.0f;
    c.avenueFrom = 10.0f;
    c.avenueTo = 700.0f;
    // Half the ground's width of 28, so the road's edges meet the kerb line on both sides.
    c.kerb = 14.0f;
    c.width = {12.0f, 20.0f};
    c.depth = {16.0f, 22.0f};
    c.height = {10.0f, 42.0f};
    c.walls = {{0.78f, 0.72f, 0.62f, 1.0f},
               {0.52f, 0.58f, 0.68f, 1.0f},
               {0.82f, 0.52f, 0.40f, 1.0f},
               {0.62f, 0.66f, 0.58f, 1.0f}};
    c.wallRowStride = 2;
    c.lamps = Finish{{0.95f, 0.82f, 0.30f, 1.0f}, false};
    c.groundName = "Road";
    c.ground = {0.30f, 0.32f, 0.34f, 1.0f};
    // One unit thick and centred at -0.49, so the top is at y = 0.01. Along z it runs 380 either
    // way from 350, from -30 to 730, which covers the avenue's 10 to 700 with some to spare.
    c.groundCentre = {0.0f, -0.49f, 350.0f};
    c.groundSize = {28.0f, 1.0f, 760.0f};
    // The hero walks, lands and dives on it.
    c.solidGround = true;
    c.haze = Haze;
    c.lightAngles = {42.0f, -40.0f, 0.0f};
    // The game scene's camera is its rig.
    c.hasCamera = false;
    return c;
}

// A log line rises from where it is shown, so that the next one, shown at the same place a
// moment later, does not cover it.
class RisingLogLine : public Engine::Component {
public:
    // [Units: canvas pixels per second] about a line's height between two shown messages.
    float Speed = 110.0f;

    // Moves by the frame's time, so the speed does not depend on the frame rate. An object with no
    // RectTransform is left where it is.
    void Update() override {
        if (auto* rect = GetSceneObject().GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition(rect->AnchoredPosition() +
                                      Engine::Vector2{0.0f, Speed * Engine::Time::DeltaTime()});
    }
};

void AddWaitingPanel(Transform& hud) {
    SceneObject* panel = Node("PanelWaiting", hud, Place::Fill());
    Box("Shade", panel->GetTransform(), Place::Fill(), Palette::Shade, 0.0f);
    WaitingText("Text", panel->GetTransform(), "Applying graphics settings...");
    panel->SetActive(false);
    // The controller sits on a separate object because the panel itself starts hidden. That object
    // is inactive while the component is added and switched on after PanelWaiting is set, so the
    // controller does not become active without its panel.
    SceneObject* o = SceneObject::Create("WaitingPanel");
    o->SetActive(false);
    o->AddComponent<WaitingPanelController>()->PanelWaiting = panel;
    o->SetActive(true);
}

void AddMessageLog(Transform& hud) {
    SceneObject* panel = Node("InGameLogPanel", hud, Place::Fill());
    SceneObject* start = Node("StartTextPosition", panel->GetTransform(),
                              Place::At({0.5f, 1.0f}, {0.0f, -220.0f}, {900.0f, 60.0f}));
    auto* log = SceneObject::Create("InGameLog")->AddComponent<InGameLogManager>();
    // The template must be registered before this step runs; AddQualityAndSound does that before
    // it queues any step.
    log->TextSample = Engine::Template::Get(LogLineTemplate)->GetComponent<Engine::Text>();
    log->InGameLogPanel = panel;
    log->StartTextPosition = start->GetComponent<Engine::RectTransform>();
    // Goes with the rising line: in 0.6 s at 110 pixels per second a line climbs 66, just more
    // than its height of 60. A shorter time or a slower line would make messages overlap.
    log->StartedShowTime = 0.6f;
    log->MessageLifeTime = 2.5f;
}

// Draws a station's mark in code: a solid ring round a nearly solid disc, in one colour, with the
// shape held in the alpha alone.
Engine::SpritePtr Logo(const Color& color) {
    constexpr int Size = 64;
    auto texture = std::make_shared<Engine::Texture2D>(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // The middle of 64 pixels numbered 0 to 63 is 31.5, which keeps the mark symmetrical.
            const float d = std::hypot(x - 31.5f, y - 31.5f);
            // Pixel (57, 31) is about 25.5 from the middle and falls in the ring, alpha 1. Pixel
            // (49, 31) is about 17.5 away, in the clear gap between 14 and 22. Pixel (31, 31) is
            // 0.7 away, in the disc, alpha 0.9.
            const float ring = d < 30.0f && d > 22.0f ? 1.0f : d < 14.0f ? 0.9f : 0.0f;
            texture->SetPixel(x, y, {color.r, color.g, color.b, ring});
        }
    texture->Apply();
    return Engine::Sprite::Create(texture, {0.0f, 0.0f, Size, Size});
}

// The stations of the city's radio, with their clips and logos.
void AddStations(Game::GlobalComponent::RadioManager& radio) {
    for (const Audio::StationMusic& music : Audio::RadioStations()) {
        Game::GlobalComponent::RadioManager::RadioStation station;
        station.Name = music.Name;
        station.LogoSprite = Logo(music.Color);
        station.AudioClips = music.Clips;
        radio.Stations.push_back(std::move(station));
    }
}

void AddRadio(Transform& hud) {
    SceneObject* panel =
        Node("RadioPanel", hud,
             Place::At({0.0f, 1.0f}, {60.0f, -60.0f}, {560.0f, 120.0f}, {0.0f, 1.0f}));
    Transform& p = panel->GetTransform();
    Card("Face", p, Place::Fill());
    auto* logo =
        Node("Logo", p, Place::At({0.0f, 0.5f}, {30.0f, 0.0f}, {84.0f, 84.0f}, {0.0f, 0.5f}))
            ->AddComponent<Engine::Image>();
    // The picture is for show and should not take pointer hits.
    logo->RaycastTarget = false;
    // The logo ends at 30 + 84 = 114 and the name runs from 140 to 540, inside the panel's 560.
    // The text is empty until the radio names a station.
    Engine::Text* name = Label(
        "StationName", p, Place::At({0.0f, 0.5f}, {140.0f, 0.0f}, {400.0f, 70.0f}, {0.0f, 0.5f}),
        "", Metrics::BodySize, Palette::Text, TextAnchor::MiddleLeft);
    panel->SetActive(false);

    auto* radio = SceneObject::Create("Radio")->AddComponent<Game::GlobalComponent::RadioManager>();
    radio->RadioPanel = panel;
    radio->RadioLogoImage = logo;
    radio->RadioNameText = name;
    AddStations(*radio);
}

void BuildAmbientSource(SceneObject& root) {
    auto* source = root.AddComponent<Engine::AudioSource>();
    // The source stays silent when it is created; whoever makes it sets its clip and starts it.
    source->PlayOnAwake = false;
    source->Loop = true;
    source->SpatialBlend = 0.6f;
    source->RolloffMode = Engine::AudioRolloffMode::Linear;
    if (Engine::AudioSystem* audio = Engine::AudioSystem::Current()) {
        Engine::AudioMixer& mixer = audio->Mixer();
        // Hangs the group under "Sounds", so ambient loops are mixed along with the other sounds.
        // With no audio system the source simply has no group.
        source->OutputAudioMixerGroup = mixer.AddGroup("Ambient", mixer.FindGroup("Sounds"));
    }
}

// Makes a zone with a single loop, whose volume is kept between low and high. The position is
// local to the parent, which matters for zones nested in other zones.
AmbientSoundPoint* Zone(const char* name, Transform& parent, const Vector3& at,
                        AmbientSoundPoint::ZoneType type, float distance, const char* loop,
                        float low, float high) {
    SceneObject* o = SceneObject::Create(name);
    // Kept inactive until the template and the point are filled in, so the zone does not start
    // with an empty list.
    o->SetActive(false);
    o->GetTransform().SetParent(&parent, false);
    o->GetTransform().SetLocalPosition(at);
    auto* zone = o->AddComponent<AmbientSoundPoint>();
    zone->CurrZoneType = type;
    zone->SwitchingDistance = distance;
    zone->AmbiantPointTemplate = Engine::Template::Get(AmbientSourceTemplate);
    AmbientSoundPoint::AmbientPoint point;
    point.Name = loop;
    point.AmbientSound = Audio::AmbientLoop(loop);
    point.MinVolume = low;
    point.MaxVolume = high;
    zone->AmbientPoints.push_back(point);
    o->SetActive(true);
    return zone;
}

// The avenue hums with traffic; a park and the harbour front sit inside it.
void AddAmbientZones() {
    SceneObject* root = SceneObject::Create("AmbientSounds");
    SceneObject::Create("AudioSorses")->GetTransform().SetParent(&root->GetTransform(), false);
    AmbientSoundPoint* avenue =
        Zone("Avenue", root->GetTransform(), {0.0f, 0.0f, 350.0f},
             AmbientSoundPoint::ZoneType::Sphere, 400.0f, "City Traffic", 0.1f, 0.7f);
    // Positions are relative to the avenue's centre at z = 350: the park lies at 350 - 230 = 120
    // in the world and the harbour at 350 + 330 = 680. Moving the avenue moves both.
    Zone("Park", avenue->GetTransform(), {40.0f, 0.0f, -230.0f},
         AmbientSoundPoint::ZoneType::Sphere, 35.0f, "Park Birds", 0.0f, 0.8f);
    AmbientSoundPoint* harbour =
        Zone("Harbour", avenue->GetTransform(), {0.0f, 0.0f, 330.0f},
             AmbientSoundPoint::ZoneType::Box, 40.0f, "Harbour Waves", 0.0f, 0.9f);
    harbour->BoxRect = {60.0f, 20.0f, 40.0f};
}
}  // namespace

// Has no check for an earlier registration, unlike the templates in AddQualityAndSound, so it is
// meant to be called once.
void RegisterRadioTemplate() {
    Engine::Template::Register(RadioTemplate, [](SceneObject& root) {
        AddStations(*root.AddComponent<Game::GlobalComponent::RadioManager>());
    });
}

void AddQualityAndSound(std::shared_ptr<const City::LoadedCity> city) {
    // Templates are kept apart from any scene, so they may already be there when this is called
    // again; the check avoids registering them twice.
    if (!Engine::Template::Exists(LogLineTemplate))
        Engine::Template::Register(LogLineTemplate, [](SceneObject& root) {
            root.AddComponent<Engine::RectTransform>()->SetSizeDelta({900.0f, 60.0f});
            auto* text = root.AddComponent<Engine::Text>();
            text->FontSize = Metrics::BodySize;
            text->Alignment = TextAnchor::MiddleCenter;
            root.AddComponent<RisingLogLine>();
        });
    if (!Engine::Template::Exists(AmbientSourceTemplate))
        Engine::Template::Register(AmbientSourceTemplate, BuildAmbientSource);

    // The traffic drives the city's graphs, or the avenue's.
    const std::string vehicleGraph = city ? city->vehicleGraph : DataFile(VehicleGraphFile);
    const std::string pedestrianGraph =
        city ? city->pedestrianGraph : DataFile(PedestrianGraphFile);
    if (city)
        City::AddCitySteps(std::move(city), Haze);
    else
        AddStandInCitySteps(GameCity(), [](const BuiltCity& built) {
            // The ground south of the camera's corner, where the gang's robot stands guard.
            SceneObject* yard =
                Block("SouthYard", built.root->GetTransform(), Paint({0.55f, 0.55f, 0.52f, 1.0f}),
                      {RobotPosition.x, -0.5f, RobotPosition.z - 2.0f}, {30.0f, 1.0f, 18.0f});
            // The same layer as other ground, so sensors that look for walkable layers find the
            // yard. Its top is at y = 0, since it is one unit thick and centred at -0.5.
            yard->SetLayer(Engine::LayerMask::NameToLayer("Terrain"));
            yard->AddComponent<Engine::BoxCollider>();
        });
    Engine::SceneManager::AddBuildStep([] {
        // The sky meets the fog at the horizon, so fogged blocks fade into it.
        auto sky = Engine::Material::Create("Skybox/Procedural");
        sky->SetColor("_HorizonColor", Haze);
        // Below the horizon lies the fogged far city: where the far plane ends the ground
        // seen from the air, the haze goes on rather than a brown floor.
        sky->SetColor("_GroundColor", Haze);
        sky->SetColor("_SkyColor", {0.32f, 0.52f, 0.82f, 1.0f});
        Engine::RenderSettings::SetSkybox(sky);
        AddGameCamera(Haze);
    });
    Engine::SceneManager::AddBuildStep([vehicleGraph, pedestrianGraph, inCity = city != nullptr] {
        AddGPS();
        AddTrafficManager(vehicleGraph, pedestrianGraph, inCity);
        AddCrossingLights();
        // The panels share one canvas and are made in this step so that they exist before the
        // quality manager's step.
        Transform& hud = CreateCanvas("QualityAndRadioHUD", 20)->GetTransform();
        AddWaitingPanel(hud);
        AddMessageLog(hud);
        AddRadio(hud);
    });
    Engine::SceneManager::AddBuildStep(AddAmbientZones);
    // Last: it applies the stored preset when it starts, through the panel above.
    Engine::SceneManager::AddBuildStep([] {
        SceneObject::Create("QualityManager")
            ->AddComponent<Game::GlobalComponent::Quality::QualityManager>();
    });
}

}  // namespace Content::Scenes
