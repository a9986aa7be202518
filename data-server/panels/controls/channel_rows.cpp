// Channel control rows and ramps.
#include <data-server/panels/controls/channel_rows.h>

#include <algorithm>
#include <cmath>

namespace ostra {
namespace {

using RampKeys = int[9][3];

constexpr RampKeys kChannelColorsKeys = {{0, 0, 175},   {0, 0, 255},   {0, 205, 205},
                                         {0, 230, 0},   {210, 230, 0}, {250, 240, 0},
                                         {255, 120, 0}, {255, 0, 0},   {175, 0, 0}};
// Only the first two keys differ from the table above: this ramp starts at full blue and then
// passes through a lighter blue.
constexpr RampKeys kAutomaticKeys = {{0, 0, 255},   {0, 128, 255}, {0, 205, 205},
                                     {0, 230, 0},   {210, 230, 0}, {250, 240, 0},
                                     {255, 120, 0}, {255, 0, 0},   {175, 0, 0}};

// Eight linear pieces between the nine keys over the m columns.
RampColor Ramp(const RampKeys& keys, int k, int m) {
    if (m <= 0)
        return {};
    // t runs from 0 to 8 over the columns and i is the piece it falls in. The clamp keeps i + 1
    // inside the table at k = m, where t = 8 and the last key gets the whole weight. With the
    // channel colours, k = 1 and m = 16 give t = 0.5, i = 0 and a blue of (175 + 255) / 2 = 215.
    const double t = 8.0 * k / m;
    const int i = std::clamp(int(std::floor(t)), 0, 7);
    int rgb[3];
    for (int c = 0; c < 3; ++c)
        rgb[c] = int((i + 1 - t) * keys[i][c] + (t - i) * keys[i + 1][c]);
    return {rgb[0], rgb[1], rgb[2]};
}

} // namespace

ControlSize ChannelControlSize(std::span<const ControlSize> texts, int channels) {
    if (channels < 1)
        return {};
    int widest = 0;
    int tallest = 0;
    for (const ControlSize& t : texts) {
        widest = std::max(widest, t.width);
        tallest = std::max(tallest, t.height);
    }
    // The 32 is the 28 that RowHeight adds to the text plus the smallest gap of 4, so the two must
    // change together. Four channels with 16-pixel text ask for 48 * 6 = 288 pixels.
    return {std::max(widest, 35) + 8, (tallest + 32) * (channels + 2)};
}

ControlRect ChannelRows::Row(int row) const {
    if (channels <= 0 || row < 0 || row > channels + 1)
        return {};
    const int h = RowHeight();
    if (row == channels + 1)
        return {0, client.height - h, client.width, client.height};
    // At a height of 288 with four channels and h = 44, spare is 24 and the gap 24 / 5 = 4: the
    // channels start at 0, 48, 96 and 144, the mono row at 192. The colours row above hangs from
    // the bottom edge and takes no part in this.
    const int spare = client.height - h * (channels + 2);
    const int gap = spare < 4 ? 4 : spare / (channels + 1);
    const int top = row * (gap + h);
    return {0, top, client.width, top + h};
}

int ChannelRows::RowAt(ControlPoint point) const {
    if (channels <= 0)
        return -1;
    // In a client too low for its rows the gap stays at 4 and rows can overlap; the lower index
    // then wins.
    for (int row = 0; row <= channels + 1; ++row) {
        if (Row(row).Contains(point))
            return row;
    }
    return -1;
}

RampColor GreyRamp(int k, int m) {
    const int v = m > 0 ? 255 * k / m : 0;
    return {v, v, v};
}

RampColor ChannelColorsRamp(int k, int m) {
    return Ramp(kChannelColorsKeys, k, m);
}

RampColor AutomaticColorRamp(int k, int m) {
    return Ramp(kAutomaticKeys, k, m);
}

} // namespace ostra
