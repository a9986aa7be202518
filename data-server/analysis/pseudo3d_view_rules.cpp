// The 2.5-D view's rules.
#include <data-server/analysis/pseudo3d_view_rules.h>

#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/views/scroll_model.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ostra {

namespace {

// Holds the arithmetic behind the 2.5-D view, apart from its window: bar positions and their
// meaning, client layout, dragging, start values, command mapping and print placement. A table of
// three bar specs, indexed by Pseudo3dBar, supplies the ranges for scrolling and for the metric
// height's position. Scroll steps and drags both work on bar positions, which Pseudo3dBarValue
// then turns into renderer values. Apart from the drag object, which carries an anchor and a flag
// between mouse moves, the functions keep no state.
constexpr std::array<Pseudo3dScrollBarSpec, 3> kPseudo3dScrollBars{{
    {1268, "Height", true, 0, 99, 10, 80, 6091},
    {1269, "Tiping", true, 10, 89, 10, 70, 6090},
    {1270, "Turning", false, -180, 209, 30, 30, 6089},
}};

constexpr std::int32_t kGridDivisor = 50;
constexpr std::int32_t kLargestDistance = 20;
constexpr std::int32_t kPopupRightOfHeightBar = 40;
constexpr std::int32_t kPopupAboveCursor = 30;
constexpr std::int32_t kPopupLeftOfCursor = 30;
constexpr std::int32_t kPopupBelowTurnBar = 20;
constexpr std::int32_t kFullTurn = 360;
constexpr std::int32_t kHalfTurn = 180;

} // namespace

const std::array<Pseudo3dScrollBarSpec, 3>& Pseudo3dScrollBars() {
    return kPseudo3dScrollBars;
}

const Pseudo3dScrollBarSpec& Pseudo3dScrollBarOf(Pseudo3dBar bar) {
    // The enum value is the index, so the table's rows must stay in the order height, tilt, turn.
    return kPseudo3dScrollBars[static_cast<std::size_t>(bar)];
}

std::optional<Pseudo3dBar> Pseudo3dBarOfId(std::int32_t id) {
    for (std::size_t i = 0; i < kPseudo3dScrollBars.size(); ++i)
        if (kPseudo3dScrollBars[i].id == id)
            return static_cast<Pseudo3dBar>(i);
    return std::nullopt;
}

std::int32_t LastScrollPosition(const Pseudo3dScrollBarSpec& spec) {
    // The page takes up the end of the range, which gives 90 for height, 80 for tilt and 180 for
    // turn.
    return spec.maximum - spec.page + 1;
}

std::int32_t Pseudo3dBarValue(Pseudo3dBar bar, std::int32_t position) {
    switch (bar) {
    case Pseudo3dBar::kHeight:
        // Vertical bars count downwards, so the value is mirrored to make the top the largest:
        // positions 0 to 90 mean heights 100 to 10, and the start position 80 means 20.
        return 100 - position;
    case Pseudo3dBar::kTilt:
        return 90 - position;
    case Pseudo3dBar::kTurn:
        return position;
    }
    return position;
}

std::optional<std::int32_t> Pseudo3dScrollTo(const Pseudo3dScrollBarSpec& spec, std::int32_t code,
                                             std::int32_t position, std::int32_t thumb) {
    std::int32_t to = position;
    switch (code) {
    case ScrollCode::kLineUp:
        to = position - 1;
        break;
    case ScrollCode::kLineDown:
        to = position + 1;
        break;
    case ScrollCode::kPageUp:
        to = position - spec.page;
        break;
    case ScrollCode::kPageDown:
        to = position + spec.page;
        break;
    case ScrollCode::kThumbPosition:
    case ScrollCode::kThumbTrack:
        to = thumb;
        break;
    default:
        return std::nullopt;
    }
    // Applies to thumb positions as well as steps. A page down from 175 on the turn bar asks for
    // 205 and gets 180.
    return std::clamp(to, spec.minimum, LastScrollPosition(spec));
}

std::string Pseudo3dValueText(std::int32_t value) {
    // Four spaces, a sign, ten digits and the terminator need 16 bytes, so any 32-bit value fits.
    char text[32];
    std::snprintf(text, sizeof text, "  %ld  ", static_cast<long>(value));
    return text;
}

