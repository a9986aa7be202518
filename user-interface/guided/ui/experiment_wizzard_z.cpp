// Step 3: the image stack setup.
#include <user-interface/guided/ui/experiment_wizzard_z.h>

#include <user-interface/guided/ui/guided_pictures.h>
#include <user-interface/guided/ui/step_controls.h>
#include <user-interface/scan/optical_slice_layout.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/arial_font.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/automation/dispatch.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/shapes.h>
#include <platform/ui/ole_color.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>
#include <platform/ui/twips.h>

#include <QFrame>

#include <initializer_list>

namespace kyr710 {
namespace {

// Builds the controls of the image stack step and keeps them in line with ImageStackModel. The
// constructor lays out the window, creates the stack, display and scan controls with their
// handlers, and creates the model last. A click or a slider change runs a model method inside Act,
// and a call from the step engine runs one inside Dispatched. Both end in Render, which writes the
// model's view into the controls. Loading the window first runs the shared frame's onLoad and then
// the model's Load.
constexpr int kExperimentWizzardZWidth = 8040;
constexpr int kExperimentWizzardZHeight = 6960;
constexpr int kExperimentWizzardZLeft = 120;
constexpr int kExperimentWizzardZColumnWidth = 5520;
// The left column ends at 120 + 5520 = 5640 twips. The right one starts 180 further on and ends at
// 5820 + 2040 = 7860, inside the window's 8040.
constexpr int kExperimentWizzardZRightLeft = 5820;
constexpr int kExperimentWizzardZRightWidth = 2040;
constexpr int kExperimentWizzardZButtonsTop = 6360;
constexpr int kExperimentWizzardZScanButtonHeight = 480;
constexpr int kDisplayLeft = 180;
constexpr int kDisplayTop = 300;
// Derived from the display's height, so that the resolution texts and the scale line below them
// move along when kSliceDisplayHeight changes.
constexpr int kResolutionTop = kDisplayTop + kSliceDisplayHeight + 60;
constexpr platform::OleColor kDisplayBack = 0x00FFFFFF;

// The view's texts are std::string, which Qt reads as UTF-8 here.
QString ExperimentWizzardZText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

ExperimentWizzardZ::ExperimentWizzardZ(ShellForms& forms, GlobGuide& glob)
    : GuideStepForm(forms, glob, GuideWindow::Z),
      m_blende(forms.Functions().State(), forms.Functions().ToolsModule(), glob.Scan()) {
    // The base constructor has already created the navigation buttons; this moves them to the
    // bottom of the larger window. They end at 6360 + 450 = 6810, within the height of 6960.
    UseOwnLayout(kExperimentWizzardZWidth, kExperimentWizzardZHeight,
                 kExperimentWizzardZButtonsTop);
    // Parent of all the step's own frames and scan buttons. It ends at 6300, 60 above the
    // navigation buttons, and the lowest frame in it ends at 3360 + 2880 = 6240.
    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    platform::placeTwips(*Picture1, 0, 0, kExperimentWizzardZWidth,
                         kExperimentWizzardZButtonsTop - 60);
    BuildStack();
    BuildDisplay();
    BuildScanButtons();
    // The handlers connected above reach m_model through this and would find it null if they ran
    // earlier, so nothing may change a connected control before this line. The model is given
    // m_blende, which is declared before m_model and therefore destroyed after it.
    m_model = std::make_unique<ImageStackModel>(forms.Functions().State(), glob.Guide(),
                                                forms.Functions().ToolsModule(), glob.Scan(),
                                                m_blende, forms.Functions().SystemState());
}

ExperimentWizzardZ::~ExperimentWizzardZ() = default;

// Creates the controls of both modes in the same frame, some of them at the same place: "Line Sel"
// lies on "Mark First " at 120, 1140, "Range " on "Mark Last " at 120, 1620, and the interval
// slider on the interval text. Render must therefore show one set and hide the other.
void ExperimentWizzardZ::BuildStack() {
    FrameZ = new platform::PackFrame(Picture1);
    FrameZ->setObjectName("FrameZ");
    platform::placeTwips(*FrameZ, kExperimentWizzardZLeft, 120, kExperimentWizzardZColumnWidth,
                         3120);
    Frame1 = AddFrame(FrameZ, "Frame1", kMarksCaption, 120, 180,
                      kExperimentWizzardZColumnWidth - 240, 2160);

    Label8 = AddLabel(Frame1, "Label8", "Num Slices", 120, 330, 1200);
    // The range given here is a starting value; Render replaces it with the limits in the model's
    // view.
    SlNumberZ = AddSlider(Frame1, "SlNumberZ", kStackSlicesMin, kStackSlicesMax, 1320, 300, 2880);
    SlNumberZ->setResolution(1);
    LNumberZ = AddLabel(Frame1, "LNumberZ", "", 4320, 330, 720);
    Label37 = AddLabel(Frame1, "Label37", "Interval", 120, 750, 1200);
    SlIntervallZ = AddSlider(Frame1, "SlIntervallZ", 0.1, 200, 1320, 720, 2880);
    // The window starts out in marks mode, where LIntervalZ1 shows the interval as text in the
    // slider's place.
    SlIntervallZ->hide();
    LIntervalZ1 = AddLabel(Frame1, "LIntervalZ1", "", 1320, 750, 1800);
    CmdMarkFirst = AddButton(Frame1, "CmdMarkFirst", "Mark First ", 120, 1140, 1500, 420);
    LMArkFirstPos = AddLabel(Frame1, "LMArkFirstPos", "", 1740, 1215, 1320);
    CmdMarkLast = AddButton(Frame1, "CmdMarkLast", "Mark Last ", 120, 1620, 1500, 420);
    LMArkLastPos = AddLabel(Frame1, "LMArkLastPos", "", 1740, 1695, 1320);
    ObOnTheFly = new platform::PackOptionButton(Frame1);
    ObOnTheFly->setObjectName("ObOnTheFly");
    ObOnTheFly->setCaption("Fast Z Line");
    platform::placeTwips(*ObOnTheFly, 3360, 1140, 1680, 420);
    CmdLineSel = AddButton(Frame1, "CmdLineSel", "Line Sel", 120, 1140, 1500, 420);
    CmdRange = AddButton(Frame1, "CmdRange", "Range ", 120, 1620, 1500, 420);
    for (QWidget* hyperfine : std::initializer_list<QWidget*>{CmdLineSel, CmdRange})
        hyperfine->hide();

    AddLabel(FrameZ, "Label1", "Stack Z Size :", 240, 2460, 1560);
    LScanSize = AddLabel(FrameZ, "LScanSize", "", 1860, 2460, 1800);
    AddLabel(FrameZ, "Label2", "Focus Position :", 240, 2760, 1560);
    LPosZInfo = AddLabel(FrameZ, "LPosZInfo", "", 1860, 2760, 1800);
    for (platform::Label* bold : {LScanSize, LPosZInfo})
        bold->setFont(Arial(8.25, true));

    // Connected after the sliders have got their first settings, so that building them calls no
    // handler. OnPersonsChange also drops the notifications that Render's own setValue calls
    // cause; without that, showing a value would send it back to the model as a new input.
    OnPersonsChange(SlNumberZ, &platform::PackSlider::valueChanged,
                    [this](auto value) { m_model->SliceCountChanged(value); });
    OnPersonsChange(SlIntervallZ, &platform::PackSlider::valueChanged,
                    [this](auto value) { m_model->IntervalChanged(value); });
    OnPersonsChange(ObOnTheFly, &platform::PackOptionButton::valueChanged,
                    [this](auto on) { m_model->FastZLine(on); });
    connect(CmdMarkFirst, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->MarkFirstClicked(); }); });
    connect(CmdMarkLast, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->MarkLastClicked(); }); });
    connect(CmdLineSel, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->LineSelect(); }); });
    connect(CmdRange, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->Range(); }); });
}

