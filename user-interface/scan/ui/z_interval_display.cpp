// The Optical Slice form.
#include <user-interface/scan/ui/z_interval_display.h>

#include <user-interface/scan/ui/scan_control_p.h>

#include <user-interface/scan/scan_fkt.h>
#include <user-interface/scan/slice_channels.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/ui/forms/screen.h>
#include <platform/ui/twips.h>

#include <cmath>

namespace kyr710 {
namespace {

using internal::AddLabel;
using kyr7vba::IOstraRecording;

constexpr const char* kOpticalSliceCaption = "Optical Slice";
constexpr const char* kOpticalSliceUpdateError = "Scancontrol Update Error";
constexpr int kOpticalSliceWidth = 5760;
constexpr int kOpticalSliceHeight = 4650;
// The frame inside the form is 5760 - 240 = 5520 wide; the drawing starts at 120 and ends at 5400,
// so the margin is 120 on both sides.
constexpr int kDrawingWidth = 5280;
constexpr int kDrawingHeight = 2400;

int Twips(double units) {
    // Rounds to the nearest twip where a plain cast would cut off: 10.6 becomes 11, and -10.6
    // becomes -11.
    return static_cast<int>(std::lround(units));
}

} // namespace

// Creates the shapes and the label for every slot in advance; CalculateZDisplay then only places,
// colours and shows the ones it needs. The zMode function must not be empty, since it is called
// without a test on each redraw.
ZIntervalDisplay::ZIntervalDisplay(ShellForms& forms, std::function<bool()> zMode)
    : m_forms(forms), m_zMode(std::move(zMode)) {
    setObjectName("ZIntervalDisplay");
    setCaption(kOpticalSliceCaption);
    setWindowFlag(Qt::Tool, true);
    setTwipsSize(kOpticalSliceWidth, kOpticalSliceHeight);
    IntervalFrame = new platform::PackFrame(this);
    IntervalFrame->setCaption(kOpticalSliceCaption);
    platform::placeTwips(*IntervalFrame, 120, 60, kOpticalSliceWidth - 240,
                         kOpticalSliceHeight - 180);
    ZDisplayFrame = new QFrame(IntervalFrame);
    ZDisplayFrame->setObjectName("ZDisplayFrame");
    platform::placeTwips(*ZDisplayFrame, 120, 300, kDrawingWidth, kDrawingHeight);
    ZDisplayFrame->setAutoFillBackground(true);
    platform::setBackColor(*ZDisplayFrame, 0xFFFFFF);
    for (int k = 0; k < static_cast<int>(kOpticalSliceSlots); ++k) {
        for (const bool top : {true, false}) {
            auto* shape = new platform::Shape(ZDisplayFrame);
            // Both shapes of a slot get the same colour later, so the opposite hatching is what
            // tells the upper one from the lower.
            shape->setFillStyle(top ? platform::Shape::FillStyle::UpwardDiagonal
                                    : platform::Shape::FillStyle::DownwardDiagonal);
            shape->setBorderWidth(2);
            shape->hide();
            (top ? ShapeTop : ShapeBottom).add(k, shape);
        }
        // Only a starting place, for example 120 + 2 * 520 = 1160 for slot 2. A redraw moves the
        // label under its slice but keeps the top and height given here.
        ZResDescription.add(k, AddLabel(IntervalFrame, "", {120 + k * 520, 2760, 520, 255}));
    }
    AddLabel(IntervalFrame, "Stack Z Size :", {120, 3120, 1400, 255});
    LScanSize = AddLabel(IntervalFrame, "", {1550, 3120, 1400, 255});
    AddLabel(IntervalFrame, "Scale :", {3000, 3120, 900, 255});
    LScale = AddLabel(IntervalFrame, "", {3900, 3120, 1400, 255});
    CmdOptimalIntervall = new platform::PackButton(IntervalFrame);
    CmdOptimalIntervall->setCaption("Optimal Interval  ");
    platform::placeTwips(*CmdOptimalIntervall, 120, 3500, 2600, 480);
    CmdOptimalPinholes = new platform::PackButton(IntervalFrame);
    CmdOptimalPinholes->setCaption("Optimal Pinhole Diameter");
    platform::placeTwips(*CmdOptimalPinholes, 2820, 3500, 2580, 480);
    connect(CmdOptimalIntervall, &platform::PackButton::clicked, this,
            [this] { OnOptimalInterval(); });
    connect(CmdOptimalPinholes, &platform::PackButton::clicked, this,
            [this] { OnOptimalPinholes(); });
}

void ZIntervalDisplay::onLoad() {
    ShellState& state = m_forms.Functions().State();
    setTwipsSize(kOpticalSliceWidth, kOpticalSliceHeight);
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    // Forgets the stack size seen during an earlier showing, so the first event after loading is
    // compared with 0.
    m_lastFramesPerStack = 0;
    state.open.zIntervalDisplay = true;
    RestoreFormPosition(*this, state);
}

void ZIntervalDisplay::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    ShellState& state = m_forms.Functions().State();
    // The position is also saved on deactivation and loss of focus; this last save covers a form
    // that was moved and then closed.
    SaveFormPosition(*this, state);
    state.open.zIntervalDisplay = false;
}

