// The print preview's page: the painter's image of the current plane, fitted and centred, and
// nothing without an image.
#include <data-server/recording/ui/recording_stand_in_view.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <platform/ui/print_surface.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

struct Document {
    ~Document() { document->Release(); }
    testing::RegisteredFakeHost app;
    CRecordingDocument* document = new CRecordingDocument();
};

TEST(RecordingViewPrint, TheImageFillsThePageInItsProportionsCentred) {
    Document doc;
    CImageContainer* image = doc.document->GetImageContainer();
    const std::vector<std::int32_t> types = {SampleType::k8Bit};
    // 4 x 4 pixels on a 50 pixel high page stay below the magnification that draws a pixel grid.
    ASSERT_TRUE(image->Allocate(1, 1, 1, 4, 4, types, AllocationKind::kCommitted, nullptr));
    image->GetChannelColorTable()->SetChannelColor(0, 0x0000FF); // red
    const std::uint8_t full[] = {255, 255, 255, 255};
    for (std::int32_t y = 0; y < 4; ++y)
        ASSERT_TRUE(image->WriteLine(0, 0, 0, y, 4, SampleType::k8Bit, full));
    CImagePainter painter;
    CRecordingStandInView preview(22, painter, doc.document, nullptr);

    auto surface = platform::createImageSurface(QSize(100, 50));
    ASSERT_TRUE(surface);
    ASSERT_TRUE(preview.PrintPage(**surface));
    ASSERT_TRUE((*surface)->endDoc());
    const QImage& page = (*surface)->pages().front();
    EXPECT_EQ(page.pixelColor(50, 25), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(26, 1), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(10, 25), QColor(Qt::white)); // left of the square image
    EXPECT_EQ(page.pixelColor(90, 25), QColor(Qt::white));
}

TEST(RecordingViewPrint, WithoutAnImageNothingIsPrinted) {
    Document doc;
    CImagePainter painter;
    CRecordingStandInView preview(22, painter, doc.document, nullptr);
    CRecordingStandInView noDocument(22, painter, nullptr, nullptr);
    auto surface = platform::createImageSurface(QSize(100, 50));
    ASSERT_TRUE(surface);
    EXPECT_FALSE(preview.PrintPage(**surface));
    EXPECT_FALSE(noDocument.PrintPage(**surface));
}

} // namespace
} // namespace ostra
