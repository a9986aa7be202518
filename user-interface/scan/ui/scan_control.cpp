// The Scan Control form: its frame, mode selectors, page switch, scan mode, objectives, property
// events and scan buttons.
#include <user-interface/scan/ui/ch_pinhole.h>
#include <user-interface/scan/ui/scan_control.h>
#include <user-interface/scan/ui/scan_control_p.h>
#include <user-interface/scan/ui/user_mavik_aom.h>

#include <user-interface/scan/scan_control_design.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/ui/forms/screen.h>
#include <platform/ui/forms/tab_pages.h>
#include <platform/ui/twips.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace kyr710 {
namespace {

using internal::kPageCaption;
using internal::kPageHeight;
using internal::kPageWidth;
using internal::kZoomFrameTop;
using internal::Literal;
using internal::Place;
using internal::Refreshing;
using internal::Silently;
using kyr7vba::IKyr7;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using Revolver = kyr7vba::IMavikObjectiveRevolver;
using V = platform::Variant;

// Keeps the selectors, the page on view and the scan buttons in line with the recording.
// ApplyScanMode writes the selectors to the recording, and DisplayScanMode reads the mode back and
// arranges the buttons to suit. SelectDisplayMode brings up one of the three pages and refreshes
// its controls, and Update turns server events into the smallest refresh that covers them.
// Refreshing raises m_refreshing for its scope, during which the selectors' handlers do nothing.
// Scan buttons other than fast XY, stop and finish mostly go through StopThenStart, which starts
// nothing until the running scan has stopped.
constexpr const char* kScanControlCaption = "Scan Control";
constexpr const char* kScanControlUpdateError = "Scancontrol Update Error";
constexpr int kChannelPageHeight = 7095;
constexpr std::int32_t kMotorized = 2;
// Goes with the factor 10 in ApplyScanMode, which puts the current slice half of this count into
// the stack; the two numbers have to change together.
constexpr int kSlicesOfANewStack = 20;

// Names that change the channels and tracks of the recording.
constexpr std::string_view kChannelNames[] = {
    "DataAcquire",   "DataColorRef",  "TrackAcquire", "RatioTrack1", "RatioTrack2",
    "RatioChannel1", "RatioChannel2", "TrackAddNew",  "TrackRemove", "MultiplexOrder"};

// Compares whole names, case included: "RatioTrack1" matches its entry, "RatioTrack" would not.
bool IsOneOf(const std::string& name, std::span<const std::string_view> names) {
    for (std::string_view candidate : names)
        if (name == candidate)
            return true;
    return false;
}

} // namespace

ScanControl::ScanControl(ShellForms& forms, ScanFkt& scanFkt, Blende& blende)
    : m_forms(forms), m_scanFkt(scanFkt), m_blende(blende),
      m_z(forms.Functions().State(), forms.Functions().ToolsModule()) {
    setObjectName("ScanControl");
    setCaption(kScanControlCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::Tool, true); // no task bar entry
    SetFormFace(*this);
    setTwipsSize(kScanControlWidth, kScanControlHeight);
    BuildModeSelectors();
    BuildScanButtons();
    BuildPages();
}

// The selectors' indices start at 1 and match the page numbers of DisplayFrame. The third page
// radio starts at 60 + 2 * 1740 = 3540 and ends at 5240, within the 5280 twips of its frame.
void ScanControl::BuildModeSelectors() {
    auto* modeFrame = new platform::PackFrame(this);
    platform::placeTwips(*modeFrame, 120, 60, kPageWidth, 1200);
    auto* pages = new platform::PackFrame(modeFrame);
    platform::placeTwips(*pages, 60, 180, 5280, 450);
    const char* pageCaptions[] = {"&Mode", "&Channels", "&Z Settings"};
    for (int i = 1; i <= 3; ++i) {
        auto* radio = new platform::PackRadio(pages);
        radio->setObjectName(QString("RbDisplayMode(%1)").arg(i));
        radio->setCaption(pageCaptions[i - 1]);
        platform::placeTwips(*radio, 60 + (i - 1) * 1740, 60, 1700, 315);
        RbDisplayMode.add(i, radio);
    }
    RbDisplayMode.on(&platform::PackRadio::selected, [this](int index) {
        if (m_refreshing > 0)
            return;
        // A copy, because SelectDisplayMode takes the page by reference and may turn 3 into 2.
        int page = index;
        SelectDisplayMode(page);
    });
    auto* lineFrame = new platform::PackFrame(modeFrame);
    platform::placeTwips(*lineFrame, 60, 660, 2640, 450);
    const char* modeCaptions[] = {"Line ", "Frame "};
    for (int i = 1; i <= 2; ++i) {
        auto* radio = new platform::PackRadio(lineFrame);
        radio->setObjectName(QString("RbMode(%1)").arg(i));
        radio->setCaption(modeCaptions[i - 1]);
        platform::placeTwips(*radio, 60 + (i - 1) * 1280, 60, 1200, 315);
        RbMode.add(i, radio);
    }
    // The index is not needed: OnModeChosen leads to ApplyScanMode, which reads the Line and Frame
    // radios themselves.
    RbMode.on(&platform::PackRadio::selected, [this](int) {
        if (m_refreshing == 0)
            OnModeChosen();
    });
    ObZMode = new platform::PackOptionButton(modeFrame);
    ObZMode->setCaption("Z Stack ");
    ObZMode->setCheckable(true);
    platform::placeTwips(*ObZMode, 2760, 720, 1200, 360);
    connect(ObZMode, &platform::PackOptionButton::valueChanged, this, [this] {
        if (m_refreshing == 0)
            OnZModeChosen();
    });
    ObUseRois = new platform::PackOptionButton(modeFrame);
    ObUseRois->setCaption("Use ROI ");
    ObUseRois->setCheckable(true);
    platform::placeTwips(*ObUseRois, 4020, 720, 1260, 360);
    connect(ObUseRois, &platform::PackOptionButton::valueChanged, this, [this](bool on) {
        if (m_refreshing == 0)
            SetUseRois(on);
    });
    // Registered by name so that Control can find them beside the buttons and frames.
    m_controls["ObZMode"] = ObZMode;
    m_controls["ObUseRois"] = ObUseRois;
}

