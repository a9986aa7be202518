// Line access of the image container: the conversions, the bounds of lines and sub-regions,
// plane vectors, cleared planes, pixel values and the plane access object, on committed,
// whole-file and paged memory.
#include <data-server/recording/image_container.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/recording/plane_line_access.h>

#include <platform/mapping/tests/private_runtime_folder.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <numeric>
#include <thread>
#include <vector>

namespace ostra {
namespace {

// Tests that loop over this array make the same checks on all three kinds, so the results of line
// access must not depend on where the image memory lies.
constexpr std::int32_t kKinds[] = {AllocationKind::kCommitted, AllocationKind::kWholeFile,
                                   AllocationKind::kPaged};

// The fixture holds one image at a time. A test builds it with make(), and TearDown() gives up the
// last one, so the tests free nothing themselves. m_app stands in for the application and collects
// the error boxes that refused calls open.
class ImageLineAccessTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    // The image is released before the base class tears down its own part, so no file-backed image
    // outlives that step. The null check covers a test that never called make().
    void TearDown() override {
        if (m_container != nullptr)
            m_container->Release();
        PrivateRuntimeFolderTest::TearDown();
    }
    // The number of channels is the size of types, one sample type per channel. The counts after
    // it run from the outermost dimension to the innermost: stacks, planes, lines, samples.
    CImageContainer& make(std::vector<std::int32_t> types, std::uint32_t stacks,
                          std::uint32_t planes, std::uint32_t lines, std::uint32_t samples,
                          std::int32_t kind) {
        // Giving up the previous image here lets a test call make() once per kind in a loop. A
        // reference returned by an earlier call must not be used after this point.
        if (m_container != nullptr)
            m_container->Release();
        m_container = new CImageContainer;
        // The check is an EXPECT because gtest's ASSERT macros return without a value and so do
        // not compile in a function that returns one. After a failed allocation the test is marked
        // as failed but still gets its container.
        EXPECT_TRUE(m_container->Allocate(static_cast<std::uint32_t>(types.size()), stacks, planes,
                                          lines, samples, types, kind, nullptr));
        return *m_container;
    }

