/*
 * Makes the interface's camera, a skyline of boxes with lit windows, and the loading screen's
 * pictures. The skyline is laid out from left to right with a fixed random seed. The loading
 * pictures are computed pixel by pixel into one texture, from which three sprites are cut.
 */
#include "content/ui/Backdrop.h"

#include <algorithm>
#include <cmath>

#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

namespace Content::UI {

Engine::SceneObject* InterfaceCamera() {
    Engine::SceneObject* o = Engine::SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    auto* camera = o->AddComponent<Engine::Camera>();
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Ink;
    o->AddComponent<Engine::AudioListener>();
    return o;
}

Engine::SceneObject* SkylineBackdrop(Engine::Transform& parent) {
    Engine::SceneObject* root = Node("Backdrop", parent, Place::Fill());
    auto* sky = root->AddComponent<Gradient>();
    sky->From = Palette::Ink;
    sky->To = Palette::Dusk;
    sky->RaycastTarget = false;
    // The same towers every time.
    Engine::RandomSource random(7);
    const Engine::Color tower{0.055f, 0.078f, 0.137f, 1.0f};
    const Engine::Color window{0.961f, 0.698f, 0.090f, 0.55f};
    // Starts left of the edge so that the first tower is cut off by it.
    float x = -40.0f;
    int index = 0;
    while (x < 2000.0f) {
        const float width = random.Range(70.0f, 170.0f);
        const float height = random.Range(120.0f, 380.0f);
        const Place place{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, 0.0f}, {width, height}};
        RoundedBox* t =
            Box("Tower " + std::to_string(index++), root->GetTransform(), place, tower, 4.0f);
        t->RaycastTarget = false;
        // A few lit windows per tower.
        for (float wy = height - 40.0f; wy > 30.0f; wy -= 46.0f) {
            // A tower 100 wide has columns at 18 and 52, and one 200 high has rows at 160, 114 and
            // 68: six places, each lit with a chance of about 22 in 100.
            for (float wx = 18.0f; wx + 16.0f < width - 12.0f; wx += 34.0f) {
                if (random.Value() > 0.22f) continue;
                const Place w{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {wx, wy}, {14.0f, 20.0f}};
                Box("Window", t->GetTransform(), w, window, 2.0f)->RaycastTarget = false;
            }
        }
        // The gap is drawn after the windows, so a change to how windows are drawn also moves the
        // towers that follow.
        x += width + random.Range(4.0f, 26.0f);
    }
    return root;
}

LoadingSprites LoadingAtlas() {
    // 128 x 128 spinner at the left, the two bar pictures stacked at the right. The bars have
    // the shape of the drawn bar on a 16:9 screen, so their round ends stay round.
    constexpr int Size = 128, BarWidth = 896, BarHeight = 32;
    auto atlas = std::make_shared<Engine::Texture2D>(Size + BarWidth, Size);
    atlas->Name = "Loading atlas";
    // Clears the whole texture first, since the shapes below don't cover the gap between the bars
    // or the space above them.
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size + BarWidth; ++x) atlas->SetPixel(x, y, Engine::Color::Clear());
    // A ring whose brightness falls off around it: turning, it reads as motion.
    const float r = Size * 0.5f;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::hypot(dx, dy);
            // The ring runs from 48 to 62 pixels out. Coverage is a half on either rim and reaches
            // 1 half a pixel inside, which smooths the edge.
            const float edge =
                std::clamp(std::min(d - (r - 16.0f), (r - 2.0f) - d) + 0.5f, 0.0f, 1.0f);
            // Maps the angle from -pi..pi to 0..1, so the alpha climbs from 0.15 to 1 around the
            // ring and drops back at the left.
            const float turn =
                (std::atan2(dy, dx) + Engine::Mathf::PI) / (2.0f * Engine::Mathf::PI);
            Engine::Color c = Palette::Accent;
            c.a = edge * (0.15f + 0.85f * turn);
            atlas->SetPixel(x, y, c);
        }
    }
    // Rounded bars: the track below, the fill above.
    auto bar = [&](int y0, const Engine::Color& color) {
        const float rr = BarHeight * 0.5f;
        for (int y = 0; y < BarHeight; ++y) {
            for (int x = 0; x < BarWidth; ++x) {
                // The nearest point on the bar's centre line. Between the ends it is the pixel's
                // own column, so only height counts there; at the ends it stops 16 pixels in,
                // which rounds them.
                const float cx = std::clamp(x + 0.5f, rr, BarWidth - rr);
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - rr);
                Engine::Color c = color;
                c.a *= std::clamp(rr - d + 0.5f, 0.0f, 1.0f);
                atlas->SetPixel(Size + x, y0 + y, c);
            }
        }
    };
    bar(0, Palette::Track);
    // Eight clear rows separate the bars, so filtering at the edge of one doesn't pick up the
    // other. The sprite rectangle for the fill repeats this offset and must change with it.
    bar(BarHeight + 8, Palette::Accent);
    // Comes after the last pixel is set, as it is what hands the written pixels over to the
    // texture.
    atlas->Apply();
    LoadingSprites s;
    s.Spinner = Engine::Sprite::Create(atlas, Engine::Rect(0, 0, Size, Size));
    s.Spinner->Name = "Spinner";
    s.Back = Engine::Sprite::Create(atlas, Engine::Rect(Size, 0, BarWidth, BarHeight));
    s.Back->Name = "Back";
    s.Bar = Engine::Sprite::Create(atlas, Engine::Rect(Size, BarHeight + 8, BarWidth, BarHeight));
    s.Bar->Name = "Bar";
    return s;
}

}  // namespace Content::UI
