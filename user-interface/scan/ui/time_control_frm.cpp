// The time-series form: its controls in twips, its refreshes and its actions.
#include <user-interface/scan/ui/time_control_frm.h>

#include <user-interface/scan/stored_settings.h>
#include <user-interface/scan/time_control_model.h>
#include <user-interface/scan/trigger_names.h>
#include <user-interface/scan/ui/form_controls.h>
#include <user-interface/scan/ui/form_refresh.h>
#include <user-interface/scan/ui/trigger_lists.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/command_pictures.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_options_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/oledate.h>
#include <platform/base/vb.h>
#include <platform/ui/forms/screen.h>
#include <platform/ui/twips.h>

#include <cmath>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Tools;
using kyr7vba::IOstraMarkers;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTimers;
using kyr7vba::IOstraTrack;
using V = platform::Variant;
namespace ts = time_series;

// Builds the time-series form, fills it from the recording and writes the user's changes back at
// once. The constructor makes and wires the controls; loading reads the data; activation puts the
// recording into time-series mode. Refreshes run under a counter, m_refreshing, which keeps the
// values they set from being taken for user input. The current timer is shared by several methods:
// m_timer is the object edited, m_currentTimer its button, and m_unitFactor the seconds that one
// unit on the slider means. Most automation calls run inside EndsSilently, so a failed call ends
// its step without a message.
constexpr const char* kTimeSeriesCaption = "Time Series Control";
// Width and height are in twips. The constructor and loading both apply them, so a changed layout
// needs a change just here.
constexpr int kTimeSeriesWidth = 6600;
constexpr int kTimeSeriesHeight = 11490;
constexpr const char* kTimeSeriesUpdateError = "Timecontrol Update Error";
constexpr const char* kNeedsFrameMode = "Mean of Roi requires 'Frame' Scanmode.";
constexpr const char* kNoContinuousAverage = "Mean of Roi:  Continues Frame average not possible.";
// The first track's sampling mode of a frame average.
constexpr std::int32_t kFrameAveraging = 2;
// Pixels of the button pictures.
constexpr int kPictureSide = 16;

using platform::placeTwips;

std::string TextOf(const platform::ComboBox& list) {
    return list.text().toStdString();
}

} // namespace

// The form keeps references to the shell forms, the scan functions and the blende, so all three
// must outlive it. Nothing is read from the recording here; that waits for loading.
TimeControlFrm::TimeControlFrm(ShellForms& forms, ScanFkt& scanFkt, Blende& blende,
                               std::function<void()> prepareForMarkFirstLast)
    : m_forms(forms), m_scanFkt(scanFkt), m_blende(blende),
      m_prepareForMarkFirstLast(std::move(prepareForMarkFirstLast)) {
    setObjectName("TimeControlFrm");
    setCaption(kTimeSeriesCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::Tool, true);
    SetFormFace(*this);
    setTwipsSize(kTimeSeriesWidth, kTimeSeriesHeight);
    BuildButtons();
    BuildStartAndEnd();
    BuildTimers();
    BuildMarkers();
    // Wiring comes last because it connects the controls that the four build steps have just made.
    Wire();
}

// ---- the design ---------------------------------------------------------------------------

void TimeControlFrm::BuildButtons() {
    // The buttons stand in columns 1590 twips apart, at 120, 1710, 3300 and 4890, and in rows at
    // 120 and 615. Controls are children of the form or of a frame in it, and Qt deletes them with
    // their parent, so the plain pointers need no cleanup.
    CmdScan = NewButton(this, "CmdScan", "Start T", 120, 120);
    CmdStartB = NewButton(this, "CmdStartB", "Start B", 1710, 120);
    ObPause = new platform::PackOptionButton(this);
    ObPause->setObjectName("ObPause");
    ObPause->setCaption("Pause");
    // Being down is the paused state itself: the button reports pressed or released, and pausing
    // or resuming follows from that.
    ObPause->setCheckable(true);
    placeTwips(*ObPause, 3300, 120, 1500, 435);
    CmdStop = NewButton(this, "CmdStop", "Stop", 4890, 120);
    CmdBleachNow = NewButton(this, "CmdBleachNow", "Bleach", 120, 615);
    CmdMeanOfRois = NewButton(this, "CmdMeanOfRois", "MeanROI", 1710, 615);
    SSNew = NewButton(this, "SSNew", "New", 3300, 615);
    CmdClose = NewButton(this, "CmdClose", "Close", 4890, 615);
    CmdScan->setPicture(CommandPicture("CmdScan", kPictureSide));
    CmdStartB->setPicture(CommandPicture("CmdScan", kPictureSide));
    ObPause->setPicture(CommandPicture("ImageList1(1)", kPictureSide));
    LScanState = new platform::Label(this);
    LScanState->setObjectName("LScanState");
    LScanState->setAlignment(2);
    // Lets the label paint the back colour that tells the scan state.
    LScanState->setAutoFillBackground(true);
    placeTwips(*LScanState, 120, 1140, 6270, 315);
}

// Both halves hand the radio's index straight to the recording as the condition's code, so an
// index here is data and not just a position.
void TimeControlFrm::BuildStartAndEnd() {
    auto* start = new platform::PackFrame(this);
    start->setObjectName("ActiveFrame(1)");
    start->setCaption("Start Series");
    placeTwips(*start, 120, 1530, 6270, 1560);
    ActiveFrame.add(1, start);
    const char* startCaptions[] = {"Manual", "Trigger", "Time"};
    // The start conditions have codes of their own that are not 0 to 2, so the radios are keyed by
    // code and i serves for the placing alone.
    const int startIndices[] = {static_cast<int>(ts::StartCondition::User),
                                static_cast<int>(ts::StartCondition::Trigger),
                                static_cast<int>(ts::StartCondition::Time)};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new platform::PackRadio(start);
        radio->setObjectName(QString("RbStart(%1)").arg(startIndices[i]));
        radio->setCaption(startCaptions[i]);
        placeTwips(*radio, 120 + i * 1400, 300, 1300, 315);
        RbStart.add(startIndices[i], radio);
    }
    LStartTriggerIn = NewLabel(start, "Trigger in", 120, 750, 1100);
    CbTriggerStart = NewList(start, 1260, 720, 1800);
    (void)NewLabel(start, "Trigger out", 3180, 750, 1000);
    CbStartTriggerOut = NewList(start, 4200, 720, 1900);
    LStartTime = NewLabel(start, "Time [h:m:s]", 120, 1170, 1100);
    EdStartTime = new platform::TextBox(start);
    placeTwips(*EdStartTime, 1260, 1140, 1800, 315);
    CmdDelStartTime = NewButton(start, "CmdDelStartTime", "Clear", 3180, 1125, 900, 345);

    Frame3 = new platform::PackFrame(this);
    Frame3->setObjectName("Frame3");
    Frame3->setCaption("End Series");
    placeTwips(*Frame3, 120, 3150, 6270, 1980);
    const char* endCaptions[] = {"Manual", "Trigger", "Time"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new platform::PackRadio(Frame3);
        radio->setObjectName(QString("RbEnd(%1)").arg(i));
        radio->setCaption(endCaptions[i]);
        placeTwips(*radio, 120 + i * 1400, 300, 1300, 315);
        // Here the position is also the code that is written as the stop event.
        RbEnd.add(i, radio);
    }
    (void)NewLabel(Frame3, "Number", 120, 750, 1100);
    SlTimeNumber = new platform::PackSlider(Frame3);
    SlTimeNumber->setObjectName("SlTimeNumber");
    SlTimeNumber->setMin(1);
    // The lower bound to begin with; DisplayNumberScans sets the one that fits the scan mode.
    SlTimeNumber->setMax(ts::NumberOfCyclesLimit(false));
    SlTimeNumber->setResolution(1);
    SlTimeNumber->setSmallStep(1);
    SlTimeNumber->setLargeStep(10);
    placeTwips(*SlTimeNumber, 1260, 690, 3880, 390);
    LTimeNumber = NewLabel(Frame3, "", 5220, 750, 900);
    LEndTriggerIn = NewLabel(Frame3, "Trigger in", 120, 1200, 1100);
    CbTriggerEnd = NewList(Frame3, 1260, 1170, 1800);
    (void)NewLabel(Frame3, "Trigger out", 3180, 1200, 1000);
    CbEndTriggerOut = NewList(Frame3, 4200, 1170, 1900);
    LEndTime = NewLabel(Frame3, "Time [h:m:s]", 120, 1620, 1100);
    EdStopTime = new platform::TextBox(Frame3);
    placeTwips(*EdStopTime, 1260, 1590, 1800, 315);
    CmdDelEndTime = NewButton(Frame3, "CmdDelEndTime", "Clear", 3180, 1575, 900, 345);
}

