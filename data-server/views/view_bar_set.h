// CViewBarSet: the state of every tool bar and display dialog of a recording document's windows,
// and of its status line: what the window manager makes with its first frame and keeps, and the
// views reach through their references. The windows of their own that some bars hold (the
// scan-information bar, the channel colour control) are the window side's.
#pragma once

#include <data-server/panels/bars/axis_ratio_dialog_bars.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/cut_dialog_bar.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/gallery_dialog_bar.h>
#include <data-server/panels/bars/histogram_dialog_bar.h>
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/panels/bars/linscan_xy_dialog_bar.h>
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/panels/bars/mean_of_roi_dialog_bar.h>
#include <data-server/panels/bars/ortho_dialog_bar.h>
#include <data-server/panels/bars/overlay_dialog_bar.h>
#include <data-server/panels/bars/plain_dialog_bars.h>
#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/panels/bars/pseudo3d_dialog_bar.h>
#include <data-server/panels/bars/render3d_dialog_bar.h>
#include <data-server/panels/bars/scan_mean_of_roi_dialog_bar.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/bars/tool_dialog_bars.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/panels/dialogs/animate_dialog.h>
#include <data-server/views/recording_view_status_bar_model.h>
#include <data-server/views/view_display_dialogs.h>
#include <data-server/views/view_references.h>

namespace ostra {

struct CViewBarSet {
    CViewBarSet() = default;
    CViewBarSet(const CViewBarSet&) = delete;
    CViewBarSet& operator=(const CViewBarSet&) = delete;

    // The references the views copy, with the scan-information bar's window.
    RecordingViewReferences References(CRecordingViewStatusDialogBar* readout);
    // The bar's state; none for the readout bar (a window of its own).
    CDialogBarWithPipes* Bar(RecordingDialogBar bar);
    CDisplayDialog* Dialog(RecordingDisplayDialog dialog);

    CDialogBarSelectDialogBar select;
    CDisplayDialogBar display;
    CZoomDialogBar zoom;
    CChannelsDialogBar channels;
    CColocalisationDialogBar colocalisation;
    CMeanOfRoiDialogBar meanOfRoi;
    CScanMeanOfRoiDialogBar scanMeanOfRoi;
    CTopographyDialogBar topography;
    CRender3dDialogBar render3d;
    CMeanOfLineDialogBar meanOfLine;
    CIntensityProfileDialogBar intensityProfile;
    CAspectRatioDialogBarXZ aspectXz;
    CAspectRatioDialogBarXT aspectXt;
    CGalleryDialogBar gallery;
    CSliceDialogBar slice;
    COverlayDialogBar overlay;
    COrthoDialogBar ortho;
    CCutDialogBar cut;
    CPseudo3dDialogBar pseudo3d;
    CProfileDialogBar profile;
    CHistogramDialogBar histogram;
    CPrintDialogBar print;
    CLinscanDiagramDialogBar linscanDiagram;
    CLinscanXyDialogBar linscanXy;
    CRecordingViewStatusBarModel status;
    CLutEditorDialog lutEditor;
    CRenderThresholdDialog renderThreshold;
    CRenderSeriesDialog renderSeries;
    CPaletteEditorDialog paletteEditor;
    CRenderPropertiesDialog renderProperties;
    CRenderDefineDialog renderDefine;
    CTopographyThresholdDialog topographyThreshold;
    CAnimateDialog animate;
};

} // namespace ostra
