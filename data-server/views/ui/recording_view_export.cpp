// The recording view's pictures for other programs: the bitmap and the clipboard aggregate of the
// Copy command, the standard and enhanced pictures, the drag, and the full-screen window.
#include <data-server/views/ui/recording_view.h>

#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/text_table.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/view_rect_qt.h>
#include <data-server/views/ui/view_tool_window.h>
#include <platform/ui/clipboard.h>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <span>

namespace ostra {

namespace {

constexpr ErrorCodeWord kNoImageData = 0x12007024;
constexpr ErrorCodeWord kOutOfDrawingResources = 0x13007026;
constexpr ErrorCodeWord kLowMemory = 0x13007005;
// The standard picture is drawn as a printer would draw the window: 12 units a pixel.
constexpr double kStandardPictureScale = 12.0;
// More tiles than any view lays out: a view that keeps offering empty tiles ends here.
constexpr std::int32_t kMostTiles = 4096;
constexpr char kPictureTitle[] = "KYR710";

std::uint32_t ImageClipboardFormat() {
    return platform::RegisterClipboardFormat(kImageClipboardFormatName, kImageClipboardMimeType);
}

// The QByteArray constructor copies the block's bytes, so the result stays valid after the block
// is freed.
QByteArray BytesOf(const ImageClipboardBlock& block) {
    return {reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size())};
}

// Only a view of the bytes: the array has to live, unchanged, for as long as the span is used. The
// callers here keep the picture in a local for the whole call.
std::span<const std::uint8_t> SpanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// The primary screen in pixels and millimetres; zeros without a screen.
ScreenMetrics PrimaryScreenMetrics() {
    ScreenMetrics metrics;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        metrics.horizontalPixels = screen->geometry().width();
        metrics.verticalPixels = screen->geometry().height();
        metrics.widthMm = screen->physicalSize().width();
        metrics.heightMm = screen->physicalSize().height();
    }
    return metrics;
}

} // namespace

// The caller gets a null image on failure, and the error is already reported by then, so callers
// only test isNull(). `dib` picks 24-bit packed pixels instead of 32-bit ones.
QImage CRecordingView::CreateViewBitmap(bool dib) {
    if (!Links().GetImageContainer()) {
        ReportError(kNoImageData);
        return {};
    }
    QImage bitmap(ClientRect().size(), dib ? QImage::Format_RGB888 : QImage::Format_RGB32);
    // QImage is null when its memory can't be had, but also when the client area has no width or
    // height; both end here.
    if (bitmap.isNull()) {
        ReportError(kOutOfDrawingResources);
        return {};
    }
    // A new QImage holds uninitialised memory, so pixels OnDraw leaves alone would otherwise show
    // garbage.
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    OnDraw(painter);
    return bitmap;
}

// No value means there is no tile of this index or after it. A view with gaps returns an empty
// rectangle instead, which the copy loop skips and goes past.
std::optional<ClipRect> CRecordingView::GetBitmapTile(std::int32_t) {
    return std::nullopt;
}

std::optional<PrintTileInfo> CRecordingView::GetPrintTile(std::int32_t, const ClipRect&) {
    return std::nullopt;
}

// Both picture methods draw through this call, so a view that offers tiles has to override it
// together with GetBitmapTile.
bool CRecordingView::PrintTile(QPainter&, std::int32_t, const QPoint&, double, double) {
    return false;
}

bool CRecordingView::ShowPrintPropertiesMenu(std::int32_t, QWidget*, std::int32_t, std::int32_t) {
    return false;
}

// The extents are written even when the drawing fails; the SVG bytes are set only on success, so
// callers go by the return value.
bool CRecordingView::CreateMetafilePicture(ViewPicture& picture) {
    const QRect window(QPoint(), size());
    picture.extents = StandardPictureExtents(window.width(), window.height());
    // The picture holds the whole of tile 0, which may be larger than the window.
    const std::optional<ClipRect> tile = GetBitmapTile(0);
    SvgPictureFrame frame;
    frame.drawing = tile && !RectIsEmpty(*tile) ? ToQRect(*tile) : window;
    frame.hundredthsMm = QSize(picture.extents.xExtent, picture.extents.yExtent);
    // The drawing's own top left is passed as the tile's position, so a tile that doesn't start at
    // 0,0 still matches the frame's rectangle.
    const std::optional<QByteArray> svg = DrawSvgPicture(frame, [&](QPainter& painter) {
        return PrintTile(painter, 0, frame.drawing.topLeft(), kStandardPictureScale,
                         kStandardPictureScale);
    });
    if (!svg)
        return false;
    picture.svg = *svg;
    return true;
}

