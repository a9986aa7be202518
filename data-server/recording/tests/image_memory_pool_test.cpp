// The image memory pool: line tables and their addresses, reference counts, growing images,
// mapping queries and the 64-bit size guard.
#include <data-server/recording/image_memory_pool.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/recording/paged_file_mapping.h>
#include <data-server/recording/temp_file_mapping.h>

#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace ostra {
namespace {

// Walks the tables from channel to stack to plane and returns the entry for line y, which is the
// line's address as an integer. The indices are not checked here, so they must lie inside the
// image.
TableWord lineOf(ImageTable table, std::size_t c, std::size_t t, std::size_t z, std::size_t y) {
    using namespace ImageTables;
    return Child(Child(Child(table, c), t), z)[y];
}

// The tests share no image: each allocates from its own m_pool and frees what it took. A
// registered count of 0 at the end is how they show that no table or data block was left behind.
class ImageMemoryPoolTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    // Declared before the pool, the fake host is built first and destroyed last, so it is there
    // for as long as the pool is.
    testing::RegisteredFakeHost m_app;
    CImageMemoryPool m_pool;
};

TEST_F(ImageMemoryPoolTest, LinesOfEveryKindFollowTheLayoutAndFreeingReturnsEveryEntry) {
    // 3 channels x 2 stacks x 4 planes x 5 lines x 7 samples of 16-bit data.
    const std::vector<std::int32_t> types(3, SampleType::k12Bit);
    for (std::int32_t kind :
         {AllocationKind::kCommitted, AllocationKind::kWholeFile, AllocationKind::kPaged}) {
        ImageTable image = m_pool.AllocImage(3, 2, 4, 5, 7, types, kind, nullptr);
        ASSERT_NE(image, nullptr) << kind;
        EXPECT_EQ(ImageTables::Entries(image), 3u);
        EXPECT_EQ(ImageTables::ChildEntries(image), 2u);
        for (std::size_t c = 0; c < 3; ++c) {
            const TableWord base = lineOf(image, c, 0, 0, 0);
            for (std::size_t t = 0; t < 2; ++t)
                for (std::size_t z = 0; z < 4; ++z)
                    for (std::size_t y = 0; y < 5; ++y)
                        EXPECT_EQ(lineOf(image, c, t, z, y) - base, ((t * 4 + z) * 5 + y) * 7 * 2)
                            << kind << " " << c << t << z << y;
        }
        // Channel table, three table blocks and three data blocks.
        EXPECT_EQ(m_pool.GetRegisteredCount(), 7u) << kind;
        // Any line table of a channel leads to the same data block. With 2 stacks x 4 planes there
        // are 8 line tables, and each holds one reference, so the block has to stay until the last
        // of them is gone.
        const auto lineTable =
            ImageTables::Child(ImageTables::Child(ImageTables::Child(image, 1), 0), 0);
        EXPECT_TRUE(ImageTables::IsLineTable(lineTable));
        EXPECT_EQ(m_pool.GetEntryInfo(static_cast<std::int64_t>(ImageTables::DataBlock(lineTable)))
                      .references,
                  8)
            << "one per line table";
        // Freeing the channel table is enough; the tables and data blocks below it go with it, and
        // the count drops from 7 to 0.
        m_pool.FreeImage(image);
        EXPECT_EQ(m_pool.GetRegisteredCount(), 0u) << kind;
    }
    EXPECT_TRUE(m_app.host.boxes().empty());
}

// Freed image memory is taken again for the next image of its size; like new memory it comes
// zeroed, whatever the image before it held.
TEST_F(ImageMemoryPoolTest, MemoryOfAFreedImageComesBackZeroed) {
    const std::vector<std::int32_t> types(2, SampleType::k8Bit);
    // The first round may get new memory, while the later ones can get what the round before
    // filled with 0xA5. More than one round is needed to see that reused memory is cleared.
    for (int round = 0; round < 3; ++round) {
        ImageTable image =
            m_pool.AllocImage(2, 1, 2, 256, 512, types, AllocationKind::kCommitted, nullptr);
        ASSERT_NE(image, nullptr);
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t z = 0; z < 2; ++z)
                for (std::size_t y = 0; y < 256; ++y) {
                    auto* line = reinterpret_cast<std::uint8_t*>(lineOf(image, c, 0, z, y));
                    // The zero check has to come before the fill, which leaves a non-zero pattern
                    // for the next round to find if clearing were left out.
                    for (std::size_t x = 0; x < 512; ++x)
                        ASSERT_EQ(line[x], 0) << round << " " << c << z << y << " " << x;
                    std::memset(line, 0xA5, 512);
                }
        m_pool.FreeImage(image);
    }
    EXPECT_EQ(m_pool.GetRegisteredCount(), 0u);
}

