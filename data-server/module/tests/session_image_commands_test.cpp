// The session's copy of a sub-region between two documents: a tile-sized copy has landed when
// the call returns, a large one runs as the destination's operation, and a copy the kernel
// refuses is reported from that operation, not while the call waits.
#include <data-server/module/tests/session_file_commands_fixture.h>

#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {
namespace {

class SessionSubregionCopyTest : public testing::SessionFileCommandsFixture {
protected:
    // A new 8-bit document of `channels` channels whose sample (c, y, x) is `value` of them.
    template <class Value>
    CRecordingDocument& Document(std::int32_t samples, std::int32_t lines, std::int32_t channels,
                                 Value value) {
        EXPECT_NE(
            m_root->MakeNewImageDocument(samples, lines, 1, 1, channels, SampleType::k8Bit, 0),
            nullptr);
        CRecordingDocument& document = *Documents().back();
        CImageContainer& images = *document.GetImageContainer();
        std::vector<std::uint8_t> line(static_cast<std::size_t>(samples));
        for (std::int32_t c = 0; c < channels; ++c)
            for (std::int32_t y = 0; y < lines; ++y) {
                for (std::int32_t x = 0; x < samples; ++x)
                    line[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(value(c, y, x));
                EXPECT_TRUE(images.WriteLine(c, 0, 0, y, samples, SampleType::k8Bit, line.data()));
            }
        return document;
    }
    static std::uint32_t Pixel(CRecordingDocument& document, std::int64_t c, std::int64_t y,
                               std::int64_t x) {
        std::uint32_t value = 0;
        EXPECT_TRUE(document.GetImageContainer()->GetPixelValue(value, c, 0, 0, y, x));
        return value;
    }
    // The whole source from channel `channel` into the same channel at (x, y).
    static SubregionCopy TileAt(std::int32_t channel, std::int32_t x, std::int32_t y) {
        SubregionCopy copy;
        copy.destChannel = channel;
        copy.sourceChannel = channel;
        copy.destStart = {x, y, 0, 0};
        copy.destStride = {1, 1, 1, 1};
        copy.sourceStride = {1, 1, 1, 1};
        copy.size = {-1, -1, -1, -1};
        return copy;
    }
};

TEST_F(SessionSubregionCopyTest, ATileHasLandedWhenTheCallReturns) {
    CRecordingDocument& tile =
        Document(32, 24, 2, [](auto c, auto y, auto x) { return 1 + 50 * c + y + x; });
    CRecordingDocument& large = Document(128, 96, 2, [](auto...) { return 0; });
    for (std::int32_t channel : {0, 1})
        ASSERT_TRUE(Commands().CopySubregion(large, tile, TileAt(channel, 64, 48)));
    // No operation, no queued work: the samples are there.
    EXPECT_FALSE(large.IsOperationRunning());
    EXPECT_EQ(Pixel(large, 0, 48, 64), 1u);
    EXPECT_EQ(Pixel(large, 1, 71, 95), 51u + 23 + 31);
    EXPECT_EQ(Pixel(large, 1, 47, 64), 0u);
    EXPECT_EQ(Pixel(large, 1, 48, 96), 0u);
    EXPECT_TRUE(large.IsModified());
    EXPECT_EQ(large.GetTitle().substr(large.GetTitle().size() - 2), " *");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SessionSubregionCopyTest, ALargeCopyLandsOnceTheDocumentsOperationHasEnded) {
    // Two megabytes of samples, more than a call copies at once.
    CRecordingDocument& source =
        Document(2048, 1024, 1, [](auto, auto y, auto x) { return (3 * y + x) % 256; });
    CRecordingDocument& destination = Document(2048, 1024, 1, [](auto...) { return 0; });
    ASSERT_TRUE(Commands().CopySubregion(destination, source, TileAt(0, 0, 0)));
    ASSERT_TRUE(Finished(destination));
    EXPECT_EQ(Pixel(destination, 0, 1023, 2047), (3u * 1023 + 2047) % 256);
    EXPECT_TRUE(destination.IsModified());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SessionSubregionCopyTest, ARefusedCopyIsReportedByItsOperationAndWritesNothing) {
    CRecordingDocument& tile = Document(8, 8, 1, [](auto...) { return 9; });
    CRecordingDocument& large = Document(32, 32, 1, [](auto...) { return 0; });
    SubregionCopy before = TileAt(0, 4, 4);
    before.sourceStart = {0, -1, 0, 0};
    // The call is taken, as any copy that starts; its box is not shown while the call runs.
    ASSERT_TRUE(Commands().CopySubregion(large, tile, before));
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(Finished(large));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid parameter for image copy"});
    EXPECT_EQ(Pixel(large, 0, 4, 4), 0u);
}

} // namespace
} // namespace ostra
