// Line and run interpolation into colour sums: weights, rounding towards minus infinity,
// 12-bit masking, the walk over a run table, the forms of prepared tables, and the vector line
// mix equal to its plain loop on every target.
#include <data-server/display/render/stretch_mix_pixels.h>

#include <data-server/display/render/render_tables.h>
#include <data-server/display/render/stretch_steps.h>
#include <data-server/display/render/tests/vector_targets.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Entry i adds (i, 1, 0): the blue sum is the index, green counts the channels.
std::vector<std::uint16_t> indexTable(std::size_t entries) {
    // An entry is four words, one for each colour and a fourth that stays 0.
    std::vector<std::uint16_t> table(4 * entries, 0);
    for (std::size_t i = 0; i < entries; ++i) {
        table[4 * i] = static_cast<std::uint16_t>(i);
        table[4 * i + 1] = 1;
    }
    return table;
}

// Sums of n pixels in three planes, with a guard after each plane.
struct Sums {
    // Tests that compare all of words include the guards, so a vector loop that writes past the
    // last pixel of a plane is noticed.
    static constexpr std::size_t kGuard = 40;
    explicit Sums(std::size_t n, std::uint16_t start = 0)
        : count(n), words(3 * (n + kGuard), start) {}
    // The pointers lead into words and hold only while this object lives and words is not resized.
    ColourSumPlanes Planes() { return {{plane(0), plane(1), plane(2)}}; }
    // For 4 pixels the planes start at words 0, 44 and 88.
    std::uint16_t* plane(std::size_t c) { return words.data() + c * (count + kGuard); }
    std::vector<std::uint16_t> Blues() { return {plane(0), plane(0) + count}; }
    std::size_t count;
    std::vector<std::uint16_t> words;
};

// Callers keep the raw table alive for as long as they use the prepared one.
WordLookupTable wordTable(const std::uint16_t* table) {
    WordLookupTable p;
    PrepareWordLookupTable(table, p);
    return p;
}

ByteLookupTable prepared(const std::uint16_t* table) {
    ByteLookupTable p;
    PrepareByteLookupTable(table, p);
    return p;
}

TEST(StretchMixPixels, LinesInterpolateWithFlooredWeights) {
    EXPECT_EQ(RunLineWeight(0, 3), 0u);
    EXPECT_EQ(RunLineWeight(1, 3), 85u);
    EXPECT_EQ(RunLineWeight(2, 3), 170u);

    const auto table = indexTable(256);
    const ByteLookupTable p = prepared(table.data());
    const std::vector<std::uint8_t> a{10, 10, 200, 7};
    const std::vector<std::uint8_t> b{0, 20, 100, 7};
    Sums sums(4);
    MixLinesRgb8(sums.Planes(), a.data(), b.data(), p, 255, 4);
    // 10 + floor(-2550 / 256) = 0; 10 + floor(2550 / 256) = 19; 200 + floor(-25500 / 256) = 100.
    EXPECT_EQ(sums.Blues(), (std::vector<std::uint16_t>{0, 19, 100, 7}));
    // The kernel adds to the planes and does not overwrite them. Weight 0 picks the first line, so
    // 0, 19, 100, 7 grow by 10, 10, 200, 7.
    MixLinesRgb8(sums.Planes(), a.data(), b.data(), p, 0, 4);
    EXPECT_EQ(sums.Blues(), (std::vector<std::uint16_t>{10, 29, 300, 14}));
    EXPECT_EQ(sums.plane(1)[0], 2); // two mixes added
}

TEST(StretchMixPixels, WordsIndexByTheirLowTwelveBits) {
    // 4096 entries cover every index that 12 bits can form.
    const auto table = indexTable(4096);
    const std::vector<std::uint16_t> a{4096, 4095, 100};
    const std::vector<std::uint16_t> b{4096, 0, 0xF064};
    Sums sums(3);
    // With weight 0 the second line has no influence, so 4096 wraps to entry 0 while 4095 and 100
    // stay as they are.
    MixLinesRgb12(sums.Planes(), a.data(), b.data(), wordTable(table.data()), 0, 3);
    EXPECT_EQ(sums.Blues(), (std::vector<std::uint16_t>{0, 4095, 100}));
    Sums again(3);
    // 100 + floor((0xF064 - 100) x 128 / 256) = 30820 = 0x7864, masked 0x864.
    MixLinesRgb12(again.Planes(), a.data(), b.data(), wordTable(table.data()), 128, 3);
    // The mask comes after the interpolation. Masking the inputs first would turn 0xF064 into 100
    // and give 100 here.
    EXPECT_EQ(again.Blues()[2], 0x864);
}