void TimeControlFrm::BuildTimers() {
    auto* timers = new platform::PackFrame(this);
    timers->setObjectName("ActiveFrame(0)");
    timers->setCaption("Time Interval");
    placeTwips(*timers, 120, 5190, 6270, 2700);
    ActiveFrame.add(0, timers);
    CbSetupTimeList = NewList(timers, 120, 300, 2700, platform::ComboBox::Style::DropDownCombo);
    CmdApplyTime = NewButton(timers, "CmdApplyTime", "Apply", 2940, 285, 1000, 345);
    CmdStoreTime = NewButton(timers, "CmdStoreTime", "Store", 4020, 285, 1000, 345);
    CmdDeleteTime = NewButton(timers, "CmdDeleteTime", "Delete", 5100, 285, 1000, 345);
    // Three buttons to a row: i = 4 gives column 1 and row 1, so the left edge is 120 + 2040 =
    // 2160 and the top 780 + 375 = 1155.
    for (int i = 0; i < ts::kTimerButtons; ++i) {
        auto* radio = new platform::PackRadio(timers);
        radio->setObjectName(QString("RbSetupTime(%1)").arg(i));
        radio->setCaption(QString("Time %1").arg(i + 1));
        placeTwips(*radio, 120 + (i % 3) * 2040, 780 + (i / 3) * 375, 1980, 315);
        RbSetupTime.add(i, radio);
    }
    (void)NewLabel(timers, "Time", 120, 1590, 600);
    SlSetupTimer = new platform::PackSlider(timers);
    SlSetupTimer->setObjectName("SlSetupTimer");
    SlSetupTimer->setMin(0);
    // The range is in the unit chosen, not in seconds: 1000 means a thousand minutes, seconds or
    // milliseconds.
    SlSetupTimer->setMax(1000);
    SlSetupTimer->setResolution(0.1);
    SlSetupTimer->setSmallStep(1);
    SlSetupTimer->setLargeStep(10);
    placeTwips(*SlSetupTimer, 720, 1530, 3300, 390);
    LSetupIntervall = NewLabel(timers, "", 4080, 1590, 2100);
    LSetupIntervall->setObjectName("LSetupIntervall");
    // The order is fixed by the model's unit index, which runs 0 for minutes, 1 for seconds and 2
    // for milliseconds. Another order here would make a button apply the wrong factor.
    const char* units[] = {"min", "sec", "ms"};
    // The units get a frame of their own, so that they form a separate choice from the timer
    // buttons, which sit directly in the outer frame.
    auto* unitFrame = new platform::PackFrame(timers);
    placeTwips(*unitFrame, 120, 1950, 2700, 390);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new platform::PackRadio(unitFrame);
        radio->setObjectName(QString("RbTimeUnit(%1)").arg(i));
        radio->setCaption(units[i]);
        placeTwips(*radio, 60 + i * 860, 45, 800, 300);
        RbTimeUnit.add(i, radio);
    }
    (void)NewLabel(timers, "Trigger in", 2940, 2010, 1000);
    CbTimerSetupTriggerIn = NewList(timers, 3960, 1980, 2180);
    (void)NewLabel(timers, "Trigger out", 2940, 2370, 1000);
    CbTimerSetupTriggerOut = NewList(timers, 3960, 2340, 2180);
}

void TimeControlFrm::BuildMarkers() {
    auto* markers = new platform::PackFrame(this);
    markers->setObjectName("ActiveFrame(3)");
    markers->setCaption("Marker");
    placeTwips(*markers, 120, 7950, 6270, 3420);
    ActiveFrame.add(3, markers);
    CbSetupMarkerList = NewList(markers, 120, 300, 2700, platform::ComboBox::Style::DropDownCombo);
    CmdApplyMarker = NewButton(markers, "CmdApplyMarker", "Apply", 2940, 285, 1000, 345);
    CmdStoreMarker = NewButton(markers, "CmdStoreMarker", "Store", 4020, 285, 1000, 345);
    CmdDeleteMarker = NewButton(markers, "CmdDeleteMarker", "Delete", 5100, 285, 1000, 345);
    (void)NewLabel(markers, "Edit Text", 900, 720, 2000);
    (void)NewLabel(markers, "Trigger In", 3060, 720, 1500);
    (void)NewLabel(markers, "Trigger Out", 4620, 720, 1500);
    for (int i = 0; i < ts::kMarkerRows; ++i) {
        // Rows are 345 twips apart: row 6 lies at 990 + 6 * 345 = 3060.
        const int top = 990 + i * 345;
        CmdSetEventMark.add(i, NewButton(markers, "", "", 120, top, 720, 315));
        CmdSetEventMark[i]->setObjectName(QString("CmdSetEventMark(%1)").arg(i));
        CmdSetEventMark[i]->setCaption(QString("Set %1").arg(i + 1));
        auto* text = new platform::TextBox(markers);
        text->setObjectName(QString("EdEventMark(%1)").arg(i));
        // This limits typing. Text set by program can be longer and is cut when it is written.
        text->setMaxLength(static_cast<int>(ts::kMarkerTextLength));
        placeTwips(*text, 900, top, 2100, 315);
        EdEventMark.add(i, text);
        CbMArkTriggerIn.add(i, NewList(markers, 3060, top, 1500));
        CbMarkTriggerOut.add(i, NewList(markers, 4620, top, 1500));
    }
}

