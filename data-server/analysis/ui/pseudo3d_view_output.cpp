// The 2.5-D window's copy, print part, stored print data and value texts.
#include <data-server/analysis/ui/pseudo3d_view.h>

#include <data-server/analysis/table_text_file.h>
#include <data-server/analysis/ui/analysis_table_view.h>
#include <data-server/analysis/ui/annotation_window.h>
#include <data-server/core/error_report.h>
#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/panels/dialogs/render_properties.h>
#include <data-server/panels/dialogs/render_properties_dialog.h>
#include <data-server/printing/page/relief_block.h>
#include <data-server/printing/print_property_presets.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/ui/clipboard.h>

#include <QApplication>
#include <QPainter>

namespace ostra {

namespace {

constexpr ErrorCodeWord kPseudo3dCopyLowMemory = 0x13007005;
// The standard picture is drawn as a printer would draw the window: ten units a pixel, with the
// print part's scales of 12.
constexpr int kPseudo3dPictureUnits = 10;
constexpr double kPseudo3dPictureScale = 12.0;
// The relief's fonts and lines on paper, in proportion to the print properties' enlargements.
constexpr double kPseudo3dPrintShare = 0.6;

// The modes whose relief is a picture: copied as a bitmap.
bool IsBitmapMode(std::int32_t mode) {
    // CopyViewToClipboard sends every mode not named here as an SVG picture.
    return mode == Pseudo3dCommand::kFilledMode || mode == Pseudo3dCommand::kSecondProfileMode ||
           mode == Pseudo3dCommand::kOpenGlMode;
}

// The 2.5-D window's axes count pixels: while its value texts are made, the renderer measures in
// the image's pixel sizes, so that the texts give micrometres as those of the panes whose axes
// are in metres. A renderer with units of its own keeps them.
class ReliefExportUnits {
public:
    // The units are tested once, before they are changed. Both must be exactly 1.0: a renderer
    // with 1.0 and 0.5 counts as having units of its own and is left alone.
    ReliefExportUnits(CPseudo3dRenderer& renderer, double unitX, double unitY)
        : m_renderer(renderer), m_pixels(renderer.UnitX() == 1.0 && renderer.UnitY() == 1.0) {
        if (m_pixels) {
            (void)m_renderer.SetUnitX(unitX);
            (void)m_renderer.SetUnitY(unitY);
        }
    }
    ~ReliefExportUnits() {
        // Only a renderer that was switched is put back. The value 1.0 is what the constructor
        // found, so no old units need to be kept.
        if (m_pixels) {
            (void)m_renderer.SetUnitX(1.0);
            (void)m_renderer.SetUnitY(1.0);
        }
    }
    // A copy would set the units back to 1.0 at its own end, while the first object still needed
    // the pixel sizes.
    ReliefExportUnits(const ReliefExportUnits&) = delete;
    ReliefExportUnits& operator=(const ReliefExportUnits&) = delete;

private:
    // Held by reference: the renderer must outlive this object, whose destructor calls it.
    CPseudo3dRenderer& m_renderer;
    // Kept from the constructor, because once the pixel sizes are set the units no longer tell
    // whether they were 1.0 before.
    bool m_pixels;
};

// The wait cursor while the value texts are made.
class ReliefWaitCursor {
public:
    // Qt keeps override cursors on a stack, so each one set must be restored exactly once. Tying
    // the pair to an object's life covers the early returns in ValueText.
    ReliefWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ReliefWaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and take away one that other code had set.
    ReliefWaitCursor(const ReliefWaitCursor&) = delete;
    ReliefWaitCursor& operator=(const ReliefWaitCursor&) = delete;
};

} // namespace

// The properties are made and loaded at the first request and kept from then on. The result of the
// load is not passed on, so callers always get an object.
CPseudo3dPrintProperties& CPseudo3dView::PrintProperties() {
    if (!m_printProperties) {
        m_printProperties = std::make_unique<CPseudo3dPrintProperties>();
        (void)m_printProperties->Load();
    }
    return *m_printProperties;
}

// ---- pictures and copy ---------------------------------------------------------------------

bool CPseudo3dView::DrawPrintRect(QPainter& painter, const QRect& rect, double scaleX,
                                  double scaleY) {
    // Held until DrawRelief returns, so the scales and the relief belong to one state. PrintTile
    // and CreateMetafilePicture call this method without taking the lock themselves.
    const std::lock_guard lock(m_viewLock);
    CPseudo3dPrintProperties& properties = PrintProperties();
    const double font = properties.GetFontScale(0);
    const double line = properties.GetLineScale(0);
    // With a font scale of 1.0 and a scaleX of 12, the relief is drawn at 12 x 1.0 x 0.6 = 7.2.
    // Lines follow their own enlargement and not the scales passed in: a line scale of 2.0 gives
    // 1.2.
    return DrawRelief(painter, rect, scaleX * font * kPseudo3dPrintShare,
                      scaleY * font * kPseudo3dPrintShare, line * kPseudo3dPrintShare);
}

// The extents are filled in before the drawing and the SVG data only after it has succeeded, so
// the picture is complete only when the result is true.
bool CPseudo3dView::CreateMetafilePicture(ViewPicture& picture) {
    const QRect window(QPoint(), size());
    picture.extents = StandardPictureExtents(window.width(), window.height());
    SvgPictureFrame frame;
    frame.drawing = window;
    frame.hundredthsMm = QSize(picture.extents.xExtent, picture.extents.yExtent);
    const std::optional<QByteArray> svg = DrawSvgPicture(frame, [&](QPainter& painter) {
        // Drawn as a printer draws the window: ten picture units a pixel.
        const QRect relief = ReliefRect();
        // The painter shrinks by the factor by which the rectangle grows, so the relief stays in
        // its place. A relief at (20, 30) of 400 x 300 pixels is drawn at (200, 300) with 4000 x
        // 3000 units, and a scale of 0.1 brings it back.
        painter.scale(1.0 / kPseudo3dPictureUnits, 1.0 / kPseudo3dPictureUnits);
        return DrawPrintRect(
            painter,
            QRect(relief.topLeft() * kPseudo3dPictureUnits, relief.size() * kPseudo3dPictureUnits),
            kPseudo3dPictureScale, kPseudo3dPictureScale);
    });
    if (!svg)
        return false;
    picture.svg = *svg;
    return true;
}

// Each step runs only if the one before it succeeded, with `taken` carrying the result. A failure
// anywhere, from opening the clipboard to setting the data, ends in the same error report.
void CPseudo3dView::CopyViewToClipboard() {
    LockDocument();
    if (m_renderer) {
        platform::CClipboard& clipboard = platform::CClipboard::Current();
        const bool opened = clipboard.Open(this);
        bool taken = opened && clipboard.Empty();
        if (taken && IsBitmapMode(m_displayMode)) {
            const QImage bitmap = CreateViewBitmap(false);
            taken = !bitmap.isNull() && clipboard.SetImage(bitmap);
        } else if (taken) {
            ViewPicture picture;
            taken = CreateMetafilePicture(picture) &&
                    clipboard.SetData(QString::fromLatin1(kSvgMimeType), picture.svg);
        }
        // This runs while the clipboard is still open and already holds the picture.
        if (taken)
            CopyToClipboard();
        else
            (void)ReportError(kPseudo3dCopyLowMemory);
        // Close belongs to a successful Open only; if Open failed there is nothing to close.
        if (opened)
            clipboard.Close();
    }
    UnlockDocument();
}

// The base class fills in its data first. The relief's property block is added only when
// StorePrintData succeeds; otherwise the rest goes out without it.
void CPseudo3dView::FillClipboardData(CImageClipboardData& data) {
    CRecordingView::FillClipboardData(data);
    CPropertyArchive archive;
    std::int32_t width = 0, height = 0, flag = 0;
    if (StorePrintData(archive, 0, width, height, flag))
        (void)data.AddPropertyBlock(archive, {width, height, -1, -1, flag});
}

// ---- the print part ------------------------------------------------------------------------

std::optional<ClipRect> CPseudo3dView::GetBitmapTile(std::int32_t tile) {
    // The window prints as one part, number 0. Any other number, or a view without a renderer, has
    // no tile.
    if (tile != 0 || !m_renderer)
        return std::nullopt;
    return ClipRect{0, 0, kPseudo3dPrintSide, kPseudo3dPrintSide};
}

std::optional<PrintTileInfo> CPseudo3dView::GetPrintTile(std::int32_t tile, const ClipRect& page) {
    if (tile != 0 || !m_renderer)
        return std::nullopt;
    const std::optional<Pseudo3dPrintPlace> place = Pseudo3dPrintPart(page);
    if (!place)
        return std::nullopt;
    PrintTileInfo info;
    info.tile = place->tile;
    // One scale serves both directions, so the relief is not stretched to the shape of the page.
    info.scaleX = info.scaleY = place->scale;
    return info;
}

bool CPseudo3dView::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                              double scaleX, double scaleY) {
    if (tile != 0)
        return false;
    // The side is the one GetBitmapTile reports, so the drawing fills the square announced there;
    // the scales act on fonts through DrawPrintRect.
    return DrawPrintRect(painter, QRect(origin, QSize(kPseudo3dPrintSide, kPseudo3dPrintSide)),
                         scaleX, scaleY);
}

