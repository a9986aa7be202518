// CRenderSeriesDialog: the state of the "Render Series" dialog of a 3-D window: the series block
// of a 3-D reconstruction (how the views are made: a turn around x or y, a move from a start to
// an end view, or one view per time point; how many; the first angle and the angle between
// them; the start and end views), kept in the profile section "RenderSeries" after every change
// made through a control, a button or the dial. The dial shows the fan of a turn's viewing
// angles; the left button drags its first or last ray, the right button turns the whole fan.
// The view follows the current view (1544) and renders the series on "&Apply" (1545) with a
// copy of the block.
//
// Angles in degrees; the dial's 0 points down and 90 to the right.
#pragma once

#include <data-server/graphics/volume/render_dialog_geometry.h>
#include <data-server/graphics/volume/render_job_parameters.h>
#include <data-server/graphics/volume/volume_render_modes.h>
#include <data-server/panels/dialogs/display_dialog.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {

namespace RenderSeriesControlId {
inline constexpr int kTemplate = 4114;
inline constexpr std::int32_t kNoticeDefault = 1543;
inline constexpr std::int32_t kCurrentViewChanged = 1544;
inline constexpr std::int32_t kApply = 1545;
inline constexpr unsigned kClose = 2;
inline constexpr unsigned kApplyButton = 3;
inline constexpr unsigned kFrame = 9540;
// The mode radio buttons, by mode.
inline constexpr std::array<unsigned, 4> kModeButtons{1919, 1920, 1921, 1922};
inline constexpr unsigned kStart = 1923;
inline constexpr unsigned kEnd = 1924;
inline constexpr unsigned kNumberEdit = 9025;
inline constexpr unsigned kNumberSpin = 9026;
inline constexpr unsigned kDifferenceEdit = 9164;
inline constexpr unsigned kDifferenceSpin = 9165;
inline constexpr unsigned kFirstEdit = 9023;
inline constexpr unsigned kFirstSpin = 9022;
inline constexpr unsigned kPanorama = 9170;
inline constexpr unsigned kFortyFive = 9166;
// The number buttons "1" ... "64" and the counts they set.
inline constexpr std::array<unsigned, 6> kNumberButtons{9155, 9157, 9158, 9159, 9160, 9161};
inline constexpr std::array<std::int32_t, 6> kNumberCounts{1, 4, 8, 16, 32, 64};
// "45", "18", "9".
inline constexpr std::array<unsigned, 3> kAngleButtons{9166, 9167, 9168};
inline constexpr std::array<double, 3> kAngles{45, 18, 9};
// The rows of the mode-dependent controls.
inline constexpr std::array<unsigned, 9> kNumberRow{9024, 9025, 9026, 9155, 9157,
                                                    9158, 9159, 9160, 9161};
inline constexpr std::array<unsigned, 8> kDifferenceRow{9163, 9164, 9165, 9166,
                                                        9167, 9168, 9170, 9027};
inline constexpr std::array<unsigned, 4> kFirstRow{9021, 9023, 9022, 9029};
inline constexpr std::array<unsigned, 18> kViewRows{1923, 1924, 2150, 2151, 2152, 2153,
                                                    2154, 2155, 2156, 2157, 2158, 2159,
                                                    2160, 2161, 2162, 2163, 1193, 1194};
} // namespace RenderSeriesControlId

// One view of a series: three angles and the distance.
struct SeriesView {
    double x = 0.0, y = 0.0, z = 0.0;
    double distance = 1.0;
    bool operator==(const SeriesView&) const = default;
};

// The signed difference of an angle, in -180 ... 180.
double SignedAngle(double degrees);

// The dial: the fan of rays in its rectangle.
struct SeriesDial {
    DefineRect rect;
    double centreX() const { return rect.left + rect.width / 2.0; }
    double centreY() const { return rect.top + rect.height / 2.0; }
    // 0.45 of the smaller side.
    double RayLength() const;
    // Where ray `angle` ends.
    void RayEnd(double angle, double& x, double& y) const;
    // The angle of a point, 0 down and 90 to the right, and its distance from the centre.
    double AngleOf(double x, double y) const;
    double DistanceOf(double x, double y) const;
};
// The ray nearest a mouse angle, around the circle (the lower index between two); 0 when the
// rays lie on each other.
std::int32_t NearestSeriesRay(std::int32_t rays, double first, double difference, double mouse);
// The ray a press at (x, y) picks: -1 outside the dial, nearer than 2 pixels to the centre or
// beyond the rays' ends; 0 when the rays lie on each other; else the ray nearest the point's
// angle (the lower index between two).
std::int32_t PickSeriesRay(const SeriesDial& dial, std::int32_t rays, double first,
                           double difference, double x, double y);