// ---- wiring: every control acts once the form's own refresh is not setting it ---------------

void TimeControlFrm::Wire() {
    // Wraps an action so that it drops the signal's arguments and runs only while no refresh is
    // under way. Without the check, showing a stored value would write it straight back. A counter
    // is used because refreshes nest: DisplayEndSeries calls DisplayNumberScans, and leaving the
    // inner one must not end the outer one.
    const auto user = [this](auto action) {
        return [this, action](auto&&...) {
            if (m_refreshing == 0)
                action();
        };
    };
    // Ties a list to one property: a new choice writes the entry's text.
    const auto write = [this, user](platform::ComboBox* list, auto put) {
        connect(list, &platform::ComboBox::listIndexChanged, this,
                user([this, list, put] { EndsSilently([&] { put(TextOf(*list)); }); }));
    };
    // The lambdas keep a reference to the state and read its recording when they run, so they
    // write to the recording that is current at that moment.
    ShellState& state = m_forms.Functions().State();
    write(CbTriggerStart, [&state](const std::string& t) {
        Put<IOstraRecording::StartScanTriggerIn>(state.recording, t);
    });
    write(CbStartTriggerOut, [&state](const std::string& t) {
        Put<IOstraRecording::StartScanTriggerOut>(state.recording, t);
    });
    write(CbTriggerEnd, [&state](const std::string& t) {
        Put<IOstraRecording::StopScanTriggerIn>(state.recording, t);
    });
    write(CbEndTriggerOut, [&state](const std::string& t) {
        Put<IOstraRecording::StopScanTriggerOut>(state.recording, t);
    });
    // The timer's trigger lists belong to the current timer. Without one there is nothing to write
    // to, and the choice is dropped.
    write(CbTimerSetupTriggerIn, [this](const std::string& t) {
        if (m_timer)
            Put<IOstraTimers::TriggerIn>(m_timer, t);
    });
    write(CbTimerSetupTriggerOut, [this](const std::string& t) {
        if (m_timer)
            Put<IOstraTimers::TriggerOut>(m_timer, t);
    });
    // The marker is looked up again at each write instead of being kept, so a row follows the
    // recording's present markers. A row without a marker ignores the choice.
    for (int row = 0; row < ts::kMarkerRows; ++row) {
        write(CbMArkTriggerIn[row], [this, row](const std::string& t) {
            if (const Object marker = MarkerAt(row))
                Put<IOstraMarkers::TriggerIn>(marker, t);
        });
        write(CbMarkTriggerOut[row], [this, row](const std::string& t) {
            if (const Object marker = MarkerAt(row))
                Put<IOstraMarkers::TriggerOut>(marker, t);
        });
        connect(EdEventMark[row], &QLineEdit::editingFinished, this,
                user([this, row] { OnMarkerText(row); }));
    }
    // The row goes out counted from zero, while the caption counts from one.
    CmdSetEventMark.on(&platform::PackButton::clicked, [this](int row, bool) {
        EndsSilently([&] {
            (void)Call<IKyr7::SetMarker>(m_forms.Functions().State().kyr7, std::int32_t{row});
        });
    });

    // These handlers need the index, which the wrapper above would drop, so they check the counter
    // themselves.
    RbStart.on(&platform::PackRadio::selected, [this](int index) {
        if (m_refreshing == 0)
            OnStartCondition(index);
    });
    RbEnd.on(&platform::PackRadio::selected, [this](int index) {
        if (m_refreshing == 0)
            OnEndCondition(index);
    });
    // One method serves both time fields; the flag says whether the start or the stop time is
    // meant.
    connect(EdStartTime, &QLineEdit::editingFinished, this,
            user([this] { OnStartTime(*EdStartTime, true); }));
    connect(EdStopTime, &QLineEdit::editingFinished, this,
            user([this] { OnStartTime(*EdStopTime, false); }));
    // Clearing stores date 0 and then shows the field from the recording, so if the write fails
    // the old time comes back.
    connect(CmdDelStartTime, &platform::PackButton::clicked, this, [this] {
        EndsSilently([&] {
            Put<IOstraRecording::StartScanTime>(m_forms.Functions().State().recording,
                                                platform::OleDate{0});
        });
        DisplayStartSeries();
    });
    connect(CmdDelEndTime, &platform::PackButton::clicked, this, [this] {
        EndsSilently([&] {
            Put<IOstraRecording::StopScanTime>(m_forms.Functions().State().recording,
                                               platform::OleDate{0});
        });
        DisplayEndSeries();
    });
    connect(SlTimeNumber, &platform::PackSlider::valueChanged, this,
            user([this] { OnNumberChanged(); }));

    RbSetupTime.on(&platform::PackRadio::selected, [this](int index) {
        if (m_refreshing == 0)
            OnTimerButton(index);
    });
    RbTimeUnit.on(&platform::PackRadio::selected, [this](int index) {
        if (m_refreshing == 0)
            OnUnit(index);
    });
    // Scrolling and clicking refresh the texts alone; the interval is written from the value
    // change further down.
    connect(SlSetupTimer, &platform::PackSlider::scrolled, this,
            user([this] { DisplayIntervalText(); }));
    connect(SlSetupTimer, &platform::PackSlider::clicked, this, user([this] {
                DisplayIntervalText();
                SetTimerCaption(m_currentTimer, IntervalOnSlider());
            }));
    connect(SlSetupTimer, &platform::PackSlider::valueChanged, this,
            user([this] { OnIntervalChanged(); }));

    // The three setting buttons exist twice, for timers and for markers, and share their methods.
    // True means the timers.
    connect(CmdApplyTime, &platform::PackButton::clicked, this, [this] { ApplySetting(true); });
    connect(CmdStoreTime, &platform::PackButton::clicked, this, [this] { StoreSetting(true); });
    connect(CmdDeleteTime, &platform::PackButton::clicked, this, [this] { DeleteSetting(true); });
    connect(CmdApplyMarker, &platform::PackButton::clicked, this, [this] { ApplySetting(false); });
    connect(CmdStoreMarker, &platform::PackButton::clicked, this, [this] { StoreSetting(false); });
    connect(CmdDeleteMarker, &platform::PackButton::clicked, this,
            [this] { DeleteSetting(false); });

    // "Start T" runs the series without the bleach parameters, "Start B" with them.
    connect(CmdScan, &platform::PackButton::clicked, this, [this] { StartSeries(false); });
    connect(CmdStartB, &platform::PackButton::clicked, this, [this] { StartSeries(true); });
    connect(CmdStop, &platform::PackButton::clicked, this, [this] { StopHandling(); });
    // The button also changes when a refresh shows the pause, and that must not pause or resume
    // anything.
    connect(ObPause, &platform::PackOptionButton::valueChanged, this, [this](bool pressed) {
        if (m_refreshing == 0)
            OnPause(pressed);
    });
    connect(CmdBleachNow, &platform::PackButton::clicked, this, [this] { OnBleachNow(); });
    connect(CmdMeanOfRois, &platform::PackButton::clicked, this, [this] { OnMeanOfRois(); });
    connect(SSNew, &platform::PackButton::clicked, this, [this] {
        EndsSilently([&] { (void)Call<IKyr7::NewScanWindow>(m_forms.Functions().State().kyr7); });
    });
    connect(CmdClose, &platform::PackButton::clicked, this, [this] {
        SaveFormPosition(*this, m_forms.Functions().State());
        hide();
        (void)unload();
    });
}