    testing::RegisteredFakeHost m_app;
    // This raw pointer owns the fixture's one reference; make() and TearDown() are the places that
    // release it.
    CImageContainer* m_container = nullptr;
};

TEST_F(ImageLineAccessTest, LinesConvertBetweenSampleTypesAsTheTableSays) {
    // Channels: 8-bit, 16-bit holding 12-bit data, float.
    for (std::int32_t kind : kKinds) {
        CImageContainer& image = make({1, 2, 5}, 1, 1, 2, 4, kind);
        const std::uint8_t bytes[4] = {1, 2, 255, 16};
        const std::uint16_t words[4] = {16, 4095, 160, 33};
        const float floats[4] = {300.7f, -1.5f, 12.0f, 1e30f};
        // One round trip: the source is written to a channel as sourceType and read back as
        // readType. The channel's own type lies between the two, so a case can pass through two
        // conversions.
        struct Case {
            std::int64_t channel;
            std::int32_t sourceType;
            const void* source;
            std::int32_t readType;
            std::vector<std::uint32_t> expected;
        };
        // Bytes become 12-bit values by x 16 and come back by >> 4: 255 gives 4080, and 4095 >> 4
        // gives 255 again. Low bits are lost on the way down, as 33 >> 4 = 2 shows. For floats,
        // 300.7 is cut to 300 = 256 + 44 and leaves 44, and -1.5 is cut to -1, whose low 8 bits
        // are 255.
        const Case cases[] = {
            {0, 1, bytes, 1, {1, 2, 255, 16}},
            {0, 1, bytes, 2, {16, 32, 4080, 256}}, // x 16
            {0, 2, words, 1, {1, 255, 10, 2}},     // >> 4
            {1, 2, words, 2, {16, 4095, 160, 33}},
            {1, 2, words, 1, {1, 255, 10, 2}},
            {1, 1, bytes, 2, {16, 32, 4080, 256}},
            {1, 1, bytes, 1, {1, 2, 255, 16}},   // the bytes first written come back
            {2, 5, floats, 1, {44, 255, 12, 0}}, // truncated, low 8 bits
        };
        for (const Case& c : cases) {
            ASSERT_TRUE(image.WriteLine(c.channel, 0, 0, 1, 4, c.sourceType, c.source)) << kind;
            // The buffer has room for four 16-bit samples. A read as type 1 packs its results into
            // the first four bytes, which is why the loop below looks at the same memory as bytes
            // in that case.
            std::array<std::uint16_t, 4> out{};
            ASSERT_TRUE(image.ReadLine(c.channel, 0, 0, 1, 4, c.readType, out.data()));
            for (std::size_t i = 0; i < 4; ++i) {
                const std::uint32_t got =
                    c.readType == 1 ? reinterpret_cast<std::uint8_t*>(out.data())[i] : out[i];
                EXPECT_EQ(got, c.expected[i])
                    << "kind " << kind << " channel " << c.channel << " from " << c.sourceType
                    << " as " << c.readType << " #" << i;
            }
        }
        float back[4];
        ASSERT_TRUE(image.ReadLine(2, 0, 0, 1, 4, 5, back));
        EXPECT_TRUE(std::equal(std::begin(back), std::end(back), floats));
        // Pairs the table does not hold.
        EXPECT_FALSE(image.WriteLine(2, 0, 0, 0, 4, 1, bytes));
        EXPECT_FALSE(image.WriteLine(0, 0, 0, 0, 4, 5, floats));
        EXPECT_FALSE(image.ReadLine(2, 0, 0, 0, 4, 2, back));
        EXPECT_FALSE(image.ReadLine(0, 0, 0, 0, 4, 5, back));
    }
}

TEST_F(ImageLineAccessTest, CountsAreCutToTheLineAndStepsPickEveryStepthSample) {
    CImageContainer& image = make({1}, 1, 1, 3, 10, AllocationKind::kPaged);
    std::vector<std::uint8_t> source(40);
    std::iota(source.begin(), source.end(), 0);
    // In the overload with a step, the count spans source samples, not samples written. 30 source
    // samples at step 3 give 10, taken from source[0], source[3] and so on up to source[27], which
    // just fills the line.
    ASSERT_TRUE(image.WriteLine(0, 0, 0, 1, 30, 1, 3, source.data()));
    // The fill value 0xEE marks what the read must not touch: 12 samples are asked for, the line
    // has 10, so the last two entries keep it.
    std::vector<std::uint8_t> out(12, 0xEE);
    ASSERT_TRUE(image.ReadLine(0, 0, 0, 1, 12, 1, out.data()));
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 0xEE, 0xEE}))
        << "10 samples written and read, none beyond the line";
    ASSERT_TRUE(image.WriteLine(0, 0, 0, 2, 2, 1, 3, source.data() + 7));
    ASSERT_TRUE(image.ReadLine(0, 0, 0, 2, 2, 1, out.data()));
    EXPECT_EQ(out[0], 7) << "a step above 1 writes at least one sample";
    EXPECT_EQ(out[1], 0);
}

