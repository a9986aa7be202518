// CSessionRootPipes: the pipes a session root carries out itself, with the state behind them:
// the region-of-interest, line-scan, crop and scan-region pipes, the line and range selections
// and the selection image store. The root's event pipe hands its scan-field notice here.
#pragma once

#include <data-server/session/line_and_range_selection.h>
#include <data-server/session/root_pipe_host.h>
#include <data-server/session/scan_field_adjustment.h>
#include <data-server/session/selection_image_store.h>
#include <data-server/session/session_line_scan_pipe.h>
#include <data-server/session/session_roi_pipe.h>

namespace ostra {

class CSessionRootPipes {
public:
    explicit CSessionRootPipes(IRootPipeHost& host);
    CSessionRootPipes(const CSessionRootPipes&) = delete;
    CSessionRootPipes& operator=(const CSessionRootPipes&) = delete;

    CSessionRoiPipe& RoiPipe() { return m_roiPipe; }
    CSessionLineScanPipe& LineScanPipe() { return m_lineScanPipe; }
    CScanFieldAdjustment& CropPipe() { return m_cropPipe; }
    CScanRegionPipe& ScanRegionPipe() { return m_scanRegionPipe; }
    CFcsPositionPipe& FcsPositionPipe() { return m_fcsPositionPipe; }
    CLineAndRangeSelection& Selection() { return m_selection; }
    CSelectionImageStore& SelectionImages() { return m_selectionImages; }

    // The scan set-up's field changed: it is shown as the crop frame, and a running scan takes
    // it (the line-scan view redraws its line). True, also without scan set-up.
    bool ShowScanField();

private:
    // Ends at the selection image store; asks the session's documents whether the selection may
    // change and tells them it did.
    class RootScanRegionPipe final : public CScanRegionPipe {
    public:
        RootScanRegionPipe(IRootPipeHost& host, CSelectionImageStore& store)
            : m_host(host), m_store(store) {}
        CScanRegionPipe* GetFirstTarget() override { return &m_store; }
        CScanRegionPipe* GetSecondTarget() override { return nullptr; }
        // True only when every recording document of the session agrees (true without any).
        bool CanChangeScanRegions() override;
        // Every document is told; true only when every one took it.
        bool OnScanRegionsChanged() override;

    private:
        bool AllDocumentsAgree(bool (CScanRegionPipe::*question)());

        IRootPipeHost& m_host;
        CSelectionImageStore& m_store;
    };

    // Down to the active recording document while it is live, up to the correlation control;
    // the end of a position selection that the views send is the root's own.
    class RootFcsPositionPipe final : public CFcsPositionPipe {
    public:
        explicit RootFcsPositionPipe(IRootPipeHost& host) : m_host(host) {}
        CFcsPositionPipe* GetFirstTarget() override;
        CFcsPositionPipe* GetSecondTarget() override { return m_host.FcsControlPositionPipe(); }
        bool OnPositionsChanged() override { return m_host.EndFcsPositionSelection(); }

    private:
        IRootPipeHost& m_host;
    };

    IRootPipeHost& m_host;
    CSessionRoiPipe m_roiPipe;
    CSessionLineScanPipe m_lineScanPipe;
    CScanFieldAdjustment m_cropPipe;
    CSelectionImageStore m_selectionImages;
    RootScanRegionPipe m_scanRegionPipe;
    CLineAndRangeSelection m_selection;
    RootFcsPositionPipe m_fcsPositionPipe{m_host};
};

} // namespace ostra
