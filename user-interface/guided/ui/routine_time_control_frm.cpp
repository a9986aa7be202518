// Step 4: the time setup.
#include <user-interface/guided/ui/routine_time_control_frm.h>

#include <user-interface/guided/ui/guided_pictures.h>
#include <user-interface/guided/ui/step_controls.h>
#include <user-interface/shell/ui/arial_font.h>
#include <user-interface/shell/ui/command_pictures.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>
#include <platform/ui/twips.h>

#include <initializer_list>

namespace kyr710 {
namespace {

// Builds the time setup window and connects it to a TimeSetupModel, which holds the values and
// decides what is shown. The Build methods create the controls once, inside Picture1, and attach
// handlers that only forward input to the model. Actions go through Act or OnPersonsChange, and
// calls from the step engine through Dispatched. Render copies the model's view into the controls,
// so a control's content lasts only until the next Render unless the model has taken it over.
// Since Render also moves radios and sliders, their handlers have to tell its changes from the
// user's.
constexpr int kRoutineTimeControlFrmWidth = 8040;
constexpr int kRoutineTimeControlFrmHeight = 7680;
constexpr int kRoutineTimeControlFrmLeft = 120;
constexpr int kRoutineTimeControlFrmColumnWidth = 5520;
constexpr int kRoutineTimeControlFrmRightLeft = 5820;
constexpr int kRoutineTimeControlFrmRightWidth = 2040;
constexpr int kRoutineTimeControlFrmButtonsTop = 7080;
constexpr int kRoutineTimeControlFrmScanButtonHeight = 420;
constexpr int kPictureSide = 16;
// Indices into ActiveFrame, matching the numbers in the frames' object names. Only 0 and 4 are
// filled, so the array must not be walked as if it were dense.
constexpr int kTimerFrame = 0;
constexpr int kMarkerFrame = 4;
// The position is the unit's index everywhere: it numbers the CbMainUnit radios, goes to
// UnitChosen and comes back as view.unitIndex. Index 1 is "sec" in all three places.
constexpr const char* kUnitCaptions[] = {"min", "sec", "ms"};

QString RoutineTimeControlFrmText(const std::string& text) {
    return QString::fromStdString(text);
}

platform::TextBox* AddTextBox(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* box = new platform::TextBox(parent);
    box->setObjectName(name);
    platform::placeTwips(*box, left, top, width, 285);
    return box;
}

// Bold sets the values that Render fills in apart from the plain titles beside them; the captions
// given at construction are placeholders.
platform::Label* BoldLabel(QWidget* parent, const char* name, const char* caption, int left,
                           int top, int width) {
    platform::Label* label = AddLabel(parent, name, caption, left, top, width);
    label->setFont(Arial(8.25, true));
    return label;
}

} // namespace

RoutineTimeControlFrm::RoutineTimeControlFrm(ShellForms& forms, GlobGuide& glob)
    : GuideStepForm(forms, glob, GuideWindow::TimeControl),
      m_blende(forms.Functions().State(), forms.Functions().ToolsModule(), glob.Scan()) {
    UseOwnLayout(kRoutineTimeControlFrmWidth, kRoutineTimeControlFrmHeight,
                 kRoutineTimeControlFrmButtonsTop);
    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    // Ends at 7080 - 60 = 7020 twips, just above the button row. The lowest frame, the markers,
    // ends at 4020 + 2940 = 6960 and so still fits.
    platform::placeTwips(*Picture1, 0, 0, kRoutineTimeControlFrmWidth,
                         kRoutineTimeControlFrmButtonsTop - 60);
    // The model is handed m_blende, so that member has to be constructed first and destroyed last.
    // Its declaration before m_model in the class ensures both.
    m_model =
        std::make_unique<TimeSetupModel>(forms.Functions().State(), glob.Guide(),
                                         forms.Functions().ToolsModule(), glob.Scan(), m_blende);
    BuildStartEnd();
    BuildInterval();
    BuildMarkers();
    BuildScanButtons();
}

RoutineTimeControlFrm::~RoutineTimeControlFrm() = default;

// Start and end are the same block built twice by one lambda, 600 twips apart, with the cycle
// slider below. The lambda fills the members through its reference parameters.
void RoutineTimeControlFrm::BuildStartEnd() {
    // "&&": the frame's caption shows the ampersand itself.
    StartEndFrame = AddFrame(Picture1, "StartEndFrame", "Start && End", kRoutineTimeControlFrmLeft,
                             120, kRoutineTimeControlFrmColumnWidth, 1740);
    // Each condition on its line, its trigger output on the line below.
    const auto condition = [this](int top, const char* title, const char* hint,
                                  platform::Label*& name, platform::Label*& hintLabel,
                                  platform::TextBox*& time, platform::Label*& triggerOut,
                                  const char* names[4]) {
        AddLabel(StartEndFrame, names[0], title, 120, top, 600);
        name = BoldLabel(StartEndFrame, names[1], "Manual", 720, top, 960);
        hintLabel = AddLabel(StartEndFrame, names[2], hint, 1680, top, 3720);
        // Starts 15 twips higher than the labels because the box is 285 high and a label 255: both
        // are then centred on the same line, top + 127.5.
        time = AddTextBox(StartEndFrame, names[3], 1680, top - 15, 2400);
        // The box lies over the hint at the same left edge. It starts hidden, and Render shows
        // hint and box by their separate flags in the view.
        time->hide();
        AddLabel(StartEndFrame, "", "Trigger out", 1680, top + 270, 960);
        triggerOut = BoldLabel(StartEndFrame, "", "Channel 2 ", 2700, top + 270, 2700);
    };
    // The order is fixed by the lambda: title, mode name, hint, time box. The trigger output is
    // named after the call instead.
    const char* startNames[4] = {"Label29", "Start", "Starttext1", "Starttext"};
    condition(300, "Start", "Press the start button when ready.", Start, Starttext1, Starttext,
              LStartTriggerOut, startNames);
    LStartTriggerOut->setObjectName("LStartTriggerOut");
    const char* endNames[4] = {"Label30", "Ende", "Endtext1", "Endtext"};
    condition(900, "End", "Press the stop button when finished.", Ende, Endtext1, Endtext,
              LEndTriggerOut, endNames);
    LEndTriggerOut->setObjectName("LEndTriggerOut");

    AddLabel(StartEndFrame, "Label23", "Number", 120, 1470, 720);
    // Both ends start at kCyclesMin, so the slider has no travel until Render sets the upper end
    // from view.cyclesMax.
    SlTimeNumber =
        AddSlider(StartEndFrame, "SlTimeNumber", kCyclesMin, kCyclesMin, 960, 1440, 3600);
    // Cycles are whole numbers, and LTimeNumber shows them without decimals.
    SlTimeNumber->setResolution(1);
    LTimeNumber = AddLabel(StartEndFrame, "LTimeNumber", "", 4680, 1470, 720);

    for (platform::TextBox* box : {Starttext, Endtext}) {
        const bool start = box == Starttext;
        // box and start are captured by value, because the handler runs long after this loop's
        // variables are gone. The model gets the raw text, so interpreting it is left to the
        // model.
        const auto store = [this, box, start] {
            Act([&] {
                if (start)
                    m_model->StartTimeEntered(box->text().toStdString());
                else
                    m_model->StopTimeEntered(box->text().toStdString());
            });
        };
        // 13 is the Enter key, which stores the time at once; setting the key to 0 marks it as
        // used up.
        box->setKeyPressHandler([store](int& key) {
            if (key == 13) {
                store();
                key = 0;
            }
        });
        // Leaving the box stores as well, so a time typed without Enter still reaches the model.
        // Enter followed by leaving therefore stores twice.
        connect(box, &platform::TextBox::lostFocus, this, store);
    }
    // Render sets this slider's value too; only a change made by the user may reach CyclesChanged.
    OnPersonsChange(SlTimeNumber, &platform::PackSlider::valueChanged,
                    [this](auto value) { m_model->CyclesChanged(value); });
}

void RoutineTimeControlFrm::BuildInterval() {
    platform::PackFrame* frame =
        AddFrame(Picture1, "ActiveFrame(0)", "Time Delay", kRoutineTimeControlFrmLeft, 1980,
                 kRoutineTimeControlFrmColumnWidth, 1920);
    ActiveFrame.add(kTimerFrame, frame);
    AddLabel(frame, "Label11", "Interval", 120, 300, 840);
    for (int i = 0; i < time_series::kTimerButtons; ++i) {
        auto* radio = new platform::PackRadio(frame);
        radio->setObjectName(QString("RbMainTime(%1)").arg(i));
        radio->setCaption(QString("Time %1").arg(i + 1));
        // Three radios to a row. For i = 4 the column is 4 % 3 = 1 and the row 4 / 3 = 1, which
        // gives left 960 + 1500 = 2460 and top 270 + 330 = 600.
        platform::placeTwips(*radio, 960 + (i % 3) * 1500, 270 + (i / 3) * 330, 1440, 300);
        RbMainTime.add(i, radio);
    }
    AddLabel(frame, "Label25", "Time", 120, 1020, 840);
    SlMainTimer =
        AddSlider(frame, "SlMainTimer", kIntervalSliderMin, kIntervalSliderMax, 960, 990, 2880);
    // Fine steps, unlike the cycle slider's whole ones, because an interval may be a fraction of
    // its unit.
    SlMainTimer->setResolution(0.001);
    LMainIntervall = BoldLabel(frame, "LMainIntervall", "TimeIntervall", 3960, 1020, 1440);
    AddLabel(frame, "Label26", "Unit", 120, 1380, 840);
    // The unit radios get a parent of their own because radio buttons under one parent exclude
    // each other. Placed directly in the frame, choosing a unit would clear the chosen timer.
    UnitGroup = new QWidget(frame);
    UnitGroup->setObjectName("UnitGroup");
    platform::placeTwips(*UnitGroup, 960, 1350, 2400, 300);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new platform::PackRadio(UnitGroup);
        radio->setObjectName(QString("CbMainUnit(%1)").arg(i));
        radio->setCaption(kUnitCaptions[i]);
        platform::placeTwips(*radio, i * 780, 0, 720, 300);
        CbMainUnit.add(i, radio);
    }
    AddLabel(frame, "Label6", "Trigger in", 3420, 1380, 960);
    LMainTriggerIn = BoldLabel(frame, "LMainTriggerIn", "Trigger 1 ", 4440, 1380, 1020);
    AddLabel(frame, "Label24", "Trigger out", 3420, 1620, 960);
    LmainTriggerOut = BoldLabel(frame, "LmainTriggerOut", "Trigger 1", 4440, 1620, 1020);

