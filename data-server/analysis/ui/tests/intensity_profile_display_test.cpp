// The intensity profile display offscreen on a 600-sample line of 50 time points whose values
// rise along x and with time: the bar's distance limits and the style buttons, the region between
// the bar and the x-t pane's rectangle (typed on the bar, dragged with the mouse either way), the
// region's style, the time- and spot-slice profiles in the diagram and the table, the saved
// table, and which panes are shown, printed and copied.
#include <data-server/analysis/ui/intensity_profile_diagram_view.h>
#include <data-server/analysis/ui/intensity_profile_pseudo3d_view.h>
#include <data-server/analysis/ui/intensity_profile_table_view.h>
#include <data-server/analysis/ui/intensity_profile_view.h>
#include <data-server/analysis/ui/intensity_profile_view_xt.h>
#include <data-server/analysis/ui/tests/display_test_fixture.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>
#include <data-server/views/view_document_links.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QRegularExpression>
#include <QSizeF>
#include <QTest>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ostra {
namespace {

namespace Bar = IntensityProfileBarId;

constexpr int kSamples = 600;
constexpr int kTimes = 50;

class IntensityProfileDisplay : public test_support::DisplayTest<CIntensityProfileView> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        (void)TheBar().FillStrips(EveryBarResource());
        TheBar().ImagePipe().SetPeer(&m_owner.image);
        RouteCommands(TheBar());
        (void)TheBar().OnCreated();
    }
    // One 8-bit channel, value (x + t) mod 256, 0.25 s between the time points.
    void MakeLine() {
        CImageContainer* image = m_owner.image.MakeImage(1, kTimes, 1, 1, kSamples);
        ASSERT_TRUE(image);
        image->SetVoxelSize(1e-6, 1e-6, 1e-6);
        image->SetTimeInterval(0.25);
        std::vector<std::uint8_t> row(kSamples);
        for (int t = 0; t < kTimes; ++t) {
            for (int x = 0; x < kSamples; ++x)
                row[std::size_t(x)] = std::uint8_t(x + t);
            ASSERT_TRUE(image->WriteLine(0, t, 0, 0, kSamples, SampleType::k8Bit, row.data()));
        }
        (void)m_owner.image.colors.SetChannelColor(0, 0x00FF00);
        m_owner.channelControl.SetChannelCount(1);
    }
    CIntensityProfileView* Show() {
        delete m_view;
        if (!Open(1000, 800))
            return nullptr;
        m_view->OnSwitchComplete();
        // The image and its tools, as a user who draws the region has them.
        if (!TheBar().IsShowImage() && !TheBar().Click(Bar::kShowImage))
            return nullptr;
        return m_view;
    }
    CIntensityProfileDialogBar& TheBar() { return m_owner.bars.intensityProfile; }
    CVectorOverlayModel* Model() {
        return m_owner.painter.GetOverlayModel(m_owner.image.container, false);
    }
    void SetRegion(std::int32_t l0, std::int32_t l1, std::int32_t t0, std::int32_t t1) {
        TheBar().SetLineStart(l0 - 1);
        TheBar().SetLineEnd(l1);
        TheBar().SetTimeStart(t0 - 1);
        TheBar().SetTimeEnd(t1);
        (void)m_view->OnCommand(Bar::kRangeChanged, 0);
    }
    CDiagramWithText* Chart() { return m_view->GetDiagramPane()->Diagram(); }
    std::string TableText() {
        std::string text;
        (void)m_view->GetTablePane()->ExportTable(text);
        return text;
    }
};

