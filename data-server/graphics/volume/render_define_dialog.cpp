// The "3D Rendering" dialog's values, rules, ramp graph and shading models.
#include <data-server/graphics/volume/render_define_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/panels/dialogs/display_dialog_files.h>
#include <data-server/panels/dialogs/display_dialog_texts.h>
#include <data-server/panels/dialogs/render_properties.h>

#include <platform/base/paths.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace ostra {

namespace {

using Value = RenderDefineValue;
namespace Id = RenderDefineControlId;
namespace Cmd = RenderDefineCommand;
constexpr double kPi = std::numbers::pi;

// The logarithmic controls work on positions p with value = 1.2^p + 0.001. A value of 10 lies near
// position 12.63 and a value of 0.1 near -12.6, so equal steps of the slider scale the value by
// equal factors.
constexpr double kLogBase = 1.2;
constexpr double kLogOffset = 0.001;
// Below this an ascent or a ramp width counts as zero. Both conversions between ramp and line
// divide by one of them, so this bound keeps the quotients finite.
constexpr double kLeastRamp = 0.0001;
// In graph units. A segment shorter than this in both directions is treated as a point, because
// its squared length is the divisor of the projection.
constexpr double kShortSegment = 0.001;

// By value, in the order of RenderDefineValue.
constexpr std::array<RenderDefineBinding, kRenderDefineBoundValues> kBindings{{
    {0.01, 100, 0, 1, 0.01, 0.1, false},                                  // light ambient
    {0.01, 100, 0, 1, 0.01, 0.1, false},                                  // light directional
    {0.1, 1, 0.1, 10, 0.01, 0.1, true},                                   // light distance
    {0.01, 180 / kPi, 0, kPi / 2, kPi / 180, kPi / 18, false},            // light azimuth
    {0.01, 180 / kPi, -kPi, kPi, kPi / 180, kPi / 18, false},             // light elongation
    {0.01, 100, 0, 1, 0.01, 0.1, false},                                  // threshold
    {0.01, 100, 0, 1, 0.01, 0.1, false},                                  // maximum
    {0.01, 100, 0, 1, 0.01, 0.1, false},                                  // ramp
    {0.01, 100, 0, 1, 0.01, 0.1, false},                                  // material ambient
    {0.01, 100, 0, 1, 0.01, 0.1, false},                                  // material specular
    {0.01, 100, 0, 1, 0.01, 0.1, false},                                  // shininess
    {0.01, 180 / kPi, kPi / 18, 4 * kPi / 9, kPi / 180, kPi / 18, false}, // view angle
    {0.1, 1, 0.5, 2.0, 0.01, 0.1, true},                                  // projection distance
}};

bool IsLightValue(Value v) {
    return v == Value::LightAmbient || v == Value::LightDirectional || v == Value::LightDistance ||
           v == Value::LightAzimuth || v == Value::LightElongation;
}
bool IsMaterialValue(Value v) {
    return v == Value::MaterialAmbient || v == Value::MaterialSpecular ||
           v == Value::MaterialShininess;
}
// These three are edited in m_ramp and reach the parameters only through StoreRamp, which converts
// them to an offset, an ascent and a maximum.
bool IsRampValue(Value v) {
    return v == Value::Threshold || v == Value::Maximum || v == Value::Ramp;
}

std::string CustomColourKey(std::size_t i) {
    return "CustomColor" + std::to_string(i);
}

// True when `path` names a file directly inside one of the GLRENDER folders.
bool IsInRenderFolder(const std::string& path) {
    // weakly_canonical resolves links and ".." in the part of the path that exists and accepts a
    // missing tail, so a file about to be created can be tested as well as one about to be
    // removed. Only the direct parent is compared, so a file in a subfolder is refused.
    std::error_code error;
    const std::filesystem::path parent =
        std::filesystem::weakly_canonical(std::filesystem::path(path), error).parent_path();
    if (error)
        return false;
    for (const std::filesystem::path& root :
         {platform::userDataFolder(), platform::programFolder()}) {
        // Each root has its own error code, so a folder that cannot be resolved is passed over and
        // the other one is still tried.
        std::error_code e;
        const std::filesystem::path folder =
            std::filesystem::weakly_canonical(root / kRenderFolderName, e);
        if (!e && folder == parent)
            return true;
    }
    return false;
}

} // namespace

