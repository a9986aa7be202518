// The pipes of a recording view.
#include <data-server/recording/ui/recording_view_pipes.h>

#include <data-server/recording/ui/recording_stand_in_view.h>

namespace ostra {

// Forwards crop requests arriving at the pipe to its view, asks for a repaint after a frame is
// set, and answers true either way.
bool CRecordingViewPipes::CropPipe::SetCropFrame(double, double, double, double, double) {
    m_view.SetCropFrame(true);
    m_view.update();
    return true;
}

bool CRecordingViewPipes::CropPipe::ClearCropFrame() {
    m_view.ClearCropFrame();
    return true;
}

} // namespace ostra