void ScanControl::BuildScanButtons() {
    // Creates and registers the buttons first; the `on` calls below look them up by name and would
    // throw for a name that the design table lacks.
    for (const ScanButtonDesign& design : ScanButtonDesigns()) {
        auto* button = new platform::PackButton(this);
        button->setObjectName(design.name);
        button->setCaption(design.caption);
        platform::placeTwips(*button, kScanButtonLeft, design.top, kScanButtonSide,
                             kScanButtonSide);
        m_controls[design.name] = button;
    }
    // Runs each action through Guarded, so the actions need no error handling of their own here.
    const auto on = [this](const char* name, std::function<void()> action) {
        connect(Button(name), &platform::PackButton::clicked, this,
                [this, action = std::move(action)] { Guarded(action); });
    };
    // Called inside the start actions, so that for those using StopThenStart the recording's time
    // series flag changes after the old scan has stopped, not during it.
    const auto timeSeriesOff = [this] {
        Put<IOstraRecording::TimeSeries>(m_forms.Functions().State().recording, false);
    };
    on("CmdSingleScan", [this, timeSeriesOff] {
        StopThenStart([this, timeSeriesOff] {
            timeSeriesOff();
            // Comes before the scan starts because it writes the stack's offset and spacing from
            // the marks into the recording.
            PrepareForMarkFirstLastScan();
            m_blende.DoSingleScan();
        });
    });
    on("CmdRun", [this, timeSeriesOff] {
        StopThenStart([this, timeSeriesOff] {
            timeSeriesOff();
            (void)m_scanFkt.StartContinuousScan();
        });
    });
    on("CmdStop", [this] {
        (void)m_scanFkt.StopScan();
        // Done whatever StopScan reports, as is the display refresh after it.
        setMousePointer(platform::MousePointer::Default);
        DisplayScanMode();
    });
    on("CmdXYScan", [this, timeSeriesOff] {
        StopThenStart([this, timeSeriesOff] {
            timeSeriesOff();
            (void)m_blende.StartSingleXYScan();
        });
    });
    on("CmdXYConti", [this, timeSeriesOff] {
        StopThenStart([this, timeSeriesOff] {
            timeSeriesOff();
            (void)m_blende.StartContinuousXYScan();
        });
    });
    on("CmdFastXY", [this, timeSeriesOff] {
        // This action does not go through StopThenStart, so it refreshes the time and scan mode
        // displays itself.
        m_forms.Functions().State().scan.panZoomPending = true;
        timeSeriesOff();
        (void)m_blende.StartFastXYScan();
        DisplayTimeMode();
        DisplayScanMode();
    });
    on("CmdLineSel", [this, timeSeriesOff] {
        StopThenStart([this, timeSeriesOff] {
            // The choice between stack and single line selection is made at this point, from the Z
            // Stack button as it stands once the scanner has stopped.
            timeSeriesOff();
            (void)(ObZMode->value() ? m_scanFkt.StartLineSelectScanStack()
                                    : m_scanFkt.StartLineSelectScan());
        });
    });
    on("CmdCutLine", [this, timeSeriesOff] {
        StopThenStart([this, timeSeriesOff] {
            timeSeriesOff();
            (void)m_scanFkt.StartLineSelectScanStack();
        });
    });
    on("CmdFinish", [this] { m_scanFkt.FinishScan(); });
    on("SSNew", [this] { (void)Call<IKyr7::NewScanWindow>(m_forms.Functions().State().kyr7); });
    on("CmdAutoBC", [this] { CmdAutoBC_Click(); });
    on("CmdRange", [this] { OnRangeScan(); });
    // Hides the form without unloading it: m_track and the other kept objects stay, and onUnload
    // does not run. The z interval window is closed first because it would otherwise stay open
    // alone.
    on("Close", [this] {
        if (m_forms.Functions().State().open.zIntervalDisplay)
            m_forms.ChildForms().CloseChildForm(EventForm::ZIntervalDisplay);
        hide();
        SaveFormPosition(*this, m_forms.Functions().State());
    });
}

void ScanControl::BuildPages() {
    const char* captions[] = {"Objective Lens & Image Size", "Channel Settings", "Z Settings"};
    for (int i = 1; i <= 3; ++i) {
        auto* page = new platform::PackFrame(this);
        page->setObjectName(QString("DisplayFrame(%1)").arg(i));
        page->setCaption(Literal(captions[i - 1]));
        platform::placeTwips(*page, kScanPageLeft, kScanPageTop, kPageWidth, kPageHeight);
        // Pages start hidden; SelectDisplayMode places and shows the chosen one.
        page->hide();
        DisplayFrame.add(i, page);
        m_controls[page->objectName().toStdString()] = page;
    }
    // Page 1: the objective, then the frames of the raster, speed, depth and zoom controls.
    platform::PackFrame* geometry = DisplayFrame[1];
    auto* objectiveLabel = new platform::Label(geometry, "Objective");
    platform::placeTwips(*objectiveLabel, 120, 330, 1000, 255);
    // The combo and the two radios below take up the same area, from 1200 twips on. FillObjectives
    // shows one kind and hides the other.
    ObjectivesCmb = new platform::ComboBox(geometry);
    platform::placeTwips(*ObjectivesCmb, 1200, 300, 4000, 315);
    connect(ObjectivesCmb, &platform::ComboBox::listIndexChanged, this, [this] {
        if (m_refreshing == 0)
            OnObjectiveChosen();
    });
    for (int i = 0; i < 2; ++i) {
        auto* radio = new platform::PackRadio(geometry);
        radio->setCaption(QString("Objective%1").arg(i + 1));
        platform::placeTwips(*radio, 1200 + i * 2000, 300, 1900, 315);
        radio->hide();
        // Index 0 stands for revolver position 1 and index 1 for position 2; OnObjectiveRadio adds
        // the 1 back.
        ObObjective.add(i, radio);
    }
    ObObjective.on(&platform::PackRadio::selected, [this](int index) {
        if (m_refreshing == 0)
            OnObjectiveRadio(index);
    });
    BuildRasterPage(*geometry);

    // Page 2: the channel buttons, the pinhole and the excitation.
    BuildChannelPage(*DisplayFrame[2]);

    BuildZPage(*DisplayFrame[3]);
}

