// CRecordingWindowPipes: the pipes of a recording window manager. Their upward routes lead to
// the document: the image pipe to the document's own, the others (the options pipe first) to
// their peer link, which the document points at its own pipe of the same interface while it holds
// the manager; without that link the options pipe reads the options of the document's session
// (while it belongs to one). Their downward routes
// follow the manager's state: the region and correlation position pipes to the view of the current
// type where that view takes them, the line-scan pipe to the line-scan xy view, the range and line
// selection pipes to their selection views (made in the frame on demand), the crop pipe to the
// current crop view. The manager carries out the commands of its frame and the scan-region
// questions of its views.
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/recording_pipes.h>

#include <cstdint>

namespace ostra {

class CRecordingWindowManager;

class CRecordingWindowPipes {
public:
    explicit CRecordingWindowPipes(CRecordingWindowManager& manager)
        : options(manager), lineSelection(manager), command(manager), image(manager),
          scanRegion(manager), fcsPosition(manager), lineScan(manager), roi(manager),
          rangeSelection(manager), crop(manager) {}

    // An assigned peer (tests) comes first.
    class OptionsPipe final : public COptionsPipe {
    public:
        explicit OptionsPipe(CRecordingWindowManager& m) : m_manager(m) {}
        COptionsPipe* GetFirstTarget() override;

    private:
        CRecordingWindowManager& m_manager;
    };

    class LineSelectionPipe final : public CLineSelectionPipe {
    public:
        explicit LineSelectionPipe(CRecordingWindowManager& m) : m_manager(m) {}
        CLineSelectionPipe* GetFirstTarget() override;

    private:
        CRecordingWindowManager& m_manager;
    };

    class CommandPipe final : public CCommandPipe {
    public:
        explicit CommandPipe(CRecordingWindowManager& m) : m_manager(m) {}
        bool OpenViewToolWindow() override;
        bool HasActiveView() override;
        bool ShowAnimateDialog(bool show) override;
        bool ShowPaletteEditorDialog(bool show) override;
        bool ShowLutEditorDialog(bool show) override;
        bool IsAnimateDialogEnabled() override;
        bool IsPaletteEditorDialogEnabled() override;
        bool IsLutEditorDialogEnabled() override;
        bool IsRenderPropertiesDialogEnabled() override;
        bool IsRenderDefineDialogEnabled() override;
        bool IsAnimateDialogShown() override;
        bool IsPaletteEditorDialogShown() override;
        bool IsLutEditorDialogShown() override;
        bool IsRenderPropertiesDialogShown() override;
        bool IsRenderDefineDialogShown() override;
        bool HasImage1() override { return HasImage(); }
        bool HasImage2() override { return HasImage(); }
        bool HasImage3() override { return HasImage(); }
        bool HasImage4() override { return HasImage(); }

    private:
        bool HasImage();
        CRecordingWindowManager& m_manager;
    };

    class ImagePipe final : public CImagePipe {
    public:
        explicit ImagePipe(CRecordingWindowManager& m) : m_manager(m) {}
        CImagePipe* GetFirstTarget() override;

    private:
        CRecordingWindowManager& m_manager;
    };

    class ScanRegionPipe final : public CScanRegionPipe {
    public:
        explicit ScanRegionPipe(CRecordingWindowManager& m) : m_manager(m) {}
        // Up to the document, whose route leads on to the session's region store.
        CScanRegionPipe* GetFirstTarget() override;
        bool CanChangeScanRegions() override;
        bool OnScanRegionsChanged() override;

    private:
        CRecordingWindowManager& m_manager;
    };

    class FcsPositionPipe final : public CFcsPositionPipe {
    public:
        explicit FcsPositionPipe(CRecordingWindowManager& m) : m_manager(m) {}
        CFcsPositionPipe* GetFirstTarget() override;

    private:
        CRecordingWindowManager& m_manager;
    };

    class LineScanPipe final : public CLineScanPipe {
    public:
        explicit LineScanPipe(CRecordingWindowManager& m) : m_manager(m) {}
        CLineScanPipe* GetFirstTarget() override;

    private:
        CRecordingWindowManager& m_manager;
    };

    class RoiPipe final : public CRoiPipe {
    public:
        explicit RoiPipe(CRecordingWindowManager& m) : m_manager(m) {}
        CRoiPipe* GetFirstTarget() override;

    private:
        CRecordingWindowManager& m_manager;
    };

    class RangeSelectionPipe final : public CRangeSelectionPipe {
    public:
        explicit RangeSelectionPipe(CRecordingWindowManager& m) : m_manager(m) {}
        CRangeSelectionPipe* GetFirstTarget() override;

    private:
        CRecordingWindowManager& m_manager;
    };

    class CropPipe final : public CCropPipe {
    public:
        explicit CropPipe(CRecordingWindowManager& m) : m_manager(m) {}
        CCropPipe* GetSecondTarget() override;

    private:
        CRecordingWindowManager& m_manager;
    };

    // Every pipe of the manager (it has no database pipe).
    RecordingPipes All() {
        return {&options,  &command,       &image,          &scanRegion,   &fcsPosition,
                &lineScan, &roi,           &rangeSelection, &channelColor, &crop,
                &event,    &lineSelection, nullptr};
    }

    OptionsPipe options;
    LineSelectionPipe lineSelection;
    CommandPipe command;
    ImagePipe image;
    ScanRegionPipe scanRegion;
    FcsPositionPipe fcsPosition;
    LineScanPipe lineScan;
    RoiPipe roi;
    RangeSelectionPipe rangeSelection;
    CChannelColorPipe channelColor;
    CropPipe crop;
    CEventPipe event;
};

} // namespace ostra
