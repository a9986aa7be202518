// The orthogonal-sections view offscreen with the real painter and the plain bars: the start at
// the stack's centre, the kinds of drag a click starts and how each moves the point, the picture
// with its framed sections and cut lines, the limits of the point, the distance, the cursor, the
// zoom factor in fit-to-window and the copies and prints of the sections.
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_orthogonal_sections.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <data-server/views/view_cursors.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <QPainter>
#include <QScreen>
#include <QTest>

#include <vector>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

using OrthoFrame = test_support::FakeViewFrame;

constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kYellow = 0xFFFFFF00;

class OrthoView : public ::testing::Test {
protected:
    // A stack of columns x lines x planes whose samples are 40 + plane + 100 x time, one channel
    // shown in the container's red.
    void MakeStack(std::uint32_t columns, std::uint32_t lines, std::uint32_t planes,
                   std::uint32_t times = 1) {
        CImageContainer* image = m_owner.image.MakeImage(1, times, planes, lines, columns);
        ASSERT_TRUE(image);
        image->SetVoxelSize(0.1e-6, 0.1e-6, 0.1e-6); // cubic: a voxel is a pixel in every section
        std::vector<std::uint8_t> line(columns);
        for (std::uint32_t t = 0; t < times; ++t)
            for (std::uint32_t z = 0; z < planes; ++z) {
                std::fill(line.begin(), line.end(), std::uint8_t(40 + z + 100 * t));
                for (std::uint32_t y = 0; y < lines; ++y)
                    ASSERT_TRUE(
                        image->WriteLine(0, t, z, y, columns, SampleType::k8Bit, line.data()));
            }
    }
    // Samples that differ along every axis and time point, in planes twice as deep as a pixel
    // is wide: the xz and yz sections are stretched.
    void MakeVariedStack(std::uint32_t columns, std::uint32_t lines, std::uint32_t planes,
                         std::uint32_t times) {
        CImageContainer* image = m_owner.image.MakeImage(1, times, planes, lines, columns);
        ASSERT_TRUE(image);
        image->SetVoxelSize(0.1e-6, 0.1e-6, 0.2e-6);
        for (std::uint32_t t = 0; t < times; ++t)
            for (std::uint32_t z = 0; z < planes; ++z)
                for (std::uint32_t y = 0; y < lines; ++y)
                    WriteVariedLine(t, z, y, 0);
    }
    void WriteVariedLine(std::uint32_t t, std::uint32_t z, std::uint32_t y, std::uint32_t shift) {
        CImageContainer* image = m_owner.image.container;
        const std::uint32_t columns = image->GetDimensions().samples;
        std::vector<std::uint8_t> line(columns);
        for (std::uint32_t x = 0; x < columns; ++x)
            line[x] = static_cast<std::uint8_t>(x * 3 + y * 5 + z * 29 + t * 71 + shift);
        ASSERT_TRUE(image->WriteLine(0, t, z, y, columns, SampleType::k8Bit, line.data()));
    }
    void Open(std::uint32_t columns, std::uint32_t lines, std::uint32_t planes) {
        MakeStack(columns, lines, planes);
        Show();
    }
    void Show() {
        CDisplayFormat& format = m_owner.painter.GetFormat();
        format.SetChannelValue(0, 0xFFFFFF);
        format.SetFitFlag(0);
        format.SetZoomExponent(0);
        RegisterOrthogonalSectionsView();
        m_frame.resize(500, 400);
        m_view = dynamic_cast<CRecordingViewOrthogonalSections*>(
            CRecordingViewFactory::Instance().Create(7, m_owner, &m_frame));
        ASSERT_TRUE(m_view);
        m_view->setGeometry(0, 0, 500, 400);
        m_frame.active = m_view;
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        m_view->OnInitialUpdate();
        m_owner.mouseMode = MouseMode::kOrthoPoint;
        m_view->RefreshDisplayState();
    }
    CDisplayFormat& Format() { return m_owner.painter.GetFormat(); }
    COrthoDialogBar& Bar() { return m_owner.bars.ortho; }
    // The client point of a voxel in a section: the layout at factor 1 puts voxel v at v pixels.
    QPoint InXy(int x, int y) const {
        return {m_view->Layout().xy.left + x, m_view->Layout().xy.top + y};
    }
    // z runs from right to left in yz (the format reverses z by default).
    QPoint InYz(int z, int y) const {
        return {m_view->Layout().yz.right - 1 - z, m_view->Layout().yz.top + y};
    }

