// Topography kernels: the gradient against a plainly written oracle for every pair of sample
// types, its fixed border, neighbour pairs and caps; iso-line marks by level spacing and offset;
// the refusals.
#include <data-server/display/analysis/topography.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/analysis/tests/expect_refusals.h>
#include <data-server/display/analysis/tests/plane_image.h>
#include <data-server/display/row_buffer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace ostra {
namespace {

using testing::PlaneModeFormat;
using testing::Rows;
using Topography = testing::PlaneImages;

constexpr std::int32_t kEightBit = SampleType::k8Bit;
constexpr std::int32_t kTwelveBit = SampleType::k12Bit;

// The gradient as the display defines it, pixel by pixel.
Rows PlainGradient(const Rows& heights, bool eightBitSource, bool eightBitDestination) {
    const auto h = heights.size();
    const auto w = heights.front().size();
    Rows out(h, std::vector<std::uint16_t>(w, 0));
    const auto at = [&](std::size_t x, std::size_t y) {
        return static_cast<int>(heights[y][x] & 0x0FFF);
    };
    for (std::size_t y = 1; y + 1 < h; ++y)
        for (std::size_t x = 1; x + 1 < w; ++x) {
            if (at(x, y) == 0)
                continue;
            const int g = std::max(10 * std::max(std::abs(at(x + 1, y) - at(x - 1, y)),
                                                 std::abs(at(x, y - 1) - at(x, y + 1))),
                                   7 * std::max(std::abs(at(x + 1, y - 1) - at(x - 1, y)),
                                                std::abs(at(x - 1, y - 1) - at(x + 1, y + 1))));
            const int cap = eightBitSource ? 2540 : 40640;
            const int top = eightBitDestination ? 254 : 4064;
            int v = 0;
            if (g >= cap)
                v = top;
            else if (eightBitSource)
                v = eightBitDestination ? g / 10 : g * 16 / 10;
            else
                v = eightBitDestination ? g / 160 : g / 10;
            out[y][x] = static_cast<std::uint16_t>(v);
        }
    return out;
}

Rows RandomHeights(std::int32_t type, std::uint32_t seed) {
    std::mt19937 random(seed);
    Rows rows(6, std::vector<std::uint16_t>(7));
    for (auto& row : rows)
        for (auto& v : row) {
            // A few pixels without height; 12-bit words carry junk above the data.
            const std::uint32_t r = random();
            v = r % 5 == 0
                    ? 0
                    : static_cast<std::uint16_t>(type == kEightBit ? r % 256 : 0xA000 | (r % 4096));
        }
    return rows;
}

Rows Filled(std::size_t lines, std::size_t samples, std::uint16_t v) {
    return Rows(lines, std::vector<std::uint16_t>(samples, v));
}

TEST_F(Topography, GradientMatchesThePlainDefinitionForEveryPairOfTypes) {
    const PlaneModeFormat xy(0);
    for (const std::int32_t from : {kEightBit, kTwelveBit})
        for (const std::int32_t to : {kEightBit, kTwelveBit})
            for (const std::int32_t kind : {AllocationKind::kCommitted, AllocationKind::kPaged}) {
                const Rows heights = RandomHeights(from, 7u + static_cast<std::uint32_t>(from));
                CImageContainer* source = Make(from, heights, kind);
                CImageContainer* destination = Make(to, Filled(6, 7, 0x77), kind);
                ASSERT_TRUE(ComputeGradientImage(destination, source, &xy, false));
                EXPECT_EQ(Read(destination),
                          PlainGradient(heights, from == kEightBit, to == kEightBit))
                    << from << " -> " << to << ", kind " << kind;
            }
}

TEST_F(Topography, GradientInPlaceEqualsIntoASecondImage) {
    const PlaneModeFormat xy(0);
    const Rows heights = RandomHeights(kEightBit, 3);
    CImageContainer* image = Make(kEightBit, heights);
    ASSERT_TRUE(ComputeGradientImage(image, image, &xy, false));
    EXPECT_EQ(Read(image), PlainGradient(heights, true, true));
}

TEST_F(Topography, GradientOfSmallShapes) {
    const PlaneModeFormat xy(0);
    Rows bump = Filled(5, 5, 7);
    bump[2][2] = 8;
    Rows zeroRow = Filled(5, 5, 0);
    const struct {
        const char* what;
        Rows heights;
        Rows expected;
    } cases[] = {
        {"one line", Filled(1, 4, 9), Filled(1, 4, 0)},
        {"two lines", {{0, 200, 0, 9}, {9, 0, 200, 0}}, Filled(2, 4, 0)},
        {"flat", Filled(4, 5, 7), Filled(4, 5, 0)},
        // g = 10 at the four direct neighbours, 7 at the diagonals and 0 at the raised pixel.
        {"raised pixel",
         bump,
         {{0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 1, 0, 1, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}}},
        // 255 between 0 and 255: g = 2550 reaches the cap.
        {"cap", {{0, 0, 0}, {0, 255, 255}, {0, 0, 0}}, Filled(3, 3, 0)},
        // The first diagonal pairs north-east with west: equal there, so nothing; the same
        // north-east against the south-west 0 would have given 70.
        {"north-east with west", {{0, 0, 100}, {100, 1, 100}, {0, 0, 0}}, Filled(3, 3, 0)},
        {"north-east alone",
         {{0, 0, 100}, {0, 1, 0}, {0, 0, 0}},
         {{0, 0, 0}, {0, 70, 0}, {0, 0, 0}}},
    };
    Rows cap = Filled(3, 3, 0);
    cap[1][1] = 254;
    for (const auto& c : cases) {
        CImageContainer* source = Make(kEightBit, c.heights);
        CImageContainer* destination =
            Make(kEightBit, Filled(c.heights.size(), c.heights.front().size(), 0x55));
        ASSERT_TRUE(ComputeGradientImage(destination, source, &xy, false)) << c.what;
        EXPECT_EQ(Read(destination), std::string_view(c.what) == "cap" ? cap : c.expected)
            << c.what;
    }
}

// Iso-lines of one line of heights (three lines, the same heights each) seen on the middle one,
// where the upper and lower neighbours have the same level.
std::vector<std::uint8_t> MiddleIsoRow(CImageContainer* image, double spacing, double offset) {
    const PlaneModeFormat xy(0);
    CRowBuffer out;
    EXPECT_TRUE(ComputeIsoLineImage(&out, &xy, image, 0, 0, 0, spacing, offset, false));
    return {out.m_rows[1], out.m_rows[1] + out.m_width};
}

TEST_F(Topography, IsoLinesMarkTheHighSideOfEveryLevelBoundary) {
    // vz is 2e-6: a spacing of 2e-6 is one level per height unit.
    const std::vector<std::uint16_t> ramp{0, 1, 2, 3, 4, 5};
    CImageContainer* image = Make(kEightBit, {ramp, ramp, ramp});
    const struct {
        double spacing, offset;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {2e-6, 0, {0, 255, 255, 255, 255, 255}},
        // Levels two units apart from base 0: 0 1 | 2 3 | 4 5.
        {4e-6, 0, {0, 0, 255, 0, 255, 0}},
        // Offset 2.5 spacings puts the base at -0.5 spacing: 0 1 | 2 3 4 | 5.
        {6e-6, 15e-6, {0, 0, 255, 0, 0, 255}},
        {6e-6, -3e-6, {0, 0, 255, 0, 0, 255}},
        // No spacing is the smallest one: every raw value above 0 sits at the top level.
        {0, 0, {0, 255, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MiddleIsoRow(image, c.spacing, c.offset), c.expected)
            << c.spacing << " / " << c.offset;
}

TEST_F(Topography, IsoLinePeakCountsItsLowerNeighbours) {
    // 12-bit words with junk above the data: only the low 12 bits give the level.
    CImageContainer* image = Make(kTwelveBit, {{0xF005, 0x0005, 0x3005, 0xF005},
                                               {0x1005, 0xF009, 0x2005, 0x8006},
                                               {0x0005, 0x0005, 0x4005, 0x0005}});
    const PlaneModeFormat xy(0);
    CRowBuffer out;
    ASSERT_TRUE(ComputeIsoLineImage(&out, &xy, image, 0, 0, 0, 2e-6, 0, false));
    ASSERT_EQ(out.m_width, 4);
    ASSERT_EQ(out.m_height, 3);
    const std::vector<std::uint8_t> expected{0, 0, 0, 0, 0, 252, 0, 253, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(out.GetData(), out.GetData() + 12), expected);
}

TEST_F(Topography, RefusalsReportTheirWords) {
    ostra::testing::RegisteredFakeHost app;
    CImageContainer* image = Make(kEightBit, Filled(3, 4, 1));
    CImageContainer* narrow = Make(kEightBit, Filled(3, 3, 1));
    auto* empty = new CImageContainer;
    m_made.push_back(empty);
    const PlaneModeFormat xy(0);
    const PlaneModeFormat xz(1);
    CRowBuffer out;
    const testing::Refusal paint[] = {
        {"gradient without format",
         [&](bool q) { return ComputeGradientImage(image, image, nullptr, q); }},
        {"gradient without source",
         [&](bool q) { return ComputeGradientImage(image, nullptr, &xy, q); }},
        {"gradient from no image",
         [&](bool q) { return ComputeGradientImage(image, empty, &xy, q); }},
        {"iso-lines without output",
         [&](bool q) { return ComputeIsoLineImage(nullptr, &xy, image, 0, 0, 0, 1e-6, 0, q); }},
        {"iso-lines of no image",
         [&](bool q) { return ComputeIsoLineImage(&out, &xy, empty, 0, 0, 0, 1e-6, 0, q); }},
        {"iso-lines channel beyond",
         [&](bool q) { return ComputeIsoLineImage(&out, &xy, image, 1, 0, 0, 1e-6, 0, q); }},
        {"iso-lines negative stack",
         [&](bool q) { return ComputeIsoLineImage(&out, &xy, image, 0, -1, 0, 1e-6, 0, q); }},
        {"iso-lines plane beyond",
         [&](bool q) { return ComputeIsoLineImage(&out, &xy, image, 0, 0, 1, 1e-6, 0, q); }},
        {"iso-lines offset not a number",
         [&](bool q) { return ComputeIsoLineImage(&out, &xy, image, 0, 0, 0, 1e-6, NAN, q); }},
    };
    testing::ExpectRefusals(app, paint, "Invalid parameter on painting image.");

    const testing::Refusal memory[] = {
        {"gradient x,z", [&](bool q) { return ComputeGradientImage(image, image, &xz, q); }},
        {"gradient sizes differ",
         [&](bool q) { return ComputeGradientImage(narrow, image, &xy, q); }},
        {"iso-lines x,z",
         [&](bool q) { return ComputeIsoLineImage(&out, &xz, image, 0, 0, 0, 1e-6, 0, q); }},
    };
    testing::ExpectRefusals(app, memory, "System is low on memory.");
}

} // namespace
} // namespace ostra