    // Render selects a radio itself, which also emits selected. Without the Rendering test each
    // redraw would come back to the model as a new choice.
    RbMainTime.on(&platform::PackRadio::selected, [this](int index) {
        if (!Rendering())
            Act([&] { m_model->TimerChosen(index); });
    });
    CbMainUnit.on(&platform::PackRadio::selected, [this](int index) {
        if (!Rendering())
            Act([&] { m_model->UnitChosen(index); });
    });
    // Two signals for one slider: scrolled reports the movement as IntervalMoving, valueChanged
    // the resulting value as IntervalSet. The model treats them as separate steps, so they must
    // not be merged.
    OnPersonsChange(SlMainTimer, &platform::PackSlider::scrolled,
                    [this](auto value) { m_model->IntervalMoving(value); });
    OnPersonsChange(SlMainTimer, &platform::PackSlider::valueChanged,
                    [this](auto value) { m_model->IntervalSet(value); });
}

void RoutineTimeControlFrm::BuildMarkers() {
    platform::PackFrame* frame =
        AddFrame(Picture1, "ActiveFrame(4)", "Marker", kRoutineTimeControlFrmLeft, 4020,
                 kRoutineTimeControlFrmColumnWidth, 2940);
    ActiveFrame.add(kMarkerFrame, frame);
    AddLabel(frame, "Label2", "Edit Text", 120, 240, 1800);
    AddLabel(frame, "Label4", "Trigger In", 3240, 240, 1080);
    AddLabel(frame, "Label12", "Trigger Out", 4320, 240, 1080);
    for (int row = 0; row < time_series::kMarkerRows; ++row) {
        // Rows are 345 twips apart. With seven rows the last starts at 510 + 6 * 345 = 2580 and
        // its box ends at 2865, inside the frame's 2940; an eighth would not fit.
        const int top = 510 + row * 345;
        platform::TextBox* box =
            AddTextBox(frame, QString("EdEventMark(%1)").arg(row), 120, top, 2160);
        EdEventMark.add(row, box);
        // AddButton takes plain character strings, so the name and caption that contain the row
        // number are set afterwards. The trigger labels below do the same.
        platform::PackButton* set = AddButton(frame, "", "", 2340, top - 15, 780, 315);
        set->setObjectName(QString("CmdSetEventMark(%1)").arg(row));
        set->setCaption(QString("Set %1").arg(row + 1));
        CmdSetEventMark.add(row, set);
        platform::Label* in = BoldLabel(frame, "", "None", 3240, top + 15, 1020);
        in->setObjectName(QString("LMarkTriggerIn(%1)").arg(row));
        LMarkTriggerIn.add(row, in);
        platform::Label* out = BoldLabel(frame, "", "None", 4320, top + 15, 1020);
        out->setObjectName(QString("LMarkTriggerOut(%1)").arg(row));
        LMarkTriggerOut.add(row, out);

        // textEdited is emitted for typing but not for setText, so the texts written by Render do
        // not return as input. Each keystroke goes straight to the model without Act.
        connect(box, &QLineEdit::textEdited, this, [this, row](const QString& text) {
            m_model->MarkerTyped(row, text.toStdString());
        });
        // Only the row is passed, since MarkerTyped has already given the model the text.
        box->setKeyPressHandler([this, row](int& key) {
            if (key == 13) {
                Act([&] { m_model->MarkerEntered(row); });
                key = 0;
            }
        });
    }
    // One handler serves all rows: the array supplies the row, and the button's checked state is
    // ignored.
    CmdSetEventMark.on(&platform::PackButton::clicked,
                       [this](int row, bool) { Act([&] { m_model->SetMarker(row); }); });
}