bool CPseudo3dView::ShowPrintPropertiesMenu(std::int32_t tile, QWidget* owner, std::int32_t screenX,
                                            std::int32_t screenY) {
    // The part number is tested first, so a request for another part does not load the print
    // properties.
    return tile == 0 && PrintProperties().ShowContextMenu(owner, screenX, screenY);
}

// Fills the archive with a block of heights, axes and render settings from which the relief can be
// drawn again. Width, height and flag are set only on success, so callers must not rely on them
// after false.
bool CPseudo3dView::StorePrintData(CPropertyArchive& archive, std::int32_t part,
                                   std::int32_t& width, std::int32_t& height, std::int32_t& flag) {
    const std::lock_guard lock(m_viewLock);
    const CRenderPropertiesDialog* dialog = Links().Refs().renderProperties;
    HeightMap relief;
    if (part != 0 || !m_renderer || !dialog || !GetReliefData(relief))
        return false;
    const QRect client(QPoint(), size());
    const QRect drawn = GetDrawRect(relief.width, relief.height);
    m_renderer->SetAspectRatio(m_aspectRatio);
    // With no painter this pass gives no picture. It hands the renderer the present window size,
    // drawing rectangle and aspect ratio before SetupAxes stores the axes.
    if (!m_renderer->Draw(nullptr, client, drawn, relief.pixels.data(), relief.width, relief.height,
                          relief.width, -1, -1, -1, true))
        return false;
    CPropertyArchive settings;
    settings.SetStoring();
    // The exchange works on a copy, so the dialog's own properties are not involved in the
    // storing.
    CRenderProperties properties = dialog->Properties();
    if (!m_renderer->SetupAxes(settings) || !properties.Exchange(settings))
        return false;
    ReliefBlock block;
    block.settings = settings.GetBufferCopy();
    const ClipRect region = ToClip(drawn);
    block.region = {region.left, region.top, region.right, region.bottom};
    block.width = relief.width;
    block.height = relief.height;
    // The heights are moved, not copied, as they can be large. The relief must not be read for its
    // pixels after this.
    block.heights = std::move(relief.pixels);
    if (!WriteReliefBlock(block, archive).ok())
        return false;
    // The size reported is the window's, not the relief's: an 800 x 600 window over a 512 x 512
    // relief gives 800 and 600, while the block holds 512 x 512.
    width = client.width();
    height = client.height();
    flag = 1;
    return true;
}

