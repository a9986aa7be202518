// The channel-button cells and the plot mapping of the lookup-table editor.
#include <data-server/panels/dialogs/lut_editor_layout.h>

#include <algorithm>

namespace ostra {

namespace {
// Matches the eight channel ids that the editor's OnCommand accepts.
constexpr std::int32_t kMaxChannelButtons = 8;
constexpr std::int32_t kOneRowChannels = 4;
} // namespace

LutChannelCells LayOutLutChannelCells(const DialogRect& row, std::int32_t channels) {
    LutChannelCells cells;
    // A negative count is laid out as 0 and one above 8 as 8.
    const std::int32_t n = std::clamp(channels, 0, kMaxChannelButtons);
    const std::int32_t height = row.Height();
    const auto cell = [&](std::int32_t column, std::int32_t line, std::int32_t width) {
        const std::int32_t left = row.left + column * width;
        const std::int32_t top = row.top + line * height;
        return DialogRect{left, top, left + width, top + height};
    };
    if (n < 2) {
        cells.reset = row;
        return cells;
    }
    cells.shown = true;
    if (n <= kOneRowChannels) {
        // The two extra cells are All and Reset. A row from 0 to 100 with four channels gives
        // cells of 16: All takes 64 to 80, and Reset runs on to 100 with the remainder.
        const std::int32_t w = row.Width() / (n + 2);
        for (std::int32_t i = 0; i < n; ++i)
            cells.channels.push_back(cell(i, 0, w));
        cells.all = cell(n, 0, w);
        cells.reset = {cells.all.right, row.top, row.right, row.bottom};
        return cells;
    }
    // Two rows of five cells: channels 1 ... 4 and All, then the rest of the channels and Reset.
    const auto w = static_cast<std::int32_t>(row.Width() * 0.2);
    for (std::int32_t i = 0; i < kOneRowChannels; ++i)
        cells.channels.push_back(cell(i, 0, w));
    cells.all = {row.left + kOneRowChannels * w, row.top, row.right, row.bottom};
    for (std::int32_t i = kOneRowChannels; i < n; ++i)
        cells.channels.push_back(cell(i - kOneRowChannels, 1, w));
    // With six channels Reset starts after two cells and fills the rest of the second row.
    const std::int32_t resetLeft = row.left + (n - kOneRowChannels) * w;
    cells.reset = {resetLeft, row.top + height, row.right, row.bottom + height};
    return cells;
}

// Table y grows upwards by 2 per pixel: the lowest pixel row gives 0, the topmost 254. Points
// outside the plot are not limited.
LutPoint PlotPointToTable(LutPoint plotTopLeft, LutPoint mouse) {
    const std::int32_t bottom = plotTopLeft.y + kLutPlotHeight;
    return {mouse.x - plotTopLeft.x, (bottom - mouse.y) * 2 - 2};
}

} // namespace ostra
