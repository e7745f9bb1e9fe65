/*
 * Loads a scene in a routine while OnGUI draws its progress. Start prepares the three textures;
 * LoadScene rechecks them, then starts the spinner's repeated step and the routine. The loading
 * flag links the two sides: LoadScene sets it, the routine clears it once the operation is done,
 * and OnGUI draws nothing without it.
 */
#include "game/core/flow/AsyncSceneLoader.h"

#include <cmath>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/ui/GUI.h"

namespace {
// The sprite's rectangle of its atlas as a texture of its own, copied in one go. It is drawn at
// about its own size, so it needs no mip chain.
Engine::Texture2DPtr CutFromAtlas(const Engine::SpritePtr& sprite) {
    if (!sprite) return nullptr;
    // A sprite without a texture, or with one that is no Texture2D, gives a null cast and so no
    // cut.
    auto* atlas = dynamic_cast<const Engine::Texture2D*>(sprite->GetTexture().get());
    if (!atlas) return nullptr;
    const Engine::Rect& r = sprite->GetRect();
    // Rounded, not truncated: an edge stored as 63.9999 must become 64, or the cut would be a
    // pixel off.
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int w = static_cast<int>(std::lround(r.width)),
              h = static_cast<int>(std::lround(r.height));
    if (w <= 0 || h <= 0) return nullptr;
    auto texture = std::make_shared<Engine::Texture2D>(w, h, Engine::TextureFormat::RGBA32, false);
    texture->Name = sprite->Name;
    texture->CopyPixels(*atlas, x0, y0);
    texture->Apply();
    return texture;
}

uint64_t AtlasVersion(const Engine::SpritePtr& sprite) {
    return sprite && sprite->GetTexture() ? sprite->GetTexture()->Version() : 0;
}
}  // namespace

void AsyncSceneLoader::Cut::From(const Engine::SpritePtr& source) {
    // A failed cut leaves the texture null, so the next call tries again even when the sprite and
    // version are unchanged.
    if (texture && sprite == source && atlasVersion == AtlasVersion(source)) return;
    sprite = source;
    atlasVersion = AtlasVersion(source);
    texture = CutFromAtlas(source);
}

void AsyncSceneLoader::Start() {
    // Cut and on the GPU before the loading screen shows: its first frame then only draws.
    for (auto [cut, sprite] : {std::pair{&spinner, &Spinner}, {&back, &Back}, {&bar, &Bar}}) {
        cut->From(*sprite);
        if (cut->texture) cut->texture->NativeHandle();
    }
}

void AsyncSceneLoader::LoadScene(const std::string& name) {
    loading = true;
    // Cut again only when a sprite or its atlas changed since they were prepared.
    spinner.From(Spinner);
    back.From(Back);
    bar.From(Bar);
    // The name comes back through CallOperation; a step of -5 degrees each 0.1 s makes 50 degrees
    // a second.
    InvokeRepeating("TurnSpinner", StartWait, SpinnerPeriod);
    StartRoutine(LoadInBackground(name));
}

// The name is taken by value because the routine outlives the caller's string once it suspends.
Engine::Routine AsyncSceneLoader::LoadInBackground(std::string name) {
    co_await Engine::WaitForSeconds(StartWait);
    operation = Engine::SceneManager::LoadSceneAsync(name);
    // Without an operation the loop is skipped and loading goes off at once.
    while (operation && !operation->IsDone()) {
        progress = operation->Progress();
        co_await Engine::NextFrame();
    }
    // The loop ends before it reads the final value, so it is read once more.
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
    // On a 1000 by 500 screen the track starts at (100, 400) and is 800 by 25; at progress 0.25
    // the bar covers 200 of those 800.
    const Engine::Rect track(0.1f * w, h - 0.2f * h, w - 0.2f * w, 0.05f * h);
    Engine::GUI::DrawTexture(track, back.texture.get());
    Engine::GUI::DrawTexture(Engine::Rect(track.x, track.y, track.width * progress, track.height),
                             bar.texture.get());
    // A width of 1000 gives a size of 100 and a left edge at 450, so the wheel is centred on 500.
    const float size = static_cast<float>(W / 10);
    const Engine::Rect wheel(static_cast<float>(W / 2 - W / 20), 0.5f * h, size, size);
    // The rotation changes the matrix that later GUI drawing shares, so it is put back after the
    // wheel.
    const Engine::Matrix4x4 saved = Engine::GUI::GetMatrix();
    Engine::GUIUtility::RotateAroundPivot(angle, {wheel.x + size * 0.5f, wheel.y + size * 0.5f});
    Engine::GUI::DrawTexture(wheel, spinner.texture.get());
    Engine::GUI::SetMatrix(saved);
}
