// The orthogonal sections and the cut of a z-stack scanned by the offline instrument in a
// separate mavik, in an MDI frame: the framed sections with their cut lines at the point, a drag
// of the crossing that the bar follows, the distance line, the level cut that shows the plane
// through its centre and a pitch that renders another section. The acquisition headers name
// members "slots", which Qt's headers make a keyword: they come first.
#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/panels/bars/cut_dialog_bar.h>
#include <data-server/panels/bars/ortho_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view_orthogonal_sections.h>
#include <data-server/views/ui/recording_view_sections.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>

#include <QMdiArea>
#include <QPainter>
#include <QTest>

namespace ostra {
namespace {

using platform::Variant;
using platform::testing::WaitProcessingEvents;
using test_support::Put;

constexpr QRgb kSectionBlue = 0xFF0000FF;
constexpr QRgb kSectionGreen = 0xFF00FF00;
constexpr QRgb kSectionRed = 0xFFFF0000;
constexpr QRgb kSectionYellow = 0xFFFFFF00;

class SectionsInFrame : public test_support::ViewsInAreaProcessTest {
protected:
    void SetUp() override {
        ViewsInAreaProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        // Room for the cut window's three bars beside its image at the natural zoom.
        OpenWindowsInArea(1400, 1000);
    }

