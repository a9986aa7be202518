// The 2.5-D view's rules apart from its window: the ids of its bar's commands and of its scroll
// bars, the scroll bars' ranges and what their positions mean, the layout of the relief and the
// bars in the client area, the scroll and mouse-drag steps, the value popup's text and place,
// the grid distance a new view starts with, the metric height, the drawing mode and palette of a
// command, the painter's format word for the image, and the print part's place on a page.
#pragma once

#include <data-server/views/view_rect.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

namespace Pseudo3dCommand {
inline constexpr std::int32_t kProfileMode = 1074;
inline constexpr std::int32_t kGridMode = 1075;
inline constexpr std::int32_t kFilledMode = 1076;
inline constexpr std::int32_t kSecondProfileMode = 1077;
inline constexpr std::int32_t kOpenGlMode = 1343;
inline constexpr std::int32_t kDistanceSlider = 1193;
inline constexpr std::int32_t kDistanceEdit = 1194;
inline constexpr std::int32_t kMonoPalette = 1195;
inline constexpr std::int32_t kRainbowPalette = 1196;
inline constexpr std::int32_t kSixStepPalette = 1197;
inline constexpr std::int32_t kChannel = 1260;
inline constexpr std::int32_t kRenderPropertiesChanged = 1465;
// The OpenGL mode's menu items: the render-properties dialog and the renderer choice.
inline constexpr std::int32_t kRenderProperties = 1466;
inline constexpr std::int32_t kRenderer = 1506;
} // namespace Pseudo3dCommand

// One item of a relief's context menu.
struct Pseudo3dMenuItem {
    std::int32_t id;
    const char* text;
    bool enabled;
};
// The items the OpenGL mode adds to a relief's menu.
std::vector<Pseudo3dMenuItem> Pseudo3dOpenGlMenu();

// The three scroll bars, in the order of Pseudo3dScrollBars().
enum class Pseudo3dBar : std::int32_t { kHeight = 0, kTilt = 1, kTurn = 2 };

struct Pseudo3dScrollBarSpec {
    std::int32_t id;
    const char* label;
    bool vertical;
    std::int32_t minimum;
    std::int32_t maximum; // of the range; the last position is maximum - page + 1
    std::int32_t page;
    std::int32_t start;
    std::int32_t labelBitmap; // the picture drawn in the bar's label rectangle
};

const std::array<Pseudo3dScrollBarSpec, 3>& Pseudo3dScrollBars();
const Pseudo3dScrollBarSpec& Pseudo3dScrollBarOf(Pseudo3dBar bar);
// The bar of a scroll bar id; none for another id.
std::optional<Pseudo3dBar> Pseudo3dBarOfId(std::int32_t id);
// The highest position the thumb reaches.
std::int32_t LastScrollPosition(const Pseudo3dScrollBarSpec& spec);
// What a position gives the renderer: height 100 - position, tilt 90 - position, rotation =
// position.
std::int32_t Pseudo3dBarValue(Pseudo3dBar bar, std::int32_t position);
// The position a scroll code (ScrollCode) moves the bar to, within its positions; none for the
// end of scrolling and for codes that do not move it.
std::optional<std::int32_t> Pseudo3dScrollTo(const Pseudo3dScrollBarSpec& spec, std::int32_t code,
                                             std::int32_t position, std::int32_t thumb);

// The value popup's text, "  %ld  ".
std::string Pseudo3dValueText(std::int32_t value);
// Where the popup goes, in client coordinates: for the vertical bars 40 pixels right of the
// "Height" bar at the cursor's height minus 30, for the horizontal bar 30 pixels left of the
// cursor and 20 pixels below the bar.
struct ClientPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const ClientPoint&) const = default;
};
ClientPoint Pseudo3dValuePopupPlace(Pseudo3dBar bar, const ClientPoint& cursor,
                                    const ClipRect& heightBar, const ClipRect& turnBar);

