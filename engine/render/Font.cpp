/*
 * Finds a TrueType file on disk, bakes its glyphs into one texture and answers lookups by code
 * point from a table. Default runs FindSystemFont and then Load once and keeps the outcome, while
 * Load can also be called directly with a path. Load reads, checks, packs, flips the picture and
 * fills the table in that order. MeasureLine works on code points, so UTF-8 text goes through
 * Decode first.
 */
#include "engine/render/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Debug.h"

namespace Engine {

std::string Font::FindSystemFont(const std::string& fileName) {
    namespace fs = std::filesystem;
    std::vector<fs::path> roots;
    if (const char* own = std::getenv("OVERCITY_FONT_DIR"); own && *own) roots.emplace_back(own);
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    std::string dir;
    while (std::getline(list, dir, ':'))
        if (!dir.empty()) roots.push_back(fs::path(dir) / "fonts");
    // With an error code the filesystem calls report instead of throwing, so an unreadable folder
    // only ends the search of its own root.
    std::error_code ec;
    for (const fs::path& root : roots) {
        if (fs::exists(root / fileName, ec)) return (root / fileName).string();
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            if (it->path().filename() == fileName) return it->path().string();
        }
    }
    return {};
}

Font* Font::Default() {
    static std::unique_ptr<Font> font;
    static bool tried = false;
    if (tried) return font.get();
    // Set before the attempt, so a failure is remembered as well: later calls return null without
    // searching or logging again.
    tried = true;
    std::string path = FindSystemFont("DejaVuSans.ttf");
    if (path.empty()) {
        Debug::LogError(
            "Can't find the font DejaVuSans.ttf in the system's font folders; text in "
            "the world is not drawn (install fonts-dejavu-core)");
        return nullptr;
    }
    std::string error;
    font = Load(path, 48.0f, &error);
    if (!font) Debug::LogError("Can't load the font " + path + ": " + error);
    return font.get();
}

std::unique_ptr<Font> Font::Load(const std::string& path, float pixelHeight, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "can't open the file";
        return nullptr;
    }
    // The font reader keeps pointers into this buffer, so it must stay alive and unmoved until
    // packing has ended.
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), {});
    // The font reader trusts its input; a file that does not even start like a font must not
    // reach it.
    auto tag = [&](const char* t) { return ttf.size() >= 12 && std::equal(t, t + 4, ttf.begin()); };
    bool looksLikeFont = tag("\0\1\0\0") || tag("true") || tag("OTTO") || tag("ttcf");
    stbtt_fontinfo info;
    if (!looksLikeFont ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        if (error) *error = "not a TrueType font";
        return nullptr;
    }
    const int size = 1024;
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), size, size, 0, 1, nullptr)) {
        if (error) *error = "can't start packing glyphs";
        return nullptr;
    }
    struct Range {
        int first, count;
    };
    // First code point and count: {32, 95} covers 32 to 126, and {0x400, 0x60} covers 0x400 to
    // 0x45F.
    const Range ranges[] = {{32, 95}, {160, 96}, {0x400, 0x60}};
    std::vector<stbtt_packedchar> packed[3];
    stbtt_pack_range pr[3];
    for (int i = 0; i < 3; ++i) {
        packed[i].resize(static_cast<size_t>(ranges[i].count));
        pr[i] = {};
        pr[i].font_size = pixelHeight;
        pr[i].first_unicode_codepoint_in_range = ranges[i].first;
        pr[i].num_chars = ranges[i].count;
        pr[i].chardata_for_range = packed[i].data();
    }
    stbtt_PackSetSkipMissingCodepoints(&pack, 1);
    int ok = stbtt_PackFontRanges(&pack, ttf.data(), 0, pr, 3);
    stbtt_PackEnd(&pack);
    if (!ok) {
        if (error) *error = "the glyphs do not fit the atlas";
        return nullptr;
    }

    auto font = std::make_unique<Font>();
    font->pixelHeight = pixelHeight;
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&info, &a, &d, &g);
    font->ascent = a * scale;
    font->descent = d * scale;
    font->lineGap = g * scale;

    // The atlas is stored bottom row first, as every texture is.
    font->atlas = std::make_shared<Texture2D>(size, size, TextureFormat::Alpha8);
    font->atlas->Name = "font atlas";
    auto& data = font->atlas->MutableData();
    for (int y = 0; y < size; ++y)
        std::copy_n(&pixels[static_cast<size_t>(y) * size], size,
                    &data[static_cast<size_t>(size - 1 - y) * size]);
    font->atlas->Apply();

    const float inv = 1.0f / static_cast<float>(size);
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < ranges[r].count; ++i) {
            const stbtt_packedchar& c = packed[r][static_cast<size_t>(i)];
            // Blank glyphs such as the space have no width in the atlas but do have an advance, so
            // they stay.
            if (c.x1 == c.x0 && c.xadvance == 0.0f) continue;  // not in the font
            Glyph gl;
            gl.x0 = c.xoff;
            gl.x1 = c.xoff2;
            // The packer's offsets run downwards from the baseline, so the ends swap as the sign
            // changes: yoff -30 and yoff2 5 give y0 -5 and y1 30.
            gl.y0 = -c.yoff2;
            gl.y1 = -c.yoff;
            gl.u0 = c.x0 * inv;
            gl.u1 = c.x1 * inv;
            // Matches the flipped rows: y0 0 and y1 512 give v1 1 and v0 0.5.
            gl.v0 = 1.0f - c.y1 * inv;
            gl.v1 = 1.0f - c.y0 * inv;
            gl.advance = c.xadvance;
            font->glyphs[static_cast<uint32_t>(ranges[r].first + i)] = gl;
        }
    }
    return font;
}

const Font::Glyph* Font::Find(uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    if (it != glyphs.end()) return &it->second;
    it = glyphs.find('?');
    return it != glyphs.end() ? &it->second : nullptr;
}

// Adds up advances without kerning. A line break is not among the baked code points and would
// count as '?', so split the text first.
float Font::MeasureLine(const std::u32string& line) const {
    float w = 0.0f;
    for (char32_t c : line)
        if (const Glyph* g = Find(c)) w += g->advance;
    return w;
}

std::u32string Font::Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Bytes that must follow the lead byte: 0x41 needs none, 0xD0 one, 0xE2 two, 0xF0 three; a
        // stray continuation byte such as 0x80 gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for 0xD0 0x96 the mask 0x1F leaves 0x10, and
        // appending the next six bits gives 0x416.
        uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                good = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!good) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh:
            // 0xC3 0x41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace Engine