TEST_F(ImageMemoryPoolTest, CountsOfZeroGiveOneSampleAndUnknownTypesGiveEmptyBlocks) {
    const std::array<std::int32_t, 1> type{SampleType::k8Bit};
    // Zero counts are raised to one, the channel count included, so one entry in the type array is
    // needed even here. The result is a full set of tables over a single 8-bit sample, hence a
    // block of 1 byte.
    ImageTable image = m_pool.AllocImage(0, 0, 0, 0, 0, type, AllocationKind::kCommitted, nullptr);
    ASSERT_NE(image, nullptr);
    const auto lineTable =
        ImageTables::Child(ImageTables::Child(ImageTables::Child(image, 0), 0), 0);
    EXPECT_EQ(ImageTables::Entries(lineTable), 1u);
    EXPECT_EQ(ImageTables::ChildEntries(lineTable), 1u);
    EXPECT_EQ(
        m_pool.GetEntryInfo(static_cast<std::int64_t>(ImageTables::DataBlock(lineTable))).size, 1u);
    m_pool.FreeImage(image);

    // A type the pool does not know is no reason to refuse the image. Its tables are built as
    // usual, but the data block has size 0, so there is no sample memory behind the lines. The
    // image is still freed like any other.
    const std::array<std::int32_t, 1> unknown{9};
    image = m_pool.AllocImage(1, 1, 1, 2, 2, unknown, AllocationKind::kWholeFile, nullptr);
    ASSERT_NE(image, nullptr);
    const auto empty = ImageTables::Child(ImageTables::Child(ImageTables::Child(image, 0), 0), 0);
    EXPECT_EQ(m_pool.GetEntryInfo(static_cast<std::int64_t>(ImageTables::DataBlock(empty))).size,
              0u);
    m_pool.FreeImage(image);
    EXPECT_EQ(m_pool.GetRegisteredCount(), 0u);
}

TEST_F(ImageMemoryPoolTest, SizesAreComputedIn64BitsAndWhatCannotBeHadIsRefused) {
    bool overflow = false;
    // 65536 x 65536 is exactly 2^32, the smallest product that no longer fits into 32 bits.
    EXPECT_EQ(ChannelBlockBytes(SampleType::k8Bit, 1, 1, 65536, 65536, overflow),
              std::uint64_t{1} << 32);
    EXPECT_FALSE(overflow) << "a 32-bit product would wrap to 0";
    // This product is about 4.4 x 10^17 bytes, far more than a machine has but well below 2^64, so
    // it is a valid size and not an overflow.
    EXPECT_EQ(ChannelBlockBytes(SampleType::k64Bit, 100000, 8192, 8192, 8192, overflow),
              std::uint64_t{8} * 100000 * 8192 * 8192 * 8192);
    EXPECT_FALSE(overflow);
    // Only the flag counts here; the returned size is ignored, since the true product is near
    // 2^131.
    ChannelBlockBytes(SampleType::k64Bit, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, overflow);
    EXPECT_TRUE(overflow);

    // The largest image of the instrument cannot be had: refused whole, nothing left behind.
    const std::vector<std::int32_t> types(8, SampleType::k12Bit);
    for (std::int32_t kind :
         {AllocationKind::kCommitted, AllocationKind::kWholeFile, AllocationKind::kPaged}) {
        // One channel needs 2 x 100000 x 8192^3, about 1.1 x 10^17 bytes. That fits into 64 bits,
        // so the refusal comes from getting the memory and not from the size guard. The count of 0
        // shows that tables already built are given back.
        EXPECT_EQ(m_pool.AllocImage(8, 100000, 8192, 8192, 8192, types, kind, nullptr), nullptr);
        EXPECT_EQ(m_pool.GetRegisteredCount(), 0u) << kind;
    }
    // Here the size itself overflows, and the image must be refused rather than made with a
    // wrapped, far too small block.
    EXPECT_EQ(m_pool.AllocImage(1, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, types,
                                AllocationKind::kCommitted, nullptr),
              nullptr);
    EXPECT_EQ(m_pool.GetRegisteredCount(), 0u);
    ASSERT_FALSE(m_app.host.boxes().empty());
}