TEST(StretchMixPixels, RunsInterpolateAlongTheLineAndEndWithTheBase) {
    const std::vector<std::uint8_t> line{10, 0, 20, 99};
    std::vector<std::uint32_t> indices(8);
    // Scale 2: runs of 2, inverse step 2^32 / 0x20000.
    const std::vector<std::uint32_t> doubled{2, 2, kRunTableEnd};
    // The result is the number of indices written: the sum of the runs plus one for the closing
    // sample, 2 + 2 + 1. The step 0x8000 is half of 0x10000, so the second index of each run lies
    // midway: 10 and 0 give 5, 0 and 20 give 10. The 99 lies beyond the closing sample and stays
    // out.
    EXPECT_EQ(InterpolateRuns(indices.data(), line.data(), 1, doubled.data(), 0x8000), 5);
    EXPECT_EQ(std::vector<std::uint32_t>(indices.begin(), indices.begin() + 5),
              (std::vector<std::uint32_t>{10, 5, 0, 10, 20}));

    // Scale 0.5: runs 1, 0, 1; a skipped sample is never the base.
    const std::vector<std::uint32_t> halved{1, 0, 1, kRunTableEnd};
    // Three runs lead to the fourth sample, so the line must hold one sample more than the table
    // has runs. The 20 is the skipped one; the output closes with 99.
    EXPECT_EQ(InterpolateRuns(indices.data(), line.data(), 1, halved.data(), 0x40000), 3);
    EXPECT_EQ(std::vector<std::uint32_t>(indices.begin(), indices.begin() + 3),
              (std::vector<std::uint32_t>{10, 0, 99}));

    const std::vector<std::uint16_t> words{4096 + 7, 4096 + 9};
    const std::vector<std::uint32_t> one{1, kRunTableEnd};
    // Samples of 2 bytes are masked to 12 bits as well, so 4096 + 7 becomes index 7.
    EXPECT_EQ(InterpolateRuns(indices.data(), words.data(), 2, one.data(), 0x10000), 2);
    EXPECT_EQ(indices[0], 7u);
    EXPECT_EQ(indices[1], 9u);

    // The indices' entries go into the planes.
    const auto table = indexTable(4096);
    Sums sums(2);
    // Only the first two indices are used; the later ones still hold results of the earlier calls.
    AddEntries(sums.Planes(), table.data(), indices.data(), 2);
    EXPECT_EQ(sums.Blues(), (std::vector<std::uint16_t>{7, 9}));
    EXPECT_EQ(sums.plane(1)[1], 1);
}

// Tables of every form: a pure colour (sixteen times the value and constants), an index
// table, random words, and a colour through display curves.
struct TableCase {
    // The forms stand in plane order, blue, green, red, like the words of a table entry.
    const char* name;
    std::vector<std::uint16_t> table;
    SumForm forms[3];
};

std::vector<TableCase> tableCases() {
    std::mt19937 random(17);
    std::uniform_int_distribution<int> word(0, 0xFFFF);
    std::vector<std::uint16_t> noise(4 * 256, 0);
    // The colour words span the full 16 bits, so no plane follows a simple rule and each has to be
    // looked up; the fourth word stays 0 as in the other tables.
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = i % 4 == 3 ? 0 : static_cast<std::uint16_t>(word(random));
    std::vector<std::uint16_t> mixed(4 * 256, 0);
    for (std::size_t v = 0; v < 256; ++v) {
        mixed[4 * v] = static_cast<std::uint16_t>(16 * v);
        mixed[4 * v + 1] = noise[4 * v + 1];
        mixed[4 * v + 2] = 5;
    }
    // Copies the 256 entries of four words out, because the built array is a temporary that ends
    // with the expression.
    const auto fromScratch = [](const ScratchArray<std::uint16_t>& t) {
        return std::vector<std::uint16_t>(t.get(), t.get() + 4 * 256);
    };
    using F = SumForm;
    // Orange has no blue, a partial green and a full red, and so gives three different forms. The
    // index table's blue rises by 1 and not by 16 a step, which makes it a plain table.
    return {
        {"red",
         fromScratch(BuildColorLookupTable8(0, 0x0000FF, nullptr)),
         {F::kConstant, F::kConstant, F::kSixteenfold}},
        {"orange",
         fromScratch(BuildColorLookupTable8(0, 0x0080FF, nullptr)),
         {F::kConstant, F::kTable, F::kSixteenfold}},
        {"index", indexTable(256), {F::kTable, F::kConstant, F::kConstant}},
        {"noise", noise, {F::kTable, F::kTable, F::kTable}},
        {"mixed", mixed, {F::kSixteenfold, F::kTable, F::kConstant}},
    };
}

