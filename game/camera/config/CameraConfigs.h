// The built-in parameter sets of each camera mode, built in code when the component wakes; a
// configuration text "Config/" + the class name may then override single values.
#pragma once

#include "game/camera/config/Config.h"

namespace Game::Character {

// The parameter sets of the hero's on-foot camera.
class ThirdPersonConfigBIG : public Config {
public:
    std::string_view ClassName() const override { return "ThirdPersonConfigBIG"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

// The parameter sets of the package's third-person camera; the same sets as the on-foot one.
class ThirdPersonConfig : public Config {
public:
    std::string_view ClassName() const override { return "ThirdPersonConfig"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

// The parameter sets of the vehicle camera.
class CarConfig : public Config {
public:
    std::string_view ClassName() const override { return "CarConfig"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

// The parameter sets of the flight camera.
class FlyConfig : public Config {
public:
    std::string_view ClassName() const override { return "FlyConfig"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

// The parameter sets of the death camera.
class DeadConfig : public Config {
public:
    std::string_view ClassName() const override { return "DeadConfig"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

// The parameter sets of the camera collision.
class CollisionConfig : public Config {
public:
    std::string_view ClassName() const override { return "CollisionConfig"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

// The parameter sets of the first-person camera.
class FPSConfig : public Config {
public:
    std::string_view ClassName() const override { return "FPSConfig"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

// The parameter sets of the RPG camera.
class RPGConfig : public Config {
public:
    std::string_view ClassName() const override { return "RPGConfig"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

// The parameter sets of the RTS camera.
class RTSConfig : public Config {
public:
    std::string_view ClassName() const override { return "RTSConfig"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

// The parameter sets of the orbit camera.
class OrbitConfig : public Config {
public:
    std::string_view ClassName() const override { return "OrbitConfig"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

// The parameter sets of the look-at camera.
class LookAtConfig : public Config {
public:
    std::string_view ClassName() const override { return "LookAtConfig"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

// The parameter sets of the roaming debug camera.
class DebugConfig : public Config {
public:
    std::string_view ClassName() const override { return "DebugConfig"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

// The parameter sets of the empty camera mode.
class EmptyConfig : public Config {
public:
    std::string_view ClassName() const override { return "EmptyConfig"; }
    void LoadDefault() override;
    void Awake() override { LoadDefault(); }
};

}  // namespace Game::Character