TEST_F(ImageLineAccessTest, BadIndicesCountsAndStepsAreRefusedWithTheirMessages) {
    // With one channel and two of everything else, channel 1 and index 2 on the other axes are the
    // first values past the end.
    CImageContainer& image = make({1}, 2, 2, 2, 4, AllocationKind::kCommitted);
    std::uint8_t buffer[16] = {};
    struct Index {
        std::int64_t c, t, z, y;
    };
    // Each entry is wrong on just one axis, at -1 or at the extent, so an axis without its check
    // would let a call through and show up here.
    for (const Index& i : {Index{-1, 0, 0, 0},
                           {1, 0, 0, 0},
                           {0, -1, 0, 0},
                           {0, 2, 0, 0},
                           {0, 0, -1, 0},
                           {0, 0, 2, 0},
                           {0, 0, 0, -1},
                           {0, 0, 0, 2}}) {
        EXPECT_FALSE(image.WriteLine(i.c, i.t, i.z, i.y, 4, 1, buffer));
        EXPECT_FALSE(image.ReadLine(i.c, i.t, i.z, i.y, 4, 1, buffer));
    }
    EXPECT_FALSE(image.WriteLine(0, 0, 0, 0, 0, 1, buffer));
    EXPECT_FALSE(image.WriteLine(0, 0, 0, 0, -4, 1, buffer));
    EXPECT_FALSE(image.WriteLine(0, 0, 0, 0, 4, 1, 0, buffer));
    EXPECT_FALSE(image.ReadLine(0, 0, 0, 0, -1, 1, buffer));
    EXPECT_FALSE(image.ClearPlane(0, 0, 2));
    EXPECT_FALSE(image.ClearPlane(0, -1, 0));
    const auto boxes = m_app.host.boxes();
    // Each refusal opens one box: 8 bad indices x 2 calls, 4 bad counts or steps and 2 bad planes
    // make 22. The boxes keep the order of the calls, so the first is from WriteLine, the second
    // from ReadLine and the last from ClearPlane.
    ASSERT_EQ(boxes.size(), 22u);
    EXPECT_EQ(boxes[0].text, "Invalid parameter on building image object.");
    EXPECT_EQ(boxes[1].text, "Invalid parameter for retriving data from the image pixel memory.");
    EXPECT_EQ(boxes.back().text, "Invalid parameter for initialize a xy-plane of a image to zero.");
}

TEST_F(ImageLineAccessTest, SubregionsReadStridedSamplesOnlyWithinTheExtent) {
    // 20 samples x 6 lines x 3 planes x 2 stacks, 16-bit; sample value = t*1000 + z*100 + y*20 + x.
    CImageContainer& image = make({2}, 2, 3, 6, 20, AllocationKind::kPaged);
    for (std::uint16_t t = 0; t < 2; ++t)
        for (std::uint16_t z = 0; z < 3; ++z)
            for (std::uint16_t y = 0; y < 6; ++y) {
                std::array<std::uint16_t, 20> line;
                for (std::uint16_t x = 0; x < 20; ++x)
                    line[x] = static_cast<std::uint16_t>(t * 1000 + z * 100 + y * 20 + x);
                ASSERT_TRUE(image.WriteLine(0, t, z, y, 20, 2, line.data()));
            }
    std::vector<std::uint16_t> out(5 * 2 * 1 * 2);
    // The arrays run from the innermost axis outwards: x, y, z, t. On x, 10 + 2 x 5 = 20 equals
    // the extent and is still accepted; the samples taken are 10, 12, 14, 16 and 18.
    const std::array<std::int64_t, 4> start{10, 1, 2, 0}, step{2, 2, 1, 1}, count{5, 2, 1, 2};
    ASSERT_TRUE(image.ExtractSubregion(0, start, step, count, 2, out.data()));
    // The output is packed without gaps, with x running fastest, then y, z and t. The loops follow
    // that order, so one running index is enough.
    std::size_t i = 0;
    for (int t = 0; t < 2; ++t)
        for (int y : {1, 3})
            for (int x : {10, 12, 14, 16, 18})
                EXPECT_EQ(out[i++], t * 1000 + 200 + y * 20 + x);
    // The conversion applies here as well: the first sample is 200 + 20 + 10 = 230, which becomes
    // 230 >> 4 = 14 as a byte.
    std::vector<std::uint8_t> bytes(20);
    ASSERT_TRUE(image.ExtractSubregion(0, start, step, std::array<std::int64_t, 4>{5, 1, 1, 1}, 1,
                                       bytes.data()));
    EXPECT_EQ(bytes[0], (200 + 20 + 10) >> 4);

    // Each axis in turn: a negative start, a start beyond the extent, a step or count that is
    // not positive, and start + step x count past the extent (count 6 at start 10, step 2).
    const std::array<std::int64_t, 4> extent{20, 6, 3, 2};
    for (std::size_t axis = 0; axis < 4; ++axis) {
        // The last entry guards the bounds check itself: 2^62 x 4 is 2^64, which wraps to 0 in 64
        // bits and would then look as if it lay inside the extent.
        for (const auto& [s, st, n] :
             {std::tuple<std::int64_t, std::int64_t, std::int64_t>{-1, 1, 1},
              {extent[axis], 1, 1},
              {0, 0, 1},
              {0, -1, 1},
              {0, 1, 0},
              {0, 1, -1},
              {0, 1, extent[axis] + 1},
              {1, 1, extent[axis]},
              {0, std::int64_t{1} << 62, 4}}) {
            // The other three axes keep start 0, step 1 and count 1, which are valid, so a refusal
            // can come only from the axis under test.
            std::array<std::int64_t, 4> a{0, 0, 0, 0}, b{1, 1, 1, 1}, c{1, 1, 1, 1};
            a[axis] = s;
            b[axis] = st;
            c[axis] = n;
            EXPECT_FALSE(image.ExtractSubregion(0, a, b, c, 2, out.data()))
                << axis << ": " << s << " " << st << " " << n;
        }
    }
    EXPECT_FALSE(image.ExtractSubregion(0, start, step, std::array<std::int64_t, 4>{6, 1, 1, 1}, 2,
                                        out.data()));
    EXPECT_FALSE(image.ExtractSubregion(1, start, step, count, 2, out.data())) << "no such channel";
    EXPECT_FALSE(image.ExtractSubregion(0, start, step, count, 5, out.data()))
        << "no such destination type";

    // This call releases the image used so far, so the reference named image is not to be used
    // below.
    CImageContainer& floats = make({5}, 1, 1, 1, 4, AllocationKind::kCommitted);
    EXPECT_FALSE(floats.ExtractSubregion(0, std::array<std::int64_t, 4>{0, 0, 0, 0},
                                         std::array<std::int64_t, 4>{1, 1, 1, 1},
                                         std::array<std::int64_t, 4>{1, 1, 1, 1}, 1, bytes.data()))
        << "float channels are not extracted";
}

