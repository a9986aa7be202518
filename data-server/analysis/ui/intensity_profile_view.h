// CIntensityProfileView: the intensity profile display (window type 13): the x-t image of a
// recording with a rectangular region drawn in it, the region as a 2.5-D relief, and one profile
// inside it, along the line at one time point (time slice) or over time at one line position
// (spot slice), as a diagram and a table. The intensity profile bar holds the region, the slice
// and the drawing options; the display reads them and takes the bar's commands.
//
//   +--------------------+---------+
//   | 2.5-D relief  (60) |         |
//   |--------------------|  x-t    |
//   | diagram       (25) |  image  |
//   |--------------------|         |
//   | table         (15) |         |
//   +--------------------+---------+
//
// No scan progress reaches the display: it recomputes when it becomes current and on its own
// commands. A mean-of-regions recording is not recomputed. The table is never printed nor
// copied as a picture.
//
// User-interface thread only; the copy holds the document lock.
#pragma once

#include <data-server/analysis/intensity_profile_view_rules.h>
#include <data-server/analysis/ui/analysis_display_view.h>
#include <data-server/analysis/ui/display_command_map.h>

#include <QPointer>

#include <cstdint>

namespace ostra {

class CIntensityProfileDialogBar;
class CIntensityProfileDiagramView;
class CIntensityProfilePseudo3dView;
class CIntensityProfileTableView;
class CIntensityProfileViewXT;

class CIntensityProfileView final : public CAnalysisDisplayView {
public:
    static constexpr std::int32_t kWindowType = 13;

    explicit CIntensityProfileView(QWidget* parent);
    ~CIntensityProfileView() override;

    // The view, then the layout and the four panes; false (nothing left) when a pane cannot be
    // made.
    bool Create(IRecordingViewOwner* owner) override;
    // The base, then the bar's profile-distance maximum and value for the recording.
    void OnInitialUpdate() override;
    void RefreshDisplayState() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::IntensityProfile; }
    QSize PreferredSize() override;
    bool GetContentRect(ClipRect& content) override { return PreferredSizeAsContent(content); }
    CRecordingView* ImagePane() const override;
    AnalysisTableView* TablePane() const override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    // ---- print, pictures and the clipboard: the x-t image, the relief and the diagram ----
    std::vector<CRecordingView*> PrintPanes() const override;
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;

    // The relief, diagram and table rebuilt from the bar and drawn again; after a change of the
    // region alone the relief keeps the heights of the x-t image it last drew.
    void RefreshProfilePanes(bool regionOnly = false);
    // The relief's slice lines from the bar's slice positions and modes.
    void UpdateSliceLines();
    // Shows the panes the bar asks for and lays them out.
    void UpdatePaneVisibility() override;
    // The overlay rectangle from the bar's region, then the slice lines and the panes.
    void OnRegionFromBar();
    // The bar's region from the overlay rectangle, then the slice lines and the panes.
    void OnRegionFromOverlay();
    // The bar's line width and colour on every overlay element.
    void OnRegionStyle();

    CIntensityProfileViewXT* GetXtPane() const;
    CIntensityProfilePseudo3dView* GetPseudo3dPane() const;
    CIntensityProfileDiagramView* GetDiagramPane() const;
    CIntensityProfileTableView* GetTablePane() const;
    std::int32_t ReliefStyle() const { return m_style; }
    std::int32_t ReliefStyleButton() const { return m_styleButton; }
    IntensityProfilePanes PaneVisibility() const;

private:
    static const DisplayCommand<CIntensityProfileView> kCommands[];

    CIntensityProfileDialogBar* Bar() const;
    bool CreatePanes(IRecordingViewOwner* owner);
    void DestroyPanes();

    void OnTool(std::int32_t id);
    void OnStyle(std::int32_t id);
    void OnPaneButtons(std::int32_t id);
    void OnFillLevel(std::int32_t id);
    void OnRegionCommand(std::int32_t id);
    void OnChannel(std::int32_t id);
    void OnSlice(std::int32_t id);
    void OnAspect(std::int32_t id);
    void OnDistance(std::int32_t id);
    void OnPalette(std::int32_t id);
    void OnTablesChanged(std::int32_t id);

    QPointer<CIntensityProfileViewXT> m_xt;
    QPointer<CIntensityProfilePseudo3dView> m_relief;
    QPointer<CIntensityProfileDiagramView> m_diagram;
    QPointer<CIntensityProfileTableView> m_table;
    std::int32_t m_style = 1077;
    std::int32_t m_styleButton = 1074;
};

// Registers the display for window type 13.
void RegisterIntensityProfileView();

} // namespace ostra
