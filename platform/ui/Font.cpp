#include "platform/ui/Font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#include <stb/stb_easy_font.h>

namespace {
// Em sizes baked for each TrueType face: small for body text, large for the countdown digits.
constexpr std::array<float, 3> kStrikeSizes = {24, 48, 96};
// Both faces at every strike size fit, with room to spare (the minimum texture size of GLES 3.0).
constexpr int kAtlasSize = 2048;
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Everything the game writes: ASCII, Latin-1 (names with accents), typographic punctuation, the
// rupee and euro signs, arrows, the rating star and the marks drop-downs and toggles use.
std::vector<int> WantedCharacters() {
    std::vector<int> out;
    for (int c = 32; c <= 126; ++c) out.push_back(c);
    for (int c = 160; c <= 255; ++c) out.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x20B9, 0x2190, 0x2191,
                  0x2192, 0x2193, 0x25B2, 0x25B6, 0x25BC, 0x25C0, 0x2605, 0x2713, 0x2715, int(kReplacementCharacter)})
        out.push_back(c);
    return out;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// The built-in font: stb_easy_font's block letters, whose units are pixels of a 7-unit-tall
// capital; drawn kUnit atlas pixels to a unit, one em is 10 units.
constexpr int kUnit = 4;
constexpr float kBuiltInEm = 10 * kUnit;
constexpr float kBuiltInBaseline = 7;  // units below the top of a capital
}  // namespace

struct Font::FaceData {
    // One baked size of one glyph.
    struct Baked {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the pen at the strike's size
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    struct Glyph {
        float advance = 0;          // em
        int index = 0;              // glyph index in the TrueType file, for kerning (0: none)
        std::vector<Baked> strikes;  // one per strike size
    };

    std::vector<unsigned char> ttf;  // kept alive for stbtt's kerning look-ups
    stbtt_fontinfo info{};
    bool trueType = false;
    float ascent = 0, descent = 0, lineGap = 0;  // em; descent positive
    std::vector<float> strikeSizes;              // em pixel size of each strike
    std::unordered_map<char32_t, Glyph> glyphs;
    char32_t replacement = '?';

    const Glyph& Find(char32_t cp) const {
        auto it = glyphs.find(cp);
        if (it == glyphs.end()) it = glyphs.find(replacement);
        return it->second;
    }
    // The smallest strike at least as big as size (sharpest when scaled down), else the largest.
    size_t StrikeFor(float size) const {
        for (size_t i = 0; i < strikeSizes.size(); ++i)
            if (strikeSizes[i] >= size) return i;
        return strikeSizes.size() - 1;
    }
};

Font::Font() = default;
Font::~Font() = default;

const Font::FaceData& Font::face(Face f) const { return (f == Face::Regular && regular_) ? *regular_ : *bold_; }

std::shared_ptr<const Font> Font::Default() {
    static const std::shared_ptr<const Font> font = Load(kSystemBoldPath, kSystemRegularPath);
    return font;
}

std::shared_ptr<const Font> Font::Load(const std::string& boldPath, const std::string& regularPath) {
    if (auto font = LoadTrueType(boldPath, regularPath)) return font;
    return BuiltIn();
}

std::shared_ptr<const Font> Font::LoadTrueType(const std::string& boldPath, const std::string& regularPath) {
    auto readFace = [](const std::string& path) -> std::unique_ptr<FaceData> {
        auto face = std::make_unique<FaceData>();
        if (!ReadFile(path, face->ttf)) return nullptr;
        const int offset = stbtt_GetFontOffsetForIndex(face->ttf.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->ttf.data(), offset)) return nullptr;
        face->trueType = true;
        return face;
    };
    std::shared_ptr<Font> font(new Font());
    font->bold_ = readFace(boldPath);
    if (!font->bold_) {
        Log::Warning("Font: cannot read " + boldPath + "; using the built-in block font");
        return nullptr;
    }
    font->regular_ = readFace(regularPath);
    if (!font->regular_) Log::Warning("Font: cannot read " + regularPath + "; bold text stands in for regular");

    const std::vector<int> wanted = WantedCharacters();
    std::vector<FaceData*> faces{font->bold_.get()};
    if (font->regular_) faces.push_back(font->regular_.get());

