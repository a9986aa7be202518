// The pinhole's pure parts: the size table description, the stored-position file, and the
// Airy-unit and section-thickness formulas.
#include <hardware-control/devices/pinhole/pinhole_optics.h>
#include <hardware-control/devices/pinhole/pinhole_position_file.h>
#include <hardware-control/devices/pinhole/pinhole_size_table.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace mavik {
namespace {

// Feeds literal inputs to the table parser, the position functions and the optics formulas, with
// no servo or device set up. Parser cases go through a helper that returns the table together with
// the entries it turned down, so one call shows both. Only the case for the file class stores
// anything, in a temporary folder. The optics cases compare with worked numbers or with the
// formula written out a second time.
struct Parsed {
    PinholeSizeTable table;
    std::vector<std::string> syntax;
};

Parsed Parse(std::string_view description, std::int32_t last, double shortest) {
    Parsed parsed;
    parsed.table = ParseSizeTable(description, last, shortest, [&](std::string_view entry) {
        // The entry is a view into the description, so a copy is kept for the comparison later.
        parsed.syntax.emplace_back(entry);
    });
    return parsed;
}

TEST(PinholeSizeTable, RangesStepFromTheEntryBeforeAndSingleEntriesAreSet) {
    const Parsed parsed = Parse("0to10step0.5/20=7.5", 30, 1.0);
    EXPECT_TRUE(parsed.syntax.empty());
    // Entry 0 keeps the filling value 1.0 and each later one adds 0.5, so entry 10 is 6.0.
    for (int k = 0; k <= 10; ++k)
        EXPECT_DOUBLE_EQ(parsed.table.entry[k], 1.0 + 0.5 * k) << k;
    EXPECT_DOUBLE_EQ(parsed.table.entry[20], 7.5);
    // Entries that no item names, between and after the two items, keep the filling value.
    EXPECT_DOUBLE_EQ(parsed.table.entry[11], 1.0);
    EXPECT_DOUBLE_EQ(parsed.table.entry[30], 1.0);
    EXPECT_DOUBLE_EQ(parsed.table.entry[31], 0.0); // beyond the servo's range
}

TEST(PinholeSizeTable, BadEntriesAreReportedAndTheRestIsStillRead) {
    const Parsed parsed = Parse("5-7/ 2 to 4 /3 = 2.25/ 1 to 3 step 1 /x", 10, 0.0);
    // "5-7" and "x" have neither "to" nor "=", and " 2 to 4 " has no "step". They are reported in
    // order with their blanks kept.
    EXPECT_EQ(parsed.syntax, (std::vector<std::string>{"5-7", " 2 to 4 ", "x"}));
    EXPECT_DOUBLE_EQ(parsed.table.entry[1], 1.0);
    EXPECT_DOUBLE_EQ(parsed.table.entry[3], 3.0); // the range runs after "3 = 2.25"
}

TEST(PinholeSizeTable, IndicesOutsideTheServoRangeAreLimitedToIt) {
    const Parsed parsed = Parse("-5=9/0to99999step1/2000=3", 4, 0.5);
    EXPECT_DOUBLE_EQ(parsed.table.entry[0], 9.0); // -5 limited to 0
    EXPECT_DOUBLE_EQ(parsed.table.entry[4], 3.0); // 2000 limited to 4
    // The range is cut to 0 .. 4 and counts up from the 9.0 just set: 10, 11, 12, 13. Entry 4 then
    // loses its 13 to the last item.
    EXPECT_DOUBLE_EQ(parsed.table.entry[3], 12.0);
    EXPECT_DOUBLE_EQ(parsed.table.entry[5], 0.0);
    EXPECT_DOUBLE_EQ(parsed.table.at(-3), 9.0);
    // The lookup is limited to entry 1499, not to the last servo value 4, and that entry was never
    // filled.
    EXPECT_DOUBLE_EQ(parsed.table.at(100000), 0.0);
}

TEST(StoredPinholePosition, LinesReadAsTheAdjustmentProgramsWriteThem) {
    struct Case {
        const char* line;
        StoredPinholePosition expected;
    };
    // The cases cover a sign, missing tokens, which read as 0, and a "\r" after the last number,
    // which ends that number.
    const Case cases[] = {
        {"12 100 200 300", {12, 100, 200, 300}},
        {"1234 -5 6 7", {1234, -5, 6, 7}},
        {"7 1", {0, 0, 0, 0}}, // four characters or fewer
        {"12 100", {12, 100, 0, 0}},
        {"12 100 200 300\r", {12, 100, 200, 300}},
    };
    for (const Case& c : cases) {
        const StoredPinholePosition p = ParseStoredPosition(c.line);
        EXPECT_EQ(p.code, c.expected.code) << c.line;
        EXPECT_EQ(p.x, c.expected.x) << c.line;
        EXPECT_EQ(p.y, c.expected.y) << c.line;
        EXPECT_EQ(p.z, c.expected.z) << c.line;
    }
    EXPECT_EQ(FormatStoredPosition({121, -1, 2, 3}), "121 -1 2 3\n");
}

TEST(StoredPinholePosition, CodesOfAnyLengthAreFoundByTheirWholeFirstToken) {
    // The line of 123 stands before that of 12, so a search by leading characters would return the
    // wrong x.
    const std::string text = "123 1 1 1\n12 100 200 300\n1234 4 4 4\n";
    ASSERT_TRUE(FindStoredPosition(text, 12));
    EXPECT_EQ(FindStoredPosition(text, 12)->x, 100);
    EXPECT_EQ(FindStoredPosition(text, 1234)->x, 4);
    // 1 begins all three lines but is the whole first token of none.
    EXPECT_FALSE(FindStoredPosition(text, 1));
}

TEST(StoredPinholePosition, ReplacingKeepsEveryOtherLineAsItIs) {
    // Mixes what a rewrite has to keep: a line that is no position, a "\r\n" ending, an empty line
    // and a last line without an ending.
    const std::string text = "# adjusted 2024\n12 1 2 3\r\n\n121 4 5 6";
    // Only the replaced line changes its ending, from "\r\n" to "\n"; the last line stays unended.
    EXPECT_EQ(ReplaceStoredPosition(text, {12, 7, 8, 9}), "# adjusted 2024\n12 7 8 9\n\n121 4 5 6");
    EXPECT_EQ(ReplaceStoredPosition(text, {5, 0, 0, 0}),
              "# adjusted 2024\n12 1 2 3\r\n\n121 4 5 6\n5 0 0 0\n");
    EXPECT_EQ(ReplaceStoredPosition("", {5, 1, 2, 3}), "5 1 2 3\n");
}

TEST(PinholePositionFile, StoresAtomicallyAndReadsBackWithTheSameCode) {
    test_support::TempFolder folder;
    const PinholePositionFile file(folder.path() / "bin" / "PH1.pos");
    EXPECT_FALSE(file.Find(12)); // no file yet
    ASSERT_TRUE(file.Store({12, 100, 200, 300}));
    ASSERT_TRUE(file.Store({12, 101, 201, 301}));
    // 121 begins with the digits of 12 and still gets a line of its own.
    ASSERT_TRUE(file.Store({121, 1, 2, 3}));
    EXPECT_EQ(platform::readWholeFile(file.path()).value(), "12 101 201 301\n121 1 2 3\n");
    auto found = file.Find(121);
    // Two questions in one: whether the file could be read, and whether it holds the code.
    ASSERT_TRUE(found && found.value());
    EXPECT_EQ(found.value()->z, 3);
    // Nothing is left beside the file, and nothing lands in the working folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "bin"))
        names.push_back(entry.path().filename().string());
    // The exact list shows that the temporary file was renamed away after each store.
    EXPECT_EQ(names, (std::vector<std::string>{"PH1.pos"}));
    EXPECT_FALSE(std::filesystem::exists("ph.tmp"));
}

TEST(PinholeOptics, AiryUnitsAndSectionThickness) {
    const PinholeOptics water{40.0, 1.2, 1.33, 160.0, 160.0};
    // The equal focal lengths cancel, so 50 µm becomes 50 / 40 = 1.25 µm, and 1.25 * 1.2 / (1.22 *
    // 0.5) is about 2.459.
    EXPECT_NEAR(AiryUnitsOf(water, 50.0, 500.0), 2.459, 0.0005);
    // Implausible inputs give 0.
    EXPECT_EQ(AiryUnitsOf(water, 0.0, 500.0), 0.0);
    EXPECT_EQ(AiryUnitsOf({40.0, 1.2, 1.33, 0.0, 160.0}, 50.0, 500.0), 0.0);

    // An oracle written out: both wavelengths 0.52 µm, d0 = 1.25 µm.
    const double n = 1.33, na = 1.2, lambda = 0.52, d0 = 50.0 / 40.0;
    const double axial = 0.88 / (n - std::sqrt(n * n - na * na));
    const double e = axial * lambda;
    const double g = std::sqrt(2.0) * n * d0 / na;
    const double l = std::sqrt(g * g + e * e);
    const double t = std::sqrt(e * e + l * l);
    // For equal wavelengths the combined term equals e, hence e in both the numerator and the
    // divisor.
    const double expected = l * l * e / (t * e);
    EXPECT_NEAR(SectionThicknessOf(water, 50.0, 520.0, 520.0), expected, 1e-9);
    // A missing excitation line takes the emission's.
    EXPECT_DOUBLE_EQ(SectionThicknessOf(water, 50.0, 0.0, 520.0),
                     SectionThicknessOf(water, 50.0, 520.0, 520.0));
    // With both wavelengths missing neither can stand in for the other.
    EXPECT_EQ(SectionThicknessOf(water, 50.0, 0.0, 0.0), 0.0);
    // An aperture above the immersion index, and lenses of no focal length, give 0.
    EXPECT_EQ(SectionThicknessOf({40.0, 1.4, 1.33, 160.0, 160.0}, 50.0, 488.0, 520.0), 0.0);
    // No check on the inputs stops this one: the projection becomes infinite, the quotient NaN,
    // and the last test for a finite result gives the 0.
    EXPECT_EQ(SectionThicknessOf({40.0, 1.2, 1.33, 0.0, 160.0}, 50.0, 488.0, 520.0), 0.0);
}

TEST(PinholeOptics, MeanWavelengthRoundsHalvesAwayFromZero) {
    const std::int32_t one[] = {488};
    const std::int32_t two[] = {488, 543};
    const std::int32_t even[] = {488, 490};
    EXPECT_EQ(MeanWavelength({}), 0);
    EXPECT_EQ(MeanWavelength(one), 488);
    EXPECT_EQ(MeanWavelength(two), 516); // 515.5
    // 978 / 2 is exactly 489, so nothing is rounded here.
    EXPECT_EQ(MeanWavelength(even), 489);
}

} // namespace
} // namespace mavik
