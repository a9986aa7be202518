// The scanner calibration's speed selection page.
#include <automation/macro-host/dialogs/ui/speed_selection_page.h>

#include <automation/macro-host/dialogs/ui/dialog_layout.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace kyr7vba {

namespace {

using K = ControlKind;

// Each row gives id, kind, text, then x, y, width and height in dialog units. The labels share id
// 0 because no code looks them up; the other ids are the keys that Control<>() finds the widgets
// by.
constexpr ControlSpec kSpeedSelectionPageControls[] = {
    {kSpeedFrameId, K::KyrFrame, "Speed Selection", 4, 2, 250, 84},
    {0, K::Label, "Index", 12, 14, 36, 9},
    {kSpeedIndexId, K::DropList, "", 12, 24, 36, 13},
    {0, K::Label, "Frequency [Hz]", 56, 14, 66, 9},
    {kSpeedFrequencyId, K::ReadOnlyEdit, "", 56, 24, 60, 12},
    {0, K::Label, "Phase Shift [\u00b0]", 126, 14, 62, 9},
    {kSpeedPhaseShiftId, K::Edit, "", 126, 24, 52, 12},
    {kSpeedAxisXId, K::Radio, "X-Axis", 192, 14, 52, 10},
    {kSpeedAxisYId, K::Radio, "Y-Axis", 192, 28, 52, 10},
    {kSpeedAutoId, K::CheckBox, "auto calibration (all speeds and axis)", 12, 44, 232, 10},
    {kSpeedReduceId, K::CheckBox, "reduce number of coefficients", 12, 57, 232, 10},
    {kSpeedDecreaseId, K::CheckBox, "decrease scanner amplitude", 12, 70, 232, 10},
};

} // namespace

CSpeedSelectionPage::CSpeedSelectionPage(QWidget* dialog) : CKyrDialogPage(dialog) {
    CreateControls(*this, 258, 90, kSpeedSelectionPageControls);
    auto* index = Control<QComboBox>(*this, kSpeedIndexId);
    // The rows show 1 upwards while the model counts from 0, so the row reading "1" is index 0.
    // Filling happens before the signal is connected, because Qt selects the first row as soon as
    // it is added and that would count as a choice.
    for (int i = 1; i <= kCalibrationSpeeds; ++i)
        index->addItem(QString::number(i));
    connect(index, &QComboBox::currentIndexChanged, this, [this](int i) {
        // ShowModel() sets the index too and raises this signal again; the flag stops that round
        // trip. An index of -1 means that no row is selected.
        if (m_showing || i < 0)
            return;
        m_model.SelectSpeed(i);
        ShowModel();
    });
    connect(Control<QLineEdit>(*this, kSpeedPhaseShiftId), &QLineEdit::editingFinished, this,
            [this] { LeavePhaseShift(); });
    // Qt emits clicked() for a user's press but not for setChecked(), so these handlers need no
    // m_showing test when ShowModel() sets the buttons.
    for (const int id : {kSpeedAxisXId, kSpeedAxisYId})
        connect(Control<QRadioButton>(*this, id), &QRadioButton::clicked, this, [this, id] {
            m_model.SetAxis(id == kSpeedAxisYId ? 1 : 0);
            ShowModel();
        });
    connect(Control<QCheckBox>(*this, kSpeedAutoId), &QCheckBox::clicked, this,
            [this](bool on) { SetAutoCalibration(on); });
    connect(Control<QCheckBox>(*this, kSpeedReduceId), &QCheckBox::clicked, this,
            [this](bool on) { m_model.SetReduceCoefficients(on); });
    connect(Control<QCheckBox>(*this, kSpeedDecreaseId), &QCheckBox::clicked, this,
            [this](bool on) { m_model.SetDecreaseAmplitude(on); });
    ShowModel();
    // Cleared last, so that nothing done while the page was being built counts as a change.
    m_model.ClearChanged();
}

// The model changes first, then the controls are locked or released, and the listener is told
// last, so it finds the page already in its new state. Calling this from outside also ticks the
// box, without coming back here through clicked().
void CSpeedSelectionPage::SetAutoCalibration(bool on) {
    m_model.SetAutoCalibration(on);
    ShowModel();
    if (autoCalibrationChanged)
        autoCalibrationChanged(on);
}

// editingFinished comes with Return and with loss of focus. Disabling the focused field in
// ShowModel() can take its focus away, which is why the flag is tested here as well.
void CSpeedSelectionPage::LeavePhaseShift() {
    if (m_showing)
        return;
    auto* edit = Control<QLineEdit>(*this, kSpeedPhaseShiftId);
    bool ok = false;
    const double typed = edit->text().toDouble(&ok);
    // What is no number shows the value it had again.
    if (ok)
        (void)m_model.SetPhaseShift(typed);
    // Written back after an accepted number too, so the field shows the model's value in the
    // model's own format.
    edit->setText(QString::fromStdString(m_model.PhaseShiftText()));
}

void CSpeedSelectionPage::ShowModel() {
    m_showing = true;
    const bool automatic = m_model.AutoCalibration();
    auto* index = Control<QComboBox>(*this, kSpeedIndexId);
    index->setCurrentIndex(m_model.SpeedIndex());
    index->setEnabled(!automatic);
    Control<QLineEdit>(*this, kSpeedFrequencyId)
        ->setText(QString::fromStdString(m_model.FrequencyText()));
    auto* phase = Control<QLineEdit>(*this, kSpeedPhaseShiftId);
    phase->setText(QString::fromStdString(m_model.PhaseShiftText()));
    phase->setEnabled(!automatic);
    for (const int id : {kSpeedAxisXId, kSpeedAxisYId}) {
        auto* radio = Control<QRadioButton>(*this, id);
        // With axis 1 the X button gives false == true, so it is cleared, and the Y button true ==
        // true, so it is set. With axis 0 both results turn round.
        radio->setChecked((id == kSpeedAxisYId) == (m_model.Axis() == 1));
        radio->setEnabled(!automatic);
    }
    Control<QCheckBox>(*this, kSpeedAutoId)->setChecked(automatic);
    Control<QCheckBox>(*this, kSpeedReduceId)->setChecked(m_model.ReduceCoefficients());
    Control<QCheckBox>(*this, kSpeedDecreaseId)->setChecked(m_model.DecreaseAmplitude());
    m_showing = false;
}

} // namespace kyr7vba