    testing::RegisteredFakeHost m_app;
    FakeViewOwner m_owner;
    OrthoFrame m_frame;
    CRecordingViewOrthogonalSections* m_view = nullptr;
};

TEST_F(OrthoView, AStackStartsAtItsCentreEverywhereThePointIsKept) {
    Open(512, 512, 31);
    EXPECT_EQ(m_view->SectionPoint(), (VolumePoint{256, 256, 15}));
    EXPECT_EQ(Format().m_pointX, 256);
    EXPECT_EQ(Format().m_pointY, 256);
    EXPECT_EQ(Format().m_pointZ, 15);
    EXPECT_EQ(Format().GetColumnIndex(), 256);
    EXPECT_EQ(Format().GetPlaneIndex(), 15);
    EXPECT_EQ(Bar().X().value, 257) << "the bar shows 1-based positions";
    EXPECT_EQ(Bar().Z().maximum, 31);
    const OrthoLayout& layout = m_view->Layout();
    EXPECT_EQ(RectWidth(layout.xy), 512);
    EXPECT_EQ(RectHeight(layout.xz), 31);
    EXPECT_EQ(RectWidth(layout.yz), 31);
}

TEST_F(OrthoView, AClickFivePixelsFromTheVerticalLineDragsItSixPixelsJumps) {
    Open(64, 48, 9);
    const VolumePoint start = m_view->SectionPoint();
    ASSERT_EQ(start, (VolumePoint{32, 24, 4}));
    QTest::mousePress(m_view, Qt::LeftButton, {}, InXy(27, 5));
    EXPECT_EQ(m_view->DragSection(), OrthoSection::kXy);
    EXPECT_EQ(m_view->DragKind(), OrthoDragKind::kVertical);
    EXPECT_EQ(m_view->SectionPoint(), start) << "a line drag does not jump";
    QTest::mouseMove(m_view, InXy(40, 30));
    EXPECT_EQ(m_view->SectionPoint(), (VolumePoint{40, 24, 4})) << "only x follows";
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, InXy(40, 30));
    EXPECT_EQ(m_view->DragSection(), OrthoSection::kNone);

    QTest::mousePress(m_view, Qt::LeftButton, {}, InXy(34, 5));
    EXPECT_EQ(m_view->DragKind(), OrthoDragKind::kJump);
    EXPECT_EQ(m_view->SectionPoint(), (VolumePoint{34, 5, 4}));
    EXPECT_EQ(Bar().Y().value, 6);
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, InXy(34, 5));
}

TEST_F(OrthoView, DraggingTheCrossingInYzMovesZAndYNeverX) {
    Open(64, 48, 9);
    QTest::mousePress(m_view, Qt::LeftButton, {}, InYz(4, 24));
    EXPECT_EQ(m_view->DragSection(), OrthoSection::kYz);
    EXPECT_EQ(m_view->DragKind(), OrthoDragKind::kCrossing);
    QTest::mouseMove(m_view, InYz(7, 10));
    EXPECT_EQ(m_view->SectionPoint(), (VolumePoint{32, 10, 7}));
    // Beyond the section the point stays at its last voxel.
    QTest::mouseMove(m_view, InYz(200, -50));
    EXPECT_EQ(m_view->SectionPoint(), (VolumePoint{32, 0, 8}));
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, InYz(200, -50));
    EXPECT_EQ(Format().GetPlaneIndex(), 8);
    EXPECT_EQ(Bar().Z().value, 9);
}

TEST_F(OrthoView, OutsidePointSelectionAPressStartsNoDrag) {
    Open(64, 48, 9);
    m_owner.mouseMode = MouseMode::kNone;
    QTest::mousePress(m_view, Qt::LeftButton, {}, InXy(10, 10));
    EXPECT_EQ(m_view->DragSection(), OrthoSection::kNone);
    EXPECT_EQ(m_view->SectionPoint(), (VolumePoint{32, 24, 4}));
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, InXy(10, 10));
}