platform::PackFrame* ScanControl::AddFrame(QWidget* parent, const char* name, const char* caption,
                                           int top, int height) {
    auto* placed = new platform::PackFrame(parent);
    placed->setObjectName(name);
    placed->setCaption(Literal(caption));
    // Taking off 240 leaves a margin of 120 twips on both sides of the page.
    platform::placeTwips(*placed, 120, top, kPageWidth - 240, height);
    m_controls[name] = placed;
    return placed;
}

platform::PackButton* ScanControl::AddButton(QWidget* parent, const char* name, const char* caption,
                                             QRect twips) {
    auto* button = new platform::PackButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    // The QRect merely carries four numbers in twips; it is not a pixel rectangle.
    platform::placeTwips(*button, twips.left(), twips.top(), twips.width(), twips.height());
    m_controls[name] = button;
    return button;
}

platform::PackButton* ScanControl::Button(const char* name) const {
    // The cast is not checked: m_controls also holds frames and option buttons, so the name must
    // be that of a PackButton. An unknown name throws, where Control returns null.
    return static_cast<platform::PackButton*>(m_controls.at(name));
}

QWidget* ScanControl::Control(const std::string& name) const {
    const auto found = m_controls.find(name);
    return found == m_controls.end() ? nullptr : found->second;
}

void ScanControl::Guarded(const std::function<void()>& action) {
    (void)m_forms.Guarded(action);
}

// ---- load, activation and unload ------------------------------------------------------

void ScanControl::onLoad() {
    ShellState& state = m_forms.Functions().State();
    setTwipsSize(kScanControlWidth, kScanControlHeight);
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    StyleControls(*this);
    setKeyPreview(true);
    // Makes SelectDisplayMode hide the three pages even though the page it is asked for equals
    // m_displayMode, which is set to 1 below. Cleared once the first full display is done.
    m_loading = true;
    m_onTheFlyBusy = false;
    // No z-stack without a focus drive.
    const bool focus = FocusSelected();
    RbDisplayMode[3]->setEnabled(focus);
    ObZMode->setEnabled(focus);
    // Pages 1 and 2 are parked at kHiddenScanPageLeft until SelectDisplayMode moves the chosen one
    // into view.
    for (int page = 1; page <= 2; ++page) {
        platform::placeTwips(*DisplayFrame[page], kHiddenScanPageLeft, 0, kPageWidth, kPageHeight);
        DisplayFrame[page]->hide();
    }
    ShowFinishButton(false);
    state.scan.lineSelectPending = false;
    // Reads the parked place back so that the height alone changes.
    const QRect channels = platform::twipsGeometry(*DisplayFrame[2]);
    platform::placeTwips(*DisplayFrame[2], channels.left(), channels.top(), channels.width(),
                         kChannelPageHeight);
    m_displayMode = 1;
    m_selectedChannel = 0;
    state.scan.zStackWithFineZ = false;
    // A block of its own, so that a revolver that does not answer does not keep the track below
    // from being fetched.
    Silently([&] { FillObjectives(); });
    Silently([&] {
        // Set by the server through the reference. When it is not true, the returned object is no
        // track of the recording and is dropped.
        V found(std::int16_t{0});
        m_track = Call<IOstraRecording::TrackObjectByMultiplexOrder>(
            state.recording, std::int32_t{0}, V::byRef(found));
        if (!found.toBool().valueOr(false))
            m_track.reset();
    });
    // Needs the state set above: the track, page 1 as the current page and the cleared fine z
    // flag.
    DisplayAllData();
    ReadScanCorrection();
    m_loading = false;
    RestoreFormPosition(*this, state);
}

void ScanControl::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    const ShellState& state = m_forms.Functions().State();
    SaveFormPosition(*this, state);
    // The z interval window depends on this form and is closed with it; after that the automation
    // objects are let go.
    if (state.open.zIntervalDisplay)
        m_forms.ChildForms().CloseChildForm(EventForm::ZIntervalDisplay);
    m_detectionChannel.reset();
    m_track.reset();
    m_ratioTrack.reset();
    setMousePointer(platform::MousePointer::Default);
}

void ScanControl::onActivate() {
    // A drag in the pan display does not carry over from before the form was activated.
    m_panDragging = false;
    RestoreFormPosition(*this, m_forms.Functions().State());
}

void ScanControl::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void ScanControl::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

// ---- refreshes ------------------------------------------------------------------------

void ScanControl::DisplayAllData() {
    const Refreshing refreshing(m_refreshing);
    const ShellState& state = m_forms.Functions().State();
    Silently([&] {
        ObOnTheFly->setValue(state.scan.onTheFlyMode);
        DisplayNoodle();
        FillAverageNumbers();
        // Comes before the page is chosen, because SelectDisplayMode looks at the Z Stack button
        // to decide whether page 3 may be shown.
        DisplayScanMode();
        DisplayUseRois();
        // A full refresh leaves the z-stack page.
        if (m_displayMode < 1 || m_displayMode > 2)
            m_displayMode = 1;
        // Under the refresh guard the radio's handler does nothing, which is why SelectDisplayMode
        // is called explicitly afterwards.
        RbDisplayMode[m_displayMode]->setValue(true);
        int page = m_displayMode;
        SelectDisplayMode(page);
        DisplayObjective();
        DisplayScanMode();
        DisplayTimeMode();
    });
}