void ZIntervalDisplay::onActivate() {
    // Redraws on each activation, so changes made to the recording while another window was active
    // show up here.
    DisplayAllData();
}

void ZIntervalDisplay::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void ZIntervalDisplay::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void ZIntervalDisplay::DisplayAllData() {
    CalculateZDisplay();
}

std::vector<SliceChannel> ZIntervalDisplay::Channels() {
    const ShellState& state = m_forms.Functions().State();
    // Read from the recording at each redraw and not kept, so channels switched on or off are
    // taken into account.
    return AcquiredSliceChannels(state.recording, state.pmtCount);
}

void ZIntervalDisplay::CalculateZDisplay() {
    // Leaves before anything is cleared: outside z mode the form keeps its last drawing and texts.
    if (!m_zMode())
        return;
    // Clears all slots first, because the new layout may fill fewer than the last one. Going from
    // four slices to two would otherwise leave two old ones standing, and a single frame would
    // leave them all.
    for (int k = 0; k < static_cast<int>(kOpticalSliceSlots); ++k) {
        ShapeTop[k]->hide();
        ShapeBottom[k]->hide();
        ZResDescription[k]->setCaption("");
    }
    try {
        const Object& recording = m_forms.Functions().State().recording;
        // A single frame has no neighbour to compare its slice with, so the drawing stays empty
        // and only the stack size below is refreshed.
        if (Call<IOstraRecording::FramesPerStack>(recording) > 1) {
            const std::vector<SliceChannel> channels = Channels();
            // The area is measured in twips, so the layout's results are in twips as well and need
            // only rounding before they are placed.
            const QRect area = platform::twipsGeometry(*ZDisplayFrame);
            m_layout = LayOutSlices(channels, area.width(), area.height(),
                                    Call<IOstraRecording::FrameSpacing>(recording));
            // A layout without a scale text leaves the previous caption in place.
            if (!m_layout.scale.empty())
                LScale->setCaption(QString::fromStdString(m_layout.scale));
            for (std::size_t k = 0; k < m_layout.placed.size(); ++k) {
                // Slice k uses the shapes and label with the same index, so a layout must not
                // place more than kOpticalSliceSlots slices.
                const SliceSlot& slot = m_layout.placed[k];
                const int i = static_cast<int>(k);
                for (platform::Shape* shape : {ShapeTop[i], ShapeBottom[i]}) {
                    // The two shapes share left edge, width, height and colour; only their tops
                    // differ, and that offset shows how neighbouring slices overlap or leave a
                    // gap.
                    const double top = shape == ShapeTop[i] ? slot.upperTop : slot.lowerTop;
                    platform::placeTwips(*shape, Twips(slot.left), Twips(top), Twips(slot.width),
                                         Twips(slot.height));
                    shape->setBorderColor(slot.color);
                    shape->setFillColor(slot.color);
                    shape->show();
                }
                platform::Label* label = ZResDescription[i];
                label->setCaption(QString::fromStdString(slot.thickness));
                label->setForeColor(slot.color);
                const QRect place = platform::twipsGeometry(*label);
                // The slot is measured from the drawing's left edge, but the label belongs to the
                // surrounding frame, where the drawing starts at 120; hence the addition. The
                // width never drops below 520, so a narrow slice still has room for its text: left
                // 1000 and width 300 give a label at 1120, 520 wide.
                platform::placeTwips(*label, Twips(slot.left) + 120, place.top(),
                                     std::max(520, Twips(slot.width)), place.height());
            }
            DisplayOptimalInterval();
        }
    } catch (const platform::DispatchException&) {
        // What was drawn so far stays.
    }
    // Stands outside the try block, so the stack size is refreshed even when there is one frame or
    // the drawing was broken off.
    DisplayScanSize();
}

