// The pane trees of the correlation view and the fit view: where each pane sits, the share each
// node starts with (the correlation view's eight kept in the profile, the fit view's fixed), and
// which panes show. Headless: the panes are the layout's windows, whatever draws them.
//
// (The coincidence view's tree is below with its builder.)
//
// Correlation view:                     Fit view:
//   (0) diagrams | (1) result table       (0) | (1) result table
//   (0,0) left column, (0,1) right        (0,0) diagrams, (0,1) fit parameters (fixed size)
//   (0,0,0) count rate, (0,0,1) curves    (0,0,0) fit, (0,0,1) fit deviation
//   (0,1,0) count-rate histogram, (0,1,1) pulse-density histogram
#pragma once

#include <data-server/panels/controls/control_geometry.h>
#include <data-server/views/pane_layout.h>

#include <array>
#include <cstdint>

namespace ostra {

class CFcsCorrelationDialogBar;

inline constexpr const char* kFcsDiagramFlagsSection = "FcsDiagramFlags";
inline constexpr double kFcsRatioMinimum = 0.0;
inline constexpr double kFcsRatioMaximum = 1000.0;
inline constexpr std::int32_t kFcsRatioDecimals = 5;

// A node of a pane tree by its path (depth entries of `path`) with its first share.
struct FcsPaneShare {
    const char* key; // the correlation view's profile key; null in the fit view
    std::int32_t depth;
    std::array<std::int32_t, 3> path;
    double share;
};

// In the order they are set and written.
const std::array<FcsPaneShare, 8>& CorrelationPaneShares();
const std::array<FcsPaneShare, 6>& FitPaneShares();

struct FcsCorrelationPanes {
    IPaneWindow* countRate = nullptr;
    IPaneWindow* correlation = nullptr;
    IPaneWindow* pulseDensityHistogram = nullptr;
    IPaneWindow* countRateHistogram = nullptr;
    IPaneWindow* table = nullptr;
};
struct FcsFitPanes {
    IPaneWindow* fit = nullptr;
    IPaneWindow* deviation = nullptr;
    IPaneWindow* parameters = nullptr;
    IPaneWindow* table = nullptr;
    std::int32_t parametersWidth = 0; // either 0: the parameters share like the others
    std::int32_t parametersHeight = 0;
};

// The coincidence view: (0) the coincidence diagram over (1) the result table, shares 3 : 1,
// never stored.
struct FcsCoincidencePanes {
    IPaneWindow* diagram = nullptr;
    IPaneWindow* table = nullptr;
};

// Empties the layout and builds the tree with the panes and the stored shares (clamped to
// 0..1000); false (layout emptied) on any failure.
bool BuildCoincidenceLayout(CPaneLayout& layout, const FcsCoincidencePanes& panes);
bool BuildCorrelationLayout(CPaneLayout& layout, const FcsCorrelationPanes& panes);
bool BuildFitLayout(CPaneLayout& layout, const FcsFitPanes& panes);

// Toggle 1374 shows the count rate, 1375 the curves, 1377 the count-rate histogram and 1376 the
// pulse-density histogram; the table always shows.
bool ApplyCorrelationVisibility(CPaneLayout& layout, const CFcsCorrelationDialogBar& bar);
bool ApplyFitVisibility(CPaneLayout& layout);
bool ApplyCoincidenceVisibility(CPaneLayout& layout);

// What each pane of the correlation view wants, in the order of FcsCorrelationPanes.
struct FcsCorrelationPaneSizes {
    ControlSize countRate;
    ControlSize correlation;
    ControlSize pulseDensityHistogram;
    ControlSize countRateHistogram;
    ControlSize table;
};
// The smallest view in which every shown pane gets the size it wants, under the shares the
// layout gives the panes and with the splitter bars between them.
ControlSize CorrelationLayoutSize(CPaneLayout& layout, const FcsCorrelationPaneSizes& wanted);

// After a splitter drag: the eight shares into the profile; the first that cannot be read ends it.
void SaveCorrelationShares(CPaneLayout& layout);

// A child property of the node at the share's path.
bool GetShare(CPaneLayout& layout, const FcsPaneShare& node, double& share);
bool SetShare(CPaneLayout& layout, const FcsPaneShare& node, double share);

} // namespace ostra
