// The split window: a tile per channel beside the mix.
#include <data-server/views/ui/recording_view_split.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QPainter>

#include <algorithm>

namespace ostra {

namespace {

// Shows one plane as channel tiles and a mixed tile by giving the inherited tile drawing a
// different display word for each tile. WordOf derives the word from the tile index, SelectTile
// writes it to the display kind, and the intensity text reads it to know which channels to list.
// The display kind is shared by the tiles, so SelectTile has to run before each tile is drawn.
constexpr std::int32_t kSplitWindowType = 9;

} // namespace

void RegisterSplitView() {
    CRecordingViewFactory::Instance().Register(
        kSplitWindowType, [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new CRecordingViewSplit(parent);
        });
}

CRecordingViewSplit::CRecordingViewSplit(QWidget* parent)
    : CRecordingViewXY(kSplitWindowType, parent) {
    SetSeparators(true);
}

std::uint32_t CRecordingViewSplit::GetTileCount() {
    // An image that reports no channels is counted as having one, so there are at least 2 tiles; 3
    // channels give 4.
    return static_cast<std::uint32_t>(std::max(Links().ImageInfo().GetChannels(), 1)) + 1;
}

TileWord CRecordingViewSplit::WordOf(std::uint32_t tile) {
    return TileWordOf(IsLinePerPlane() ? TileForm::kSplitLinePerPlane : TileForm::kSplit, tile,
                      GetTileCount());
}

bool CRecordingViewSplit::SelectTile(std::uint32_t index) {
    const TileWord word = WordOf(index);
    (void)Links().DisplayKind().SetPreset(word.preset, word.channel);
    ApplyDisplayIndices();
    return true;
}

void CRecordingViewSplit::OnDraw(QPainter& painter) {
    DrawLaidOutTiles(painter, [&] { CRecordingViewXY::OnDraw(painter); });
}

bool CRecordingViewSplit::DrawIntoDC(QPainter& painter, const QRect& rect) {
    if (rect.isEmpty())
        return false;
    LockDocument();
    IPainterDisplayKind& kind = Links().DisplayKind();
    // The window uses the same flag, so its value is kept and put back after the loop.
    const std::int32_t fit = kind.GetFitFlag();
    kind.SetFitFlag(1);
    // Laid out against rect, Tiles() holds target coordinates until the second RecalcLayout below.
    bool drawn = RecalcLayout(true, &rect) && !Tiles().empty();
    ApplyDisplayIndices();
    for (std::size_t i = 0; drawn && i < Tiles().size(); ++i)
        drawn = SelectTile(static_cast<std::uint32_t>(i)) &&
                DrawImage(painter, rect, ToQRect(Tiles()[i]));
    // Reached after a failed tile too: the loop ends without returning, so flag, layout and lock
    // are restored either way.
    kind.SetFitFlag(fit);
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    UnlockDocument();
    return drawn;
}

bool CRecordingViewSplit::GetVoxelAtPoint(const QPoint& point,
                                          CRecordingViewState::Position& voxel) {
    return VoxelInTile(point, voxel).has_value();
}

std::optional<std::string> CRecordingViewSplit::AppendIntensityText() {
    return TileIntensityText(IsLinePerPlane() ? IntensityPosition::kColumnPlane
                                              : IntensityPosition::kColumnLine,
                             [this](std::uint32_t tile) {
                                 const TileWord word = WordOf(tile);
                                 return word.mixed ? kAllShownChannels : word.channel;
                             });
}

QRegion CRecordingViewSplit::BandRegion(const RedrawBand& band) {
    const std::vector<ClipRect>& tiles = Tiles();
    if (tiles.empty())
        return {};
    // The band is computed once, in the first tile, and moved by each tile's offset from it: with
    // tiles at x 0 and 200, a band at x 10 is repeated at x 210.
    const QRect inFirst = BandRectIn(band, tiles[0]);
    if (inFirst.isEmpty())
        return {};
    const QPoint origin = ToQRect(tiles[0]).topLeft();
    QRegion covered;
    for (const ClipRect& tile : tiles)
        covered += inFirst.translated(ToQRect(tile).topLeft() - origin);
    return covered.intersected(ClientRect());
}

} // namespace ostra
