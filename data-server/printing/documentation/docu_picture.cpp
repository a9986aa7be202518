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
