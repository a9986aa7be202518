// A document's thumbnail: drawn in the channel colours when no window has made a painter.
#include <data-server/display/render/document_thumbnail.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

TEST(DocumentThumbnail, ChannelsAddUpInTheirColours) {
    testing::RegisteredFakeHost app;
    auto* document = new CRecordingDocument();
    CImageContainer& image = *document->GetImageContainer();
    const std::vector<std::int32_t> types{SampleType::k8Bit, SampleType::k8Bit};
    ASSERT_TRUE(image.Allocate(2, 1, 1, 2, 2, types, AllocationKind::kCommitted, nullptr));
    image.SetVoxelSize(1e-6, 1e-6, 1e-6);
    image.GetChannelColorTable()->SetChannelColor(0, 0x0000FF); // red
    image.GetChannelColorTable()->SetChannelColor(1, 0x00FF00); // green
    const std::uint8_t red[] = {255, 0};
    const std::uint8_t green[] = {255, 255};
    for (std::int32_t y = 0; y < 2; ++y) {
        ASSERT_TRUE(image.WriteLine(0, 0, 0, y, 2, SampleType::k8Bit, red));
        ASSERT_TRUE(image.WriteLine(1, 0, 0, y, 2, SampleType::k8Bit, green));
    }
    const std::vector<std::uint8_t> file = RenderDocumentThumbnail(*document, 2, 2, true);
    ASSERT_EQ(file.size(), 58u + 2 * 8);
    // Blue, green, red: yellow where both channels are on, green where only the second is.
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 58, file.begin() + 64),
              (std::vector<std::uint8_t>{0, 255, 255, 0, 255, 0}));
    document->Release();

    auto* empty = new CRecordingDocument();
    EXPECT_TRUE(RenderDocumentThumbnail(*empty, 2, 2, true).empty());
    empty->Release();
}

} // namespace
} // namespace ostra
