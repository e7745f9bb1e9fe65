/*
 * Stores the scene-wide fog, ambient, sun and sky values in one shared state object that the
 * accessors read and write directly. Setters keep values as given, with no clamping and no
 * notification, so users of these settings see a change when they next ask. The sun is the
 * exception: it is worked out on each call.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"

namespace Engine {

namespace {
MaterialPtr DefaultSky() {
    auto m = Material::Create("Skybox/Procedural");
    m->Name = "Default-Skybox";
    return m;
}

struct SettingsState {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Color ambient{0.36f, 0.38f, 0.42f, 1.0f};
    Ref<Light> sun;
    MaterialPtr skybox = DefaultSky();
};
// Created at the first access, which is also when the default sky material is made.
SettingsState& State() {
    static SettingsState s;
    return s;
}
}  // namespace

bool RenderSettings::Fog() {
    return State().fog;
}
void RenderSettings::SetFog(bool on) {
    State().fog = on;
}
FogMode RenderSettings::GetFogMode() {
    return State().fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    State().fogMode = mode;
}
Color RenderSettings::FogColor() {
    return State().fogColor;
}
void RenderSettings::SetFogColor(const Color& c) {
    State().fogColor = c;
}
float RenderSettings::FogDensity() {
    return State().fogDensity;
}
void RenderSettings::SetFogDensity(float d) {
    State().fogDensity = d;
}
float RenderSettings::FogStartDistance() {
    return State().fogStart;
}
void RenderSettings::SetFogStartDistance(float d) {
    State().fogStart = d;
}
float RenderSettings::FogEndDistance() {
    return State().fogEnd;
}
void RenderSettings::SetFogEndDistance(float d) {
    State().fogEnd = d;
}
Color RenderSettings::AmbientLight() {
    return State().ambient;
}
void RenderSettings::SetAmbientLight(const Color& c) {
    State().ambient = c;
}

Light* RenderSettings::Sun() {
    // A chosen sun that is disabled is passed over but stays stored, so it takes over again once
    // enabled.
    if (Light* l = State().sun.Get(); l && l->IsActiveAndEnabled()) return l;
    Light* best = nullptr;
    for (Light* l : Light::AllLights())
        if (l->Type == LightType::Directional && (!best || l->Intensity > best->Intensity))
            best = l;
    return best;
}
void RenderSettings::SetSun(Light* light) {
    State().sun = light;
}

// Refers to the stored pointer itself, so copy it if it must outlast a SetSkybox or Reset. It may
// be null.
const MaterialPtr& RenderSettings::Skybox() {
    return State().skybox;
}
void RenderSettings::SetSkybox(MaterialPtr material) {
    State().skybox = std::move(material);
}

void RenderSettings::Reset() {
    // Replaces the whole state: the chosen sun is dropped and a new default sky material is
    // created.
    State() = SettingsState();
}

}  // namespace Engine