void RoutineTimeControlFrm::BuildScanButtons() {
    ScanModeFrame =
        AddFrame(Picture1, "ScanModeFrame", "Scan Mode", kRoutineTimeControlFrmRightLeft, 120,
                 kRoutineTimeControlFrmRightWidth, 840);
    ScanTypePic = AddScanTypePictures(ScanModeFrame, 120, 300, 600);
    int top = 1080;
    // Stacks the controls in the order of the calls, each step 420 + 120 = 540 twips: 1080, 1620,
    // 2160, 2700, 3240. After the fifth call top is 3780, which puts LScanState at 3900. A control
    // added here moves everything after it down.
    const auto place = [&top](QWidget* control) {
        platform::placeTwips(*control, kRoutineTimeControlFrmRightLeft, top,
                             kRoutineTimeControlFrmRightWidth,
                             kRoutineTimeControlFrmScanButtonHeight);
        top += kRoutineTimeControlFrmScanButtonHeight + 120;
    };
    // The zeros are only fillers; place gives the button its position and size.
    CmdScan = AddButton(Picture1, "CmdScan", "Start Scan", 0, 0, 0, 0);
    CmdScan->setPicture(CommandPicture("CmdScan", kPictureSide));
    place(CmdScan);
    CmdStop = AddButton(Picture1, "CmdStop", "Stop Scan", 0, 0, 0, 0);
    place(CmdStop);
    ObPause = new platform::PackOptionButton(Picture1);
    ObPause->setObjectName("ObPause");
    ObPause->setCaption("Pause");
    ObPause->setPicture(CommandPicture("ImageList1(1)", kPictureSide));
    place(ObPause);
    SSNew = AddButton(Picture1, "SSNew", "New Image", 0, 0, 0, 0);
    place(SSNew);
    // A single ampersand makes the g the access key and is not shown itself, unlike the doubled
    // one in "Start && End".
    SSTable = AddButton(Picture1, "SSTable", "Sta&ge", 0, 0, 0, 0);
    place(SSTable);
    LScanState = AddLabel(Picture1, "LScanState", "", kRoutineTimeControlFrmRightLeft, top + 120,
                          kRoutineTimeControlFrmRightWidth, 420);
    LScanState->setAlignment(Qt::AlignCenter);
    // A label does not paint its own background by default, so the state colour from Render would
    // stay invisible without this.
    LScanState->setAutoFillBackground(true);

    // These four actions take no argument and can share one loop. Pause needs the pressed state
    // and is connected separately below.
    const std::pair<platform::PackButton*, void (TimeSetupModel::*)()> actions[] = {
        {CmdScan, &TimeSetupModel::Start},
        {CmdStop, &TimeSetupModel::Stop},
        {SSNew, &TimeSetupModel::NewImage},
        {SSTable, &TimeSetupModel::StageDialog},
    };
    for (const auto& entry : actions) {
        // Copied out of the entry so the handler can keep it by value; the table is gone once this
        // method returns.
        void (TimeSetupModel::*action)() = entry.second;
        connect(entry.first, &platform::PackButton::clicked, this,
                [this, action] { Act([&] { (m_model.get()->*action)(); }); });
    }
    OnPersonsChange(ObPause, &platform::PackOptionButton::valueChanged,
                    [this](auto pressed) { m_model->Pause(pressed); });
}

