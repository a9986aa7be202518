// The window pictures of exports: taken from the painter a window draws with, drawn on another
// thread, they show the window's channel and plane at the view's size, every plane of the XY
// window, and its contents at full resolution with the overlays; what the window shows later
// does not change them.
#include <data-server/files/conversion/ui/window_export_bitmaps.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/tests/image_colours.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_window_manager.h>

#include <QImage>

#include <gtest/gtest.h>

#include <span>
#include <thread>
#include <vector>

namespace ostra {
namespace {

// Fills a small two-channel stack with flat colours, takes export pictures from a painter that
// shows it, and checks sizes and single pixels of what is drawn. Channel 0 gives red and is the
// same on every plane, while channel 1 gives green that differs by plane, so one pixel tells which
// channels and which plane were drawn. Tests choose the display with Show, copy it with Take and
// draw on a second thread, which is joined before the picture is read.
constexpr std::int32_t kSide = 16;
// Three planes leave one cell of a 2 x 2 gallery empty, which the gallery test relies on.
constexpr std::int32_t kPlanes = 3;
constexpr std::int32_t kBackground = 200; // channel 0 everywhere
// Channel 1 of plane z holds 40 (z + 1).
constexpr std::int32_t Channel1(std::int32_t plane) {
    return 40 * (plane + 1);
}

// Format words: the x-y plane with every channel mixed, or with one channel alone.
constexpr std::int32_t kMixedChannels = 0x2000;
constexpr std::int32_t kOneChannel = 0x0040;
// The channels are shown in red and green only, so a blue pixel can come from nothing but the
// overlay.
constexpr OverlayColor kBlue = 0xFF0000; // 0x00BBGGRR
// Neither the XY window nor the gallery, so of the contents asked for here only the plain window
// image is drawn.
constexpr std::int32_t kSplitWindow = 9;

// Two 8-bit channels of three 16 x 16 planes.
class TwoChannelStack : public ::testing::Test {
protected:
    TwoChannelStack() {
        const std::int32_t types[2] = {SampleType::k8Bit, SampleType::k8Bit};
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(m_container->Allocate(2, 1, kPlanes, kSide, kSide, std::span(types),
                                          AllocationKind::kCommitted, nullptr));
        m_container->SetVoxelSize(1e-6, 1e-6, 1e-6);
        for (std::int64_t z = 0; z < kPlanes; ++z) {
            // Every sample of a plane has the same value within a channel, so scaling does not
            // change the colour and the exact pixel looked at hardly matters.
            const std::vector<std::uint8_t> first(kSide, kBackground);
            const std::vector<std::uint8_t> second(kSide, std::uint8_t(Channel1(std::int32_t(z))));
            for (std::int64_t y = 0; y < kSide; ++y) {
                m_container->WriteLine(0, 0, z, y, kSide, SampleType::k8Bit, first.data());
                m_container->WriteLine(1, 0, z, y, kSide, SampleType::k8Bit, second.data());
            }
        }
        CDisplayFormat& format = m_shown.GetFormat();
        format.SetChannelValue(0, 0x0000FF); // red
        format.SetChannelValue(1, 0x00FF00); // green
    }
    ~TwoChannelStack() override { m_container->Release(); }

    // The channel counts only with the one-channel word; tests that mix the channels pass 0. Take
    // copies whatever was set last.
    void Show(std::int32_t formatWord, std::int32_t channel, std::int32_t plane) {
        CDisplayFormat& format = m_shown.GetFormat();
        format.m_formatWord = formatWord;
        format.m_singleChannel = channel;
        format.SetPlaneIndex(plane);
    }
    std::shared_ptr<CWindowExportBitmaps> Take(std::int32_t windowType, std::int32_t width,
                                               std::int32_t height) {
        return CWindowExportBitmaps::Take(m_shown, *m_container, windowType, width, height);
    }