// Where the window's mode-dependent controls go.
struct SeriesMeasures {
    DefineRect frame;     // the " Projection" frame
    DefineRect fortyFive; // the "45" button
    DefineRect panorama;  // "Panorama"
    int numberRowTop = 0; // the tops of the number and difference rows as described
    int differenceRowTop = 0;
    int firstRowTop = 0;
};
struct SeriesArrangement {
    std::vector<unsigned> shown;  // the mode-dependent controls shown
    std::vector<unsigned> hidden; // and those hidden
    int firstRowOffset = 0;       // how far the first-angle row moves down
    DefineRect dial;
    bool timeSeriesEnabled = false;
    bool IsShown(unsigned id) const;
};
SeriesArrangement ArrangeSeriesControls(const SeriesMeasures& measures, std::int32_t mode,
                                        bool timeSeriesAllowed);

class CRenderSeriesDialog final : public CDisplayDialog {
public:
    static constexpr std::int32_t kTopOffset = 100;
    static constexpr const char* kSection = "RenderSeries";

    CRenderSeriesDialog();

    // The block, read from the profile; TimeSeries becomes TurnAroundX where it is not allowed.
    bool Open();
    bool IsOpen() const { return m_open; }
    const CRender3dJobParameters& Series() const { return m_series; }
    // The bound values.
    std::int32_t* NumberProjections() { return &m_series.NumberProjections; }
    double* FirstAngle() { return &m_series.FirstAngle; }
    double* DifferenceAngle() { return &m_series.DifferenceAngle; }
    double* CurrentViewValue(int index); // x, y, z, distance
    std::int32_t Mode() const { return m_series.Mode; }
    bool IsEndSelected() const { return m_endSelected; }
    bool IsTimeSeriesAllowed() const { return m_timeSeriesAllowed; }
    // Whether the dial draws its rays (the turn-around modes).
    bool ShowsRays() const;

    // ---- what the view calls ----
    // Stored as current and into the start or the end view (by the Start/End choice).
    virtual void SetCurrentView(double x, double y, double z, double distance);
    // Stored as current, start and end view.
    virtual void SetAllViews(double x, double y, double z, double distance);
    virtual void GetCurrentView(double& x, double& y, double& z, double& distance) const;
    virtual void SetTimeSeriesAllowed(bool allowed);
    SeriesView CurrentView() const { return m_current; }

    // ---- what the user does ----
    void ChooseMode(std::int32_t mode);
    // "Start" (false) or "End" (true).
    void ChooseStartOrEnd(bool end);
    // An angle or the distance of the current view changed.
    void OnViewChanged();
    // The number of views, the first or the difference angle changed.
    void OnFanChanged();
    void ChooseNumber(std::int32_t views);
    void ChooseDifference(double degrees);
    void ChoosePanorama();
    void Apply() { NotifyOwner(RenderSeriesControlId::kApply); }

    // ---- the dial ----
    // Left button: drags the first or the last ray; right: turns the fan. False when the press
    // picks no ray (or the dial shows none).
    bool BeginDialDrag(const SeriesDial& dial, double x, double y, bool turn);
    void DragDial(const SeriesDial& dial, double x, double y);
    void EndDialDrag();
    std::int32_t DraggedRay() const { return m_dragged; }
    std::int32_t TurnedRay() const { return m_turned; }

    void NotifyOwner(std::int32_t id);

    SeriesView StartView() const;
    SeriesView EndView() const;

private:
    void Save() const;
    // The current view into the start or the end view, by the Start/End choice.
    void StoreCurrentView();

    CRender3dJobParameters m_series;
    SeriesView m_current;
    bool m_endSelected = false;
    bool m_timeSeriesAllowed = false;
    bool m_open = false;
    std::int32_t m_dragged = -1;
    std::int32_t m_turned = -1;
};

} // namespace ostra
