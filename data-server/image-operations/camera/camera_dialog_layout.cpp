// The camera window's layout for the capabilities of a driver.
#include <data-server/image-operations/camera/camera_dialog_layout.h>

#include <data-server/image-operations/camera/camera_dialog_controls.h>
#include <data-server/image-operations/camera/frame_grabber.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace ostra {

// Asks the driver everything once and keeps the answers as plain values, so the layout itself
// never calls a driver.
GrabberCapabilities GrabberCapabilities::Of(CFrameGrabber& grabber) {
    GrabberCapabilities c;
    c.sim = grabber.HasSim();
    c.exposureSteps = grabber.GetExposureStepCount();
    c.inputGain = grabber.HasInputGain();
    c.autoInputGain = grabber.HasAutoInputGain();
    c.brightnessContrast = grabber.HasBrightnessContrast();
    c.hueSaturation = grabber.HasHueSaturation();
    c.colourBalance = grabber.HasColourBalance();
    c.levels = grabber.HasLevels();
    c.binning = grabber.HasBinning();
    c.sensorWidth = grabber.GetSensorWidth();
    c.sensorHeight = grabber.GetSensorHeight();
    return c;
}

namespace {

namespace C = CameraControl;
namespace R = CameraRow;

// Leaves out the zero ids: in() would not find id 0 and would mark the whole layout as missing a
// control. kSizeX {2021, 0, 2047, 2048} gives 2021, 2047, 2048.
std::vector<unsigned> ControlsOf(const CameraValueRow& row) {
    std::vector<unsigned> ids;
    for (unsigned id : {row.label, row.slider, row.edit, row.spin})
        if (id != 0)
            ids.push_back(id);
    return ids;
}

// Builds the result control by control from the description's rectangles, with a cursor m_y that
// runs down the value rows. It keeps a reference to the caller's map, which must outlive it.
class Layouter {
public:
    Layouter(const std::map<unsigned, LayoutRect>& controls) : m_in(controls) {}

    bool missing() const { return m_missing; }
    CameraLayout& out() { return m_out; }

    // An unknown id gives an empty rectangle and sets m_missing for good, so the placing code can
    // run on without checks; LayoutForGrabber tests the flag once at the end.
    const LayoutRect& in(unsigned id) {
        static const LayoutRect none;
        auto it = m_in.find(id);
        if (it == m_in.end()) {
            m_missing = true;
            return none;
        }
        return it->second;
    }
    // The first call for an id starts from the description's rectangle, visible and enabled; later
    // calls return the same entry, so changes add up. A control that is only placed therefore
    // shows.
    ControlPlace& place(unsigned id) {
        auto [it, added] = m_out.controls.try_emplace(id);
        if (added)
            it->second.rect = in(id);
        return it->second;
    }
    void show(unsigned id, bool on) {
        ControlPlace& p = place(id);
        p.visible = on;
        p.enabled = on;
    }
    int heightOf(std::initializer_list<unsigned> ids) {
        int h = 0;
        for (unsigned id : ids)
            h = std::max(h, in(id).Height());
        return h;
    }
    int heightOf(const std::vector<unsigned>& ids) {
        int h = 0;
        for (unsigned id : ids)
            h = std::max(h, in(id).Height());
        return h;
    }
    // The control keeps its left edge and height, centred on a band `height` high at `top`.
    void moveTo(unsigned id, int top, int height) {
        // Height comes from the description, not from the entry, so repeated moves do not drift. A
        // control 20 high on a band 24 high at 100 gets top 102 and bottom 122. Left and right
        // stay as the entry has them, even when already changed.
        ControlPlace& p = place(id);
        const LayoutRect& r = in(id);
        p.rect.top = top + (height - r.Height()) / 2;
        p.rect.bottom = p.rect.top + r.Height();
    }

