// The off-screen buffer's sizing rules.
#include <data-server/graphics/relief/dib_buffer.h>

#include <data-server/core/error_report.h>

#include <algorithm>

namespace ostra {
namespace {

// "Invalid parameter on painting image."
constexpr ErrorCodeWord kInvalidParameter = 0x1200701B;

} // namespace

// The steps are validate, reuse, then reallocate. A reused image keeps its old pixels, so the
// caller must paint over them. BytesPerPixel is read here, and a changed value forces a new image
// through the format test.
bool CDibBuffer::Create(const QRect& rect, bool quiet, bool exact) {
    // Widened before multiplying: 65536 x 65536 would overflow an int and might slip under the
    // limit.
    const std::int64_t pixels = std::int64_t{rect.width()} * rect.height();
    if (rect.x() != 0 || rect.y() != 0 || rect.width() < 0 || rect.height() < 0 ||
        pixels > kMaxPixels || (BytesPerPixel != 1 && BytesPerPixel != 3)) {
        Release();
        (void)ReportError(QuietIf(quiet, kInvalidParameter));
        return false;
    }
    const int w = rect.width(), h = rect.height();
    const QImage::Format format =
        BytesPerPixel == 1 ? QImage::Format_Grayscale8 : QImage::Format_BGR888;
    const bool fits = exact ? m_image.width() == w && m_image.height() == h
                            : w <= m_image.width() && h <= m_image.height();
    if (!m_image.isNull() && m_image.format() == format && fits) {
        m_usedWidth = w;
        m_usedHeight = h;
        return true;
    }
    // Each side grows separately and is read before Release clears it: a 300 x 100 buffer asked
    // for 200 x 150 becomes 300 x 150.
    const int newWidth = exact ? w : std::max(w, m_image.width());
    const int newHeight = exact ? h : std::max(h, m_image.height());
    Release();
    // A QImage with a zero side is null, so an empty request gets one pixel there while the used
    // size stays 0.
    m_image = QImage(std::max(1, newWidth), std::max(1, newHeight), format);
    if (m_image.isNull()) {
        (void)ReportError(QuietIf(quiet, ErrorCode::kLowMemory));
        return false;
    }
    m_usedWidth = w;
    m_usedHeight = h;
    return true;
}

void CDibBuffer::Release() {
    m_image = QImage();
    m_usedWidth = m_usedHeight = 0;
}

} // namespace ostra
