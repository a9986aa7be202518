// The laser control window.
#include <automation/macro-host/dialogs/ui/laser_dialog.h>

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/macro-host/dialogs/ui/laser_modify_dialog.h>
#include <automation/macro-host/dialogs/ui/tabbed_list.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/data-server-objects/kyr_root.h>

#include <QLabel>
#include <QPushButton>

namespace kyr7vba {

namespace {

using K = ControlKind;

constexpr ControlSpec kLaserDialogControls[] = {
    {1159, K::KyrFrame, "Lasers", 4, 2, 292, 86},
    {1155, K::KyrStatic, "  Laser Unit", 10, 13, 70, 9},
    {1157, K::KyrStatic, "  Wavelength", 80, 13, 105, 9},
    {1158, K::KyrStatic, "  Power", 185, 13, 100, 9},
    {kLaserListId, K::TabbedList, "", 10, 23, 280, 58},
    {kLaserFrameId, K::KyrFrame, "", 4, 92, 292, 110},
    {0, K::Label, "Maximum Power:", 12, 104, 70, 9},
    {kLaserMaximumPowerId, K::KyrStatic, "", 84, 104, 90, 9},
    {0, K::Label, "Wavelength:", 12, 116, 70, 9},
    {kLaserWavelengthId, K::KyrStatic, "", 84, 116, 200, 9},
    {0, K::Label, "Status:", 12, 128, 70, 9},
    {kLaserStatusId, K::KyrStatic, "", 84, 128, 200, 9},
    {kLaserTubeCurrentLabelId, K::Label, "Tube Current:", 12, 140, 70, 9},
    {kLaserTubeCurrentId, K::KyrStatic, "", 84, 140, 90, 9},
    {kLaserPumpPowerLabelId, K::Label, "Pump Power:", 12, 140, 70, 9},
    {kLaserPumpPowerId, K::KyrStatic, "", 84, 140, 90, 9},
    {kLaserOnId, K::KyrRadio, "&On", 12, 155, 40, 12},
    {kLaserOffId, K::KyrRadio, "&Off", 56, 155, 40, 12},
    {kLaserModifyId, K::KyrButton, "&Modify", 100, 154, 50, 14},
    {kLaserStandbyId, K::KyrRadio, "&Standby", 150, 155, 50, 12},
    {kLaserPercentLabelId, K::Label, "Output [%]", 12, 180, 60, 9},
    {kLaserWattLabelId, K::Label, "Output [W]", 12, 180, 60, 9},
    {kLaserMilliWattLabelId, K::Label, "Output [mW]", 12, 180, 60, 9},
    {kLaserSliderId, K::KyrSlider, "", 76, 175, 212, 20},
    {kLaserCloseId, K::DefaultButton, "&Close", 246, 208, 50, 14},
};

void ShowAndEnable(QWidget* control, bool on) {
    control->setVisible(on);
    control->setEnabled(on);
}

} // namespace

CLaserDialog::CLaserDialog(const IDialogServices& services, QWidget* owner)
    : CKyrModelessDialog(owner), m_services(services) {
    setWindowTitle(kLaserCaption);
    CreateControls(*this, 300, 226, kLaserDialogControls);
    auto* list = Control<CTabbedList>(*this, kLaserListId);
    list->SetTabStops({70, 175});
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling || row < 0)
            return;
        Guarded([&] {
            m_model->Select(row);
            ShowDetails();
        });
    });
    auto* slider = Control<CKyrBSliderCtrl>(*this, kLaserSliderId);
    connect(slider, &platform::PackSlider::clicked, this,
            [this, slider] { Guarded([&] { m_model->SliderChosen(slider->GetValue()); }); });
    const std::pair<int, std::int32_t> states[] = {
        {kLaserOnId, eLaserOn}, {kLaserOffId, eLaserOff}, {kLaserStandbyId, eLaserStandby}};
    for (const auto& [id, state] : states) {
        connect(Control<CKyrRadioCtrl>(*this, id), &QAbstractButton::clicked, this,
                [this, state = state] { Guarded([&] { m_model->ChooseState(state); }); });
    }
    connect(Control<CKyrButtonCtrl>(*this, kLaserModifyId), &QPushButton::clicked, this,
            [this] { Guarded([this] { OnModify(); }); });
    connect(Control<QPushButton>(*this, kLaserCloseId), &QPushButton::clicked, this,
            [this] { close(); });
}

CLaserDialog::~CLaserDialog() {
    DestroyOnce();
}

