// The bar rows of the image views and the one function that applies a row.
#include <data-server/views/view_bar_rows.h>

#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/views/recording_view_bar_control.h>

namespace ostra {

namespace {

// Holds the table that says, for each view kind, which bars, buttons and dialogs go with it, and
// applies one row of it to the bar control. The cells are conditions, not results: Holds turns a
// cell into a bool from the window's state when the view is shown, so one constant row serves each
// state of its window. ShowViewBars works through a row in a fixed order and calls back into the
// view at two points. HideViewBars reads the same row when the view is left and takes back only
// part of it. A row is found by its index, so the order of the table is part of its meaning.
constexpr BarWhen N = BarWhen::Never;
constexpr BarWhen A = BarWhen::Always;
constexpr BarWhen T = BarWhen::SeveralTimes;
constexpr BarWhen TP = BarWhen::SeveralTimesAndPlanes;
constexpr BarWhen XY = BarWhen::XyWindow;
constexpr BarWhen V = BarWhen::ViewAllows;
using B = RecordingDialogBar;

// Columns of the three arrays:
//   buttons   Contrast Animate Overlay Channels Slice Zoom Palette Reuse Crop Copy Save SaveAs Info
//   dialogs   Lut RenderThreshold RenderSeries Palette Animate RenderProperties RenderDefine
//             TopographyThreshold
//   tool bars Select Display Zoom Channels Overlay Readout AspectRatio
//   slice     shown planeRow timeRow planeEnabled timeEnabled
constexpr std::array<BarWhen, kRecordingDisplayDialogCount> kLutAndPalette{A, N, N, A, N, N, N, N};
constexpr std::array<BarWhen, kRecordingDisplayDialogCount> kLutOnly{A, N, N, N, N, N, N, N};
// The empty braces set each cell to the enumerator with value 0, which is Never; that holds only
// while Never stays first in BarWhen.
constexpr std::array<BarWhen, kRecordingDisplayDialogCount> kNoDialog{};
constexpr SliceBarCells kSliceAlways{A, A, A, A, A};
// Never comes here from the member defaults of SliceBarCells.
constexpr SliceBarCells kNoSlice{};

// Each row fills the fields of ViewBarRow by position. As an example, the slice cells {T, TP, T,
// N, A} of OrthogonalSections with 5 time points and 1 plane give: bar shown, plane row hidden,
// time row shown, plane slider disabled, time slider enabled. A list of cells that is too short
// still compiles, and the cells left out become Never.
constexpr std::array<ViewBarRow, kViewKindCount> kRows{{
    {ViewKind::Image,
     {A, A, A, A, A, A, A, A, XY, A, A, A, A},
     {A, N, N, A, A, N, N, N},
     {A, A, A, A, A, A, A},
     kSliceAlways,
     std::nullopt,
     N,
     0,
     true},
    {ViewKind::TimeImages,
     {A, N, A, A, N, A, A, A, N, A, A, A, A},
     kLutAndPalette,
     {A, A, A, A, A, A, A},
     {N, A, A, A, A}, // ranges and rows as the counts allow, the bar not shown
     std::nullopt,
     N,
     0,
     false},
    {ViewKind::OrthogonalSections,
     {A, N, N, A, T, A, A, A, N, A, A, A, A},
     kLutAndPalette,
     {A, A, A, A, N, A, N},
     {T, TP, T, N, A},
     B::OrthogonalSections,
     A,
     DisplayBarButton::kOrtho,
     false},
    {ViewKind::Sections,
     {A, N, N, A, T, A, A, A, N, A, A, A, A},
     kLutAndPalette,
     {A, A, A, A, N, A, N},
     {T, TP, T, N, T},
     B::Cut,
     A,
     DisplayBarButton::kCut,
     false},
    {ViewKind::Selection,
     {N, N, N, N, N, N, N, N, N, N, N, N, N},
     kNoDialog,
     {N, N, N, N, N, N, N},
     kNoSlice,
     B::Print, // the preview's bar, when the selection came from there
     N,
     DisplayBarButton::kPrintPreview,
     false},
    {ViewKind::PrintPreview,
     {N, N, N, N, N, N, N, A, N, N, A, A, N},
     kNoDialog,
     {A, A, N, N, N, N, N},
     kNoSlice,
     B::Print,
     A,
     DisplayBarButton::kPrintPreview,
     false},
    {ViewKind::IntensityProfile,
     {A, N, N, A, N, A, N, A, N, A, A, A, A},
     kLutAndPalette,
     {A, A, A, A, N, A, A},
     kNoSlice,
     B::IntensityProfile,
     A,
     DisplayBarButton::kIntensityProfile,
     false},
    {ViewKind::MeanOfRois,
     {A, N, N, A, A, A, A, A, N, A, A, A, A},
     kLutAndPalette,
     {A, A, A, A, N, A, A},
     kSliceAlways,
     B::MeanOfRois,
     A,
     DisplayBarButton::kMeanOfRoi,
     false},
    {ViewKind::ScanMeanOfRois,
     {A, N, N, A, N, A, A, A, N, A, A, A, A},
     kLutAndPalette,
     {A, A, A, A, N, A, N},
     kNoSlice,
     B::ScanMeanOfRois,
     A,
     DisplayBarButton::kScanMeanOfRoi,
     false},
    {ViewKind::Pseudo3d,
     {A, N, N, N, A, N, N, A, N, A, A, A, A},
     {A, N, N, N, N, V, N, N}, // the render properties while the relief is drawn by OpenGL
     {A, A, N, N, N, N, N},
     kSliceAlways,
     B::Pseudo3d,
     A,
     DisplayBarButton::kPseudo3d,
     false},
    {ViewKind::LineScanDiagram,
     {A, N, N, A, A, N, N, A, N, A, A, A, A},
     kLutOnly,
     {A, A, N, A, N, A, N},
     kSliceAlways,
     B::LineScanDiagram,
     A,
     DisplayBarButton::kDiagram,
     false},
    {ViewKind::LineScanXy,
     {A, N, N, A, A, A, N, A, N, A, A, A, A},
     kLutOnly,
     {A, A, A, A, N, A, N},
     kSliceAlways,
     B::LineScanXy,
     V, // while the next line scan's line may be chosen on the image
     DisplayBarButton::kLineSelect,
     false},
    {ViewKind::MeanOfLine,
     {A, N, N, A, N, A, N, A, N, A, A, A, A},
     kLutAndPalette,
     {A, A, A, A, N, A, A},
     kNoSlice,
     B::MeanOfLine,
     A,
     DisplayBarButton::kMeanOfLine,
     false},
    {ViewKind::Profile,
     {A, N, N, A, A, A, A, A, N, A, A, A, A},
     kLutAndPalette,
     {A, A, A, A, N, A, A},
     kSliceAlways,
     B::Profile,
     A,
     DisplayBarButton::kProfile,
     false},
    {ViewKind::Histogram,
     {A, N, N, A, A, A, N, A, N, A, A, A, A},
     kLutAndPalette,
     {A, A, A, A, N, A, A},
     kSliceAlways,
     B::Histogram,
     A,
     DisplayBarButton::kHistogram,
     false},
    {ViewKind::Colocalisation,
     {A, N, N, N, A, A, A, A, N, A, A, A, A},
     kLutAndPalette,
     {A, A, A, A, N, A, A},
     kSliceAlways,
     B::Colocalisation,
     A,
     0,
     false},
    {ViewKind::Topography,
     {N, N, A, N, T, A, A, A, N, A, A, A, A},
     {A, N, N, A, N, V, N, A}, // the render properties while the relief is shaded
     {A, A, A, N, A, A, A},
     {T, N, T, N, T},
     B::Topography,
     A,
     DisplayBarButton::kTopography,
     false},
    // The 3-D window: channels, slice (several time points), copy, reuse, save and info; the
    // three render dialogs; the slice bar with its time slider for several time points.
    {ViewKind::Render3d,
     {N, N, N, A, T, N, N, A, N, A, A, A, A},
     {N, A, A, N, N, N, A, N},
     {A, A, N, A, N, A, N},
     {A, A, A, A, T},
     B::Render3d,
     A,
     DisplayBarButton::kRender3d,
     false},
    {ViewKind::StandIn,
     {A, N, N, A, N, A, A, A, N, A, A, A, A},
     kLutAndPalette,
     {A, A, N, N, N, N, N},
     kNoSlice,
     std::nullopt,
     N,
     0,
     false},
}};

// Compares each row's kind with its index while compiling, so two swapped rows stop the build. A
// forgotten last row is caught as well: it would be filled with the default kind Image, value 0,
// at an index that is not 0. The check walks only the rows, so kViewKindCount has to grow together
// with ViewKind.
constexpr bool RowsFollowTheKinds() {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<std::size_t>(kRows[i].kind) != i)
            return false;
    return true;
}
static_assert(RowsFollowTheKinds(), "one row per view kind, in the order of ViewKind");

// The button's enum value is the column, so the cells of a row must keep the order of ViewButton.
bool Cell(const std::array<BarWhen, kViewButtonCount>& cells, ViewButton button,
          const ViewBarState& state) {
    return Holds(cells[static_cast<std::size_t>(button)], state);
}

} // namespace

