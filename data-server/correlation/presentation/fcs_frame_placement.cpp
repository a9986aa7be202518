// Correlation frame placement.
#include <data-server/correlation/presentation/fcs_frame_placement.h>

#include <data-server/core/profile.h>

#include <algorithm>
#include <vector>

namespace ostra {

namespace {

constexpr const char* kFirstSection = "FirstFcsDocument";
constexpr const char* kOpenedSection = "MROpenedFcsDocument";
constexpr const char* kSizeX = "WindowSizeX";
constexpr const char* kSizeY = "WindowSizeY";
constexpr const char* kCentreX = "WindowCenterX";
constexpr const char* kCentreY = "WindowCenterY";
constexpr std::int32_t kMaximumSize = 2000;
// Stands for "no centre stored". It lies inside the limits below, so the range check of the read
// lets it through, and far enough down to stay recognisable after a caption height is added.
constexpr std::int32_t kNoCentre = -30000;
constexpr std::int32_t kCentreLimit = 100000;

std::int32_t ReadSize(const char* key) {
    return GetProfileLong(kFirstSection, key, 0, 0, kMaximumSize);
}

std::int32_t ReadCentre(const char* section, const char* key) {
    return GetProfileLong(section, key, kNoCentre, -kCentreLimit, kCentreLimit);
}

// Rounds up for a non-negative a and a positive b: 3000 over 1920 gives 4919 / 1920 = 2.
std::int32_t CeilDiv(std::int32_t a, std::int32_t b) {
    return (a + b - 1) / b;
}

} // namespace

// Only the tiled path reads and clears `firstPlacement`; the early returns leave it as it was.
FrameRect FcsPlacementArea(const FcsPlacementSurface& s, const FrameRect& frame,
                           bool& firstPlacement) {
    if (s.inMdiClient)
        return s.mdiClient;
    std::int32_t screenWidth = s.screenWidth;
    // A 3840 x 1080 desktop reported as one screen is wider than 2 x 1080, so it is cut into two
    // tiles of 1920.
    if (s.screenWidth == s.desktopWidth && s.screenHeight == s.desktopHeight &&
        s.screenWidth > 2 * s.screenHeight)
        screenWidth = s.desktopWidth / 2;
    // Screen sizes of zero or less must leave here, since they are divisors below. A desktop no
    // larger than one screen needs no tiles.
    if (screenWidth <= 0 || s.screenHeight <= 0 ||
        (s.desktopWidth <= screenWidth && s.desktopHeight <= s.screenHeight))
        return s.desktop;
    const std::int32_t columns = CeilDiv(s.desktopWidth, screenWidth);
    const std::int32_t rows = CeilDiv(s.desktopHeight, s.screenHeight);
    std::vector<FrameRect> tiles;
    for (std::int32_t row = 0; row < rows; ++row)
        for (std::int32_t column = 0; column < columns; ++column) {
            // Tiles are listed row by row from the top left, so with two or more columns the
            // second tile is the one to the right of the first.
            const std::int32_t left = s.desktop.left + column * screenWidth;
            const std::int32_t top = s.desktop.top + row * s.screenHeight;
            tiles.push_back({left, top, left + screenWidth, top + s.screenHeight});
        }
    // The flag must reach the choice of tile before it is cleared in the next step.
    const auto tile = PlacementTile(tiles, firstPlacement, frame);
    firstPlacement = false;
    return tile ? *tile : s.desktop;
}

FcsStoredPlacement ReadFcsStoredPlacement(bool otherDocumentsOpen, std::int32_t captionHeight) {
    FcsStoredPlacement stored;
    // The size comes from the first frame's section even when other documents are open; only the
    // centre changes its section.
    stored.size = {ReadSize(kSizeX), ReadSize(kSizeY)};
    const char* section = otherDocumentsOpen ? kOpenedSection : kFirstSection;
    std::int32_t x = ReadCentre(section, kCentreX);
    std::int32_t y = ReadCentre(section, kCentreY);
    // The offset sets each new document's frame off from the last one. A missing centre stays
    // missing: -30000 plus a caption of 20 is -29980, still below the -10000 limit.
    if (otherDocumentsOpen) {
        x += captionHeight;
        y += captionHeight;
    }
    stored.centre = StoredCentre(x, y);
    return stored;
}

FrameRect ApplyStoredPlacement(const FrameRect& frame, const FcsStoredPlacement& stored) {
    // Without a centre the stored size is ignored too.
    if (!stored.centre)
        return frame;
    FrameRect r = frame;
    // The stored size can only enlarge the frame, so the default of 0 for a missing entry changes
    // nothing.
    r.right = r.left + std::max(r.Width(), stored.size.width);
    r.bottom = r.top + std::max(r.Height(), stored.size.height);
    return CentredOn(r, *stored.centre);
}

// Leaves the last opened frame's section alone; StoreFcsOpenedCentre writes that one.
void StoreFcsFrameGeometry(const FrameRect& frame) {
    (void)WriteProfileLong(kFirstSection, kSizeX, frame.Width());
    (void)WriteProfileLong(kFirstSection, kSizeY, frame.Height());
    (void)WriteProfileLong(kFirstSection, kCentreX, frame.Centre().x);
    (void)WriteProfileLong(kFirstSection, kCentreY, frame.Centre().y);
}

void StoreFcsOpenedCentre(FramePoint centre) {
    (void)WriteProfileLong(kOpenedSection, kCentreX, centre.x);
    (void)WriteProfileLong(kOpenedSection, kCentreY, centre.y);
}

// Example: the right edges of the old and new view are at 800 and 780, so the frame moves 20 to
// the right. If 500 is wanted and the new view is 450 wide, the left edge then goes 50 further
// left while the right edge stays.
FrameRect GrowFrameForView(const FrameRect& frame, const FrameRect& oldView,
                           const FrameRect& newView, ControlSize wanted) {
    const std::int32_t dx = oldView.right - newView.right;
    const std::int32_t dy = oldView.top - newView.top;
    FrameRect r{frame.left + dx, frame.top + dy, frame.right + dx, frame.bottom + dy};
    r.left -= wanted.width - newView.Width();
    r.bottom += wanted.height - newView.Height();
    return r;
}

// Each edge is corrected on its own: if a bar pushes the pane's top from 100 to 130, the frame's
// top rises by 30 and its other edges stay.
FrameRect KeepPaneInPlace(const FrameRect& frame, const FrameRect& before, const FrameRect& after) {
    return {frame.left + before.left - after.left, frame.top + before.top - after.top,
            frame.right + before.right - after.right, frame.bottom + before.bottom - after.bottom};
}

// The order decides what shows when the frame is larger than the area, because the top and left
// corrections come last and win. With an area from 0 to 1000, a frame from 100 to 1300 first moves
// to -200 to 1000, then to 0 to 1200. Its size never changes.
FrameRect ShiftIntoArea(const FrameRect& frame, const FrameRect& area) {
    FrameRect r = frame;
    auto shift = [&r](std::int32_t dx, std::int32_t dy) {
        r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    };
    if (r.bottom > area.bottom)
        shift(0, area.bottom - r.bottom);
    if (r.right > area.right)
        shift(area.right - r.right, 0);
    if (r.top < area.top)
        shift(0, area.top - r.top);
    if (r.left < area.left)
        shift(area.left - r.left, 0);
    return r;
}

} // namespace ostra
