// CRecordingViewPipes: the pipes of a recording view that its window manager's pipes lead down
// to. Each one's upward route is its peer link, which the window manager points at its own pipe
// of the same interface when it makes the view; the crop pipe carries out the crop frame on the
// view.
#pragma once

#include <data-server/interface/pipes/pipes.h>

namespace ostra {

class CRecordingView;

class CRecordingViewPipes {
public:
    explicit CRecordingViewPipes(CRecordingView& view) : crop(view) {}

    class CropPipe final : public CCropPipe {
    public:
        explicit CropPipe(CRecordingView& view) : m_view(view) {}
        bool SetCropFrame(double x, double y, double angle, double width, double height) override;
        bool ClearCropFrame() override;

    private:
        CRecordingView& m_view;
    };

    CRoiPipe roi;
    CFcsPositionPipe fcsPosition;
    CLineScanPipe lineScan;
    CRangeSelectionPipe rangeSelection;
    CLineSelectionPipe lineSelection;
    CropPipe crop;
    // Only upward: the scan-region store and the client's events.
    CScanRegionPipe scanRegion;
    CEventPipe event;
};

} // namespace ostra
