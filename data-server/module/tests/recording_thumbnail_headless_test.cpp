// Without a Qt application a single line's thumbnail cannot be a diagram (its texts need fonts):
// it is the painter's picture, and nothing crashes.
#include <data-server/module/recording_thumbnail.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <vector>

namespace ostra {
namespace {

TEST(RecordingThumbnailWithoutQt, ASingleLineFallsBackToThePicture) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    testing::RegisteredFakeHost app;
    auto* document = new CRecordingDocument();
    CImageContainer& c = *document->GetImageContainer();
    const std::vector<std::int32_t> types{SampleType::k8Bit};
    ASSERT_TRUE(c.Allocate(1, 1, 1, 1, 4, types, AllocationKind::kCommitted, nullptr));
    c.SetVoxelSize(1e-6, 1e-6, 1e-6);
    c.m_scanType = 2;
    c.GetChannelColorTable()->SetChannelColor(0, 0x0000FF);
    const std::uint8_t line[] = {255, 255, 255, 255};
    ASSERT_TRUE(c.WriteLine(0, 0, 0, 0, 4, SampleType::k8Bit, line));
    const std::vector<std::uint8_t> file = RenderRecordingThumbnail(*document, 4, 4);
    document->Release();
    ASSERT_GT(file.size(), 58u);
    EXPECT_EQ(file[0], 'B');
    // The picture's first pixel: the channel's red, blue-green-red.
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 58, file.begin() + 61),
              (std::vector<std::uint8_t>{0, 0, 255}));
}

} // namespace
} // namespace ostra