    // Metrics, and the characters each face really has (the replacement glyph stands in for the
    // rest).
    std::vector<std::vector<int>> present(faces.size());
    for (size_t f = 0; f < faces.size(); ++f) {
        FaceData& face = *faces[f];
        const float em = stbtt_ScaleForMappingEmToPixels(&face.info, 1);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
        face.ascent = ascent * em;
        face.descent = -descent * em;
        face.lineGap = gap * em;
        face.strikeSizes.assign(kStrikeSizes.begin(), kStrikeSizes.end());
        for (int cp : wanted) {
            const int index = stbtt_FindGlyphIndex(&face.info, cp);
            if (index == 0 && cp != ' ') continue;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&face.info, index, &advance, &bearing);
            face.glyphs[char32_t(cp)] = FaceData::Glyph{advance * em, index, {}};
            present[f].push_back(cp);
        }
        // The space is always there, so even a font without either mark has a stand-in.
        face.replacement = face.glyphs.count(kReplacementCharacter) ? kReplacementCharacter : face.glyphs.count(U'?') ? U'?' : U' ';
    }

    auto atlas = std::make_shared<FontAtlas>();
    atlas->width = atlas->height = kAtlasSize;
    atlas->alpha.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pack{};
    bool packed = stbtt_PackBegin(&pack, atlas->alpha.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr) != 0;
    std::vector<std::vector<std::vector<stbtt_packedchar>>> baked(faces.size());  // [face][strike][character]
    for (size_t f = 0; f < faces.size() && packed; ++f) {
        std::vector<stbtt_pack_range> ranges(kStrikeSizes.size());
        baked[f].resize(kStrikeSizes.size());
        for (size_t s = 0; s < kStrikeSizes.size(); ++s) {
            baked[f][s].resize(present[f].size());
            ranges[s].font_size = STBTT_POINT_SIZE(kStrikeSizes[s]);
            ranges[s].array_of_unicode_codepoints = present[f].data();
            ranges[s].num_chars = static_cast<int>(present[f].size());
            ranges[s].chardata_for_range = baked[f][s].data();
        }
        packed = stbtt_PackFontRanges(&pack, faces[f]->ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
    }
    stbtt_PackEnd(&pack);  // frees the packer's own memory; safe after a failed begin
    if (!packed) {
        Log::Error("Font: the glyphs of " + boldPath + " do not fit the atlas; using the built-in block font");
        return nullptr;
    }
    const float size = kAtlasSize;
    for (size_t f = 0; f < faces.size(); ++f)
        for (size_t s = 0; s < kStrikeSizes.size(); ++s)
            for (size_t i = 0; i < present[f].size(); ++i) {
                const stbtt_packedchar& p = baked[f][s][i];
                faces[f]->glyphs[char32_t(present[f][i])].strikes.push_back(
                    {p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 / size, p.y0 / size, p.x1 / size, p.y1 / size});
            }
    font->atlas_ = std::move(atlas);
    return font;
}