// ---- load, activation and unload ------------------------------------------------------------

void TimeControlFrm::onLoad() {
    ShellState& state = m_forms.Functions().State();
    SetFormIcon(*this);
    setTwipsSize(kTimeSeriesWidth, kTimeSeriesHeight);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    StyleControls(*this);
    RestoreFormPosition(*this, state);
    setKeyPreview(true);
    CmdMeanOfRois->setEnabled(true);
    CmdBleachNow->setEnabled(true);
    if (IsVeltanLaserModule()) {
        CmdBleachNow->setEnabled(false);
        CmdBleachNow->hide();
    }
    // A first setting, so that "Start B" is not offered where bleaching is not.
    // DisplayBleachButton, called further down through DisplayAllData, decides it from the bleach
    // track.
    CmdStartB->setEnabled(CmdBleachNow->isEnabled());
    // Loading starts on the first timer, with no timer object held and the factor at 1, which
    // means seconds, until the data has been read.
    m_currentTimer = 0;
    m_timer.reset();
    m_unitFactor = 1;
    m_startShown = 0;
    m_stopShown = 0;
    // The lists must have their entries before DisplayAllData selects the stored trigger names in
    // them. This call also reads the word for no trigger that the selection uses.
    FillTriggerLists();
    state.open.timeControlFrm = true;
    ClearAllStatus();
    DisplayAllData();
    DisplayCycleDelay();
    // The state asked for here comes without its wait time. The waiting state is left out because
    // it would be shown with 0 seconds; its own event brings the real number.
    EndsSilently([&] {
        const std::int32_t scanState =
            Call<kyr7vba::IMavikScancontrol::GetScanState>(state.proxy(HardwareProxy::Scancontrol));
        if (scanState != static_cast<std::int32_t>(ts::ScanState::WaitInterval))
            DisplayScanState(scanState, 0);
    });
}

// Whenever the form becomes active the recording is brought back to a time series with the
// program's cycle count, in case either changed while the user was elsewhere.
void TimeControlFrm::onActivate() {
    ShellState& state = m_forms.Functions().State();
    EndsSilently([&] {
        // Writes only when needed, so activating the form on a recording already in this mode
        // changes nothing.
        if (!Call<IOstraRecording::TimeSeries>(state.recording))
            Put<IOstraRecording::TimeSeries>(state.recording, true);
    });
    DisplayPauseButton();
    EndsSilently([&] {
        const std::int32_t cycles = state.scan.timeSeriesCycles;
        // The count in the shell state wins. A recording that holds 3 while the state holds 10
        // gets the 10, and a slider that merely shows something else is refreshed by the same
        // step.
        if (Call<IOstraRecording::StacksPerRecord>(state.recording) != cycles ||
            SlTimeNumber->value() != cycles) {
            Put<IOstraRecording::StacksPerRecord>(state.recording, cycles);
            DisplayNumberScans();
        }
    });
    DisplayBleachButton();
}

// The position is stored when the form is left as well as when it is unloaded, so it is kept even
// if no unload follows.
void TimeControlFrm::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void TimeControlFrm::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

// The cancel flag is left alone, so this form does not hold up its own closing. Dropping the timer
// releases the automation object, and clearing the flag tells the rest of the program that the
// form is closed.
void TimeControlFrm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    ShellState& state = m_forms.Functions().State();
    SaveFormPosition(*this, state);
    m_timer.reset();
    state.open.timeControlFrm = false;
}

// ---- refreshes ------------------------------------------------------------------------------

void TimeControlFrm::DisplayAllData() {
    FillTimerSettingList();
    FillMarkerSettingList();
    DisplayTimeSettings();
    DisplayBleachButton();
}

void TimeControlFrm::DisplayTimeSettings() {
    DisplayStartSeries();
    DisplayEndSeries();
    DisplayTimers();
    DisplayMarkers();
}

void TimeControlFrm::FillTriggerLists() {
    // Filling a list can change its selection, which must not be written as the user's choice of a
    // trigger.
    const FormRefresh refresh(m_refreshing);
    std::vector<platform::ComboBox*> inputs = {CbTriggerStart, CbTriggerEnd, CbTimerSetupTriggerIn};
    std::vector<platform::ComboBox*> outputs = {CbStartTriggerOut, CbEndTriggerOut,
                                                CbTimerSetupTriggerOut};
    for (int row = 0; row < ts::kMarkerRows; ++row) {
        inputs.push_back(CbMArkTriggerIn[row]);
        outputs.push_back(CbMarkTriggerOut[row]);
    }
    const ShellState& state = m_forms.Functions().State();
    std::vector<std::string> inputNames;
    std::vector<std::string> outputNames;
    // The names are read once and then given to all the lists. If a read fails, the names after it
    // stay empty and the lists are still filled with what there is.
    EndsSilently([&] {
        m_nothing = QString::fromStdString(NothingString(state));
        inputNames = TriggerListEntries(state, TriggerKind::Input);
        outputNames = TriggerListEntries(state, TriggerKind::Output);
    });
    for (platform::ComboBox* list : inputs)
        FillTriggerList(*list, inputNames);
    for (platform::ComboBox* list : outputs)
        FillTriggerList(*list, outputNames);
}

void TimeControlFrm::ShowTrigger(platform::ComboBox& list, const std::string& name,
                                 bool noneForEmpty) {
    const FormRefresh refresh(m_refreshing);
    // The qualified name reaches the free function; without it the call would find this method
    // again. An empty trigger is shown as the word for none, except in the marker rows, which pass
    // false.
    kyr710::ShowTrigger(list, name, noneForEmpty ? m_nothing : QString());
}

void TimeControlFrm::FillTimerSettingList() {
    const FormRefresh refresh(m_refreshing);
    std::vector<std::string> names;
    EndsSilently([&] {
        names = StoredSettingNames(m_forms.Functions().State().kyr7Tools, IKyr7Tools::GetTimerKey);
    });
    // True asks for an empty first entry, which the marker list does without.
    FillSettingList(*CbSetupTimeList, names, true);
}

