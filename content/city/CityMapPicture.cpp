/*
 * Paints the city as plain rectangles into an RGBA buffer and hands that to a texture. A later
 * Fill covers an earlier one, so the order of calls in PaintCityMap is the drawing order, from
 * water at the bottom to junctions on top. Canvas turns metres into pixels and clamps to its
 * borders, so shapes that reach beyond the area are cut off. It uses one scale for both axes,
 * which suits the square that MapArea returns.
 */
#include "content/city/CityMapPicture.h"

#include <algorithm>
#include <cmath>

namespace Content::City {

namespace {
using Engine::Color;
using Engine::Vector2;

// [Units: metres] sea shown around the land.
constexpr float Margin = 200.0f;

namespace Paint {
constexpr Color Water{0.24f, 0.43f, 0.66f, 1.0f};
constexpr Color Land{0.70f, 0.69f, 0.63f, 1.0f};
constexpr Color Pavement{0.83f, 0.82f, 0.78f, 1.0f};
constexpr Color Park{0.42f, 0.66f, 0.36f, 1.0f};
constexpr Color Building{0.58f, 0.58f, 0.63f, 1.0f};
constexpr Color Road{0.25f, 0.26f, 0.29f, 1.0f};
constexpr Color Bridge{0.36f, 0.33f, 0.30f, 1.0f};
constexpr Color Hospital{0.86f, 0.55f, 0.55f, 1.0f};
constexpr Color Police{0.50f, 0.60f, 0.86f, 1.0f};
}  // namespace Paint

class Canvas {
public:
    // The scale comes from the area's width alone: 2400 metres on 1200 pixels give 0.5 pixels a
    // metre. The max keeps an area without width from dividing by zero.
    Canvas(const Area& area, int size) : area(area), size(size), rgba(size_t(size) * size * 4) {
        perMetre = static_cast<float>(size) / std::max(1.0f, area.Size().x);
    }
    // The last column and row are excluded. Two areas that share an edge round it to the same
    // pixel edge, so they neither overlap nor leave a gap. The colour's alpha is ignored; the
    // picture is opaque.
    void Fill(const Area& a, const Color& c) {
        const int x0 = Column(a.min.x), x1 = Column(a.max.x);
        const int y0 = Row(a.min.y), y1 = Row(a.max.y);
        const uint8_t p[4] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) std::copy(p, p + 4, &rgba[(size_t(y) * size + x) * 4]);
    }
    // A road of the width between two points along x or z.
    void Strip(const Vector2& from, const Vector2& to, float width, const Color& c) {
        // The half width is added at the ends too, so streets that meet fill the corner between
        // them. Equal points give a square, which is how junctions are painted.
        const float h = 0.5f * width;
        Fill({{std::min(from.x, to.x) - h, std::min(from.y, to.y) - h},
              {std::max(from.x, to.x) + h, std::max(from.y, to.y) + h}},
             c);
    }
    std::vector<uint8_t>& Pixels() { return rgba; }

private:
    static uint8_t Byte(float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    // Pixel edges, rounded so that a thin street keeps at least one pixel.
    int Column(float x) const { return Edge((x - area.min.x) * perMetre); }
    int Row(float z) const { return Edge((z - area.min.y) * perMetre); }
    // The upper bound is size and not size - 1, because these are edges between pixels. A shape
    // wholly outside gets two equal edges and paints nothing.
    int Edge(float v) const { return std::clamp(static_cast<int>(std::lround(v)), 0, size); }

    Area area;
    int size;
    float perMetre;
    std::vector<uint8_t> rgba;
};
}  // namespace

// The longer side decides, so the land fits whichever way it is long: 2000 by 1200 metres gives a
// half of 1000 + 200 and a square of 2400.
Area MapArea(const CityData& city) {
    const Vector2 centre = city.land.Centre();
    const float half = 0.5f * std::max(city.land.Size().x, city.land.Size().y) + Margin;
    return {centre - Vector2{half}, centre + Vector2{half}};
}

Engine::Texture2DPtr PaintCityMap(const CityData& city, const Area& area, int size) {
    size = std::clamp(size, 16, 4096);
    Canvas canvas(area, size);
    canvas.Fill(area, Paint::Water);
    canvas.Fill(city.land, Paint::Land);
    if (city.river.Size().x > 0.0f && city.river.Size().y > 0.0f)
        canvas.Fill(city.river, Paint::Water);
    // Openings look like water, so they must come after the land and before the pavements.
    for (const Area& opening : city.openings) canvas.Fill(opening, Paint::Water);
    for (const Block& block : city.blocks) canvas.Fill(block.area, Paint::Pavement);
    for (const Park& park : city.parks) canvas.Fill(park.area, Paint::Park);
    for (const Building& b : city.buildings)
        canvas.Fill({b.at - b.size * 0.5f, b.at + b.size * 0.5f}, Paint::Building);
    for (const Place& place : city.places) {
        // Only these two kinds have a colour of their own; the others add nothing to the picture.
        if (place.kind == PlaceKind::Hospital || place.kind == PlaceKind::PoliceStation) {
            const Vector2 half{0.5f * place.size.x, 0.5f * place.size.z};
            canvas.Fill({place.at - half, place.at + half},
                        place.kind == PlaceKind::Hospital ? Paint::Hospital : Paint::Police);
        }
    }
    // Streets come after the river, so that a bridge shows over the water.
    for (const Street& s : city.streets)
        canvas.Strip(s.from, s.to, s.width, s.bridge ? Paint::Bridge : Paint::Road);
    // Junctions come last and cover the ends of the streets that meet in them.
    for (const Junction& j : city.junctions) canvas.Strip(j.at, j.at, j.size, Paint::Road);

    auto picture =
        std::make_shared<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32, false);
    picture->Name = "CityMap";
    // Without clamping, filtering at the border would mix in colour from the opposite edge.
    picture->Wrap = Engine::TextureWrapMode::Clamp;
    picture->SetPixels32(canvas.Pixels());
    picture->Apply();
    return picture;
}

}  // namespace Content::City