void ScanControl::UpdataDisplayMode() {
    int page = m_displayMode;
    SelectDisplayMode(page);
}

void ScanControl::DisplayNoodle() {
    FrameXYRot->setVisible(m_forms.Functions().State().scan.noodleMode);
}

void ScanControl::ZInfoPosUpdate() {
    // The position is shown in z-stack mode with the z page selected; otherwise the label keeps
    // its old text.
    if (!ObZMode->value() || !RbDisplayMode[3]->value())
        return;
    // Three decimals, rounded: 12.3456 becomes 12.346. snprintf cuts the text at the buffer's end,
    // and the micro sign takes two bytes in UTF-8, hence fromUtf8 below.
    char text[64];
    std::snprintf(text, sizeof text, "%.3f \u00b5m",
                  m_forms.Functions().State().scan.focusPosition);
    LPosZInfo->setCaption(QString::fromUtf8(text));
}

// `index` is both input and result: on return it holds the page really shown. A failing automation
// call ends the refresh with a beep and leaves the remaining controls of the page as they were.
void ScanControl::SelectDisplayMode(int& index) {
    const Refreshing refreshing(m_refreshing);
    try {
        // Choosing the current page again skips the hiding and just refreshes its controls.
        if (m_displayMode != index || m_loading) {
            m_displayMode = index;
            for (int page = 1; page <= 3; ++page)
                DisplayFrame[page]->hide();
        }
        // Without a z-stack there is no page 3. A call with 3 then continues as 2: the caller's
        // index, the radio and m_displayMode change together, so the show() below meets the right
        // page.
        if (!ObZMode->value() && index == 3) {
            index = 2;
            DisplayFrame[3]->hide();
            RbDisplayMode[2]->setValue(true);
            m_displayMode = 2;
        }
        Place(*DisplayFrame[index], kScanPageLeft, kScanPageTop);
        DisplayScanMode();
        Place(*DisplayFrame[index], kScanPageLeft, kScanPageTop);
        DisplayFrame[m_displayMode]->show();
        // Reads what the chosen page shows and leaves the other pages' controls for when they are
        // opened.
        switch (index) {
        case 1:
            DisplayFrameSizeMode();
            DisplayFrameSize();
            FillObjectives();
            DisplayDataDepth();
            DisplayScanDirection();
            DisplayScanCorrection();
            DisplayTimeMode();
            FrameXYRotVeltan->hide();
            FrameXYRot->show();
            Place(*FrameXYRot, 120, kZoomFrameTop);
            DisplayZoom();
            CalculatePanZoomDisplay();
            ReadScanCorrection();
            break;
        case 2:
            // Below the page's caption.
            if (Call<kyr7vba::IKyr7Info::IsVeltan>(m_forms.Functions().State().kyr7Info)) {
                Place(*ChPinhole, 120, kPageCaption);
                const QRect pinhole = platform::twipsGeometry(*ChPinhole);
                // QRect::bottom() is top + height - 1, so adding 1 gives the true lower edge and
                // 50 the gap. A pinhole control at 300 with a height of 555 puts the frame at 854
                // + 1 + 50 = 905.
                platform::placeTwips(*ButtonFrame, 120, pinhole.bottom() + 1 + 50, kPageWidth - 240,
                                     1215);
            } else {
                // Here the order is reversed: the button frame comes first with a height of 1515,
                // and the pinhole control 1590 below the same start, which leaves a gap of 75
                // twips.
                platform::placeTwips(*ButtonFrame, 120, kPageCaption, kPageWidth - 240, 1515);
                Place(*ChPinhole, 120, kPageCaption + 1590);
            }
            DisplayZTabs();
            DisplayChannels();
            break;
        case 3:
            DisplayZTabs();
            DisplayZStack();
            DisplayScanSize();
            ZInfoPosUpdate();
            DisplayMarks();
            DisplayRefractionCorrection();
            DisplayOnTheFly();
            DisplayKeepInterval();
            break;
        default:
            break;
        }
    } catch (const platform::DispatchException&) {
        m_forms.Functions().ToolsModule().BeepIfEnabled();
    }
}

