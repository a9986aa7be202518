// CRecordingViewPipes: the pipes of a recording view that its window manager's pipes lead down
// to. Each one's upward route is its peer link, which the window manager points at its own pipe
// of the same interface when it makes the view; the crop pipe carries out the crop frame on the
// view, and the region and correlation position pipes (the view's overlay-edit pipes A and B)
// put the view into their mouse mode.
#pragma once

#include <data-server/interface/pipes/pipes.h>

namespace ostra {

class CRecordingView;

class CRecordingViewPipes {
public:
    explicit CRecordingViewPipes(CRecordingView& view) : roi(view), fcsPosition(view), crop(view) {}

    class RoiPipe final : public CRoiPipe {
    public:
        explicit RoiPipe(CRecordingView& view) : m_view(view) {}
        // Mouse mode 6, unless it is current.
        bool EnterRoiMode() override;

    private:
        CRecordingView& m_view;
    };

    class FcsPositionPipe final : public CFcsPositionPipe {
    public:
        explicit FcsPositionPipe(CRecordingView& view) : m_view(view) {}
        // Mouse mode 7, unless it is current; the view is redrawn at once.
        bool EnterPositionMode() override;
        // The view's answers: a specimen position as image column and line, and the specimen
        // position under the cursor.
        bool ConvertPositionToImage(std::int32_t& sample, std::int32_t& line, double& spacing,
                                    double x, double y, double z) override;
        bool GetSelectedPosition(double& x, double& y, double& z) override;
        // Redrawn with its marks as they stand.
        bool RefreshPositionDisplay() override;
        bool ShowPositionCursor(CVectorOverlayModel* marks) override;
        bool CanAddPositions() override;
        bool TransferPositions(CVectorOverlayModel* marks) override;

    private:
        CRecordingView& m_view;
    };

    class CropPipe final : public CCropPipe {
    public:
        explicit CropPipe(CRecordingView& view) : m_view(view) {}
        bool SetCropFrame(double x, double y, double angle, double width, double height) override;
        bool ClearCropFrame() override;

    private:
        CRecordingView& m_view;
    };

    RoiPipe roi;
    FcsPositionPipe fcsPosition;
    CLineScanPipe lineScan;
    CRangeSelectionPipe rangeSelection;
    CLineSelectionPipe lineSelection;
    CropPipe crop;
    // Only upward: the scan-region store and the client's events.
    CScanRegionPipe scanRegion;
    CEventPipe event;
};

} // namespace ostra
