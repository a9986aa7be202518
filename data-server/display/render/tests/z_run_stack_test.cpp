// The z-run copies of stacks: their samples against the image's, what the register hands out
// (only a copy of the stack's shape that still names its lines) and the yz rows the view row
// fetcher then reads in place.
#include <data-server/display/render/z_run_stack.h>

#include <data-server/display/render/row_render_frame.h>
#include <data-server/display/render/tests/test_image.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ostra {
namespace {

using testing::TestImage;

// The factors differ per axis, so a sample taken one step off along any axis gives another value.
// Channel 1 keeps 12 bits, which needs both bytes of a sample: at x 69, y 8, z 66, t 1 the sum
// 4868 is stored as 772.
std::uint32_t zRunPattern(std::uint32_t c, std::uint32_t x, std::uint32_t y, std::uint32_t z,
                          std::uint32_t t) {
    return (c * 500 + x * 3 + y * 17 + z * 59 + t * 131) & (c == 0 ? 0xFFu : 0xFFFu);
}

// Index i counts samples, not bytes. The copy through memcpy reads a 16-bit sample without asking
// for an aligned address.
std::uint32_t zRunSample(const std::uint8_t* run, std::int32_t bytes, std::int64_t i) {
    if (bytes == 1)
        return run[i];
    std::uint16_t word = 0;
    std::memcpy(&word, run + 2 * i, 2);
    return word;
}

// Goes down two levels, channel and then stack, to the table of planes. This table is what the
// tests build a copy from and what they publish and look up a copy under.
ImageTable stackOf(const TestImage& image, std::uint32_t c, std::uint32_t t) {
    return ImageTables::Child(ImageTables::Child(image.Table(), c), t);
}

// Channel 0 of 8-bit and channel 1 of 16-bit samples; 70 columns and 67 planes cross the
// copy's tiles of 64.
class ZRunStackTest : public ::testing::Test {
protected:
    // Two stacks are made and the tests copy stack 1, so a mix-up with stack 0 shows in the
    // values.
    ZRunStackTest() : m_image(testing::Dimensions({1, 2}, 2, 67, 9, 70), false) {
        m_image.Fill(zRunPattern);
    }
    // The register is reached through static calls and is not part of the fixture, so both entries
    // are withdrawn here, whether or not the test published them. The body runs before m_image is
    // destroyed, while its tables can still be read.
    ~ZRunStackTest() override {
        for (std::uint32_t c = 0; c < 2; ++c)
            ZRunStacks::Publish(stackOf(m_image, c, 1), nullptr);
    }
    // Builds a copy without publishing it; a test that wants it found must call Publish itself.
    std::shared_ptr<const ZRunStack> Copy(std::uint32_t c) {
        const ImageDimensions& d = m_image.Dimensions();
        return ZRunStack::Build(stackOf(m_image, c, 1), d.GetBytesPerSample(c), d.samples, d.lines,
                                d.planes);
    }
    TestImage m_image;
};

TEST_F(ZRunStackTest, EachRunHoldsTheSamplesAlongZOfItsColumnAndLine) {
    const ImageDimensions& d = m_image.Dimensions();
    for (std::uint32_t c = 0; c < 2; ++c) {
        const auto copy = Copy(c);
        ASSERT_TRUE(copy) << "channel " << c;
        for (std::uint32_t x = 0; x < d.samples; ++x)
            for (std::uint32_t y = 0; y < d.lines; ++y)
                for (std::uint32_t z = 0; z < d.planes; ++z)
                    ASSERT_EQ(zRunSample(copy->Run(x, y), d.GetBytesPerSample(c), z),
                              m_image.Get(c, x, y, z, 1))
                        << "channel " << c << " at " << x << ", " << y << ", " << z;
    }
}

TEST_F(ZRunStackTest, OnlyPlainStacksOfOneOrTwoByteSamplesAreCopied) {
    TestImage paged(testing::Dimensions({1}, 1, 4, 3, 5), true);
    EXPECT_FALSE(ZRunStack::Build(stackOf(paged, 0, 0), 1, 5, 3, 4));
    // The same stack is refused for a width of 4 bytes, then for an extent of zero planes.
    EXPECT_FALSE(ZRunStack::Build(stackOf(m_image, 0, 1), 4, 70, 9, 67));
    EXPECT_FALSE(ZRunStack::Build(stackOf(m_image, 0, 1), 1, 70, 9, 0));
    // 2 * 512 * 512 * 512 is 2^28 bytes, the same as 256 << 20.
    EXPECT_EQ(ZRunStack::BytesFor(2, 512, 512, 512), std::uint64_t{256} << 20);
}

TEST_F(ZRunStackTest, TheRegisterHandsOutOnlyACopyOfTheStackAsItIsNow) {
    const ImageDimensions& d = m_image.Dimensions();
    const ImageTable stack = stackOf(m_image, 0, 1);
    EXPECT_FALSE(ZRunStacks::Find(stack, 1, d.samples, d.lines, d.planes)) << "none published";
    const auto copy = Copy(0);
    ZRunStacks::Publish(stack, copy);
    // Compares pointers: the register must return the very copy published, not an equal one.
    EXPECT_EQ(ZRunStacks::Find(stack, 1, d.samples, d.lines, d.planes), copy);
    EXPECT_FALSE(ZRunStacks::Find(stack, 2, d.samples, d.lines, d.planes)) << "another width";
    EXPECT_FALSE(ZRunStacks::Find(stack, 1, d.samples, d.lines - 1, d.planes)) << "fewer lines";
    // A plane table that names other lines (memory given out again) is not the copied stack.
    const auto lines = ImageTables::Child(stack, d.planes - 1);
    const TableWord last = lines[d.lines - 1];
    lines[d.lines - 1] = lines[0];
    EXPECT_FALSE(ZRunStacks::Find(stack, 1, d.samples, d.lines, d.planes));
    // Put back before the withdrawal, so that the last Find fails for want of a copy and not
    // because of the changed entry.
    lines[d.lines - 1] = last;
    ZRunStacks::Publish(stack, nullptr);
    EXPECT_FALSE(ZRunStacks::Find(stack, 1, d.samples, d.lines, d.planes)) << "withdrawn";
}

TEST_F(ZRunStackTest, TheFetcherReadsYzRowsInPlaceFromAPublishedCopy) {
    const ImageDimensions& d = m_image.Dimensions();
    // Held here for the whole test, so the runs stay valid for the address checks even after a
    // copy is withdrawn.
    std::shared_ptr<const ZRunStack> copies[2] = {Copy(0), Copy(1)};
    for (std::uint32_t c = 0; c < 2; ++c)
        ZRunStacks::Publish(stackOf(m_image, c, 1), copies[c]);
    for (const bool half : {false, true}) {
        SCOPED_TRACE(half ? "half size" : "full size");
        RowRenderView view;
        view.planeMode = 7; // z across, y down
        view.halfSize = half;
        view.dimensions = &d;
        view.channels = m_image.Table();
        view.stack = 1;
        view.column = 41;
        // Planes 3 .. 64 (6 .. 65 at half size).
        RowRenderFrame frame;
        frame.left = 3;
        // The right edge is exclusive and counted in view positions: 65 - 3 gives 62 planes at
        // full size, 33 - 3 gives 30 positions or 60 planes at half size.
        frame.visibleRight = half ? 33 : 65;
        const std::uint32_t scale = half ? 2 : 1;
        const std::uint32_t first = scale * 3;
        const std::uint32_t count = scale * static_cast<std::uint32_t>(frame.Count());
        ViewRowFetcher fetcher(view, frame);
        ASSERT_TRUE(fetcher.IsReady());
        for (std::uint32_t r = 0; r < d.lines / scale; ++r)
            for (std::uint32_t c = 0; c < 2; ++c) {
                // Half size fills both pointers, one for each source line of the view row; full
                // size uses the first alone.
                const std::uint8_t* got[2] = {};
                ASSERT_TRUE(
                    fetcher.Fetch(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r), got));
                const std::int32_t bytes = d.GetBytesPerSample(c);
                for (std::uint32_t k = 0; k < scale; ++k) {
                    const std::uint32_t y = scale * r + k;
                    // Equal addresses prove that nothing was gathered, which equal samples could
                    // not. The offset is in bytes: for channel 1 at half size the row starts 6 * 2
                    // = 12 bytes into the run.
                    EXPECT_EQ(got[k], copies[c]->Run(41, y) + first * bytes)
                        << "channel " << c << " line " << y << " is not read in place";
                    for (std::uint32_t i = 0; i < count; ++i)
                        ASSERT_EQ(zRunSample(got[k], bytes, i), m_image.Get(c, 41, y, first + i, 1))
                            << "channel " << c << " line " << y << " plane " << first + i;
                }
            }
    }
    // Withdrawn, the rows are gathered from the image again.
    ZRunStacks::Publish(stackOf(m_image, 0, 1), nullptr);
    RowRenderView view;
    view.planeMode = 7;
    view.dimensions = &d;
    view.channels = m_image.Table();
    view.stack = 1;
    view.column = 41;
    RowRenderFrame frame;
    frame.visibleRight = static_cast<std::int32_t>(d.planes);
    // A new fetcher, made after the withdrawal, for full-size rows across all 67 planes.
    ViewRowFetcher fetcher(view, frame);
    const std::uint8_t* got[2] = {};
    ASSERT_TRUE(fetcher.Fetch(0, 4, got));
    // The copy is still alive, so a gathered row can't share its address. Plane 66, the last one,
    // then shows that the row was filled to its end.
    EXPECT_NE(got[0], copies[0]->Run(41, 4));
    EXPECT_EQ(zRunSample(got[0], 1, 66), m_image.Get(0, 41, 4, 66, 1));
}

} // namespace
} // namespace ostra
