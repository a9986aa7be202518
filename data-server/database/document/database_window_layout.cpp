// Database window placement and bar layouts.
#include <data-server/database/document/database_window_layout.h>

#include <data-server/core/profile.h>

#include <algorithm>
#include <optional>

namespace ostra {

namespace {

constexpr const char* kCentreX = "WindowCenterX";
constexpr const char* kCentreY = "WindowCenterY";
// Lies within -kLimit ... kLimit, so it is itself a value the range accepts.
constexpr std::int32_t kNotStored = -30000;
constexpr std::int32_t kLimit = 100000;

std::optional<FramePoint> ReadCentre(const char* section) {
    return StoredCentre(GetProfileLong(section, kCentreX, kNotStored, -kLimit, kLimit),
                        GetProfileLong(section, kCentreY, kNotStored, -kLimit, kLimit));
}

void WriteCentre(const char* section, FramePoint centre) {
    (void)WriteProfileLong(section, kCentreX, centre.x);
    (void)WriteProfileLong(section, kCentreY, centre.y);
}

FrameRect Shifted(const FrameRect& r, std::int32_t dx, std::int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

} // namespace

// Moves the window without changing its size. With no stored centre it keeps its given position
// and is only brought inside the desktop.
FrameRect PlaceOpenedDatabaseWindow(const FrameRect& window, bool othersOpen,
                                    std::int32_t captionHeight, const FrameRect& desktop) {
    FrameRect placed = window;
    std::optional<FramePoint> centre =
        ReadCentre(othersOpen ? kOpenedDatabaseWindowSection : kMovedDatabaseWindowSection);
    // One caption height right and down of the stored centre, so the new window leaves the caption
    // of the earlier one in view.
    if (centre && othersOpen) {
        centre->x += captionHeight;
        centre->y += captionHeight;
    }
    if (centre)
        placed = CentredOn(placed, *centre);
    // Right is corrected before left and bottom before top, so the top left corner wins when the
    // window is larger than the desktop. On a desktop 0 ... 1000, a window 100 ... 1300 goes to
    // -200 ... 1000 and then to 0 ... 1200.
    if (placed.right > desktop.right)
        placed = Shifted(placed, desktop.right - placed.right, 0);
    if (placed.left < desktop.left)
        placed = Shifted(placed, desktop.left - placed.left, 0);
    if (placed.bottom > desktop.bottom)
        placed = Shifted(placed, 0, desktop.bottom - placed.bottom);
    if (placed.top < desktop.top)
        placed = Shifted(placed, 0, desktop.top - placed.top);
    return placed;
}

void StoreOpenedDatabaseWindowCentre(const FrameRect& window) {
    WriteCentre(kOpenedDatabaseWindowSection, window.Centre());
}

void StoreMovedDatabaseWindowCentre(const FrameRect& window) {
    WriteCentre(kMovedDatabaseWindowSection, window.Centre());
}

std::array<FrameRect, 4> StatusFieldRects(const FrameRect& client) {
    const FrameRect inner{client.left + 5, client.top + 5, client.right - 5, client.bottom - 5};
    // The 15 are the three gaps of 5 between four fields. A client 200 wide leaves 190 inside, so
    // each field gets 175 / 4 = 43; a very narrow client gives 0 instead of a negative width.
    const std::int32_t width = std::max((inner.Width() - 15) / 4, 0);
    std::array<FrameRect, 4> fields;
    std::int32_t x = inner.left;
    for (FrameRect& field : fields) {
        field = {x, inner.top, x + width, inner.bottom};
        x += width + 5;
    }
    // The last field takes the rest of the division: in that client it runs from 149 to 195
    // instead of 192. It never ends left of its own start.
    fields[3].right = std::max(inner.right, fields[3].left);
    return fields;
}

NavigationBarLayout LayOutNavigationBar(const NavigationBarItems& items, std::int32_t wantedWidth,
                                        std::int32_t frameClientWidth, bool showStrips) {
    NavigationBarLayout layout;
    NavigationBarItems& placed = layout.items;
    placed = items;
    // Left to right order on the bar. The pointers refer to the copy in the layout, so the
    // caller's items stay unchanged.
    FrameRect* order[] = {&placed.label,      &placed.edit,   &placed.countLabel,
                          &placed.firstStrip, &placed.slider, &placed.secondStrip};
    for (const FrameRect* item : order)
        layout.height = std::max(layout.height, item->Height());
    // One pixel above and below the tallest item. With a tallest item of 20 the bar is 22 high,
    // and an item of 13 starts at (22 - 13) / 2 = 4.
    layout.height += 2;
    std::int32_t x = 4;
    for (FrameRect* item : order) {
        const std::int32_t w = item->Width();
        const std::int32_t h = item->Height();
        const std::int32_t top = (layout.height - h) / 2;
        *item = {x, top, x + w, top + h};
        x = item->right + 4;
    }
    const std::int32_t widenTo = frameClientWidth + 2 - 60;
    // Only the slider grows; the second strip keeps its width and moves along. For a frame client
    // of 600 the strip should end at 542, so one ending at 400 moves by 142. In a narrower frame
    // the items keep their widths.
    if (widenTo > placed.secondStrip.right) {
        const std::int32_t more = widenTo - placed.secondStrip.right;
        placed.slider.right += more;
        placed.secondStrip.left += more;
        placed.secondStrip.right += more;
    }
    layout.width = std::max(wantedWidth, placed.secondStrip.right + 60);
    // Emptied only after the width is set, so the bar is equally wide with and without the strips.
    if (!showStrips)
        placed.firstStrip = placed.slider = placed.secondStrip = FrameRect{};
    return layout;
}

} // namespace ostra
