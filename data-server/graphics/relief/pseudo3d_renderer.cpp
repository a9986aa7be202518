// The relief renderer's settings, palettes and archive records.
//
// Records of Serialize (binary CPropertyArchive records, one after another):
//   long x 6     column step, row step, automatic profile direction, profile direction,
//                intensity minimum, intensity maximum
//   double       height fraction
//   blob 768     the palette (ReliefPalette layout)
//   double x 10  palette steps, palette offset, x scale, y scale, X unit, Y unit, intensity
//                scale, two reserved values, intensity offset
//   long x 12    palette kind, show X and Y axes, show intensity axis, show box, outline colour,
//                fill colour, three marker flags, three marker positions, draw mode
//   ...          the X, Y and intensity axes (CDiagramAxis::Exchange), the projection
//                (CReliefProjection::Serialize)
// The older layout, read and never written: one block "Relief renderer" (id 0x25001) holding
// rotation, tilt, height fraction, pixel aspect and palette offset (doubles), the two distances,
// draw mode, palette 0 ... 2 and two colours (longs), three markers (double value, long
// shown 0 or hidden -1), then the three axes.
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/pseudo3d_renderer_draw_p.h>

#include <data-server/core/error_report.h>
#include <data-server/core/property_archive.h>
#include <data-server/printing/chart/diagram_axis.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace ostra {