bool CLaserDialog::OnInitDialog() {
    CKyr7VbaApp* application = m_services.Application();
    if (application == nullptr)
        return false;
    CKyrModelessDialog::OnInitDialog();
    const std::shared_ptr<IKyrRoot> scanSetup = m_services.ScanSetup();
    m_model.emplace(scanSetup ? scanSetup->GetHardware() : nullptr, scanSetup,
                    m_services.HasLaserScanningUnit());
    FillList();
    m_enrolment.Open(application);
    return true;
}

// The window goes: its modify dialog with it, and the hardware program's objects are let go at
// once, not only when the dialog is deleted later.
void CLaserDialog::OnDestroy() {
    if (m_modify)
        m_modify->close();
    m_enrolment.Close();
    m_model.reset();
}

void CLaserDialog::FillList() {
    if (!m_model)
        return;
    auto* list = Control<CTabbedList>(*this, kLaserListId);
    m_filling = true;
    list->clear();
    for (const std::string& line : m_model->ListLines())
        list->addItem(QString::fromStdString(line));
    const int selected = m_model->SelectedIndex();
    if (selected < list->count())
        list->setCurrentRow(selected);
    m_filling = false;
    ShowDetails();
}

void CLaserDialog::ShowDetails() {
    if (!m_model)
        return;
    const std::optional<LaserDetails> d = m_model->Details();
    if (!d)
        return;
    const auto text = [this](int id, const std::string& value) {
        Control<CKyrStaticCtrl>(*this, id)->SetCaption(QString::fromStdString(value));
    };
    text(kLaserMaximumPowerId, d->maximumPower);
    Control<CKyrFrameCtrl>(*this, kLaserFrameId)->SetCaption(QString::fromStdString(d->name));
    text(kLaserWavelengthId, d->wavelengths);
    text(kLaserStatusId, d->status);

    auto* modify = Control<CKyrButtonCtrl>(*this, kLaserModifyId);
    auto* standby = Control<CKyrRadioCtrl>(*this, kLaserStandbyId);
    ShowAndEnable(modify, d->modifyShown);
    modify->move(d->standbyShown ? standby->x() - modify->width() : standby->x(), modify->y());
    ShowAndEnable(standby, d->standbyShown);

    text(kLaserTubeCurrentId, d->tubeCurrentShown ? d->tubeCurrent : std::string());
    text(kLaserPumpPowerId, d->pumpPowerShown ? d->pumpPower : std::string());
    ShowAndEnable(Control<QWidget>(*this, kLaserTubeCurrentId), d->tubeCurrentShown);
    ShowAndEnable(Control<QWidget>(*this, kLaserTubeCurrentLabelId), d->tubeCurrentShown);
    ShowAndEnable(Control<QWidget>(*this, kLaserPumpPowerId), d->pumpPowerShown);
    ShowAndEnable(Control<QWidget>(*this, kLaserPumpPowerLabelId), d->pumpPowerShown);

    auto* slider = Control<CKyrBSliderCtrl>(*this, kLaserSliderId);
    const LaserSlider& s = d->slider;
    const bool sliding = s.mode != LaserSliderMode::None;
    if (sliding) {
        slider->SetRange(s.lower, s.upper);
        slider->SetSteps(s.fineStep, s.smallStep, s.largeStep);
    }
    slider->SetPosition(sliding ? s.position : 0.0);
    ShowAndEnable(slider, sliding);
    ShowAndEnable(Control<QWidget>(*this, kLaserPercentLabelId),
                  s.mode == LaserSliderMode::Percent && d->standbyShown);
    ShowAndEnable(Control<QWidget>(*this, kLaserWattLabelId), s.mode == LaserSliderMode::PumpWatt);
    ShowAndEnable(Control<QWidget>(*this, kLaserMilliWattLabelId),
                  s.mode == LaserSliderMode::MilliWatt);

    const int checked = d->state == eLaserOn        ? kLaserOnId
                        : d->state == eLaserStandby ? kLaserStandbyId
                                                    : kLaserOffId;
    Control<CKyrRadioCtrl>(*this, checked)->SetValue(true);
}

void CLaserDialog::OnModify() {
    if (!m_modify) {
        auto* modify = new CLaserModifyDialog(m_services, parentWidget(), this);
        if (modify->Create())
            m_modify = modify;
    }
    if (m_modify) {
        m_modify->show();
        m_modify->raise();
        m_modify->activateWindow();
    }
}

void CLaserDialog::OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                                   std::int32_t& propertyNr, platform::Variant& /*value*/) {
    Guarded([&] {
        switch (m_model->OnPropertyEvent(eventNr, std::string(objectName), propertyNr)) {
        case LaserEventReaction::None:
            break;
        case LaserEventReaction::Details:
            ShowDetails();
            break;
        case LaserEventReaction::List:
            FillList();
            break;
        }
    });
}

} // namespace kyr7vba
