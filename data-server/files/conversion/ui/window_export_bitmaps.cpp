// The window pictures of exports, drawn through a copy of the window's painter.
#include <data-server/files/conversion/ui/window_export_bitmaps.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/painter_channel_colors.h>
#include <data-server/display/render/rendered_bitmap_rows.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/views/gallery_model.h>
#include <data-server/views/painter_display_kind.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace ostra {

// Turns what a recording window shows into bitmaps that can be drawn later and on another thread.
// Capture checks that there is data and a window of a suitable type, Take copies the window's
// painter, and GetExportBitmap draws with a second copy made on the first request. A request is
// drawn fitted to the view, at one pixel per sample with overlays, or as a gallery of tiles.
// Failures come back as a null pointer or an empty bitmap. Drawing changes the second copy's
// format, so requests to one object have to follow one another.
bool CWindowExportBitmaps::DrawsOneImage(std::int32_t type) {
    // The XY window up to the gallery, the 3-D view, and the selection and
    // topography views.
    return (type >= RecordingWindowType::kXy && type <= RecordingWindowType::kGallery) ||
           type == RecordingWindowType::kThreeD ||
           (type >= RecordingWindowType::kSelectLine && type <= RecordingWindowType::kTopography);
}

// Reads the window manager only during this call; the result keeps the painter's copy, the type
// and the size, so later drawing does not ask the manager again. Null means that there is nothing
// to export.
std::shared_ptr<CWindowExportBitmaps>
CWindowExportBitmaps::Capture(IRecordingWindowManager& windows, CImageContainer* container) {
    if (container == nullptr || container->IsEmpty(false))
        return nullptr;
    const CImagePainter* painter = windows.GetPainter();
    const std::int32_t type = windows.GetCurrentWindowType();
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The view size is asked for last, only when there is a painter and the type fits.
    if (painter == nullptr || !DrawsOneImage(type) || !windows.GetActiveViewSize(width, height))
        return nullptr;
    return Take(*painter, *container, type, width, height);
}

// The shown painter is only read. Its copy is what keeps later changes in the window out of the
// export.
std::shared_ptr<CWindowExportBitmaps> CWindowExportBitmaps::Take(const CImagePainter& shown,
                                                                 CImageContainer& container,
                                                                 std::int32_t windowType,
                                                                 std::int32_t viewWidth,
                                                                 std::int32_t viewHeight) {
    if (viewWidth < 1 || viewHeight < 1)
        return nullptr;
    // The nothrow form turns a failed allocation into a null result, so callers have one check for
    // every failure here.
    auto copy = std::unique_ptr<CImagePainter>(new (std::nothrow) CImagePainter);
    if (!copy || !copy->CopyFrom(shown))
        return nullptr;
    // The view gives the channels their colours as it draws; a window not drawn yet would.
    TakeContainerChannelColors(copy->GetFormat(), container);
    return std::shared_ptr<CWindowExportBitmaps>(new (std::nothrow) CWindowExportBitmaps(
        std::move(copy), container, windowType, viewWidth, viewHeight));
}

// The painter passed in is kept as taken and serves only as the source for DrawingPainter.
CWindowExportBitmaps::CWindowExportBitmaps(std::unique_ptr<CImagePainter> shown,
                                           CImageContainer& container, std::int32_t windowType,
                                           std::int32_t viewWidth, std::int32_t viewHeight)
    : m_shown(std::move(shown)), m_container(&container), m_type(windowType),
      m_viewWidth(viewWidth), m_viewHeight(viewHeight) {}

// Defined where CImagePainter is a complete type, which unique_ptr needs to delete its painters.
CWindowExportBitmaps::~CWindowExportBitmaps() = default;

// Makes the drawing copy on first use, on the calling thread, and returns the same one afterwards.
// A failure is remembered too, so later requests get null at once without another attempt.
CImagePainter* CWindowExportBitmaps::DrawingPainter() {
    if (!m_painter && !m_painterFailed) {
        auto painter = std::unique_ptr<CImagePainter>(new (std::nothrow) CImagePainter);
        if (painter && painter->CopyFrom(*m_shown))
            m_painter = std::move(painter);
        else
            m_painterFailed = true;
    }
    return m_painter.get();
}