// Sets the selectors from the scan mode and then arranges the buttons from the selectors. A mode
// that none of the branches names leaves the selectors as they are.
void ScanControl::DisplayScanMode() {
    const Refreshing refreshing(m_refreshing);
    Silently([&] {
        const ShellState& state = m_forms.Functions().State();
        std::string mode;
        // During a scan the mode last recorded by ApplyScanMode is shown instead of the one
        // ScanMode reports, with frame as the default when none has been kept yet.
        if (m_scanFkt.IsScanning()) {
            if (m_lastScanMode.empty())
                m_lastScanMode = m_scanFkt.ModeName(scan_mode::kFrame);
            mode = m_lastScanMode;
        } else {
            mode = m_scanFkt.ScanMode();
        }
        // The two modes with a z axis. In the branches below the line modes differ just by this
        // flag, and so do the frame modes: kLine gives Line with Z Stack off, kZScan gives Line
        // with it on.
        const bool stack = mode == m_scanFkt.ModeName(scan_mode::kZScan) ||
                           mode == m_scanFkt.ModeName(scan_mode::kStack);
        if (mode == m_scanFkt.ModeName(scan_mode::kPoint)) {
            RbMode[1]->setValue(false);
            RbMode[2]->setValue(false);
            ObZMode->setValue(false);
        } else if (mode == m_scanFkt.ModeName(scan_mode::kLine) ||
                   mode == m_scanFkt.ModeName(scan_mode::kZScan)) {
            RbMode[1]->setValue(true);
            ObZMode->setValue(stack);
        } else if (mode == m_scanFkt.ModeName(scan_mode::kFrame) ||
                   mode == m_scanFkt.ModeName(scan_mode::kStack)) {
            RbMode[2]->setValue(true);
            ObZMode->setValue(stack);
        }
        if (stack)
            Button("CmdRange")->setVisible(state.scan.zTabIndex != 1);

        platform::PackButton* run = Button("CmdRun");
        platform::PackButton* xyScan = Button("CmdXYScan");
        platform::PackButton* xyConti = Button("CmdXYConti");
        platform::PackButton* lineSel = Button("CmdLineSel");
        platform::PackButton* range = Button("CmdRange");
        // Stacks the XY buttons downwards from the place of CmdRun, which is hidden further on but
        // keeps its geometry. CmdLineSel goes directly above CmdRange.
        if (ObZMode->value()) {
            const QRect runPlace = platform::twipsGeometry(*run);
            Place(*xyScan, kScanButtonLeft, runPlace.top() + runPlace.height());
            const QRect xyPlace = platform::twipsGeometry(*xyScan);
            Place(*xyConti, kScanButtonLeft, xyPlace.top() + xyPlace.height());
            xyScan->show();
            xyConti->show();
            Button("CmdCutLine")->hide();
            const QRect rangePlace = platform::twipsGeometry(*range);
            Place(*lineSel, rangePlace.left(),
                  rangePlace.top() - platform::twipsGeometry(*lineSel).height());
            Button("CmdSingleScan")->setCaption("Start");
            run->hide();
            RbDisplayMode[3]->setEnabled(true);
        } else {
            xyScan->hide();
            xyConti->hide();
            Button("CmdCutLine")->hide();
            range->hide();
            // The XY button is hidden now, so CmdLineSel takes over its place.
            const QRect xyPlace = platform::twipsGeometry(*xyScan);
            Place(*lineSel, xyPlace.left(), xyPlace.top());
            Button("CmdSingleScan")->setCaption("Single");
            // Run gives way while Finish is showing. isVisibleTo gives Finish's own state even
            // when the form itself is hidden, where isVisible would report false.
            run->setVisible(!Button("CmdFinish")->isVisibleTo(this));
            if (state.open.zIntervalDisplay)
                m_forms.ChildForms().CloseChildForm(EventForm::ZIntervalDisplay);
            RbDisplayMode[3]->setEnabled(false);
        }
        // Line selection is left out in one case: no z-stack and a plain frame scan. The test asks
        // for the recording's mode directly, not the one kept for a running scan.
        lineSel->setVisible(ObZMode->value() ||
                            m_scanFkt.ScanMode() != m_scanFkt.ModeName(scan_mode::kFrame));
        FillAverageNumbers();
        DisplayTimeMode();
    });
}

// Writes the mode that the selectors show to the recording, with the properties that must fit it,
// and then displays the result. The refresh guard keeps the selector changes made here from
// calling back into this method.
void ScanControl::ApplyScanMode() {
    const Refreshing refreshing(m_refreshing);
    Silently([&] {
        // The recording's mode is not touched during a scan.
        if (m_scanFkt.IsScanning())
            return;
        ShellState& state = m_forms.Functions().State();
        const Object& recording = state.recording;
        const auto special = [&](std::int32_t mode) {
            Put<IOstraRecording::SpecialScanMode>(recording, m_scanFkt.SpecialModeName(mode));
        };
        // A stack of one frame counts as not set up yet and gets 20 slices; other counts are the
        // user's and stay. The offset is ten spacings: a spacing of 0.5 gives 5.
        const auto newStackGetsSlices = [&] {
            if (Call<IOstraRecording::FramesPerStack>(recording) != 1)
                return;
            Put<IOstraRecording::FramesPerStack>(recording, std::int32_t{kSlicesOfANewStack});
            // The current slice in the middle of the new stack.
            SetCurrentSliceOffset(Call<IOstraRecording::FrameSpacing>(recording) * 10);
        };
        // Used by both line modes. The button is cleared under the refresh guard, so its handler
        // does not write UseROIs a second time.
        const auto noRois = [&] {
            Put<IOstraRecording::UseROIs>(recording, false);
            ObUseRois->setValue(false);
            ObUseRois->setEnabled(false);
        };
        // Cleared first, so that leaving the z-stack also leaves its special mode; the z branches
        // below set theirs afterwards.
        special(scan_mode::kNoSpecialMode);
        const bool z = ObZMode->value();
        const bool line = RbMode[1]->value();
        const bool frame = RbMode[2]->value();
        if (z && line) {
            Put<IOstraRecording::ScanMode>(recording, m_scanFkt.ModeName(scan_mode::kZScan));
            ObOnTheFly->setEnabled(true);
            ObOnTheFly2->setEnabled(true);
            const bool onTheFlyPage = state.scan.zTabIndex == 0 || state.scan.zTabIndex == 1;
            // Fine z wins over on-the-fly, and on-the-fly counts on z tabs 0 and 1. With
            // onTheFlyMode set and tab 2 open the result is kFocusStep.
            special(state.scan.zStackWithFineZ                ? scan_mode::kZScanner
                    : state.scan.onTheFlyMode && onTheFlyPage ? scan_mode::kOnTheFly
                                                              : scan_mode::kFocusStep);
            newStackGetsSlices();
            noRois();
        } else if (z && frame) {
            // On-the-fly is offered for line stacks alone. Both buttons are disabled and cleared
            // before the click handler runs once; when they are already disabled, the whole step
            // is skipped.
            if (ObOnTheFly->isEnabled() || ObOnTheFly2->isEnabled()) {
                for (platform::PackOptionButton* onTheFly : {ObOnTheFly, ObOnTheFly2}) {
                    onTheFly->setEnabled(false);
                    onTheFly->setValue(false);
                }
                ObOnTheFly_Click();
            }
            special(state.scan.zStackWithFineZ ? scan_mode::kZScanner : scan_mode::kFocusStep);
            ScanDirection[1]->setEnabled(true);
            // Regions can be used in frame modes, provided the server has a valid one.
            ObUseRois->setEnabled(Call<IKyr7::IsValidRoi>(state.kyr7));
            Put<IOstraRecording::ScanMode>(recording, m_scanFkt.ModeName(scan_mode::kStack));
            newStackGetsSlices();
        }
        if (z) {
            ZInfoPosUpdate();
        } else if (line) {
            Put<IOstraRecording::ScanMode>(recording, m_scanFkt.ModeName(scan_mode::kLine));
            // Back to a single frame, which newStackGetsSlices takes as a new stack when Z Stack
            // is chosen next.
            Put<IOstraRecording::FramesPerStack>(recording, std::int32_t{1});
            noRois();
        } else if (frame) {
            ObUseRois->setEnabled(Call<IKyr7::IsValidRoi>(state.kyr7));
            ScanDirection[1]->setEnabled(true);
            Put<IOstraRecording::ScanMode>(recording, m_scanFkt.ModeName(scan_mode::kFrame));
            // A frame left with one line becomes square: 512 samples per line give 512 lines.
            // Other line counts stay as they are.
            if (Call<IOstraRecording::LinesPerFrame>(recording) == 1)
                Put<IOstraRecording::LinesPerFrame>(
                    recording, Call<IOstraRecording::SamplesPerLine>(recording));
        }
        // Read back after the writes; DisplayScanMode shows this value while a scan runs.
        m_lastScanMode = m_scanFkt.ScanMode();
        DisplayScanMode();
    });
}

