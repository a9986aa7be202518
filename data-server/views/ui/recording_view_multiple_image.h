// CRecordingViewMultipleImage: the zoom view that shows several images of one recording side by
// side, the base of the overlay, gallery, sections and the plain image views. A subclass says
// how many tiles there are (GetTileCount) and prepares the display format for each
// (SelectTile); this class chooses the grid, places every tile and, for time series, an event
// strip beside or below each, and draws, copies and prints the tiles through the painter.
//
// User-interface thread only. Layout and drawing run under the document lock; printing and
// bitmap sizing, which change the zoom for a moment, also hold the view's print lock.
#pragma once

#include <data-server/analysis/ui/event_markers.h>
#include <data-server/core/error_code.h>
#include <data-server/views/tile_layout.h>
#include <data-server/views/ui/recording_view_with_zoom.h>

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace ostra {

namespace MultipleImageError {
inline constexpr ErrorCodeWord kNoScreenSize = 0x14007029; // no access to image data
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
inline constexpr ErrorCodeWord kOutOfDrawingResources = 0x13007026;
} // namespace MultipleImageError

class CRecordingViewMultipleImage : public CRecordingViewWithZoom {
public:
    CRecordingViewMultipleImage(std::int32_t windowType, QWidget* parent);

    // Prepares the display format for drawing tile `index`; the base does nothing.
    virtual bool SelectTile(std::uint32_t index);
    // Places the tiles in `columns` x `rows` cells; false (reported, quietly when asked) without
    // tiles or when tile 0 cannot be selected.
    virtual bool LayoutTiles(std::uint32_t columns, std::uint32_t rows, bool quiet,
                             const QRect* target);
    // The number of tiles; the base has none, so its layout fails.
    virtual std::uint32_t GetTileCount() { return 0; }

    bool RecalcLayout(bool quiet, const QRect* target) override;
    void UpdateScrollSizes() override;
    std::optional<double> GetZoomFactor() override;
    bool GetContentRect(ClipRect& content) override;

    // The visible part of the tiles as an image (24-bit with `dib`, else 32-bit); null when
    // nothing is visible or a tile cannot be drawn.
    QImage CreateViewBitmap(bool dib) override;
    // The whole tiled content as print item 0, scaled to the page and centred.
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t index, const ClipRect& page) override;
    // The content's rectangle at the origin for a bitmap, at the largest zoom of at most
    // 2100 x 2100 pixels (item 0 only).
    std::optional<ClipRect> GetBitmapTile(std::int32_t index) override;
    // Draws every tile at `origin` onto a print surface or, with `vectorPicture`, a recorded
    // picture (which takes the bitmap zoom); the zoom is restored after.
    bool PrintTile(QPainter& painter, const QPoint& origin, bool vectorPicture);
    // A picture for other programs: every tile as the one tile 0, at the bitmap zoom.
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    // The current image at its natural size, stretched into `rect` with its aspect, centred.
    bool DrawImageFitted(QPainter& painter, const QRect& rect);

    const std::vector<ClipRect>& Tiles() const { return m_layout.tiles; }
    const std::vector<ClipRect>& Strips() const { return m_layout.strips; }
    // The recording's events in the strips and their popup.
    CEventMarkers& EventMarkers() { return m_eventMarkers; }
    // With strips on: the popup of the event under `point` (client coordinates) in the strips,
    // closed where there is none. Called on every mouse move; nothing while `buttons` hold the
    // left button.
    void UpdateEventAnnotation(Qt::MouseButtons buttons, const QPoint& point);
    // The frame's tick also updates an open popup at the cursor, so that it closes once the
    // pointer has left the strips.
    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    void SetSeparators(bool on) { m_separators = on; }
    void SetStrips(bool on) { m_strips = on; }
    void SetStripWidth(std::int32_t width) { m_stripWidth = width; }

protected:
    // Draws the tiles with `drawTiles` under the document's lock, laying them out first when the
    // layout does not hold GetTileCount of them; without a picture or tiles the window is white.
    void DrawLaidOutTiles(QPainter& painter, const std::function<void()>& drawTiles);

    void OnDraw(QPainter& painter) override;
    // A subclass with a layout of its own (the gallery's strip row or column) puts it in place.
    void SetTileLayout(TileLayout layout) { m_layout = std::move(layout); }
    bool HasSeparators() const { return m_separators; }
    bool HasStrips() const { return m_strips; }
    std::int32_t StripWidth() const { return m_stripWidth; }
    // The events of the recording in the strip of `tile`; `visible` is the visible part of the
    // image in the painter's coordinates.
    void DrawEventStrip(QPainter& painter, const QRect& strip, const QRect& tile,
                        const QRect& visible);
    // The tiles (with `strips` their event strips too) fitted into a new 24-bit bitmap of
    // `size`, white under them, their pictures rendered anew; the window's layout is restored
    // and its next paint renders its own pictures again. Null when the bitmap cannot be made
    // (reported) or a tile cannot be drawn.
    QImage RenderTilesFitted(QSize size, bool strips);
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // Every tile through the painter at the tiles moved by `offset`, in `client`; separators
    // in the background colour; false when a tile cannot be drawn.
    // `renderAgain` renders every tile's picture anew.
    bool DrawTiles(QPainter& painter, const QRect& client, const QPoint& offset, bool strips,
                   bool renderAgain);
    bool Fail(bool quiet, ErrorCodeWord code);
    // Lays out at the largest exponent from 0 down to -4 whose content fits a bitmap.
    void TakeBitmapZoom();

    CEventMarkers m_eventMarkers;
    TileLayout m_layout;
    bool m_separators = false;
    bool m_strips = false;
    std::int32_t m_stripWidth = 7;
    std::recursive_mutex m_printLock;
};

} // namespace ostra
