// The hero on open ground with a camera behind him looking where he faces (+z), his telekinesis
// and his kick trigger, and the message log, for the tests of the powers.
#pragma once

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/character/powers/SuperKick.h"
#include "game/character/powers/Telekinesis.h"
#include "game/controls/log/InGameLogManager.h"
#include "tests/game/character/PlayerFixture.h"

namespace Testing {

class PowersTest : public PlayerTest {
protected:
    using Telekinesis = QuelmGame::Character::Telekinesis;
    using SuperKick = Game::Character::Superpowers::SuperKick;

    Engine::InputSystem& input = world.AddSystem<Engine::InputSystem>(true);

    void SetUp() override {
        PlayerTest::SetUp();
        Ground();
        Engine::SceneObject* eye = Engine::SceneObject::Create("Camera");
        eye->SetTag("MainCamera");
        // Over the hero's right shoulder, looking at the ground 6 m ahead of him.
        eye->GetTransform().SetPosition({1.0f, 1.6f, -2.0f});
        eye->GetTransform().LookAt(Engine::Vector3{0.0f, 0.4f, 6.0f});
        eye->AddComponent<Engine::Camera>();
        Engine::Template::Register(
            "MessageLine", [](Engine::SceneObject& root) { root.AddComponent<Engine::Text>(); });
        messages = Engine::SceneObject::Create("Log")->AddComponent<InGameLogManager>();
        messages->TextSample = Engine::Template::Get("MessageLine")->GetComponent<Engine::Text>();
        messages->MessageLifeTime = 1000.0f;

        Hero();
        Engine::SceneObject& body = hero->GetSceneObject();
        Engine::SceneObject* grab = Engine::SceneObject::Create("GrabPoint");
        grab->GetTransform().SetParent(&body.GetTransform(), false);
        grab->GetTransform().SetLocalPosition({0.0f, 1.5f, 0.6f});
        body.SetActive(false);
        power = body.AddComponent<Telekinesis>();
        power->GrabPoint = &grab->GetTransform();
        power->MassCanAttract = {60, 120, 250, 500, 1000, 2000};
        power->StayImpulseCanAttract = {200, 500, 1000, 2000, 4000, 8000};
        power->ShootingLayerMask = Engine::LayerMask::Of(BodyLayers::SmallDynamic) |
                                   Engine::LayerMask::Of(BodyLayers::BigDynamic) |
                                   Engine::LayerMask::Of(BodyLayers::Character) |
                                   Engine::LayerMask::Of(BodyLayers::Terrain);
        hero->TelekinesisScript = power;
        Engine::SceneObject* foot = Engine::SceneObject::Create("KickTrigger");
        foot->GetTransform().SetParent(&body.GetTransform(), false);
        foot->GetTransform().SetLocalPosition({0.0f, 0.8f, 1.1f});
        auto* trigger = foot->AddComponent<Engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({1.6f, 1.6f, 1.8f});
        kick = foot->AddComponent<SuperKick>();
        kick->SuperKickButton = Engine::SceneObject::Create("KickButton");
        kick->KickableLayers = Engine::LayerMask::Of(BodyLayers::SmallDynamic) |
                               Engine::LayerMask::Of(BodyLayers::BigDynamic) |
                               Engine::LayerMask::Of(BodyLayers::Character) |
                               Engine::LayerMask::Of(BodyLayers::Ragdoll);
        body.SetActive(true);
        hero->UpdateStats(true);
        // Stamina moves only by what the powers spend.
        hero->stats.stamina.RegenPerSecond = 0.0f;
        hero->stats.stamina.regenStore = 0.0f;
        Steps(2);
    }
    void TearDown() override {
        // Class-wide: a kick cut short by the test's end leaves it set.
        SuperKick::isInKickState = false;
        PlayerTest::TearDown();
    }
    // A loose box on the layer, resting on the ground at the place.
    Engine::Rigidbody& Crate(const std::string& name, const Engine::Vector3& at, float mass,
                             int layer = BodyLayers::SmallDynamic, float size = 0.8f) {
        Engine::SceneObject* o =
            Box(name, at + Engine::Vector3{0.0f, 0.5f * size, 0.0f}, Engine::Vector3{size}, layer);
        auto* body = o->AddComponent<Engine::Rigidbody>();
        body->SetMass(mass);
        return *body;
    }
    // The on-screen button or the key of the name, pressed for one frame.
    void Press(const char* button) {
        Engine::VirtualInput::SetButtonDown(button);
        Steps(1);
        Engine::VirtualInput::SetButtonUp(button);
        Steps(1);
    }
    size_t Messages(const std::string& text) const {
        size_t n = 0;
        for (const auto& m : messages->WaitingMessages())
            if (m && m->GetText().find(text) != std::string::npos) ++n;
        for (const auto& m : messages->ShownMessages())
            if (m && m->GetText().find(text) != std::string::npos) ++n;
        return n;
    }

    InGameLogManager* messages = nullptr;
    Telekinesis* power = nullptr;
    SuperKick* kick = nullptr;
};

}  // namespace Testing
