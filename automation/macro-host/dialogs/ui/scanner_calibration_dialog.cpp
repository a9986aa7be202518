// The scanner calibration dialog.
#include <automation/macro-host/dialogs/ui/scanner_calibration_dialog.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/mavik_calibration_instrument.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/dialog_resources.h>
#include <automation/macro-host/dialogs/ui/info_dialog_modal.h>
#include <automation/macro-host/dialogs/ui/scanner_calibration_graphic.h>
#include <automation/macro-host/dialogs/ui/speed_selection_page.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/data-server-objects/kyr_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/answers.h>
#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace kyr7vba {

namespace {

using K = ControlKind;

// These sizes are in dialog units, as are the positions in the control table; kGapPx below is in
// pixels and is added only after conversion.
constexpr int kDialogWidth = 316;
constexpr int kFrameHeight = 92;
constexpr int kGraphicHeight = 150;
// Below the frame or the page, and below the dialog's lowest control.
constexpr int kGapPx = 10;

constexpr ControlSpec kScannerCalibrationDialogControls[] = {
    {kCalibrationStatusFrameId, K::KyrFrame, "Calibration Status", 4, 2, 250, kFrameHeight},
    {kDisplayGraphicId, K::CheckBox, "Display Graphic", 12, 14, 120, 10},
    {0, K::Label, "Status:", 12, 30, 30, 9},
    {kCalibrationStatusTextId, K::Label, "", 44, 30, 90, 9},
    {kCalibrationStatusIconId, K::Icon, "235", 222, 12, 20, 20},
    {0, K::Label, "mean square scanner divergence", 12, 46, 150, 9},
    {kMeanSquareDivergenceId, K::ReadOnlyEdit, "", 170, 44, 60, 12},
    {0, K::Label, "max. scanner divergence", 12, 61, 150, 9},
    {kMaxDivergenceId, K::ReadOnlyEdit, "", 170, 59, 60, 12},
    {kProgressTextId, K::Label, "Progress Status", 12, 78, 60, 9},
    {kCalibrateId, K::DefaultButton, "Calibrate", 260, 6, 52, 14},
    {kCalibrationStopId, K::PushButton, "Stop", 260, 24, 52, 14},
    {kCalibrationMoreId, K::PushButton, "More", 260, 42, 52, 14},
    {kCalibrationCloseId, K::PushButton, "&Close", 260, 80, 52, 14},
    {kGraphicAreaId, K::KyrFrame, "", 4, kFrameHeight + 4, 250, kGraphicHeight, false},
};

// The status text counts only in the idle state, where exactly "error" selects the error icon. The
// comparison depends on the wording that StatusText gives, so the two must change together.
int IconFor(CScannerCalibration::State state, const std::string& status) {
    if (state == CScannerCalibration::State::Idle)
        return status == "error" ? kCalibrationErrorIconId : kCalibrationIdleIconId;
    return kCalibrationRunningIconId;
}

} // namespace

CScannerCalibrationDialog::CScannerCalibrationDialog(const IDialogServices& services,
                                                     QWidget* owner)
    : CKyrModalDialog(owner), m_services(services) {
    setWindowTitle(kScannerCalibrationCaption);
    CreateControls(*this, kDialogWidth, kFrameHeight + 8, kScannerCalibrationDialogControls);
    // The bar is not in the control table, so it is made by hand and given an id by which Control
    // finds it later. It starts at 76 units, just right of the progress label, which ends at 12 +
    // 60 = 72.
    auto* progress = new QProgressBar(this);
    platform::setControlId(*progress, kProgressBarId);
    progress->setGeometry(platform::dialogUnitsToPixels(76, 78, 170, 9));
    progress->setTextVisible(false);
    // Made here and not in OnInitDialog, because the calibration is built there on this page's
    // model.
    m_page = new CSpeedSelectionPage(this);
    m_page->hide();
    m_page->autoCalibrationChanged = [this](bool on) { ShowProgress(on); };

    connect(Control<QPushButton>(*this, kCalibrateId), &QPushButton::clicked, this,
            [this] { Guarded([this] { OnCalibrate(); }); });
    connect(Control<QPushButton>(*this, kCalibrationStopId), &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // Before OnInitDialog has made the calibration there is nothing to stop, and
            // ShowStatus returns at once.
            if (m_calibration)
                m_calibration->Stop();
            ShowStatus();
        });
    });
    connect(Control<QPushButton>(*this, kCalibrationMoreId), &QPushButton::clicked, this,
            [this] { Guarded([this] { OnMoreOrLess(); }); });
    connect(Control<QPushButton>(*this, kCalibrationCloseId), &QPushButton::clicked, this,
            [this] { Guarded([this] { OnClose(); }); });
    connect(Control<QCheckBox>(*this, kDisplayGraphicId), &QCheckBox::clicked, this,
            [this] { LayOut(); });
}

