// The laser modify window.
#include <automation/macro-host/dialogs/ui/laser_modify_dialog.h>

#include <automation/interface/kyr7_tools_rows.h>
#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/macro-host/dialogs/ui/laser_dialog.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/data-server-objects/kyr_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/cformat.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

namespace kyr7vba {

namespace {

using K = ControlKind;

constexpr ControlSpec kLaserModifyDialogControls[] = {
    {0, K::KyrFrame, "", 4, 2, 212, 82},
    {0, K::Label, "1. Edit Laser Wavelength [nm]", 10, 13, 132, 9},
    {kModifyWavelengthId, K::Edit, "", 146, 11, 60, 13},
    {0, K::Label, "2. Fine tuning AO-Frequency  [MHz]", 10, 33, 132, 9},
    {kModifyFrequencyId, K::ReadOnlyEdit, "", 146, 31, 60, 13},
    {kModifySliderId, K::KyrSlider, "", 10, 54, 196, 20},
    {kModifyStoreId, K::DefaultButton, "&Store", 54, 90, 50, 14},
    {kModifyCancelId, K::PushButton, "&Cancel", 116, 90, 50, 14},
};

// The fine-tuning range around the wavelength's frequency, in MHz, and the slider's steps.
constexpr double kFineTuning = 2.5;
constexpr double kFineSteps[] = {0.01, 0.1, 0.5};

} // namespace

CLaserModifyDialog::CLaserModifyDialog(const IDialogServices& services, QWidget* owner,
                                       CLaserDialog* laserDialog)
    : CKyrModelessDialog(owner), m_services(services), m_laserDialog(laserDialog) {
    setWindowTitle(kLaserModifyCaption);
    CreateControls(*this, 220, 110, kLaserModifyDialogControls);
    auto* slider = Control<CKyrBSliderCtrl>(*this, kModifySliderId);
    slider->SetRange(-kFineTuning, kFineTuning);
    slider->SetSteps(kFineSteps[0], kFineSteps[1], kFineSteps[2]);
    connect(Control<QLineEdit>(*this, kModifyWavelengthId), &QLineEdit::textEdited, this,
            [this, slider](const QString& text) {
                Guarded([&] {
                    const bool applied = m_model->TypeWavelength(text.toStdString());
                    slider->setEnabled(applied);
                    if (applied) {
                        slider->SetPosition(0.0);
                        ShowValues();
                    }
                });
            });
    connect(slider, &platform::PackSlider::clicked, this, [this, slider] {
        Guarded([&] {
            m_model->SliderMoved(slider->GetPosition());
            ShowValues();
        });
    });
    connect(Control<QPushButton>(*this, kModifyStoreId), &QPushButton::clicked, this,
            [this] { Guarded([this] { OnStore(); }); });
    connect(Control<QPushButton>(*this, kModifyCancelId), &QPushButton::clicked, this,
            [this] { close(); });
}

CLaserModifyDialog::~CLaserModifyDialog() {
    DestroyOnce();
}

bool CLaserModifyDialog::OnInitDialog() {
    CKyr7VbaApp* application = m_services.Application();
    if (application == nullptr)
        return false;
    CKyrModelessDialog::OnInitDialog();
    m_enrolment.Open(application);
    const std::shared_ptr<IKyrRoot> scanSetup = m_services.ScanSetup();
    m_model.emplace(scanSetup ? scanSetup->GetHardware() : nullptr);
    if (!m_model->Open())
        return false;
    Control<CKyrBSliderCtrl>(*this, kModifySliderId)->SetPosition(0.0);
    Control<QLineEdit>(*this, kModifyWavelengthId)->setText(QString::number(m_model->Wavelength()));
    ShowValues();
    return true;
}

// Whichever way the window goes, the driver gets back what it had unless Store kept the new
// wavelength.
void CLaserModifyDialog::OnDestroy() {
    if (m_model)
        Guarded([this] { m_model->Restore(); });
    m_model.reset();
    m_enrolment.Close();
}

void CLaserModifyDialog::ShowValues() {
    Control<QLineEdit>(*this, kModifyFrequencyId)
        ->setText(QString::fromStdString(platform::formatC("%.3f", m_model->Frequency())));
}

void CLaserModifyDialog::OnStore() {
    const std::string typed = Control<QLineEdit>(*this, kModifyWavelengthId)->text().toStdString();
    if (const auto refusal = m_model->Store(typed)) {
        if (IServerUi* ui = m_services.Ui())
            ShowError(*ui, refusal->c_str(), 0);
        return;
    }
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QGuiApplication::restoreOverrideCursor(); }
        } restore;
        (void)platform::call<IKyr7Tools::CheckRecordData>(m_services.ToolsObject());
        if (m_laserDialog)
            m_laserDialog->FillList();
    }
    close();
}

} // namespace kyr7vba