    // Rows of one group, each shown or hidden with `on`; visible rows move down from the cursor.
    void group(std::initializer_list<CameraValueRow> rows, bool on,
               std::initializer_list<unsigned> extra = {}) {
        // The extras stand on the first row only and count towards its height.
        std::vector<unsigned> extras(extra);
        // A hidden group returns before beginGroup(), so it costs neither height nor gap and the
        // next visible group moves up into its place.
        if (!on) {
            for (const CameraValueRow& row : rows)
                for (unsigned id : ControlsOf(row))
                    show(id, false);
            for (unsigned id : extras)
                show(id, false);
            return;
        }
        beginGroup();
        bool first = true;
        for (const CameraValueRow& row : rows) {
            std::vector<unsigned> ids = ControlsOf(row);
            if (first)
                ids.insert(ids.end(), extras.begin(), extras.end());
            const int height = heightOf(ids);
            for (unsigned id : ids) {
                show(id, true);
                moveTo(id, m_y, height);
            }
            endRow(height);
            first = false;
        }
    }
    void beginGroup() {
        // The gap goes before a group, not after it, so the first visible group starts exactly at
        // the cursor and no gap trails the last one.
        if (m_anyGroup)
            m_y += kGroupGap;
        m_anyGroup = true;
    }
    // m_lastBottom is the end of the last row placed; unlike m_y it takes in neither a group gap
    // nor a setY().
    void endRow(int height) {
        m_y += height;
        m_lastBottom = m_y;
    }
    int y() const { return m_y; }
    void setY(int y) { m_y = y; }
    int lastBottom() const { return m_lastBottom; }

private:
    const std::map<unsigned, LayoutRect>& m_in;
    CameraLayout m_out;
    bool m_missing = false;
    bool m_anyGroup = false;
    int m_y = 0;
    int m_lastBottom = 0;
};

void PlaceTopButtons(Layouter& l) {
    const LayoutRect& holder = l.in(C::kTopPlaceholder);
    // The placeholder is only measured and gets no entry in the result. With an odd inner width
    // "Config" takes the spare pixel: inner 2 to 103 gives "Setup" 2 to 52 and "Config" 52 to 103.
    const LayoutRect inner{holder.left + kPlaceholderInset, holder.top + kPlaceholderInset,
                           holder.right - kPlaceholderInset, holder.bottom - kPlaceholderInset};
    const int half = inner.Width() / 2;
    l.place(C::kSetup).rect = {inner.left, inner.top, inner.left + half, inner.bottom};
    l.place(C::kConfig).rect = {inner.left + half, inner.top, inner.right, inner.bottom};
}

// The lowest bottom of the visible grab buttons (and "&Close").
int PlaceGrabButtons(Layouter& l) {
    // The buttons take their left, right and height from "&Close", whatever the description gives
    // them. With "&Close" at 10 to 30, kNew lies at 30 to 50 and kContinuous at 90 to 110, which
    // is the result.
    const LayoutRect& close = l.in(C::kClose);
    l.place(C::kClose);
    int lowest = close.bottom;
    int top = close.top;
    for (unsigned id :
         {C::kNew, C::kSingle, C::kStop, C::kContinuous, C::kExposeDark, C::kExposeWhite}) {
        top += close.Height();
        ControlPlace& p = l.place(id);
        p.rect = {close.left, top, close.right, top + close.Height()};
        // The two hidden buttons come last in the stack, so they leave no hole between the visible
        // ones and do not count for the lowest bottom.
        const bool visible = id != C::kExposeDark && id != C::kExposeWhite;
        p.visible = visible;
        p.enabled = visible;
        if (visible)
            lowest = std::max(lowest, p.rect.bottom);
    }
    return lowest;
}

// Lays a grid of three equal steps: the label and size X on the first, size Y on the second, and a
// column of three presets for each kind over all three.
void PlaceFrameSizeBlock(Layouter& l) {
    l.beginGroup();
    const int button = l.heightOf({C::kPresetPower});
    const int sizeRow =
        std::max(l.heightOf(ControlsOf(R::kSizeX)), l.heightOf(ControlsOf(R::kSizeY)));
    // One step serves buttons and size rows alike, so that they line up. With a step of 24 at 200
    // the presets start at 200, 224 and 248, and the block ends at 272.
    const int step = std::max(button, sizeRow);
    const int top = l.y();
    l.show(C::kFrameSizeLabel, true);
    l.moveTo(C::kFrameSizeLabel, top, step);
    const unsigned columns[2][3] = {
        {C::kPresetPower, C::kPresetPowerHalf, C::kPresetPowerQuarter},
        {C::kPresetSensor, C::kPresetSensorHalf, C::kPresetSensorQuarter}};
    for (const auto& column : columns) {
        // Each column is aligned on the left edge of its first button, while every button keeps
        // its own width.
        const int left = l.in(column[0]).left;
        for (int i = 0; i < 3; ++i) {
            ControlPlace& p = l.place(column[i]);
            p.visible = p.enabled = true;
            const int width = l.in(column[i]).Width();
            p.rect.left = left;
            p.rect.right = left + width;
            l.moveTo(column[i], top + i * step, step);
        }
    }
    for (unsigned id : ControlsOf(R::kSizeX)) {
        l.show(id, true);
        l.moveTo(id, top, step);
    }
    for (unsigned id : ControlsOf(R::kSizeY)) {
        l.show(id, true);
        l.moveTo(id, top + step, step);
    }
    l.setY(top);
    l.endRow(3 * step);
}

void PlaceOffsetBlock(Layouter& l, const GrabberCapabilities& c) {
    l.beginGroup();
    const int top = l.y();
    // The sliders are left out of the rows, so a hidden slider cannot make a row higher.
    const std::vector<unsigned> xRow{R::kOffsetX.label, R::kOffsetX.edit, R::kOffsetX.spin};
    const std::vector<unsigned> yRow{R::kOffsetY.label, R::kOffsetY.edit, R::kOffsetY.spin};
    const int row = std::max(l.heightOf(xRow), l.heightOf(yRow));
    const LayoutRect& preview = l.in(C::kPreview);
    int height = 2 * row;
    // A sensor size of 0 would divide by zero, so the height then stays at two rows. The product
    // is formed in 64 bits because it can exceed 32. A preview 160 wide for a 1280 x 1024 sensor
    // becomes 128 high.
    if (c.sensorWidth > 0 && c.sensorHeight > 0)
        height = std::max(height, static_cast<int>(static_cast<std::int64_t>(preview.Width()) *
                                                   c.sensorHeight / c.sensorWidth));
    ControlPlace& p = l.place(C::kPreview);
    p.rect.top = top;
    p.rect.bottom = top + height;
    p.visible = false; // a placeholder: the window paints the preview in its place
    p.enabled = false;
    l.show(C::kOffsetLabel, true);
    l.moveTo(C::kOffsetLabel, top, row);
    for (unsigned id : xRow) {
        l.show(id, true);
        // Centres the row on a quarter of the height, the Y row on three quarters. With rows of
        // 24, a height of 128 puts them at 20 and 84 below top; the least height of 48 puts them
        // at 0 and 24, just touching.
        l.moveTo(id, top + height / 4 - row / 2, row);
    }
    for (unsigned id : yRow) {
        l.show(id, true);
        l.moveTo(id, top + (3 * height) / 4 - row / 2, row);
    }
    l.show(R::kOffsetX.slider, false);
    l.show(R::kOffsetY.slider, false);
    l.setY(top);
    l.endRow(height);
}

} // namespace