// A missing picture has two meanings, told apart by `more`: false says the tiles are at an end,
// true says this tile gave no picture but a later one may. `width` and `height` are written only
// for a tile that isn't empty.
std::optional<QByteArray> CRecordingView::CreateEnhancedMetafile(std::int32_t tile,
                                                                 std::int32_t& width,
                                                                 std::int32_t& height,
                                                                 double& scale, bool& more) {
    more = false;
    scale = 1.0;
    const std::optional<ClipRect> rect = GetBitmapTile(tile);
    if (!rect)
        return std::nullopt;
    more = true;
    if (RectIsEmpty(*rect))
        return std::nullopt;
    width = RectWidth(*rect);
    height = RectHeight(*rect);
    const std::optional<ClipRect> hundredths =
        EnhancedPictureFrame(width, height, PrimaryScreenMetrics());
    if (!hundredths || RectIsEmpty(*hundredths))
        return std::nullopt;
    SvgPictureFrame frame;
    // Here the tile is moved to the origin: the frame starts at 0,0 and PrintTile gets a null
    // point, whereas the standard picture keeps the tile's own position.
    frame.drawing = QRect(0, 0, width, height);
    frame.hundredthsMm = QSize(RectWidth(*hundredths), RectHeight(*hundredths));
    frame.title = QString::fromLatin1(kPictureTitle);
    return DrawSvgPicture(
        frame, [&](QPainter& painter) { return PrintTile(painter, tile, QPoint(), scale, scale); });
}

// Adds the tile pictures first and the texts after them. A failure ends its own loop only, so
// texts are still tried when a picture can't be added, and what was added before stays.
void CRecordingView::FillClipboardData(CImageClipboardData& data) {
    for (std::int32_t tile = 0; tile < kMostTiles; ++tile) {
        std::int32_t width = 0, height = 0;
        double scale = 1.0;
        bool more = false;
        const std::optional<QByteArray> picture =
            CreateEnhancedMetafile(tile, width, height, scale, more);
        if (!picture) {
            if (more)
                continue;
            break;
        }
        if (!data.AddEnhMetaFile(SpanOf(*picture), {width, height, -1, -1, 0}))
            break;
    }
    // The index has no upper limit, so an override of GetClipboardText must return false or an
    // empty text once it is past its last one.
    for (std::int32_t index = 0;; ++index) {
        std::string text;
        if (!GetClipboardText(text, index) || text.empty())
            break;
        CTextTable table;
        CSafeString safe;
        if (!safe.Assign(text) || !table.FromText(safe) || !data.AddText(table, {}))
            break;
    }
}

// Works alone or inside a session the caller has opened. With nothing to offer it returns before
// touching the clipboard.
void CRecordingView::CopyToClipboard() {
    CImageClipboardData data;
    FillClipboardData(data);
    if (data.IsEmpty())
        return;
    const std::unique_ptr<ImageClipboardBlock> block = data.Detach();
    if (!block)
        return;
    platform::CClipboard& clipboard = platform::CClipboard::Current();
    // CopyViewToClipboard calls this with the clipboard already open. Closing it here would end
    // the caller's session, so only a session opened here is closed here.
    const bool ownSession = !clipboard.IsOpen();
    if (ownSession && !clipboard.Open(this))
        return;
    (void)clipboard.SetData(ImageClipboardFormat(), BytesOf(*block));
    if (ownSession)
        clipboard.Close();
}

void CRecordingView::CopyViewToClipboard() {
    // The lock spans the bitmap and the aggregate, so both show the same state of the document.
    LockDocument();
    const QImage bitmap = CreateViewBitmap(false);
    if (!bitmap.isNull()) {
        platform::CClipboard& clipboard = platform::CClipboard::Current();
        const bool opened = clipboard.Open(this);
        // The order matters: Empty would discard an image set before it, and CopyToClipboard adds
        // its format to the same session without emptying. A failure of any of the three steps
        // reports low memory.
        if (opened && clipboard.Empty() && clipboard.SetImage(bitmap))
            CopyToClipboard();
        else
            ReportError(kLowMemory);
        if (opened)
            clipboard.Close();
    }
    UnlockDocument();
}

void CRecordingView::StartDragCopy() {
    auto mime = std::make_unique<QMimeData>();
    ViewPicture picture;
    if (CreateMetafilePicture(picture))
        mime->setData(QString::fromLatin1(kSvgMimeType), picture.svg);
    std::int32_t width = 0, height = 0;
    double scale = 1.0;
    bool more = false;
    CImageClipboardData data;
    // A drag carries tile 0 alone, unlike the Copy command, which walks through the tiles.
    if (const std::optional<QByteArray> enhanced =
            CreateEnhancedMetafile(0, width, height, scale, more))
        (void)data.AddEnhMetaFile(SpanOf(*enhanced), {width, height, -1, -1, 0});
    if (!data.IsEmpty())
        if (const std::unique_ptr<ImageClipboardBlock> block = data.Detach())
            mime->setData(QString::fromLatin1(kImageClipboardMimeType), BytesOf(*block));
    // With neither format filled there is nothing to drop, so no drag starts and the mime data is
    // freed with its pointer.
    if (mime->formats().isEmpty())
        return;
    (void)platform::StartDrag(this, std::move(mime), Qt::CopyAction);
}

bool CRecordingView::ShowFullScreenWindow() {
    if (!CheckThread())
        return false;
    // The old window goes before a new one is made, so the view has at most one. Deleting null
    // does nothing, which covers the first call.
    delete m_toolWindow.data();
    m_toolWindow = CViewToolWindow::Create(*this);
    return m_toolWindow != nullptr;
}

} // namespace ostra