// Prepares a fixed set of shapes and texts, one pair of bars and one text per slot, with the slot
// number as index in all three control arrays. Render later places and shows the slots it needs
// instead of creating controls.
void ExperimentWizzardZ::BuildDisplay() {
    IntervalFrame = AddFrame(Picture1, "IntervalFrame", "Optical Slice", kExperimentWizzardZLeft,
                             3360, kExperimentWizzardZColumnWidth, 2880);
    auto* display = new QFrame(IntervalFrame);
    display->setObjectName("ZDisplayFrame");
    display->setFrameShape(QFrame::Box);
    display->setAutoFillBackground(true);
    platform::setBackColor(*display, kDisplayBack);
    platform::placeTwips(*display, kDisplayLeft, kDisplayTop, kSliceDisplayWidth,
                         kSliceDisplayHeight);
    ZDisplayFrame = display;
    for (int k = 0; k < static_cast<int>(kOpticalSliceSlots); ++k) {
        for (const bool top : {true, false}) {
            // The bars are children of the display, so their places count from its corner. The
            // resolution texts are children of IntervalFrame and need kDisplayLeft added to stand
            // under their bars.
            auto* shape = new platform::Shape(ZDisplayFrame);
            shape->setObjectName(QString(top ? "ShapeTop%1" : "ShapeBottom%1").arg(k));
            shape->setFillStyle(top ? platform::Shape::FillStyle::UpwardDiagonal
                                    : platform::Shape::FillStyle::DownwardDiagonal);
            shape->setBorderWidth(2);
            shape->hide();
            (top ? ShapeTop : ShapeBottom).add(k, shape);
        }
        platform::Label* label =
            AddLabel(IntervalFrame, "", "", kDisplayLeft + k * 500, kResolutionTop, 500);
        // AddLabel got an empty name because the object name depends on the slot number.
        label->setObjectName(QString("ZResDescription%1").arg(k));
        ZResDescription.add(k, label);
    }
    Label33 =
        AddLabel(IntervalFrame, "Label33", "Scale :", kDisplayLeft, kResolutionTop + 300, 720);
    LScale = AddLabel(IntervalFrame, "LScale", "", kDisplayLeft + 780, kResolutionTop + 300, 3600);
}