// Columns are label, slider, edit, spin, colour button, text and value; an id of 0 means the row
// lacks that control. RenderDefineRowIndex addresses the rows by position, so the order here and
// the indices there must change together.
const std::array<RenderDefineRow, 18> kRenderDefineRows{{
    {2070, 2071, 2072, 2073, Id::kLightAmbientColour, "Ambient", Value::LightAmbient},
    {2078, 2079, 2080, 2081, Id::kLightDiffuseColour, "Directional", Value::LightDirectional},
    {2082, 0, 0, 0, Id::kBackgroundColour, "Background", Value::None},
    {2083, 2087, 2088, 2089, 0, "Distance", Value::LightDistance},
    {2085, 2090, 2091, 2092, 0, "Azimuth", Value::LightAzimuth},
    {2086, 2093, 2094, 2095, 0, "Elongation", Value::LightElongation},
    {2120, 2122, 2132, 2133, 0, "Threshold", Value::Threshold},
    {2135, 2136, 2137, 2138, 0, "Maximum", Value::Maximum},
    {2140, 2141, 2142, 2144, 0, "Ramp", Value::Ramp},
    {2101, 0, 0, 0, 0, "Channel", Value::None},
    {2097, 2098, 2099, 2100, 0, "Ambient", Value::MaterialAmbient},
    {2105, 2106, 2107, 2108, 0, "Specular", Value::MaterialSpecular},
    {2134, 0, 0, 0, 0, "Color", Value::None},
    {0, 0, 0, 0, Id::kMaterialAmbientColour, "", Value::None},
    {0, 0, 0, 0, Id::kMaterialSpecularColour, "", Value::None},
    {2111, 2116, 2117, 2118, 0, "Shininess", Value::MaterialShininess},
    {2084, 2125, 2126, 2127, 0, "View angle", Value::ProjectionAngle},
    {2124, 2128, 2129, 2130, 0, "Distance", Value::ProjectionDistance},
}};

// The value is used directly as an index without a check, so the caller must pass one with an
// entry in kBindings. Value::None has none; FindRenderDefineRow leaves such rows out, so the value
// of a row it returns can be passed on.
const RenderDefineBinding& RenderDefineBindingOf(RenderDefineValue value) {
    return kBindings[static_cast<std::size_t>(value)];
}

const RenderDefineRow* FindRenderDefineRow(unsigned controlId) {
    // Zero marks an absent control in the table and so identifies no row.
    if (controlId == 0)
        return nullptr;
    // Labels and colour buttons are not matched: only the slider, edit and spin of a row change
    // its value. With the ids above, 2087, 2088 and 2089 all lead to the light distance, while its
    // label 2083 finds nothing.
    for (const RenderDefineRow& row : kRenderDefineRows)
        if (row.value != Value::None &&
            (row.slider == controlId || row.edit == controlId || row.spin == controlId))
            return &row;
    return nullptr;
}

// Limits are in the units of the stored variable, not those displayed: angles are in radians, so a
// view angle is held between pi/18 and 4 pi/9 (10 to 80 degrees). A projection distance of 3
// becomes 2.
double ClampRenderDefineValue(RenderDefineValue value, double v) {
    const RenderDefineBinding& b = RenderDefineBindingOf(value);
    return std::clamp(v, b.minimum, b.maximum);
}

double RenderDefineLogValue(double position) {
    return std::pow(kLogBase, position) + kLogOffset;
}

// The lower bound of 1e-9 keeps the logarithm finite for zero and negative values.
double RenderDefineLogPosition(double value) {
    return std::log(std::max(value, 1e-9)) / std::log(kLogBase) + kLogOffset;
}

// The edit field shows the value itself, so only the slider and the spin of a logarithmic row
// count positions. For the light distance 2087 and 2089 give true and 2088 gives false; an unknown
// id gives false.
bool IsRenderDefineLogControl(unsigned controlId) {
    const RenderDefineRow* row = FindRenderDefineRow(controlId);
    return row && RenderDefineBindingOf(row->value).logarithmic && controlId != row->edit;
}

// The line offset + ascent * x leaves zero at x = -offset / ascent and climbs to the maximum over
// a width of maximum / ascent. Offset -0.5, ascent 2 and maximum 0.8 give threshold 0.25 and ramp
// 0.4, so the plateau starts at 0.65.
TransparencyRamp RampFromTransparency(double offset, double ascent, double maximum) {
    TransparencyRamp r;
    r.maximum = maximum;
    if (ascent >= kLeastRamp) {
        r.ramp = maximum / ascent;
        r.threshold = -offset / ascent;
    } else {
        // A flat or falling line has no usable crossing with zero, so a ramp over the full width
        // is returned; the maximum is kept.
        r.ramp = 1.0;
        r.threshold = 0.0;
    }
    return r;
}

// The reverse of RampFromTransparency: threshold 0.25, ramp 0.4 and maximum 0.8 give ascent 2 and
// offset -0.5 again.
TransparencyLine TransparencyFromRamp(const TransparencyRamp& ramp) {
    TransparencyLine line;
    if (ramp.ramp >= kLeastRamp) {
        line.maximum = ramp.maximum;
        line.ascent = ramp.maximum / ramp.ramp;
        line.offset = -line.ascent * ramp.threshold;
    } else {
        // A ramp of almost no width would need a near infinite ascent. A fixed line with maximum 0
        // takes its place, and reading that back yields threshold, ramp and maximum all 0.
        line.ascent = 1.0;
        line.offset = 0.0;
        line.maximum = 0.0;
    }
    return line;
}

// Distance to the segment, not to the endless line through it: beyond either end the distance to
// that end point counts.
double DistanceToSegment(GraphPoint a, GraphPoint b, GraphPoint p) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (std::abs(dx) < kShortSegment && std::abs(dy) < kShortSegment)
        return std::hypot(p.x - a.x, p.y - a.y);
    // t is where the foot of the perpendicular from p falls, 0 at a and 1 at b. For a (0,0), b
    // (10,0) and p (4,3), t is 0.4 and the distance is 3.
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    if (t <= 0.0)
        return std::hypot(p.x - a.x, p.y - a.y);
    if (t >= 1.0)
        return std::hypot(p.x - b.x, p.y - b.y);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Points are in pixels with y growing downwards, so the floor is the last pixel row and a maximum