// Width and height matter only for the gallery; the other contents take their size from the view
// or the samples. Stack and plane matter only for the two contents that go through every XY
// picture.
SharedBitmap CWindowExportBitmaps::GetExportBitmap(ExportContent content, std::int32_t width,
                                                   std::int32_t height, std::uint32_t stack,
                                                   std::uint32_t plane) {
    if (content == ExportContent::kGalleryBitmap) {
        // Tiles exist only in a gallery window; for other types the answer is empty before a
        // painter is made.
        if (m_type != RecordingWindowType::kGallery)
            return {};
        CImagePainter* painter = DrawingPainter();
        return painter ? GalleryContents(*painter, width, height) : SharedBitmap{};
    }
    const bool xyOnly = content == ExportContent::kEveryXYImage ||
                        content == ExportContent::kXYWindow ||
                        content == ExportContent::kEveryXYWindow;
    // Turns away content values that none of the branches draws.
    if (content != ExportContent::kWindowImage && !xyOnly)
        return {};
    if (xyOnly && m_type != RecordingWindowType::kXy)
        return {};
    CImagePainter* painter = DrawingPainter();
    if (painter == nullptr)
        return {};
    CDisplayFormat& format = painter->GetFormat();
    // The requested plane and stack go into the copy's format, so the window itself stays on the
    // plane it shows.
    if (content == ExportContent::kEveryXYImage || content == ExportContent::kEveryXYWindow) {
        format.SetPlaneIndex(static_cast<std::int32_t>(plane));
        format.SetTimeIndex(static_cast<std::int32_t>(stack));
    }
    // The two image contents are fitted to the view without overlays; the two window contents left
    // over are drawn at full resolution.
    if (content == ExportContent::kWindowImage || content == ExportContent::kEveryXYImage)
        return FittedImage(*painter);
    return FullResolutionContents(*painter);
}

// Renders at the view size kept from Take. The painter keeps the image's proportions, so a square
// image in a 40 x 32 view comes out as 32 x 32.
SharedBitmap CWindowExportBitmaps::FittedImage(CImagePainter& painter) {
    const std::vector<std::uint8_t> file =
        painter.RenderToBitmapFile(m_container.get(), m_viewWidth, m_viewHeight, false);
    const std::optional<RenderedBitmapRows> rendered = RowsOfRenderedBitmap(file);
    if (!rendered)
        return {};
    // The rows run top down, blue, green and red.
    const QImage rows(rendered->pixels, rendered->width, rendered->height,
                      static_cast<qsizetype>(rendered->stride), QImage::Format_BGR888);
    // Converting to another format gives the result its own memory, so it stays valid when the
    // file buffer is freed on return.
    return SharedBitmap(rows.convertToFormat(QImage::Format_RGB888));
}

SharedBitmap CWindowExportBitmaps::FullResolutionContents(CImagePainter& painter) {
    CDisplayFormat& format = painter.GetFormat();
    // With fitting off and zoom exponent 0 the natural rectangle has one pixel per sample: 16 x 16
    // samples give a 16 x 16 picture, whatever the view size.
    format.SetFitFlag(0);
    format.SetZoomExponent(0);
    ClipRect natural;
    if (!painter.GetNaturalRect(natural, m_container.get(), true))
        return {};
    const std::int32_t width = natural.right - natural.left;
    const std::int32_t height = natural.bottom - natural.top;
    if (width < 1 || height < 1)
        return {};
    QImage contents(width, height, QImage::Format_RGB32);
    // A QImage whose memory could not be allocated is null.
    if (contents.isNull())
        return {};
    // A new QImage has undefined contents, so the parts the painter leaves alone need a colour.
    contents.fill(Qt::white);
    {
        // The inner block ends the QPainter before the picture is converted below.
        QPainter qp(&contents);
        QtPainterDevice device(qp);
        const ClipRect whole{0, 0, width, height};
        if (!painter.Draw(m_container.get(), &device, true, whole, whole, true))
            return {};
    }
    return SharedBitmap(contents.convertToFormat(QImage::Format_RGB888));
}

