// The registration of the recording windows' views.
#include <data-server/recording/ui/recording_views_registration.h>

#include <data-server/analysis/topography/ui/topography_view.h>
#include <data-server/analysis/ui/histogram_view.h>
#include <data-server/analysis/ui/intensity_profile_view.h>
#include <data-server/analysis/ui/linescan_view_xy.h>
#include <data-server/analysis/ui/mean_of_line_view.h>
#include <data-server/analysis/ui/mean_of_roi_view.h>
#include <data-server/analysis/ui/pseudo3d_view.h>
#include <data-server/analysis/ui/recording_view_colocalisation.h>
#include <data-server/analysis/ui/recording_view_linescan.h>
#include <data-server/analysis/ui/recording_view_profile.h>
#include <data-server/analysis/ui/scan_mean_of_roi_view.h>
#include <data-server/graphics/volume/ui/render_view3d.h>
#include <data-server/printing/preview/ui/recording_view_print_preview.h>
#include <data-server/recording/ui/bar_stand_in_views.h>
#include <data-server/recording/ui/recording_stand_in_view.h>
#include <data-server/views/ui/recording_image_view.h>
#include <data-server/views/ui/recording_view_gallery.h>
#include <data-server/views/ui/recording_view_orthogonal_sections.h>
#include <data-server/views/ui/recording_view_sections.h>
#include <data-server/views/ui/recording_view_select_line.h>
#include <data-server/views/ui/recording_view_select_range.h>
#include <data-server/views/ui/recording_view_split.h>
#include <data-server/views/ui/recording_view_time_images.h>
#include <data-server/views/ui/recording_view_xy.h>

namespace ostra {

void RegisterRecordingViews() {
    // Gives the image window types a plain view to start from, which the registrations below
    // replace for their own types.
    RegisterRecordingImageViews();
    // In place of the plain image view of their types.
    RegisterXyView();
    RegisterTimeImageViews();
    RegisterSplitView();
    RegisterGalleryView();
    RegisterOrthogonalSectionsView();
    RegisterSectionsView();
    RegisterSelectHorizontalLineView();
    RegisterSelectRangeView();
    RegisterHistogramView();
    RegisterPseudo3dView();
    RegisterColocalisationView();
    RegisterProfileView();
    RegisterBarStandInViews();
    // In place of the 3-D window's stand-in.
    RegisterRenderView3d();
    // In place of the topography window's stand-in.
    RegisterTopographyView();
    RegisterLinescanView();
    RegisterLinescanXyView();
    RegisterIntensityProfileView();
    RegisterMeanOfLineView();
    // In place of the mean-of-ROIs window's stand-in.
    RegisterMeanOfRoiView();
    RegisterScanMeanOfRoiView();
    RegisterPrintPreviewView();
    // Skips types that are already registered, so it must stay last; a new view's registration
    // belongs above it.
    RegisterStandInViews();
}

} // namespace ostra
