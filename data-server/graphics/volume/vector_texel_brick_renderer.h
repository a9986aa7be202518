// CVectorTexelBrickRenderer: a texture brick renderer with the vector routines in its 4-byte
// conversion and mixing slots (texel_conversion_vector.h). The device renderers (OpenGL and the
// Direct3D facade) derive from it, as do the tests and the benchmark of the conversions.
#pragma once

#include <data-server/graphics/volume/texel_conversion_vector.h>
#include <data-server/graphics/volume/texture_brick_renderer.h>

namespace ostra {

// Redirects the base renderer's virtual conversion and mixing slots to free vector functions,
// passing the arguments on unchanged. Mixing can go two ways. In steps, the accumulate slots work
// on 32-bit records, which ResolveAccumulated then turns into destination bytes with a reciprocal
// table; in one pass, MixAdjacentRuns takes the runs of all channels together and writes the bytes
// directly. The only state added here is the switch between the two.
class CVectorTexelBrickRenderer : public CTextureBrickRenderer {
public:
    void Convert32From8Lines(std::uint8_t* d, const TableWord* lines, const std::uint8_t* table,
                             int column, int count, int step) override {
        Convert32From8LinesVector(d, lines, table, column, count, step);
    }
    void Convert32From8(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* table,
                        int count, int step) override {
        Convert32From8Vector(d, s, table, count, step);
    }
    void Convert32From16(std::uint8_t* d, const std::uint16_t* s, const std::uint8_t* table,
                         int count, int step) override {
        Convert32From16Vector(d, s, table, count, step);
    }
    void AccumulateFirstFrom8Lines(std::int32_t* r, const TableWord* lines,
                                   const std::uint8_t* table, int column, int count,
                                   int step) override {
        AccumulateFirstFrom8LinesVector(r, lines, table, column, count, step);
    }
    void AccumulateFirstFrom8(std::int32_t* r, const std::uint8_t* s, const std::uint8_t* table,
                              int count, int step) override {
        AccumulateFirstFrom8Vector(r, s, table, count, step);
    }
    void AccumulateFirstFrom16Lines(std::int32_t* r, const TableWord* lines,
                                    const std::uint8_t* table, int column, int count,
                                    int step) override {
        AccumulateFirstFrom16LinesVector(r, lines, table, column, count, step);
    }
    void AccumulateFirstFrom16(std::int32_t* r, const std::uint16_t* s, const std::uint8_t* table,
                               int count, int step) override {
        AccumulateFirstFrom16Vector(r, s, table, count, step);
    }
    void AccumulateNextFrom8Lines(std::int32_t* r, const TableWord* lines,
                                  const std::uint8_t* table, int column, int count,
                                  int step) override {
        AccumulateNextFrom8LinesVector(r, lines, table, column, count, step);
    }
    void AccumulateNextFrom8(std::int32_t* r, const std::uint8_t* s, const std::uint8_t* table,
                             int count, int step) override {
        AccumulateNextFrom8Vector(r, s, table, count, step);
    }
    void AccumulateNextFrom16Lines(std::int32_t* r, const TableWord* lines,
                                   const std::uint8_t* table, int column, int count,
                                   int step) override {
        AccumulateNextFrom16LinesVector(r, lines, table, column, count, step);
    }
    void AccumulateNextFrom16(std::int32_t* r, const std::uint16_t* s, const std::uint8_t* table,
                              int count, int step) override {
        AccumulateNextFrom16Vector(r, s, table, count, step);
    }
    bool ResolveAccumulated(std::uint8_t* d, const std::int32_t* records,
                            const std::int32_t* reciprocal, int count) override {
        // The routine's own answer is handed on; a constant in its place would hide the outcome
        // from the caller.
        return ResolveAccumulatedVector(d, records, reciprocal, count);
    }
    // False means that nothing was written to `d` and the runs still have to be mixed another way.
    // True is returned after the vector call without any further test, also for zero channels.
    bool MixAdjacentRuns(std::uint8_t* d, const AdjacentRun* runs, int channels,
                         const std::int32_t* reciprocal, int count) override {
        // Must come before the arrays are filled, as they have room for kMaxMixedChannels entries
        // only. A count equal to that limit still fits, its last index being one less.
        if (!oneMixingPass || channels > kMaxMixedChannels)
            return false;
        // The runs are split into parallel arrays because the vector routine takes samples, widths
        // and tables separately. Entries from `channels` upwards stay uninitialised, so the count
        // passed along must match the number filled.
        const void* samples[kMaxMixedChannels];
        bool wide[kMaxMixedChannels];
        const std::uint8_t* tables[kMaxMixedChannels];
        for (int j = 0; j < channels; ++j) {
            // Copies the pointer, not the samples: the runs' memory has to stay valid until the
            // mixing call returns.
            samples[j] = runs[j].samples;
            wide[j] = runs[j].wide;
            tables[j] = runs[j].table;
        }
        MixAdjacentRunsVector(d, samples, wide, tables, channels, reciprocal, count);
        return true;
    }
    // False: the slices take the three mixing steps (the tests of those).
    bool oneMixingPass = true;
};

} // namespace ostra
