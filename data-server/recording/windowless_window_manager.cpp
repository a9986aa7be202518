// The window manager of sessions without a display.
#include <data-server/recording/windowless_window_manager.h>

#include <data-server/recording/display_mode.h>

#include <algorithm>

namespace ostra {

// Answers window requests by recording a type number in m_type, which also decides whether a
// usable frame is reported. The ensure operations share one helper that applies EnsuredWindowType
// to the recorded type, and display modes are first translated to a type. The pipes handed out
// here are members, so the pointers are valid only as long as the manager.
RecordingPipes CWindowlessWindowManager::GetPipes() {
    return {&m_optionsPipe,
            &m_commandPipe,
            &m_imagePipe,
            &m_scanRegionPipe,
            &m_fcsPositionPipe,
            &m_lineScanPipe,
            &m_roiPipe,
            &m_rangeSelectionPipe,
            &m_channelColorPipe,
            &m_cropPipe,
            &m_eventPipe,
            &m_lineSelectionPipe,
            nullptr};
}

// Document, hosting mode and flag have no effect. A type of 0 is stored like any other, but
// HasUsableFrame then reports no frame.
bool CWindowlessWindowManager::ShowWindowOfType(CRecordingDocument&, std::int32_t type,
                                                std::int32_t, bool) {
    m_type = type;
    return true;
}

bool CWindowlessWindowManager::SwitchToWindowType(std::int32_t type, bool, bool) {
    m_type = type;
    return true;
}

// The result depends on the type recorded before: with 9 stored, an image request for one channel
// stores 2, and a following line-scan request stores 21.
bool CWindowlessWindowManager::Ensure(EnsuredWindow which, bool severalChannels, bool volume) {
    m_type = EnsuredWindowType(which, m_type.load(), severalChannels, volume);
    return true;
}

bool CWindowlessWindowManager::EnsureLineScanTimeWindow() {
    return Ensure(EnsuredWindow::LineScanTime);
}
bool CWindowlessWindowManager::EnsureLineScanWindow() {
    return Ensure(EnsuredWindow::LineScan);
}
bool CWindowlessWindowManager::EnsureLineScanXyWindow() {
    return Ensure(EnsuredWindow::LineScanXy);
}
bool CWindowlessWindowManager::EnsureImageWindow(bool severalChannels, bool volume) {
    return Ensure(EnsuredWindow::Image, severalChannels, volume);
}
bool CWindowlessWindowManager::EnsureSelectLineWindow() {
    return Ensure(EnsuredWindow::SelectLine);
}
bool CWindowlessWindowManager::EnsureSelectRangeWindow() {
    return Ensure(EnsuredWindow::SelectRange);
}
bool CWindowlessWindowManager::EnsureScanMeanOfRoiWindow() {
    return Ensure(EnsuredWindow::ScanMeanOfRoi);
}
bool CWindowlessWindowManager::EnsureLineScanOnlyWindow() {
    return Ensure(EnsuredWindow::LineScanOnly);
}

bool CWindowlessWindowManager::SwitchToDisplayMode(std::int32_t mode) {
    // Type 0 means that no window shows this mode; the request then fails and the recorded type
    // stays as it was.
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

// Succeeds even before SetHotSpot was called, and then yields the default-constructed voxel.
bool CWindowlessWindowManager::GetHotSpot(ImageVoxel& voxel) {
    voxel = m_hotSpot;
    return true;
}

// The job pointer is not looked at, so the closing report with a null job counts too.
void CWindowlessWindowManager::OnScanProgress(const void*) {
    ++m_progressReports;
}

} // namespace ostra
