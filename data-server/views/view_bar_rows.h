// Which bars, buttons and display dialogs each kind of image view asks for when it is shown: one
// row per view kind, read by one function. A cell holds always, never, or under a condition of
// the window's state (its time points and planes, its window type, a view's own condition); the
// bar rules (bar_control_rules.h) then enable a button only where the image and the document
// allow it too. A view kind that is added (the 3-D window's own view, say) is one more row.
#pragma once

#include <data-server/views/view_references.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace ostra {

class CRecordingViewBarControl;

enum class ViewKind : std::uint8_t {
    Image, // the xy, split and gallery windows and the calculated images shown in them
    TimeImages,
    OrthogonalSections,
    Sections,
    Selection,
    PrintPreview,
    IntensityProfile,
    MeanOfRois,
    ScanMeanOfRois,
    Pseudo3d,
    LineScanDiagram,
    LineScanXy,
    MeanOfLine,
    Profile,
    Histogram,
    Colocalisation,
    Topography,
    Render3d,
    StandIn, // a window type whose view is still to come: its bar stand-in
};
inline constexpr std::size_t kViewKindCount = 19;

// When a cell holds.
enum class BarWhen : std::uint8_t {
    Never,
    Always,
    SeveralTimes,          // the image has more than one time point
    SeveralTimesAndPlanes, // more than one time point and more than one plane
    XyWindow,              // the window shows the xy image (window type 2)
    ViewAllows,            // the view's own condition (the line-scan xy view: a line to choose)
};

// The window's state the conditions read.
struct ViewBarState {
    std::int32_t windowType = 0;
    std::int32_t timePoints = 1;
    std::int32_t planes = 1;
    bool viewAllows = false;
};
bool Holds(BarWhen when, const ViewBarState& state);

// The select-bar buttons and the display bar's Info, in this order.
enum class ViewButton : std::uint8_t {
    Contrast,
    Animate,
    Overlay,
    Channels,
    Slice,
    Zoom,
    Palette,
    Reuse,
    Crop,
    Copy,
    Save,
    SaveAs,
    Info,
};
inline constexpr std::size_t kViewButtonCount = 13;

// The tool bars every view sets, in this order.
enum class ViewToolBar : std::uint8_t {
    Select,
    Display,
    Zoom,
    Channels,
    Overlay,
    Readout, // shown while Info is down
    AspectRatio,
};
inline constexpr std::size_t kViewToolBarCount = 7;

// The slice bar: shown (while Slice is down), its plane and time rows shown, its sliders enabled.
struct SliceBarCells {
    BarWhen shown = BarWhen::Never;
    BarWhen planeRow = BarWhen::Never;
    BarWhen timeRow = BarWhen::Never;
    BarWhen planeEnabled = BarWhen::Never;
    BarWhen timeEnabled = BarWhen::Never;
};

struct ViewBarRow {
    ViewKind kind = ViewKind::Image;
    std::array<BarWhen, kViewButtonCount> buttons{};
    // Indexed by RecordingDisplayDialog.
    std::array<BarWhen, kRecordingDisplayDialogCount> dialogs{};
    std::array<BarWhen, kViewToolBarCount> toolBars{};
    SliceBarCells slice;
    // The view's own bar and when it is shown.
    std::optional<RecordingDialogBar> ownBar;
    BarWhen ownBarShown = BarWhen::Never;
    // The display-mode button checked; 0 for the one of the window type.
    std::int32_t displayButton = 0;
    // Leaving hides the image family's tool bars (zoom, channels, overlay, slice, aspect ratio)
    // as well as the own bar.
    bool leavingHidesToolBars = false;
};

// Every row, one per view kind, in the order of ViewKind.
std::span<const ViewBarRow> ViewBarRows();
const ViewBarRow& ViewBarRowOf(ViewKind kind);

// What a view does around the table's work: fill its own bar before it shows, and set what the
// table does not know once everything is shown.
class IViewBarSteps {
public:
    virtual ~IViewBarSteps() = default;
    virtual void BeforeOwnBarShown() {}
    virtual void AfterBarsShown() {}
};

// The row applied: the buttons enabled as asked (and as the rules allow), the display bar set up
// from the image, the tool bars, slice bar and own bar shown, the dialogs enabled, the display
// button checked.
void ShowViewBars(CRecordingViewBarControl& bars, const ViewBarRow& row, const ViewBarState& state,
                  IViewBarSteps& steps);
// What leaving the view hides: its own bar, and for the image family its tool bars.
void HideViewBars(CRecordingViewBarControl& bars, const ViewBarRow& row);

} // namespace ostra