// The rectangles of the client area (right and bottom exclusive).
struct Pseudo3dLayout {
    ClipRect relief;
    ClipRect heightBar;
    ClipRect heightLabel;
    ClipRect tiltBar;
    ClipRect tiltLabel;
    ClipRect turnBar;
    ClipRect turnLabel;
    ClipRect corner;
    bool operator==(const Pseudo3dLayout&) const = default;
};
inline constexpr std::int32_t kPseudo3dSmallestClient = 100;
// The layout of a client area of width x height (each taken as at least 100) with vertical bars
// `barWidth` wide and a horizontal bar `barHeight` high; without the bars the relief takes the
// client area and the other rectangles are empty.
Pseudo3dLayout LayoutPseudo3dClient(std::int32_t width, std::int32_t height, std::int32_t barWidth,
                                    std::int32_t barHeight, bool scrollBarsShown);
// The relief rectangle when no layout was stored: the client area less 2 x barWidth on the right
// and barHeight at the bottom.
ClipRect Pseudo3dFallbackRelief(std::int32_t width, std::int32_t height, std::int32_t barWidth,
                                std::int32_t barHeight);

// The mouse drag that turns and tips the relief: one turning step per whole 4 pixels across
// (moving left turns up), one tipping step per whole 10 pixels up or down (moving up raises the
// "Tiping" position), the pixels left over kept for the next move.
class CPseudo3dDrag {
public:
    static constexpr std::int32_t kTurnPixels = 4;
    static constexpr std::int32_t kTiltPixels = 10;
    static constexpr std::int32_t kLowestTilt = 10;
    static constexpr std::int32_t kHighestTilt = 80;

    void Press(const ClientPoint& point);
    void Release() { m_dragging = false; }
    bool IsDragging() const { return m_dragging; }
    // A move; without the left button the drag ends. True when a position changed (both are
    // then the new ones): turning wraps within -180 ... 180, tipping stays within 10 ... 80.
    bool Move(const ClientPoint& point, bool leftButton, std::int32_t& turn, std::int32_t& tilt);
    const ClientPoint& Anchor() const { return m_anchor; }

private:
    ClientPoint m_anchor;
    bool m_dragging = false;
};

// The grid distance a new view starts with: max(samples, relief rows) / 50 within 1 ... 20.
std::int32_t Pseudo3dStartDistance(std::int32_t samples, std::int32_t reliefRows);
// The rows of the relief: the time points of a line-time image, the planes of another line
// image, the lines of an xy image.
std::int32_t Pseudo3dReliefRows(bool lineImage, bool lineTimeImage, std::int32_t lines,
                                std::int32_t planes, std::int32_t timePoints);
// The painter's format word of the relief: 0x2002 line-time, 0x2001 other line images, 0 xy.
std::int32_t Pseudo3dFormatWord(bool lineImage, bool lineTimeImage);
// The preset of IPainterDisplayKind that sets that word.
int Pseudo3dFormatPreset(bool lineImage, bool lineTimeImage);

// The height that gives the relief its true proportions: planes x voxel z x 100 over the
// plane's diagonal, x 4/3; none when the diagonal is 0.
std::optional<double> Pseudo3dMetricHeight(std::int32_t planes, double voxelZ, std::int32_t lines,
                                           double voxelY, std::int32_t samples, double voxelX);
// The "Height" position of a height: 100 - the height cut to a whole number, kept within the
// bar's range (a height below 10 asks for a position beyond the thumb's last one).
std::int32_t Pseudo3dHeightPosition(double height);

// The renderer's drawing mode of a mode command (1343 the OpenGL one); none for any other id.
std::optional<std::int32_t> Pseudo3dRendererMode(std::int32_t command);
// The renderer's palette of a palette command: rainbow, six steps, else mono.
std::int32_t Pseudo3dRendererPalette(std::int32_t command);

// The print part: 700 x 700 scaled by min(width / 700, height / 700), centred on the page; the
// tile is the natural 700 x 700 rectangle at the placed corner.
struct Pseudo3dPrintPlace {
    ClipRect tile;
    double scale = 1.0;
};
inline constexpr std::int32_t kPseudo3dPrintSide = 700;
std::optional<Pseudo3dPrintPlace> Pseudo3dPrintPart(const ClipRect& page);

} // namespace ostra