void ExperimentWizzardZ::BuildScanButtons() {
    Frame3 = AddFrame(Picture1, "Frame3", "Scan Mode", kExperimentWizzardZRightLeft, 120,
                      kExperimentWizzardZRightWidth, 840);
    ScanTypePic = AddScanTypePictures(Frame3, 120, 300, 600);
    int top = 1080;
    // Each call places one button and moves top on by 480 + 120 = 600: "Start" stands at 1080,
    // "Stop Scan" at 1680, "XYscan" at 2280. The order of the calls is thus the order on screen.
    const auto button = [this, &top](const char* name, const char* caption) {
        platform::PackButton* cmd =
            AddButton(Picture1, name, caption, kExperimentWizzardZRightLeft, top,
                      kExperimentWizzardZRightWidth, kExperimentWizzardZScanButtonHeight);
        top += kExperimentWizzardZScanButtonHeight + 120;
        return cmd;
    };
    CmdSingleScan = button("CmdSingleScan", "Start");
    CmdStop = button("CmdStop", "Stop Scan");
    XYScan = button("XYScan", "XYscan");
    CmdXYConti = button("CmdXYConti", "XYcont");
    SSNew = button("SSNew", "New Image");
    SSTable = button("SSTable", "Sta&ge");
    // Created last, so that hiding it leaves no gap between the visible buttons.
    CmdTestData = button("CmdTestData", "Parameter");
    CmdTestData->hide();
    const std::pair<platform::PackButton*, void (ImageStackModel::*)()> actions[] = {
        {CmdSingleScan, &ImageStackModel::Start}, {CmdStop, &ImageStackModel::StopScan},
        {XYScan, &ImageStackModel::XYScan},       {CmdXYConti, &ImageStackModel::XYContinuous},
        {SSNew, &ImageStackModel::NewImage},      {SSTable, &ImageStackModel::StageDialog},
    };
    for (const auto& entry : actions) {
        // Copied into a local so that the handler captures the member pointer by value; entry and
        // the actions array are gone by the time of a click.
        void (ImageStackModel::*action)() = entry.second;
        connect(entry.first, &platform::PackButton::clicked, this,
                [this, action] { Act([&] { (m_model.get()->*action)(); }); });
    }
    // Uses Guarded directly instead of Act, as opening the other window does not touch the model
    // and leaves nothing to render.
    connect(CmdTestData, &platform::PackButton::clicked, this, [this] {
        (void)m_forms.Guarded([&] { m_forms.ChildForms().ShowFormNormal(EventForm::TestDataFrm); });
    });
}

// The base class places and styles the window first. Load runs inside Act, so the window shows the
// model's view even when Load fails.
void ExperimentWizzardZ::onLoad() {
    GuideStepForm::onLoad();
    Act([&] { m_model->Load(); });
}

// The step is left only after BeforeNext has gone through. If it fails, Guarded returns false and
// the base class's OnNext, which asks the engine to move on, is not called.
void ExperimentWizzardZ::OnNext() {
    if (m_forms.Guarded([&] { m_model->BeforeNext(); }))
        GuideStepForm::OnNext();
}

