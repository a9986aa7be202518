// CRecordingViewSplit: the split window of a recording (window type 9): one plane at one time
// point as one tile per channel, then a last tile with all channels mixed, so that each
// detector's picture can be compared with the overlay of them all. Slices, scan following, the
// event strips and the overlay tools are the plain image window's, on every tile; it has no
// crop tool.
//
// User-interface thread only.
#pragma once

#include <data-server/views/split_tile_words.h>
#include <data-server/views/ui/recording_view_xy.h>

namespace ostra {

class CRecordingViewSplit : public CRecordingViewXY {
public:
    explicit CRecordingViewSplit(QWidget* parent);

    // Channels + 1.
    std::uint32_t GetTileCount() override;
    // The tile's word: one channel (0x40, or 0x2041 for one line per plane), or the mix (0 or
    // 0x2001), at the displayed indices.
    bool SelectTile(std::uint32_t index) override;
    // Every tile fitted into `rect` at the displayed slice; the window's layout is restored.
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    // ", Intensity (column,line)" (column and plane for one line per plane) with the mixed
    // tile's shown channels, or the one channel of a channel tile whatever its colour.
    std::optional<std::string> AppendIntensityText() override;
    // The voxel under a point of any tile.
    bool GetVoxelAtPoint(const QPoint& point, CRecordingViewState::Position& voxel) override;
    // The band in every tile.
    QRegion BandRegion(const RedrawBand& band) override;

protected:
    void OnDraw(QPainter& painter) override;

private:
    TileWord WordOf(std::uint32_t tile);
};

// Registers the view for window type 9.
void RegisterSplitView();

} // namespace ostra
