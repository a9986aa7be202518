// The tool bars and display dialogs of a recording document that its views reach: the window
// manager makes them with the frame and keeps them; a view copies the references when it is
// created and never owns them. Also the names by which a view asks the window manager to show a
// bar or a dialog.
#pragma once

#include <array>
#include <cstdint>

namespace ostra {

class CAnimateDialog;
class CAspectRatioDialogBarXT;
class CAspectRatioDialogBarXZ;
class CChannelsDialogBar;
class CColocalisationDialogBar;
class CCutDialogBar;
class CDialogBarSelectDialogBar;
class CDisplayDialogBar;
class CGalleryDialogBar;
class CHistogramDialogBar;
class CIntensityProfileDialogBar;
class CLinscanDiagramDialogBar;
class CLinscanXyDialogBar;
class CLutEditorDialog;
class CMeanOfLineDialogBar;
class CMeanOfRoiDialogBar;
class COrthoDialogBar;
class COverlayDialogBar;
class CPaletteEditorDialog;
class CPrintDialogBar;
class CProfileDialogBar;
class CPseudo3dDialogBar;
class CRecordingViewStatusBarModel;
class CRecordingViewStatusDialogBar;
class CRender3dDialogBar;
class CRenderDefineDialog;
class CRenderPropertiesDialog;
class CRenderSeriesDialog;
class CRenderThresholdDialog;
class CScanMeanOfRoiDialogBar;
class CSliceDialogBar;
class CTopographyDialogBar;
class CTopographyThresholdDialog;
class CZoomDialogBar;

// The docked bars of a recording frame, as the views name them to the window manager.
enum class RecordingDialogBar : std::int32_t {
    Readout, // position and scan-information readout, docked at the left side
    Select,
    Display,
    LineScanDiagram,
    LineScanXy,
    Zoom,
    Channels,
    Colocalisation,
    MeanOfRois,
    ScanMeanOfRois,
    Topography,
    Render3d,
    MeanOfLine,
    IntensityProfile,
    AspectXz,
    AspectXt,
    Gallery,
    Slice,
    Overlay,
    OrthogonalSections,
    Cut,
    Pseudo3d,
    Profile,
    Histogram,
    Print,
};
inline constexpr std::size_t kRecordingDialogBarCount = 25;

// The modeless display dialogs of a recording document.
enum class RecordingDisplayDialog : std::int32_t {
    LutEditor,
    RenderThreshold,
    RenderSeries,
    PaletteEditor,
    Animate,
    RenderProperties,
    RenderDefine,
    TopographyThreshold,
};
inline constexpr std::size_t kRecordingDisplayDialogCount = 8;

// The 34 references, in the order of the view's data.
struct RecordingViewReferences {
    CDialogBarSelectDialogBar* selectBar = nullptr;
    CDisplayDialogBar* displayBar = nullptr;
    CZoomDialogBar* zoomBar = nullptr;
    CChannelsDialogBar* channelsBar = nullptr;
    CColocalisationDialogBar* colocalisationBar = nullptr;
    CMeanOfRoiDialogBar* meanOfRoiBar = nullptr;
    CScanMeanOfRoiDialogBar* scanMeanOfRoiBar = nullptr;
    CTopographyDialogBar* topographyBar = nullptr;
    CRender3dDialogBar* render3dBar = nullptr;
    CMeanOfLineDialogBar* meanOfLineBar = nullptr;
    CIntensityProfileDialogBar* intensityProfileBar = nullptr;
    CAspectRatioDialogBarXZ* aspectXzBar = nullptr;
    CAspectRatioDialogBarXT* aspectXtBar = nullptr;
    CGalleryDialogBar* galleryBar = nullptr;
    CSliceDialogBar* sliceBar = nullptr;
    COverlayDialogBar* overlayBar = nullptr;
    COrthoDialogBar* orthoBar = nullptr;
    CCutDialogBar* cutBar = nullptr;
    CPseudo3dDialogBar* pseudo3dBar = nullptr;
    CProfileDialogBar* profileBar = nullptr;
    CHistogramDialogBar* histogramBar = nullptr;
    CPrintDialogBar* printBar = nullptr;
    CLinscanDiagramDialogBar* linscanDiagramBar = nullptr;
    CLinscanXyDialogBar* linscanXyBar = nullptr;
    CRecordingViewStatusBarModel* statusBar = nullptr;
    CLutEditorDialog* lutEditor = nullptr;
    CRenderThresholdDialog* renderThreshold = nullptr;
    CRenderSeriesDialog* renderSeries = nullptr;
    CPaletteEditorDialog* paletteEditor = nullptr;
    CRenderPropertiesDialog* renderProperties = nullptr;
    CRenderDefineDialog* renderDefine = nullptr;
    CTopographyThresholdDialog* topographyThreshold = nullptr;
    CAnimateDialog* animateDialog = nullptr;
    CRecordingViewStatusDialogBar* readoutBar = nullptr;

    static constexpr std::size_t kCount = 34;
    // Where the window manager's auxiliary object is asked for during creation: right after
    // the first `kAuxiliaryAfter` references of CreationOrder.
    static constexpr std::size_t kAuxiliaryAfter = 27;

    // The references in the order view creation tests them.
    std::array<const void*, kCount> CreationOrder() const {
        return {selectBar,
                displayBar,
                zoomBar,
                channelsBar,
                scanMeanOfRoiBar,
                topographyBar,
                render3dBar,
                aspectXzBar,
                aspectXtBar,
                galleryBar,
                sliceBar,
                overlayBar,
                orthoBar,
                cutBar,
                printBar,
                linscanDiagramBar,
                linscanXyBar,
                statusBar,
                lutEditor,
                renderThreshold,
                renderSeries,
                paletteEditor,
                renderProperties,
                renderDefine,
                topographyThreshold,
                animateDialog,
                readoutBar,
                pseudo3dBar,
                profileBar,
                histogramBar,
                colocalisationBar,
                intensityProfileBar,
                meanOfRoiBar,
                meanOfLineBar};
    }
};

} // namespace ostra
