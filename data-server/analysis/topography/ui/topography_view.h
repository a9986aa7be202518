// CTopographyView: the topography window (window type 25, display button 1303). It shows the
// surface of a z-stack in seven stacked panes: the relief (pane 0) or the flat image with
// iso-lines (pane 1), the profile, height-histogram, bearing-ratio and gradient-histogram
// diagrams (panes 2-5) and the profile table (pane 6), as the topography bar chooses. It owns
// the height maps and the passes of the surface job, turns a finished height map into the
// topography display image (tilt, inversion, depth palette) and hands the bar's commands to its
// panes.
//
// Only the active window computes; an inactive one keeps the request pending and computes when
// it becomes active (CTopographyPasses). A filter change re-filters only a completed surface.
//
// User-interface thread only; the job's end notice comes back through the event loop.
#pragma once

#include <data-server/analysis/topography/topography_passes.h>
#include <data-server/analysis/topography/topography_view_rules.h>
#include <data-server/views/ui/multi_pane_recording_view.h>

#include <QPointer>

#include <cstdint>
#include <memory>

namespace ostra {

class CImageContainer;
class CTopographyCurveOfTpView;
class CTopographyDialogBar;
class CTopographyGradientHistoView;
class CTopographyIsoLinesView;
class CTopographyProfileView;
class CTopographyPseudo3dView;
class CTopographyTableView;
class CTopographyZHistoView;

class CTopographyView final : public CMultiPaneRecordingView {
public:
    static constexpr std::int32_t kWindowType = 25;

    explicit CTopographyView(QWidget* parent);
    ~CTopographyView() override;

    bool Create(IRecordingViewOwner* owner) override;
    void OnInitialUpdate() override;
    void RefreshDisplayState() override;
    // The switch to this window is complete: it is the active one, and computes what is pending.
    void OnSwitchComplete() override;
    void OnActivated(bool active) override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::Topography; }
    // The render properties light the shaded relief only.
    bool BarsViewAllows() override;
    // Stops a running pass (5000 ms), disables the render-properties and threshold dialogs and
    // hides the topography bar.
    void HideDisplayBars() override;
    void OnImageChanged() override;
    QSize PreferredSize() override;
    CRecordingView* GetOverlayPane() override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    void RecomputeSurface();
    void Refilter();
    void OnSurfaceReady();
    void UpdatePaneVisibility();
    void RefreshPanes();
    void UpdateProfileLine();

    CTopographyPseudo3dView* GetReliefPane() const;
    CTopographyIsoLinesView* GetImagePane() const;
    CTopographyProfileView* GetProfilePane() const;
    CTopographyZHistoView* GetZHistoPane() const;
    CTopographyCurveOfTpView* GetCurveOfTpPane() const;
    CTopographyGradientHistoView* GetGradientPane() const;
    CTopographyTableView* GetTablePane() const;
    // The pane window at a layout index, null when hidden or missing.
    QWidget* Pane(std::int32_t index) const;

    // The job the passes use, made on the first pass; tests give a fake before it.
    void SetJobFactory(CTopographyPasses::JobFactory factory);
    const CTopographyPasses& Passes() const { return *m_passes; }
    CImageContainer* HeightMap() const { return m_heightMap; }
    CImageContainer* RawHeightMap() const { return m_rawHeightMap; }
    // How many surfaces were made ready (OnSurfaceReady ran to the end).
    std::int32_t SurfacesShown() const { return m_surfacesShown; }

protected:
    void BeforeOwnBarShown() override;

private:
    CTopographyDialogBar* Bar() const;
    bool IsActive() const;
    bool BuildPanes();
    // The request of a surface pass from the bar, the slice bar and the threshold dialog; false
    // (low memory reported) when an image cannot be had.
    bool MakeRequest(TopographySurfaceRequest& request);
    void OnPassEnded(std::uint32_t serial);
    void OnDisplayChoice();
    void OnDiagramChoice();
    void ApplyThresholdLevels();
    // The level's handling (4059): the palette shift into the panes.
    void OnLevel();
    // The profile pane's markers handed to the flat pane (1262).
    void OnMarkers();
    void LayoutAndRedraw();

    IRecordingViewOwner* m_owner = nullptr;
    QPointer<CTopographyIsoLinesView> m_iso;
    QPointer<CTopographyPseudo3dView> m_relief;
    QPointer<CTopographyProfileView> m_profile;
    QPointer<CTopographyZHistoView> m_zHisto;
    QPointer<CTopographyCurveOfTpView> m_curve;
    QPointer<CTopographyGradientHistoView> m_gradient;
    QPointer<CTopographyTableView> m_table;
    std::unique_ptr<CTopographyPasses> m_passes;
    CImageContainer* m_rawHeightMap = nullptr; // one reference, made on the first pass
    CImageContainer* m_heightMap = nullptr;
    std::int32_t m_surfacesShown = 0;
};

// Registers the window for window type 25, in place of its stand-in.
void RegisterTopographyView();

} // namespace ostra
