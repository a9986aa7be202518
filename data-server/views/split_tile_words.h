// Which picture each tile of the time-image and split windows shows: the display-kind preset
// of its format word and the channel a single-channel tile shows, one table for every form.
// Tiles before the last of a split form show one channel each (the tile's index); the last, or
// the only tile of the single-tile forms, shows all channels mixed.
#pragma once

#include <cstdint>

namespace ostra {

enum class TileForm : std::int32_t {
    kXt,      // x across, time down
    kTx,      // time across, x down
    kSplitXt, // one x-t tile per channel, then the mixed one
    kSplitTx,
    kSplit,             // one plane per channel, then the mixed one
    kSplitLinePerPlane, // the same for images of one line per plane (x across, z down)
};

struct TileWord {
    int preset = 0;           // IPainterDisplayKind's preset
    std::int32_t channel = 0; // the single channel, for single-channel presets
    bool mixed = true;        // the tile shows every channel
};

// The word of tile `tile` of `count` (count = channels + 1 for the split forms, 1 otherwise).
TileWord TileWordOf(TileForm form, std::uint32_t tile, std::uint32_t count);

// Whether the form shows one tile per channel beside the mixed one.
bool IsSplitForm(TileForm form);

} // namespace ostra