TEST_F(ImageLineAccessTest, ClearingAPagedPlaneLeavesTheOthersAlone) {
    // A plane takes 40 x 3000 = 120000 bytes, which is not a whole number of 4096-byte pages.
    // Clearing by whole pages alone would therefore reach into a neighbouring plane and wipe some
    // of its 0x77 bytes.
    CImageContainer& image = make({1}, 1, 3, 40, 3000, AllocationKind::kPaged);
    std::vector<std::uint8_t> line(3000, 0x77);
    for (std::int64_t z = 0; z < 3; ++z)
        for (std::int64_t y = 0; y < 40; ++y)
            ASSERT_TRUE(image.WriteLine(0, 0, z, y, 3000, 1, line.data()));
    ASSERT_TRUE(image.ClearPlane(0, 0, 1));
    for (std::int64_t z = 0; z < 3; ++z)
        for (std::int64_t y = 0; y < 40; ++y) {
            ASSERT_TRUE(image.ReadLine(0, 0, z, y, 3000, 1, line.data()));
            const std::uint8_t expected = z == 1 ? 0 : 0x77;
            ASSERT_EQ(std::count(line.begin(), line.end(), expected), 3000) << z << "," << y;
        }
}

TEST_F(ImageLineAccessTest, AWholePlaneIsFilledInOneRunOnlyWhereItsLinesFollowOneAnother) {
    using Fill = CImageContainer::PlaneFill;
    for (const std::int32_t kind : kKinds) {
        // An 8-bit and a 12-bit channel, three planes of 5 lines of 7 samples.
        CImageContainer& image = make({1, 2}, 1, 3, 5, 7, kind);
        std::size_t given = 0;
        // The callback numbers the bytes of the whole run from 1 and notes how long the run was. A
        // plane has 70 bytes at most here, so the numbers never wrap and each byte shows its
        // place.
        const auto fill = [&](std::byte* at, std::size_t bytes) {
            given = bytes;
            for (std::size_t i = 0; i < bytes; ++i)
                at[i] = static_cast<std::byte>(i + 1);
            return true;
        };
        const Fill filled = image.FillPlane(1, 0, 2, SampleType::k12Bit, fill);
        // The lines of a paged plane are not offered as one run, so the answer is kNotContiguous
        // and there is no filled plane to look at for this kind.
        if (kind == AllocationKind::kPaged) {
            EXPECT_EQ(filled, Fill::kNotContiguous);
            continue;
        }
        ASSERT_EQ(filled, Fill::kFilled) << kind;
        // The callback gets the size in bytes, not samples: 5 lines x 7 samples x 2 bytes = 70.
        EXPECT_EQ(given, 5u * 7u * 2u);
        std::array<std::uint16_t, 7> line{};
        for (std::int64_t y = 0; y < 5; ++y) {
            ASSERT_TRUE(image.ReadLine(1, 0, 2, y, 7, SampleType::k12Bit, line.data()));
            std::array<std::uint8_t, 14> expected{};
            for (std::size_t i = 0; i < expected.size(); ++i)
                expected[i] = static_cast<std::uint8_t>(y * 14 + static_cast<std::int64_t>(i) + 1);
            EXPECT_EQ(std::memcmp(line.data(), expected.data(), expected.size()), 0) << y;
        }
        // The plane before and the other channel are left as they were.
        ASSERT_TRUE(image.ReadLine(1, 0, 1, 4, 7, SampleType::k12Bit, line.data()));
        EXPECT_EQ(std::count(line.begin(), line.end(), 0), 7);
        // A channel of another sample type, a failing fill and bad indices.
        EXPECT_EQ(image.FillPlane(0, 0, 0, SampleType::k12Bit, fill), Fill::kNotContiguous);
        // A callback that returns false gives kFailed, so a caller can tell it from
        // kNotContiguous, which also answers a wrong sample type or a bad index.
        EXPECT_EQ(image.FillPlane(0, 0, 0, SampleType::k8Bit,
                                  [](std::byte*, std::size_t) { return false; }),
                  Fill::kFailed);
        EXPECT_EQ(image.FillPlane(0, 0, 3, SampleType::k8Bit, fill), Fill::kNotContiguous);
        EXPECT_EQ(image.FillPlane(2, 0, 0, SampleType::k8Bit, fill), Fill::kNotContiguous);
    }
}