// ---- the value texts -----------------------------------------------------------------------

bool CPseudo3dView::ValueText(bool grid, std::string& text) {
    const ReliefWaitCursor wait;
    HeightMap relief;
    if (!m_renderer || !GetReliefData(relief))
        return false;
    m_renderer->SetAspectRatio(m_aspectRatio);
    const QRect drawn = GetDrawRect(relief.width, relief.height);
    // Must live until the text has been made. It is declared after the cursor object and so ends
    // before it: the units are back before the cursor is.
    const ReliefExportUnits units(*m_renderer, Links().ImageInfo().GetVoxelSizeX(),
                                  Links().ImageInfo().GetVoxelSizeY());
    CSafeString out;
    const bool made = grid ? m_renderer->GetGridText(out, drawn, relief.pixels.data(), relief.width,
                                                     relief.width, relief.height)
                           : m_renderer->GetProfileText(out, drawn, relief.pixels.data(),
                                                        relief.width, relief.width, relief.height);
    if (!made)
        return false;
    // The caller's text is replaced only here, so a failed call leaves it unchanged.
    text.assign(out.View());
    return true;
}

void CPseudo3dView::CopyValues(bool grid) {
    std::string text;
    if (ValueText(grid, text))
        (void)CopyAnalysisText(this, text);
}

void CPseudo3dView::SaveValues(bool grid) {
    std::string text;
    // The text is made before a file name is asked for, so a view without relief data never opens
    // the file dialog. Without a path nothing is written.
    if (!ValueText(grid, text))
        return;
    if (const std::optional<std::string> path = AskAnalysisTextFile(this))
        (void)SaveTableTextFile(*path, text);
}

} // namespace ostra
