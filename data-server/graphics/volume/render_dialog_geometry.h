// The geometry the 3-D window's render dialogs share: rectangles and sizes in dialog pixels, and
// the channel buttons, one per channel and "All", that the "3D Rendering" and "Threshold" dialogs
// lay out alike.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

struct DefineRect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const DefineRect&) const = default;
};
struct DefineSize {
    int width = 0, height = 0;
};

// The buttons of `channels` channels (at most 8) and, last, "All", in the row from `left` of
// `width` pixels: up to four channels one row of channels + 1 equal buttons with "All" taking
// what is left; five to eight two rows of four buttons of a fifth of the width each with "All"
// to their right, as high as both rows. Empty below two channels.
std::vector<DefineRect> PlaceChannelButtons(int left, int top, int width, int buttonHeight,
                                            int channels);
// How high the buttons of PlaceChannelButtons stand: one or two button heights.
int ChannelButtonsHeight(int buttonHeight, int channels);

} // namespace ostra
