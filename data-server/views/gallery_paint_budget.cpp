#include <data-server/views/gallery_paint_budget.h>

namespace ostra {

GalleryPaintResult PaintGalleryTiles(std::uint32_t tileCount, bool drawSeparators,
                                     const GalleryPaintSteps& steps) {
    GalleryPaintResult result;
    const std::int64_t start = steps.nowMs();
    for (std::uint32_t i = 0; i < tileCount; ++i) {
        if (steps.inUpdate && !steps.inUpdate(i))
            continue;
        if (steps.nowMs() > start + kGalleryPaintBudgetMs) {
            // The fill is part of the deferral: a tile left undrawn never shows stale pixels.
            steps.defer(i);
            result.deferred.push_back(i);
        } else if (steps.draw(i)) {
            result.drawn.push_back(i);
        }
        if (drawSeparators && steps.separator && !steps.separator(i)) {
            result.separatorFailed = true;
            break;
        }
    }
    return result;
}

} // namespace ostra
