// The integrator panel's controls and its calibration's waits.
#include <user-interface/hardware-admin/ui/integrator_panel.h>

#include <user-interface/scan/scan_fkt.h>

#include <platform/ui/forms/screen.h>
#include <platform/ui/message_box.h>

#include <QFont>

#include <chrono>
#include <thread>

namespace kyr710 {

using namespace admin_controls;

namespace {

// The yellow of the read-only displays (0x00BBGGRR).
constexpr platform::OleColor kIntegratorPanelDisplayYellow = 0x0080FFFF;
constexpr double kCalibrateCaptionPoints = 9.75;
// A pass of the message loop while a scan runs gives the processor back for this long, so that
// the wait does not spin.
constexpr auto kWaitSlice = std::chrono::milliseconds(5);
constexpr int kIntegratorPanelValueLeft = 2640;
constexpr int kIntegratorPanelValueWidth = 1320;
constexpr int kGridLeft = 840;
constexpr int kGridPitch = 1260;
constexpr int kGridWidth = 1140;

platform::PackStaticText* Display(QWidget* parent, const char* name, int left, int top, int width) {
    platform::PackStaticText* field = Field(parent, name, left, top, width);
    field->setBackColor(kIntegratorPanelDisplayYellow);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

} // namespace

IntegratorPanel::IntegratorPanel(QWidget* parent, IntegratorPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model), m_scans(model.ScanProcedures()) {
    setObjectName("User_Integrators1");
    (void)Caption(this, "Integration Time:  ( \xC2\xB5sec )", 120, 210, 2460);
    ITime = Box(this, "ITime", kIntegratorPanelValueLeft, 180, kIntegratorPanelValueWidth);
    (void)Caption(this, "Mode:", 120, 630, 2460);
    Mode = Display(this, "Mode", kIntegratorPanelValueLeft, 600, kIntegratorPanelValueWidth);
    ModeHex = Radio(this, "ModeHex", "Hex", 4080, 600, 780);
    ModeBin = Radio(this, "ModeBin", "Bin", 4920, 600, 780);
    (void)Caption(this, "Gain Correction:", 120, 1050, 2460);
    GainCorr =
        Display(this, "GainCorr", kIntegratorPanelValueLeft, 1020, kIntegratorPanelValueWidth);
    (void)Caption(this, "MeanValue:", 120, 1470, 2460);
    Mean = Display(this, "Mean", kIntegratorPanelValueLeft, 1440, kIntegratorPanelValueWidth);

    Calibrate = Button(this, "Calibrate", "C a l i b r a t e", 120, 1980, 2400);
    QFont font = Calibrate->font();
    font.setPointSizeF(kCalibrateCaptionPoints);
    Calibrate->setFont(font);
    IntegratorMode = Display(this, "IntegratorMode", kIntegratorPanelValueLeft, 2040,
                             kIntegratorPanelValueWidth);
    CmdCancel = Button(this, "CmdCancel", "Cancel", 4080, 1980, 1620);

    constexpr const char* kHeadings[kIntegratorRanges] = {"0", "1", "2", "3"};
    for (std::size_t r = 0; r < kIntegratorRanges; ++r) {
        const int left = kGridLeft + kGridPitch * static_cast<int>(r);
        RangeHeadings[r] = Caption(this, kHeadings[r], left, 2640, kGridWidth);
        RangeHeadings[r]->setAlignment(Qt::AlignCenter);
        Lk[r] = Display(this, ("Lk" + std::to_string(r)).c_str(), left, 2940, kGridWidth);
        Lb[r] = Display(this, ("Lb" + std::to_string(r)).c_str(), left, 3360, kGridWidth);
    }
    Label9 = Caption(this, "k", 360, 2970, 360);
    Label14 = Caption(this, "b", 360, 3390, 360);

    connect(ITime, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.EditTime(text.toStdString()); });
    connect(ModeHex, &platform::PackRadio::selected, this, [this] {
        if (!Drawing())
            m_model.ClickHex();
    });
    connect(ModeBin, &platform::PackRadio::selected, this, [this] {
        if (!Drawing())
            m_model.ClickBin();
    });
    connect(Calibrate, &platform::PackButton::clicked, this, [this] { m_model.Calibrate(); });
    connect(CmdCancel, &platform::PackButton::clicked, this, [this] { m_model.Cancel(); });
    m_model.SetHost(this);
    Refresh();
}

IntegratorPanel::~IntegratorPanel() {
    m_model.SetHost(nullptr);
}

void IntegratorPanel::Refresh() {
    const DrawScope drawing(*this);
    const IntegratorPanelModel::Display& d = m_model.Shown();
    SetText(*ITime, d.time);
    Mode->setText(QString::fromStdString(d.mode));
    ModeHex->setValue(!d.modeBin);
    ModeBin->setValue(d.modeBin);
    GainCorr->setText(QString::fromStdString(d.gainCorrection));
    Mean->setText(QString::fromStdString(d.mean));
    IntegratorMode->setText(QString::fromStdString(d.integratorMode));
    Calibrate->setEnabled(d.calibrateEnabled);
    CmdCancel->setEnabled(d.cancelEnabled);
    for (std::size_t r = 0; r < kIntegratorRanges; ++r) {
        Lk[r]->setText(QString::fromStdString(d.k[r]));
        Lb[r]->setText(QString::fromStdString(d.b[r]));
    }
    const bool shown = d.calibrationVisible;
    for (QWidget* control :
         std::initializer_list<QWidget*>{Calibrate, IntegratorMode, CmdCancel, Label9, Label14})
        control->setVisible(shown);
    for (std::size_t r = 0; r < kIntegratorRanges; ++r)
        for (QWidget* control : std::initializer_list<QWidget*>{RangeHeadings[r], Lk[r], Lb[r]})
            control->setVisible(shown);
}

void IntegratorPanel::DoEvents() {
    platform::doEvents();
    std::this_thread::sleep_for(kWaitSlice);
}

void IntegratorPanel::Pause(std::chrono::milliseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until)
        DoEvents();
}

void IntegratorPanel::StartSingleScan() {
    if (m_scans != nullptr)
        (void)m_scans->StartSingleScan();
}

void IntegratorPanel::StopScan() {
    if (m_scans != nullptr)
        (void)m_scans->StopScan();
}

bool IntegratorPanel::IsScanning() {
    return m_scans != nullptr && m_scans->IsScanning();
}

void IntegratorPanel::MessageBox(const std::string& text) {
    (void)platform::messageBox(text, {}, platform::MB_OK, window());
}

} // namespace kyr710
