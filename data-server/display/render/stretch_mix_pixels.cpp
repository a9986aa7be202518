// Line and run interpolation into colour sums.
#include <data-server/display/render/stretch_mix_pixels.h>

#include <data-server/display/render/stretch_steps.h>
#include <data-server/display/render/vector_row_kernels_p.h>

#include <algorithm>
#include <cstring>

namespace ostra {

namespace {

// The index i counts 16-bit words, not bytes. Copying through memcpy lets the line start at an odd
// address, and the word is taken in the machine's own byte order.
std::uint32_t wordAt(const void* line, std::int64_t i) {
    std::uint16_t word = 0;
    std::memcpy(&word, static_cast<const std::uint8_t*>(line) + 2 * i, 2);
    return word;
}

// Table entries are four words apart and the fourth word is not read. Sums are narrowed back to 16
// bits, so a total past 65535 wraps.
void addEntry(const ColourSumPlanes& sums, std::int64_t i, const std::uint16_t* table,
              std::uint32_t index) {
    const std::uint16_t* entry = table + 4 * index;
    for (int k = 0; k < 3; ++k)
        sums.plane[k][i] = static_cast<std::uint16_t>(sums.plane[k][i] + entry[k]);
}

// a + floor((b - a) x w / 256): the arithmetic shift of a negative product floors.
std::int32_t between(std::int32_t a, std::int32_t b, std::uint32_t weight) {
    // With a = 10, b = 5 and weight 128 the product is -640, which shifts to -3 and gives 7.
    // Weight 0 gives a, and 256 gives exactly b.
    return a + (((b - a) * static_cast<std::int32_t>(weight)) >> 8);
}

} // namespace

LookupTableForms FormsOfLookupTable(const std::uint16_t* table, std::uint32_t entries) {
    LookupTableForms forms;
    forms.table = table;
    for (std::size_t c = 0; c < 3; ++c) {
        bool constant = true;
        // A sixteenfold colour holds 16 x v at entry v, for example 80 at entry 5. Only 256-entry
        // tables can qualify.
        bool sixteenfold = entries == 256;
        for (std::uint32_t v = 0; v < entries; ++v) {
            const std::uint16_t word = table[4 * v + c];
            constant = constant && word == table[c];
            sixteenfold = sixteenfold && word == 16 * v;
        }
        // The constant test comes first, so a column with one repeated value never reaches the
        // other forms.
        forms.form[c] = constant      ? SumForm::kConstant
                        : sixteenfold ? SumForm::kSixteenfold
                                      : SumForm::kTable;
        forms.constant[c] = table[c];
    }
    return forms;
}

void PrepareByteLookupTable(const std::uint16_t* table, ByteLookupTable& prepared) {
    // The cast assigns only the base part of prepared, and the planes are filled separately by the
    // split.
    static_cast<LookupTableForms&>(prepared) = FormsOfLookupTable(table, 256);
    SplitLookupTable(table, prepared.planes);
}

void MixLinesRgb8(const ColourSumPlanes& sums, const std::uint8_t* lineA, const std::uint8_t* lineB,
                  const ByteLookupTable& table, std::uint32_t weight, std::int64_t count) {
    vector::MixLinesRgb8(sums, lineA, lineB, table, weight, count);
}

void PrepareWordLookupTable(const std::uint16_t* table, WordLookupTable& prepared) {
    static_cast<LookupTableForms&>(prepared) = FormsOfLookupTable(table, 4096);
    for (std::size_t c = 0; c < 3; ++c) {
        std::vector<std::uint16_t>& column = prepared.columns[c];
        // Clearing first drops data from an earlier table when prepared is reused. A constant
        // colour keeps an empty column, so readers must check its form before indexing.
        column.clear();
        if (prepared.form[c] == SumForm::kConstant)
            continue;
        column.resize(4096);
        for (std::size_t v = 0; v < 4096; ++v)
            column[v] = table[4 * v + c];
    }
}

// The 12-bit mix in pieces: the indices of a piece first, then each colour that varies
// looked up on its own, a constant one added as it is.
void MixLinesRgb12(const ColourSumPlanes& sums, const void* lineA, const void* lineB,
                   const WordLookupTable& table, std::uint32_t weight, std::int64_t count) {
    // The indices go through a fixed stack buffer. A count of 600 is handled as pieces of 256, 256
    // and 88.
    constexpr std::int64_t kPiece = 256;
    std::uint16_t indices[kPiece];
    const auto* a = static_cast<const std::uint8_t*>(lineA);
    const auto* b = static_cast<const std::uint8_t*>(lineB);
    for (std::int64_t first = 0; first < count; first += kPiece) {
        const std::int64_t n = std::min(kPiece, count - first);
        // Lines are addressed in bytes here, so the offset is two per sample, while the planes
        // below advance by whole words.
        InterpolateWords12(indices, a + 2 * first, b + 2 * first, weight, n);
        for (std::size_t c = 0; c < 3; ++c) {
            std::uint16_t* plane = sums.plane[c] + first;
            if (table.form[c] == SumForm::kConstant) {
                const std::uint16_t constant = table.constant[c];
                if (constant != 0)
                    for (std::int64_t i = 0; i < n; ++i)
                        plane[i] = static_cast<std::uint16_t>(plane[i] + constant);
                continue;
            }
            // The column holds 4096 values and the lookup has no bounds check, so each index must
            // stay within 12 bits.
            const std::uint16_t* column = table.columns[c].data();
            for (std::int64_t i = 0; i < n; ++i)
                plane[i] = static_cast<std::uint16_t>(plane[i] + column[indices[i]]);
        }
    }
}

void InterpolateWords12(std::uint16_t* indices, const void* lineA, const void* lineB,
                        std::uint32_t weight, std::int64_t count) {
    vector::InterpolateWords12(indices, static_cast<const std::uint8_t*>(lineA),
                               static_cast<const std::uint8_t*>(lineB), weight, count);
}

void AddEntries(const ColourSumPlanes& sums, const std::uint16_t* table,
                const std::uint32_t* indices, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
        addEntry(sums, i, table, indices[i]);
}

// Run k holds the number of outputs from sample k up to, but not including, sample k + 1. One
// closing sample follows the last run, so indices needs room for the sum of the runs plus one,
// which is also the count returned.
std::int64_t InterpolateRuns(std::uint32_t* indices, const void* line, std::int32_t bytes,
                             const std::uint32_t* runs, std::uint32_t inverseStep) {
    const auto valueAt = [&](std::int64_t i) {
        return bytes == 1 ? std::uint32_t{static_cast<const std::uint8_t*>(line)[i]}
                          : wordAt(line, i);
    };
    const std::uint32_t mask = bytes == 1 ? 0xFF : 0x0FFF;
    std::uint32_t base = valueAt(0);
    std::int64_t emitted = 0;
    for (std::int64_t k = 0; runs[k] != kRunTableEnd; ++k) {
        const std::uint32_t n = runs[k];
        // An empty run leaves base unchanged, so the next non-empty run starts from the older
        // sample and slopes towards its own end sample.
        if (n == 0)
            continue;
        const std::uint32_t next = valueAt(k + 1);
        // The slope is in 1/65536 units. From 10 to 20 with inverseStep 16384 it is 163840, or 2.5
        // per output, so four outputs are 10, 12, 15 and 17. A falling slope wraps as unsigned,
        // and the wrapped sum below still comes out right: 10 to 5 gives 10, 8, 7 and 6.
        const std::uint32_t slope = (next - base) * inverseStep;
        for (std::uint32_t j = 0; j < n; ++j)
            indices[emitted++] = (((base << 16) + j * slope) >> 16) & mask;
        // Restarting from the real sample keeps rounding in one run from carrying into the next.
        base = next;
    }
    // The closing sample is written even when the run table is empty, so sample 0 is always read.
    indices[emitted++] = base & mask;
    return emitted;
}

namespace scalar {
void InterpolateWords12(std::uint16_t* indices, const std::uint8_t* lineA,
                        const std::uint8_t* lineB, std::uint32_t weight, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        const auto a = static_cast<std::int32_t>(wordAt(lineA, i));
        const auto b = static_cast<std::int32_t>(wordAt(lineB, i));
        // Bits above the twelfth take part in the interpolation and are dropped only afterwards,
        // which keeps the index below 4096.
        indices[i] = static_cast<std::uint16_t>(between(a, b, weight) & 0x0FFF);
    }
}

// This form reads the interleaved four-word table directly, without the prepared forms or planes.
void MixLinesRgb8(const ColourSumPlanes& sums, const std::uint8_t* lineA, const std::uint8_t* lineB,
                  const std::uint16_t* table, std::uint32_t weight, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
        addEntry(sums, i, table,
                 static_cast<std::uint32_t>(between(lineA[i], lineB[i], weight)) & 0xFF);
}
} // namespace scalar

} // namespace ostra