    // A 256 x 256 x 32 z-stack of two channels, shown in the window type given.
    void ScanAndShow(std::int32_t type) {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", 256, 256));
        Put(m_recording.get(), "PlanesPerVolume", Variant(32));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        ASSERT_EQ(m_doc->GetImageContainer()->GetDimensions().planes, 32u);
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        ASSERT_TRUE(m_windows->SwitchToWindowType(type, true, false));
        ASSERT_TRUE(WaitProcessingEvents([&] {
            CRecordingView* view = m_windows->GetActiveWindow();
            return view && view->WindowType() == type && view->isVisible();
        }));
    }
    CRecordingView* View() const { return m_windows->GetActiveWindow(); }
    QImage Grab() const { return View()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    CDisplayFormat& Format() const { return m_windows->GetPainter()->GetFormat(); }

    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
};

TEST_F(SectionsInFrame, OrthogonalSectionsShowFramedSectionsADraggedCrossingAndTheDistance) {
    ASSERT_NO_FATAL_FAILURE(ScanAndShow(RecordingWindowType::kOrthogonalSections));
    auto* view = dynamic_cast<CRecordingViewOrthogonalSections*>(View());
    ASSERT_TRUE(view) << "type 7 has its own view";
    Format().SetFitFlag(0);
    view->Relayout();
    ASSERT_TRUE(WaitProcessingEvents([&] { return !RectIsEmpty(view->Layout().xy); }));
    EXPECT_EQ(view->SectionPoint(), (VolumePoint{128, 128, 16}));

    const QImage shot = Grab();
    const OrthoLayout& layout = view->Layout();
    struct Frame {
        const char* what;
        ClipRect rect;
        QRgb colour;
    };
    for (const Frame& f :
         {Frame{"xz", layout.xz, kSectionGreen}, Frame{"xy", layout.xy, kSectionBlue},
          Frame{"yz", layout.yz, kSectionRed}}) {
        const QRect r = ToQRect(f.rect);
        for (const QPoint p :
             {QPoint(r.left() - 1, r.center().y()), QPoint(r.left() - 2, r.center().y()),
              QPoint(r.center().x(), r.bottom() + 2)})
            EXPECT_EQ(shot.pixel(p), f.colour) << f.what;
    }
    // The crossing in xy: the yz cut (red) down at x and the xz cut (green) across at y.
    const QRect xy = ToQRect(layout.xy);
    QPoint crossing;
    for (int x = xy.left(); x <= xy.right(); ++x)
        if (shot.pixel(x, xy.top() + 3) == kSectionRed)
            crossing.setX(x);
    for (int y = xy.top(); y <= xy.bottom(); ++y)
        if (shot.pixel(xy.left() + 3, y) == kSectionGreen)
            crossing.setY(y);
    ASSERT_FALSE(crossing.isNull()) << "both cut lines are drawn";
    EXPECT_NEAR(crossing.x() - xy.left(), 128 * xy.width() / 256, 1);
    EXPECT_NEAR(crossing.y() - xy.top(), 128 * xy.height() / 256, 1);

    // Mode 3: a drag of the crossing moves x and y, and the bar follows.
    view->SetMouseMode(MouseMode::kOrthoPoint);
    const COrthoDialogBar* bar = m_windows->GetViewReferences().orthoBar;
    ASSERT_TRUE(bar);
    QTest::mousePress(view, Qt::LeftButton, {}, crossing + QPoint(2, -2));
    EXPECT_EQ(view->DragKind(), OrthoDragKind::kCrossing);
    QTest::mouseMove(view, crossing + QPoint(-40, 30));
    QTest::mouseRelease(view, Qt::LeftButton, {}, crossing + QPoint(-40, 30));
    const VolumePoint moved = view->SectionPoint();
    EXPECT_LT(moved.x, 128);
    EXPECT_GT(moved.y, 128);
    EXPECT_EQ(moved.z, 16) << "xy does not move z";
    EXPECT_EQ(bar->X().value, moved.x + 1);
    EXPECT_EQ(bar->Y().value, moved.y + 1);
    EXPECT_EQ(Format().GetColumnIndex(), moved.x);

    // Distance mode with the start marked: a yellow line from the start to the moved point.
    auto* ortho = m_windows->GetViewReferences().orthoBar;
    ASSERT_TRUE(ortho->Click(OrthoBarButton::kDistance));
    view->OnCommand(OrthoViewCommand::kMarkStart, 0);
    QTest::mousePress(view, Qt::LeftButton, {}, crossing + QPoint(-40, 30));
    QTest::mouseMove(view, crossing + QPoint(30, -20));
    QTest::mouseRelease(view, Qt::LeftButton, {}, crossing + QPoint(30, -20));
    EXPECT_GT(ortho->GetDistance(), 0.0);
    const QImage withLine = Grab();
    int yellow = 0;
    for (int y = xy.top(); y <= xy.bottom(); ++y)
        for (int x = xy.left(); x <= xy.right(); ++x)
            yellow += withLine.pixel(x, y) == kSectionYellow;
    EXPECT_GT(yellow, 40) << "the distance line";
}

TEST_F(SectionsInFrame, ALevelCutShowsItsPlaneAndAPitchRendersAnotherSection) {
    ASSERT_NO_FATAL_FAILURE(ScanAndShow(RecordingWindowType::kSections));
    auto* view = dynamic_cast<CRecordingViewSections*>(View());
    ASSERT_TRUE(view) << "type 8 has its own view";
    EXPECT_EQ(Format().GetCutCentrePlane(), 16);
    Format().SetFitFlag(0);
    Format().SetZoomExponent(0);
    view->Relayout();
    ASSERT_TRUE(WaitProcessingEvents([&] { return !view->Tiles().empty(); }));
    const QRect tile = ToQRect(view->Tiles()[0]);
    const QImage cut = Grab();

    // The painter's xy picture of plane 16 at factor 1.
    CDisplayFormat& format = Format();
    const std::int32_t word = format.m_formatWord;
    format.m_formatWord = format.m_formatWord & FormatWord::kMonoBit;
    format.SetPlaneIndex(16);
    QImage plane(256, 256, QImage::Format_RGB32);
    plane.fill(Qt::black);
    {
        QPainter painter(&plane);
        QtPainterDevice device(painter);
        ASSERT_TRUE(m_windows->GetPainter()->Draw(m_doc->GetImageContainer(), &device, true,
                                                  {0, 0, 256, 256}, {0, 0, 256, 256}, true));
    }
    format.m_formatWord = word;
    // The centre voxel is at the integer half width and, rows counted from the bottom, the
    // integer half height: compare the pictures around it.
    const QPoint centre =
        tile.topLeft() + QPoint(tile.width() / 2, tile.height() - 1 - tile.height() / 2);
    int compared = 0;
    int different = 0;
    for (int dy = -60; dy <= 60; dy += 6)
        for (int dx = -60; dx <= 60; dx += 6) {
            const QPoint c = centre + QPoint(dx, dy);
            if (!tile.contains(c))
                continue;
            ++compared;
            different += cut.pixel(c) != plane.pixel(128 + dx, 128 + dy);
        }
    EXPECT_GT(compared, 300);
    EXPECT_EQ(different, 0) << "the level cut shows plane 16";

    CCutDialogBar* bar = m_windows->GetViewReferences().cutBar;
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->ChangeValue(CutBarControl::kPitchSlider, 30));
    view->OnCommand(CutBarControl::kPitchSlider, 0);
    EXPECT_DOUBLE_EQ(Format().GetCutTiltAngle(), -30.0);
    ASSERT_TRUE(WaitProcessingEvents([&] { return Grab() != cut; })) << "a new section";
}

} // namespace
} // namespace ostra
