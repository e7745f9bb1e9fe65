#include "game/core/flow/AsyncSceneLoader.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/ui/GUI.h"

namespace {
// The sprite's rectangle of its atlas as a texture of its own.
Engine::Texture2DPtr Cut(const Engine::SpritePtr& sprite) {
    if (!sprite) return nullptr;
    auto* atlas = dynamic_cast<const Engine::Texture2D*>(sprite->GetTexture().get());
    if (!atlas) return nullptr;
    const Engine::Rect& r = sprite->GetRect();
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int w = static_cast<int>(std::lround(r.width)),
              h = static_cast<int>(std::lround(r.height));
    if (w <= 0 || h <= 0) return nullptr;
    auto texture = std::make_shared<Engine::Texture2D>(w, h);
    texture->Name = sprite->Name;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel(x, y, atlas->GetPixel(x0 + x, y0 + y));
    texture->Apply();
    return texture;
}
}  // namespace

void AsyncSceneLoader::LoadScene(const std::string& name) {
    loading = true;
    spinner = Cut(Spinner);
    back = Cut(Back);
    bar = Cut(Bar);
    InvokeRepeating("TurnSpinner", StartWait, SpinnerPeriod);
    StartRoutine(LoadInBackground(name));
}

Engine::Routine AsyncSceneLoader::LoadInBackground(std::string name) {
    co_await Engine::WaitForSeconds(StartWait);
    operation = Engine::SceneManager::LoadSceneAsync(name);
    while (operation && !operation->IsDone()) {
        progress = operation->Progress();
        co_await Engine::NextFrame();
    }
    if (operation) progress = operation->Progress();
    loading = false;
}

bool AsyncSceneLoader::CallOperation(std::string_view name, const Engine::OperationArg&) {
    if (name != "TurnSpinner") return false;
    angle += SpinnerStep;
    return true;
}

void AsyncSceneLoader::OnGUI() {
    if (!loading) return;
    const int W = Engine::Screen::Width(), H = Engine::Screen::Height();
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    const Engine::Rect track(0.1f * w, h - 0.2f * h, w - 0.2f * w, 0.05f * h);
    Engine::GUI::DrawTexture(track, back.get());
    Engine::GUI::DrawTexture(Engine::Rect(track.x, track.y, track.width * progress, track.height),
                             bar.get());
    const float size = static_cast<float>(W / 10);
    const Engine::Rect wheel(static_cast<float>(W / 2 - W / 20), 0.5f * h, size, size);
    const Engine::Matrix4x4 saved = Engine::GUI::GetMatrix();
    Engine::GUIUtility::RotateAroundPivot(angle, {wheel.x + size * 0.5f, wheel.y + size * 0.5f});
    Engine::GUI::DrawTexture(wheel, spinner.get());
    Engine::GUI::SetMatrix(saved);
}
