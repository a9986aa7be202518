// The image list's pixmaps.
#include <support-library/controls/ui/qt_image_store.h>

#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/pixmaps.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace calivox {

// Frees the handle too, since the table's weak entry does not end by itself with the object.
QtImageStore::~QtImageStore() {
    destroy();
}

// The old list goes first, so a refused size (outside 1 to 4096) returns 0 and leaves no list at
// all, not the previous one.
std::int32_t QtImageStore::create(std::int32_t cx, std::int32_t cy, std::int32_t /*flags*/,
                                  std::int32_t /*initial*/, std::int32_t /*grow*/) {
    destroy();
    if (cx < 1 || cy < 1 || cx > 4096 || cy > 4096)
        return 0;
    m_cx = cx;
    m_cy = cy;
    // The store must already be owned by a shared_ptr, or weak_from_this gives an empty pointer. A
    // weak entry lets the list end with its owner.
    m_handle = handleTable().addWeak(HandleKind::ImageList, weak_from_this());
    return m_handle;
}

void QtImageStore::destroy() {
    m_cells.clear();
    if (m_handle != 0)
        (void)handleTable().free(m_handle);
    // Zero marks that no list exists: it makes a second destroy harmless and has addMasked and
    // addIcon answer -1.
    m_handle = 0;
}

std::int32_t QtImageStore::cornerColour(std::int32_t bitmap) {
    const auto pixmap = pixmapOf(bitmap, HandleKind::Bitmap);
    if (!pixmap || pixmap->isNull())
        return kNoColour;
    return refOfColour(pixmap->toImage().pixelColor(0, 0));
}

// Cuts the bitmap's top row into cells and returns the position of the first. With 16-pixel cells,
// a bitmap 50 wide gives 3 cells and its last 2 columns are dropped; added to a list of 4, they
// become 4 to 6 and the result is 4.
int QtImageStore::addMasked(std::int32_t bitmap, std::int32_t maskColour) {
    const auto pixmap = pixmapOf(bitmap, HandleKind::Bitmap);
    if (m_handle == 0 || !pixmap || pixmap->isNull())
        return -1;
    const QImage image = pixmap->toImage().convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off here and in the comparison, so only red, green and blue decide whether a
    // pixel is transparent.
    const QRgb mask = colourOfRef(maskColour).rgb() & RGB_MASK;
    const int first = count();
    // A bitmap narrower than one cell still gives one.
    const int cells = std::max(1, image.width() / m_cx);
    for (int i = 0; i < cells; ++i) {
        QImage cell = image.copy(i * m_cx, 0, m_cx, m_cy); // beyond the bitmap: transparent
        if (maskColour != kNoColour) {
            for (int y = 0; y < cell.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
                for (int x = 0; x < cell.width(); ++x)
                    if ((line[x] & RGB_MASK) == mask)
                        line[x] = 0;
            }
        }
        m_cells.push_back(QPixmap::fromImage(std::move(cell)));
    }
    return first;
}

// Returns the new cell's position. An icon of another size is stretched to fill the cell, without
// keeping its proportions.
int QtImageStore::addIcon(std::int32_t icon) {
    const auto pixmap = pixmapOf(icon, HandleKind::Icon);
    if (m_handle == 0 || !pixmap || pixmap->isNull())
        return -1;
    m_cells.push_back(
        pixmap->size() == QSize(m_cx, m_cy)
            ? *pixmap
            : pixmap->scaled(m_cx, m_cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return count() - 1;
}

bool QtImageStore::remove(int position) {
    if (position < 0 || position >= count())
        return false;
    // Later cells move down by one, so positions held elsewhere shift: after removing 1, the
    // former 2 is 1.
    m_cells.erase(m_cells.begin() + position);
    return true;
}

// Exchanges the two cells when `swap` is set, otherwise overwrites the destination. The count
// stays the same either way.
bool QtImageStore::copy(int destination, int source, bool swap) {
    if (destination < 0 || destination >= count() || source < 0 || source >= count())
        return false;
    auto& to = m_cells[static_cast<std::size_t>(destination)];
    auto& from = m_cells[static_cast<std::size_t>(source)];
    if (swap)
        std::swap(to, from);
    else
        to = from;
    return true;
}

QPixmap QtImageStore::cell(int position) const {
    if (position < 0 || position >= count())
        return {};
    return m_cells[static_cast<std::size_t>(position)];
}

// The result shares ownership, so the store lives at least as long as the caller holds it.
std::shared_ptr<QtImageStore> imageStoreOf(std::int32_t hIml) {
    return handleTable().find<QtImageStore>(hIml, HandleKind::ImageList);
}

} // namespace calivox