// of 1 is row 0. Width 100, height 101, threshold 0.25, ramp 0.4 and maximum 0.8 give (0,100),
// (25,100), (65,20) and (100,20).
std::vector<GraphPoint> RampGraphPolyline(const TransparencyRamp& ramp, int width, int height) {
    const double w = width;
    const double floor = height - 1;
    const double top = (1.0 - ramp.maximum) * (height - 1);
    std::vector<GraphPoint> points{
        {0.0, floor}, {ramp.threshold * w, floor}, {(ramp.threshold + ramp.ramp) * w, top}};
    // The plateau is added only when the slope ends before the right edge; otherwise its last
    // point would make the line turn back to the left.
    if (ramp.threshold + ramp.ramp < 1.0)
        points.push_back({w, top});
    return points;
}

// Decides which end of the slope a press takes by comparing its distance to the floor left of the
// threshold with its distance to the plateau right of the ramp's end. A press outside the area
// takes neither.
RampHandle PickRampHandle(const RampGraphArea& area, const TransparencyRamp& ramp, int x, int y) {
    if (!area.contains(x, y))
        return RampHandle::None;
    const GraphPoint p{double(x), double(y)};
    const double floorY = area.bottom();
    const double plateauY = area.bottom() - ramp.maximum * area.height;
    const double thresholdX = area.left + ramp.threshold * area.width;
    const double rampEndX = area.left + (ramp.threshold + ramp.ramp) * area.width;
    const double toFloor = DistanceToSegment({double(area.left), floorY}, {thresholdX, floorY}, p);
    const double toPlateau =
        DistanceToSegment({rampEndX, plateauY}, {double(area.right()), plateauY}, p);
    // A press closer to the right edge than to the threshold takes the ramp's end whatever its
    // height. With the threshold at 25 and the right edge at 100 that holds from x = 63 on.
    const bool nearerRightEdge = std::abs(area.right() - p.x) < std::abs(p.x - thresholdX);
    // Written as a negated comparison so that equal distances also go to the ramp's end.
    if (nearerRightEdge || !(toFloor < toPlateau))
        return RampHandle::RampEnd;
    return RampHandle::Threshold;
}

// Works on a copy and returns it, so the caller decides whether to keep the result. The pointer
// may lie outside the area; the cases below limit what it yields.
TransparencyRamp DragRampHandle(const RampGraphArea& area, const TransparencyRamp& ramp,
                                RampHandle handle, int x, int y) {
    TransparencyRamp r = ramp;
    // An area without size would divide by zero below, so the ramp comes back unchanged.
    if (area.width <= 0 || area.height <= 0)
        return r;
    const double fx = double(x - area.left) / area.width;
    switch (handle) {
    case RampHandle::None:
        break;
    case RampHandle::Threshold:
        // Only the threshold changes. The ramp is a width measured from it, so the slope keeps its
        // steepness and its end moves along: threshold 0.25 with ramp 0.4 ends at 0.65, and after
        // a move to 0.35 it ends at 0.75.
        r.threshold = std::clamp(fx, 0.0, 1.0);
        break;
    case RampHandle::RampEnd:
        r.maximum = std::clamp(double(area.bottom() - y) / area.height, 0.0, 1.0);
        // The pointer sets the end of the slope, the ramp stores its width: a pointer at 0.65 with
        // the threshold at 0.25 gives 0.4.
        r.ramp = std::min(fx - r.threshold, 1.0);
        // A pointer left of the threshold would give a negative width, so the slope stands upright
        // at the threshold instead. A positive offset in the parameters can have made the
        // threshold negative; that is lifted to 0 here too.
        if (r.ramp < 0.0) {
            r.ramp = 0.0;
            if (r.threshold < 0.0)
                r.threshold = 0.0;
        }
        break;
    }
    return r;
}

// ---- the arrangement ------------------------------------------------------------------------

DefineSize RenderDefineMeasures::SizeOf(unsigned id) const {
    // An id without a measure gets an empty size. RowPlacer relies on this when it measures the
    // zero ids of missing controls, which then add nothing to a column.
    for (const auto& [controlId, size] : sizes)
        if (controlId == id)
            return size;
    return {};
}

// Null means that the arrangement does not show the control. The result points into the list of
// shown controls, so it holds only while that list is left unchanged.
const DefineRect* RenderDefineArrangement::Find(unsigned id) const {
    for (const auto& [controlId, rect] : shown)
        if (controlId == id)
            return &rect;
    return nullptr;
}

