// The image list's images as Qt pixmaps: one per cell of IconSizeX x IconSizeY, its mask in the
// alpha channel. The list is named by a handle of the library's table (kind ImageList) while it
// exists, so that other code draws from it by hIml; the handle names nothing once the list is
// destroyed or its owner ends.
#pragma once

#include <support-library/controls/image_list_model.h>

#include <QPixmap>

#include <memory>
#include <vector>

namespace calivox {

class QtImageStore : public ImageStore, public std::enable_shared_from_this<QtImageStore> {
public:
    QtImageStore() = default;
    QtImageStore(const QtImageStore&) = delete;
    QtImageStore& operator=(const QtImageStore&) = delete;
    ~QtImageStore() override;

    std::int32_t create(std::int32_t cx, std::int32_t cy, std::int32_t flags, std::int32_t initial,
                        std::int32_t grow) override;
    void destroy() override;
    int count() const override { return static_cast<int>(m_cells.size()); }
    std::int32_t cornerColour(std::int32_t bitmap) override;
    int addMasked(std::int32_t bitmap, std::int32_t maskColour) override;
    int addIcon(std::int32_t icon) override;
    bool remove(int position) override;
    bool copy(int destination, int source, bool swap) override;

    // The cell at `position` (0 to count() - 1), or a null pixmap.
    QPixmap cell(int position) const;
    int cellWidth() const { return m_cx; }
    int cellHeight() const { return m_cy; }

private:
    std::vector<QPixmap> m_cells;
    std::int32_t m_cx = 16;
    std::int32_t m_cy = 16;
    std::int32_t m_handle = 0;
};

// The store that an image-list handle names, or null.
std::shared_ptr<QtImageStore> imageStoreOf(std::int32_t hIml);

} // namespace calivox
