// The state of a recording document's bars, display dialogs and status line.
#include <data-server/views/view_bar_set.h>

namespace ostra {

// Hands out pointers to the bars, dialogs and status model that the set holds as plain members.
// References collects them in one structure for the views, while Bar and Dialog find a single
// member by its enum value. All three give addresses inside this object and pass no ownership, so
// the set must outlive whoever keeps them. A bar added to the set needs its line in References and
// its case in Bar, since neither is derived from the other.
RecordingViewReferences CViewBarSet::References(CRecordingViewStatusDialogBar* readoutBar) {
    RecordingViewReferences r;
    r.selectBar = &select;
    r.displayBar = &display;
    r.zoomBar = &zoom;
    r.channelsBar = &channels;
    r.colocalisationBar = &colocalisation;
    r.meanOfRoiBar = &meanOfRoi;
    r.scanMeanOfRoiBar = &scanMeanOfRoi;
    r.topographyBar = &topography;
    r.render3dBar = &render3d;
    r.meanOfLineBar = &meanOfLine;
    r.intensityProfileBar = &intensityProfile;
    r.aspectXzBar = &aspectXz;
    r.aspectXtBar = &aspectXt;
    r.galleryBar = &gallery;
    r.sliceBar = &slice;
    r.overlayBar = &overlay;
    r.orthoBar = &ortho;
    r.cutBar = &cut;
    r.pseudo3dBar = &pseudo3d;
    r.profileBar = &profile;
    r.histogramBar = &histogram;
    r.printBar = &print;
    r.linscanDiagramBar = &linscanDiagram;
    r.linscanXyBar = &linscanXy;
    // The line from here on leaves the tool bars: the status model first, then the display
    // dialogs.
    r.statusBar = &status;
    r.lutEditor = &lutEditor;
    r.renderThreshold = &renderThreshold;
    r.renderSeries = &renderSeries;
    r.paletteEditor = &paletteEditor;
    r.renderProperties = &renderProperties;
    r.renderDefine = &renderDefine;
    r.topographyThreshold = &topographyThreshold;
    r.animateDialog = &animate;
    // The one pointer that does not lead into this set; it is passed on as given, null included,
    // and its lifetime is the caller's affair.
    r.readoutBar = readoutBar;
    // Returned by value, so a view that later swaps a pointer in its copy, as SetZoomBar does,
    // changes neither the set nor other copies.
    return r;
}

// Returns the member through its base class. The status model has no case here and is reached only
// through References.
CDialogBarWithPipes* CViewBarSet::Bar(RecordingDialogBar bar) {
    switch (bar) {
    case RecordingDialogBar::Readout:
        // The set has no member for this bar, so a caller must be ready for null from a valid
        // enumerator.
        return nullptr;
    case RecordingDialogBar::Select:
        return &select;
    case RecordingDialogBar::Display:
        return &display;
    case RecordingDialogBar::LineScanDiagram:
        return &linscanDiagram;
    case RecordingDialogBar::LineScanXy:
        return &linscanXy;
    case RecordingDialogBar::Zoom:
        return &zoom;
    case RecordingDialogBar::Channels:
        return &channels;
    case RecordingDialogBar::Colocalisation:
        return &colocalisation;
    case RecordingDialogBar::MeanOfRois:
        return &meanOfRoi;
    case RecordingDialogBar::ScanMeanOfRois:
        return &scanMeanOfRoi;
    case RecordingDialogBar::Topography:
        return &topography;
    case RecordingDialogBar::Render3d:
        return &render3d;
    case RecordingDialogBar::MeanOfLine:
        return &meanOfLine;
    case RecordingDialogBar::IntensityProfile:
        return &intensityProfile;
    case RecordingDialogBar::AspectXz:
        return &aspectXz;
    case RecordingDialogBar::AspectXt:
        return &aspectXt;
    case RecordingDialogBar::Gallery:
        return &gallery;
    case RecordingDialogBar::Slice:
        return &slice;
    case RecordingDialogBar::Overlay:
        return &overlay;
    case RecordingDialogBar::OrthogonalSections:
        return &ortho;
    case RecordingDialogBar::Cut:
        return &cut;
    case RecordingDialogBar::Pseudo3d:
        return &pseudo3d;
    case RecordingDialogBar::Profile:
        return &profile;
    case RecordingDialogBar::Histogram:
        return &histogram;
    case RecordingDialogBar::Print:
        return &print;
    }
    // Only a value that no case names gets here. The switch has no default, which lets compilers
    // warn when a new enumerator lacks its case.
    return nullptr;
}

// Unlike Bar, each case yields a real dialog. The cases go by name, so the order of the enum,
// which matters to the dialog cells of the bar rows, has no effect here.
CDisplayDialog* CViewBarSet::Dialog(RecordingDisplayDialog dialog) {
    switch (dialog) {
    case RecordingDisplayDialog::LutEditor:
        return &lutEditor;
    case RecordingDisplayDialog::RenderThreshold:
        return &renderThreshold;
    case RecordingDisplayDialog::RenderSeries:
        return &renderSeries;
    case RecordingDisplayDialog::PaletteEditor:
        return &paletteEditor;
    case RecordingDisplayDialog::Animate:
        return &animate;
    case RecordingDisplayDialog::RenderProperties:
        return &renderProperties;
    case RecordingDisplayDialog::RenderDefine:
        return &renderDefine;
    case RecordingDisplayDialog::TopographyThreshold:
        return &topographyThreshold;
    }
    return nullptr;
}

} // namespace ostra
