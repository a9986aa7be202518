// The pipes of a recording view.
#include <data-server/views/ui/recording_view_pipes.h>

#include <data-server/views/ui/recording_view.h>

namespace ostra {

// Passes each pipe call on to the recording view the pipe was built with, so the pipes keep no
// state of their own, and the caller gets either the view's answer or a fixed true.
bool CRecordingViewPipes::RoiPipe::EnterRoiMode() {
    m_view.EnterOverlayEditMode(MouseMode::kRoiEdit);
    return true;
}

bool CRecordingViewPipes::FcsPositionPipe::EnterPositionMode() {
    m_view.EnterOverlayEditMode(MouseMode::kPositionEdit);
    return true;
}

bool CRecordingViewPipes::FcsPositionPipe::ConvertPositionToImage(std::int32_t& sample,
                                                                  std::int32_t& line,
                                                                  double& spacing, double x,
                                                                  double y, double z) {
    // The specimen position goes in first and the image results last, the reverse of the pipe's
    // own parameter order.
    return m_view.SpecimenToImage(x, y, z, sample, line, spacing);
}

bool CRecordingViewPipes::FcsPositionPipe::GetSelectedPosition(double& x, double& y, double& z) {
    return m_view.GetSpecimenPositionAtCursor(x, y, z);
}

bool CRecordingViewPipes::FcsPositionPipe::RefreshPositionDisplay() {
    // No outcome comes back from the redraw, so true tells the caller only that the request was
    // passed on.
    m_view.RefreshPositionMarks();
    return true;
}

bool CRecordingViewPipes::FcsPositionPipe::ShowPositionCursor(CVectorOverlayModel* marks) {
    return m_view.AttachPositionMarks(marks);
}

bool CRecordingViewPipes::FcsPositionPipe::CanAddPositions() {
    return m_view.HasSpecimenGeometry();
}

bool CRecordingViewPipes::FcsPositionPipe::TransferPositions(CVectorOverlayModel* marks) {
    return m_view.BurnPositionMarks(marks);
}

bool CRecordingViewPipes::CropPipe::SetCropFrame(double x, double y, double angle, double width,
                                                 double height) {
    // The pipe takes the position before the angle, the view the angle before the position. All
    // five values are doubles, so a mixed-up order would still compile.
    return m_view.SetCropArea(angle, x, y, width, height);
}

bool CRecordingViewPipes::CropPipe::ClearCropFrame() {
    m_view.ClearCropFrame();
    return true;
}

} // namespace ostra