namespace {

// LoadStandInBlock gives up on a block with any other id before it changes a setting.
constexpr std::uint32_t kStandInBlockId = 0x25001;
// Shared by the unit setters and HoldLoadedSettings, so that set and loaded units have the same
// lower bound.
constexpr double kLeastUnit = 1e-50;
constexpr std::int32_t kStandInShown = 0;

// The rainbow's anchors, 32 entries apart, as (red, green, blue).
constexpr std::array<std::array<std::uint8_t, 3>, 9> kRainbowAnchors{{{0, 0, 175},
                                                                      {0, 0, 255},
                                                                      {0, 205, 205},
                                                                      {0, 230, 0},
                                                                      {210, 230, 0},
                                                                      {250, 240, 0},
                                                                      {255, 120, 0},
                                                                      {255, 0, 0},
                                                                      {175, 0, 0}}};

// Writes one colour into the three separate planes: entry 5 goes to bytes 517 (red), 261 (green)
// and 5 (blue). The casts drop the fraction and do not clamp, so callers must pass components
// within 0 ... 255.
void PutEntry(ReliefPalette& palette, std::size_t i, double red, double green, double blue) {
    palette[kReliefPaletteRed + i] = static_cast<std::uint8_t>(red);
    palette[kReliefPaletteGreen + i] = static_cast<std::uint8_t>(green);
    palette[kReliefPaletteBlue + i] = static_cast<std::uint8_t>(blue);
}

// Interpolates linearly between neighbouring anchors. With steps 1 and o 0, entry 48 gives d =
// 1.5, halfway from (0, 0, 255) to (0, 205, 205), stored as (0, 102, 230). Larger steps run
// through the anchors several times over the 256 entries.
void BuildRainbow(ReliefPalette& palette, std::int32_t o, double steps) {
    for (std::int32_t i = 0; i < 256; ++i) {
        double d = std::fmod(steps * (o + i), 256.0) / 32.0;
        // Written as a negated range test so that NaN fails it too, as does the negative remainder
        // of negative steps. It keeps j within 0 ... 7, so that j + 1 never passes the ninth
        // anchor.
        if (!(d >= 0.0 && d < 8.0))
            d = 0.0; // steps that are not a finite number
        const auto j = static_cast<std::size_t>(d);
        const double f = d - static_cast<double>(j);
        const auto& a = kRainbowAnchors[j];
        const auto& b = kRainbowAnchors[j + 1];
        PutEntry(palette, std::size_t(i), (1 - f) * a[0] + f * b[0], (1 - f) * a[1] + f * b[1],
                 (1 - f) * a[2] + f * b[2]);
    }
}

// Splits the 256 entries into n bands of one hue each, with the brightness climbing from about 128
// to 255 inside a band. With n = 6 and o = 0, entry 0 is (0, 0, 129), entry 42 is (0, 0, 255), and
// entry 43 starts the next band at (0, 130, 130).
void BuildSixStep(ReliefPalette& palette, std::int32_t o, double steps) {
    // Zero, negative or non-finite steps fall back to six bands; n is a divisor below.
    const double n = steps > 0.0 && std::isfinite(steps) ? steps : 6.0;
    for (std::int32_t i = 0; i < 256; ++i) {
        // The half samples the middle of an entry, which keeps whole-numbered band edges away from
        // the entries themselves.
        const double e = std::fmod(o + i + 0.5, 256.0);
        const double f = e * n / 256.0;
        // The band number spread over a hue circle of six sectors: the whole part picks the branch
        // below and l is the way through that sector. With n = 12 the bands lie at h = 0, 0.5, 1
        // and so on, so every second one is a mixed hue.
        const double h = std::floor(f) * 6.0 / n;
        const double l = h - std::floor(h);
        const double b = 128 + ((static_cast<std::int32_t>((f - std::floor(f)) * 256) >> 1) & 127);
        // The limits lie a hair below the whole numbers because floor(f) * 6 / n can round to just
        // under one, and such a band belongs to the next sector.
        if (h < 0.9999999999)
            PutEntry(palette, std::size_t(i), 0, b * l, b);
        else if (h < 1.9999999999)
            PutEntry(palette, std::size_t(i), 0, b, b * (1 - l));
        else if (h < 2.9999999999)
            PutEntry(palette, std::size_t(i), b * l, b, 0);
        else if (h < 3.9999999999)
            PutEntry(palette, std::size_t(i), b, b * (1 - l), 0);
        else if (h < 4.9999999999)
            PutEntry(palette, std::size_t(i), b, 0, b * l);
        else
            PutEntry(palette, std::size_t(i), b * (1 - l), 0, b);
    }
}

// The table turned by o: entry i takes entry (i + o) mod 256 of each plane.
void Turn(ReliefPalette& palette, const ReliefPalette& table, std::int32_t o) {
    // Each colour plane is turned on its own; one turn over all 768 bytes would carry values from
    // one colour into another. The source and the destination must be different tables, since
    // entries are overwritten while others are still to be read.
    for (std::size_t plane = 0; plane < 768; plane += 256)
        for (std::int32_t i = 0; i < 256; ++i)
            palette[plane + std::size_t(i)] = table[plane + std::size_t((i + o) & 0xFF)];
}

// The offset in whole entries, 0 ... 255.
std::int32_t OffsetEntries(double offset) {
    // Truncated to whole entries: 0.25 gives 64, and 1.0 gives 256, which wraps to 0, so both ends
    // of the offset's range show the same palette. The second step brings a negative remainder
    // back into 0 ... 255.
    const auto o = static_cast<std::int32_t>(offset * 256);
    return ((o % 256) + 256) % 256;
}

// Swaps the lowest and third bytes and clears the top one: 0x112233 becomes 0x332211. It is its
// own inverse, so Serialize uses it both before storing and after loading.
std::uint32_t ColourRef(std::uint32_t rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

} // namespace

// Defined here and not in the header, where CDiagramAxis is only declared: the unique_ptr members
// need the complete type to delete an axis.
CPseudo3dRenderer::CPseudo3dRenderer() = default;
CPseudo3dRenderer::~CPseudo3dRenderer() = default;

// ---- settings ------------------------------------------------------------------------------

void CPseudo3dRenderer::SetAxisX(std::unique_ptr<CDiagramAxis> axis) {
    // A null pointer is accepted and leaves the slot empty; Serialize fills empty slots with
    // default axes.
    m_axes[ReliefAxis::kX] = std::move(axis);
}

void CPseudo3dRenderer::SetAxisY(std::unique_ptr<CDiagramAxis> axis) {
    m_axes[ReliefAxis::kY] = std::move(axis);
}

void CPseudo3dRenderer::SetXAxis(std::unique_ptr<CDiagramAxis> axis) {
    SetAxisX(std::move(axis));
}

void CPseudo3dRenderer::SetYAxis(std::unique_ptr<CDiagramAxis> axis) {
    SetAxisY(std::move(axis));
}

void CPseudo3dRenderer::SetIntensityAxis(std::unique_ptr<CDiagramAxis> axis) {
    m_axes[ReliefAxis::kIntensity] = std::move(axis);
}

// The projection is made on first need. Until then Tilt and Rotation answer with the projection's
// default angles, so reading a setting allocates nothing.
bool CPseudo3dRenderer::EnsureProjection(bool quiet) {
    if (m_projection)
        return true;
    try {
        m_projection = std::make_unique<CReliefProjection>();
    } catch (const std::bad_alloc&) {
        (void)ReportError(QuietIf(quiet, kReliefLowMemory));
        return false;
    }
    return true;
}

bool CPseudo3dRenderer::SetTilt(bool quiet, double degrees) {
    if (!EnsureProjection(quiet))
        return false;
    m_projection->SetTilt(degrees);
    return true;
}

bool CPseudo3dRenderer::SetRotation(bool quiet, double degrees) {
    if (!EnsureProjection(quiet))
        return false;
    m_projection->SetRotation(degrees);
    return true;
}

double CPseudo3dRenderer::Tilt() const {
    return m_projection ? m_projection->Tilt() : CReliefProjection::kDefaultTilt;
}

double CPseudo3dRenderer::Rotation() const {
    return m_projection ? m_projection->Rotation() : CReliefProjection::kDefaultRotation;
}

// 10 percent is stored as the fraction 0.1. Infinite and NaN values leave the old height; negative
// ones are taken as they are.
void CPseudo3dRenderer::SetHeightPercent(double percent) {
    if (std::isfinite(percent))
        m_heightFraction = percent * 0.01;
}

void CPseudo3dRenderer::SetPixelAspect(double ratio) {
    // NaN has to be turned away first because clamp would pass it through, while an infinite ratio
    // is simply held to a limit.
    if (std::isnan(ratio))
        return;
    const double r = std::clamp(ratio, kMinAspectRatio, kMaxAspectRatio);
    // The ratio is split evenly, so that the product of the scales stays 1: r = 4 gives x scale
    // 0.5 and y scale 2.
    m_xScale = 1.0 / std::sqrt(r);
    m_yScale = std::sqrt(r);
}

bool CPseudo3dRenderer::SetUnitX(double unit) {
    // The negated comparison refuses NaN along with zero, negative and tiny values; the other two
    // unit setters test in the same way.
    if (!(unit >= kLeastUnit))
        return false;
    m_unitX = unit;
    return true;
}

bool CPseudo3dRenderer::SetUnitY(double unit) {
    if (!(unit >= kLeastUnit))
        return false;
    m_unitY = unit;
    return true;
}

bool CPseudo3dRenderer::SetIntensityScale(double scale) {
    if (!(scale >= kLeastUnit))
        return false;
    m_intensityScale = scale;
    return true;
}

// The position is stored even when the marker is disabled, and it is not checked against the
// plane, whose size is not known here.
void CPseudo3dRenderer::SetAxisMarker(std::int32_t axis, bool enabled, std::int32_t position) {
    if (axis < 0 || axis >= kAxisCount)
        return;
    m_markerEnabled[std::size_t(axis)] = enabled ? 1 : 0;
    m_markerPosition[std::size_t(axis)] = position;
}

bool CPseudo3dRenderer::MarkerEnabled(std::int32_t axis) const {
    return axis >= 0 && axis < kAxisCount && m_markerEnabled[std::size_t(axis)] != 0;
}

std::int32_t CPseudo3dRenderer::MarkerPosition(std::int32_t axis) const {
    return axis >= 0 && axis < kAxisCount ? m_markerPosition[std::size_t(axis)] : 0;
}

// ---- palettes ------------------------------------------------------------------------------

void CPseudo3dRenderer::SetPaletteOffset(double offset) {
    if (std::isnan(offset))
        return;
    m_paletteOffset = std::clamp(offset, 0.0, 1.0);
    RebuildPaletteQuietly();
}

void CPseudo3dRenderer::SetPaletteMonochrome() {
    // The step count stays as it was, since the grey ramp does not use it; a user table given
    // earlier is kept too.
    m_paletteKind = ReliefPaletteKind::kMonochrome;
    RebuildPaletteQuietly();
}

void CPseudo3dRenderer::SetPaletteRainbow() {
    m_paletteKind = ReliefPaletteKind::kRainbow;
    m_paletteSteps = 1.0;
    RebuildPaletteQuietly();
}

void CPseudo3dRenderer::SetPaletteSixStep() {
    m_paletteKind = ReliefPaletteKind::kSixStep;
    m_paletteSteps = 6.0;
    RebuildPaletteQuietly();
}

void CPseudo3dRenderer::SetPaletteUser(const ReliefPalette& table) {
    // The table is allocated before anything else changes, so when memory runs out the old kind,
    // steps and palette still belong together.
    try {
        if (!m_userTable)
            m_userTable = std::make_unique<ReliefPalette>();
    } catch (const std::bad_alloc&) {
        return;
    }
    *m_userTable = table;
    m_paletteKind = ReliefPaletteKind::kUserTable;
    m_paletteSteps = 1.0;
    RebuildPaletteQuietly();
}

bool CPseudo3dRenderer::SetColourTable(const std::vector<std::uint32_t>& table) {
    if (table.empty()) {
        SetPaletteMonochrome();
        return true;
    }
    // A wrong size is refused before any change, so the current palette stays in force.
    if (table.size() != 256)
        return false;
    ReliefPalette palette{};
    for (std::size_t i = 0; i < 256; ++i)
        PutEntry(palette, i, (table[i] >> 16) & 0xFF, (table[i] >> 8) & 0xFF, table[i] & 0xFF);
    SetPaletteUser(palette);
    return true;
}

void CPseudo3dRenderer::RebuildPaletteQuietly() {
    (void)BuildPalette();
}

// Allocates only the first time and afterwards rewrites the same array in place, so a pointer got
// from PaletteTable stays valid but sees the new colours.
bool CPseudo3dRenderer::BuildPalette() {
    try {
        if (!m_palette)
            m_palette = std::make_unique<ReliefPalette>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    ReliefPalette& palette = *m_palette;
    const std::int32_t o = OffsetEntries(m_paletteOffset);
    switch (m_paletteKind) {
    case ReliefPaletteKind::kRainbow:
        BuildRainbow(palette, o, m_paletteSteps);
        return true;
    case ReliefPaletteKind::kSixStep:
        BuildSixStep(palette, o, m_paletteSteps);
        return true;
    case ReliefPaletteKind::kUserTable:
        // A user kind without a table (one the user never gave) shows the monochrome ramp.
        if (m_userTable) {
            Turn(palette, *m_userTable, o);
            return true;
        }
        break;
    default:
        break;
    }
    // The grey ramp, turned by the offset: with o = 64, entry 200 takes the value 264 & 0xFF = 8.
    for (std::int32_t i = 0; i < 256; ++i) {
        const auto v = static_cast<std::uint8_t>((i + o) & 0xFF);
        PutEntry(palette, std::size_t(i), v, v, v);
    }
    return true;
}

std::uint32_t CPseudo3dRenderer::PaletteColour(std::uint8_t value) const {
    // Every palette setter builds the palette; before any, the default is the grey ramp.
    if (!m_palette)
        return (std::uint32_t{value} << 16) | (std::uint32_t{value} << 8) | value;
    const ReliefPalette& p = *m_palette;
    return (std::uint32_t{p[kReliefPaletteRed + value]} << 16) |
           (std::uint32_t{p[kReliefPaletteGreen + value]} << 8) | p[kReliefPaletteBlue + value];
}

// ---- serialization -------------------------------------------------------------------------

bool CPseudo3dRenderer::Serialize(CPropertyArchive& archive) {
    // The exchanges below go through the axes, the projection and the palette without null checks,
    // so all of them must exist first, for loading as well as storing.
    try {
        for (auto& axis : m_axes)
            if (!axis)
                axis = std::make_unique<CDiagramAxis>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!EnsureProjection(true) || (!m_palette && !BuildPalette()))
        return false;
    // A leading block record marks the older layout, as the current one starts with a long.
    // Peeking leaves the record in place for LoadStandInBlock to open.
    if (!archive.IsStoring() && archive.PeekRecordTag() == CPropertyArchive::kTagBlock)
        return LoadStandInBlock(archive);

    const auto longs = [&](std::initializer_list<std::int32_t*> values) {
        for (std::int32_t* value : values)
            if (!archive.ExchangeLongBinary(*value))
                return false;
        return true;
    };
    const auto doubles = [&](std::initializer_list<double*> values) {
        for (double* value : values)
            if (!archive.ExchangeDoubleBinary(*value))
                return false;
        return true;
    };
    // The colours are exchanged through signed copies with red and blue swapped, because the
    // archive takes 32-bit signed values; the members change only on loading.
    auto outline = static_cast<std::int32_t>(ColourRef(OutlineColour));
    auto fill = static_cast<std::int32_t>(ColourRef(FillColour));
    const bool settings =
        longs({&HorizontalDistance, &VerticalDistance, &AutoProfileDirection, &ProfileDirection,
               &m_intensityMin, &m_intensityMax}) &&
        doubles({&m_heightFraction}) &&
        archive.ExchangeBlob(m_palette->data(), static_cast<std::uint32_t>(m_palette->size())) &&
        doubles({&m_paletteSteps, &m_paletteOffset, &m_xScale, &m_yScale, &m_unitX, &m_unitY,
                 &m_intensityScale, &m_reserved[0], &m_reserved[1], &m_intensityOffset}) &&
        longs({&m_paletteKind, &ShowXYAxes, &ShowIntensityAxis, &ShowBox, &outline, &fill,
               &m_markerEnabled[0], &m_markerEnabled[1], &m_markerEnabled[2], &m_markerPosition[0],
               &m_markerPosition[1], &m_markerPosition[2], &m_drawMode});
    if (!archive.IsStoring()) {
        OutlineColour = ColourRef(static_cast<std::uint32_t>(outline));
        FillColour = ColourRef(static_cast<std::uint32_t>(fill));
    }
    // After a failure the && chain skips the remaining exchanges, as they would start at the wrong
    // record.
    bool read = settings;
    for (auto& axis : m_axes)
        read = read && axis->Exchange(archive);
    read = read && m_projection->Serialize(archive);
    // Done even after a failed load, because the records read before the failure are already in
    // the members and must be brought into range.
    if (!archive.IsStoring())
        HoldLoadedSettings();
    return read;
}

bool CPseudo3dRenderer::LoadStandInBlock(CPropertyArchive& archive) {
    std::uint32_t id = 0;
    if (!archive.BeginBlock(nullptr, id) || id != kStandInBlockId)
        return false;
    // Each local starts from the current setting, so a record that is not reached leaves that
    // setting as it was; the palette number instead starts at 0, monochrome.
    double rotation = Rotation(), tilt = Tilt(), height = m_heightFraction;
    double aspect = AspectRatio(), fill = m_paletteOffset;
    std::int32_t palette = 0, background = 0, axisColour = 0;
    bool read = archive.ExchangeDoubleBinary(rotation) && archive.ExchangeDoubleBinary(tilt) &&
                archive.ExchangeDoubleBinary(height) && archive.ExchangeDoubleBinary(aspect) &&
                archive.ExchangeDoubleBinary(fill) &&
                archive.ExchangeLongBinary(HorizontalDistance) &&
                archive.ExchangeLongBinary(VerticalDistance) &&
                archive.ExchangeLongBinary(m_drawMode) && archive.ExchangeLongBinary(palette) &&
                archive.ExchangeLongBinary(background) && archive.ExchangeLongBinary(axisColour);
    for (std::size_t axis = 0; read && axis < m_markerPosition.size(); ++axis) {
        double value = 0;
        // Starts as hidden, so a marker whose records fail to read is switched off.
        std::int32_t shown = -1;
        read = archive.ExchangeDoubleBinary(value) && archive.ExchangeLongBinary(shown);
        m_markerEnabled[axis] = shown == kStandInShown ? 1 : 0;
        // Held to +-1e9 before the cast because converting a double outside the integer's range is
        // undefined. The fraction is dropped: 12.9 becomes 12.
        m_markerPosition[axis] =
            std::isfinite(value) ? static_cast<std::int32_t>(std::clamp(value, -1e9, 1e9)) : 0;
    }
    for (auto& axis : m_axes)
        read = read && axis->Exchange(archive);
    read = read && archive.EndBlock();
    m_projection->SetRotation(std::isfinite(rotation) ? rotation
                                                      : CReliefProjection::kDefaultRotation);
    m_projection->SetTilt(std::isfinite(tilt) ? tilt : CReliefProjection::kDefaultTilt);
    m_heightFraction = height;
    // SetPixelAspect ignores NaN and would keep the previous scales, so NaN is replaced by 1 here.
    SetPixelAspect(std::isnan(aspect) ? 1.0 : aspect);
    m_paletteOffset = fill;
    // The old numbers 0 ... 2 map to kinds 1 ... 3, so 2 becomes the six-step palette; any other
    // number becomes monochrome.
    m_paletteKind = palette >= 0 && palette <= 2 ? palette + ReliefPaletteKind::kMonochrome
                                                 : ReliefPaletteKind::kMonochrome;
    m_paletteSteps = m_paletteKind == ReliefPaletteKind::kSixStep ? 6.0 : 1.0;
    // This layout has no user table, so one from before the load is dropped.
    m_userTable.reset();
    // Must come before BuildPalette, which converts the palette offset to an integer and needs it
    // free of NaN and within 0 ... 1.
    HoldLoadedSettings();
    (void)BuildPalette();
    return read;
}

void CPseudo3dRenderer::HoldLoadedSettings() {
    // What another program wrote is held to the setters' ranges.
    HorizontalDistance = std::max(HorizontalDistance, 1);
    VerticalDistance = std::max(VerticalDistance, 1);
    if (!std::isfinite(m_heightFraction))
        m_heightFraction = 0.1;
    if (!std::isfinite(m_paletteSteps))
        m_paletteSteps = 6.0;
    m_paletteOffset = std::isnan(m_paletteOffset) ? 0.0 : std::clamp(m_paletteOffset, 0.0, 1.0);
    // Scales that keep the rule stay bit for bit, so that a loaded state stores the same bytes.
    const double aspect = m_yScale / m_xScale;
    // The small tolerances allow for rounding: a ratio recomputed from two square roots can land
    // just outside the limits. Scales 0.5 and 2 pass; 2 and 2 have a valid ratio but the product
    // 4, so they are both reset to 1.
    const bool scalesHold = m_xScale > 0.0 && m_yScale > 0.0 && std::isfinite(aspect) &&
                            aspect >= kMinAspectRatio * (1 - 1e-12) &&
                            aspect <= kMaxAspectRatio * (1 + 1e-12) &&
                            std::fabs(m_xScale * m_yScale - 1.0) < 1e-9;
    if (!scalesHold)
        SetPixelAspect(std::isfinite(aspect) && aspect > 0.0 ? aspect : 1.0);
    // Stricter than the setters: an infinite unit is replaced as well.
    for (double* unit : {&m_unitX, &m_unitY, &m_intensityScale})
        if (!(*unit >= kLeastUnit) || !std::isfinite(*unit))
            *unit = 1.0;
    if (!std::isfinite(m_intensityOffset))
        m_intensityOffset = 0.0;
    // Has to precede the user table step below, which goes by the corrected kind.
    if (m_paletteKind < ReliefPaletteKind::kMonochrome ||
        m_paletteKind > ReliefPaletteKind::kUserTable)
        m_paletteKind = ReliefPaletteKind::kMonochrome;
    if (m_drawMode < ReliefMode::kFilled || m_drawMode > ReliefMode::kOpenGl)
        m_drawMode = ReliefMode::kFilled;
    // The loaded palette of a user kind is the user's table turned by the offset: turned back,
    // it is the table again, so that a later offset turns the user's colours.
    if (m_paletteKind == ReliefPaletteKind::kUserTable && m_palette) {
        try {
            if (!m_userTable)
                m_userTable = std::make_unique<ReliefPalette>();
            // With an offset of 64 entries the palette's entry i holds table entry i + 64. Turning
            // by 256 - 64 = 192 reads palette entry i + 192, which is table entry i + 256, or i
            // again.
            Turn(*m_userTable, *m_palette, (256 - OffsetEntries(m_paletteOffset)) & 0xFF);
        } catch (const std::bad_alloc&) {
            // The loaded palette still shows; only the next rebuild, finding no table, falls back
            // to the grey ramp.
            m_userTable.reset();
        }
    }
    // The axes' scales are calculated again by every draw, which sets their ranges.
}

} // namespace ostra