TEST_F(OrthoView, ThePictureFramesEachSectionInItsColourWithTheCutLinesAtThePoint) {
    Open(64, 48, 9);
    const QImage shot = m_view->grab().toImage();
    const OrthoLayout& layout = m_view->Layout();
    struct Case {
        const char* what;
        ClipRect rect;
        QRgb frame;
    };
    for (const Case& c : {Case{"xy", layout.xy, kBlue}, Case{"xz", layout.xz, kGreen},
                          Case{"yz", layout.yz, kRed}}) {
        const QRect r = ToQRect(c.rect);
        EXPECT_EQ(shot.pixel(r.left() - 1, r.top() + 1), c.frame) << c.what;
        EXPECT_EQ(shot.pixel(r.left() - 2, r.top() + 1), c.frame) << c.what;
        EXPECT_EQ(shot.pixel(r.right() + 2, r.bottom()), c.frame) << c.what;
    }
    // xy: the yz cut (red) runs down at x, the xz cut (green) across at y; the grey between.
    EXPECT_EQ(shot.pixel(InXy(32, 2)), kRed);
    EXPECT_EQ(shot.pixel(InXy(2, 24)), kGreen);
    EXPECT_EQ(qRed(shot.pixel(InXy(10, 10))), 40 + 4) << "xy shows plane 4";
    // yz at column x: z runs right, so the plane 8 column holds 48.
    EXPECT_EQ(qRed(shot.pixel(InYz(8, 2))), 48);
    EXPECT_EQ(shot.pixel(InYz(4, 2)), kBlue) << "the xy cut in yz";
    // The corner right of xz is background.
    EXPECT_EQ(shot.pixel(layout.yz.left + 10, layout.xz.top + 5), 0xFFFFFFFF);
}

TEST_F(OrthoView, APointBeyondASmallerVolumeIsLimitedOnRefresh) {
    Open(64, 48, 9);
    Format().m_pointX = 500;
    Format().m_pointY = -3;
    Format().m_pointZ = 9;
    m_view->RefreshDisplayState();
    EXPECT_EQ(m_view->SectionPoint(), (VolumePoint{63, 0, 8}));
    EXPECT_EQ(Format().GetColumnIndex(), 63);
    EXPECT_EQ(Format().m_pointY, 0);
}

TEST_F(OrthoView, ABarFieldOfZeroNamesTheFirstVoxelNotAWrappedIndex) {
    Open(64, 48, 9);
    // The bar's own limits keep its value at 1; a value of 0 reaches the view only through the
    // field's text, which the bar stores as it is.
    const_cast<COrthoDialogBar::Axis&>(Bar().X()).value = 0;
    m_view->OnCommand(OrthoViewCommand::kXField, 0);
    EXPECT_EQ(m_view->SectionPoint().x, 0);
    EXPECT_EQ(Format().GetColumnIndex(), 0);
    Bar().SetZ(6);
    m_view->OnCommand(OrthoViewCommand::kZSlider, 0);
    EXPECT_EQ(m_view->SectionPoint(), (VolumePoint{0, 24, 6}));
}

TEST_F(OrthoView, TheDistanceFromTheMarkedStartShowsInMicrometresWithAYellowLine) {
    Open(64, 48, 9);
    ASSERT_TRUE(Bar().Click(OrthoBarButton::kDistance));
    m_view->OnCommand(OrthoViewCommand::kDistanceMode, 0);
    ASSERT_TRUE(m_view->HasStartPoint()) << "distance mode marks the first start";
    EXPECT_DOUBLE_EQ(Bar().GetDistance(), 0.0);
    Bar().SetX(33);
    m_view->OnCommand(OrthoViewCommand::kXField, 0);
    EXPECT_NEAR(Bar().GetDistance(), 0.1, 1e-9) << "one voxel of 0.1 um in x";
    Bar().SetX(40);
    m_view->OnCommand(OrthoViewCommand::kXField, 0);
    Bar().SetZ(6);
    m_view->OnCommand(OrthoViewCommand::kZField, 0);
    EXPECT_NEAR(Bar().GetDistance(), std::hypot(0.8, 0.2), 1e-9);
    const QImage shot = m_view->grab().toImage();
    // In xy the line runs from (32, 24) to (40, 24) along the green cut; in xz from z 4 to 6.
    EXPECT_EQ(shot.pixel(m_view->Layout().xz.left + 36, m_view->Layout().xz.top + 5), kYellow);
}

