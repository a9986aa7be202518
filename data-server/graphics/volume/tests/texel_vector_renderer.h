// A texture brick renderer with the vector routines in its 4-byte conversion and mixing slots, as
// the device renderers install them: for the tests and the benchmark.
#pragma once

#include <data-server/graphics/volume/texel_conversion_vector.h>
#include <data-server/graphics/volume/texture_brick_renderer.h>

namespace ostra {

class CTexelVectorRenderer : public CTextureBrickRenderer {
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
        return ResolveAccumulatedVector(d, records, reciprocal, count);
    }
};

} // namespace ostra