namespace {

constexpr int kInset = 10;       // rows start this far inside a frame's left edge
constexpr int kFirstRow = 30;    // the first row below a frame's top
constexpr int kColumnGap = 5;    // between columns
constexpr int kFrameClose = 10;  // a frame ends this far below its last row
constexpr int kFrameGap = 10;    // between frames
constexpr int kLightGap = 5;     // between the light rows and the light position rows
// Two insets of 10 and four column gaps of 5 make the 40; a change of kInset or kColumnGap has to
// be carried over here.
constexpr int kSliderSpare = 40; // frame width less the columns: insets and gaps
constexpr int kButtonGap = 6;    // between the buttons beside the list

// Places the rows of one frame after another.
class RowPlacer {
public:
    // Measures all rows of the table, not just those that will be placed, so columns and row
    // height stay put when groups are switched on or off. It keeps references to both arguments,
    // which must outlive it.
    RowPlacer(const RenderDefineMeasures& m, RenderDefineArrangement& out) : m_m(m), m_out(out) {
        std::array<int, 5> widest{};
        for (const RenderDefineRow& row : kRenderDefineRows) {
            const unsigned ids[] = {row.label, row.slider, row.edit, row.spin, row.colourButton};
            for (std::size_t c = 0; c < 5; ++c) {
                const DefineSize s = m.SizeOf(ids[c]);
                widest[c] = std::max(widest[c], s.width);
                m_rowHeight = std::max(m_rowHeight, s.height);
            }
        }
        m_widths = widest;
        // The slider column takes what the other columns leave of the frame, and its measured
        // width is ignored. A frame of 400 with columns of 80, 50, 15 and 30 leaves 400 - 175 - 40
        // = 185; a frame that is too narrow leaves 0.
        m_widths[1] = std::max(0, m.listFrame.width - widest[0] - widest[2] - widest[3] -
                                      widest[4] - kSliderSpare);
        int x = m.listFrame.left + kInset;
        for (std::size_t c = 0; c < 5; ++c) {
            m_x[c] = x;
            x += m_widths[c] + kColumnGap;
        }
    }
    int SliderWidth() const { return m_widths[1]; }
    int RowStart() const { return m_x[0]; }
    // From the slider column's left to the colour column's right.
    int AreaLeft() const { return m_x[1]; }
    int AreaRight() const { return m_x[4] + m_widths[4]; }
    int Y() const { return m_y; }

    // Starts a frame and moves the row position to its first row. Rows placed before the matching
    // EndFrame belong to this frame.
    void BeginFrame(unsigned frame, int top) {
        m_frame = frame;
        m_frameTop = top;
        m_y = top + kFirstRow;
    }
    // The frame is entered after its rows because its height is known only now. With top 100 and
    // two rows of 24, rows start at 130, the bottom is 130 + 48 + 10 = 188 and the height 88. The
    // returned bottom places the next frame.
    int EndFrame() {
        const int bottom = m_y + kFrameClose;
        Show(m_frame, {m_m.listFrame.left, m_frameTop, m_m.listFrame.width, bottom - m_frameTop});
        return bottom;
    }
    // The row's controls in their columns, each centred vertically; the colour column holds
    // `colourButton` when given (the row's own otherwise).
    void PlaceRow(const RenderDefineRow& row, std::optional<unsigned> colourButton = {}) {
        // An id of 0 passed as colour button leaves the column empty, whereas passing nothing
        // falls back to the row's own button.
        const unsigned ids[] = {row.label, row.slider, row.edit, row.spin,
                                colourButton ? *colourButton : row.colourButton};
        for (std::size_t c = 0; c < 5; ++c) {
            if (ids[c] == 0)
                continue;
            const DefineSize s = m_m.SizeOf(ids[c]);
            // Only the slider is stretched to its column; the other controls keep their measured
            // width and start at the column's left.
            const int w = c == 1 ? m_widths[1] : s.width;
            Show(ids[c], {m_x[c], m_y + (m_rowHeight - s.height) / 2, w, s.height});
        }
        m_y += m_rowHeight;
    }
    void Skip(int pixels) { m_y += pixels; }
    void Show(unsigned id, const DefineRect& rect) { m_out.shown.emplace_back(id, rect); }
    int RowHeight() const { return m_rowHeight; }

private:
    const RenderDefineMeasures& m_m;
    RenderDefineArrangement& m_out;
    std::array<int, 5> m_widths{};
    std::array<int, 5> m_x{};
    int m_rowHeight = 0;
    unsigned m_frame = 0;
    int m_frameTop = 0;
    int m_y = 0;
};

void PlaceChannelRow(const RenderDefineMeasures& m, RowPlacer& rows, int channels) {
    namespace Row = RenderDefineRowIndex;
    const int height = m.SizeOf(Id::kChannelButtons[0]).height;
    const int rowTop = rows.Y();
    // The channel buttons may take more height than an ordinary row. The taller of the two is
    // reserved, and both the label and the block of buttons are centred in it.
    const int used = std::max(rows.RowHeight(), ChannelButtonsHeight(height, channels));
    const DefineSize label = m.SizeOf(kRenderDefineRows[Row::kChannel].label);
    rows.Show(kRenderDefineRows[Row::kChannel].label,
              {rows.RowStart(), rowTop + (used - label.height) / 2, label.width, label.height});
    const std::vector<DefineRect> places = PlaceChannelButtons(
        rows.AreaLeft(), rowTop + (used - ChannelButtonsHeight(height, channels)) / 2,
        rows.AreaRight() - rows.AreaLeft(), height, channels);
    // The last place belongs to the button for all channels, the ones before it to the channels in
    // order. Comparing i + 1 rather than size - 1 avoids an unsigned wrap when the list is empty.
    for (std::size_t i = 0; i + 1 < places.size(); ++i)
        rows.Show(Id::kChannelButtons[i], places[i]);
    if (!places.empty())
        rows.Show(Id::kAllChannels, places.back());
    rows.Skip(used);
}

} // namespace