ClientPoint Pseudo3dValuePopupPlace(Pseudo3dBar bar, const ClientPoint& cursor,
                                    const ClipRect& heightBar, const ClipRect& turnBar) {
    if (bar == Pseudo3dBar::kTurn)
        return {cursor.x - kPopupLeftOfCursor, turnBar.bottom + kPopupBelowTurnBar};
    return {heightBar.right + kPopupRightOfHeightBar, cursor.y - kPopupAboveCursor};
}

Pseudo3dLayout LayoutPseudo3dClient(std::int32_t width, std::int32_t height, std::int32_t barWidth,
                                    std::int32_t barHeight, bool scrollBarsShown) {
    const std::int32_t w = std::max(width, kPseudo3dSmallestClient);
    const std::int32_t h = std::max(height, kPseudo3dSmallestClient);
    Pseudo3dLayout layout;
    if (!scrollBarsShown) {
        layout.relief = {0, 0, w, h};
        return layout;
    }
    const std::int32_t a = barWidth;
    const std::int32_t b = barHeight;
    // Two columns of width a on the right hold the tilt bar and, outermost, the height bar; a row
    // of height b at the bottom holds the turn bar. With w = 400, h = 300 and a = b = 16 the
    // relief is 368 by 284, and the turn bar runs from x = 32 to 368 behind its label.
    layout.relief = {0, 0, w - 2 * a, h - b};
    layout.heightBar = {w - a, 2 * b, w, h - b};
    layout.heightLabel = {w - a, 0, w, 2 * b};
    layout.tiltBar = {w - 2 * a, 2 * b, w - a, h - b};
    layout.tiltLabel = {w - 2 * a, 0, w - a, 2 * b};
    layout.turnBar = {2 * a, h - b, w - 2 * a, h};
    layout.turnLabel = {0, h - b, 2 * a, h};
    layout.corner = {w - 2 * a, h - b, w, h};
    return layout;
}

ClipRect Pseudo3dFallbackRelief(std::int32_t width, std::int32_t height, std::int32_t barWidth,
                                std::int32_t barHeight) {
    // Unlike the full layout this has no minimum of 100; a client smaller than its bars gives an
    // empty rectangle rather than a negative one.
    return {0, 0, std::max(width - 2 * barWidth, 0), std::max(height - barHeight, 0)};
}

void CPseudo3dDrag::Press(const ClientPoint& point) {
    m_anchor = point;
    m_dragging = true;
}

// Takes the current turn and tilt positions and changes them in place. The two axes are handled
// separately, so one diagonal move can change both.
bool CPseudo3dDrag::Move(const ClientPoint& point, bool leftButton, std::int32_t& turn,
                         std::int32_t& tilt) {
    if (!leftButton) {
        m_dragging = false;
        return false;
    }
    if (!m_dragging)
        return false;
    bool changed = false;
    const std::int32_t across = point.x - m_anchor.x;
    // The comparison is strict: 4 pixels wait for more movement, 5 give one step and leave 1 over,
    // 8 give two steps.
    if (std::abs(across) > kTurnPixels) {
        const std::int32_t steps = across / kTurnPixels;
        // The anchor advances by the pixels used up, not to the cursor, so slow drags lose nothing
        // to rounding.
        m_anchor.x += steps * kTurnPixels;
        // Moving 9 pixels left from 179 gives steps = -2 and 181, which wraps to -179. Both 180
        // and -180 are left as they are.
        std::int32_t to = turn - steps;
        while (to > kHalfTurn)
            to -= kFullTurn;
        while (to < -kHalfTurn)
            to += kFullTurn;
        changed |= to != turn;
        turn = to;
    }
    const std::int32_t down = point.y - m_anchor.y;
    if (std::abs(down) > kTiltPixels) {
        const std::int32_t steps = down / kTiltPixels;
        m_anchor.y += steps * kTiltPixels;
        // The anchor has already moved even if the clamp holds the tilt at its limit, so reversing
        // the drag takes effect without first retracing the excess.
        const std::int32_t to = std::clamp(tilt - steps, kLowestTilt, kHighestTilt);
        changed |= to != tilt;
        tilt = to;
    }
    return changed;
}

std::int32_t Pseudo3dStartDistance(std::int32_t samples, std::int32_t reliefRows) {
    // The larger side decides: 512 gives 10, 30 gives 0 and is raised to 1, 2048 gives 40 and is
    // cut to 20.
    return std::clamp(std::max(samples, reliefRows) / kGridDivisor, 1, kLargestDistance);
}

