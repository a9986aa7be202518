// The per-pixel work of the stretched mixing kernels: one source line (or two, interpolated)
// looked up in a colour lookup table and added into 16-bit colour sums.
#pragma once

#include <data-server/display/render/section_row_kernels.h>

#include <cstdint>
#include <vector>

namespace ostra {

// The colour sums of a line in 1/16 of a level: a plane of one word per pixel for each of blue,
// green and red, wrapping at 65536. Table entries are blue, green, red and a zero word (256
// entries for 8-bit values, 4096 for 12-bit data). Lines of 16-bit values may start at any
// byte.
struct ColourSumPlanes {
    std::uint16_t* plane[3] = {}; // blue, green, red

    // The sums from pixel `first` on.
    ColourSumPlanes From(std::int64_t first) const {
        return {{plane[0] + first, plane[1] + first, plane[2] + first}};
    }
};

// How the words of one colour of an 8-bit lookup table follow from the value v.
enum class SumForm : std::uint8_t {
    kConstant,    // one word for every value
    kSixteenfold, // 16 v: a full component without display curves
    kTable,       // anything else, looked up in byte planes
};

// A colour lookup table with the form of each colour. Of a table of 4096 entries only
// kConstant and kTable are told apart.
struct LookupTableForms {
    const std::uint16_t* table = nullptr;
    SumForm form[3] = {};
    std::uint16_t constant[3] = {};
};
LookupTableForms FormsOfLookupTable(const std::uint16_t* table, std::uint32_t entries);

// An 8-bit colour lookup table with its forms and its byte planes, from which the vector
// kernels add a whole register of values at once.
struct ByteLookupTable : LookupTableForms {
    LookupTablePlanes planes;
};
void PrepareByteLookupTable(const std::uint16_t* table, ByteLookupTable& prepared);

// A 12-bit colour lookup table with its forms and the words of each colour that varies in a
// column of their own (8 KB, which stays in the first-level cache where the table does not).
struct WordLookupTable : LookupTableForms {
    std::vector<std::uint16_t> columns[3];
};
void PrepareWordLookupTable(const std::uint16_t* table, WordLookupTable& prepared);

// The weight of output line j of a run of n lines: 0 for the first, which shows the source
// line itself.
inline std::uint32_t RunLineWeight(std::uint32_t j, std::uint32_t n) {
    return j * 256 / n;
}

// Between two lines with weight w (0..255): value a + floor((b - a) x w / 256) position by
// position; 16-bit values wrap at 65536 and index by their low 12 bits.
void MixLinesRgb8(const ColourSumPlanes& sums, const std::uint8_t* lineA, const std::uint8_t* lineB,
                  const ByteLookupTable& table, std::uint32_t weight, std::int64_t count);
void MixLinesRgb12(const ColourSumPlanes& sums, const void* lineA, const void* lineB,
                   const WordLookupTable& table, std::uint32_t weight, std::int64_t count);
// The 12-bit table indices of that interpolation between two lines of 16-bit values.
void InterpolateWords12(std::uint16_t* indices, const void* lineA, const void* lineB,
                        std::uint32_t weight, std::int64_t count);
// Adds the entries of n table indices.
void AddEntries(const ColourSumPlanes& sums, const std::uint16_t* table,
                const std::uint32_t* indices, std::int64_t count);

// Along one line through a run table (ending in kRunTableEnd): a run of n > 0 emits n pixels
// from base b towards the next sample t, ((b << 16) + j x ((t - b) x inverse step)) >> 16 in
// wrapping 32-bit arithmetic, then t becomes the base; a run of 0 emits nothing; the end
// emits the base once. Returns the pixels emitted.
// The table indices of that walk for a line of 1- or 2-byte values (masked to 8 or 12 bits).
std::int64_t InterpolateRuns(std::uint32_t* indices, const void* line, std::int32_t bytes,
                             const std::uint32_t* runs, std::uint32_t inverseStep);

// The plain one-pixel-at-a-time loops of the vector kernels: their reference.
namespace scalar {
// The 12-bit table indices between two lines of 16-bit values (any byte address).
void InterpolateWords12(std::uint16_t* indices, const std::uint8_t* lineA,
                        const std::uint8_t* lineB, std::uint32_t weight, std::int64_t count);
void MixLinesRgb8(const ColourSumPlanes& sums, const std::uint8_t* lineA, const std::uint8_t* lineB,
                  const std::uint16_t* table, std::uint32_t weight, std::int64_t count);
} // namespace scalar

} // namespace ostra