CScannerCalibrationDialog::~CScannerCalibrationDialog() {
    // Repeats the clean-up for a dialog that is destroyed without it; it has to happen while the
    // calibration and its instrument, which are members, still exist.
    OnDestroy();
}

bool CScannerCalibrationDialog::OnInitDialog() {
    CKyr7VbaApp* application = m_services.Application();
    // Leaves m_calibration empty; the handlers that use it test for that.
    if (application == nullptr)
        return false;
    CKyrModalDialog::OnInitDialog();
    (void)m_enrolment.Open(application);

    const std::shared_ptr<IKyrRoot> root = m_services.ScanSetup();
    // Without a scan setup the configuration and hardware links stay null.
    CalibrationInstrumentLinks links;
    links.dataServer = m_services.DataServer();
    links.configuration = root ? root->GetRecording() : nullptr;
    links.hardware = root ? root->GetHardware() : nullptr;
    // The calibration works on this instrument. The instrument is declared before it in the class
    // and so is destroyed after it; keep that order.
    m_instrument = std::make_unique<CMavikCalibrationInstrument>(std::move(links));
    // The x scanner's own response when it has one.
    m_calibration.emplace(*m_instrument, m_page->Model(),
                          m_instrument->ReadResponse().value_or(DefaultScannerResponse()));
    // The graphic is made further down, so the callback tests for it; update only schedules a
    // repaint.
    m_calibration->measured = [this] {
        if (m_graphic)
            m_graphic->update();
    };
    // Ends the dialog for a close that was asked for during a run, when OnClose could not end it
    // itself.
    m_calibration->closed = [this] { EndDialog(platform::IDOK); };

    // Made after the calibration because it keeps a reference to it and reads the curves from
    // there at each repaint.
    m_graphic = new CScannerCalibrationGraphic(*m_calibration, this);
    m_graphic->hide();
    Control<QCheckBox>(*this, kDisplayGraphicId)->setChecked(false);
    auto* progress = Control<QProgressBar>(*this, kProgressBarId);
    progress->setRange(0, kCalibrationProgressMax);
    progress->setValue(0);
    // QRect's bottom is the last row inside the rectangle (top + height - 1), so adding 1 puts the
    // page directly below the frame.
    m_page->move(0, Control<QWidget>(*this, kCalibrationStatusFrameId)->geometry().bottom() + 1);
    ShowProgress(m_page->Model().AutoCalibration());
    // Called here explicitly, since ShowStatus lays out only while the graphic is visible, and it
    // is still hidden.
    LayOut();
    ShowStatus();
    return true;
}

void CScannerCalibrationDialog::OnDestroy() {
    // Whatever way the dialog goes, a run under way puts the scanner and the settings back.
    if (m_calibration && m_calibration->IsRunning()) {
        // Cleared first so that abandoning the run cannot call EndDialog on a dialog that is
        // already going.
        m_calibration->closed = nullptr;
        m_calibration->Abandon();
    }
    m_enrolment.Close();
}

// Qt brings Escape here. Going through OnClose lets a run finish putting things back, where
// QDialog's own reject would close at once.
void CScannerCalibrationDialog::reject() {
    Guarded([this] { OnClose(); });
}

void CScannerCalibrationDialog::OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                                                std::int32_t& /*propertyNr*/,
                                                platform::Variant& /*value*/) {
    // Only event 8 of "Dsp1" moves the run on. The enrolment opens before the calibration is made,
    // so an event may find none.
    if (eventNr != 8 || objectName != "Dsp1" || !m_calibration)
        return;
    Guarded([this] {
        m_calibration->OnScanEnd();
        ShowStatus();
    });
}

void CScannerCalibrationDialog::OnCalibrate() {
    if (!m_calibration || m_calibration->IsRunning())
        return;
    const CTools* tools = m_services.Application() ? m_services.Application()->Tools() : nullptr;
    // Any answer but OK returns before the calibration has been touched.
    if (ShowInfoDialogModal(kCalibrationWarningText, kCalibrationWarningType, this, tools) !=
        platform::IDOK)
        return;
    m_calibration->Calibrate();
    m_page->ShowModel();
    ShowStatus();
}

