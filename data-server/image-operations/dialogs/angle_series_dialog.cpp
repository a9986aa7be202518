// The rules the projection and stereo-image dialogs share: numbers, differences and the wheel.
#include <data-server/image-operations/dialogs/angle_series_dialog.h>

#include <algorithm>

namespace ostra {

namespace {

// The difference's bound range.
constexpr double kAngleSeriesDialogAngleLimit = 360;

} // namespace

// Takes the opening number as already known, so the first OnValuesChanged does not mistake it for
// a change and force a single time point.
void CAngleSeriesDialog::SeeNumber() {
    m_seenNumber = *m_number;
}

// Going back to one view leaves the single-time choice as it is; only a number other than 1 sets
// it.
void CAngleSeriesDialog::FollowNumber() {
    if (*m_number != 1)
        *m_singleTimeIndex = 1;
    m_seenNumber = *m_number;
}

void CAngleSeriesDialog::ChooseNumber(std::int32_t number) {
    *m_number = std::clamp(number, 1, kMaximumNumber);
    // With a difference of 45, 8 views make exactly 360 and keep it, while 16 would make 720 and
    // get 360 / 16 = 22.5.
    if (*m_number * *m_difference > kAngleSeriesDialogAngleLimit)
        *m_difference = kAngleSeriesDialogAngleLimit / *m_number;
    FollowNumber();
    UpdatePreview();
}

void CAngleSeriesDialog::ChooseDifference(double difference) {
    *m_difference = difference;
    UpdatePreview();
}

void CAngleSeriesDialog::Panorama() {
    // Without views there is no spacing to work out, and the division below would be by zero.
    if (*m_number == 0)
        return;
    *m_difference = kAngleSeriesDialogAngleLimit / *m_number;
    UpdatePreview();
}

void CAngleSeriesDialog::OnValuesChanged() {
    // Only a new number is followed; editing an angle leaves the time choice alone.
    if (*m_number != m_seenNumber)
        FollowNumber();
    UpdatePreview();
}

CAngleWheel::Angles CAngleSeriesDialog::WheelAngles() const {
    return {*m_first, *m_difference, *m_number};
}

std::vector<CAngleWheel::Spoke> CAngleSeriesDialog::Spokes(int w, int h) const {
    return CAngleWheel::ProjectionSpokes(WheelAngles(), w, h);
}

bool CAngleSeriesDialog::PressWheel(bool rightButton, int w, int h, double x, double y) {
    const CAngleWheel::Polar at = CAngleWheel::PointAt(w, h, x, y);
    return rightButton ? m_wheel.PressRight(WheelAngles(), at, w, h)
                       : m_wheel.PressLeft(WheelAngles(), at, w, h);
}

bool CAngleSeriesDialog::MoveWheel(int w, int h, double x, double y) {
    // The drag works on a copy, so the dialog's fields change only when Move reports a change. The
    // number is not written back, as no drag alters it.
    CAngleWheel::Angles angles = WheelAngles();
    if (!m_wheel.Move(angles, CAngleWheel::PointAt(w, h, x, y)))
        return false;
    *m_first = angles.First;
    *m_difference = angles.Difference;
    return true;
}

bool CAngleSeriesDialog::ReleaseWheel() {
    // The preview is computed once, when the drag ends, and not for each mouse move.
    if (!m_wheel.Release())
        return false;
    UpdatePreview();
    return true;
}

std::int32_t CAngleSeriesDialog::GetPreviewTimeCount() const {
    if (*m_number != 1 || *m_singleTimeIndex != 0)
        return 1;
    return SourceTimeCount();
}

void CAngleSeriesDialog::AddOperationPageControls(std::vector<ControlState>& states) const {
    AddTimeControls(states, SourceTimeCount() > 1 && *m_number == 1);
}

double CAngleSeriesDialog::PreviewAngle() const {
    // PreviewZ counts from 1: with a first angle of 10 and a difference of 45, view 3 lies at 2 x
    // 45 + 10 = 100.
    return (PreviewZ - 1) * *m_difference + *m_first;
}

} // namespace ostra