void ScanControl::OnModeChosen() {
    if (m_scanFkt.IsScanning()) {
        m_forms.Functions().ToolsModule().BeepIfEnabled();
        // The click has already changed the radio, so the display is set back to the mode in
        // force.
        DisplayScanMode();
        return;
    }
    ApplyScanMode();
    // Page 1 shows values that depend on the mode, such as the frame size, and is refreshed at
    // once.
    if (m_displayMode == 1) {
        int page = m_displayMode;
        SelectDisplayMode(page);
    }
}

void ScanControl::OnZModeChosen() {
    if (m_scanFkt.IsScanning()) {
        m_forms.Functions().ToolsModule().BeepIfEnabled();
        DisplayScanMode();
        return;
    }
    ApplyScanMode();
    int page = 3;
    // Asked after ApplyScanMode, because its display step can switch the button off again. In
    // point mode neither Line nor Frame is chosen, no mode is written, and the button falls back
    // to off.
    if (!ObZMode->value()) {
        m_forms.Functions().State().scan.zStackWithFineZ = false;
        // If page 3 was open, SelectDisplayMode turns this 3 into 2, as the z-stack is now off.
        page = m_displayMode;
    }
    {
        // Covers just the radio, so that its handler does not select the page in addition to the
        // call below.
        const Refreshing refreshing(m_refreshing);
        RbDisplayMode[page]->setValue(true);
    }
    SelectDisplayMode(page);
    // Applies the mode again with the state that the steps above left; the first run came before
    // zStackWithFineZ was cleared.
    ApplyScanMode();
    DisplayZStack();
}

// Event codes that stand for finished runs are handled first and return; other events are told
// apart by the property's name. An automation failure is traced and ends the handling of this
// event, without a message to the user.
void ScanControl::Update(const FullEvent& event) {
    ShellState& state = m_forms.Functions().State();
    try {
        User_MavikAOM1->SetVisible(PageShown(2));
        User_MavikAOM1->Update(event);
        switch (event.code) {
        case 15: // the automatic scan correction found the phases
            DisplayScanCorrection();
            return;
        case 16: // ... failed for want of contrast
        case 17: // ... found no match in range: the sliders' phases go back to the hardware
            OnScanCorrectionChosen(true);
            OnScanCorrectionChosen(false);
            DisplayScanCorrection();
            return;
        case 10: // the automatic brightness and contrast run ended
            // A property code of 0 does not count as the end of the run.
            if (event.propertyCode != 0)
                FinishAutoBC();
            return;
        default:
            break;
        }
        const std::string& name = event.objectName;
        if (name == "OBJREV") {
            // Code 2 refills the list of objectives; with other codes just the selection is
            // brought up to date.
            if (event.propertyCode == 2)
                FillObjectives();
            DisplayObjective();
        } else if (name == "Focus") {
            // The label shows scan.focusPosition from the shell state, so that value has to be
            // current before the event arrives here.
            if (PageShown(3) && ObZMode->value())
                ZInfoPosUpdate();
        } else if (IsOneOf(name, kChannelNames)) {
            // With the channel page open the whole page is refreshed, since its frames may have to
            // move; otherwise the channel controls alone.
            if (PageShown(2)) {
                int page = 2;
                SelectDisplayMode(page);
            } else {
                DisplayChannels();
            }
            DisplayTimeMode();
        } else if (name == "DetectionFilter") {
            if (PageShown(2))
                SelectChannel(m_selectedChannel);
        } else if (name == "PinholeDiameter") {
            if (PageShown(2))
                ChPinhole->Update();
        } else if (name == "MultiplexType") {
            DisplayTimeMode();
        } else if (name == "SampleObservationTime") {
            // The recording announced the pixel time it holds: writing it back would announce
            // it again, without end.
            DisplayTimeMode(false);
        } else if (name == "FrameSpacing" || name == "FramesPerStack") {
            // The slice count is worked out from the marks for the new spacing before the z page
            // is shown again.
            if (name == "FrameSpacing")
                SliceCountFromMarks();
            if (PageShown(3) && ObZMode->value())
                DisplayZStack();
        } else if (name == "BitsPerSample") {
            const auto bits = event.value.toI2();
            // Thrown before the assignment, so bitsPerSample keeps its old value; the handler
            // below catches and traces it.
            if (!bits.ok())
                throw platform::DispatchException(platform::DISP_E_TYPEMISMATCH,
                                                  "BitsPerSample is not a number");
            state.scan.bitsPerSample = *bits;
            DisplayDataDepth();
        }
    } catch (const platform::DispatchException&) {
        m_forms.Functions().ToolsModule().TraceText(kScanControlUpdateError);
    }
}