TEST_F(ImageLineAccessTest, PixelValuesGoThroughTheDisplayTableWhenThereIsOne) {
    CImageContainer& image = make({2, 1, 5}, 1, 1, 1, 2, AllocationKind::kCommitted);
    // 5000 is more than 12 bits can hold. It is stored as it is, and the cut to 4095 appears only
    // once the display table is used.
    const std::uint16_t words[2] = {5000, 100};
    const std::uint8_t bytes[2] = {9, 200};
    ASSERT_TRUE(image.WriteLine(0, 0, 0, 0, 2, 2, words));
    ASSERT_TRUE(image.WriteLine(1, 0, 0, 0, 2, 1, bytes));
    std::uint32_t value = 0;
    ASSERT_TRUE(image.GetPixelValue(value, 0, 0, 0, 0, 0));
    EXPECT_EQ(value, 5000u) << "raw without a display table";
    // Brightness 0.25 lowers 12-bit values by 2048.
    ASSERT_TRUE(image.GetChannelDisplayTable()->SetBrightness(0, 0.25));
    ASSERT_TRUE(image.GetPixelValue(value, 0, 0, 0, 0, 0));
    EXPECT_EQ(value, 2047u) << "5000 is cut at 4095";
    ASSERT_TRUE(image.GetPixelValue(value, 0, 0, 0, 0, 1));
    EXPECT_EQ(value, 0u);
    // Only channel 0 had its brightness set, so channel 1 still gives its stored 200.
    ASSERT_TRUE(image.GetPixelValue(value, 1, 0, 0, 0, 1));
    EXPECT_EQ(value, 200u);
    EXPECT_FALSE(image.GetPixelValue(value, 2, 0, 0, 0, 0)) << "float";
    EXPECT_FALSE(image.GetPixelValue(value, 0, 0, 0, 0, 2));
    EXPECT_FALSE(image.GetPixelValue(value, 0, 0, 0, 0, -1));
}

