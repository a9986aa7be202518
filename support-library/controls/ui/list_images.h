// The windows layer's image-list routines (mWinAPI) that the popup menus draw with: an image of a
// list by its handle into a device context, transparent, selected (half the highlight colour)
// or focused (a quarter of it), or in the disabled look at a size; and whether the screen shows
// true colours.
#pragma once

#include <cstdint>

namespace calivox::mWinAPI {

// Nothing for a handle of no list, an index beyond it, or a context without pixels.
void DrawListImage(std::int32_t hdc, std::int32_t hIml, int index, int x, int y, bool selected,
                   bool cut);
void DrawDisabledImage(std::int32_t hdc, std::int32_t hIml, int index, int x, int y, int size);
// More than 8 bits a pixel; the answer is kept for the thread until `force` asks again.
bool IsTrueColorDisplay(bool force);

} // namespace calivox::mWinAPI
