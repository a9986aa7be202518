// CPrintPageItem: the item's content, its drawing and the data it offers.
#include <data-server/printing/page/print_page_item.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/text_table.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/panels/dialogs/render_properties.h>
#include <data-server/printing/page/svg_entry_check.h>

#include <platform/ui/clipboard.h>
#include <platform/ui/gdi_drawing.h>

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <mutex>
#include <new>

namespace ostra {

struct CPrintPageItem::Content {
    PageItemKind kind = PageItemKind::None;
    std::unique_ptr<CTextTable> table;
    QImage bitmap;
    ReliefBlock relief;
    // The relief's renderer, made from its settings at the first drawing; null when they do
    // not read.
    mutable std::unique_ptr<CPseudo3dRenderer> reliefRenderer;
    // The light and material of an OpenGL relief; null when the block has none.
    mutable std::unique_ptr<CRenderProperties> reliefProperties;
    mutable bool reliefSettingsRead = false;
    QByteArray svg;
    // The picture parsed once, when it was set; a repaint only renders it. Windows and
    // printing may draw one content at a time only.
    std::unique_ptr<QSvgRenderer> renderer;
    mutable std::mutex drawing;
    // The table's cells measured on the last device resolution it was drawn at.
    mutable std::optional<PageTableMeasure> measured;
};

namespace {

using PageItemContent = CPrintPageItem::Content;

// What a data source renders from: the content shared, the geometry as it was.
struct PageItemSnapshot {
    std::shared_ptr<const PageItemContent> content;
    QRect rect;
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool keepsAspect = true;
};

QString ImageBlockMimeType() {
    return QString::fromLatin1(kImageClipboardMimeType);
}

// The largest natural or printed extent an item takes from a clipboard entry, in printer
// pixels (some metres at any printer's resolution): a rectangle of it cannot overflow.
constexpr std::int32_t kLargestEntryExtent = 1 << 20;

// An extent of another program's entry held to 0 ... kLargestEntryExtent; a scaled one keeps
// -1 (none) for any negative value.
std::int32_t EntryExtent(std::int32_t value, bool scaled) {
    if (value < 0)
        return scaled ? -1 : 0;
    return std::min(value, kLargestEntryExtent);
}

std::int32_t TruncatedScaled(std::int32_t natural, double scale) {
    return static_cast<std::int32_t>(natural * scale);
}

std::optional<QByteArray> RenderImageBlock(const PageItemSnapshot& item) {
    const PageItemContent& content = *item.content;
    const ClipboardItemExtent extent{
        item.rect.width(), item.rect.height(), TruncatedScaled(item.rect.width(), item.scaleX),
        TruncatedScaled(item.rect.height(), item.scaleY), item.keepsAspect ? 1 : 0};
    CImageClipboardData data;
    bool added = false;
    switch (content.kind) {
    case PageItemKind::Picture:
        added = data.AddEnhMetaFile({reinterpret_cast<const std::uint8_t*>(content.svg.constData()),
                                     static_cast<std::size_t>(content.svg.size())},
                                    extent);
        break;
    case PageItemKind::Relief: {
        CPropertyArchive archive;
        added = WriteReliefBlock(content.relief, archive).ok() &&
                data.AddPropertyBlock(archive, extent);
        break;
    }
    case PageItemKind::Table:
        added = content.table && data.AddText(*content.table, extent);
        break;
    case PageItemKind::None:
    case PageItemKind::PackedBitmap:
    case PageItemKind::MetafilePicture:
        break;
    }
    if (!added)
        return std::nullopt;
    const auto block = data.Detach();
    return QByteArray(reinterpret_cast<const char*>(block->data()),
                      static_cast<qsizetype>(block->size()));
}

std::optional<QByteArray> RenderPng(const QImage& bitmap) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !bitmap.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}

std::optional<QString> FormatOf(PageItemKind kind) {
    switch (kind) {
    case PageItemKind::Table:
    case PageItemKind::Relief:
    case PageItemKind::Picture:
        return ImageBlockMimeType();
    case PageItemKind::PackedBitmap:
        return QString::fromLatin1(kPageBitmapMimeType);
    case PageItemKind::None:
    case PageItemKind::MetafilePicture:
        break;
    }
    return std::nullopt;
}

std::optional<QByteArray> RenderSnapshot(const PageItemSnapshot& item, const QString& mimeType) {
    if (!item.content || FormatOf(item.content->kind) != mimeType)
        return std::nullopt;
    if (item.content->kind == PageItemKind::PackedBitmap)
        return RenderPng(item.content->bitmap);
    return RenderImageBlock(item);
}

// The relief's renderer, from the settings the block carries (first the renderer's records,
// then the render properties, which the renderer leaves unread); null when they do not read.
// The properties are taken when they read.
std::unique_ptr<CPseudo3dRenderer> ReliefRendererOf(const ReliefBlock& relief,
                                                    std::unique_ptr<CRenderProperties>& lit) {
    CPropertyArchive settings;
    if (relief.settings.empty() ||
        !settings.AttachCopy(relief.settings.data(), relief.settings.size()))
        return nullptr;
    settings.SetLoading();
    auto renderer = std::make_unique<CPseudo3dRenderer>();
    if (!renderer->Serialize(settings))
        return nullptr;
    auto properties = std::make_unique<CRenderProperties>();
    if (properties->Exchange(settings))
        lit = std::move(properties);
    return renderer;
}

// The relief at the page's scales: fonts and borders 0.6 of them, lines 0.3 of their sum. The
// block's region is the part of its heights drawn; the renderer refuses one outside them.
bool DrawRelief(QPainter& painter, const PageItemContent& content, const QRect& target, double sx,
                double sy) {
    if (!content.reliefSettingsRead) {
        content.reliefSettingsRead = true;
        try {
            content.reliefRenderer = ReliefRendererOf(content.relief, content.reliefProperties);
        } catch (const std::bad_alloc&) {
            content.reliefRenderer.reset();
        }
    }
    if (!content.reliefRenderer)
        return false;
    const ReliefBlock& relief = content.relief;
    const std::int64_t width = std::int64_t{relief.region[2]} - relief.region[0];
    const std::int64_t height = std::int64_t{relief.region[3]} - relief.region[1];
    if (width <= 0 || height <= 0 || width > relief.width || height > relief.height)
        return false;
    const QRect region(relief.region[0], relief.region[1], static_cast<int>(width),
                       static_cast<int>(height));
    CPseudo3dRenderer& renderer = *content.reliefRenderer;
    // The OpenGL relief rendered off screen; its filled picture where that cannot be done.
    if (renderer.Mode() == ReliefMode::kOpenGl &&
        renderer.DrawOpenGlOffscreen(painter, nullptr, content.reliefProperties.get(), target,
                                     region, relief.heights.data(), relief.width, relief.height,
                                     relief.width, 0.6 * sx, 0.6 * sy, 0.3 * (sx + sy)))
        return true;
    return renderer.Draw(&painter, target, region, relief.heights.data(), relief.width,
                         relief.height, relief.width, 0.6 * sx, 0.6 * sy, 0.3 * (sx + sy), true);
}

bool DrawPicture(QPainter& painter, QSvgRenderer& renderer, const QRect& target) {
    if (!renderer.isValid())
        return false;
    renderer.render(&painter, QRectF(target));
    return true;
}

} // namespace