// Computes positions from the measures and the state alone and touches no window. A control that
// is not entered in the result is meant to be hidden, so each condition below decides about
// visibility as well as about space.
RenderDefineArrangement ArrangeRenderDefineControls(const RenderDefineMeasures& m,
                                                    const RenderDefineLayoutState& s) {
    namespace Row = RenderDefineRowIndex;
    RenderDefineArrangement out;
    const auto& rowsOf = kRenderDefineRows;
    out.shown.emplace_back(Id::kListFrame, m.listFrame);
    out.shown.emplace_back(Id::kDefine, m.defineButton);
    // The gap above the list is used again as the gap below the last frame.
    const int margin = m.listFrame.top;
    if (!s.definitionShown) {
        out.dialogHeight = std::max(m.listFrame.bottom(), m.defineButton.bottom()) + margin;
    } else {
        RowPlacer rows(m, out);
        const RenderDefineGroups& g = s.groups;

        rows.BeginFrame(Id::kLightFrame, m.listFrame.bottom() + kFrameGap);
        if (g.light) {
            rows.PlaceRow(rowsOf[Row::kLightAmbient]);
            rows.PlaceRow(rowsOf[Row::kDirectional]);
        }
        // The background does not depend on a group, so the light frame has at least this row.
        rows.PlaceRow(rowsOf[Row::kBackground]);
        if (g.light)
            rows.Skip(kLightGap);
        if (g.lightPosition) {
            rows.PlaceRow(rowsOf[Row::kLightDistance]);
            rows.PlaceRow(rowsOf[Row::kAzimuth]);
            rows.PlaceRow(rowsOf[Row::kElongation]);
        }
        int bottom = rows.EndFrame();

        rows.BeginFrame(Id::kMaterialFrame, bottom + kFrameGap);
        if (s.channels > 1)
            PlaceChannelRow(m, rows, s.channels);
        // The check box has a row of its own and is aligned with the right edge of the colour
        // column.
        const DefineSize check = m.SizeOf(Id::kUseChannelColors);
        rows.Show(Id::kUseChannelColors,
                  {rows.AreaRight() - check.width, rows.Y() + (rows.RowHeight() - check.height) / 2,
                   check.width, check.height});
        rows.Skip(rows.RowHeight());
        // With channel colours in use the two material colour buttons disappear. The id 0 is
        // passed explicitly for that, since an empty optional would bring the row's own button
        // back.
        const bool colours = !s.useChannelColors;
        if (g.material)
            rows.PlaceRow(rowsOf[Row::kMaterialAmbient],
                          colours ? std::optional<unsigned>(Id::kMaterialAmbientColour)
                                  : std::optional<unsigned>(0u));
        const std::optional<unsigned> specular =
            colours ? std::optional<unsigned>(Id::kMaterialSpecularColour)
                    : std::optional<unsigned>(0u);
        // Without the material group the specular colour button is still offered, on a plain
        // colour row instead of the specular slider's row.
        if (!g.material) {
            rows.PlaceRow(rowsOf[Row::kColour], specular);
        } else {
            rows.PlaceRow(rowsOf[Row::kSpecular], specular);
            rows.PlaceRow(rowsOf[Row::kShininess]);
        }
        if (g.transparency) {
            rows.PlaceRow(rowsOf[Row::kThreshold]);
            rows.PlaceRow(rowsOf[Row::kRamp]);
            rows.PlaceRow(rowsOf[Row::kMaximum]);
            // The graph is sized from the slider width and starts 15 percent of it into the frame.
            // A slider of 200 gives a left offset of 30, a width of 170 + 5 - 30 = 145 and a
            // height of 140.
            const int slider = rows.SliderWidth();
            out.graph.left = rows.RowStart() + slider * 15 / 100;
            out.graph.top = rows.Y() + kColumnGap;
            out.graph.width = rows.RowStart() + slider * 85 / 100 + kColumnGap - out.graph.left;
            out.graph.height = slider * 70 / 100;
            rows.Skip(kColumnGap + out.graph.height);
        }
        bottom = rows.EndFrame();

        rows.BeginFrame(Id::kProjectionFrame, bottom + kFrameGap);
        if (g.projection)
            rows.PlaceRow(rowsOf[Row::kViewAngle]);
        rows.PlaceRow(rowsOf[Row::kProjectionDistance]);
        bottom = rows.EndFrame();

        // The two buttons copy the size and left edge of the Define button and are stacked under
        // it: with top 40 and height 24 they start at 70 and 100.
        DefineRect below = m.defineButton;
        for (unsigned id : {Id::kAddToList, Id::kRemove}) {
            below.top = below.bottom() + kButtonGap;
            rows.Show(id, below);
        }
        out.dialogHeight = bottom + margin;
    }
    // The dialog moves up by what sticks out below the desktop, but not past the top of the
    // screen. Top 300, height 600 and desktop bottom 800 give 100; top 50 and height 900 overhang
    // by 150 and give 50. The inner max keeps the clamp's limits in order for a negative top.
    const int overhang = m.dialogTop + out.dialogHeight - m.desktopBottom;
    out.moveUp = std::clamp(overhang, 0, std::max(0, m.dialogTop));
    return out;
}

