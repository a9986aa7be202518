// The windows layer's drawing arithmetic: HLS against Python's colorsys, the shade and its
// cache, tiling and gradient bands on a recording target, the image style, the glyph cache, and
// a font object's LOGFONT.
#include <support-library/testing/expect_error.h>
#include <support-library/windows/colour_model.h>
#include <support-library/windows/gdi_routines.h>
#include <support-library/windows/log_font.h>

#include <platform/automation/dispatch_map.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace calivox {
namespace {

using namespace mWinAPI;
using testing::raisedBy;

// Small test classes take the place of devices and fonts: RecordingTarget keeps blits and fills in
// the order they are asked for, CountingGlyphs counts calls, and StockFont answers by DISPID. A
// colour travels as one integer with red in the lowest byte, then green, then blue, so rgb(0, 0,
// 128) is 0x800000. The colour model is checked against a few fixed corners and against a grid
// that a Python process computes. Some routines keep a cache between calls, so in those tests the
// order of the calls is part of the check.
constexpr std::int32_t rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

TEST(ColourModel, HueLightnessAndSaturationOfTheCornersOfTheCircle) {
    // Hue is counted in sixths of the circle, so red is 0, green 2 and blue 4. Grey has no hue of
    // its own and is expected to give 0 for both values.
    const struct {
        int r, g, b;
        float hue, saturation;
    } cases[] = {{128, 128, 128, 0.0F, 0.0F},
                 {255, 0, 0, 0.0F, 1.0F},
                 {0, 255, 0, 2.0F, 1.0F},
                 {0, 0, 255, 4.0F, 1.0F}};
    for (const auto& c : cases) {
        // The trace packs the channels into one decimal number: grey shows as 128128128.
        SCOPED_TRACE(c.r * 1000000 + c.g * 1000 + c.b);
        // Neither hue nor saturation can come out as -9, so a result the routine fails to write
        // shows up.
        float h = -9, s = -9, l = -9;
        RGBToHLS(c.r, c.g, c.b, h, s, l);
        EXPECT_FLOAT_EQ(h, c.hue);
        EXPECT_FLOAT_EQ(s, c.saturation);
    }
    float h = 0, s = 0, l = 0;
    // The hue of a mostly red colour is (green - blue) / (max - min), here -100 / 255, about
    // -0.39.
    RGBToHLS(255, 0, 100, h, s, l);
    EXPECT_GT(h, -1.0F);
    EXPECT_LT(h, 0.0F) << "more blue than green: below 0, not brought into 0 to 6";
}

TEST(ColourModel, TheColourCubeAgreesWithColorsysAndComesBackWithinOne) {
    // Steps of 17 from 0 to 255 give 16 values a channel. colorsys counts hue from 0 to 1, hence
    // the factor 6, and it returns lightness before saturation, while RGBToHLS takes saturation
    // first. The script must stay without single quotes, because the shell command wraps it in
    // them.
    std::string script = "import colorsys\n"
                         "for r in range(0, 256, 17):\n"
                         " for g in range(0, 256, 17):\n"
                         "  for b in range(0, 256, 17):\n"
                         "   h, l, s = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)\n"
                         "   print(r, g, b, h * 6, l, s)\n";
    std::string out;
    if (FILE* pipe = ::popen(("/usr/bin/python3 -c '" + script + "'").c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe) != nullptr)
            out += line;
        ::pclose(pipe);
    }
    std::istringstream in(out);
    int r = 0, g = 0, b = 0, colours = 0;
    double hue = 0, lightness = 0, saturation = 0;
    while (in >> r >> g >> b >> hue >> lightness >> saturation) {
        SCOPED_TRACE(std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
        ++colours;
        float h = 0, s = 0, l = 0;
        RGBToHLS(r, g, b, h, s, l);
        EXPECT_NEAR(l, lightness, 1e-5);
        EXPECT_NEAR(s, saturation, 1e-5);
        // At saturation 0 hue means nothing, so greys are compared by lightness and saturation
        // alone.
        if (saturation > 0) {
            // Adding 6 and taking the remainder brings both hues into 0 to 6. For (255, 0, 102)
            // the routine's -0.4 becomes 5.6, which is also what colorsys gives.
            EXPECT_NEAR(std::fmod(h + 6.0, 6.0), std::fmod(hue, 6.0), 1e-4);
        }
        int r2 = -1, g2 = -1, b2 = -1;
        HLSToRGB(h, s, l, r2, g2, b2);
        // A difference of one per channel is let through for the rounding on the way through float
        // and back.
        EXPECT_LE(std::abs(r2 - r), 1);
        EXPECT_LE(std::abs(g2 - g), 1);
        EXPECT_LE(std::abs(b2 - b), 1);
    }
    // Without the count, a missing interpreter or a failed pipe would leave the loop with no lines
    // and the test would pass.
    EXPECT_EQ(colours, 16 * 16 * 16) << out.substr(0, 200);
}

TEST(ColourModel, ShadesLightenDarkColoursDarkenWhiteAndRememberTheLast) {
    // White goes down to 204, 0.8 of 255, and the dark blue goes up from 128 to 160, a factor of
    // 1.25. The dark blue has to stay last, because the cache check below asks for the last colour
    // again.
    const struct {
        std::int32_t colour, shade;
    } cases[] = {{rgb(255, 255, 255), rgb(204, 204, 204)},
                 {rgb(0, 0, 0), rgb(0, 0, 0)},
                 {rgb(0, 0, 128), rgb(0, 0, 160)}};
    for (const auto& c : cases)
        EXPECT_EQ(ShadeOfColorRef(c.colour), c.shade) << c.colour;
    const int computed = ShadesComputed();
    EXPECT_EQ(ShadeOfColorRef(rgb(0, 0, 128)), rgb(0, 0, 160));
    EXPECT_EQ(ShadesComputed(), computed) << "the same colour again: from the cache";
}

// The fields are the place in the target, the size, and the place in the source. The defaulted
// comparison lets a test compare whole lists.
struct Blit {
    int tx, ty, w, h, sx, sy;
    bool operator==(const Blit&) const = default;
};

class RecordingTarget : public GdiTarget {
public:
    void blit(int tx, int ty, int w, int h, int sx, int sy) override {
        blits.push_back({tx, ty, w, h, sx, sy});
    }
    void fill(const GdiRect& rect, std::int32_t colour) override {
        fills.emplace_back(rect, colour);
    }
    std::vector<Blit> blits;
    std::vector<std::pair<GdiRect, std::int32_t>> fills;
};

TEST(GdiRoutines, TilesCoverTheAreaFromTheShiftedSource) {
    RecordingTarget target;
    // An 8 by 8 tile over 10 by 10 needs two columns and two rows, the second of each cut to the 2
    // pixels that remain.
    TileBitmap(target, 0, 0, 10, 10, 8, 8, 0, 0);
    EXPECT_EQ(target.blits,
              (std::vector<Blit>{
                  {0, 0, 8, 8, 0, 0}, {8, 0, 2, 8, 0, 0}, {0, 8, 8, 2, 0, 0}, {8, 8, 2, 2, 0, 0}}));
    target.blits.clear();
    // A source shift of 3 leaves 8 - 3 = 5 columns of the first tile.
    TileBitmap(target, 0, 0, 10, 10, 8, 8, 3, 0);
    ASSERT_FALSE(target.blits.empty());
    EXPECT_EQ(target.blits[0], (Blit{0, 0, 5, 8, 3, 0})) << "source columns 3 to 7 first";
    // A tile of width 0 could never advance across the area, so it has to raise. The cast turns
    // the unsigned literal into the signed form that the raised code has.
    EXPECT_EQ(raisedBy([&] { TileBitmap(target, 0, 0, 10, 10, 0, 8, 0, 0); }).code,
              static_cast<std::int32_t>(0x800A000B));
}

TEST(GdiRoutines, GradientBandsRunFromBAtTheRightToNearlyAAtTheLeft) {
    RecordingTarget target;
    const std::int32_t a = rgb(200, 100, 0);
    const std::int32_t b = rgb(0, 50, 250);
    FillGradient(target, GdiRect{0, 0, 510, 22}, a, b, false);
    ASSERT_GE(target.fills.size(), 2U);
    const auto& [rightmost, rightColour] = target.fills.front();
    EXPECT_EQ(rightmost.right - rightmost.left, 3) << "510 / 255 is 2, raised to 3";
    EXPECT_EQ(rightmost.right, 510);
    EXPECT_EQ(rightColour, b);
    const auto& [leftmost, leftColour] = target.fills.back();
    EXPECT_EQ(leftmost.left, 0);
    // Each shift picks one channel. In bands of 3, 510 columns make 170 steps, and blue, with 250
    // to go, changes by about 1.5 a step, so ending one step short of a stays within 2.
    for (int shift : {0, 8, 16})
        EXPECT_LE(std::abs(((leftColour >> shift) & 255) - ((a >> shift) & 255)), 2);
    // Left and right are both 5, so the area has no width and the call must raise.
    EXPECT_EQ(raisedBy([&] {
                  FillGradient(target, GdiRect{5, 0, 5, 22}, a, b, false);
              }).code,
              static_cast<std::int32_t>(0x800A0006));
}

TEST(GdiRoutines, ListImagesDrawTransparentSelectedAndFocused) {
    EXPECT_EQ(ListImageStyle(false, false), 1);
    // 7 is 1 + 2 + 4, the image list's bits for transparent, focused and selected.
    EXPECT_EQ(ListImageStyle(true, true), 7);
}

class CountingGlyphs : public GlyphSurface {
public:
    // Returning true reports the surface as made, so the routine can keep it for the next glyph.
    bool make(int, int) override {
        ++made;
        return true;
    }
    void release() override { ++released; }
    void drawAndCombine(int, int, int, int, int, int) override { ++drawn; }
    int made = 0, released = 0, drawn = 0;
};

TEST(GdiRoutines, TheGlyphMaskServesSmallerGlyphsAndIsMadeAgainForALargerOne) {
    CountingGlyphs glyphs;
    DrawGlyph(glyphs, GdiRect{0, 0, 16, 16}, 2, 1);
    // 12 by 12 fits in the 16 by 16 mask already made; 20 by 20 does not, so the old mask is
    // released and a second one made.
    DrawGlyph(glyphs, GdiRect{0, 0, 12, 12}, 2, 1);
    EXPECT_EQ(glyphs.made, 1);
    DrawGlyph(glyphs, GdiRect{0, 0, 20, 20}, 2, 1);
    EXPECT_EQ(glyphs.made, 2);
    EXPECT_EQ(glyphs.released, 1);
    EXPECT_EQ(glyphs.drawn, 3);
    // The mask outlasts the DrawGlyph calls, so it has to be given up explicitly; the second
    // release is that of the 20 by 20 one.
    ReleaseGlyphCache(glyphs);
    EXPECT_EQ(glyphs.released, 2);
}

// A font object by the stock DISPIDs, as a client's could be.
class StockFont : public platform::DispatchObject<StockFont> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using V = platform::VarType;
        // The rows are static because the array keeps their addresses and the map lives on after
        // this call. There is no row for underline, which the font test relies on.
        static constexpr platform::MemberInfo Name{0, "Name", platform::kPropertyGet, V::Bstr};
        static constexpr platform::MemberInfo Size{2, "Size", platform::kPropertyGet, V::R8};
        static constexpr platform::MemberInfo Bold{3, "Bold", platform::kPropertyGet, V::Bool};
        static constexpr platform::MemberInfo Italic{4, "Italic", platform::kPropertyGet, V::Bool};
        static constexpr std::array<const platform::MemberInfo*, 4> rows{&Name, &Size, &Bold,
                                                                         &Italic};
        static const platform::DispatchMap map(
            "Font", rows,
            {platform::bindProperty<Name>([](StockFont& f) { return f.name; }, nullptr),
             platform::bindProperty<Size>([](StockFont& f) { return f.size; }, nullptr),
             platform::bindProperty<Bold>([](StockFont&) { return true; }, nullptr),
             platform::bindProperty<Italic>([](StockFont&) { return true; }, nullptr)});
        return map;
    }
    std::string name = "DejaVu Sans";
    double size = 10.4;
};

TEST(LogFonts, AFontObjectFillsHeightWeightStylesAndAFaceOfAtMost31Characters) {
    auto font = platform::makeCom<StockFont>();
    LogFont logFont;
    logFont.width = 77; // not the routine's
    FontToLogFont(font, 96, logFont);
    EXPECT_EQ(logFont.face(), "DejaVu Sans");
    // 10.4 points at 96 dpi come to 10.4 * 96 / 72 = 13.87 pixels, yet 13 is expected, not the
    // nearest whole number 14. In a LOGFONT the minus sign marks a character height, not a cell
    // height.
    EXPECT_EQ(logFont.height, -13);
    EXPECT_EQ(logFont.weight, 700);
    EXPECT_EQ(logFont.italic, 255);
    EXPECT_EQ(logFont.underline, 0) << "a property the font lacks leaves its field";
    EXPECT_EQ(logFont.quality, 4);
    EXPECT_EQ(logFont.width, 77);
    // A LOGFONT face has room for 32 characters with the closing zero, so 31 of the 40 remain.
    font->name = std::string(40, 'x');
    FontToLogFont(font, 96, logFont);
    EXPECT_EQ(logFont.face(), std::string(31, 'x'));
}

} // namespace
} // namespace calivox