// Only the state field that a condition names is read; viewAllows, for one, matters to no cell but
// ViewAllows.
bool Holds(BarWhen when, const ViewBarState& state) {
    switch (when) {
    case BarWhen::Never:
        return false;
    case BarWhen::Always:
        return true;
    case BarWhen::SeveralTimes:
        return state.timePoints > 1;
    case BarWhen::SeveralTimesAndPlanes:
        // Both counts must be above 1: 3 time points with 1 plane give false, 3 with 2 give true.
        return state.timePoints > 1 && state.planes > 1;
    case BarWhen::XyWindow:
        return state.windowType == 2;
    case BarWhen::ViewAllows:
        return state.viewAllows;
    }
    // Reached only by a value outside the enumerators, which then counts as Never.
    return false;
}

// The span points at constant static data, so it stays valid for the whole run.
std::span<const ViewBarRow> ViewBarRows() {
    return kRows;
}

// The kind is the index and its range is not tested here, so the caller must pass a real
// enumerator.
const ViewBarRow& ViewBarRowOf(ViewKind kind) {
    return kRows[static_cast<std::size_t>(kind)];
}

// Every setting is sent with its true or false value, not only the true ones, so what the previous
// view switched on is switched off where this row does not want it.
void ShowViewBars(CRecordingViewBarControl& bars, const ViewBarRow& row, const ViewBarState& state,
                  IViewBarSteps& steps) {
    using VB = ViewButton;
    const auto& b = row.buttons;
    bars.EnableContrastButton(Cell(b, VB::Contrast, state));
    bars.EnableAnimateButton(Cell(b, VB::Animate, state));
    bars.EnableOverlayButton(Cell(b, VB::Overlay, state));
    bars.EnableChannelsButton(Cell(b, VB::Channels, state));
    bars.EnableSliceButton(Cell(b, VB::Slice, state));
    bars.EnableZoomButton(Cell(b, VB::Zoom, state));
    bars.EnablePaletteButton(Cell(b, VB::Palette, state));
    bars.EnableReuseButton(Cell(b, VB::Reuse, state));
    bars.EnableCropButton(Cell(b, VB::Crop, state));
    bars.EnableCopyButton(Cell(b, VB::Copy, state));
    bars.EnableSaveButton(Cell(b, VB::Save, state));
    bars.EnableSaveAsButton(Cell(b, VB::SaveAs, state));
    bars.EnableInfoButton(Cell(b, VB::Info, state));
    bars.UpdateDisplayBar();

    const auto bar = [&](ViewToolBar which) {
        return Holds(row.toolBars[static_cast<std::size_t>(which)], state);
    };
    bars.ShowSelectBar(bar(ViewToolBar::Select));
    bars.ShowDisplayBar(bar(ViewToolBar::Display));
    bars.ShowZoomBar(bar(ViewToolBar::Zoom));
    bars.ShowChannelsBar(bar(ViewToolBar::Channels));
    bars.ShowOverlayBar(bar(ViewToolBar::Overlay));
    bars.ShowStatusDialogBar(bar(ViewToolBar::Readout));
    bars.ShowAspectRatioBars(bar(ViewToolBar::AspectRatio));
    const SliceBarCells& s = row.slice;
    // The five flags are worked out independently. TimeImages sends shown as false and still
    // passes true for its rows and sliders.
    bars.ShowSliceBar(Holds(s.shown, state), Holds(s.planeRow, state), Holds(s.timeRow, state),
                      Holds(s.planeEnabled, state), Holds(s.timeEnabled, state));
    // A row without an own bar skips the view's first step as well. A row whose bar is not to be
    // shown does not: Selection names the print bar with Never, so the step runs and the bar is
    // then told to hide.
    if (row.ownBar) {
        steps.BeforeOwnBarShown();
        bars.ShowViewBar(*row.ownBar, Holds(row.ownBarShown, state));
    }

    const auto dialog = [&](RecordingDisplayDialog which) {
        return Holds(row.dialogs[static_cast<std::size_t>(which)], state);
    };
    using D = RecordingDisplayDialog;
    bars.EnableLutDialog(dialog(D::LutEditor));
    bars.EnablePaletteDialog(dialog(D::PaletteEditor));
    bars.EnableAnimateDialog(dialog(D::Animate));
    bars.EnableRenderPropertiesDialog(dialog(D::RenderProperties));
    bars.EnableRenderDefineDialog(dialog(D::RenderDefine));
    bars.EnableTopographyThresholdDialog(dialog(D::TopographyThreshold));
    bars.EnableRenderThresholdDialog(dialog(D::RenderThreshold));
    bars.EnableRenderSeriesDialog(dialog(D::RenderSeries));

    // Zero is reserved for "go by the window type", so a row can't ask for a button whose id is 0.
    if (row.displayButton != 0) {
        bars.SelectDisplayButton(row.displayButton);
    } else {
        // No match selects nothing and leaves the checked button to whatever was set before. The
        // loop does not stop at a match.
        for (const DisplayModeButton& mode : DisplayModeButtons())
            if (mode.windowType == state.windowType)
                bars.SelectDisplayButton(mode.button.id);
    }
    // Runs last and for every row, so what the view sets here is not overwritten by the table.
    steps.AfterBarsShown();
}

// Takes no state, so it can't tell what was really shown: it hides the own bar even if the row's
// condition never held, and disables the render properties for a row with ViewAllows in that cell
// (Pseudo3d, Topography) whether or not the view allowed them.
void HideViewBars(CRecordingViewBarControl& bars, const ViewBarRow& row) {
    // Only the Image row sets this. After other views these tool bars stay as they are until the
    // next ShowViewBars sets them. The select, display and readout bars are left alone in either
    // case.
    if (row.leavingHidesToolBars) {
        bars.ShowZoomBar(false);
        bars.ShowChannelsBar(false);
        bars.ShowOverlayBar(false);
        bars.ShowSliceBar(false, false, false, false, false);
        bars.ShowAspectRatioBars(false);
    }
    if (row.ownBar)
        bars.ShowViewBar(*row.ownBar, false);
    // A dialog the view's own state enables goes with the view.
    if (row.dialogs[static_cast<std::size_t>(RecordingDisplayDialog::RenderProperties)] ==
        BarWhen::ViewAllows)
        bars.EnableRenderPropertiesDialog(false);
}

} // namespace ostra