// ---- objectives ---------------------------------------------------------------------------

bool ScanControl::IsFixedStage() {
    return Call<kyr7vba::IKyr7Info::IsFS>(m_forms.Functions().State().kyr7Info);
}

// A query that fails counts as no focus drive, which makes onLoad disable the z controls.
bool ScanControl::FocusSelected() {
    bool selected = false;
    Silently([&] {
        selected = Call<kyr7vba::IMavikFocus::IsSelected>(
            m_forms.Functions().State().proxy(HardwareProxy::Focus));
    });
    return selected;
}

void ScanControl::SelectComboText(platform::ComboBox& combo, const std::string& text) {
    std::vector<std::string> entries;
    for (int i = 0; i < combo.listCount(); ++i)
        entries.push_back(combo.list(i).toStdString());
    const int index = SelectComboIndex(entries, text);
    // A negative index means that no entry fits, and the selection stays as it is.
    if (index >= 0)
        (void)combo.setListIndex(index);
}

// Does not catch automation failures itself; onLoad, SelectDisplayMode and Update do so around
// their calls.
void ScanControl::FillObjectives() {
    const Refreshing refreshing(m_refreshing);
    const ShellState& state = m_forms.Functions().State();
    const Object& revolver = state.proxy(HardwareProxy::ObjectiveRevolver);
    // Queried before any control changes, so a revolver that does not answer leaves the display
    // intact.
    const std::int32_t count = Call<Revolver::CountObjectives>(revolver);
    if (IsFixedStage()) {
        ObjectivesCmb->hide();
        ObObjective[0]->hide();
        ObObjective[1]->hide();
        // Two radios, so two positions at most: with three objectives, positions 1 and 2 are shown
        // on radios 0 and 1. Radios beyond the count stay hidden.
        for (std::int32_t position = 1; position <= std::min(count, std::int32_t{2}); ++position) {
            platform::PackRadio* radio = ObObjective[position - 1];
            radio->setCaption(QString::fromStdString(
                StripObjectivePosition(Call<Revolver::Name>(revolver, position))));
            radio->show();
        }
        return;
    }
    ObObjective[0]->hide();
    ObObjective[1]->hide();
    ObjectivesCmb->show();
    ObjectivesCmb->clearList();
    for (std::int32_t position = 1; position <= count; ++position)
        ObjectivesCmb->addListItem(
            QString::fromStdString(Call<Revolver::Name>(revolver, position)));
    // The recording is given the objective that is really in place, and the selection below is
    // then taken from the recording.
    Put<IOstraRecording::Objective>(state.recording,
                                    Call<Revolver::RevolverPositionName>(revolver));
    const platform::HourglassPointer hourglass;
    SelectComboText(*ObjectivesCmb, Call<IOstraRecording::Objective>(state.recording));
}

void ScanControl::DisplayObjective() {
    const Refreshing refreshing(m_refreshing);
    Silently([&] {
        const ShellState& state = m_forms.Functions().State();
        const std::string name =
            Call<Revolver::RevolverPositionName>(state.proxy(HardwareProxy::ObjectiveRevolver));
        if (!IsFixedStage()) {
            // Nothing is written when the list already shows the current objective. When the
            // revolver has moved, the recording, the list and, if its page is open, the pinhole
            // follow.
            if (ObjectivesCmb->text().toStdString() != name) {
                Put<IOstraRecording::Objective>(state.recording, name);
                SelectComboText(*ObjectivesCmb, name);
                if (PageShown(2))
                    ChPinhole->Update();
            }
            return;
        }
        for (int i = 0; i < 2; ++i) {
            platform::PackRadio* radio = ObObjective[i];
            if (radio->value() && radio->caption().toStdString() == StripObjectivePosition(name)) {
                radio->setValue(true);
                Put<IOstraRecording::Objective>(state.recording, name);
                if (PageShown(2))
                    ChPinhole->Update();
            }
        }
    });
    // Stands outside the block above and therefore runs even when the revolver could not be read.
    CalculatePanZoomDisplay();
}

void ScanControl::OnObjectiveChosen() {
    Silently([&] {
        const ShellState& state = m_forms.Functions().State();
        const Object& revolver = state.proxy(HardwareProxy::ObjectiveRevolver);
        // With any other kind of revolver the choice is not carried out: the list is disabled and
        // DisplayObjective shows the real position again.
        if (Call<Revolver::RevolverKind>(revolver) != kMotorized) {
            // A revolver turned by hand follows only the user's hand.
            ObjectivesCmb->setEnabled(false);
            DisplayObjective();
            return;
        }
        const platform::HourglassPointer hourglass;
        Put<IOstraRecording::Objective>(state.recording, ObjectivesCmb->text().toStdString());
        if (PageShown(2))
            ChPinhole->Update();
        if (PageShown(1))
            CalculatePanZoomDisplay();
    });
}