TEST_F(OrthoView, TheCursorTellsWhatAPressWouldStart) {
    Open(64, 48, 9);
    struct Case {
        QPoint at;
        std::int32_t cursor;
    };
    const Case cases[] = {
        {InXy(30, 5), ViewCursor::kMoveSideways},  {InXy(5, 22), ViewCursor::kMoveUpDown},
        {InXy(33, 25), ViewCursor::kMoveCrossing}, {InXy(5, 5), ViewCursor::kJump},
        {QPoint(499, 399), ViewCursor::kArrow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_view->CursorAt(c.at), c.cursor) << c.at.x() << ", " << c.at.y();
    m_owner.mouseMode = MouseMode::kZoom;
    EXPECT_EQ(m_view->CursorAt(InXy(5, 5)), ViewCursor::kZoom);
}

TEST_F(OrthoView, FitToWindowSharesTheWindowAndGivesTheXyFactor) {
    Open(64, 48, 9);
    Format().SetFitFlag(1);
    ASSERT_TRUE(m_view->RecalcLayout(false, nullptr));
    const OrthoLayout& layout = m_view->Layout();
    const auto factor = m_view->GetZoomFactor();
    ASSERT_TRUE(factor.has_value());
    EXPECT_DOUBLE_EQ(*factor, RectWidth(layout.xy) / 64.0);
    EXPECT_GT(*factor, 1.0);
    ClipRect content;
    EXPECT_FALSE(m_view->GetContentRect(content)) << "no content size in fit-to-window";
}

TEST_F(OrthoView, PrintsAndBitmapsDrawAllThreeSectionsAndSaySo) {
    Open(64, 48, 9);
    QImage page(400, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        EXPECT_TRUE(m_view->PrintTile(painter, {20, 10})) << "printing reports success";
    }
    EXPECT_EQ(page.pixel(20 + 1, 10 + 1), kGreen) << "xz's frame at the origin";
    EXPECT_EQ(qRed(page.pixel(20 + 2 + 10, 10 + 9 + 6 + 10)), 44);
    const QImage bitmap = m_view->CreateViewBitmap(true);
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB888);
    QImage copy(200, 150, QImage::Format_RGB32);
    copy.fill(Qt::black);
    {
        QPainter painter(&copy);
        EXPECT_TRUE(m_view->DrawIntoDC(painter, QRect(0, 0, 200, 150)));
    }
    EXPECT_EQ(Format().GetFitFlag(), 0) << "the fit setting comes back";
    EXPECT_EQ(RectWidth(m_view->Layout().xy), 64) << "so does the layout";
}

TEST_F(OrthoView, ItsBarsAreTheOrthoBarWithoutOverlayAndAspectRatiosThenTheOrthoBarGoes) {
    Open(64, 48, 9);
    m_view->ShowDisplayBars();
    EXPECT_TRUE(m_owner.barsShown.at(RecordingDialogBar::OrthogonalSections));
    EXPECT_FALSE(m_owner.barsShown.at(RecordingDialogBar::Overlay));
    EXPECT_EQ(m_owner.bars.select.IsEnabled(1005), 0) << "Slice needs time points";
    EXPECT_EQ(m_owner.bars.select.IsEnabled(1003), 1);
    EXPECT_EQ(Format().m_overlayHidden, 1) << "the sections show no overlays";
    m_view->HideDisplayBars();
    EXPECT_FALSE(m_owner.barsShown.at(RecordingDialogBar::OrthogonalSections));
    EXPECT_EQ(Format().m_overlayHidden, 0) << "the next display shows them again";
}

