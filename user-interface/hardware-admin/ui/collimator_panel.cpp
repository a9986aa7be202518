// The collimator panel's controls and its host services.
#include <user-interface/hardware-admin/ui/collimator_panel.h>

#include <platform/ui/message_box.h>

#include <QCoreApplication>

namespace kyr710 {

using namespace admin_controls; // NOLINT(google-build-using-namespace)

namespace {

// The read-only fields' light yellow (&H0080FFFF&).
constexpr std::uint32_t kFieldYellow = 0x0080FFFF;
// Blue sits in the high byte and red in the low one, so 0x000000FF is pure red.
constexpr std::uint32_t kCollimatorPanelRed = 0x000000FF;
constexpr std::uint32_t kCollimatorPanelBlack = 0x00000000;
// The grid of the moves: a column per move under its button, a row per device.
constexpr int kDefaultColumn = 1320;
// The default column ends at 1320 + 1620 = 2940, which leaves a gap of 120 before this one. A
// wider kColumnWidth needs this value moved as well.
constexpr int kPreadjustColumn = 3060;
constexpr int kColumnWidth = 1620;
constexpr int kButtonRow = 930;
constexpr int kCollimatorRow = 1350;
constexpr int kPh1zRow = 1710;

QString CollimatorPanelText(const std::string& text) {
    return QString::fromStdString(text);
}

// Makes a field as wide as a grid column and paints it yellow. The constructor also gets the
// narrower Min and Max fields from here and halves them afterwards.
platform::PackStaticText* CollimatorPanelYellowField(QWidget* parent, const char* name, int left,
                                                     int top, bool rightAligned) {
    platform::PackStaticText* field = Field(parent, name, left, top, kColumnWidth);
    field->setBackColor(kFieldYellow);
    // Qt leaves a child widget's background to its parent unless it is told to fill it, so the
    // yellow depends on this.
    field->setAutoFillBackground(true);
    if (rightAligned)
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

} // namespace

// The model is held by reference and must outlive the panel, whose destructor still calls it.
CollimatorPanel::CollimatorPanel(QWidget* parent, CollimatorPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 2100), m_model(model) {
    setObjectName("User_Collimator1");
    StaSrv = new BusyIndicator(this, "StaSrv", 4620, 150, 1260);
    CurrVal = Caption(this, "Curr. Pos.", 120, 180, 1080);
    CurrVal->setObjectName("CurrVal");
    SldSrv = Slider(this, "SldSrv", 1200, 120, 3300);
    SldSrv->setSmallStep(1);
    SldSrv->setLargeStep(10);
    Caption(this, "Min", 1200, 570, 420)->setObjectName("LblMin");
    EdtMin = CollimatorPanelYellowField(this, "EdtMin", 1620, 540, false);
    // At full width the field would reach 1620 + 1620 = 3240 and cover the "Max" caption that
    // starts at 3060. Half of it ends near 2430.
    EdtMin->setFixedWidth(EdtMin->width() / 2);
    Caption(this, "Max", 3060, 570, 420)->setObjectName("LblMax");
    EdtMax = CollimatorPanelYellowField(this, "EdtMax", 3480, 540, false);
    EdtMax->setFixedWidth(EdtMax->width() / 2);

    BtnDef = Button(this, "BtnDef", "Move to Default", kDefaultColumn, kButtonRow, kColumnWidth);
    BtnOpt =
        Button(this, "BtnOpt", "Move to Preadjust", kPreadjustColumn, kButtonRow, kColumnWidth);
    CoLblPV = Caption(this, "Collimator", 120, kCollimatorRow + 30, 1140);
    CoLblPV->setObjectName("CoLblPV");
    CoLblPH1Z = Caption(this, kPh1zName, 120, kPh1zRow + 30, 1140);
    CoLblPH1Z->setObjectName("CoLblPH1Z");
    EdtDefCol =
        CollimatorPanelYellowField(this, "EdtDefCol", kDefaultColumn, kCollimatorRow, false);
    EdtDefPH1Z = CollimatorPanelYellowField(this, "EdtDefPH1Z", kDefaultColumn, kPh1zRow, false);
    EdtOptVal =
        CollimatorPanelYellowField(this, "EdtOptVal", kPreadjustColumn, kCollimatorRow, true);
    EdtPH1ZVal = CollimatorPanelYellowField(this, "EdtPH1ZVal", kPreadjustColumn, kPh1zRow, true);

    // Refresh sets the slider while its DrawScope is alive. The Drawing() test keeps such a change
    // from going back to the model as if the operator had moved the slider.
    connect(SldSrv, &platform::PackSlider::valueChanged, this, [this](double value) {
        if (!Drawing())
            m_model.SliderChanged(value);
    });
    connect(BtnDef, &platform::PackButton::clicked, this, [this] { m_model.MoveToDefault(); });
    connect(BtnOpt, &platform::PackButton::clicked, this, [this] { m_model.MoveToPreadjust(); });
    // The host is set before the initialisation so that the model can already reach its boxes,
    // message loop and clock. Refresh comes last because it writes to the controls made above and
    // draws what the initialisation left in the model.
    m_model.SetHost(this);
    m_model.InitCollimators();
    Refresh();
}

// Takes the host back, so the model does not keep a pointer to a destroyed panel.
CollimatorPanel::~CollimatorPanel() {
    m_model.SetHost(nullptr);
}

// Redraws the controls from the model's current view; nothing is read back from the widgets.
void CollimatorPanel::Refresh() {
    const DrawScope drawing(*this);
    const CollimatorPanelModel::View& v = m_model.Shown();
    SetSlider(*SldSrv, v.min, v.max, v.value);
    SldSrv->setEnabled(v.sliderEnabled);
    BtnDef->setEnabled(v.defaultEnabled);
    BtnOpt->setEnabled(v.preadjustEnabled);
    StaSrv->Show(v.indicator);
    EdtMin->setText(CollimatorPanelText(v.minText));
    EdtMax->setText(CollimatorPanelText(v.maxText));
    EdtDefCol->setText(CollimatorPanelText(v.defaultCollimator));
    EdtDefPH1Z->setText(CollimatorPanelText(v.defaultPh1z));
    EdtOptVal->setText(CollimatorPanelText(v.preadjustCollimator));
    EdtPH1ZVal->setText(CollimatorPanelText(v.preadjustPh1z));
    // The colour is set on both branches, so a red left by an earlier refresh goes back to black.
    EdtPH1ZVal->setForeColor(v.ph1zRed ? kCollimatorPanelRed : kCollimatorPanelBlack);
}

// ---- the model's host -------------------------------------------------------------------------

void CollimatorPanel::ErrorBox(const ErrorBoxText& box) {
    ShowErrorBox(*this, box);
}

void CollimatorPanel::MessageBox(const std::string& text) {
    QString shown = CollimatorPanelText(text);
    // Carriage returns become line feeds one for one: "a\rb" is shown as two lines.
    shown.replace('\r', '\n');
    (void)platform::messageBox(shown.toStdString(), {}, platform::MB_OK, window());
}

void CollimatorPanel::DoEvents() {
    // Handles pending events for at most about 50 ms. User input is among them, so a click or a
    // slider move can call into the model again before this returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

std::chrono::steady_clock::time_point CollimatorPanel::Now() {
    // The steady clock does not jump when the system time is changed, so differences between two
    // readings stay valid.
    return std::chrono::steady_clock::now();
}

} // namespace kyr710
