// CDocuPicture: recorded picture bytes in and out, and the cached screen image.
#include <data-server/printing/documentation/docu_picture.h>

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace ostra {

namespace {

// A recorded picture starts with this tag and a format version.
constexpr char kPictureTag[] = "QPIC";
constexpr std::size_t kPictureHeaderBytes = 4 + 4;

int rectRightOf(const QRect& r) {
    return r.x() + r.width();
}

int rectBottomOf(const QRect& r) {
    return r.y() + r.height();
}

} // namespace

std::optional<DocuContent> CDocuPicture::Save() const {
    if (m_picture.isNull())
        return std::nullopt;
    const char* bytes = m_picture.data();
    return DocuContent(bytes, bytes + m_picture.size());
}

bool CDocuPicture::Load(std::span<const std::uint8_t> content) {
    if (content.size() < kPictureHeaderBytes || std::memcmp(content.data(), kPictureTag, 4) != 0 ||
        content.size() > UINT32_MAX)
        return false;
    QPicture picture;
    picture.setData(reinterpret_cast<const char*>(content.data()),
                    static_cast<std::uint32_t>(content.size()));
    if (picture.isNull())
        return false;
    m_picture = picture;
    DropScreenImage();
    return true;
}

bool CDocuPicture::SetPicture(const QPicture& picture) {
    if (picture.isNull())
        return false;
    const char* bytes = picture.data();
    return Load({reinterpret_cast<const std::uint8_t*>(bytes), picture.size()});
}

bool CDocuPicture::Draw(QPainter& painter, const QRect& update, const QRect& item, QSize cell,
                        const QFont& /*font*/, bool inverse) {
    const QRect area(item.left() * cell.width(), item.top() * cell.height(),
                     item.width() * cell.width(), item.height() * cell.height());
    const QRect clip(update.left() * cell.width(), update.top() * cell.height(),
                     update.width() * cell.width(), update.height() * cell.height());
    if (area.isEmpty() || rectRightOf(area) <= clip.left() || area.left() >= rectRightOf(clip) ||
        rectBottomOf(area) <= clip.top())
        return false;
    const QSize size(static_cast<int>(m_width * cell.width()),
                     static_cast<int>(m_height * cell.height()));
    if (size.isEmpty())
        return false;
    const QImage& image = ScreenImage(size);
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.fillRect(area, inverse ? Qt::black : Qt::white);
    if (inverse) {
        QImage inverted = image.copy();
        inverted.invertPixels();
        painter.drawImage(area.topLeft(), inverted);
    } else {
        painter.drawImage(area.topLeft(), image);
    }
    painter.restore();
    return true;
}

bool CDocuPicture::Print(QPainter& painter, QSize /*cell*/, const QRect& /*clip*/,
                         const QRectF& item, int /*penWidth*/) const {
    const QRect bounds = m_picture.boundingRect();
    if (m_picture.isNull() || bounds.isEmpty() || item.isEmpty())
        return false;
    painter.save();
    // The picture's own extent fills the rectangle, as a picture's window fills its viewport.
    painter.translate(item.topLeft());
    painter.scale(item.width() / bounds.width(), item.height() / bounds.height());
    painter.translate(-bounds.topLeft());
    // A picture plays back enlarged by the device's resolution over its own (a 300-dpi printer's
    // over the screen's); undone here, so that its extent alone decides its size.
    if (const QPaintDevice* device = painter.device();
        device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(static_cast<double>(m_picture.logicalDpiX()) / device->logicalDpiX(),
                      static_cast<double>(m_picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, m_picture);
    painter.restore();
    return true;
}

const QImage& CDocuPicture::ScreenImage(QSize size) {
    if (!m_screen.isNull() && m_screen.size() == size)
        return m_screen;
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRect bounds = m_picture.boundingRect();
    if (bounds.width() > 0 && bounds.height() > 0) {
        // The picture's own extent fills the image, as a picture's window fills its viewport.
        painter.scale(static_cast<double>(size.width()) / bounds.width(),
                      static_cast<double>(size.height()) / bounds.height());
        painter.translate(-bounds.topLeft());
    }
    painter.drawPicture(0, 0, m_picture);
    painter.end();
    m_screen = image;
    return m_screen;
}

} // namespace ostra
