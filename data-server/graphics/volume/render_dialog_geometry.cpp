// The render dialogs' channel buttons.
#include <data-server/graphics/volume/render_dialog_geometry.h>

#include <algorithm>

namespace ostra {

namespace {
// Must stay at most twice kOneRow: the height of "All" and ChannelButtonsHeight both assume no
// more than two rows.
constexpr int kMostChannels = 8;
constexpr int kOneRow = 4;
} // namespace

std::vector<DefineRect> PlaceChannelButtons(int left, int top, int width, int buttonHeight,
                                            int channels) {
    std::vector<DefineRect> places;
    channels = std::min(channels, kMostChannels);
    if (channels < 2)
        return places;
    if (channels <= kOneRow) {
        const int w = width / (channels + 1);
        for (int i = 0; i < channels; ++i)
            places.push_back({left + i * w, top, w, buttonHeight});
        // Takes the division's remainder so the row ends exactly at left + width: width 203 with 4
        // channels gives w = 40 and an "All" 43 wide.
        places.push_back({left + channels * w, top, width - channels * w, buttonHeight});
    } else {
        const int w = width / (kOneRow + 1);
        // Channel index 5 lands in column 1 of the second row.
        for (int i = 0; i < channels; ++i)
            places.push_back(
                {left + (i % kOneRow) * w, top + (i / kOneRow) * buttonHeight, w, buttonHeight});
        places.push_back({left + kOneRow * w, top, width - kOneRow * w, 2 * buttonHeight});
    }
    return places;
}

int ChannelButtonsHeight(int buttonHeight, int channels) {
    if (channels < 2)
        return 0;
    // Needs no clamp to kMostChannels, since larger counts also give two rows.
    return channels > kOneRow ? 2 * buttonHeight : buttonHeight;
}

} // namespace ostra