std::int32_t Pseudo3dReliefRows(bool lineImage, bool lineTimeImage, std::int32_t lines,
                                std::int32_t planes, std::int32_t timePoints) {
    // The line-time flag is tested first, so it wins when both flags are set; the format word and
    // preset below use the same order and must agree with this one.
    if (lineTimeImage)
        return timePoints;
    if (lineImage)
        return planes;
    return lines;
}

std::int32_t Pseudo3dFormatWord(bool lineImage, bool lineTimeImage) {
    if (lineTimeImage)
        return 0x2002;
    return lineImage ? 0x2001 : 0;
}

int Pseudo3dFormatPreset(bool lineImage, bool lineTimeImage) {
    // Presets 0, 1 and 2 of the painter's display kinds are the words 0, 0x2001 and 0x2002.
    if (lineTimeImage)
        return 2;
    return lineImage ? 1 : 0;
}

std::optional<double> Pseudo3dMetricHeight(std::int32_t planes, double voxelZ, std::int32_t lines,
                                           double voxelY, std::int32_t samples, double voxelX) {
    const double diagonal = std::hypot(lines * voxelY, samples * voxelX);
    // The negated test refuses a NaN diagonal too, before it is used as divisor.
    if (!(diagonal > 0.0))
        return std::nullopt;
    // Ten planes of depth 1 over 300 lines by 400 samples of size 1 have a diagonal of 500 and
    // give a height of about 2.67.
    return planes * voxelZ * 100.0 / diagonal * 4.0 / 3.0;
}

std::int32_t Pseudo3dHeightPosition(double height) {
    const Pseudo3dScrollBarSpec& spec = Pseudo3dScrollBarOf(Pseudo3dBar::kHeight);
    // The height is cut to a whole number first: 9.2 gives position 91.
    const double position = 100.0 - std::trunc(height);
    // Has to come before the clamp, which would let NaN through to the integer cast, where the
    // result is undefined.
    if (std::isnan(position))
        return spec.start;
    // Within the bar's range; the thumb itself stops at its last position.
    return static_cast<std::int32_t>(
        std::clamp(position, double(spec.minimum), double(spec.maximum)));
}

std::optional<std::int32_t> Pseudo3dRendererMode(std::int32_t command) {
    switch (command) {
    case Pseudo3dCommand::kProfileMode:
        return ReliefMode::kVerticalProfiles;
    case Pseudo3dCommand::kGridMode:
        return ReliefMode::kHorizontalGrid;
    case Pseudo3dCommand::kFilledMode:
        return ReliefMode::kFilled;
    case Pseudo3dCommand::kSecondProfileMode:
        return ReliefMode::kSecondProfiles;
    case Pseudo3dCommand::kOpenGlMode:
        return ReliefMode::kOpenGl;
    default:
        // An unknown command gives no mode here, whereas the palette function below falls back to
        // monochrome.
        return std::nullopt;
    }
}

std::vector<Pseudo3dMenuItem> Pseudo3dOpenGlMenu() {
    return {{Pseudo3dCommand::kRenderProperties, "Render properties", true},
            {Pseudo3dCommand::kRenderer, "Renderer", true}};
}

std::int32_t Pseudo3dRendererPalette(std::int32_t command) {
    if (command == Pseudo3dCommand::kRainbowPalette)
        return ReliefPaletteKind::kRainbow;
    if (command == Pseudo3dCommand::kSixStepPalette)
        return ReliefPaletteKind::kSixStep;
    return ReliefPaletteKind::kMonochrome;
}

std::optional<Pseudo3dPrintPlace> Pseudo3dPrintPart(const ClipRect& page) {
    const double w = RectWidth(page);
    const double h = RectHeight(page);
    if (w <= 0 || h <= 0)
        return std::nullopt;
    Pseudo3dPrintPlace place;
    // The smaller ratio keeps the square inside the page in both directions.
    place.scale = std::min(w / kPseudo3dPrintSide, h / kPseudo3dPrintSide);
    const double side = kPseudo3dPrintSide * place.scale;
    const auto left = static_cast<std::int32_t>(page.left + (w - side) / 2.0);
    const auto top = static_cast<std::int32_t>(page.top + (h - side) / 2.0);
    // The corner is centred for the scaled side, but the tile keeps its natural size, so the scale
    // still has to be applied when drawing. A page of 2100 by 1400 at the origin gives scale 2, a
    // side of 1400 and a tile from (350, 0) to (1050, 700).
    place.tile = {left, top, left + kPseudo3dPrintSide, top + kPseudo3dPrintSide};
    return place;
}

} // namespace ostra
