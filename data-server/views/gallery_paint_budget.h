// One paint of the gallery's tiles within its time budget: the tiles in the update region are
// drawn in index order until 200 ms have passed since the paint began; every later one is
// deferred (filled black and requested from the tile worker). The clock is the caller's, so a
// test steps it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ostra {

inline constexpr std::int64_t kGalleryPaintBudgetMs = 200;

struct GalleryPaintSteps {
    std::function<std::int64_t()> nowMs;
    // Whether tile i (or its strip) lies in the update region.
    std::function<bool(std::uint32_t)> inUpdate;
    // Draws tile i at once; false when it could not be drawn.
    std::function<bool(std::uint32_t)> draw;
    // Fills tile i and its strip black and asks the worker for it.
    std::function<void(std::uint32_t)> defer;
    // Draws the separator line right of and below tile i; false when it failed.
    std::function<bool(std::uint32_t)> separator;
};

struct GalleryPaintResult {
    std::vector<std::uint32_t> drawn;
    std::vector<std::uint32_t> deferred;
    // A separator failed: the loop ended and the caller fills the client area white.
    bool separatorFailed = false;
};

// `drawSeparators` is the "background erased" state: only then are separators drawn.
GalleryPaintResult PaintGalleryTiles(std::uint32_t tileCount, bool drawSeparators,
                                     const GalleryPaintSteps& steps);

} // namespace ostra