void TimeControlFrm::FillMarkerSettingList() {
    const FormRefresh refresh(m_refreshing);
    std::vector<std::string> names;
    EndsSilently([&] {
        names = StoredSettingNames(m_forms.Functions().State().kyr7Tools, IKyr7Tools::GetMarkerKey);
    });
    FillSettingList(*CbSetupMarkerList, names, false);
}

// Shows what the recording holds, not what was last clicked. All reads share one silent block, so
// a read that fails leaves the controls after it as they were.
void TimeControlFrm::DisplayStartSeries() {
    const FormRefresh refresh(m_refreshing);
    EndsSilently([&] {
        const Object& recording = m_forms.Functions().State().recording;
        m_startShown = Call<IOstraRecording::StartScanEvent>(recording);
        // A code without a radio gives null, and the selection then stays as it is.
        if (platform::PackRadio* radio = RbStart[m_startShown])
            radio->setValue(true);
        EnableStartControls();
        ShowTrigger(*CbTriggerStart, Call<IOstraRecording::StartScanTriggerIn>(recording));
        ShowTrigger(*CbStartTriggerOut, Call<IOstraRecording::StartScanTriggerOut>(recording));
        // The format has no leading zeros: seven seconds past 9:05 reads 9:5:7.
        EdStartTime->setText(QString::fromStdString(platform::vb::FormatTime(
            Call<IOstraRecording::StartScanTime>(recording).value, "h:m:s")));
    });
}

// Only the time and the trigger input depend on the condition; the trigger output stays usable for
// all of them. A code the model does not know changes nothing.
void TimeControlFrm::EnableStartControls() {
    const auto controls = ts::StartControlsOf(m_startShown);
    if (!controls)
        return;
    LStartTime->setEnabled(controls->time);
    EdStartTime->setEnabled(controls->time);
    CmdDelStartTime->setEnabled(controls->time);
    LStartTriggerIn->setEnabled(controls->triggerIn);
    CbTriggerStart->setEnabled(controls->triggerIn);
}

// The counterpart for the end of the series. It also refreshes the cycle count, which sits in the
// same frame.
void TimeControlFrm::DisplayEndSeries() {
    const FormRefresh refresh(m_refreshing);
    EndsSilently([&] {
        const Object& recording = m_forms.Functions().State().recording;
        m_stopShown = Call<IOstraRecording::StopScanEvent>(recording);
        if (platform::PackRadio* radio = RbEnd[m_stopShown])
            radio->setValue(true);
        EnableEndControls();
        DisplayNumberScans();
        ShowTrigger(*CbTriggerEnd, Call<IOstraRecording::StopScanTriggerIn>(recording));
        ShowTrigger(*CbEndTriggerOut, Call<IOstraRecording::StopScanTriggerOut>(recording));
        EdStopTime->setText(QString::fromStdString(platform::vb::FormatTime(
            Call<IOstraRecording::StopScanTime>(recording).value, "h:m:s")));
    });
}

// The number slider is not touched here, so the count can be set whatever the end condition is.
void TimeControlFrm::EnableEndControls() {
    const auto controls = ts::EndControlsOf(m_stopShown);
    if (!controls)
        return;
    LEndTime->setEnabled(controls->time);
    EdStopTime->setEnabled(controls->time);
    CmdDelEndTime->setEnabled(controls->time);
    LEndTriggerIn->setEnabled(controls->triggerIn);
    CbTriggerEnd->setEnabled(controls->triggerIn);
}

void TimeControlFrm::DisplayNumberScans() {
    // Lowering the bound can move the slider by itself, for example from 50000 to 10000 on leaving
    // line scans. The guard keeps that from being written as a new count.
    const FormRefresh refresh(m_refreshing);
    EndsSilently([&] {
        const ShellState& state = m_forms.Functions().State();
        const bool line = Call<IOstraRecording::ScanMode>(state.recording) ==
                          m_scanFkt.ModeName(scan_mode::kLine);
        // The bound first, so that a count above the other mode's bound is not cut.
        SlTimeNumber->setMax(ts::NumberOfCyclesLimit(line));
        SlTimeNumber->setValue(Call<IOstraRecording::StacksPerRecord>(state.recording));
        LTimeNumber->setCaption(QString::number(SlTimeNumber->value(), 'f', 0));
    });
}

void TimeControlFrm::DisplayCycleDelay() {
    EndsSilently([&] {
        const bool interval = Call<kyr7vba::IKyr7Options::TimeIntervalInsteadOfCycleDelay>(
            m_forms.Functions().State().kyr7Options);
        ActiveFrame[0]->setCaption(interval ? "Time Interval" : "Time Delay");
    });
}

// Gives the timer at an index counted from zero, or an empty object. The call reports through its
// last argument whether there is one, and the object counts only if that flag is true. A failed
// call also ends in an empty object, so callers need just one check.
Object TimeControlFrm::TimerAt(int index) {
    Object timer;
    EndsSilently([&] {
        // The flag starts as a 16-bit zero, the width of an automation boolean, so it reads as
        // false unless the call sets it.
        V found(std::int16_t{0});
        timer = Call<IOstraRecording::TimersObjectByIndex>(m_forms.Functions().State().recording,
                                                           std::int32_t{index}, V::byRef(found));
        if (!found.toBool().valueOr(false))
            timer.reset();
    });
    return timer;
}

Object TimeControlFrm::MarkerAt(int index) {
    Object marker;
    EndsSilently([&] {
        V found(std::int16_t{0});
        marker = Call<IOstraRecording::MarkersObjectByIndex>(m_forms.Functions().State().recording,
                                                             std::int32_t{index}, V::byRef(found));
        if (!found.toBool().valueOr(false))
            marker.reset();
    });
    return marker;
}

// Unlike TimerAt and MarkerAt, this lets a failed call throw, so that the caller's whole step
// ends. Call it inside EndsSilently, as the present callers do.
Object TimeControlFrm::BleachTrack() {
    V found(std::int16_t{0});
    Object track = Call<IOstraRecording::TrackObjectBleach>(m_forms.Functions().State().recording,
                                                            V::byRef(found));
    if (!found.toBool().valueOr(false))
        track.reset();
    return track;
}

// The track at multiplex position 0, which carries the cycle delay. A failed call throws here too,
// so callers need a silent block around it.
Object TimeControlFrm::FirstTrack() {
    V found(std::int16_t{0});
    Object track = Call<IOstraRecording::TrackObjectByMultiplexOrder>(
        m_forms.Functions().State().recording, std::int32_t{0}, V::byRef(found));
    if (!found.toBool().valueOr(false))
        track.reset();
    return track;
}

// If the question fails the answer is no, and the bleach buttons stay.
bool TimeControlFrm::IsVeltanLaserModule() {
    bool veltan = false;
    EndsSilently([&] {
        veltan =
            Call<kyr7vba::IKyr7Info::IsVeltanLaserModule>(m_forms.Functions().State().kyr7Info);
    });
    return veltan;
}