// This and the three calls below come from the step engine, so they go through Dispatched, which
// passes a failure on to the caller after rendering. CropSelect and StopEvent are not overridden
// and raise as in the base class.
void ExperimentWizzardZ::Update(const FullEvent& event) {
    Dispatched([&] { m_model->Update(event); });
}

void ExperimentWizzardZ::CalculateNewLineScan() {
    Dispatched([&] { m_model->CalculateNewLineScan(); });
}

void ExperimentWizzardZ::CalculateNewCutLine() {
    Dispatched([&] { m_model->CalculateNewCutLine(); });
}

void ExperimentWizzardZ::CalculateNewZRange() {
    Dispatched([&] { m_model->CalculateNewZRange(); });
}

// Runs inside ShowModel, which marks the control changes made here as not a person's. It sets the
// controls of both modes each time, including the hidden ones, so a change of mode needs no
// further step.
void ExperimentWizzardZ::Render() {
    const ImageStackView& view = m_model->View();
    const bool marks = !view.hyperfine;
    Frame1->setCaption(ExperimentWizzardZText(view.frameCaption));
    for (QWidget* control : std::initializer_list<QWidget*>{
             CmdMarkFirst, CmdMarkLast, LMArkFirstPos, LMArkLastPos, ObOnTheFly, LIntervalZ1})
        control->setVisible(marks);
    for (QWidget* control : std::initializer_list<QWidget*>{CmdLineSel, CmdRange, SlIntervallZ})
        control->setVisible(!marks);
    // Sets the limits before the value, so that the value meets its new range and not that of the
    // previous view.
    const auto showSlider = [](platform::PackSlider& slider, const ZSlider& model, double page,
                               double resolution) {
        slider.setMin(model.min);
        slider.setMax(model.max);
        slider.setSmallStep(model.step);
        slider.setLargeStep(page);
        slider.setResolution(resolution);
        slider.setValue(model.value);
    };
    showSlider(*SlNumberZ, view.slices, view.slicesPage, 1);
    LNumberZ->setCaption(QString::number(view.slices.value));
    showSlider(*SlIntervallZ, view.interval, view.intervalPage, view.intervalResolution);
    LIntervalZ1->setCaption(ExperimentWizzardZText(view.intervalText));
    LMArkFirstPos->setCaption(ExperimentWizzardZText(view.markFirst));
    LMArkLastPos->setCaption(ExperimentWizzardZText(view.markLast));
    ObOnTheFly->setEnabled(view.fastZEnabled);
    ObOnTheFly->setValue(view.fastZOn);
    LScanSize->setCaption(ExperimentWizzardZText(view.scanSize));
    LPosZInfo->setCaption(ExperimentWizzardZText(view.focus));

    for (int k = 0; k < static_cast<int>(kOpticalSliceSlots); ++k) {
        // The view's bars fill the slots from 0 upwards. With two bars, slots 0 and 1 are drawn
        // and the later ones are hidden and their texts emptied, which clears what an earlier view
        // left there.
        const bool drawn = static_cast<std::size_t>(k) < view.bars.size();
        platform::Label* label = ZResDescription[k];
        if (!drawn) {
            ShapeTop[k]->hide();
            ShapeBottom[k]->hide();
            label->setCaption("");
            continue;
        }
        const StackBarView& bar = view.bars[static_cast<std::size_t>(k)];
        // Both bars of a slot share left edge, width, height and colour; they differ in their top
        // and in the hatching set when they were built.
        for (platform::Shape* shape : {ShapeTop[k], ShapeBottom[k]}) {
            platform::placeTwips(*shape, bar.left,
                                 shape == ShapeTop[k] ? bar.upperTop : bar.lowerTop, bar.width,
                                 bar.height);
            shape->setBorderColor(bar.colour);
            shape->setFillColor(bar.colour);
            shape->show();
        }
        label->setCaption(ExperimentWizzardZText(bar.resolution));
        label->setForeColor(bar.colour);
        // Only left and width follow the bar; top and height are kept. A bar at 600 with width 300
        // gets its text at 180 + 600 = 780 with width 500, the minimum that leaves room for the
        // text under a narrow bar.
        const QRect place = platform::twipsGeometry(*label);
        platform::placeTwips(*label, kDisplayLeft + bar.left, place.top(), std::max(500, bar.width),
                             place.height());
    }
    LScale->setCaption(ExperimentWizzardZText(view.scale));
    // Without a scale text the word "Scale :" would stand alone, so it is hidden too.
    Label33->setVisible(!view.scale.empty());
    ShowScanTypePictures(ScanTypePic, view.scanType);
}

} // namespace kyr710
