// The pipes of a recording view.
#include <data-server/views/ui/recording_view_pipes.h>

#include <data-server/views/ui/recording_view.h>

namespace ostra {

bool CRecordingViewPipes::CropPipe::SetCropFrame(double, double, double, double, double) {
    m_view.SetCropFrame(true);
    return true;
}

bool CRecordingViewPipes::CropPipe::ClearCropFrame() {
    m_view.ClearCropFrame();
    return true;
}

} // namespace ostra