// An index without a button is ignored. The interval is in seconds; the formatting chooses how to
// say it.
void TimeControlFrm::SetTimerCaption(int index, double seconds) {
    if (platform::PackRadio* radio = RbSetupTime[index])
        EndsSilently(
            [&] { radio->setCaption(QString::fromStdString(m_scanFkt.FormatDuration(seconds))); });
}

// More than a display: after the captions it applies the current timer again, which writes the
// first track's delay and activates the timer. Do not call it where the recording must stay
// untouched.
void TimeControlFrm::DisplayTimers() {
    const FormRefresh refresh(m_refreshing);
    EndsSilently([&] {
        // A recording can hold more timers than there are buttons; of eight, the first six are
        // asked for.
        const std::int32_t count = std::min<std::int32_t>(
            Call<IOstraRecording::TimersCount>(m_forms.Functions().State().recording),
            ts::kTimerButtons);
        for (int i = 0; i < count; ++i) {
            double interval = 0;
            // A silent block of its own, so a timer whose interval cannot be read shows 0 and the
            // loop goes on with the next.
            if (const Object timer = TimerAt(i))
                EndsSilently([&] { interval = Call<IOstraTimers::TimeInterval>(timer); });
            m_unitFactor = ts::GetTimeUnitFactor(interval);
            SetTimerCaption(i, interval);
        }
    });
    // Every refresh applies the current timer again: its delay, and the timer activated.
    RbSetupTime[m_currentTimer]->setValue(true);
    // Called directly because the radio's own signal does nothing while the refresh counter is
    // raised.
    OnTimerButton(m_currentTimer);
}

// Makes the timer at this index the one being edited and shows it, without writing to it. From
// here on the slider, the unit radios and the trigger lists act on m_timer.
void TimeControlFrm::DisplayTimer(int index) {
    const FormRefresh refresh(m_refreshing);
    m_timer = TimerAt(index);
    if (!m_timer) {
        // Nothing to edit: the slider shows no interval and writes nothing.
        SlSetupTimer->setValue(0);
        LSetupIntervall->setCaption("0");
        return;
    }
    EndsSilently([&] {
        const double interval = Call<IOstraTimers::TimeInterval>(m_timer);
        // The factor must be set before the slider and the text, since both are worked out with
        // it. For 90 seconds it is 60 and the slider shows 90 / 60 = 1.5.
        m_unitFactor = ts::GetTimeUnitFactor(interval);
        RbTimeUnit[ts::GetTimeUnitIndex(m_unitFactor)]->setValue(true);
        SetTimerCaption(index, interval);
        SlSetupTimer->setValue(interval / m_unitFactor);
        DisplayIntervalText();
        ShowTrigger(*CbTimerSetupTriggerIn, Call<IOstraTimers::TriggerIn>(m_timer));
        ShowTrigger(*CbTimerSetupTriggerOut, Call<IOstraTimers::TriggerOut>(m_timer));
    });
}

// The interval in seconds: 1.5 on the slider in minutes is 1.5 * 60 = 90. It depends on the slider
// and the factor belonging together, so change both before calling it.
double TimeControlFrm::IntervalOnSlider() const {
    return SlSetupTimer->value() * m_unitFactor;
}

void TimeControlFrm::DisplayIntervalText() {
    EndsSilently([&] {
        LSetupIntervall->setCaption(
            QString::fromStdString(m_scanFkt.FormatDuration(IntervalOnSlider())));
    });
}

void TimeControlFrm::DisplayMarkers() {
    const FormRefresh refresh(m_refreshing);
    EndsSilently([&] {
        const std::int32_t count = std::min<std::int32_t>(
            Call<IOstraRecording::MarkersCount>(m_forms.Functions().State().recording),
            ts::kMarkerRows);
        for (int row = 0; row < count; ++row) {
            const Object marker = MarkerAt(row);
            // An index without a marker is passed over, and the rows after it are still filled.
            if (!marker)
                continue;
            // One marker that cannot be read must not keep the others from being shown.
            EndsSilently([&] {
                EdEventMark[row]->setText(
                    QString::fromStdString(Call<IOstraMarkers::Description>(marker)));
                ShowTrigger(*CbMArkTriggerIn[row], Call<IOstraMarkers::TriggerIn>(marker), false);
                ShowTrigger(*CbMarkTriggerOut[row], Call<IOstraMarkers::TriggerOut>(marker), false);
            });
        }
    });
}

void TimeControlFrm::DisplayBleachButton() {
    ts::BleachFacts facts;
    facts.veltanLaserModule = IsVeltanLaserModule();
    // Leaving this block early, for want of a track or because a call failed, still runs the code
    // below it, so the buttons are set in those cases too.
    EndsSilently([&] {
        const Object track = BleachTrack();
        if (!track)
            return;
        facts.validBleachRoi = Call<IKyr7::IsValidBleachRoi>(m_forms.Functions().State().kyr7);
        facts.afterScanNumber = Call<IOstraTrack::IsBleachAfterScanNumber>(track);
        // Set last, after both reads have worked. If one of them fails the facts still say that
        // there is no bleach track, and the buttons are decided on that.
        facts.bleachTrack = true;
    });
    const ts::BleachButtons buttons = ts::BleachButtonsOf(facts);
    CmdBleachNow->setEnabled(buttons.bleachEnabled);
    CmdStartB->setEnabled(buttons.startBEnabled);
    if (buttons.hidden) {
        CmdBleachNow->hide();
        CmdStartB->hide();
    }
}

// Brings the button in line with the server's pause. The guard matters because setting the value
// would otherwise pause or resume the series.
void TimeControlFrm::DisplayPauseButton() {
    const FormRefresh refresh(m_refreshing);
    EndsSilently([&] {
        const bool paused = Call<IKyr7::GetIsTimeSeriesPause>(m_forms.Functions().State().kyr7);
        ObPause->setValue(paused);
        ObPause->setCaption(paused ? "Resume" : "Pause");
        // While paused the button carries the start button's picture, because the next press goes
        // on with the series.
        ObPause->setPicture(paused ? CmdScan->picture()
                                   : CommandPicture("ImageList1(1)", kPictureSide));
    });
}

void TimeControlFrm::ClearAllStatus() {
    LScanState->setCaption({});
    LScanState->setBackColor(ts::kButtonFace);
}

void TimeControlFrm::DisplayScanState(std::int32_t state, double seconds) {
    // A state without a look leaves the line as it is.
    const auto look = ts::ScanStateLookOf(state, seconds);
    if (!look)
        return;
    LScanState->setCaption(QString::fromStdString(look->text));
    LScanState->setBackColor(look->back);
    if (look->fore)
        LScanState->setForeColor(*look->fore);
}