TEST_F(ImageMemoryPoolTest, GrowingAnImageKeepsEveryExistingLineWhereItWas) {
    const std::vector<std::int32_t> types{SampleType::k8Bit, SampleType::k12Bit,
                                          SampleType::kFloat};
    ImageDimensions dims;
    ImageTable image = nullptr;
    // The three numbers after the image are the highest indices wanted, not counts: 0, 1, 1 gives
    // 1 channel, 2 stacks and 2 planes. Lines and samples are counts. A null image is created from
    // nothing, and dims is brought up to date.
    ASSERT_TRUE(
        m_pool.ResizeImage(image, 0, 1, 1, 3, 4, types, dims, AllocationKind::kCommitted, nullptr));
    EXPECT_EQ(dims.channels, 1u);
    EXPECT_EQ(dims.stacks, 2u);
    EXPECT_EQ(dims.planes, 2u);
    std::vector<TableWord> before;
    for (std::size_t t = 0; t < 2; ++t)
        for (std::size_t z = 0; z < 2; ++z)
            for (std::size_t y = 0; y < 3; ++y) {
                // The address is stored before the fill, so size() is already 1 for the first
                // line. The twelve lines get the values 1 to 12, and each one can be told from the
                // others later.
                before.push_back(lineOf(image, 0, t, z, y));
                std::memset(reinterpret_cast<void*>(before.back()), static_cast<int>(before.size()),
                            4);
            }

    // All the indices lie inside the present image, so the call succeeds, and asking for plane 0
    // does not shrink it.
    EXPECT_TRUE(
        m_pool.ResizeImage(image, 0, 1, 0, 3, 4, types, dims, AllocationKind::kCommitted, nullptr))
        << "nothing to grow";
    // The new blocks come from a file while the old ones are committed memory, so one image can
    // hold both kinds.
    ASSERT_TRUE(
        m_pool.ResizeImage(image, 2, 4, 3, 3, 4, types, dims, AllocationKind::kWholeFile, nullptr));
    EXPECT_EQ(dims.channels, 3u);
    EXPECT_EQ(dims.stacks, 5u);
    EXPECT_EQ(dims.planes, 4u);
    EXPECT_EQ(dims.GetSampleType(2), SampleType::kFloat);
    // Every new line of the grown image can be addressed and written without touching an old one.
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t t = 0; t < 5; ++t)
            for (std::size_t z = 0; z < 4; ++z)
                for (std::size_t y = 0; y < 3; ++y)
                    if (c > 0 || t > 1 || z > 1)
                        std::memset(reinterpret_cast<void*>(lineOf(image, c, t, z, y)), 0x5A,
                                    4 * static_cast<std::size_t>(SampleTypeToBytes(types[c])));
    // The loops run in the same order as those that filled the lines, so entry i of before is this
    // line and its bytes must still be i + 1. An unchanged address matters to holders of line
    // pointers, which stay valid when the image grows.
    std::size_t i = 0;
    for (std::size_t t = 0; t < 2; ++t)
        for (std::size_t z = 0; z < 2; ++z)
            for (std::size_t y = 0; y < 3; ++y, ++i) {
                EXPECT_EQ(lineOf(image, 0, t, z, y), before[i]);
                for (std::size_t x = 0; x < 4; ++x)
                    EXPECT_EQ(reinterpret_cast<unsigned char*>(before[i])[x], i + 1);
            }

    // Taken before the four refused calls, so that an entry left behind by any of them would show.
    const std::size_t registered = m_pool.GetRegisteredCount();
    // The calls below ask in turn for 5 samples instead of 4, for 4 lines instead of 3, for
    // another type on the existing channel 0, and for channel 3 with only three types given.
    EXPECT_FALSE(
        m_pool.ResizeImage(image, 2, 0, 0, 3, 5, types, dims, AllocationKind::kCommitted, nullptr));
    EXPECT_FALSE(
        m_pool.ResizeImage(image, 2, 0, 0, 4, 4, types, dims, AllocationKind::kCommitted, nullptr));
    const std::vector<std::int32_t> changed{SampleType::k12Bit, SampleType::k12Bit,
                                            SampleType::kFloat};
    EXPECT_FALSE(m_pool.ResizeImage(image, 1, 0, 0, 3, 4, changed, dims, AllocationKind::kCommitted,
                                    nullptr));
    EXPECT_FALSE(
        m_pool.ResizeImage(image, 3, 0, 0, 3, 4, types, dims, AllocationKind::kCommitted, nullptr))
        << "the type array is too short";
    EXPECT_EQ(m_pool.GetRegisteredCount(), registered);
    const auto boxes = m_app.host.boxes();
    // One box per refusal; the earlier call with nothing to grow opened none.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "Images with variable x-dimensions are not supported.");
    EXPECT_EQ(boxes[1].text, "Images with variable y-dimensions are not supported.");
    EXPECT_EQ(boxes[2].text, "Invalid parameter on building image object.");

    // One call frees the first blocks and those added by growing, whatever their kind.
    m_pool.FreeImage(image);
    EXPECT_EQ(m_pool.GetRegisteredCount(), 0u);
}