void ScanControl::OnObjectiveRadio(int index) {
    Silently([&] {
        const ShellState& state = m_forms.Functions().State();
        const std::string name = Call<Revolver::Name>(state.proxy(HardwareProxy::ObjectiveRevolver),
                                                      std::int32_t{index + 1});
        Put<IOstraRecording::Objective>(state.recording, name);
        // On a fixed stage the user is asked to check the revolver's position, as the recording
        // has just taken the name of the chosen objective.
        if (IsFixedStage())
            m_forms.Functions().ToolsModule().ShowInfoMessage(
                "Make sure that the objective revolver is in position", name);
    });
}

// ---- scan buttons -------------------------------------------------------------------------

void ScanControl::StopThenStart(const std::function<void()>& start) {
    // A scanner that did not stop is not started again.
    if (m_scanFkt.StopScan())
        start();
    // Runs whether or not the scan could be stopped, so the buttons match the scanner's state in
    // both cases.
    DisplayScanMode();
}

// Does its work for a z-stack with z tab 1 open and a focus drive present; in other cases the
// recording keeps its offset and spacing.
void ScanControl::PrepareForMarkFirstLastScan() {
    ShellState& state = m_forms.Functions().State();
    ScanState& scan = state.scan;
    if (!ObZMode->value() || scan.zTabIndex != 1 || !FocusSelected())
        return;
    // Marks may be set in either order: 30 and 10 become first 10 and last 30. The subtraction
    // below relies on this order.
    if (scan.zLastPosition < scan.zFirstPosition)
        std::swap(scan.zFirstPosition, scan.zLastPosition);
    const double focus = Call<kyr7vba::IMavikFocus::Position>(state.proxy(HardwareProxy::Focus));
    // The offset is how far the focus stands from the first mark: a focus of 25 with a first mark
    // of 10 gives 15.
    Put<IOstraRecording::Sample0Z>(state.recording, focus - scan.zFirstPosition);
    Put<IOstraRecording::FrameSpacing>(state.recording, m_z.GetZInterval());
}

void ScanControl::CmdAutoBC_Click() {
    ShellState& state = m_forms.Functions().State();
    (void)m_scanFkt.StopScan();
    if (!m_track)
        return;
    Silently([&] {
        // Bleach and ratio tracks are refused by name before any setting is changed, although the
        // scan has been stopped by then.
        if (Call<IOstraTrack::IsBleachTrack>(m_track) || Call<IOstraTrack::IsRatioTrack>(m_track)) {
            m_forms.Functions().ToolsModule().ShowErrorMessage("Cannot AutoBC with this track",
                                                               Call<IOstraTrack::Name>(m_track));
            return;
        }
        // Kept apart from m_track so that FinishAutoBC works on the track the run was started for,
        // whatever m_track holds by then.
        m_autoBCTrack = m_track;
        Put<IOstraRecording::TimeSeries>(state.recording, false);
        // Remembered before the speed is set to the slider's maximum for the run; FinishAutoBC
        // restores it.
        m_speedBeforeAutoBC = SlIntTime->value();
        m_scanFkt.SetScanSpeed(static_cast<std::int32_t>(SlIntTime->max()));
        (void)m_scanFkt.StartAutoBC(Call<IOstraTrack::MultiplexOrder>(m_track));
        // Set last, so a call failing before this point leaves it off and FinishAutoBC ignores the
        // end event.
        state.scan.autoBcRunning = true;
    });
}

void ScanControl::FinishAutoBC() {
    ShellState& state = m_forms.Functions().State();
    // End events for runs not started by CmdAutoBC_Click stop here.
    if (!state.scan.autoBcRunning)
        return;
    Silently([&] {
        using kyr7vba::IKyr7Tools;
        (void)Call<IKyr7Tools::WaitForScanEnd>(state.kyr7Tools, std::int16_t{0}, std::int32_t{8});
        // Cleared after the wait but before the remaining steps, so a further end event does not
        // repeat them even if one of them fails.
        state.scan.autoBcRunning = false;
        if (Call<IKyr7Tools::FastTrackSwitch>(state.kyr7Tools) != 0 && m_autoBCTrack) {
            using kyr7vba::IOstraDetectionChannel;
            const std::int32_t count = Call<IOstraTrack::DetectionChannelCount>(m_autoBCTrack);
            for (std::int32_t i = 0; i < count; ++i) {
                // A fresh flag for every index, so a channel found earlier cannot vouch for one
                // that is missing.
                V found(std::int16_t{0});
                const Object channel = Call<IOstraTrack::DetectionChannelObjectByIndex>(
                    m_autoBCTrack, i, V::byRef(found));
                // Writes each acquired channel's gain back to itself: the value stays the same,
                // and the write is what the server receives.
                if (found.toBool().valueOr(false) && Call<IOstraDetectionChannel::Acquire>(channel))
                    Put<IOstraDetectionChannel::DetectorGain>(
                        channel, Call<IOstraDetectionChannel::DetectorGain>(channel));
            }
            m_autoBCTrack.reset();
        }
        // Rounded to the nearest whole speed, so a kept 7.6 is restored as 8.
        m_scanFkt.SetScanSpeed(static_cast<std::int32_t>(std::lround(m_speedBeforeAutoBC)));
        DisplayTimeMode();
        if (PageShown(2))
            SelectChannel(m_selectedChannel);
        // One control scan of the recording's kind.
        const std::string mode = m_scanFkt.ScanMode();
        // Point, line and z-scan modes get a single line scan, frame and stack modes a single XY
        // scan; for a mode outside these nothing is started.
        if (mode == m_scanFkt.ModeName(scan_mode::kPoint) ||
            mode == m_scanFkt.ModeName(scan_mode::kLine) ||
            mode == m_scanFkt.ModeName(scan_mode::kZScan))
            (void)m_blende.StartSingleLineScan();
        else if (mode == m_scanFkt.ModeName(scan_mode::kFrame) ||
                 mode == m_scanFkt.ModeName(scan_mode::kStack))
            (void)m_blende.StartSingleXYScan();
    });
}

} // namespace kyr710