TEST_F(IntensityProfileDisplay, StartsWithTheBarsLimitsAndKeepsTheChosenStyle) {
    MakeLine();
    ASSERT_TRUE(Show());
    EXPECT_EQ(TheBar().ProfileDistanceMax(), 120);
    EXPECT_EQ(TheBar().ProfileDistance(), 15);
    EXPECT_EQ(TheBar().LineCount(), kSamples);
    EXPECT_EQ(TheBar().TimeCount(), kTimes);
    EXPECT_EQ(m_owner.barsShown[RecordingDialogBar::IntensityProfile], true);

    ASSERT_TRUE(TheBar().Click(Bar::kGridStyle));
    EXPECT_EQ(m_view->GetPseudo3dPane()->DisplayMode(), 1075);
    ASSERT_TRUE(TheBar().Click(Bar::kProfileStyle));
    EXPECT_EQ(m_view->ReliefStyle(), 1077);
    EXPECT_EQ(m_view->GetPseudo3dPane()->DisplayMode(), 1077);
    m_view->RefreshDisplayState();
    EXPECT_TRUE(TheBar().IsChecked(Bar::kProfileStyle));
    EXPECT_EQ(m_view->GetPseudo3dPane()->DisplayMode(), 1077);
}

TEST_F(IntensityProfileDisplay, RegionGoesFromTheBarToTheRectangleAndBack) {
    MakeLine();
    ASSERT_TRUE(Show());
    SetRegion(11, 20, 3, 8);
    ASSERT_EQ(Model()->GetNumberElements(), 1);
    EXPECT_EQ(Model()->GetElementType(0), 10);
    OverlayPoint a, b;
    ASSERT_TRUE(Model()->GetKnot(0, 0, a) && Model()->GetKnot(0, 1, b));
    EXPECT_EQ(a, (OverlayPoint{10, 2}));
    EXPECT_EQ(b, (OverlayPoint{20, 8}));

    // The same rectangle from the other corner, as a drag from (20, 8) to (10, 2) leaves it.
    SetRegion(1, kSamples, 1, kTimes);
    Model()->RemoveAll();
    const OverlayPoint reversed[2] = {{20, 8}, {10, 2}};
    ASSERT_TRUE(Model()->AddElement(10, 2, reversed));
    (void)m_view->OnCommand(IntensityProfileCommand::kRegionFromOverlay, 0);
    EXPECT_EQ(TheBar().LineStart(), 11);
    EXPECT_EQ(TheBar().LineEnd(), 20);
    EXPECT_EQ(TheBar().TimeStart(), 3);
    EXPECT_EQ(TheBar().TimeEnd(), 8);

    TheBar().SetLineWidth(4);
    TheBar().SetLineColor(0x0000FF);
    (void)m_view->OnCommand(Bar::kLineChanged, 0);
    EXPECT_EQ(Model()->GetElementLineWidth(0), 4);
    EXPECT_EQ(Model()->GetElementColor(0), 0x0000FFu);
}