// ---- the dialog -----------------------------------------------------------------------------

CRenderDefineDialog::CRenderDefineDialog() : CDisplayDialog(kTopOffset) {}

CRenderDefineDialog::~CRenderDefineDialog() = default;

// The parameters are loaded first because the material and ramp copies are derived from them, and
// the models are read last.
bool CRenderDefineDialog::Open() {
    m_parameters.LoadFromRegistry();
    // The present state serves as the default, so it stays when nothing has been stored yet.
    m_definitionShown =
        GetProfileLong(render3d_keys::kSection, kDefineKey, m_definitionShown ? 1 : 0, 0, 1) != 0;
    ReadCurrentValues();
    m_open = FillList();
    return m_open;
}

RenderDefineLayoutState CRenderDefineDialog::LayoutState() const {
    return {m_definitionShown, m_groups, m_channelCount, m_parameters.useChannelColors != 0};
}

// Parameters must exist for the last channel before the copies are read. A selected channel that
// no longer exists falls back to -1, which is passed on as the channel from then on.
void CRenderDefineDialog::SetChannelCount(std::int32_t count) {
    m_channelCount = std::max<std::int32_t>(0, count);
    if (m_channelCount > 0)
        (void)m_parameters.EnsureChannel(m_channelCount - 1);
    if (m_currentChannel >= m_channelCount)
        m_currentChannel = -1;
    ReadCurrentValues();
    RefreshWindow();
}

// Limits, stores and shows the distance but posts no kProjectionChanged itself, unlike an edit
// that goes through OnValueChanged.
void CRenderDefineDialog::SetProjectionDistance(double distance) {
    m_parameters.projectionDistance = ClampRenderDefineValue(Value::ProjectionDistance, distance);
    Save();
    RefreshWindow();
}

void CRenderDefineDialog::SetGroups(const RenderDefineGroups& groups) {
    if (groups == m_groups)
        return;
    m_groups = groups;
    RefreshWindow();
}

void CRenderDefineDialog::ShowLightAndMaterialGroups() {
    SetGroups({true, false, false, true, false});
}

void CRenderDefineDialog::ShowShadingGroups() {
    SetGroups({true, true, true, true, false});
}

void CRenderDefineDialog::ShowProjectionAndTransparencyGroups() {
    SetGroups({false, false, true, false, true});
}

void CRenderDefineDialog::ShowTransparencyGroup() {
    SetGroups({false, false, false, false, true});
}

// Light and projection values point straight into the parameters; material and ramp values point
// to the copies for the current channel. After writing through the pointer the caller has to call
// OnValueChanged, which carries those copies over and saves. Value::None gives null.
double* CRenderDefineDialog::BoundVariable(RenderDefineValue value) {
    switch (value) {
    case Value::LightAmbient:
        return &m_parameters.lightAmbient;
    case Value::LightDirectional:
        return &m_parameters.lightDirectional;
    case Value::LightDistance:
        return &m_parameters.lightDistance;
    case Value::LightAzimuth:
        return &m_parameters.lightAzimuth;
    case Value::LightElongation:
        return &m_parameters.lightElongation;
    case Value::Threshold:
        return &m_ramp.threshold;
    case Value::Maximum:
        return &m_ramp.maximum;
    case Value::Ramp:
        return &m_ramp.ramp;
    case Value::MaterialAmbient:
        return &m_materialAmbient;
    case Value::MaterialSpecular:
        return &m_materialSpecular;
    case Value::MaterialShininess:
        return &m_materialShininess;
    case Value::ProjectionAngle:
        return &m_parameters.projectionAngle;
    case Value::ProjectionDistance:
        return &m_parameters.projectionDistance;
    case Value::None:
        break;
    }
    return nullptr;
}

// Refreshes the copies that the material and ramp controls edit. It has to follow each change of
// the channel or the parameters, or the next edit would write the old channel's values into the
// new one.
void CRenderDefineDialog::ReadCurrentValues() {
    const std::int32_t c = m_currentChannel;
    m_materialAmbient = m_parameters.GetMaterialAmbient(c);
    m_materialSpecular = m_parameters.GetMaterialSpecular(c);
    m_materialShininess = m_parameters.GetMaterialShininess(c);
    m_ramp = RampFromTransparency(m_parameters.GetTransparencyOffset(c),
                                  m_parameters.GetTransparencyAscent(c),
                                  m_parameters.GetTransparencyMaximum(c));
}

// Writes the converted line and leaves m_ramp as it is, so a ramp dragged to zero width keeps its
// threshold and maximum for the rest of the drag, although the stored maximum is 0 meanwhile.
void CRenderDefineDialog::StoreRamp() {
    const TransparencyLine line = TransparencyFromRamp(m_ramp);
    const std::int32_t c = m_currentChannel;
    (void)m_parameters.SetTransparencyOffset(c, line.offset);
    (void)m_parameters.SetTransparencyAscent(c, line.ascent);
    (void)m_parameters.SetTransparencyMaximum(c, line.maximum);
}

void CRenderDefineDialog::Save() {
    m_parameters.SaveToRegistry();
}

