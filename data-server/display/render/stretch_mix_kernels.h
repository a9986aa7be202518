// The stretched channel-mixing kernels: one displayed axis resampled by its own scale, every
// channel through its colour lookup table, the contributions summed in 1/16 of a level.
#pragma once

#include <data-server/recording/image_memory_pool.h>

#include <array>
#include <cstdint>

namespace ostra {

struct ImageDimensions;

// Source index ranges along the horizontal (left, right) and vertical (top, bottom) axis: the
// unstretched axis paints [first, end), the stretched axis [first, end] (end included).
struct StretchClipRange {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The argument block of every stretched kernel, in its fixed order. Surface pixel (sx, sy)
// shows output pixel (origin x + sx, origin y + sy) of the stretched image.
struct StretchKernelArguments {
    std::uint8_t* bits = nullptr; // first byte of the top surface row
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t originX = 0;
    std::uint32_t originY = 0;
    std::uint32_t stride = 0;
    std::uint32_t bytesPerPixel = 0; // 3 or 4
    std::uint32_t planeMode = 0;
    double scale = 1.0;    // output pixels per source sample along the stretched axis
    bool halfSize = false; // the unstretched axis is halved by pair averaging
    const ImageDimensions* dimensions = nullptr;
    ImageTable channels = nullptr;
    const std::int32_t* bytesPerSample = nullptr; // per slot: 1, 2, or nothing is drawn
    const std::int32_t* channelIndex = nullptr;   // per slot: -1 for an empty slot
    std::uint32_t slotCount = 0;
    std::uint32_t timeIndex = 0;
    std::uint32_t planeIndex = 0;
    std::uint32_t lineIndex = 0;
    std::uint32_t columnIndex = 0;
    const std::uint16_t* const* lookupTables = nullptr; // per slot: a colour lookup table
    // The primary and grey kernels take byte tables in its place (red, green, blue; null for
    // none: 8-bit slots then show their values unchanged).
    const std::uint8_t* const* byteTables = nullptr;
    const std::uint8_t* outputPalette = nullptr;
    bool reverseT = false;
    bool reverseZ = false;
    bool reverseY = false;
    bool reverseX = false;
    const StretchClipRange* clip = nullptr;
    // Every 4-byte pixel written (or cleared) gets 0xFF in its fourth byte, set as each output
    // line is finished (memory a device lends, which reads the byte as alpha).
    bool opaque = false;
};

// The vertical axis stretched, the horizontal one shown 1:1 (or halved). Rows of a run
// interpolate between their source line and the next with 8-bit weights; the last line of the
// axis or of the clip shows its own values. Only output pixels of the stretched image are
// written, and of 4-byte pixels never the fourth byte unless `opaque` asks for 0xFF. False for a
// plane mode above 11, a scale whose step or extent does not fit, a scratch buffer that cannot be
// had or a paged line that cannot be mapped; an empty image or surface is cleared (ClearTarget).
bool StretchMixVertical(const StretchKernelArguments& arguments);
// The horizontal axis stretched, built by output columns: each column of a run interpolates
// between its source column and the next, as above with the axes exchanged; 3 bytes of each
// pixel are written.
bool StretchMixColumns(const StretchKernelArguments& arguments);
// The horizontal axis stretched, built by output rows in plain memory: each row interpolates
// along its source line through a run table cut to the samples it shows. It lights the same
// pixels as the column walk; the values may differ by the interpolation.
bool StretchMixRows(const StretchKernelArguments& arguments);
// Plain memory in plane modes other than 3, 6 and 9 takes the row walk, the rest the column
// walk.
bool StretchMixHorizontal(const StretchKernelArguments& arguments);

// The pure primary-colour kernels: the red, green and blue slots (channels in place of the
// block's channel indices and slot count; -1 for none) each write their byte into their own
// component, the others stay 0. A line of weight 1 shows its own source line. With an output
// palette each component goes through its palette column.
bool StretchPrimaryVertical(const StretchKernelArguments& arguments,
                            const std::array<std::int32_t, 3>& channels);
bool StretchPrimaryColumns(const StretchKernelArguments& arguments,
                           const std::array<std::int32_t, 3>& channels);
bool StretchPrimaryRows(const StretchKernelArguments& arguments,
                        const std::array<std::int32_t, 3>& channels);
bool StretchPrimaryHorizontal(const StretchKernelArguments& arguments,
                              const std::array<std::int32_t, 3>& channels);

// The grey kernels: the slots' bytes added into one level (at most 255), shown grey or through
// the output palette. Without a palette one present slot takes the single-slot kernel first,
// which paints the same bytes.
bool StretchGreySumVertical(const StretchKernelArguments& arguments);
bool StretchGreySumColumns(const StretchKernelArguments& arguments);
bool StretchGreySumRows(const StretchKernelArguments& arguments);
bool StretchGreySumHorizontal(const StretchKernelArguments& arguments);
bool StretchGreySingleVertical(const StretchKernelArguments& arguments, std::uint32_t slot);
bool StretchGreySingleColumns(const StretchKernelArguments& arguments, std::uint32_t slot);

// An 8-bit mask laid out like the picture (one byte per image position), painted over a
// vertically stretched image: mask row r on every output row of its run, each byte c != 0
// writing blue, green and red of colour-table entry c (4-byte entries) at its position,
// mirrored like the picture. Columns below both the picture width and the mask width and rows
// below both the source height and the mask height are drawn; nothing is interpolated.
struct StretchMaskArguments {
    std::uint8_t* bits = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t originX = 0;
    std::uint32_t originY = 0;
    std::uint32_t stride = 0;
    std::uint32_t bytesPerPixel = 0;
    std::uint32_t planeMode = 0;
    double scale = 1.0;
    bool halfSize = false;
    const ImageDimensions* dimensions = nullptr;
    const std::uint8_t* const* maskRows = nullptr;
    std::uint32_t maskWidth = 0;
    std::uint32_t maskHeight = 0;
    bool reverseT = false;
    bool reverseZ = false;
    bool reverseY = false;
    bool reverseX = false;
    const std::uint8_t* colourTable = nullptr;
};
// False for a plane mode above 11 or a scale whose step or extent does not fit; true without
// painting for an empty image or surface.
bool PaintMaskStretchedV(const StretchMaskArguments& arguments);

} // namespace ostra