// Collects the regions a widget paints.
class PaintedRegions : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// A typed range moves the drawn rectangle: the image pane paints the bands along the old and
// the new rectangle's edges, neither their insides nor what lies between them.
TEST_F(IntensityProfileDisplay, ATypedRangeRepaintsOnlyTheOldAndTheNewRectanglesEdges) {
    MakeLine();
    ASSERT_TRUE(Show());
    CIntensityProfileViewXT* xt = m_view->GetXtPane();
    ASSERT_TRUE(xt && !xt->Tiles().empty());
    SetRegion(101, 200, 3, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    PaintedRegions spy;
    xt->installEventFilter(&spy);
    SetRegion(251, 320, 26, 48);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    xt->removeEventFilter(&spy);
    ASSERT_EQ(Model()->GetNumberElements(), 1);
    OverlayPoint a;
    ASSERT_TRUE(Model()->GetKnot(0, 0, a));
    EXPECT_EQ(a, (OverlayPoint{250, 25}));

    // Where the pane shows each voxel (column, time point).
    std::map<std::pair<int, int>, QPoint> shown;
    for (int y = 0; y < xt->height(); ++y)
        for (int x = 0; x < xt->width(); ++x) {
            CRecordingViewState::Position v;
            if (xt->GetVoxelAtPoint({x, y}, v))
                shown.emplace(std::pair{v.column, v.time}, QPoint(x, y));
        }
    const auto painted = [&](int column, int time) {
        const auto at = shown.find({column, time});
        EXPECT_NE(at, shown.end()) << column << "," << time << " not on the pane";
        return at != shown.end() && spy.painted.contains(at->second);
    };
    struct Voxel {
        int column, time;
        bool painted;
    };
    for (const Voxel& v :
         {Voxel{150, 2, true}, Voxel{199, 10, true}, Voxel{250, 36, true}, Voxel{285, 47, true},
          Voxel{150, 11, false}, Voxel{285, 36, false}, Voxel{225, 22, false}})
        EXPECT_EQ(painted(v.column, v.time), v.painted) << v.column << "," << v.time;
}

TEST_F(IntensityProfileDisplay, ADragOnTheImageMovesTheBarsRanges) {
    MakeLine();
    ASSERT_TRUE(Show());
    CIntensityProfileViewXT* xt = m_view->GetXtPane();
    ASSERT_TRUE(xt && !xt->Tiles().empty());
    const QRect tile = ToQRect(xt->Tiles().at(0));
    const auto at = [&](double x, double t) {
        return QPoint(tile.left() + int(x * tile.width() / kSamples),
                      tile.top() + int(t * tile.height() / kTimes));
    };
    QTest::mousePress(xt, Qt::LeftButton, {}, at(300.5, 40.5));
    QTest::mouseMove(xt, at(200.5, 30.5));
    QTest::mouseMove(xt, at(100.5, 10.5));
    QTest::mouseRelease(xt, Qt::LeftButton, {}, at(100.5, 10.5));
    ASSERT_TRUE(
        platform::testing::WaitProcessingEvents([&] { return TheBar().LineEnd() != kSamples; }));
    EXPECT_NEAR(TheBar().LineStart(), 101, 2);
    EXPECT_NEAR(TheBar().LineEnd(), 300, 2);
    EXPECT_NEAR(TheBar().TimeStart(), 11, 2);
    EXPECT_NEAR(TheBar().TimeEnd(), 40, 2);
    EXPECT_TRUE(TheBar().IsSelectionTool()) << "a finished rectangle checks the selection tool";
    EXPECT_EQ(Model()->DrawingMode(), 1);
}

TEST_F(IntensityProfileDisplay, SlicesShowTheirProfilesInDiagramAndTable) {
    MakeLine();
    ASSERT_TRUE(Show());
    SetRegion(10, 20, 1, kTimes);
    ASSERT_TRUE(TheBar().Click(Bar::kTimeSlice));
    ASSERT_TRUE(TheBar().IsTimeSlice());
    ASSERT_TRUE(Chart() && Chart()->XAxis);
    EXPECT_STREQ(Chart()->XAxis->Title.GetString(), "Distance");
    ASSERT_FALSE(Chart()->XData.empty());
    EXPECT_GE(Chart()->XData[0]->Count, 1000);
    EXPECT_NEAR(Chart()->XAxis->FullMin, 9e-6, 1e-12);
    EXPECT_NEAR(Chart()->XAxis->FullMax, 20e-6, 1e-12);
    EXPECT_DOUBLE_EQ(Chart()->YAxis->FullMax, 256) << "an 8-bit channel";
    EXPECT_EQ(Chart()->YData[0]->Color, 0x007F00u) << "the channel colour halved";
    EXPECT_EQ(TableText().rfind("Distance  (\xC2\xB5m)\tIntensity \r\n", 0), 0u);

    ASSERT_TRUE(TheBar().Click(Bar::kSpotSlice));
    ASSERT_TRUE(TheBar().IsSpotSlice());
    EXPECT_STREQ(Chart()->XAxis->Title.GetString(), "Time");
    ASSERT_EQ(Chart()->YData[0]->Count, kTimes) << "every time point of the region";
    EXPECT_DOUBLE_EQ(Chart()->GetXValue(0, kTimes - 1), (kTimes - 1) * 0.25);
    const std::string table = TableText();
    EXPECT_EQ(table.rfind("Time  (s)\tIntensity \r\n", 0), 0u);
    EXPECT_NE(table.find("\r\n12.250\t"), std::string::npos) << table.substr(0, 200);

    // An empty range after clamping: the grid alone and a table without columns.
    SetRegion(10, 20, 9, 8);
    ASSERT_TRUE(Chart());
    EXPECT_TRUE(Chart()->YData.empty());
    EXPECT_EQ(m_view->GetTablePane()->Table()->GetColumnCount(), 0);
}

// As the program switches to the display: the frame is placed around the display's natural size
// while the x-t pane is still hidden and has never been laid out; then Show Image. The pane gets
// a column and a zoom step that show the image, not a sliver of a zoom step chosen as if the rest
// of the display were the frame's border around the pane.
TEST_F(IntensityProfileDisplay, ThePaneShownAfterTheFrameWasPlacedShowsTheImage) {
    MakeLine();
    ASSERT_TRUE(Open(1000, 800));
    CIntensityProfileViewXT* xt = m_view->GetXtPane();
    ASSERT_TRUE(xt);
    if (TheBar().IsShowImage()) {
        ASSERT_TRUE(TheBar().Click(Bar::kShowImage));
    }
    ASSERT_FALSE(xt->isVisible());
    (void)m_view->PreferredSize();
    m_view->OnSwitchComplete();
    ASSERT_TRUE(TheBar().Click(Bar::kShowImage));
    ASSERT_TRUE(xt->isVisible());
    // At least a pixel for every eighth voxel: the image at a size it can be read at.
    EXPECT_GE(ShownVoxelPixels(*xt), kSamples * kTimes / 8);
}

TEST_F(IntensityProfileDisplay, PanesFollowTheButtonsAndTheTableIsNeverPrinted) {
    MakeLine();
    ASSERT_TRUE(Show());
    const auto printed = [&] { return m_view->PrintPanes(); };
    // No slice: the diagram hidden, the relief the whole height of the left part.
    EXPECT_FALSE(m_view->PaneVisibility().diagram);
    EXPECT_FALSE(m_view->GetDiagramPane()->isVisible());
    ASSERT_TRUE(TheBar().Click(Bar::kTimeSlice));
    ASSERT_TRUE(TheBar().Click(Bar::kShowTable));
    ASSERT_TRUE(m_view->GetTablePane()->isVisible());
    const std::vector<CRecordingView*> three = printed();
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], m_view->GetXtPane());
    EXPECT_EQ(three[1], m_view->GetPseudo3dPane());
    EXPECT_EQ(three[2], m_view->GetDiagramPane());
    const ClipRect page{0, 0, 1000, 1000};
    const std::optional<PrintTileInfo> image = m_view->GetPrintTile(0, page);
    ASSERT_TRUE(image);
    EXPECT_GE(image->tile.left, 700) << "the x-t image in the right 0.3";
    EXPECT_FALSE(m_view->GetPrintTile(3, page)) << "no fourth part";

    ASSERT_TRUE(TheBar().Click(Bar::kShowImage));
    EXPECT_FALSE(m_view->GetXtPane()->isVisible());
    const std::optional<PrintTileInfo> relief = m_view->GetPrintTile(0, page);
    ASSERT_TRUE(relief);
    EXPECT_LT(relief->tile.left, 300) << "the relief takes the whole width";
    EXPECT_EQ(printed().size(), 2u);
}