std::shared_ptr<const Font> Font::BuiltIn() {
    static const std::shared_ptr<const Font> builtIn = [] {
        std::shared_ptr<Font> font(new Font());
        font->builtIn_ = true;
        font->bold_ = std::make_unique<FaceData>();
        FaceData& face = *font->bold_;
        face.ascent = 0.9f;
        face.descent = 0.3f;
        face.strikeSizes = {kBuiltInEm};
        face.replacement = 0xFFFD;

        auto atlas = std::make_shared<FontAtlas>();
        atlas->width = 1024;
        atlas->height = 256;
        atlas->alpha.assign(static_cast<size_t>(atlas->width) * static_cast<size_t>(atlas->height), 0);
        constexpr int kCell = 11 * kUnit + 2;  // the largest letter with a pixel of padding each side

        struct Box { float x, y, w, h; };  // units, y down from the top of a capital
        auto bake = [&](char32_t cp, const std::vector<Box>& boxes, float advanceUnits, int cell) {
            FaceData::Glyph glyph{advanceUnits / 10.0f, 0, {}};
            FaceData::Baked baked;
            if (!boxes.empty()) {
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (const Box& b : boxes) {
                    x0 = std::min(x0, b.x); y0 = std::min(y0, b.y);
                    x1 = std::max(x1, b.x + b.w); y1 = std::max(y1, b.y + b.h);
                }
                const int cellX = (cell % (atlas->width / kCell)) * kCell + 1;
                const int cellY = (cell / (atlas->width / kCell)) * kCell + 1;
                for (const Box& b : boxes)
                    for (int y = int((b.y - y0) * kUnit); y < int((b.y + b.h - y0) * kUnit); ++y)
                        for (int x = int((b.x - x0) * kUnit); x < int((b.x + b.w - x0) * kUnit); ++x)
                            atlas->alpha[static_cast<size_t>(cellY + y) * static_cast<size_t>(atlas->width) +
                                         static_cast<size_t>(cellX + x)] = 255;
                const float w = (x1 - x0) * kUnit, h = (y1 - y0) * kUnit;
                baked = {x0 * kUnit, (y0 - kBuiltInBaseline) * kUnit, x0 * kUnit + w, (y0 - kBuiltInBaseline) * kUnit + h,
                         cellX / float(atlas->width), cellY / float(atlas->height), (cellX + w) / float(atlas->width),
                         (cellY + h) / float(atlas->height)};
            }
            glyph.strikes.push_back(baked);
            face.glyphs[cp] = glyph;
        };

        int cell = 0;
        std::vector<char> vertices(64 * 1024);
        for (char c = ' '; c <= '~'; ++c) {
            char text[2] = {c, 0};
            const int quads = stb_easy_font_print(0, 0, text, nullptr, vertices.data(), static_cast<int>(vertices.size()));
            std::vector<Box> boxes;
            for (int q = 0; q < quads; ++q) {
                // Four vertices of 16 bytes (x, y, z, colour) per quad; corners 0 and 2 are opposite.
                float a[4], b[4];
                std::memcpy(a, vertices.data() + q * 64, sizeof(a));
                std::memcpy(b, vertices.data() + q * 64 + 32, sizeof(b));
                boxes.push_back({std::min(a[0], b[0]), std::min(a[1], b[1]), std::fabs(b[0] - a[0]), std::fabs(b[1] - a[1])});
            }
            bake(char32_t(c), boxes, float(stb_easy_font_width(text)), boxes.empty() ? cell : cell++);
        }
        // Anything else: an outlined box the size of a capital.
        bake(face.replacement, {{0, 0, 4, 1}, {0, 6, 4, 1}, {0, 0, 1, 7}, {3, 0, 1, 7}}, 6, cell);
        font->atlas_ = std::move(atlas);
        return font;
    }();
    return builtIn;
}

float Font::Ascent(Face f, float size) const { return face(f).ascent * size; }
float Font::Descent(Face f, float size) const { return face(f).descent * size; }
float Font::LineHeight(Face f, float size) const {
    const FaceData& d = face(f);
    return (d.ascent + d.descent + d.lineGap) * size;
}

float Font::Advance(Face f, char32_t cp, float size) const { return face(f).Find(cp).advance * size; }

float Font::Kerning(Face f, char32_t left, char32_t right, float size) const {
    const FaceData& d = face(f);
    if (!d.trueType) return 0;
    const int a = d.Find(left).index, b = d.Find(right).index;
    if (a == 0 || b == 0) return 0;
    return stbtt_GetGlyphKernAdvance(&d.info, a, b) * stbtt_ScaleForMappingEmToPixels(&d.info, size);
}

bool Font::Quad(Face f, char32_t cp, float size, GlyphQuad& out) const {
    const FaceData& d = face(f);
    const FaceData::Glyph& glyph = d.Find(cp);
    const size_t strike = d.StrikeFor(size);
    const FaceData::Baked& g = glyph.strikes[strike];
    if (!(g.x1 > g.x0 && g.y1 > g.y0)) return false;
    const float k = size / d.strikeSizes[strike];
    out = {g.x0 * k, g.y0 * k, g.x1 * k, g.y1 * k, g.u0, g.v0, g.u1, g.v1};
    return true;
}

bool Font::HasGlyph(Face f, char32_t cp) const { return face(f).glyphs.count(cp) != 0; }
