// The window manager of sessions without a display.
#include <data-server/recording/windowless_window_manager.h>

#include <data-server/recording/display_mode.h>

#include <algorithm>

namespace ostra {

namespace W = RecordingWindowType;

bool CWindowlessWindowManager::ShowWindowOfType(CRecordingDocument&, std::int32_t type,
                                                std::int32_t, bool) {
    m_type = type;
    return true;
}

bool CWindowlessWindowManager::SwitchToWindowType(std::int32_t type, bool, bool) {
    m_type = type;
    return true;
}

bool CWindowlessWindowManager::Ensure(std::initializer_list<std::int32_t> fitting) {
    const std::int32_t current = m_type.load();
    if (std::find(fitting.begin(), fitting.end(), current) == fitting.end())
        m_type = *fitting.begin();
    return true;
}

bool CWindowlessWindowManager::EnsureLineScanTimeWindow() {
    return Ensure({W::kLineScanDiagram});
}
bool CWindowlessWindowManager::EnsureLineScanWindow() {
    return Ensure({W::kLineScanDiagram});
}
bool CWindowlessWindowManager::EnsureLineScanXyWindow() {
    return Ensure({W::kLineScanDiagram, W::kXy});
}
bool CWindowlessWindowManager::EnsureImageWindow(bool, bool) {
    return Ensure({W::kXy, W::kOrthogonalSections, W::kSections, W::kHistogram});
}
bool CWindowlessWindowManager::EnsureSelectLineWindow() {
    return Ensure({W::kSelectLine});
}
bool CWindowlessWindowManager::EnsureSelectRangeWindow() {
    return Ensure({W::kSelectRange});
}
bool CWindowlessWindowManager::EnsureScanMeanOfRoiWindow() {
    return Ensure({W::kMeanOfRoi});
}
bool CWindowlessWindowManager::EnsureLineScanOnlyWindow() {
    return Ensure({W::kLineScanDiagram});
}

bool CWindowlessWindowManager::SwitchToDisplayMode(std::int32_t mode) {
    const std::int32_t type = WindowTypeOfDisplayMode(mode);
    return type != 0 && SwitchToWindowType(type, true, false);
}

bool CWindowlessWindowManager::CanSwitchToDisplayMode(std::int32_t mode) {
    return WindowTypeOfDisplayMode(mode) != 0;
}

bool CWindowlessWindowManager::SetHotSpot(const ImageVoxel& voxel) {
    m_hotSpot = voxel;
    return true;
}

bool CWindowlessWindowManager::GetHotSpot(ImageVoxel& voxel) {
    voxel = m_hotSpot;
    return true;
}

void CWindowlessWindowManager::OnScanProgress(const void*) {
    ++m_progressReports;
}

} // namespace ostra
