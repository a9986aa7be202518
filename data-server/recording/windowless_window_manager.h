// CWindowlessWindowManager: the recording window manager of sessions without a display and of
// tests: it keeps the window type each request asks for and shows nothing.
#pragma once

#include <data-server/recording/recording_window_manager.h>
#include <data-server/recording/window_ensure_rules.h>

#include <atomic>

namespace ostra {

class CWindowlessWindowManager final : public IRecordingWindowManager {
public:
    bool ShowWindowOfType(CRecordingDocument& document, std::int32_t type, std::int32_t hostingMode,
                          bool flag) override;
    bool SwitchToWindowType(std::int32_t type, bool place, bool keepFocus) override;
    std::int32_t GetCurrentWindowType() const override { return m_type.load(); }
    // A frame exists once a window was shown; tests minimise it.
    bool HasUsableFrame() const override { return m_type.load() != 0 && !m_minimised; }
    void SetMinimised(bool minimised) { m_minimised = minimised; }

    bool EnsureLineScanTimeWindow() override;
    bool EnsureLineScanWindow() override;
    bool EnsureLineScanXyWindow() override;
    bool EnsureImageWindow(bool severalChannels, bool volume) override;
    bool EnsureSelectLineWindow() override;
    bool EnsureSelectRangeWindow() override;
    bool EnsureScanMeanOfRoiWindow() override;
    bool EnsureLineScanOnlyWindow() override;

    void OnScanProgress(const void* scanJob) override;
    void RedrawActiveWindow() override {}
    void ReleaseInactiveWindows() override {}
    void RelayoutWindows() override {}
    void Refresh() override {}
    void ReleaseAll() override { m_type = 0; }
    // Without windows nothing paints: thumbnails start from a fresh painter.
    CImagePainter* GetPainter() override { return nullptr; }

    // A display mode switches to the window type that shows it; the hot spot is kept.
    bool SwitchToDisplayMode(std::int32_t mode) override;
    bool CanSwitchToDisplayMode(std::int32_t mode) override;
    bool SetHotSpot(const ImageVoxel& voxel) override;
    bool GetHotSpot(ImageVoxel& voxel) override;

    // How many progress reports arrived (the last with a null job ends a scan).
    std::int32_t ProgressReports() const { return m_progressReports.load(); }

    // Relays up to the document's pipes, with no view below them.
    RecordingPipes GetPipes() override;

private:
    // Nothing here shows scan regions: they may always change, and a change is taken.
    class ScanRegionPipe final : public CScanRegionPipe {
    public:
        bool CanChangeScanRegions() override { return true; }
        bool OnScanRegionsChanged() override { return true; }
    };

    bool Ensure(EnsuredWindow which, bool severalChannels = false, bool volume = false);

    std::atomic<std::int32_t> m_type{0}; // read by the scan monitor thread
    std::atomic<std::int32_t> m_progressReports{0};
    bool m_minimised = false;
    ImageVoxel m_hotSpot;
    COptionsPipe m_optionsPipe;
    CCommandPipe m_commandPipe;
    CImagePipe m_imagePipe;
    ScanRegionPipe m_scanRegionPipe;
    CFcsPositionPipe m_fcsPositionPipe;
    CLineScanPipe m_lineScanPipe;
    CRoiPipe m_roiPipe;
    CRangeSelectionPipe m_rangeSelectionPipe;
    CChannelColorPipe m_channelColorPipe;
    CCropPipe m_cropPipe;
    CEventPipe m_eventPipe;
    CLineSelectionPipe m_lineSelectionPipe;
};

} // namespace ostra