void RoutineTimeControlFrm::onLoad() {
    // The base class loads first, so that its part of the window is ready when the model loads and
    // its view is shown.
    GuideStepForm::onLoad();
    Act([&] { m_model->Load(); });
}

// Called by the step engine and not by a user action, hence Dispatched in place of Act. StopEvent
// follows the same rule.
void RoutineTimeControlFrm::Update(const FullEvent& event) {
    Dispatched([&] { m_model->Update(event); });
}

void RoutineTimeControlFrm::StopEvent() {
    Dispatched([&] { m_model->StopEvent(); });
}

// Writes the complete view each time and asks the model for nothing else, so a new value needs a
// field in TimeSetupView and a line here. The order of some lines matters, above all where one
// setting limits the next.
void RoutineTimeControlFrm::Render() {
    const TimeSetupView& view = m_model->View();
    Start->setCaption(RoutineTimeControlFrmText(view.startName));
    Starttext1->setCaption(RoutineTimeControlFrmText(view.startHint));
    Starttext1->setVisible(view.startHintShown);
    Starttext->setVisible(view.startTimeShown);
    Starttext->setText(RoutineTimeControlFrmText(view.startTime));
    LStartTriggerOut->setCaption(RoutineTimeControlFrmText(view.startTriggerOut));
    Ende->setCaption(RoutineTimeControlFrmText(view.stopName));
    Endtext1->setCaption(RoutineTimeControlFrmText(view.stopHint));
    Endtext1->setVisible(view.stopHintShown);
    Endtext->setVisible(view.stopTimeShown);
    Endtext->setText(RoutineTimeControlFrmText(view.stopTime));
    LEndTriggerOut->setCaption(RoutineTimeControlFrmText(view.stopTriggerOut));
    // The maximum goes first: on the first Render the slider still ends at kCyclesMin, and a
    // larger count set before it could be cut down to that.
    SlTimeNumber->setMax(view.cyclesMax);
    SlTimeNumber->setValue(view.cycles);
    SlTimeNumber->setEnabled(view.cyclesEnabled);
    LTimeNumber->setCaption(QString::number(view.cycles, 'f', 0));

    ActiveFrame[kTimerFrame]->setCaption(RoutineTimeControlFrmText(view.intervalCaption));
    for (int i = 0; i < time_series::kTimerButtons; ++i) {
        platform::PackRadio* radio = RbMainTime[i];
        // Radios beyond the timer count are hidden, not removed: a count of 2 shows indices 0 and
        // 1. Captions are set for hidden ones as well.
        radio->setVisible(i < view.timerCount);
        radio->setCaption(
            RoutineTimeControlFrmText(view.timerCaptions[static_cast<std::size_t>(i)]));
    }
    // Skipped when the index has no radio or there are no timers; the radios then keep their
    // state.
    if (platform::PackRadio* chosen = RbMainTime[view.chosenTimer]; chosen && view.timerCount > 0)
        chosen->setValue(true);
    // The unit before the slider, as the step marks them.
    CbMainUnit[view.unitIndex]->setValue(true);
    SlMainTimer->setValue(view.slider);
    LMainIntervall->setCaption(RoutineTimeControlFrmText(view.intervalText));
    LMainTriggerIn->setCaption(RoutineTimeControlFrmText(view.timerTriggerIn));
    LmainTriggerOut->setCaption(RoutineTimeControlFrmText(view.timerTriggerOut));

    ActiveFrame[kMarkerFrame]->setCaption(RoutineTimeControlFrmText(view.markerCaption));
    for (int row = 0; row < time_series::kMarkerRows; ++row) {
        const TimeSetupMarkerView& marker = view.markers[static_cast<std::size_t>(row)];
        // The element type is spelled out because the four pointers have different types, from
        // which a plain braced list could not deduce one.
        for (QWidget* control : std::initializer_list<QWidget*>{
                 EdEventMark[row], CmdSetEventMark[row], LMarkTriggerIn[row], LMarkTriggerOut[row]})
            control->setVisible(marker.shown);
        // An event may cause a Render while the user is typing a marker text. Writing to the
        // focused box would move the cursor, so it is left alone until it loses the focus.
        if (!EdEventMark[row]->hasFocus())
            EdEventMark[row]->setText(RoutineTimeControlFrmText(marker.text));
        LMarkTriggerIn[row]->setCaption(RoutineTimeControlFrmText(marker.triggerIn));
        LMarkTriggerOut[row]->setCaption(RoutineTimeControlFrmText(marker.triggerOut));
    }

    ObPause->setValue(view.paused);
    ObPause->setCaption(RoutineTimeControlFrmText(view.pauseCaption));
    // While paused the button resumes the scan, so it borrows the picture of the start button;
    // otherwise it shows the one it was built with.
    ObPause->setPicture(view.paused ? CmdScan->picture()
                                    : CommandPicture("ImageList1(1)", kPictureSide));
    const time_series::ScanStateLook& state = view.scanState;
    LScanState->setCaption(RoutineTimeControlFrmText(state.text));
    LScanState->setBackColor(state.back);
    // The text colour is optional; without one the label keeps the colour it has.
    if (state.fore)
        LScanState->setForeColor(*state.fore);
    ShowScanTypePictures(ScanTypePic, view.scanType);
}

} // namespace kyr710