void ZIntervalDisplay::DisplayOptimalInterval() {
    // Takes the text from m_layout, so it has to follow LayOutSlices.
    CmdOptimalIntervall->setCaption(QString::fromStdString(m_layout.optimalCaption));
}

void ZIntervalDisplay::DisplayScanSize() {
    try {
        // Both values are read before the caption is set; if either read fails, the old text
        // stays.
        const Object& recording = m_forms.Functions().State().recording;
        LScanSize->setCaption(QString::fromStdString(
            OpticalStackSizeText(Call<IOstraRecording::FrameSpacing>(recording),
                                 Call<IOstraRecording::FramesPerStack>(recording))));
    } catch (const platform::DispatchException&) {
    }
}

void ZIntervalDisplay::Update(const FullEvent& event) {
    try {
        // A value that cannot be turned into an integer counts as 0, so events with other kinds of
        // values still reach RefreshFor.
        const std::int32_t value = event.value.toI4().valueOr(0);
        // Chooses the cheapest sufficient refresh: nothing, the stack size text alone, or the
        // whole drawing.
        switch (RefreshFor(event.objectName, value, m_lastFramesPerStack)) {
        case SliceRefresh::None:
            break;
        case SliceRefresh::StackSize:
            DisplayScanSize();
            break;
        case SliceRefresh::All:
            CalculateZDisplay();
            break;
        }
    } catch (const platform::DispatchException&) {
        // A failed refresh goes to the trace and not to the user, because events can arrive in
        // quick succession and the next one may succeed.
        m_forms.Functions().ToolsModule().TraceText(kOpticalSliceUpdateError);
    }
}

namespace {

bool Scanning(const ShellState& state) {
    const Object& scancontrol = state.proxy(HardwareProxy::Scancontrol);
    // Without a scan control object nothing counts as scanning, and the two buttons stay usable.
    return scancontrol && Call<kyr7vba::IMavikScancontrol::IsScanning>(scancontrol);
}

} // namespace

void ZIntervalDisplay::OnOptimalInterval() {
    (void)m_forms.Guarded([&] {
        const ShellState& state = m_forms.Functions().State();
        // The interval must not change under a running scan, so the click is answered with a beep
        // at most and the recording stays as it is.
        if (Scanning(state)) {
            m_forms.Functions().ToolsModule().BeepIfEnabled();
            return;
        }
        // Writes the interval worked out by the last layout, the one the button's caption was made
        // from. Nothing is redrawn here; the drawing follows with the next CalculateZDisplay.
        Put<IOstraRecording::FrameSpacing>(state.recording, m_layout.optimalInterval);
    });
}

void ZIntervalDisplay::OnOptimalPinholes() {
    (void)m_forms.Guarded([&] {
        const ShellState& state = m_forms.Functions().State();
        if (Scanning(state)) {
            m_forms.Functions().ToolsModule().BeepIfEnabled();
            return;
        }
        // Created after the scan test, so a refused click does not show the hourglass. It lasts
        // until the end of the block and so covers the calculation, also when that throws.
        const platform::HourglassPointer hourglass;
        Call<kyr7vba::IKyr7Tools::CalculateOptimalPinholes>(state.kyr7Tools);
    });
}

} // namespace kyr710
