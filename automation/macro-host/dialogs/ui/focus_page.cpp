// The focus and fine-z page.
#include <automation/macro-host/dialogs/ui/focus_page.h>

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/arrow_pictures.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/guarded_handler.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/object-model/common/server_ui.h>
#include <automation/object-model/data-server-objects/kyr_root.h>

#include <platform/base/answers.h>

#include <QCheckBox>

namespace kyr7vba {

namespace {

using K = ControlKind;

// The ZDR slider's range and steps, µm.
constexpr double kZdrStepLower = 0.01;
constexpr double kZdrStepUpper = 10.0;

constexpr ControlSpec kFocusPageControls[] = {
    {kFocusFrameId, K::KyrFrame, "Focus Position", 4, 2, 233, 100},
    {1283, K::KyrStatic, "Focus", 12, 13, 30, 9},
    {kFocusUpId, K::KyrButton, "", 14, 24, 20, 18},
    {kFocusZeroId, K::KyrButton, "", 14, 43, 20, 18},
    {kFocusDownId, K::KyrButton, "", 14, 62, 20, 18},
    {1285, K::KyrStatic, "ZDR", 50, 13, 30, 9},
    {kZdrUpId, K::KyrButton, "", 50, 24, 20, 18},
    {kZdrLevelId, K::KyrButton, "", 50, 43, 20, 18},
    {kZdrDownId, K::KyrButton, "", 50, 62, 20, 18},
    {kFocusReadoutId, K::KyrStatic, "", 150, 13, 80, 9},
    {1282, K::KyrStatic, "Focus step [µm]", 84, 24, 80, 9},
    {kFocusStepId, K::KyrSlider, "", 84, 34, 146, 14},
    {1286, K::KyrStatic, "ZDR step [µm]", 84, 52, 80, 9},
    {kZdrStepId, K::KyrSlider, "", 84, 62, 146, 14},
    {kFocusWorkId, K::KyrButton, "&Work", 84, 82, 38, 14},
    {kFocusLoadId, K::KyrButton, "&Load", 126, 82, 38, 14},
    {kFocusWheelId, K::CheckBox, "Focus Wheel", 170, 84, 64, 10},
    {kFocusHiddenTextId, K::KyrStatic, "", 0, 0, 1, 1, false},
};

// Each id here must belong to a KyrButton row above: the constructor uses the control it finds
// without a null check.
constexpr std::pair<int, ArrowPicture> kFocusPagePictures[] = {
    {kFocusUpId, ArrowPicture::Up},      {kFocusZeroId, ArrowPicture::Centre},
    {kFocusDownId, ArrowPicture::Down},  {kZdrUpId, ArrowPicture::Up},
    {kZdrLevelId, ArrowPicture::Centre}, {kZdrDownId, ArrowPicture::Down},
};

// The step slider and the wheel box are missing here because UpdateFocusControls handles them one
// by one; the ZDR slider needs no such care and stands in the list below.
constexpr int kFocusButtons[] = {kFocusUpId, kFocusDownId, kFocusZeroId, kFocusWorkId,
                                 kFocusLoadId};
constexpr int kZdrControls[] = {kZdrUpId, kZdrDownId, kZdrLevelId, kZdrStepId};

} // namespace

// Only makes and wires the controls. The model comes with Create, and until then Handle drops
// whatever the controls signal.
CFocusPage::CFocusPage(const IDialogServices& services, QWidget* dialog)
    : CKyrDialogPage(dialog), m_services(services) {
    CreateControls(*this, 241, 106, kFocusPageControls);
    for (const auto& [id, picture] : kFocusPagePictures)
        Control<CKyrButtonCtrl>(*this, id)->setPicture(ArrowPicturePixmap(picture));
    auto* zdrSlider = Control<CKyrBSliderCtrl>(*this, kZdrStepId);
    // Set before valueChanged is connected further down, so setting up the slider is not taken for
    // a chosen step.
    zdrSlider->SetRange(kZdrStepLower, kZdrStepUpper);
    zdrSlider->SetSteps(0.01, 0.1, 1.0);

    // Wraps an action in Handle, so the actions below may use m_model without checking it.
    const auto click = [this](int id, auto action) {
        connect(Control<CKyrButtonCtrl>(*this, id), &QPushButton::clicked, this,
                [this, action] { Handle(action); });
    };
    click(kFocusUpId, [this] {
        m_model->FocusUp();
        ShowReadout();
    });
    click(kFocusDownId, [this] {
        m_model->FocusDown();
        ShowReadout();
    });
    click(kFocusZeroId, [this] {
        m_model->FocusZero();
        ShowReadout();
    });
    click(kFocusWorkId, [this] { m_model->GoToWorkPosition(true); });
    click(kFocusLoadId, [this] { m_model->GoToWorkPosition(false); });
    click(kZdrUpId, [this] { ZdrButton(&CFocusPageModel::ZdrUp); });
    click(kZdrDownId, [this] { ZdrButton(&CFocusPageModel::ZdrDown); });
    click(kZdrLevelId, [this] { ZdrButton(&CFocusPageModel::ZdrLevel); });
    auto* wheel = Control<QCheckBox>(*this, kFocusWheelId);
    // Uses clicked, which Qt emits for a person's click but not for setChecked; showing the
    // wheel's state in UpdateFocusControls therefore does not call SetFocusWheel.
    connect(wheel, &QCheckBox::clicked, this,
            [this](bool on) { Handle([this, on] { m_model->SetFocusWheel(on); }); });
    auto* focusSlider = Control<CKyrBSliderCtrl>(*this, kFocusStepId);
    connect(focusSlider, &platform::PackSlider::valueChanged, this,
            [this](double value) { Handle([this, value] { m_model->FocusStepChosen(value); }); });
    connect(zdrSlider, &platform::PackSlider::valueChanged, this,
            [this](double value) { Handle([this, value] { m_model->ZdrStepChosen(value); }); });
}

CFocusPage::~CFocusPage() {
    // Leaves the listener list first, while the model and the controls that OnPropertyEvent uses
    // still exist.
    m_enrolment.Close();
}

bool CFocusPage::Create() {
    return OnInitDialog();
}

bool CFocusPage::OnInitDialog() {
    CKyr7VbaApp* application = m_services.Application();
    if (application == nullptr)
        return false;
    const std::shared_ptr<IKyrRoot> root = m_services.ScanSetup();
    // Without a scan setup the model is still built, with null hardware; the two updates below
    // then set the controls by what it reports.
    m_model.emplace(root ? root->GetHardware() : nullptr, m_services.IsTallStand());
    (void)m_enrolment.Open(application);
    UpdateFocusControls();
    UpdateZdrControls();
    return true;
}

// The common way in for clicks, slider changes and property events. Before the model exists the
// handler is dropped; window() names the top-level dialog, not this page, to RunGuarded.
void CFocusPage::Handle(const std::function<void()>& handler) {
    if (m_model)
        (void)RunGuarded(window(), handler);
}

void CFocusPage::UpdateFocusControls() {
    // One reading serves the whole update, so buttons, slider and wheel show the same state.
    const FocusControls c = m_model->ReadFocusControls();
    auto* slider = Control<CKyrBSliderCtrl>(*this, kFocusStepId);
    for (const int id : kFocusButtons)
        Control<QWidget>(*this, id)->setEnabled(c.enabled);
    slider->setEnabled(c.enabled);
    auto* wheel = Control<QCheckBox>(*this, kFocusWheelId);
    wheel->setEnabled(c.enabled);
    if (!c.enabled) {
        // Without focus control the slider rests at its lower bound, and the range, the wheel's
        // tick and the readout stay as they were.
        slider->SetValue(slider->GetLowerBound());
        return;
    }
    // Range and steps come before the value, so that the value is set against the new bounds and
    // not those of an earlier reading.
    slider->SetRange(c.lower, c.upper);
    slider->SetSteps(c.fineStep, c.smallStep, c.largeStep);
    slider->SetValue(c.step);
    wheel->setChecked(c.wheelChecked);
    ShowReadout();
}

void CFocusPage::UpdateZdrControls() {
    // Without a ZDR its buttons and slider are disabled and the slider keeps its value.
    const bool bound = m_model->HasZdr();
    for (const int id : kZdrControls)
        Control<QWidget>(*this, id)->setEnabled(bound);
    if (bound) {
        const CFocusPageModel::EventScope quiet(*m_model); // showing is no choice of a person
        Control<CKyrBSliderCtrl>(*this, kZdrStepId)->SetValue(m_model->ZdrStep());
    }
}

void CFocusPage::ShowReadout() {
    // Has the model refresh the position before the text is taken. OnPropertyEvent sets the
    // caption without this step.
    m_model->RefreshPosition();
    Control<CKyrStaticCtrl>(*this, kFocusReadoutId)
        ->SetCaption(QString::fromStdString(m_model->Readout()));
}

void CFocusPage::ZdrButton(bool (CFocusPageModel::*move)()) {
    // A false result means an error beep, if there is a server UI, and leaves the readout
    // unchanged.
    if (!((*m_model).*move)()) {
        if (IServerUi* ui = m_services.Ui())
            ui->Beep(platform::MB_ICONERROR);
        return;
    }
    ShowReadout();
}

void CFocusPage::OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                                 std::int32_t& propertyNr, platform::Variant& value) {
    Handle([&] {
        // Opened before the model sees the event and held until the caption is set, so it also
        // covers the SetValue below.
        const CFocusPageModel::EventScope inEvent(*m_model);
        // None leaves the handler with nothing redrawn; ZdrStep moves the slider and then, like
        // Readout, goes on to the caption.
        switch (m_model->OnPropertyEvent(eventNr, objectName, propertyNr, value)) {
        case FocusEventReaction::None:
            return;
        case FocusEventReaction::ZdrStep:
            Control<CKyrBSliderCtrl>(*this, kZdrStepId)->SetValue(m_model->ZdrStep());
            break;
        case FocusEventReaction::Readout:
            break;
        }
        Control<CKyrStaticCtrl>(*this, kFocusReadoutId)
            ->SetCaption(QString::fromStdString(m_model->Readout()));
    });
}

} // namespace kyr7vba