CPrintPageItem::CPrintPageItem() = default;
CPrintPageItem::~CPrintPageItem() = default;

void CPrintPageItem::ClearContent() {
    m_content.reset();
    m_drawsScaled = false;
}

bool CPrintPageItem::SetEnhMetaFile(const QByteArray& svg) {
    ClearContent();
    if (svg.isEmpty() || !CheckSvgEntry(svg).ok())
        return false;
    auto renderer = std::make_unique<QSvgRenderer>(svg);
    if (!renderer->isValid())
        return false;
    renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
    auto content = std::make_shared<Content>();
    content->kind = PageItemKind::Picture;
    content->svg = svg;
    content->renderer = std::move(renderer);
    m_content = std::move(content);
    keepsAspect = false;
    return true;
}

bool CPrintPageItem::SetPackedBitmap(const QImage& bitmap) {
    ClearContent();
    if (bitmap.isNull())
        return false;
    auto content = std::make_shared<Content>();
    content->kind = PageItemKind::PackedBitmap;
    content->bitmap = bitmap.copy();
    m_content = std::move(content);
    return true;
}

bool CPrintPageItem::SetPseudo3d(std::span<const std::uint8_t> block) {
    ClearContent();
    auto relief = ReadReliefBlock(block);
    if (!relief.ok())
        return false;
    auto content = std::make_shared<Content>();
    content->kind = PageItemKind::Relief;
    content->relief = std::move(*relief);
    m_content = std::move(content);
    m_drawsScaled = true;
    return true;
}

bool CPrintPageItem::SetTable(const CTextTable& table) {
    ClearContent();
    auto content = std::make_shared<Content>();
    content->kind = PageItemKind::Table;
    content->table = std::make_unique<CTextTable>();
    if (!content->table->Copy(table))
        return false;
    m_content = std::move(content);
    return true;
}