TEST_F(OrthoView, ResettingTheMouseModeEntersPointSelectionButKeepsZoomAndEditing) {
    Open(64, 48, 9);
    struct Case {
        std::int32_t before, after;
    };
    for (const Case c :
         {Case{MouseMode::kNone, MouseMode::kOrthoPoint},
          Case{MouseMode::kCrop, MouseMode::kOrthoPoint}, Case{MouseMode::kZoom, MouseMode::kZoom},
          Case{MouseMode::kRoiEdit, MouseMode::kRoiEdit}}) {
        m_view->SetMouseMode(c.before);
        m_view->ResetMouseModeAndRefresh();
        EXPECT_EQ(m_owner.mouseMode, c.after) << c.before;
        EXPECT_EQ(Bar().IsMouseSelection(), c.after == MouseMode::kOrthoPoint ? 1 : 0);
    }
}

TEST_F(OrthoView, SettingThePositionMovesTheBar) {
    Open(64, 48, 9);
    m_view->SetPosition(0, 0, 2, 100, 7);
    EXPECT_EQ(m_view->SectionPoint(), (VolumePoint{7, 47, 2}));
    EXPECT_EQ(Bar().Y().value, 48);
    EXPECT_EQ(Format().m_pointY, 47) << "other views see the point";
}

// Drawn during drags from kept pictures and z-run copies, the sections match a render of
// every picture again from the image itself: after drags in xy and along z, after a plane of
// the image changed, and at another time point of a series.
TEST_F(OrthoView, SectionsKeptOrCopiedDuringADragMatchAFreshRender) {
    MakeVariedStack(40, 30, 12, 2);
    Show();
    OrthoZRunCopies& copies = m_view->ZRunCopies();
    copies.SetQuietTime({});
    const auto fresh = [&] {
        copies.OnSamplesChanged();
        m_owner.painter.OnFormatChanged(true);
        return m_view->grab().toImage();
    };
    const auto dragInXy = [&](std::initializer_list<QPoint> voxels) {
        const VolumePoint p = m_view->SectionPoint();
        QTest::mousePress(m_view, Qt::LeftButton, {}, InXy(p.x, p.y));
        ASSERT_EQ(m_view->DragKind(), OrthoDragKind::kCrossing);
        for (const QPoint v : voxels)
            QTest::mouseMove(m_view, InXy(v.x(), v.y()));
        const QPoint last = voxels.end()[-1];
        QTest::mouseRelease(m_view, Qt::LeftButton, {}, InXy(last.x(), last.y()));
    };
    // The copy a drag across x started, taken; the next step draws yz from it.
    const auto copied = [&] {
        return platform::testing::WaitUntil([&] {
                   (void)copies.TakeFinished();
                   return !copies.IsCopying();
               }) &&
               copies.HasCopies();
    };

    dragInXy({{10, 12}, {11, 13}});
    ASSERT_TRUE(copied()) << "a drag across x copies the stack";
    dragInXy({{25, 7}});
    EXPECT_EQ(m_view->SectionPoint(), (VolumePoint{25, 7, 6}));
    QImage shown = m_view->grab().toImage();
    EXPECT_EQ(shown, fresh()) << "after the drag in xy";

    // Along z the xz and yz pictures are kept and xy is rendered again.
    dragInXy({{26, 8}, {27, 9}});
    ASSERT_TRUE(copied());
    Bar().SetZ(3);
    m_view->OnCommand(OrthoViewCommand::kZSlider, 0);
    ASSERT_EQ(m_view->SectionPoint(), (VolumePoint{27, 9, 3}));
    shown = m_view->grab().toImage();
    EXPECT_EQ(shown, fresh()) << "after a move along z";

    // New samples in plane 9 (lines arrived): the copies go and come back with them.
    dragInXy({{20, 9}, {21, 9}});
    ASSERT_TRUE(copied());
    for (std::uint32_t y = 0; y < 30; ++y)
        WriteVariedLine(0, 9, y, 101);
    m_view->RenderAgain();
    dragInXy({{22, 10}});
    EXPECT_FALSE(copies.HasCopies()) << "the copies were dropped";
    dragInXy({{23, 11}, {24, 12}});
    ASSERT_TRUE(copied());
    dragInXy({{25, 13}});
    shown = m_view->grab().toImage();
    EXPECT_EQ(shown, fresh()) << "after plane 9 changed";

    // Time point 1 of the series.
    dragInXy({{5, 5}, {6, 6}});
    m_view->SetPosition(0, 1, 2, 6, 6);
    dragInXy({{7, 7}, {8, 8}});
    ASSERT_TRUE(copied());
    dragInXy({{9, 9}});
    shown = m_view->grab().toImage();
    EXPECT_EQ(shown, fresh()) << "at time point 1";
    EXPECT_NE(qRed(shown.pixel(InXy(3, 3))), 0) << "the picture is not blank";

    // A scan notice drops the copies at once, before any redraw.
    dragInXy({{10, 10}, {11, 11}});
    ASSERT_TRUE(copied());
    m_view->OnScanProgress(nullptr);
    EXPECT_FALSE(copies.HasCopies());
}