// The order of the calls is the order on the window, as each block starts where the cursor was
// left. Hidden controls are looked up too, so one that is missing also makes the result empty.
std::optional<CameraLayout> LayoutForGrabber(const GrabberCapabilities& c, bool autoGainOn,
                                             const std::map<unsigned, LayoutRect>& controls) {
    Layouter l(controls);
    PlaceTopButtons(l);
    const int lowestButton = PlaceGrabButtons(l);
    // The rows start at the mode label's place even when the mode row itself is hidden.
    l.setY(l.in(C::kModeLabel).top);

    const CameraValueRow mode{C::kModeLabel, 0, 0, 0};
    l.group({mode}, c.sim, {C::kModeNormal, C::kModeSim, C::kModeSimIntensity});
    l.group({R::kExposure}, c.exposureSteps > 1);
    l.group({R::kSimStep, R::kSimOffset, R::kSimLinearity}, c.sim);
    l.group({R::kInputGain}, c.inputGain, {C::kAutoInputGain});
    // Must follow the group call, which enables the whole row. Without automatic gain the "Auto"
    // box is hidden again, though it has already counted for the row's height.
    if (c.inputGain) {
        if (c.autoInputGain) {
            for (unsigned id : {R::kInputGain.slider, R::kInputGain.edit, R::kInputGain.spin})
                l.place(id).enabled = !autoGainOn;
        } else {
            l.show(C::kAutoInputGain, false);
        }
    }
    l.group({R::kBrightness, R::kContrast}, c.brightnessContrast);
    l.group({R::kHue, R::kSaturation}, c.hueSaturation);
    l.group({R::kRedBrightness, R::kRedContrast, R::kGreenBrightness, R::kGreenContrast,
             R::kBlueBrightness, R::kBlueContrast},
            c.colourBalance);
    l.group({R::kMinLevel, R::kMaxLevel}, c.levels);
    PlaceFrameSizeBlock(l);
    l.group({R::kBinning}, c.binning);
    PlaceOffsetBlock(l, c);

    // This refers to the description's rectangle, which stays unchanged when the entry below gets
    // its new bottom, so the difference can still be taken. From 400, a last row ending at 430
    // gives 436 and a change of 36; one ending at 370 gives -24, and the window shrinks.
    const LayoutRect& box = l.in(C::kGroupBox);
    const int bottom = std::max(l.lastBottom(), lowestButton) + kGroupBottomMargin;
    ControlPlace& group = l.place(C::kGroupBox);
    group.visible = false;
    group.enabled = false;
    group.rect.bottom = bottom;
    if (l.missing())
        return std::nullopt;
    CameraLayout layout = std::move(l.out());
    layout.windowHeightChange = bottom - box.bottom;
    return layout;
}

} // namespace ostra