// The relief shows the chosen slice as a red line through it; without a slice there is none.
// A typed region draws the relief from the heights it read last time, but never across a change
// of the image: after the display tables' notice the relief shows the image's new values.
TEST_F(IntensityProfileDisplay, TheReliefReadsTheImageAgainAfterItsTablesChanged) {
    MakeLine();
    ASSERT_TRUE(Show());
    SetRegion(10, 500, 1, kTimes);
    CIntensityProfilePseudo3dView& relief = *m_view->GetPseudo3dPane();
    const QImage before = relief.grab().toImage();
    const std::vector<std::uint8_t> flat(kSamples, 0);
    for (int t = 0; t < kTimes; ++t)
        ASSERT_TRUE(m_owner.image.container->WriteLine(0, t, 0, 0, kSamples, SampleType::k8Bit,
                                                       flat.data()));
    (void)m_view->OnCommand(ViewCommand::kLutTablesChanged, 0);
    SetRegion(10, 500, 1, kTimes);
    EXPECT_NE(relief.grab().toImage(), before) << "the old heights drawn";
}

TEST_F(IntensityProfileDisplay, TheCheckedSlicesMarkTheReliefsAxesInRed) {
    MakeLine();
    ASSERT_TRUE(Show());
    SetRegion(10, 500, 1, kTimes);
    CIntensityProfilePseudo3dView& relief = *m_view->GetPseudo3dPane();
    const CPseudo3dRenderer& renderer = *relief.Renderer();
    const auto red = [&] {
        const QImage shot = relief.grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += (shot.pixel(x, y) & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(red(), 0) << "no slice";
    ASSERT_TRUE(TheBar().Click(Bar::kTimeSlice));
    EXPECT_TRUE(renderer.MarkerEnabled(1)) << "the time point on the time axis";
    EXPECT_GT(red(), 20) << "its marker beside the time axis";
    ASSERT_TRUE(TheBar().Click(Bar::kSpotSlice));
    EXPECT_TRUE(renderer.MarkerEnabled(0) && !renderer.MarkerEnabled(1)) << "the spot instead";
    EXPECT_GT(red(), 20) << "its marker beside the x axis";
    ASSERT_TRUE(TheBar().Click(Bar::kSpotSlice));
    EXPECT_FALSE(renderer.MarkerEnabled(0) || renderer.MarkerEnabled(1));
    EXPECT_EQ(red(), 0) << "both off";
}

// The sizes of the <image> elements of a pane's tile drawn into an SVG picture; none when the
// picture holds vector drawing beside them.
std::vector<QSizeF> PictureImages(CRecordingView& pane) {
    const std::optional<ClipRect> natural = pane.GetBitmapTile(0);
    if (!natural)
        return {};
    SvgPictureFrame frame;
    frame.drawing = QRect(0, 0, RectWidth(*natural), RectHeight(*natural));
    frame.hundredthsMm = frame.drawing.size();
    const std::optional<QByteArray> svg = DrawSvgPicture(
        frame, [&](QPainter& painter) { return pane.PrintTile(painter, 0, QPoint(), 1, 1); });
    std::vector<QSizeF> images;
    if (!svg)
        return images;
    // A bitmap only: no lines, paths or rectangles beside it.
    for (const char* vector : {"<path", "<polyline", "<line", "<rect"})
        if (svg->contains(vector))
            return {};
    const QRegularExpression tag(
        QString::fromLatin1("<image[^>]*\\bwidth=\"([0-9.]+)\"[^>]*\\bheight=\"([0-9.]+)\""));
    for (auto it = tag.globalMatch(QString::fromUtf8(*svg)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        images.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return images;
}

// Into a recorded picture the x-t pane and the relief in the styles 1076 and 1077 are their
// bitmaps, the pane's own proportions kept; the relief in the grid style stays lines.
TEST_F(IntensityProfileDisplay, PicturesShowTheImageAndTheFilledOrProfiledReliefAsBitmaps) {
    MakeLine();
    ASSERT_TRUE(Show());
    SetRegion(10, 500, 1, kTimes);
    CIntensityProfileViewXT& xt = *m_view->GetXtPane();
    const std::vector<QSizeF> image = PictureImages(xt);
    ASSERT_EQ(image.size(), 1u);
    const std::optional<ClipRect> tile = xt.GetBitmapTile(0);
    ASSERT_TRUE(tile);
    EXPECT_EQ(image[0], QSizeF(RectWidth(*tile), RectHeight(*tile))) << "the whole tile";

    CIntensityProfilePseudo3dView& relief = *m_view->GetPseudo3dPane();
    for (const auto& [button, bitmap] :
         {std::pair{Bar::kProfileStyle, true}, std::pair{Bar::kFilledStyle, true},
          std::pair{Bar::kGridStyle, false}}) {
        ASSERT_TRUE(TheBar().Click(button));
        EXPECT_EQ(PictureImages(relief).size(), bitmap ? 1u : 0u) << "button " << button;
    }
}

} // namespace
} // namespace ostra
