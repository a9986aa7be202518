// The tables a render builds from the channel display curves and channel colours so that the
// row kernels index them directly by sample value, and the two palettes applied after mixing.
// Every table lives in scratch memory and is given back when its owner goes.
#pragma once

#include <data-server/display/render/scratch_buffer_pool.h>

#include <array>
#include <cstdint>

namespace ostra {

class CChannelDisplayTable;
class CDisplayFormat;
struct ImageDimensions;

// Colours are COLORREF 0x00BBGGRR. Without a display table, or while every channel of it shows
// values unchanged, every channel gets the plain ramp; once one channel has a curve, all are
// built from their curves (an unchanged curve then reaches one level below full at 255).
//
// Colour tables: entries of blue, green, red, 0 in output levels (256 or 4096 entries).
ScratchArray<std::uint8_t> BuildColorTable8(std::int32_t channel, std::uint32_t colour,
                                            CChannelDisplayTable* display);
ScratchArray<std::uint8_t> BuildColorTable12(std::int32_t channel, std::uint32_t colour,
                                             CChannelDisplayTable* display);
// Colour lookup tables: entries of blue, green, red, 0 as 16-bit words in 1/16 of a level.
ScratchArray<std::uint16_t> BuildColorLookupTable8(std::int32_t channel, std::uint32_t colour,
                                                   CChannelDisplayTable* display);
ScratchArray<std::uint16_t> BuildColorLookupTable12(std::int32_t channel, std::uint32_t colour,
                                                    CChannelDisplayTable* display);

// Per colour component (red, green, blue): the image channel that drives it (-1 for none) and
// its byte table (256 entries for 8-bit, 4096 for 12-bit data), or no tables at all when the
// 8-bit samples can be copied straight into the colour bytes.
struct PrimaryByteTables {
    std::array<std::int32_t, 3> channels{-1, -1, -1};
    std::array<const std::uint8_t*, 3> tables{};
    ScratchArray<std::uint8_t> block;
};
// False (tables freed) when the display table or memory fails.
bool BuildPrimaryByteTables(PrimaryByteTables& out, std::int32_t red, std::int32_t green,
                            std::int32_t blue, const ImageDimensions& dimensions,
                            const CDisplayFormat& format, CChannelDisplayTable* display);

// The byte tables of the scatter diagram's first and second channel; reports its failures.
struct ScatterByteTables {
    std::array<const std::uint8_t*, 2> tables{};
    ScratchArray<std::uint8_t> block;
};
bool BuildScatterByteTables(ScatterByteTables& out, const CDisplayFormat& format,
                            const ImageDimensions& dimensions, CChannelDisplayTable* display,
                            bool probing);

// 256 entries of blue, green, red, 0 mapping each colour byte through the palette's curves;
// null without a palette, for an unchanged palette or when memory is short.
ScratchArray<std::uint8_t> BuildOutputPalette(CChannelDisplayTable* palette);
// Black at 0, then blue through green and yellow to red.
ScratchArray<std::uint8_t> BuildScatterDensityPalette();

} // namespace ostra