void CScannerCalibrationDialog::OnClose() {
    // True means that the dialog can end now. On false it stays open, showing the status, until
    // the run calls the closed callback.
    if (!m_calibration || m_calibration->Close()) {
        EndDialog(platform::IDOK);
        return;
    }
    ShowStatus();
}

void CScannerCalibrationDialog::OnMoreOrLess() {
    if (m_pageShown) {
        m_pageShown = false;
        m_page->hide();
        m_page->SetAutoCalibration(true);
    } else {
        // The access password first (not asked again once the user said so).
        const auto granted =
            platform::callMethod(m_services.RootObject(), IKyr7::DoPasswordCheckDialog.id);
        // A failed call, an answer that is no boolean and a plain false all count as refused;
        // nothing has changed by then and the button still reads "More".
        if (!granted || !granted->toBool().valueOr(false))
            return;
        m_pageShown = true;
        m_page->show();
    }
    Control<QPushButton>(*this, kCalibrationMoreId)->setText(m_pageShown ? "Less" : "More");
    LayOut();
}

void CScannerCalibrationDialog::ShowProgress(bool automatic) {
    Control<QWidget>(*this, kProgressTextId)->setVisible(automatic);
    Control<QWidget>(*this, kProgressBarId)->setVisible(automatic);
}

void CScannerCalibrationDialog::LayOut() {
    const QRect frame = Control<QWidget>(*this, kCalibrationStatusFrameId)->geometry();
    // Everything hangs below this edge: the frame's bottom, or the page's while it is shown.
    const int above = m_pageShown ? m_page->geometry().bottom() : frame.bottom();
    const bool graphic = Control<QCheckBox>(*this, kDisplayGraphicId)->isChecked();
    // The Close button ends at 80 + 14 = 94 units, level with the frame at 2 + 92, so it sets the
    // height only if rounding puts it lower; a page shown below the frame reaches further.
    int bottom = std::max(above, Control<QWidget>(*this, kCalibrationCloseId)->geometry().bottom());
    if (graphic && m_graphic) {
        // Only the left edge, width and height are used; the top depends on whether the page is
        // shown.
        const QRect area = platform::dialogUnitsToPixels(4, 0, 250, kGraphicHeight);
        m_graphic->setGeometry(area.left(), above + kGapPx, area.width(), area.height());
        // Samples divided by samples per second, times 1000, gives milliseconds: 1000 samples at a
        // clock of 500000 make 2 ms. The lower limit of 1 prevents a division by zero.
        m_graphic->SetLineDuration(m_calibration
                                       ? m_page->Model().Timing().samples * 1000.0 /
                                             std::max(m_page->Model().Timing().pixelClock, 1)
                                       : 0.0);
        bottom = m_graphic->geometry().bottom();
    }
    if (m_graphic)
        m_graphic->setVisible(graphic);
    setFixedHeight(bottom + kGapPx);
}

void CScannerCalibrationDialog::ShowStatus() {
    if (!m_calibration)
        return;
    const CScannerCalibration& run = *m_calibration;
    const std::string status = run.StatusText();
    Control<QLabel>(*this, kCalibrationStatusTextId)->setText(QString::fromStdString(status));
    const int icon = IconFor(run.GetState(), status);
    // The picture is loaded only when the icon changes, since this method runs after every scan
    // end.
    if (icon != m_shownIcon) {
        m_shownIcon = icon;
        Control<QLabel>(*this, kCalibrationStatusIconId)
            ->setPixmap(QPixmap::fromImage(DialogIconImage(icon)));
    }
    // Until something has been measured the divergence fields stay empty rather than showing
    // figures without data.
    const bool everMeasured = run.Measured.Count > 0;
    Control<QLineEdit>(*this, kMeanSquareDivergenceId)
        ->setText(everMeasured ? QString::fromStdString(run.MeanSquareText()) : QString());
    Control<QLineEdit>(*this, kMaxDivergenceId)
        ->setText(everMeasured ? QString::fromStdString(run.MaxText()) : QString());
    Control<QProgressBar>(*this, kProgressBarId)->setValue(run.ProgressPosition());
    // Exactly one of Calibrate and Stop is enabled at a time.
    Control<QWidget>(*this, kCalibrateId)->setEnabled(!run.IsRunning());
    Control<QWidget>(*this, kCalibrationStopId)->setEnabled(run.IsRunning());
    m_page->ShowModel();
    // The line duration comes from the page model's timing, so a visible graphic gets its time
    // axis set again with each status.
    if (m_graphic && m_graphic->isVisible())
        LayOut();
}

} // namespace kyr7vba
