// CTransferFunctionList: per channel of a volume, the colour a voxel shows and its opacity as
// functions of its display intensity, and the two lookup tables the render loops index per
// voxel: the colour table (blue, green, red, opacity per display intensity) and the value table
// (raw sample to display intensity), built on first request and kept until the channel changes.
// It also holds the background colour the volume is composited against.
//
// Not locked: the owning engine applies changes before it starts a render, and a change drops
// the channel's cached colour table.
#pragma once

#include <data-server/graphics/volume/default_containers.h>
#include <data-server/graphics/volume/value_arrays.h>

#include <cstdint>

namespace ostra {

// One channel's transfer function. A copy takes the six parameters; its tables start empty.
struct CTransferFunction {
    CTransferFunction() = default;
    CTransferFunction(const CTransferFunction& other) { *this = other; }
    CTransferFunction& operator=(const CTransferFunction& other);

    float red = 1.0f; // 0 .. 1 each
    float green = 1.0f;
    float blue = 1.0f;
    float transparencyAscent = 0.5f;  // slope of the opacity ramp
    float transparencyOffset = -0.5f; // its shift, in full intensity ranges
    float transparencyMaximum = 1.0f;
    // Entry i: blue | green << 8 | red << 16 | opacity << 24; its count is the entries it was
    // built for, 0 when dropped.
    CIntArray colourTable;
    CDefaultByteArray valueTable; // entry v: the display intensity of raw value v
};

class CTransferFunctionList : public CDefaultObjectList<CTransferFunction> {
public:
    // Each addresses the channel through GetOrCreate (entries up to it are made) and fails only
    // when that fails. The setters drop the channel's cached colour table.
    bool SetTransparency(int channel, float ascent, float offset, float maximum);
    bool GetTransparency(int channel, float& ascent, float& offset, float& maximum);
    bool SetColour(int channel, float red, float green, float blue);
    bool GetColour(int channel, float& red, float& green, float& blue);
    // The channel's table of n entries, built when the cached one has another count; null for
    // n below 2 (the cache kept) or no memory. Valid until the channel changes, its table is
    // built for another count or the entry goes.
    const std::uint32_t* GetColourTable(int channel, int n);
    const std::uint8_t* GetValueTable(int channel, int n);

    void SetBackgroundColour(std::uint32_t colour) { m_background = colour; }
    std::uint32_t GetBackgroundColour() const { return m_background; }

private:
    std::uint32_t m_background = 0; // 0x00BBGGRR, black
};

// The table entries of one transfer function, as the list caches them.
void BuildColourTable(const CTransferFunction& function, std::uint32_t* entries, int n);
void BuildValueTable(std::uint8_t* entries, int n);

} // namespace ostra
