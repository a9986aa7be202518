// The stand-in view's printed page: the painter's image of the current plane, fitted and
// centred, and nothing without an image.
#include <data-server/recording/ui/recording_stand_in_view.h>

#include <data-server/graphics/volume/ui/render_view3d.h>
#include <data-server/views/ui/recording_view_factory.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>

#include <platform/ui/print_surface.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// A stand-in for window type 12 while the test runs (the 3-D window's own view afterwards).
constexpr std::int32_t kStandInType = 12;

struct Document {
    Document() {
        CRecordingViewFactory::Instance().Register(
            kStandInType, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
                return new CRecordingStandInView(type, parent);
            });
    }
    ~Document() {
        document->Release();
        RegisterRenderView3d();
    }
    CRecordingWindowManager& Windows() {
        return static_cast<CRecordingWindowManager&>(document->GetWindowManager());
    }
    // A stand-in view of the document's window.
    CRecordingStandInView* Preview() {
        if (!Windows().ShowWindowOfType(*document, 2, 0, false))
            return nullptr;
        return dynamic_cast<CRecordingStandInView*>(Windows().ViewMadeOnDemand(kStandInType));
    }
    testing::RegisteredFakeHost app;
    test_support::FakeRecordingWindowHost host;
    CRecordingDocument* document =
        new CRecordingDocument(std::make_unique<CRecordingWindowManager>(host));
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
    CRecordingStandInView* preview = doc.Preview();
    ASSERT_NE(preview, nullptr);

    auto surface = platform::createImageSurface(QSize(100, 50));
    ASSERT_TRUE(surface);
    ASSERT_TRUE(preview->PrintPage(**surface));
    ASSERT_TRUE((*surface)->endDoc());
    const QImage& page = (*surface)->pages().front();
    EXPECT_EQ(page.pixelColor(50, 25), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(26, 1), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(10, 25), QColor(Qt::white)); // left of the square image
    EXPECT_EQ(page.pixelColor(90, 25), QColor(Qt::white));
}

TEST(RecordingViewPrint, WithoutAnImageNothingIsPrinted) {
    Document doc;
    CRecordingStandInView* preview = doc.Preview();
    ASSERT_NE(preview, nullptr);
    auto surface = platform::createImageSurface(QSize(100, 50));
    ASSERT_TRUE(surface);
    EXPECT_FALSE(preview->PrintPage(**surface));
}

} // namespace
} // namespace ostra