// Follows a write through BoundVariable. In each branch the parameters are brought up to date and
// saved before the owner is told, so an owner that reads them finds the new values.
void CRenderDefineDialog::OnValueChanged(RenderDefineValue value) {
    if (IsLightValue(value)) {
        Save();
        NotifyOwner(Cmd::kLightChanged);
    } else if (IsMaterialValue(value)) {
        const std::int32_t c = m_currentChannel;
        // Only the property that changed is written for the channel. The default case is the
        // shininess, as IsMaterialValue admits no fourth value.
        switch (value) {
        case Value::MaterialAmbient:
            (void)m_parameters.SetMaterialAmbient(c, m_materialAmbient);
            break;
        case Value::MaterialSpecular:
            (void)m_parameters.SetMaterialSpecular(c, m_materialSpecular);
            break;
        default:
            (void)m_parameters.SetMaterialShininess(c, m_materialShininess);
            break;
        }
        Save();
        NotifyOwner(Cmd::kMaterialChanged);
    } else if (IsRampValue(value)) {
        StoreRamp();
        Save();
        NotifyOwner(Cmd::kTransparencyChanged);
        // The graph depends on all three ramp values, so it has to be shown anew here.
        RefreshWindow();
    } else if (value == Value::ProjectionAngle || value == Value::ProjectionDistance) {
        Save();
        NotifyOwner(Cmd::kProjectionChanged);
    }
}

// An index out of range selects -1: with three channels, 3 and -5 both do. The copies are read
// again before the window shows them.
void CRenderDefineDialog::SelectChannel(std::int32_t channel) {
    m_currentChannel = channel < 0 || channel >= m_channelCount ? -1 : channel;
    ReadCurrentValues();
    RefreshWindow();
}

void CRenderDefineDialog::SetUseChannelColors(bool on) {
    m_parameters.useChannelColors = on ? 1 : 0;
    Save();
    RefreshWindow();
    NotifyOwner(Cmd::kUseChannelColorsChanged);
}

void CRenderDefineDialog::ToggleDefine() {
    m_definitionShown = !m_definitionShown;
    (void)WriteProfileLong(render3d_keys::kSection, kDefineKey, m_definitionShown ? 1 : 0);
    RefreshWindow();
}

// The material colours are those of the current channel; the light and background colours are
// shared by all channels. An unknown id gives 0.
std::uint32_t CRenderDefineDialog::ButtonColour(unsigned buttonId) {
    switch (buttonId) {
    case Id::kLightAmbientColour:
        return m_parameters.lightAmbientColor;
    case Id::kLightDiffuseColour:
        return m_parameters.lightDiffuseColor;
    case Id::kBackgroundColour:
        return m_parameters.backgroundColor;
    case Id::kMaterialAmbientColour:
        return m_parameters.GetMaterialAmbientColor(m_currentChannel);
    case Id::kMaterialSpecularColour:
        return m_parameters.GetMaterialSpecularColor(m_currentChannel);
    default:
        return 0;
    }
}

// Returns true only when a colour was confirmed; without a colour callback nothing happens at all.
bool CRenderDefineDialog::PickColour(unsigned buttonId) {
    if (!m_askColour)
        return false;
    // The custom colours persist in the profile, one key each, as 24-bit numbers with white as the
    // default.
    CustomColours customs{};
    for (std::size_t i = 0; i < customs.size(); ++i)
        customs[i] = std::uint32_t(
            GetProfileLong(kRenderSection, CustomColourKey(i).c_str(), 0xFFFFFF, 0, 0xFFFFFF));
    // While the question is open, SetRequested, SetAvailable and SetDocumentActive report success
    // without acting, so the dialog's state does not change under it.
    m_busy = true;
    const std::optional<std::uint32_t> chosen = m_askColour(ButtonColour(buttonId), customs);
    m_busy = false;
    if (chosen) {
        // The callback may have changed the custom colours; they are written back only after a
        // confirmation.
        for (std::size_t i = 0; i < customs.size(); ++i)
            (void)WriteProfileLong(kRenderSection, CustomColourKey(i).c_str(),
                                   std::int32_t(customs[i] & 0xFFFFFF));
        const std::uint32_t colour = *chosen & 0xFFFFFF;
        bool material = false;
        switch (buttonId) {
        case Id::kLightAmbientColour:
            m_parameters.lightAmbientColor = colour;
            break;
        case Id::kLightDiffuseColour:
            m_parameters.lightDiffuseColor = colour;
            break;
        case Id::kBackgroundColour:
            m_parameters.backgroundColor = colour;
            break;
        case Id::kMaterialAmbientColour:
            (void)m_parameters.SetMaterialAmbientColor(m_currentChannel, colour);
            material = true;
            break;
        case Id::kMaterialSpecularColour:
            (void)m_parameters.SetMaterialSpecularColor(m_currentChannel, colour);
            material = true;
            break;
        default:
            break;
        }
        // The background colour is reported together with the light colours.
        NotifyOwner(material ? Cmd::kMaterialChanged : Cmd::kLightChanged);
    }
    // Saved whether confirmed or not, as the colour dialog leaves it.
    Save();
    RefreshWindow();
    return chosen.has_value();
}