TEST_F(OrthoView, ADragStepLeavesTheWindowAsAFullRepaintDrawsIt) {
    // A drag step draws only the sections and their frames again: what the window shows then
    // (its backing store) is what a repaint of the whole view draws, old lines gone.
    MakeVariedStack(40, 30, 12, 1);
    Show();
    const VolumePoint p = m_view->SectionPoint();
    QTest::mousePress(m_view, Qt::LeftButton, {}, InXy(p.x, p.y));
    ASSERT_EQ(m_view->DragKind(), OrthoDragKind::kCrossing);
    QTest::mouseMove(m_view, InXy(p.x + 9, p.y + 5));
    QTest::mouseMove(m_view, InXy(p.x - 7, p.y - 3));
    ASSERT_EQ(m_view->SectionPoint(), (VolumePoint{p.x - 7, p.y - 3, p.z}));
    const QRect at = m_view->geometry();
    const QImage shown = m_frame.screen()
                             ->grabWindow(m_frame.winId(), at.x(), at.y(), at.width(), at.height())
                             .toImage();
    const QImage full = m_view->grab().toImage();
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, InXy(p.x - 7, p.y - 3));
    ASSERT_EQ(shown.size(), full.size());
    EXPECT_EQ(shown.convertToFormat(full.format()), full);
}

TEST_F(OrthoView, ASectionWhosePlaneAStepMovesIsDrawnForThatStepAloneTheOthersKeepTheirs) {
    // The picture of a section whose plane moves goes straight into the window and is not
    // kept; a section whose plane stays is drawn from a kept picture, which it keeps.
    MakeVariedStack(40, 30, 12, 1);
    Show();
    const auto kept = [&](OrthoSection section) {
        CImagePainter& painter = m_owner.painter;
        const std::int32_t word = painter.GetFormat().m_formatWord;
        painter.GetFormat().m_formatWord = SectionFormatWord(section, word);
        const bool valid = painter.IsCurrentSurfaceValid();
        painter.GetFormat().m_formatWord = word;
        return valid;
    };
    const VolumePoint p = m_view->SectionPoint();
    QTest::mousePress(m_view, Qt::LeftButton, {}, InXy(p.x, p.y));
    ASSERT_EQ(m_view->DragKind(), OrthoDragKind::kCrossing);
    QTest::mouseMove(m_view, InXy(p.x + 4, p.y + 3)); // x and y move: xz and yz drawn anew
    EXPECT_TRUE(kept(OrthoSection::kXy));
    EXPECT_FALSE(kept(OrthoSection::kXz));
    EXPECT_FALSE(kept(OrthoSection::kYz));
    QTest::mouseMove(m_view, InXy(p.x + 6, p.y + 3)); // only x: xz's plane stays
    EXPECT_TRUE(kept(OrthoSection::kXy));
    EXPECT_TRUE(kept(OrthoSection::kXz)) << "drawn whole once more, and kept from now on";
    EXPECT_FALSE(kept(OrthoSection::kYz));
    const QRect at = m_view->geometry();
    const QImage shown = m_frame.screen()
                             ->grabWindow(m_frame.winId(), at.x(), at.y(), at.width(), at.height())
                             .toImage();
    const QImage full = m_view->grab().toImage();
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, InXy(p.x + 6, p.y + 3));
    EXPECT_EQ(shown.convertToFormat(full.format()), full);
}

} // namespace
} // namespace ostra