TEST_F(ImageMemoryPoolTest, ExtendDimensionAddsStacksOrPlanesAndRefusesALineTable) {
    const std::array<std::int32_t, 1> type{SampleType::k8Bit};
    ImageTable image = m_pool.AllocImage(1, 2, 2, 2, 3, type, AllocationKind::kCommitted, nullptr);
    ASSERT_NE(image, nullptr);
    const TableWord kept = lineOf(image, 0, 1, 1, 1);
    ImageTable stacks = ImageTables::Child(image, 0);
    // Level 0 adds 3 stacks, 2 + 3 = 5. Level 1 then adds 4 planes to every stack, the new ones
    // included, 2 + 4 = 6.
    for (const auto& [level, stacksAfter, planesAfter] : {std::tuple{0, 5u, 2u}, {1, 5u, 6u}}) {
        stacks = m_pool.ExtendDimension(stacks, level, level == 0 ? 3 : 4, 1,
                                        AllocationKind::kCommitted, nullptr);
        ASSERT_NE(stacks, nullptr);
        // The extended table is the returned one, so it has to be put into the channel's entry.
        // Otherwise lineOf() and FreeImage() would start from the old pointer.
        image[0] = reinterpret_cast<TableWord>(stacks);
        EXPECT_EQ(ImageTables::Entries(stacks), stacksAfter);
        EXPECT_EQ(ImageTables::ChildEntries(stacks), planesAfter);
        EXPECT_EQ(lineOf(image, 0, 1, 1, 1), kept);
    }
    // The planes added to the old stacks and the stacks added before lie apart.
    EXPECT_NE(lineOf(image, 0, 0, 2, 0), lineOf(image, 0, 2, 2, 0));
    const ImageTable lineTable = ImageTables::Child(ImageTables::Child(stacks, 0), 0);
    // A line table has no stacks or planes to add to, so the answer is null, and the image can
    // still be freed as usual.
    EXPECT_EQ(m_pool.ExtendDimension(lineTable, 0, 1, 1, AllocationKind::kCommitted, nullptr),
              nullptr);
    m_pool.FreeImage(image);
    EXPECT_EQ(m_pool.GetRegisteredCount(), 0u);
}

TEST_F(ImageMemoryPoolTest, MappingQueriesNameTheFileAndOffsetOfALine) {
    const std::array<std::int32_t, 2> types{SampleType::k8Bit, SampleType::k8Bit};
    for (std::int32_t kind : {AllocationKind::kWholeFile, AllocationKind::kPaged}) {
        ImageTable image = m_pool.AllocImage(2, 1, 2, 4, 8, types, kind, nullptr);
        ASSERT_NE(image, nullptr);
        const ImageTable plane1 =
            ImageTables::Child(ImageTables::Child(ImageTables::Child(image, 1), 0), 1);
        std::string name;
        // The offset starts at 1 and the flag at the opposite of the expected answer, so the
        // checks pass only if the call really sets both.
        std::uint64_t offset = 1;
        bool paged = kind != AllocationKind::kPaged;
        ASSERT_TRUE(
            m_pool.GetMappingOfTable(name, ImageTables::Child(image, 1), plane1[2], offset, paged));
        EXPECT_EQ(offset, (4 + 2) * 8u);
        EXPECT_EQ(paged, kind == AllocationKind::kPaged);
        EXPECT_NE(name.find("/kyr"), std::string::npos);
        std::string first;
        ASSERT_TRUE(m_pool.GetMappingOfTable(first, ImageTables::Child(image, 0),
                                             lineOf(image, 0, 0, 0, 0), offset, paged));
        EXPECT_EQ(offset, 0u) << "a channel's first line opens its file";
        EXPECT_NE(first, name) << "one file per channel";
        m_pool.FreeImage(image);
    }
    // Committed memory has no file that could be named, so the query below answers false.
    ImageTable memory =
        m_pool.AllocImage(1, 1, 1, 1, 1, types, AllocationKind::kCommitted, nullptr);
    std::string name;
    std::uint64_t offset = 0;
    bool paged = false;
    EXPECT_FALSE(m_pool.GetMappingOfTable(name, memory, lineOf(memory, 0, 0, 0, 0), offset, paged));
    m_pool.FreeImage(memory);
}

} // namespace
} // namespace ostra