// A drag starts here, and the handle is fixed until EndRampDrag even if the pointer later comes
// nearer to the other one. False means the press was outside the area, and the following drag
// calls then do nothing.
bool CRenderDefineDialog::BeginRampDrag(const RampGraphArea& area, int x, int y) {
    m_dragged = PickRampHandle(area, m_ramp, x, y);
    return m_dragged != RampHandle::None;
}

// Each move updates the parameters and tells the owner, so the picture can follow, but the
// registry is written only once, by EndRampDrag.
void CRenderDefineDialog::DragRamp(const RampGraphArea& area, int x, int y) {
    if (m_dragged == RampHandle::None)
        return;
    m_ramp = DragRampHandle(area, m_ramp, m_dragged, x, y);
    StoreRamp();
    RefreshWindow();
    NotifyOwner(Cmd::kTransparencyChanged);
}

void CRenderDefineDialog::EndRampDrag() {
    // A release without a drag under way must not save.
    if (m_dragged == RampHandle::None)
        return;
    Save();
    m_dragged = RampHandle::None;
}

// Rebuilds the models from the folder. Index 0 is always the default model and the readable files
// follow, so an index into the list is not an index into the files. Former model pointers are
// invalid afterwards.
bool CRenderDefineDialog::FillList() {
    m_models.clear();
    m_models.push_back(std::make_unique<CRender3dParameters>()); // "Default"
    for (const std::string& path : ListDialogFolderFiles(kRenderFolderName, kRenderFileExtension)) {
        auto model = std::make_unique<CRender3dParameters>();
        if (model->ReadRenderFile(path, true)) // unreadable models are left out silently
            m_models.push_back(std::move(model));
    }
    // After a removal the selected index may lie past the end; then nothing is selected.
    if (m_selection >= std::int32_t(m_models.size()))
        m_selection = -1;
    return true;
}

// Copies the chosen model into the live parameters. An index out of range only clears the
// selection and leaves the parameters as they are.
void CRenderDefineDialog::OnListSelChange(std::int32_t index) {
    m_selection = index >= 0 && index < std::int32_t(m_models.size()) ? index : -1;
    if (m_selection >= 0) {
        // The picture keeps its projection.
        const double angle = m_parameters.projectionAngle;
        const double distance = m_parameters.projectionDistance;
        (void)m_parameters.CopyFrom(*m_models[std::size_t(m_selection)]);
        m_parameters.projectionAngle = angle;
        m_parameters.projectionDistance = distance;
        // The model may describe fewer channels than the picture has, so the missing ones are
        // added before the copies are read.
        if (m_channelCount > 0)
            (void)m_parameters.EnsureChannel(m_channelCount - 1);
        ReadCurrentValues();
        NotifyOwner(Cmd::kShadingModelChosen);
    }
    Save();
    RefreshWindow();
}

// Saves the current parameters as a new model under the name the user gives. False covers a
// cancelled question, a name that yields no file and a failed write alike.
bool CRenderDefineDialog::AddModel() {
    if (!m_askName)
        return false;
    m_busy = true;
    const std::optional<std::string> name = m_askName();
    bool added = false;
    std::string path;
    // The tests run in this order and stop at the first failure, so the parameters take the new
    // name and file name only when a path was made and lies directly in a render folder.
    if (name &&
        MakeNewDialogFileName(kRenderFolderName, kRenderFileExtension, *name,
                              DisplayDialogError::kCannotWriteModelData, path) &&
        IsInRenderFolder(path)) {
        (void)m_parameters.name.Assign(name->c_str());
        (void)m_parameters.fileName.Assign(path.c_str());
        added = m_parameters.WriteRenderFile(path, false);
        // The list is read again only after a successful write, which is how the new model gets
        // into it.
        if (added)
            (void)FillList();
    }
    m_busy = false;
    RefreshWindow();
    return added;
}

bool CRenderDefineDialog::Remove() {
    if (!IsRemoveEnabled() || m_selection >= std::int32_t(m_models.size()))
        return false;
    const std::string path = m_models[std::size_t(m_selection)]->fileName.GetString();
    // A model without a file has nothing to delete, and the folder test keeps the deletion to
    // files directly in a render folder, whatever path the model carries.
    if (path.empty() || !IsInRenderFolder(path))
        return false;
    std::error_code error;
    // This overload reports through the error code instead of throwing. A file that is already
    // gone sets no error and so counts as removed; the list is read again in either case.
    std::filesystem::remove(path, error);
    (void)FillList();
    RefreshWindow();
    return !error;
}

// An id of 0 is posted as the choice of a shading model.
void CRenderDefineDialog::NotifyOwner(std::int32_t id) {
    PostToOwner(id == 0 ? Cmd::kShadingModelChosen : id);
}

// Here and in the two methods below, the busy flag ends the expression early: true is returned and
// the base class is not called, so the request is dropped, not postponed.
bool CRenderDefineDialog::SetRequested(bool on) {
    return m_busy || CDisplayDialog::SetRequested(on);
}

bool CRenderDefineDialog::SetAvailable(bool on) {
    return m_busy || CDisplayDialog::SetAvailable(on);
}

bool CRenderDefineDialog::SetDocumentActive(bool on) {
    return m_busy || CDisplayDialog::SetDocumentActive(on);
}

} // namespace ostra
