#pragma once
#include <memory>
#include <string>

#include "platform/ui/FontAtlas.h"

// A typeface baked into one atlas: a bold and a regular face, each rasterised at a few pixel
// sizes, with the metrics to lay text out at any size. Sizes are em sizes in pixels (the
// traditional "font size"); a text is drawn from the baked size nearest above its size, scaled.
//
// A font file that cannot be read costs one log line and gives the built-in font instead: plain
// block letters for printable ASCII (and a box for anything else), always available, so the game
// never goes without text.
//
// A Font never changes once built; share it through shared_ptr<const Font>.
class Font {
public:
    enum class Face { Regular, Bold };

    // Where to draw one glyph: pixels relative to the pen on the baseline (x right, y down) and
    // its corners in the atlas (u, v in 0..1, v = 0 at the atlas's first row).
    struct GlyphQuad {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    static constexpr const char* kSystemBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kSystemRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The game's font, DejaVu Sans Bold and DejaVu Sans from the system, built on first use.
    static std::shared_ptr<const Font> Default();
    // The faces from two TrueType files. A missing or unreadable bold file gives the built-in
    // font (logged once); a missing regular file lets the bold face stand in for it (logged).
    static std::shared_ptr<const Font> Load(const std::string& boldPath, const std::string& regularPath);
    static std::shared_ptr<const Font> BuiltIn();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool builtIn() const { return builtIn_; }
    const std::shared_ptr<const FontAtlas>& atlas() const { return atlas_; }

    // --- metrics, in pixels at em size `size` ---
    float Ascent(Face face, float size) const;   // baseline to the top of the tallest letters
    float Descent(Face face, float size) const;  // baseline to the bottom of descenders (positive)
    float LineHeight(Face face, float size) const;  // baseline to baseline
    float Advance(Face face, char32_t codePoint, float size) const;
    // Extra advance between a pair (negative pulls them together), 0 when the font has none.
    float Kerning(Face face, char32_t left, char32_t right, float size) const;
    // False for glyphs without pixels (space); characters the font lacks draw as its
    // replacement glyph.
    bool Quad(Face face, char32_t codePoint, float size, GlyphQuad& out) const;
    // True when the font draws this character itself rather than a replacement.
    bool HasGlyph(Face face, char32_t codePoint) const;

private:
    struct FaceData;
    Font();
    const FaceData& face(Face f) const;
    static std::shared_ptr<const Font> LoadTrueType(const std::string& boldPath, const std::string& regularPath);

    bool builtIn_ = false;
    std::unique_ptr<FaceData> bold_;
    std::unique_ptr<FaceData> regular_;  // null: the bold face serves both
    std::shared_ptr<const FontAtlas> atlas_;
};
