// The tiled multiple-image view.
#include <data-server/views/ui/recording_view_multiple_image.h>

#include <data-server/core/error_report.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/painter_channel_colors.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <new>

namespace ostra {

namespace {

// The background of the window: margins, empty cells and separators.
const QColor kBackground = Qt::white;

// Content sizes are summed in 64 bits while rectangles hold 32. A negative value becomes 0 and one
// past the limit stays at the limit: 3,000,000,000 gives 2,147,483,647 instead of wrapping to a
// negative width.
std::int32_t ClampToInt(std::int64_t v) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        std::max<std::int64_t>(v, 0), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

CRecordingViewMultipleImage::CRecordingViewMultipleImage(std::int32_t windowType, QWidget* parent)
    : CRecordingViewWithZoom(windowType, parent) {}

// Nothing to switch here, so any index is accepted, even one past the tile count. An override
// points the painter at the tile's picture; the methods below therefore select a tile before they
// ask for its extent or draw it.
bool CRecordingViewMultipleImage::SelectTile(std::uint32_t) {
    return true;
}

// Always returns false, so that a caller can report and leave in one statement.
bool CRecordingViewMultipleImage::Fail(bool quiet, ErrorCodeWord code) {
    ReportError(QuietIf(quiet, code));
    return false;
}

// Measures tile 0 at the current zoom, adds what a cell needs around it, and lets the cell's shape
// decide the grid that LayoutTiles then fills. Tile 0 stands for all tiles, which are taken to be
// equally large.
bool CRecordingViewMultipleImage::RecalcLayout(bool quiet, const QRect* target) {
    const std::uint32_t n = GetTileCount();
    if (n == 0 || !SelectTile(0))
        return Fail(quiet, MultipleImageError::kNoScreenSize);
    ClipRect one;
    if (!Links().Draw().GetZoomedExtent(one))
        return false;
    std::int64_t w = one.right;
    std::int64_t h = one.bottom;
    // The separator costs each cell one pixel both ways. A 100 x 80 tile counts as 101 x 81, and
    // with a strip 10 wide beside it as 111 x 81.
    if (m_separators) {
        ++w;
        ++h;
    }
    if (m_strips) {
        const CImagePainter* painter = Links().Painter();
        // Without a painter the strip counts as beside the tile. LayoutTiles makes the same
        // assumption; if the two differed, the grid would be chosen for another cell shape than
        // the one laid out.
        if (!painter || StripsBeside(painter->GetFormat().GetPlaneMode()))
            w += m_stripWidth;
        else
            h += m_stripWidth;
    }
    const TileGrid grid = ChooseTileGrid(n, w, h);
    return LayoutTiles(grid.columns, grid.rows, quiet, target);
}

// Places the content for a given grid and then computes the rectangle of each tile and strip. With
// a target the content goes into that rectangle, otherwise into the window.
bool CRecordingViewMultipleImage::LayoutTiles(std::uint32_t columns, std::uint32_t rows, bool quiet,
                                              const QRect* target) {
    const std::uint32_t n = GetTileCount();
    if (n == 0 || !SelectTile(0))
        return Fail(quiet, MultipleImageError::kNoScreenSize);
    ClipRect one;
    if (!Links().Draw().GetZoomedExtent(one))
        return Fail(quiet, MultipleImageError::kNoScreenSize);
    TileLayoutInput in;
    in.count = n;
    in.grid = {columns, rows};
    in.tileWidth = one.right;
    in.tileHeight = one.bottom;
    in.separators = m_separators;
    in.strips = m_strips;
    const CImagePainter* painter = Links().Painter();
    in.stripsBeside = !painter || StripsBeside(painter->GetFormat().GetPlaneMode());
    in.stripWidth = m_stripWidth;
    // Cleared first, so that a layout that fails below leaves no background area of the previous
    // one behind.
    SetExtraBackground(QRect());
    const ContentSize content = TiledContentSize(in);
    ClipRect size{0, 0, ClampToInt(content.width), ClampToInt(content.height)};
    const ClipRect area = target ? ToClip(*target) : ClipRect{};
    (void)PlaceImage(size, target ? &area : nullptr);
    // The scroll sizes come from the image rectangle just placed, and setting them can change the
    // room left in the window. The content is therefore placed a second time, from a freshly
    // filled size, and only that result is used for the tiles.
    UpdateScrollSizes();
    size = {0, 0, ClampToInt(content.width), ClampToInt(content.height)};
    const ClipRect image = PlaceImage(size, target ? &area : nullptr);
    try {
        m_layout = LayoutTileRects(in, image, Links().DisplayKind().GetFitFlag() != 0);
    } catch (const std::bad_alloc&) {
        // Tiles and strips are dropped together, so that later drawing finds no tiles rather than
        // rectangles that no longer match the image.
        m_layout = {};
        return Fail(quiet, MultipleImageError::kLowMemory);
    }
    SetExtraBackground(ToQRect(m_layout.extraBackground));
    return true;
}

// Reads the image rectangle, so it has to follow a layout. A fitted image has nothing to scroll
// and gets zero sizes.
void CRecordingViewMultipleImage::UpdateScrollSizes() {
    if (Links().DisplayKind().GetFitFlag() != 0) {
        SetScrollSizes(0, 0);
        return;
    }
    SetScrollSizes(RectWidth(ImageRect()), RectHeight(ImageRect()));
}

// While the image is fitted, the scale follows from the layout and is measured on tile 0: laid out
// 150 wide with a natural width of 300 it gives 0.5. The test for an empty natural extent also
// keeps the division from a zero width.
std::optional<double> CRecordingViewMultipleImage::GetZoomFactor() {
    if (GetTileCount() == 0)
        return std::nullopt;
    if (Links().DisplayKind().GetFitFlag() == 0)
        return CRecordingViewWithZoom::GetZoomFactor();
    ClipRect natural;
    if (!SelectTile(0) || !Links().Draw().GetUnzoomedExtent(natural) || RectIsEmpty(natural) ||
        m_layout.tiles.empty() || RectIsEmpty(m_layout.tiles[0]))
        return std::nullopt;
    return static_cast<double>(RectWidth(m_layout.tiles[0])) / RectWidth(natural);
}

// Lays the window out again, quietly, so that the rectangle returned is current. A fitted image
// has no size of its own to offer and gives false.
bool CRecordingViewMultipleImage::GetContentRect(ClipRect& content) {
    if (Links().DisplayKind().GetFitFlag() != 0)
        return false;
    if (!RecalcLayout(true, nullptr))
        return false;
    content = ImageRect();
    return true;
}

void CRecordingViewMultipleImage::DrawEventStrip(QPainter& painter, const QRect& strip,
                                                 const QRect& tile, const QRect& visible) {
    (void)m_eventMarkers.DrawInImage(painter, strip, tile, visible, Links().GetImageContainer(),
                                     &Links());
}

void CRecordingViewMultipleImage::UpdateEventAnnotation(Qt::MouseButtons buttons,
                                                        const QPoint& point) {
    if (!m_strips || m_layout.strips.empty())
        return;
    // The markers read the recording's container, so the document stays locked for the whole call.
    // Strip and tile rectangles correspond by index.
    LockDocument();
    (void)m_eventMarkers.ShowImageAnnotation(this, Links().GetImageContainer(), &Links(),
                                             m_layout.strips, m_layout.tiles, buttons, point);
    UnlockDocument();
}

void CRecordingViewMultipleImage::mouseMoveEvent(QMouseEvent* e) {
    CRecordingViewWithZoom::mouseMoveEvent(e);
    UpdateEventAnnotation(e->buttons(), e->position().toPoint());
}

bool CRecordingViewMultipleImage::OnCommand(std::int32_t id, std::int32_t notification) {
    const bool handled = CRecordingViewWithZoom::OnCommand(id, notification);
    // The tick renews a shown annotation from the cursor position even when the mouse rests and no
    // move event comes. The result of the base class is passed on unchanged.
    if (id == RecordingViewCommand::kTick && m_strips && m_eventMarkers.HasAnnotation())
        UpdateEventAnnotation(Qt::NoButton, mapFromGlobal(QCursor::pos()));
    return handled;
}

// Draws in window coordinates shifted by the offset, which lets the same layout serve the window
// and a bitmap. Stops with false at the first tile that cannot be selected or drawn; the tiles
// before it are then already painted.
bool CRecordingViewMultipleImage::DrawTiles(QPainter& painter, const QRect& client,
                                            const QPoint& offset, bool strips, bool renderAgain) {
    const QRect visible = client & ToQRect(ImageRect()).translated(offset);
    for (std::size_t i = 0; i < m_layout.tiles.size(); ++i) {
        if (!SelectTile(static_cast<std::uint32_t>(i)))
            return false;
        const QRect tile = ToQRect(m_layout.tiles[i]).translated(offset);
        // An empty tile rectangle is skipped and does not count as a failure.
        if (!tile.isEmpty() && !DrawImage(painter, client, tile, renderAgain))
            return false;
        if (m_separators) {
            // The gap right of and below the tile and its strip.
            QRect cell = tile;
            if (i < m_layout.strips.size())
                cell |= ToQRect(m_layout.strips[i]).translated(offset);
            painter.save();
            painter.setPen(QPen(kBackground, 0));
            // Left plus width is the first pixel past the cell, whereas QRect::right() would be
            // its last one. A cell at 0 that is 100 wide gets its line at x = 100, in the pixel
            // the layout reserved.
            const int right = cell.left() + cell.width();
            const int bottom = cell.top() + cell.height();
            painter.drawLine(right, cell.top(), right, bottom);
            painter.drawLine(right, bottom, cell.left() - 1, bottom);
            painter.restore();
        }
        // There may be fewer strips than tiles, so the index is checked for each tile.
        if (strips && i < m_layout.strips.size())
            DrawEventStrip(painter, ToQRect(m_layout.strips[i]).translated(offset), tile, visible);
    }
    return true;
}

void CRecordingViewMultipleImage::OnDraw(QPainter& painter) {
    LockDocument();
    const QRect client = ClientRect();
    const QRect image = ToQRect(ImageRect());
    (void)EraseBackground(painter, image, &client);
    // The channel colors are taken over before any tile is drawn, so that this paint already shows
    // them.
    if (CImagePainter* imagePainter = Links().Painter())
        if (CImageContainer* container = Links().GetImageContainer())
            TakeContainerChannelColors(imagePainter->GetFormat(), *container);
    if (!image.isEmpty())
        (void)DrawTiles(painter, client, QPoint(), m_strips, TakeLinesArrived());
    UnlockDocument();
}

// Copies the part of the image visible in the window. Strips are not drawn, but the layout still
// reserves their room, which stays white. The result is null when nothing is visible or a tile
// fails.
QImage CRecordingViewMultipleImage::CreateViewBitmap(bool dib) {
    LockDocument();
    (void)RecalcLayout(false, nullptr);
    UpdateScrollSizes();
    const QRect visible = ClientRect() & ToQRect(ImageRect());
    QImage bitmap;
    if (!visible.isEmpty()) {
        bitmap = QImage(visible.size(), dib ? QImage::Format_RGB888 : QImage::Format_RGB32);
        if (bitmap.isNull()) {
            ReportError(MultipleImageError::kOutOfDrawingResources);
        } else {
            bitmap.fill(Qt::white);
            QPainter painter(&bitmap);
            // The offset moves the visible corner to the bitmap's origin: with the visible part
            // starting at (20, 10), everything shifts by (-20, -10).
            if (!DrawTiles(painter, QRect(QPoint(), visible.size()), -visible.topLeft(), false,
                           TakeLinesArrived())) {
                // The painter must let go of the bitmap before the bitmap is replaced.
                painter.end();
                bitmap = QImage();
            }
        }
    }
    UnlockDocument();
    return bitmap;
}

// Borrows the window's layout to draw all tiles fitted into a bitmap of the given size, then puts
// it back. A partly drawn bitmap is not returned.
QImage CRecordingViewMultipleImage::RenderTilesFitted(QSize size, bool strips) {
    QImage bitmap(size, QImage::Format_RGB888);
    if (size.isEmpty() || bitmap.isNull()) {
        ReportError(MultipleImageError::kOutOfDrawingResources);
        return {};
    }
    bitmap.fill(Qt::white);
    LockDocument();
    IPainterDisplayKind& kind = Links().DisplayKind();
    const std::int32_t fit = kind.GetFitFlag();
    // The flag must be set before the layout for the target and restored before the layout for the
    // window, since both layouts read it.
    kind.SetFitFlag(1);
    const QRect target(QPoint(), size);
    bool drawn = RecalcLayout(true, &target);
    if (drawn) {
        QPainter painter(&bitmap);
        drawn = DrawTiles(painter, target, QPoint(), strips && m_strips, true);
    }
    kind.SetFitFlag(fit);
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    // The painter's pictures are the bitmap's now.
    Links().Draw().InvalidateSurfaces();
    update();
    UnlockDocument();
    return drawn ? bitmap : QImage();
}

// The whole tiled image prints as a single tile with index 0, at one scale for both axes so that
// its proportions hold.
std::optional<PrintTileInfo> CRecordingViewMultipleImage::GetPrintTile(std::int32_t index,
                                                                       const ClipRect& page) {
    ClipRect natural;
    if (index != 0 || !GetNaturalImageRect(natural))
        return std::nullopt;
    const PrintPlacement placed = PlacePrintTile(RectWidth(natural), RectHeight(natural), page);
    PrintTileInfo info;
    info.tile = placed.tile;
    info.scaleX = info.scaleY = placed.scale;
    return info;
}

// Each trial sets an exponent, lays the tiles out and returns the pixel count. The last exponent
// tried and its layout stay in force, so callers save the exponent beforehand and restore it.
void CRecordingViewMultipleImage::TakeBitmapZoom() {
    IPainterDisplayKind& kind = Links().DisplayKind();
    (void)ChooseBitmapExponent([&](std::int32_t exponent) {
        kind.SetZoomExponent(exponent);
        (void)RecalcLayout(true, nullptr);
        // Multiplied in 64 bits, as 50,000 x 50,000 already exceeds the 32-bit range.
        return std::int64_t{RectWidth(ImageRect())} * RectHeight(ImageRect());
    });
}

std::optional<ClipRect> CRecordingViewMultipleImage::GetBitmapTile(std::int32_t index) {
    if (index != 0)
        return std::nullopt;
    // The print lock is taken before the document lock, as in PrintTile. Reversing the order in
    // one of them could deadlock the two.
    const std::lock_guard print(m_printLock);
    LockDocument();
    IPainterDisplayKind& kind = Links().DisplayKind();
    const std::int32_t exponent = kind.GetZoomExponent();
    const std::int32_t fit = kind.GetFitFlag();
    kind.SetFitFlag(0);
    TakeBitmapZoom();
    // Has to be read here, before the restored zoom and the new layout replace the image
    // rectangle.
    const ClipRect tile{0, 0, RectWidth(ImageRect()), RectHeight(ImageRect())};
    kind.SetZoomExponent(exponent);
    kind.SetFitFlag(fit);
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    UnlockDocument();
    return tile;
}

// Lays the tiles out unfitted, at the bitmap zoom GetBitmapTile measures with or else at exponent
// 0, and draws them with their strips at the origin. Zoom, fit flag and window layout are restored
// afterwards.
bool CRecordingViewMultipleImage::PrintTile(QPainter& painter, const QPoint& origin,
                                            bool vectorPicture) {
    const std::lock_guard print(m_printLock);
    LockDocument();
    IPainterDisplayKind& kind = Links().DisplayKind();
    const std::int32_t exponent = kind.GetZoomExponent();
    const std::int32_t fit = kind.GetFitFlag();
    kind.SetFitFlag(0);
    if (vectorPicture) {
        TakeBitmapZoom();
    } else {
        kind.SetZoomExponent(0);
        (void)RecalcLayout(true, nullptr);
    }
    const QRect image = ToQRect(ImageRect());
    // An image placed at (5, 5) and printed at (100, 200) shifts by (95, 195).
    const QPoint offset = origin - image.topLeft();
    const ClipRect client = ToClip(image.translated(offset));
    // A layout without tiles counts as not drawn.
    bool drawn = !m_layout.tiles.empty();
    {
        QtPainterDevice device(painter);
        // A failing tile ends the loop but not the method, so that the restoring and unlocking
        // below still run.
        for (std::size_t i = 0; drawn && i < m_layout.tiles.size(); ++i) {
            drawn = SelectTile(static_cast<std::uint32_t>(i)) &&
                    Links().Draw().Draw(&device, client,
                                        ToClip(ToQRect(m_layout.tiles[i]).translated(offset)));
            if (drawn && m_strips && i < m_layout.strips.size())
                DrawEventStrip(painter, ToQRect(m_layout.strips[i]).translated(offset),
                               ToQRect(m_layout.tiles[i]).translated(offset),
                               image.translated(offset));
        }
    }
    kind.SetZoomExponent(exponent);
    kind.SetFitFlag(fit);
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    UnlockDocument();
    return drawn;
}

// The two scales are ignored; the size comes from the bitmap zoom.
bool CRecordingViewMultipleImage::PrintTile(QPainter& painter, std::int32_t tile,
                                            const QPoint& origin, double, double) {
    return tile == 0 && PrintTile(painter, origin, true);
}

// Renders the selected tile at its natural size into a picture of its own and scales that into the
// rectangle. Takes no document lock itself.
bool CRecordingViewMultipleImage::DrawImageFitted(QPainter& painter, const QRect& rect) {
    ClipRect natural;
    if (rect.isEmpty() || !Links().Draw().GetUnzoomedExtent(natural))
        return false;
    const FittedExtent size =
        FitKeepingAspect(RectWidth(natural), RectHeight(natural), rect.width(), rect.height());
    // Centers what the kept proportions leave over: 400 x 200 fitted into 200 x 200 becomes 200 x
    // 100, placed 50 below the top.
    const QRect drawn(rect.left() + (rect.width() - size.width) / 2,
                      rect.top() + (rect.height() - size.height) / 2, size.width, size.height);
    if (RectIsEmpty(natural))
        return false;
    QImage picture(RectWidth(natural), RectHeight(natural), QImage::Format_RGB32);
    if (picture.isNull())
        return false;
    // A new QImage holds undefined pixels, which would show wherever the painter draws nothing.
    picture.fill(Qt::white);
    {
        QPainter into(&picture);
        QtPainterDevice device(into);
        const ClipRect whole{0, 0, RectWidth(natural), RectHeight(natural)};
        IPainterDisplayKind& kind = Links().DisplayKind();
        const std::int32_t fit = kind.GetFitFlag();
        kind.SetFitFlag(1);
        const bool ok = Links().Draw().Draw(&device, whole, whole);
        // Restored before the result is tested, so that a failed draw does not leave the window
        // fitted.
        kind.SetFitFlag(fit);
        if (!ok)
            return false;
    }
    painter.save();
    // Without smoothing, scaling picks existing pixels and blends no neighbors. The save and
    // restore keep the caller's own hint.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(drawn, picture);
    painter.restore();
    return true;
}

// Runs the given drawing under the document lock and with a layout that matches the tile count, or
// fills the window white when there is no recording or no tile.
void CRecordingViewMultipleImage::DrawLaidOutTiles(QPainter& painter,
                                                   const std::function<void()>& drawTiles) {
    if (!Links().GetImageContainer()) {
        painter.fillRect(ClientRect(), Qt::white);
        return;
    }
    // The lock covers the count, the new layout and the drawing together. If 12 tiles are laid out
    // and the recording now has 13, the layout is made again before anything is drawn.
    LockDocument();
    if (Tiles().size() != GetTileCount())
        (void)RecalcLayout(true, nullptr);
    if (Tiles().empty())
        painter.fillRect(ClientRect(), Qt::white);
    else
        drawTiles();
    UnlockDocument();
}

} // namespace ostra
