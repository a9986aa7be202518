// The intensity profile display's 2.5-D pane.
#include <data-server/analysis/ui/intensity_profile_pseudo3d_view.h>

#include <data-server/analysis/intensity_profile_view_rules.h>
#include <data-server/analysis/pseudo3d_view_rules.h>
#include <data-server/analysis/ui/intensity_profile_bitmap_picture.h>
#include <data-server/core/string_table.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/views/painter_display_kind.h>

#include <QPainter>

#include <utility>

namespace ostra {

namespace {

// Supplies a relief display with the heights of the current channel and plane, limits it to the
// bar's region and lays two slice lines over it. Extracted heights are kept together with a record
// of what they were made from. UpdateReliefForRegion lets the next GetReliefData use them again,
// while UpdateRelief drops them. Both only schedule a repaint, so m_regionOnly and m_heightsKept
// carry the decision from the request to the next fetch of the heights.
constexpr std::int32_t kSpotLine = 0; // along x
constexpr std::int32_t kTimeLine = 1; // along the time points
constexpr std::int32_t kLineShown = 0;
constexpr std::int32_t kLineHidden = -1;

} // namespace

CIntensityProfilePseudo3dView::CIntensityProfilePseudo3dView(QWidget* parent)
    : CPseudo3dView(parent, RecordingWindowType::kIntensityProfile) {}

// The kept heights are valid only while all of these values are equal. Another input to the
// extraction that can change has to be added here too, or stale heights would be shown.
CIntensityProfilePseudo3dView::HeightsSource CIntensityProfilePseudo3dView::SourceNow() {
    const CImagePainter* painter = Links().Painter();
    return {Links().GetImageContainer(), Channel(), PlaneIndex(), IntensityOffset,
            painter ? painter->GetFormat().GetDisplayKind() : -1};
}

bool CIntensityProfilePseudo3dView::GetReliefData(HeightMap& relief) {
    CImagePainter* painter = Links().Painter();
    if (!painter)
        return false;
    (void)Links().DisplayKind().SetPreset(DisplayKindPresetOfWord(kIntensityProfileDisplayKind));
    // Taken after the preset is set, because the display kind is part of the comparison.
    const HeightsSource source = SourceNow();
    // The exchange stands first so that the flag is used up even when no heights are kept; one
    // region request covers one fetch.
    const bool reuse =
        std::exchange(m_regionOnly, false) && m_heightsKept && source == m_heightsSource;
    if (reuse) {
        relief = m_heights;
        return true;
    }
    // Dropped before extracting, so a failed extraction leaves nothing that a later region update
    // could take for current.
    m_heightsKept = false;
    LockDocument();
    const bool made = ExtractHeightMap(relief, &painter->GetFormat(), Links().GetImageContainer(),
                                       Channel(), 0, 0, PlaneIndex(), 0, IntensityOffset, true);
    UnlockDocument();
    if (made) {
        m_heights = relief;
        m_heightsSource = source;
        m_heightsKept = true;
    }
    return made;
}

QRect CIntensityProfilePseudo3dView::GetDrawRect(std::int32_t width, std::int32_t height) {
    const CIntensityProfileDialogBar* bar = Links().Refs().intensityProfileBar;
    if (!bar)
        return {0, 0, width, height};
    const ClipRect edges =
        RegionEdges({bar->LineStart(), bar->LineEnd(), bar->TimeStart(), bar->TimeEnd()});
    // Cuts the region to the height map. A region starting at 100 and 60 wide on a map 128 wide
    // keeps columns 100 to 127, and one wholly outside gives an empty rectangle.
    return QRect(edges.left, edges.top, RectWidth(edges), RectHeight(edges)) &
           QRect(0, 0, width, height);
}

void CIntensityProfilePseudo3dView::AddRendererAxes(CPseudo3dRenderer& renderer) {
    const double lines = Links().ImageInfo().GetLines();
    auto time = std::make_unique<CDiagramAxisInteger>();
    (void)time->SetRange(0.0, lines);
    (void)time->SetAutoTicks();
    (void)time->SetTitle(FindResourceText(StringId::kReliefTimeAxisTitle));
    auto x = std::make_unique<CDiagramAxisInteger>();
    (void)x->SetRange(0.0, lines);
    (void)x->SetAutoTicks();
    (void)x->SetTitle(FindResourceText(StringId::kReliefXAxisTitle));
    // The axes are moved into the renderer, so titles, ranges and ticks have to be set before this
    // point.
    renderer.SetIntensityAxis(MakeIntensityAxis());
    renderer.SetYAxis(std::move(time));
    renderer.SetXAxis(std::move(x));
}

void CIntensityProfilePseudo3dView::SetSliceLines(std::int32_t spot, bool spotShown,
                                                  std::int32_t time, bool timeShown) {
    // A hidden line still passes its position; only the last argument switches it off.
    SetAxisMarker(kSpotLine, spot, spotShown ? kLineShown : kLineHidden);
    SetAxisMarker(kTimeLine, time, timeShown ? kLineShown : kLineHidden);
    // The lines lie over the heights, which stay.
    update(ReliefRect());
}

bool CIntensityProfilePseudo3dView::PrintTile(QPainter& painter, std::int32_t tile,
                                              const QPoint& origin, double scaleX, double scaleY) {
    const bool bitmapStyle = DisplayMode() == Pseudo3dCommand::kFilledMode ||
                             DisplayMode() == Pseudo3dCommand::kSecondProfileMode;
    // Only part 0 of a recorded picture in one of these two modes is drawn as a bitmap, sized by
    // the pane's bitmap tile with the scales unused. Everything else prints through the base
    // class.
    if (tile != 0 || !bitmapStyle || !IsRecordedPicture(painter))
        return CPseudo3dView::PrintTile(painter, tile, origin, scaleX, scaleY);
    return DrawPaneBitmap(painter, *this, origin);
}

void CIntensityProfilePseudo3dView::UpdateRelief() {
    // Anything but the region may have changed the heights.
    m_regionOnly = false;
    m_heightsKept = false;
    update(ReliefRect());
}

void CIntensityProfilePseudo3dView::UpdateReliefForRegion() {
    // m_heightsKept is left alone: if UpdateRelief ran before the same repaint, it is still false
    // and the heights are extracted anew.
    m_regionOnly = true;
    update(ReliefRect());
}

} // namespace ostra