void TimeControlFrm::Update(const FullEvent& event) {
    // A hidden form ignores events; what it missed is read again on loading or activation, or
    // comes with the next event.
    if (!isVisible())
        return;
    try {
        // This test stands beside the ones on the code, so an event from this sender can refresh
        // the pause and still be handled by its code below.
        if (event.objectName == "Dsp1") {
            DisplayPauseButton();
            ClearAllStatus();
        }
        constexpr std::int32_t kTimeInterval = 12;
        constexpr std::int32_t kScanState = 13;
        // The property code counts the timers from one: 3 makes index 2 current. 0 and anything
        // above the number of buttons are ignored, which keeps the button lookup in range.
        if (event.code == kTimeInterval && event.propertyCode >= 1 &&
            event.propertyCode <= ts::kTimerButtons) {
            m_currentTimer = event.propertyCode - 1;
            {
                // The guard keeps the radio from running OnTimerButton. An event merely moves the
                // display, so neither the delay nor an activation is sent back to the recording.
                const FormRefresh refresh(m_refreshing);
                RbSetupTime[m_currentTimer]->setValue(true);
            }
            DisplayTimer(m_currentTimer);
        } else if (event.code == kScanState) {
            // A wait that is no number is thrown as a type mismatch, so it ends in the trace text
            // below like any failed call, and the status line stays.
            const auto seconds = event.value.toR8();
            if (!seconds.ok())
                throw platform::DispatchException(platform::DISP_E_TYPEMISMATCH,
                                                  "the scan state's wait is not a number");
            DisplayScanState(event.propertyCode, *seconds);
        }
    } catch (const platform::DispatchException&) {
        m_forms.Functions().ToolsModule().TraceText(kTimeSeriesUpdateError);
    }
}

// ---- the user's actions ---------------------------------------------------------------------

void TimeControlFrm::OnStartCondition(int index) {
    m_startShown = index;
    EndsSilently([&] {
        Put<IOstraRecording::StartScanEvent>(m_forms.Functions().State().recording,
                                             std::int32_t{index});
    });
    // Reads the condition back, so a code that was not accepted jumps back to the stored one, and
    // the fields are enabled for what really applies.
    DisplayStartSeries();
}

void TimeControlFrm::OnEndCondition(int index) {
    m_stopShown = index;
    EndsSilently([&] {
        Put<IOstraRecording::StopScanEvent>(m_forms.Functions().State().recording,
                                            std::int32_t{index});
    });
    // As for the start: the recording's answer decides what is shown.
    DisplayEndSeries();
}

void TimeControlFrm::OnStartTime(platform::TextBox& field, bool start) {
    const Object& recording = m_forms.Functions().State().recording;
    const std::string typed = field.text().toStdString();
    // The text becomes a clock time by the automation conversion; one that does not convert, or
    // that the recording refuses, gives the stored time back.
    const bool written = EndsSilently([&] {
        if (start)
            Put<IOstraRecording::StartScanTime>(recording, typed);
        else
            Put<IOstraRecording::StopScanTime>(recording, typed);
    });
    // An accepted text stays as typed, so 9:05:07 is not rewritten to 9:5:7 under the user's
    // hands.
    if (written)
        return;
    if (start)
        DisplayStartSeries();
    else
        DisplayEndSeries();
}

void TimeControlFrm::OnNumberChanged() {
    ShellState& state = m_forms.Functions().State();
    EndsSilently([&] {
        // The count cannot change during a scan. The slider goes back to the recording's count,
        // under the guard so that this does not come in here again, and the user hears a beep.
        if (m_scanFkt.IsScanning()) {
            {
                const FormRefresh refresh(m_refreshing);
                SlTimeNumber->setValue(Call<IOstraRecording::StacksPerRecord>(state.recording));
            }
            m_forms.Functions().ToolsModule().BeepIfEnabled();
            // Leaves just the silent block; the caption below is still set, from the slider's
            // restored value.
            return;
        }
        // Bankers' rounding takes a half to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
        const auto cycles =
            static_cast<std::int32_t>(platform::vb::bankersRound(SlTimeNumber->value()));
        Put<IOstraRecording::StacksPerRecord>(state.recording, cycles);
        // Kept only after the recording has taken the number. A refused count must not stay here,
        // because the next activation would write it again.
        state.scan.timeSeriesCycles = cycles;
    });
    LTimeNumber->setCaption(QString::number(SlTimeNumber->value(), 'f', 0));
}

// The delay is in seconds and goes to the first track; a recording without one is left alone.
void TimeControlFrm::SetCycleDelay(double seconds) {
    EndsSilently([&] {
        if (const Object track = FirstTrack())
            Put<IOstraTrack::TimeBetweenStacks>(track, seconds);
    });
}

// Runs for the user's choice and at the end of each DisplayTimers. DisplayTimer has to come first:
// it sets the timer, the factor and the slider from which the delay is then taken.
void TimeControlFrm::OnTimerButton(int index) {
    m_currentTimer = index;
    DisplayTimer(index);
    // Without a timer the slider's 0 means nothing, so neither a delay nor an activation is sent.
    if (!m_timer)
        return;
    SetCycleDelay(IntervalOnSlider());
    EndsSilently([&] {
        Call<IOstraRecording::TimeIntervalActivated>(m_forms.Functions().State().recording,
                                                     std::int32_t{index});
    });
}

// Carries a new interval to the places that depend on it: the timer, the text, the button's
// caption and the track's delay. An empty timer stops it at once, so moving the slider then has no
// effect.
void TimeControlFrm::OnIntervalChanged() {
    if (!m_timer)
        return;
    const double interval = IntervalOnSlider();
    // The timer and the track are written in separate silent blocks, so a failure at the timer
    // does not keep the delay from being set.
    EndsSilently([&] { Put<IOstraTimers::TimeInterval>(m_timer, interval); });
    DisplayIntervalText();
    SetTimerCaption(m_currentTimer, interval);
    SetCycleDelay(interval);
}

void TimeControlFrm::OnUnit(int index) {
    // The factor must be new before the interval is worked out: 5 on the slider meant 5 seconds
    // and means 300 once minutes are chosen.
    m_unitFactor = ts::UnitFactorOfIndex(index);
    // The number on the slider stays; the interval it means changes.
    OnIntervalChanged();
}

// Text typed in a row without a marker is not stored. Otherwise the model cuts it to the marker's
// length, so forty characters arrive as thirty.
void TimeControlFrm::OnMarkerText(int row) {
    const Object marker = MarkerAt(row);
    if (!marker)
        return;
    EndsSilently([&] {
        Put<IOstraMarkers::Description>(
            marker, ts::MarkerDescription(EdEventMark[row]->text().toStdString()));
    });
}

// Stops a running scan, lets the waiting events through, and then reads the pause, so the button
// shows the state after the stop.
void TimeControlFrm::StopHandling() {
    (void)m_scanFkt.StopScan();
    platform::doEvents();
    DisplayPauseButton();
}

