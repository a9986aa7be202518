// The overlay view of scanned 512 x 512 planes, the offline instrument in a separate mavik: the
// rectangle tool and a mouse drag draw red edges three pixels wide at the dragged corners, and
// the pixels inside the rectangle are copied through the session's region clipboard into a
// second document's window, where Undo brings back what was there. The acquisition headers name
// members "slots", which Qt's headers make a keyword: they come first.
#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/overlay_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_image_view.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>

#include <QMdiArea>
#include <QTest>

#include <vector>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;

constexpr std::int32_t kSize = 512;
constexpr QRgb kOverlayRed = 0xFFFF0000; // the drawing overlay's 0x0000FF

// The session whose documents' region routes lead to the root's region store, as the program's
// does.
class RegionSession final : public test_support::RootScanSession {
public:
    explicit RegionSession(COstraSessionRoot& root) : RootScanSession(root), m_root(root) {}
    RecordingPipes RootPipes() override {
        RecordingPipes pipes{};
        std::get<CScanRegionPipe*>(pipes) = &m_root.GetRootPipes().ScanRegionPipe();
        return pipes;
    }

private:
    COstraSessionRoot& m_root;
};

class OverlayViewOfScans : public test_support::ViewsInAreaProcessTest {
protected:
    struct Window {
        CRecordingDocument* doc = nullptr;
        CRecordingWindowManager* windows = nullptr;
        CRecordingImageView* view = nullptr;
    };

    void SetUp() override {
        ViewsInAreaProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        m_session = std::make_unique<RegionSession>(*m_root);
        OpenWindowsInArea(1200, 900);
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", kSize, kSize));
    }

    // Scans a new document and shows it at 1 : 1 with the whole image in the window.
    void Scan(Window& w, int scans) {
        w.doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(w.doc);
        ASSERT_TRUE(WaitForScanEnd(scans, scans));
        w.windows = dynamic_cast<CRecordingWindowManager*>(&w.doc->GetWindowManager());
        ASSERT_TRUE(w.windows);
        w.view = dynamic_cast<CRecordingImageView*>(w.windows->GetActiveWindow());
        ASSERT_TRUE(w.view);
        ASSERT_TRUE(w.view->ZoomFrame(true, kAutomaticZoom, 0));
        w.windows->Frame()->Outer()->resize(kSize + 200, kSize + 200);
        ASSERT_TRUE(WaitProcessingEvents([&] {
            const QRect image = ToQRect(w.view->ImageRect());
            return image.width() == kSize && w.view->ClientRect().contains(image);
        })) << "the whole image at 1 : 1";
    }

    QPoint At(const Window& w, int x, int y) const {
        return ToQRect(w.view->ImageRect()).topLeft() + QPoint(x, y);
    }

    std::vector<std::uint8_t> Line(const Window& w, std::int32_t channel, std::int32_t y) {
        std::vector<std::uint8_t> line(kSize);
        EXPECT_TRUE(w.doc->GetImageContainer()->ReadLine(channel, 0, 0, y, kSize, SampleType::k8Bit,
                                                         line.data()));
        return line;
    }
};

TEST_F(OverlayViewOfScans, ARectangleIsDrawnCopiedPastedIntoAnotherWindowAndUndone) {
    Window first;
    ASSERT_NO_FATAL_FAILURE(Scan(first, 1));
    COverlayDialogBar* bar = first.windows->GetViewReferences().overlayBar;
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->Click(OverlayBarButton::kRectangle)) << "the button posts its command";
    ASSERT_TRUE(WaitProcessingEvents([&] { return first.view->GetMouseMode() == 1; }));
    first.doc->SetModifiedFlag(false); // a scan leaves it modified

    QTest::mousePress(first.view, Qt::LeftButton, {}, At(first, 100, 120));
    QTest::mouseMove(first.view, At(first, 200, 180));
    QTest::mouseMove(first.view, At(first, 300, 240));
    QTest::mouseRelease(first.view, Qt::LeftButton, {}, At(first, 300, 240));
    CVectorOverlayModel* drawn = first.doc->GetImageContainer()->FindVectorOverlay(1);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->GetNumberElements(), 1);
    EXPECT_TRUE(first.doc->IsModified());

    const QImage shot = first.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const QPoint corner : {At(first, 100, 120), At(first, 300, 240), At(first, 100, 240)})
        for (const int d : {-1, 0, 1}) {
            EXPECT_EQ(shot.pixel(corner + QPoint(d, 0)), kOverlayRed)
                << corner.x() << "," << corner.y();
            EXPECT_EQ(shot.pixel(corner + QPoint(0, d)), kOverlayRed)
                << corner.x() << "," << corner.y();
        }
    EXPECT_NE(shot.pixel(At(first, 200, 180)), kOverlayRed) << "the inside is the image";
    EXPECT_NE(shot.pixel(At(first, 100, 125) + QPoint(3, 0)), kOverlayRed)
        << "an edge of three pixels";

    ASSERT_TRUE(bar->IsEnabled(OverlayBarButton::kCopyRoi));
    ASSERT_TRUE(first.view->OnCommand(OverlayBarButton::kCopyRoi, 0));
    ASSERT_TRUE(first.view->Regions().ClipboardHoldsRegion()) << "the session holds the region";

    Window second;
    ASSERT_NO_FATAL_FAILURE(Scan(second, 2));
    // A black image, so that the pasted pixels show.
    const std::vector<std::uint8_t> black(kSize, 0);
    for (std::int32_t c = 0; c < 2; ++c)
        for (std::int32_t y = 0; y < kSize; ++y)
            ASSERT_TRUE(second.doc->GetImageContainer()->WriteLine(
                c, 0, 0, y, kSize, SampleType::k8Bit, black.data()));
    second.doc->SetModifiedFlag(false); // a scan leaves it modified
    ASSERT_TRUE(second.view->Regions().ClipboardHoldsRegion());
    ASSERT_TRUE(second.view->OnCommand(OverlayBarButton::kPasteRoi, 0));
    ClipRect frame;
    EXPECT_TRUE(
        second.windows->GetPainter()->GetCropRect(second.doc->GetImageContainer(), frame, 1.0))
        << "the paste frame floats over the pasted region of an image that had no drawing";
    EXPECT_TRUE(second.doc->IsModified());
    // The region lands at the first visible pixel, the image's corner.
    OverlayRect region;
    ASSERT_TRUE(first.windows->GetPainter()->MakeOverlayMask(
        nullptr, region, first.doc->GetImageContainer(), 0, true));
    ASSERT_LE(region.left, 100);
    ASSERT_LE(region.top, 120);
    int copied = 0;
    for (std::int32_t c = 0; c < 2; ++c) {
        const std::vector<std::uint8_t> source = Line(first, c, 180);
        const std::vector<std::uint8_t> target = Line(second, c, 180 - region.top);
        for (int x = 110; x < 290; ++x) {
            const auto at = std::size_t(x - region.left);
            EXPECT_EQ(target[at], source[std::size_t(x)]) << c << " " << x;
            copied += target[at] != 0;
        }
        EXPECT_EQ(Line(second, c, 300)[50], 0) << "outside the region";
    }
    EXPECT_GT(copied, 0) << "the scanned pixels are not all black";

    ASSERT_TRUE(second.view->OnCommand(OverlayBarButton::kUndoPasteRoi, 0));
    for (std::int32_t c = 0; c < 2; ++c)
        EXPECT_EQ(Line(second, c, 180 - region.top), black) << c;
    EXPECT_FALSE(
        second.windows->GetPainter()->GetCropRect(second.doc->GetImageContainer(), frame, 1.0));
}

} // namespace
} // namespace ostra