bool CPrintPageItem::SetFromClipboardEntry(const CImageClipboardData& data, std::int32_t n) {
    ClearContent();
    const auto header = data.GetItem(n);
    if (!header || !data.GetBlock())
        return false;
    ClipboardItemExtent extent = header->extent;
    bool set = false;
    switch (header->itemType) {
    case kClipboardPicture: {
        std::vector<std::uint8_t> bytes;
        set = data.GetEnhMetaFile(n, bytes, extent) &&
              SetEnhMetaFile(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<qsizetype>(bytes.size())));
        break;
    }
    case kClipboardPropertyBlock: {
        // A header that ends the chain (too short, running past the block) keeps its type:
        // only an entry the block gives out is read, from the bytes it gives.
        CPropertyArchive archive;
        if (!data.GetPropertyBlock(n, archive, extent))
            break;
        const ImageClipboardBlock& block = *data.GetBlock();
        set = SetPseudo3d(std::span(block).subspan(header->offset + header->headerSize,
                                                   header->totalSize - header->headerSize));
        break;
    }
    case kClipboardText: {
        CTextTable table;
        set = data.GetText(n, table, extent) && SetTable(table);
        break;
    }
    default:
        break;
    }
    if (!set)
        return false;
    extent = {EntryExtent(extent.width, false), EntryExtent(extent.height, false),
              EntryExtent(extent.scaledWidth, true), EntryExtent(extent.scaledHeight, true),
              extent.option};
    rect = QRect(0, 0, extent.width, extent.height);
    scaleX = extent.scaledWidth >= 0 && extent.width > 0
                 ? static_cast<double>(extent.scaledWidth) / extent.width
                 : 1.0;
    scaleY = extent.scaledHeight >= 0 && extent.height > 0
                 ? static_cast<double>(extent.scaledHeight) / extent.height
                 : 1.0;
    keepsAspect = extent.option != 0;
    return true;
}

PageItemKind CPrintPageItem::Kind() const {
    return m_content ? m_content->kind : PageItemKind::None;
}

const CTextTable* CPrintPageItem::Table() const {
    return Kind() == PageItemKind::Table ? m_content->table.get() : nullptr;
}

const QImage* CPrintPageItem::PackedBitmap() const {
    return Kind() == PageItemKind::PackedBitmap ? &m_content->bitmap : nullptr;
}

const ReliefBlock* CPrintPageItem::Relief() const {
    return Kind() == PageItemKind::Relief ? &m_content->relief : nullptr;
}

const QByteArray* CPrintPageItem::Picture() const {
    return Kind() == PageItemKind::Picture ? &m_content->svg : nullptr;
}

QRect CPrintPageItem::ScaledRect() const {
    return QRect(rect.x(), rect.y(), TruncatedScaled(rect.width(), scaleX),
                 TruncatedScaled(rect.height(), scaleY));
}

bool CPrintPageItem::Draw(QPainter* painter, const QRect& target, double sx, double sy) const {
    if (!painter)
        return false;
    if (target.isEmpty() || sx <= 0.0 || sy <= 0.0)
        return true;
    const std::unique_lock lock =
        m_content ? std::unique_lock(m_content->drawing) : std::unique_lock<std::mutex>();
    switch (Kind()) {
    case PageItemKind::Table:
        return DrawTable(*painter, target, *m_content->table, kPageTableFontFace,
                         kPageTableFontSize, &m_content->measured);
    case PageItemKind::PackedBitmap:
        return platform::DrawBitmapStretched(*painter, m_content->bitmap, target);
    case PageItemKind::Relief:
        return DrawRelief(*painter, *m_content, target, sx, sy);
    case PageItemKind::Picture:
        return DrawPicture(*painter, *m_content->renderer, target);
    case PageItemKind::None:
    case PageItemKind::MetafilePicture:
        break;
    }
    return false;
}

std::optional<QString> CPrintPageItem::OfferedFormat() const {
    return FormatOf(Kind());
}

std::unique_ptr<QMimeData> CPrintPageItem::PrepareDataSource() const {
    const auto format = OfferedFormat();
    if (!format)
        return nullptr;
    auto data = std::make_unique<platform::CClipboardMimeData>();
    PageItemSnapshot snapshot{m_content, rect, scaleX, scaleY, keepsAspect};
    data->SetOnDemand(*format, [snapshot, format = *format] {
        return RenderSnapshot(snapshot, format).value_or(QByteArray());
    });
    return data;
}

std::optional<QByteArray> CPrintPageItem::RenderData(const QString& mimeType) const {
    return RenderSnapshot({m_content, rect, scaleX, scaleY, keepsAspect}, mimeType);
}

} // namespace ostra