TEST(StretchMixPixels, PreparedTablesKnowTheFormOfEachColour) {
    for (const TableCase& c : tableCases()) {
        const ByteLookupTable p = prepared(c.table.data());
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(p.form[k], c.forms[k]) << c.name << " colour " << k;
        // This holds for every case, also where red is not constant: the field takes the word of
        // entry 0 whatever the form.
        EXPECT_EQ(p.constant[2], c.table[2]) << c.name;
    }
}

TEST(StretchMixPixels, VectorLineMixEqualsThePlainLoopOnEveryTarget) {
    std::mt19937 random(23);
    std::uniform_int_distribution<int> byte(0, 255);
    // 1111 is no multiple of 8 or 16, so the longest run also leaves a remainder after the vector
    // blocks.
    std::vector<std::uint8_t> a(1111);
    std::vector<std::uint8_t> b(1111);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = static_cast<std::uint8_t>(byte(random));
        b[i] = static_cast<std::uint8_t>(byte(random));
    }
    // Extremes side by side: the largest differences either way.
    for (std::size_t i = 0; i < 64; i += 2) {
        a[i] = 0;
        b[i] = 255;
        a[i + 1] = 255;
        b[i + 1] = 0;
    }
    const std::vector<TableCase> cases = tableCases();
    // A failed ASSERT leaves only this lambda, not the whole test. The tables are prepared inside
    // it, so each target works with its own preparation.
    testing::ForEveryVectorTarget([&] {
        for (const TableCase& c : cases) {
            const ByteLookupTable p = prepared(c.table.data());
            for (std::uint32_t weight : {0u, 1u, 64u, 127u, 128u, 255u})
                for (std::int64_t n : {0, 1, 15, 16, 17, 31, 33, 64, 100, 512, 1111})
                    for (bool same : {false, true}) {
                        // Sums start high, so that the words wrap.
                        Sums fast(static_cast<std::size_t>(n), 0xF000);
                        // From 0xF000 an entry of 4096 or more passes 0xFFFF; the noise table
                        // supplies such entries, and both loops must wrap alike.
                        Sums plain(static_cast<std::size_t>(n), 0xF000);
                        // With the same line twice the difference is 0, and no weight may change
                        // the result.
                        const std::uint8_t* second = same ? a.data() : b.data();
                        MixLinesRgb8(fast.Planes(), a.data(), second, p, weight, n);
                        // The plain loop reads the raw table while the fast one reads the prepared
                        // form, so an error in the preparation fails here too.
                        scalar::MixLinesRgb8(plain.Planes(), a.data(), second, c.table.data(),
                                             weight, n);
                        ASSERT_EQ(fast.words, plain.words)
                            << c.name << " weight " << weight << " n " << n << " same " << same;
                    }
        }
    });
}

TEST(StretchMixPixels, VectorWordIndicesEqualThePlainLoopOnEveryTarget) {
    std::mt19937 random(29);
    std::uniform_int_distribution<int> word(0, 0xFFFF);
    // One byte more than the words, so that the lines can start at an odd byte.
    std::vector<std::uint8_t> a(2 * 1111 + 1);
    std::vector<std::uint8_t> b(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = static_cast<std::uint8_t>(word(random));
        b[i] = static_cast<std::uint8_t>(word(random));
    }
    // The largest differences either way, and words above 12 bits.
    for (std::size_t i = 0; i < 32; i += 4) {
        // As whole words these are 0 against 0xFFFF and then the reverse, differences of 65535
        // either way.
        a[i] = a[i + 1] = 0;
        b[i] = b[i + 1] = 0xFF;
        a[i + 2] = a[i + 3] = 0xFF;
        b[i + 2] = b[i + 3] = 0;
    }
    testing::ForEveryVectorTarget([&] {
        for (std::size_t start : {0u, 1u})
            for (std::uint32_t weight : {0u, 1u, 85u, 128u, 255u})
                for (std::int64_t n : {0, 1, 7, 8, 9, 15, 16, 17, 33, 512, 1111}) {
                    // Eight extra words behind the output take part in the comparison and reveal
                    // writes past n.
                    std::vector<std::uint16_t> fast(static_cast<std::size_t>(n) + 8, 0xABCD);
                    std::vector<std::uint16_t> plain = fast;
                    // At start 1 with 1111 words the input ends exactly at the last byte of the
                    // vectors, 1 + 2222 = 2223.
                    InterpolateWords12(fast.data(), a.data() + start, b.data() + start, weight, n);
                    scalar::InterpolateWords12(plain.data(), a.data() + start, b.data() + start,
                                               weight, n);
                    ASSERT_EQ(fast, plain)
                        << "start " << start << " weight " << weight << " n " << n;
                }
    });
}

} // namespace
} // namespace ostra