void TimeControlFrm::StartSeries(bool withBleach) {
    ShellState& state = m_forms.Functions().State();
    // The whole start is one silent block, so a failed call on the way, such as switching to a
    // time series, ends the start before any scan.
    EndsSilently([&] {
        // Whether the start is refused is known before anything is stopped or written.
        const Object bleach = BleachTrack();
        ts::SeriesStartFacts facts;
        facts.withBleach = withBleach;
        facts.bleachTrack = static_cast<bool>(bleach);
        if (bleach) {
            facts.bleachSamplingNumber = Call<IOstraTrack::SamplingNumber>(bleach);
            // The bleach region is asked for only by "Start B"; the other start does not depend on
            // it.
            if (withBleach)
                facts.validBleachRoi = Call<IKyr7::IsValidBleachRoi>(state.kyr7);
        }
        // The model decides from these facts. A bleach track with sampling number 0, which is a
        // continuous average, is refused for both buttons.
        const ts::SeriesStart plan = ts::PlanSeriesStart(facts);
        if (!plan.refusal.empty()) {
            m_forms.Functions().ToolsModule().ShowErrorMessage(plan.refusal, "");
            return;
        }
        StopHandling();
        Put<IOstraRecording::TimeSeries>(state.recording, true);
        // The callback may be empty; when given, it runs after the stop and before the scan
        // starts.
        if (m_prepareForMarkFirstLast)
            m_prepareForMarkFirstLast();
        // A paused series keeps its pause as the delay.
        if (!Call<IKyr7::GetIsTimeSeriesPause>(state.kyr7))
            if (const Object timer = TimerAt(m_currentTimer))
                SetCycleDelay(Call<IOstraTimers::TimeInterval>(timer));
        // "Start T" turns the bleach parameters off and "Start B" turns them on. Without a valid
        // region "Start B" does not touch the track, and the scan starts all the same.
        if (plan.usesBleachTrack)
            Put<IOstraTrack::UseBleachParameters>(bleach, plan.useBleachParameters);
        // Comes last, since the scan must find the mode, the delay and the bleach parameters
        // already in place.
        m_blende.DoSingleScan();
    });
}

void TimeControlFrm::OnPause(bool pressed) {
    const Object& root = m_forms.Functions().State().kyr7;
    {
        // Only the look is set under the guard; the button's value has already changed by the
        // press.
        const FormRefresh refresh(m_refreshing);
        ObPause->setCaption(pressed ? "Resume" : "Pause");
        ObPause->setPicture(pressed ? CmdScan->picture()
                                    : CommandPicture("ImageList1(1)", kPictureSide));
    }
    // Resuming hands over the interval on the slider in seconds, so a slider moved during the
    // pause takes effect: 2 in minutes resumes with 120.
    EndsSilently([&] {
        if (pressed)
            Call<IKyr7::PauseTimeSeries>(root);
        else
            Call<IKyr7::ResumeTimeSeries>(root, IntervalOnSlider());
    });
}

void TimeControlFrm::OnBleachNow() {
    EndsSilently([&] {
        const ShellState& state = m_forms.Functions().State();
        // Without an active track there is nothing to scan, and the user hears a beep instead.
        if (Call<IOstraRecording::GetActiveTrackCount>(state.recording) <= 0) {
            m_forms.Functions().ToolsModule().BeepIfEnabled();
            return;
        }
        (void)Call<IKyr7::Bleach>(state.kyr7, std::int32_t{0});
    });
}

void TimeControlFrm::OnMeanOfRois() {
    // The running scan is stopped and the system state switched before the checks, so they judge
    // the recording at rest. A refusal below therefore still leaves the scan stopped.
    StopHandling();
    ShellState& state = m_forms.Functions().State();
    m_forms.Functions().SystemState().SelectSystemStateKyr();
    EndsSilently([&] {
        Tools& tools = m_forms.Functions().ToolsModule();
        if (m_scanFkt.ScanMode() != m_scanFkt.ModeName(scan_mode::kFrame)) {
            tools.ShowInfoMessage(kNeedsFrameMode, "");
            return;
        }
        // Refused only when both hold: sampling number 0, which means continuous, and the frame
        // average as sampling mode. The track is tested first, so a recording without a first
        // track is not asked for either.
        if (const Object track = FirstTrack();
            track && Call<IOstraTrack::SamplingNumber>(track) == 0 &&
            Call<IOstraTrack::SamplingMode>(track) == kFrameAveraging) {
            tools.ShowInfoMessage(kNoContinuousAverage, "");
            return;
        }
        Put<IOstraRecording::TimeSeries>(state.recording, true);
        if (Call<IOstraRecording::GetActiveTrackCount>(state.recording) > 0)
            (void)Call<IKyr7::StartScanMeanOfRois>(state.kyr7);
        else
            tools.BeepIfEnabled();
    });
}

// Loads the stored setting named in the list into the recording, then shows the recording again.
// For timers that refresh also writes the cycle delay and activates the current timer, so the
// loaded intervals take effect at once.
void TimeControlFrm::ApplySetting(bool timers) {
    const ShellState& state = m_forms.Functions().State();
    const platform::ComboBox& list = timers ? *CbSetupTimeList : *CbSetupMarkerList;
    EndsSilently([&] {
        const std::string name = TextOf(list);
        if (timers)
            (void)Call<IKyr7Tools::LoadTimerSetting>(state.kyr7Tools, state.recording, name);
        else
            (void)Call<IKyr7Tools::LoadMarkerSetting>(state.kyr7Tools, state.recording, name);
    });
    if (timers)
        DisplayTimers();
    else
        DisplayMarkers();
}

void TimeControlFrm::StoreSetting(bool timers) {
    const ShellState& state = m_forms.Functions().State();
    platform::ComboBox& list = timers ? *CbSetupTimeList : *CbSetupMarkerList;
    // The name is copied before the list is filled again, because refilling replaces the entries
    // and with them the text.
    const std::string name = TextOf(list);
    EndsSilently([&] {
        if (timers)
            (void)Call<IKyr7Tools::SaveTimerSetting>(state.kyr7Tools, state.recording, name);
        else
            (void)Call<IKyr7Tools::SaveMarkerSetting>(state.kyr7Tools, state.recording, name);
    });
    if (timers)
        FillTimerSettingList();
    else
        FillMarkerSettingList();
    // Puts the stored name back into the field, so the user can go on to apply or delete what was
    // just stored.
    const FormRefresh refresh(m_refreshing);
    (void)list.setText(QString::fromStdString(name));
}

// Deletes the stored setting by its name and refills the list. The recording is not part of the
// call, and its timers and markers are not shown anew.
void TimeControlFrm::DeleteSetting(bool timers) {
    const ShellState& state = m_forms.Functions().State();
    const platform::ComboBox& list = timers ? *CbSetupTimeList : *CbSetupMarkerList;
    EndsSilently([&] {
        const std::string name = TextOf(list);
        if (timers)
            (void)Call<IKyr7Tools::DeleteTimerSetting>(state.kyr7Tools, name);
        else
            (void)Call<IKyr7Tools::DeleteMarkerSetting>(state.kyr7Tools, name);
    });
    if (timers)
        FillTimerSettingList();
    else
        FillMarkerSettingList();
}

} // namespace kyr710