// Measures one tile at natural size, chooses a grid from that, lays the grid out in the requested
// size and then draws the tiles one by one with their own plane and time.
SharedBitmap CWindowExportBitmaps::GalleryContents(CImagePainter& painter, std::int32_t width,
                                                   std::int32_t height) {
    if (width < 1 || height < 1)
        return {};
    CDisplayFormat& format = painter.GetFormat();
    const ImageDimensions d = m_container->GetDimensions();
    const auto lines = static_cast<std::int32_t>(d.lines);
    const auto planes = static_cast<std::int32_t>(d.planes);
    const auto times = static_cast<std::int32_t>(d.stacks);
    const GalleryKind kind = ClassifyGallery(m_container->m_scanType, lines, planes, times);
    const std::int32_t mode = GalleryModeForKind(kind, kGalleryZ);
    // The indices are raised to 0 before the cast, because -1 would otherwise become 4294967295.
    const GalleryShape shape = MakeGalleryShape(
        kind, mode, planes, times, static_cast<std::uint32_t>(std::max(format.GetPlaneIndex(), 0)),
        static_cast<std::uint32_t>(std::max(format.GetTimeIndex(), 0)));
    const std::uint32_t n = GalleryTileCount(shape);
    IPainterDisplayKind displayKind;
    // The binding lets the preset change this painter's format. It comes before the measuring, so
    // the natural size is that of the format the tiles are drawn with.
    displayKind.Bind(&painter);
    (void)displayKind.SetPreset(GalleryFormatPreset(kind, mode));
    // Fitting is off only while the tile is measured; it is switched on again before drawing.
    format.SetFitFlag(0);
    format.SetZoomExponent(0);
    ClipRect natural;
    if (n == 0 || !painter.GetNaturalRect(natural, m_container.get(), true))
        return {};
    const std::int32_t w = natural.right - natural.left;
    const std::int32_t h = natural.bottom - natural.top;
    const bool strips = times > 1 && mode != kGalleryTime;
    const std::int32_t stripWidth = strips ? 7 : 0;
    // Each tile counts one pixel more both ways for the separator, so 16 x 16 tiles enter as 17 x
    // 17, and three of them going into 33 x 33 take a 2 x 2 grid. The strip width counts only in
    // the Z mode.
    const TileGrid grid = ChooseTileGrid(
        n, std::int64_t{w} + 1 + (mode == kGalleryZ ? stripWidth : 0), std::int64_t{h} + 1);
    GalleryLayoutInput in{mode, n, grid.columns, grid.rows, w, h, stripWidth};
    // With both axes shown the grid is fixed by the data and replaces the chosen one: 4 times and
    // 3 planes give 4 columns and 3 rows.
    if (mode == kGalleryTimeAndZ)
        in.columns = shape.times, in.rows = shape.planes;
    const TileLayout layout = LayoutGalleryRects(in, ClipRect{0, 0, width, height}, true);
    QImage contents(width, height, QImage::Format_RGB32);
    if (contents.isNull())
        return {};
    // This white is what remains visible as separators and empty cells.
    contents.fill(Qt::white);
    // From here on Draw scales the image into the tile's rectangle instead of using its natural
    // size.
    format.SetFitFlag(1);
    {
        QPainter qp(&contents);
        QtPainterDevice device(qp);
        const ClipRect whole{0, 0, width, height};
        for (std::uint32_t i = 0; i < n; ++i) {
            const ClipRect& tile = layout.tiles[i];
            // A tile without area, as in a picture too small for the grid, is left out and the
            // rest are still drawn.
            if (tile.right <= tile.left || tile.bottom <= tile.top)
                continue;
            const GalleryTileSource shows = GalleryTileShows(shape, i);
            format.SetColumnIndex(0);
            format.SetLineIndex(0);
            // The plane and time come from the tile's place in the gallery and replace the ones
            // the window showed.
            format.SetPlaneIndex(static_cast<std::int32_t>(shows.plane));
            format.SetTimeIndex(static_cast<std::int32_t>(shows.time));
            // One tile that fails gives up the whole gallery, so a partly drawn one is not
            // returned.
            if (!painter.Draw(m_container.get(), &device, true, whole, tile, true))
                return {};
        }
    }
    return SharedBitmap(contents.convertToFormat(QImage::Format_RGB888));
}

} // namespace ostra
