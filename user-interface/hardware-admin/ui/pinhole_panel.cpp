// The pinhole panel's controls and its host services.
#include <user-interface/hardware-admin/ui/pinhole_panel.h>

#include <user-interface/scan/ui/user_mavik_aom.h>

#include <pinhole/library/interface/tolven_interface.h>

#include <platform/automation/class_registry.h>
#include <platform/ui/message_box.h>
#include <platform/ui/modal.h>
#include <platform/ui/twips.h>

#include <QCoreApplication>
#include <QFocusEvent>

#include <limits>

namespace kyr710 {

using namespace admin_controls; // NOLINT(google-build-using-namespace)

namespace {

constexpr int kSliderTop = 120;
constexpr int kSliderPitch = 420;
constexpr int kFieldsTop = 1800;
constexpr int kFieldPitch = 330;
constexpr std::uint32_t kPinholePanelRed = 0x000000FF;
constexpr std::uint32_t kPinholePanelBlack = 0x00000000;
constexpr const char* kServoCaptions[] = {"Diameter:", "X:", "Y:", "Z:"};

QString PinholePanelText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

PinholePanel::PinholePanel(QWidget* parent, PinholePanelModel& model, ShellState& state)
    : AdminPanelWidget(parent, model, 5850, 3915), m_model(model) {
    setObjectName("User_Pinhole1");
    setFocusPolicy(Qt::StrongFocus);
    for (int k = 0; k < kPinholeServoCount; ++k) {
        const int top = kSliderTop + k * kSliderPitch;
        const std::string index = "(" + std::to_string(k + 1) + ")";
        LblServo.at(k) = Caption(this, kServoCaptions[k], 60, top + 60, 960);
        LblServo.at(k)->setObjectName(PinholePanelText("LblServo" + index));
        PhSld.at(k) = Slider(this, ("PhSld" + index).c_str(), 1080, top, 3180);
        PhSld.at(k)->setSmallStep(1);
        PhSld.at(k)->setLargeStep(10);
        PhSta.at(k) = new BusyIndicator(this, ("PhSta" + index).c_str(), 4380, top + 30, 1320);
        const int slider = k + 1;
        connect(PhSld.at(k), &platform::PackSlider::valueChanged, this, [this, slider](double v) {
            if (!Drawing())
                m_model.SliderChanged(slider, v);
        });
        connect(PhSld.at(k), &platform::PackSlider::clicked, this,
                [this, slider] { m_model.SliderReleased(slider); });
    }
    int top = kFieldsTop;
    (void)Caption(this, "Filter", 120, top, 840);
    PhEdtFlt = Field(this, "PhEdtFlt", 960, top, 1500);
    (void)Caption(this, "Objective", 2700, top, 1020);
    PhEdObj = Field(this, "PhEdObj", 3780, top, 1140);
    top += kFieldPitch;
    (void)Caption(this, "Diameter", 120, top, 840);
    PhEdtDiaPos = Field(this, "PhEdtDiaPos", 960, top, 900);
    (void)Caption(this, "µm", 1920, top, 400);
    (void)Caption(this, "Airy Units", 2700, top, 1020);
    PhEdtAiry = Field(this, "PhEdtAiry", 3780, top, 900);
    top += kFieldPitch;
    (void)Caption(this, "Z Slice", 120, top, 840);
    PhEdtSlice = Field(this, "PhEdtSlice", 960, top, 900);
    (void)Caption(this, "µm", 1920, top, 400);
    LblFocus = Caption(this, "Focus", 2700, top, 1020);
    EdtFocus = Field(this, "EdtFocus", 3780, top, 1140);
    UpDownFocus = new platform::UpDownControl(this);
    UpDownFocus->setObjectName("UpDownFocus");
    UpDownFocus->setRange(std::numeric_limits<std::int16_t>::min(),
                          std::numeric_limits<std::int16_t>::max());
    platform::placeTwips(*UpDownFocus, 4950, top, 255, 300);
    top += kFieldPitch;
    LblGain = Caption(this, "Gain", 2700, top, 1020);
    EdtGain = Field(this, "EdtGain", 3780, top, 1140);
    UpDownGain = new platform::UpDownControl(this);
    UpDownGain->setObjectName("UpDownGain");
    platform::placeTwips(*UpDownGain, 4950, top, 255, 300);
    ChkFastAdjust = Check(this, "ChkFastAdjust", "Fast Adjust Mode", 120, top, 2400);
    top += kFieldPitch + 30;
    BtnSavePos = Button(this, "BtnSavePos", "Save Current Position", 120, top, 2760);
    BtnMovePos = Button(this, "BtnMovePos", "Move to Stored Position", 2970, top, 2760);
    top += 390;
    BtnExcitation = Button(this, "BtnExcitation", "Excitation", 120, top, 2760);
    BtnAdjust = Button(this, "BtnAdjust", kAdjustCaption, 2970, top, 2760);
    // The panel has no room below its last row: the way to every beam path at once is the
    // button's tip.
    BtnAdjust->setToolTip(
        "All beam paths at once: close kyr710, then start irisett from the program folder.");

    Lines = Frame(this, "Lines", "", 960, 1560, 4860, 2340);
    Lines->setAutoFillBackground(true); // it covers the fields below it
    LinesCtrl = new User_MavikAOM(Lines, state);
    LinesCtrl->setObjectName("LinesCtrl");
    platform::placeTwips(*LinesCtrl, 120, 180, 3900, 1650);
    BtnCloseLines = Button(Lines, "BtnCloseLines", "Close", 3600, 1900, 1140);
    BtnLaser = Button(Lines, "BtnLaser", "Laser", 2340, 1900, 1140);
    Lines->hide();

    connect(BtnSavePos, &platform::PackButton::clicked, this, [this] { m_model.SavePosition(); });
    connect(BtnMovePos, &platform::PackButton::clicked, this,
            [this] { m_model.MoveToStoredPosition(); });
    connect(BtnAdjust, &platform::PackButton::clicked, this, [this] { m_model.Adjust(); });
    connect(ChkFastAdjust, &QCheckBox::toggled, this, [this](bool on) {
        if (!Drawing())
            m_model.SetFastAdjust(on);
    });
    connect(UpDownFocus, &platform::UpDownControl::scrolled, this,
            [this](int position) { m_model.FocusStepped(position); });
    connect(UpDownGain, &platform::UpDownControl::scrolled, this,
            [this](int position) { m_model.GainStepped(position); });
    connect(BtnExcitation, &platform::PackButton::clicked, this, [this] { m_model.Excitation(); });
    connect(BtnCloseLines, &platform::PackButton::clicked, this, [this] { m_model.CloseLines(); });
    connect(BtnLaser, &platform::PackButton::clicked, this, [this] { m_model.Laser(); });
    m_model.SetHost(this);
}

PinholePanel::~PinholePanel() {
    m_model.SetHost(nullptr);
}

void PinholePanel::Refresh() {
    const DrawScope drawing(*this);
    const PinholePanelModel::View& v = m_model.Shown();
    for (int k = 0; k < kPinholeServoCount; ++k) {
        const PinholePanelModel::ServoView& s = v.servos.at(k);
        SetSlider(*PhSld.at(k), s.min, s.max, s.value);
        PhSld.at(k)->setEnabled(s.sliderEnabled);
        PhSld.at(k)->setVisible(s.sliderVisible);
        PhSta.at(k)->Show(s.indicator);
        PhSta.at(k)->setVisible(s.indicatorVisible);
        LblServo.at(k)->setVisible(s.labelVisible);
        platform::setForeColor(*LblServo.at(k), s.labelRed ? kPinholePanelRed : kPinholePanelBlack);
    }
    PhEdtFlt->setText(PinholePanelText(v.filter));
    PhEdObj->setText(PinholePanelText(v.objective));
    PhEdtDiaPos->setText(PinholePanelText(v.diameter));
    PhEdtAiry->setText(PinholePanelText(v.airy));
    PhEdtSlice->setText(PinholePanelText(v.slice));
    EdtFocus->setText(PinholePanelText(v.focus));
    platform::setForeColor(*LblFocus, v.focusRed ? kPinholePanelRed : kPinholePanelBlack);
    platform::setForeColor(*EdtFocus, v.focusRed ? kPinholePanelRed : kPinholePanelBlack);
    UpDownFocus->setEnabled(v.upDownFocusEnabled);
    EdtGain->setText(PinholePanelText(v.gain));
    platform::setForeColor(*LblGain, v.gainRed ? kPinholePanelRed : kPinholePanelBlack);
    platform::setForeColor(*EdtGain, v.gainRed ? kPinholePanelRed : kPinholePanelBlack);
    UpDownGain->setEnabled(v.upDownGainEnabled);
    const auto clampShort = [](double value) {
        return static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
    };
    UpDownGain->setRange(clampShort(v.gainMin), clampShort(v.gainMax));
    UpDownGain->setPosition(clampShort(v.gainStep));
    BtnSavePos->setEnabled(v.savePosEnabled);
    BtnMovePos->setEnabled(v.movePosEnabled);
    BtnAdjust->setEnabled(v.adjustEnabled);
    BtnAdjust->setCaption(PinholePanelText(v.adjustCaption));
    QFont font = BtnAdjust->font();
    font.setBold(v.adjustBold);
    font.setPointSize(v.adjustFontSize);
    BtnAdjust->setFont(font);
    BtnExcitation->setEnabled(v.excitationEnabled);
    ChkFastAdjust->setEnabled(v.fastAdjustEnabled);
    ChkFastAdjust->setChecked(v.fastAdjustChecked);
    Lines->setVisible(v.linesVisible);
    if (v.linesVisible)
        Lines->raise();
    BtnLaser->setVisible(v.laserButtonVisible);
    BtnLaser->setEnabled(v.laserButtonEnabled);
}

InfoPHA* PinholePanel::Prerequisites() const {
    return m_infoPHA;
}

void PinholePanel::DestroyPrerequisites() {
    if (m_infoPHA && m_infoPHA->isVisible())
        m_infoPHA->Destroy();
}

void PinholePanel::focusOutEvent(QFocusEvent* event) {
    // The focus going to another window (the prerequisites form itself, a box) is not the
    // panel's loss of focus.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason &&
        m_infoPHA && m_infoPHA->isVisible()) {
        m_infoPHA->Destroy();
        m_model.LostFocus();
    }
    AdminPanelWidget::focusOutEvent(event);
}

// ---- the model's host -------------------------------------------------------------------------

void PinholePanel::ErrorBox(const ErrorBoxText& box) {
    ShowErrorBox(*this, box);
}

void PinholePanel::DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

std::chrono::steady_clock::time_point PinholePanel::Now() {
    return std::chrono::steady_clock::now();
}

PrerequisitesAnswer PinholePanel::AskPrerequisites() {
    if (m_infoPHA && m_infoPHA->isVisible())
        return PrerequisitesAnswer::NotAsked;
    auto* form = new InfoPHA(window());
    m_infoPHA = form;
    const int answer = platform::runModal(*form);
    // Answered by its buttons, or (without a person) by the run's answer; a form destroyed while
    // it waited can no longer be answered and counts as Cancel.
    while (m_infoPHA && m_infoPHA->Wait && !m_infoPHA->Destroyed() && m_infoPHA->isVisible())
        DoEvents();
    bool ok = false;
    if (m_infoPHA)
        ok = !m_infoPHA->Destroyed() &&
             (m_infoPHA->Wait ? answer == platform::IDOK : !m_infoPHA->Abort);
    if (m_infoPHA)
        m_infoPHA->deleteLater();
    return ok ? PrerequisitesAnswer::Ok : PrerequisitesAnswer::Cancelled;
}

Object PinholePanel::CreateAdjuster() {
    auto created = platform::createObject(tolven::kTolvenDocumentProgId);
    if (!created)
        throw platform::DispatchException(created.error().code, created.error().message);
    return *created;
}

void PinholePanel::LinesInit(Object& track) {
    LinesCtrl->Init(track);
}

void PinholePanel::LinesSetVisible(bool visible) {
    LinesCtrl->SetVisible(visible);
}

void PinholePanel::LinesUpdate(std::int32_t code, const std::string& name, std::int32_t subCode,
                               const platform::Variant& value) {
    LinesCtrl->Update(FullEvent{code, name, subCode, value});
}

} // namespace kyr710