TEST_F(ImageLineAccessTest, PlaneVectorsHoldOneFloatPerPlane) {
    for (std::int32_t kind : kKinds) {
        // With one line of one sample per plane, a stack of four planes amounts to a vector of
        // four floats.
        CImageContainer& image = make({5}, 2, 4, 1, 1, kind);
        const float values[5] = {1.5f, 300.7f, -2.0f, 4.0f, 99.0f};
        // Five values are offered for four planes, so 99.0 is dropped.
        ASSERT_TRUE(image.WritePlaneVector(0, 1, 5, 5, values)) << "count cut to the planes";
        float back[4] = {};
        ASSERT_TRUE(image.ReadPlaneVector(0, 1, 4, 5, back));
        EXPECT_TRUE(std::equal(std::begin(back), std::end(back), values));
        std::uint8_t low[4] = {};
        // Reading as bytes converts as ReadLine does: 300.7 becomes 300, whose low 8 bits are 44.
        ASSERT_TRUE(image.ReadPlaneVector(0, 1, 4, 1, low));
        EXPECT_EQ(low[1], 44);
        // The two directions differ: a float vector can be read as type 1 but not written from it.
        // Reading as type 2 and stack 2 of two are refused as well.
        EXPECT_FALSE(image.WritePlaneVector(0, 1, 4, 1, values));
        EXPECT_FALSE(image.ReadPlaneVector(0, 1, 4, 2, back));
        EXPECT_FALSE(image.ReadPlaneVector(0, 2, 4, 5, back));
    }
}

TEST_F(ImageLineAccessTest, PlaneAccessHoldsTheLockAcrossLinesAndNestedOperations) {
    for (std::int32_t kind : kKinds) {
        CImageContainer& image = make({2}, 1, 2, 3, 5, kind);
        {
            CPlaneLineAccess access(&image);
            // The call gives the plane's table of line addresses, one word per line, and from here
            // the access object holds the container's lock.
            const TableWord* lines = access.GetPlaneLines(0, 0, 1, true);
            ASSERT_NE(lines, nullptr);
            for (std::uint16_t y = 0; y < 3; ++y)
                for (std::uint16_t x = 0; x < 5; ++x) {
                    const std::uint16_t v = static_cast<std::uint16_t>(y * 10 + x);
                    // Each entry is a line address kept as an integer, so it is turned into a byte
                    // pointer first and the sample offset is counted in bytes, 2 per sample.
                    std::memcpy(reinterpret_cast<std::byte*>(lines[y]) + 2 * x, &v, 2);
                }
            // The container's lock is re-entrant: a nested read on this thread goes through.
            std::uint16_t read[5];
            ASSERT_TRUE(image.ReadLine(0, 0, 1, 2, 5, 2, read));
            EXPECT_EQ(read[4], 24);

            // Another thread waits until the access object lets go.
            std::atomic<bool> started{false};
            std::atomic<bool> done{false};
            std::thread other([&] {
                started = true;
                std::uint16_t line[5];
                EXPECT_TRUE(image.ReadLine(0, 0, 1, 1, 5, 2, line));
                EXPECT_EQ(line[0], 10);
                done = true;
            });
            // The pause below starts only once the other thread is running, so that it has time to
            // reach ReadLine and wait there for the lock.
            ASSERT_TRUE(platform::testing::WaitUntil([&] { return started.load(); }));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_FALSE(done.load());
            // The same access object can move on to a line of another plane while it holds the
            // lock. A plane index past the end gives a null pointer.
            std::byte* line = access.GetLinePointer(0, 0, 0, 2, true);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(access.GetLinePointer(0, 0, 3, 0, true), nullptr);
            // The lock must be let go before join(). The destructor runs only at the end of the
            // block, so without this call this thread would wait for the other one while that one
            // waits for the lock.
            access.Release();
            other.join();
            EXPECT_TRUE(done.load());
        }
    }
}

} // namespace
} // namespace ostra