    // Created with new and given back through Release in the destructor, not deleted.
    CImageContainer* m_container = new CImageContainer;
    CImagePainter m_shown;
};

// Draws as the export job does: on a thread of its own.
QImage DrawnOnAnotherThread(CWindowExportBitmaps& bitmaps, ExportContent content,
                            std::uint32_t plane = 0) {
    SharedBitmap drawn;
    std::thread job([&] { drawn = bitmaps.GetExportBitmap(content, 0, 0, 0, plane); });
    // The thread writes to drawn by reference, so it has to be finished before the picture is read
    // and before drawn goes out of scope.
    job.join();
    return drawn.Image();
}

// The mask drops the alpha byte. qRgb sets alpha to 255, so expected values are masked the same
// way.
QRgb Centre(const QImage& image) {
    return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}

TEST_F(TwoChannelStack, TheWindowImageShowsTheShownChannelAndPlaneFittedIntoTheView) {
    struct Case {
        const char* what;
        std::int32_t formatWord;
        std::int32_t channel;
        std::int32_t plane;
        QRgb centre;
    };
    const Case cases[] = {
        {"both channels of plane 0", kMixedChannels, 0, 0, qRgb(kBackground, Channel1(0), 0)},
        {"channel 1 alone, plane 2", kOneChannel, 1, 2, qRgb(0, Channel1(2), 0)},
        {"channel 0 alone, plane 1", kOneChannel, 0, 1, qRgb(kBackground, 0, 0)},
    };
    for (const Case& c : cases) {
        Show(c.formatWord, c.channel, c.plane);
        auto bitmaps = Take(RecordingWindowType::kXy, 40, 32);
        ASSERT_NE(bitmaps, nullptr) << c.what;
        const QImage image = DrawnOnAnotherThread(*bitmaps, ExportContent::kWindowImage);
        // The scale is the smaller of 40 / 16 and 32 / 16, which is 2, so 16 samples become 32
        // pixels both ways. The spare 8 columns are left out of the picture, not filled.
        EXPECT_EQ(image.size(), QSize(32, 32)) << c.what << ": the square image fits 40 x 32";
        EXPECT_EQ(Centre(image), c.centre & 0xFFFFFF) << c.what;
    }
}

TEST_F(TwoChannelStack, EveryXyImageShowsItsOwnPlaneAndComesOnlyFromTheXyWindow) {
    // The window shows plane 0, so the right colours for planes 1 and 2 prove that the plane asked
    // for is used.
    Show(kOneChannel, 1, 0);
    auto xy = Take(RecordingWindowType::kXy, kSide, kSide);
    ASSERT_NE(xy, nullptr);
    // The same object serves the three requests, so each has to replace the plane index set by the
    // one before.
    for (std::uint32_t z = 0; z < kPlanes; ++z)
        EXPECT_EQ(Centre(DrawnOnAnotherThread(*xy, ExportContent::kEveryXYImage, z)),
                  qRgb(0, Channel1(std::int32_t(z)), 0) & 0xFFFFFF)
            << "plane " << z;

    auto split = Take(kSplitWindow, kSide, kSide);
    ASSERT_NE(split, nullptr);
    EXPECT_TRUE(DrawnOnAnotherThread(*split, ExportContent::kEveryXYImage).isNull());
    EXPECT_TRUE(DrawnOnAnotherThread(*split, ExportContent::kXYWindow).isNull());
    EXPECT_FALSE(DrawnOnAnotherThread(*split, ExportContent::kWindowImage).isNull());
    EXPECT_TRUE(DrawnOnAnotherThread(*split, ExportContent::kGalleryBitmap).isNull())
        << "only the gallery window draws a gallery";
}

TEST_F(TwoChannelStack, TheGalleryBitmapShowsEveryPlaneInItsTileWithSeparators) {
    Show(kMixedChannels, 0, 0);
    auto gallery = Take(RecordingWindowType::kGallery, kSide, kSide);
    ASSERT_NE(gallery, nullptr);
    // Three planes of 16 x 16 on a 2 x 2 grid, fitted into 33 x 33 with one-pixel separators.
    SharedBitmap drawn;
    std::thread job(
        [&] { drawn = gallery->GetExportBitmap(ExportContent::kGalleryBitmap, 33, 33, 0, 0); });
    job.join();
    const QImage image = drawn.Image();
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(33, 33));
    // Tiles start at 0 and at 17, which is 16 pixels plus the separator, so their centres are at 8
    // and 17 + 8 = 25.
    const QPoint centres[kPlanes] = {{8, 8}, {25, 8}, {8, 25}};
    for (std::int32_t z = 0; z < kPlanes; ++z)
        EXPECT_EQ(image.pixel(centres[z]) & 0xFFFFFF, qRgb(kBackground, Channel1(z), 0) & 0xFFFFFF)
            << "plane " << z;
    // Column 16 lies between the tiles covering 0 to 15 and 17 to 32, and keeps the white the
    // picture is filled with.
    EXPECT_EQ(image.pixel(16, 8) & 0xFFFFFF, 0xFFFFFFu) << "the separator";
    EXPECT_EQ(image.pixel(25, 25) & 0xFFFFFF, 0xFFFFFFu) << "the empty cell";
    // Other windows draw no gallery.
    EXPECT_TRUE(DrawnOnAnotherThread(*Take(RecordingWindowType::kXy, kSide, kSide),
                                     ExportContent::kGalleryBitmap)
                    .isNull());
}

TEST_F(TwoChannelStack, FullResolutionContentsAreOnePixelPerSampleWithTheOverlays) {
    Show(kMixedChannels, 0, 0);
    // Added before Take, so the copied painter has it. It runs along row 8, clear of the pixel at
    // (2, 2) checked below.
    ASSERT_TRUE(m_shown.AddOverlayLine(m_container, 0, 8, kSide, 8, 1, kBlue, nullptr));
    auto bitmaps = Take(RecordingWindowType::kXy, 64, 64);
    ASSERT_NE(bitmaps, nullptr);

    const QImage contents = DrawnOnAnotherThread(*bitmaps, ExportContent::kXYWindow);
    // The size follows the samples, 16 x 16, and not the 64 x 64 view.
    EXPECT_EQ(contents.size(), QSize(kSide, kSide));
    EXPECT_TRUE(testing::HasColour(contents, qRgb(0, 0, 255))) << "the overlay line";
    EXPECT_EQ(contents.pixel(2, 2) & 0xFFFFFF, qRgb(kBackground, Channel1(0), 0) & 0xFFFFFF);

    // Drawn after the contents by the same object, whose fit and zoom settings that request
    // changed; the image still has to fill the view.
    const QImage image = DrawnOnAnotherThread(*bitmaps, ExportContent::kWindowImage);
    EXPECT_EQ(image.size(), QSize(64, 64));
    EXPECT_FALSE(testing::HasColour(image, qRgb(0, 0, 255)))
        << "the window image is the image alone";
}

TEST_F(TwoChannelStack, WhatTheWindowShowsAfterwardsDoesNotChangeTheExport) {
    Show(kOneChannel, 1, 2);
    auto bitmaps = Take(RecordingWindowType::kXy, kSide, kSide);
    ASSERT_NE(bitmaps, nullptr);
    // Both the display settings and what the painter holds change after Take. The export still has
    // to show channel 1 of plane 2, which is 120 in green.
    Show(kMixedChannels, 0, 0);
    m_shown.FreeAll();
    EXPECT_EQ(Centre(DrawnOnAnotherThread(*bitmaps, ExportContent::kWindowImage)),
              qRgb(0, Channel1(2), 0) & 0xFFFFFF);
}

TEST_F(TwoChannelStack, ViewsWithoutSizeGiveNothingToExport) {
    // Zero and negative sizes give a null pointer, not an object that draws nothing.
    EXPECT_EQ(Take(RecordingWindowType::kXy, 0, 32), nullptr);
    EXPECT_EQ(Take(RecordingWindowType::kXy, 32, -1), nullptr);
}

} // namespace
} // namespace ostra
