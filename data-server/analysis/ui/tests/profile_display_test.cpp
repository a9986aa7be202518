// The profile display offscreen on a 200 x 100 two-channel plane whose first channel rises along
// x and the second along y: the line a new or reopened display holds, the drawing modes of the
// bar's commands, a line drawn with the mouse (the diagram and the table following every move),
// the markers from the diagram to the image, the diagram's contents for shown and hidden
// channels, the table behind Show Table and its saved file, the profiles drawn into the image,
// and the print parts and the drawing into a rectangle split at the panes' heights.
#include <data-server/analysis/ui/profile_diagram_view.h>
#include <data-server/analysis/ui/profile_table_view.h>
#include <data-server/analysis/ui/profile_view_xy.h>
#include <data-server/analysis/ui/recording_view_profile.h>
#include <data-server/analysis/ui/tests/display_test_fixture.h>
#include <data-server/analysis/ui/tests/pixel_count.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <data-server/views/ui/tests/pane_display_fixture.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/base/codepage.h>
#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace ostra {
namespace {

namespace Prof = ProfileBarControl;
using platform::testing::ProcessPostedEvents;

// The colours handed to the owner and the bar hold red in the lowest byte, so 0x00FFFF is red plus
// green, which is yellow. The qRgb values compared with grabbed pixels have red in the third byte
// instead.
constexpr std::uint32_t kProfileGreen = 0x00FF00;
constexpr std::uint32_t kProfileYellow = 0x00FFFF;

// Opens the display on an image held by a fake owner. The owner keeps the image, painter and bars
// while views come and go, so a test can change the overlay model and then reopen the display on
// it. Call MakeImage or MakePlane first, then Show; the pane accessors below go through the
// current view.
class ProfileDisplay : public test_support::DisplayTest<CRecordingViewProfile> {
protected:
    // The base fixture is set up first, since the bar and the image used here belong to its owner.
    // With the commands routed, a click on the bar reaches the display as a command.
    void SetUp() override {
        DisplayTest::SetUp();
        (void)Bar().FillStrips(EveryBarResource());
        Bar().ImagePipe().SetPeer(&m_owner.image);
        RouteCommands(Bar());
    }

    // channels x times x planes x lines x samples of 8 bits, value(c, t, z, y, x).
    using Value = std::function<std::uint8_t(int, int, int, int, int)>;
    // Needs one colour per channel, as the vector is indexed by channel without a check. vx is the
    // voxel size in both x and y, in metres, and vz is the distance of the planes.
    void MakeImage(int channels, int times, int planes, int lines, int samples, const Value& value,
                   std::vector<std::uint32_t> colours, double vx = 1e-6, double vz = 1e-6) {
        CImageContainer* image = m_owner.image.MakeImage(channels, times, planes, lines, samples);
        ASSERT_TRUE(image);
        image->SetVoxelSize(vx, vx, vz);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(samples));
        for (int c = 0; c < channels; ++c)
            for (int t = 0; t < times; ++t)
                for (int z = 0; z < planes; ++z)
                    for (int y = 0; y < lines; ++y) {
                        for (int x = 0; x < samples; ++x)
                            row[std::size_t(x)] = value(c, t, z, y, x);
                        ASSERT_TRUE(
                            image->WriteLine(c, t, z, y, samples, SampleType::k8Bit, row.data()));
                    }
        // The channel colours and the slice ranges are set once the pixels are written, and before
        // a view is opened on them. Planes and time points count from 1 on the bar, although the
        // loops above count from 0.
        for (int c = 0; c < channels; ++c)
            (void)m_owner.image.colors.SetChannelColor(c, colours[std::size_t(c)]);
        m_owner.channelControl.SetChannelCount(channels);
        m_owner.bars.slice.SetPlaneRange(1, planes);
        m_owner.bars.slice.SetTimeRange(1, times);
    }
    // Both ramps fit a byte without wrapping: channel 0 runs from 0 to 199 along x, channel 1 from
    // 0 to 198 along y. A sample of channel 0 therefore tells the x it was read at.
    void MakePlane() {
        MakeImage(2, 1, 1, 100, 200,
                  [](int c, int, int, int y, int x) { return std::uint8_t(c == 0 ? x : 2 * y); },
                  {kProfileGreen, kProfileYellow});
    }
    // Deletes the view of an earlier call before opening the next, so a second call in one test
    // reopens the display on the same image and overlays. Pane pointers taken before that call are
    // no longer valid. Returns null if the view does not open.
    CRecordingViewProfile* Show() {
        delete m_view;
        if (!Open(640, 720))
            return nullptr;
        m_view->OnSwitchComplete();
        return m_view;
    }

    CProfileDialogBar& Bar() { return m_owner.bars.profile; }
    CProfileViewXY* Image() { return m_view->ImagePane(); }
    CProfileDiagramView* Diagram() { return m_view->DiagramPane(); }
    CProfileTableView* Table() { return m_view->TablePane(); }
    // Applies the pane's display kind to the painter before asking it for the model of the current
    // container. The pointer is looked up at every call instead of being kept in the fixture.
    CVectorOverlayModel* Model() {
        Image()->ApplyDisplayKind();
        return m_owner.painter.GetOverlayModel(m_owner.image.container, false);
    }
    // Gives an empty line when the pane holds none, so that a comparison of knots fails instead of
    // reading an empty optional.
    ProfileLine Line() {
        const std::optional<ProfileLine> line = Image()->GetLineKnots();
        return line.value_or(ProfileLine{});
    }
    // The window point of an image point in the image pane.
    QPoint At(double x, double y) {
        // Scales the 200 x 100 image onto the first tile: in a tile 400 wide, x = 20 lies 40
        // pixels from its left edge. The cut to whole pixels is one reason why the tests compare
        // dragged positions with a tolerance.
        const QRect tile = ToQRect(Image()->Tiles().at(0));
        return {tile.left() + int(x * tile.width() / 200),
                tile.top() + int(y * tile.height() / 100)};
    }
    // `button` is the one that changed and `held` the buttons down after the event, so a move in a
    // drag passes NoButton with the left button held, and a release passes the left button with
    // none held.
    void SendMouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                   Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), Image()->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
        // Delivered before the call returns, so a test can check the result of a move without
        // running the event loop.
        QApplication::sendEvent(Image(), &e);
    }
    // False as well when the layout cannot tell the visibility of the pane.
    bool TableShown() {
        bool shown = false;
        return m_view->PaneLayout()->GetVisible(shown, 1, {2}) && shown;
    }
    // Pixels of the grabbed image pane close to `colour`.
    int CountPixels(QRgb colour, const QRect& area = {}) {
        // The grab renders the pane at once, so the count needs no earlier paint event.
        return test_support::CountPixelsNear(Image()->grab().toImage(), colour, area);
    }
};

// The default line crosses the image at half its height: 100 rows give y = 50, and x ends at 200,
// the right edge, one past the last column.
TEST_F(ProfileDisplay, ANewDisplayHoldsTheDefaultArrowAndTheBarsModes) {
    MakePlane();
    ASSERT_TRUE(Show());
    EXPECT_EQ(m_owner.mouseMode, MouseMode::kProfileTools);
    EXPECT_EQ(m_owner.barsShown[RecordingDialogBar::Profile], true);
    ASSERT_EQ(Model()->GetNumberElements(), 1);
    const ProfileLine line = Line();
    EXPECT_EQ(line.kind, ProfileKind::kOpenArrow);
    EXPECT_EQ(line.knots, (std::vector<ProfileKnot>{{0, 50}, {200, 50}}));
    EXPECT_EQ(Model()->DrawingMode(), OverlayMode::kOpenArrow);
    EXPECT_EQ(Diagram()->Line().knots, line.knots) << "the diagram took the line";
    EXPECT_EQ(Table()->Line().knots, line.knots);
    EXPECT_FALSE(TableShown());

    struct Case {
        std::int32_t command;
        std::int32_t mode;
    };
    for (const Case c : {Case{Prof::kMoveLine, OverlayMode::kSelect},
                         Case{Prof::kSetLine, OverlayMode::kOpenArrow},
                         Case{Prof::kPolyLine, OverlayMode::kArrowPolyline},
                         Case{Prof::kFreeShape, OverlayMode::kArrowBezier}}) {
        // Set to another mode before each case, so that the profile tools mode found below must
        // come from the command itself.
        m_owner.mouseMode = MouseMode::kZoom;
        // Commands without a shown button go straight to the view, so each mode is tested
        // whichever buttons the bar has.
        if (Bar().IsButtonShown(c.command))
            ASSERT_TRUE(Bar().Click(c.command)) << c.command;
        else
            (void)m_view->OnCommand(c.command, 0);
        EXPECT_EQ(Model()->DrawingMode(), c.mode) << c.command;
        EXPECT_EQ(m_owner.mouseMode, MouseMode::kProfileTools) << c.command;
    }
}

// The height in rows is 20 x 0.5 um / 0.1 um = 100, so the default line lies at 50, although the
// section has only 20 planes.
TEST_F(ProfileDisplay, AVerticalSectionStartsAtHalfItsStretchedHeightAndReopeningKeepsTwoKnots) {
    // 20 planes of 0.5 um of single lines over two time points, shown as rows of 0.1 um.
    MakeImage(
        1, 2, 20, 1, 64, [](int, int, int z, int, int x) { return std::uint8_t(x + z); },
        {kProfileGreen}, 1e-7, 5e-7);
    ASSERT_TRUE(Show());
    EXPECT_EQ(Line().knots, (std::vector<ProfileKnot>{{0, 50}, {64, 50}}));
    EXPECT_EQ(m_owner.painter.GetFormat().m_formatWord & 0xFFFF, 0x2081);

    // A polyline of three knots and a second element: a new display keeps knots 0 and 1 only.
    CVectorOverlayModel* model = Model();
    // Clears the default line, so that the polyline is element 0 and the rectangle element 1. The
    // rectangle takes the first two of the same three knots.
    model->RemoveAll();
    const OverlayPoint knots[3] = {{3, 4}, {30, 40}, {50, 10}};
    ASSERT_TRUE(model->AddElement(ProfileKind::kPolyline, 3, knots));
    ASSERT_TRUE(model->AddElement(OverlayMode::kRectangle, 2, knots));
    // The model belongs to the owner's painter and outlives the deleted view, so the new display
    // finds both elements in it.
    ASSERT_TRUE(Show());
    ASSERT_EQ(Model()->GetNumberElements(), 1);
    const ProfileLine line = Line();
    // The kind is changed too: the polyline comes back as the arrow of a new display, with its
    // first two knots where they were.
    EXPECT_EQ(line.kind, ProfileKind::kOpenArrow);
    EXPECT_EQ(line.knots, (std::vector<ProfileKnot>{{3, 4}, {30, 40}}));
}

TEST_F(ProfileDisplay, DrawingANewLineReplacesTheOldAndTheDiagramFollowsEveryMove) {
    MakePlane();
    ASSERT_TRUE(Show());
    const QPoint from = At(20, 10);
    SendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // The press itself removes the default line; it does not wait for the first move.
    EXPECT_EQ(Model()->GetNumberElements(), 1) << "the new line alone";
    for (int step = 1; step <= 4; ++step) {
        // The steps go from (50, 25) to (140, 70), which is also where the button is released.
        const QPoint to = At(20 + 30 * step, 10 + 15 * step);
        SendMouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        // Sent, not posted: the diagram holds the line of this move before any event runs.
        const ProfileLine line = Line();
        ASSERT_EQ(line.knots.size(), 2u) << step;
        EXPECT_EQ(Diagram()->Line().knots, line.knots) << step;
        EXPECT_EQ(Table()->Line().knots, line.knots) << step;
        EXPECT_NEAR(line.knots[1].x, 20 + 30 * step, 2.0) << step;
    }
    SendMouse(QEvent::MouseButtonRelease, At(140, 70), Qt::LeftButton, Qt::NoButton);
    // Moving over the image without a button leaves the line, and a zoom into the diagram.
    ASSERT_TRUE(Diagram()->Diagram());
    // Stands for a zoomed axis: the line from (20, 10) to (140, 70) is about 134 um long at 1 um
    // per pixel, so 50 um shows only part of it.
    Diagram()->Diagram()->XAxis->DisplayMax = 50e-6;
    SendMouse(QEvent::MouseMove, At(30, 90), Qt::NoButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(Diagram()->Diagram()->XAxis->DisplayMax, 50e-6);
    ProcessPostedEvents();
    EXPECT_EQ(Model()->GetNumberElements(), 1);
    const ProfileLine line = Line();
    EXPECT_NEAR(line.knots[0].x, 20, 2.0);
    EXPECT_NEAR(line.knots[1].y, 70, 2.0);
    // The profile of channel 0 rises with x from about 20 to about 140.
    CDiagramWithText* chart = Diagram()->Diagram();
    ASSERT_TRUE(chart);
    const CDiagramData* first = chart->GetYData(0);
    ASSERT_TRUE(first);
    // The line is only about 134 pixels long, so the profile holds several samples per pixel.
    EXPECT_GE(first->Count, 1000);
    EXPECT_NEAR(first->GetValue(0), 20, 2.0);
    EXPECT_NEAR(first->GetValue(first->Count - 1), 140, 2.0);
    EXPECT_EQ(Model()->DrawingMode(), OverlayMode::kOpenArrow) << "armed again";
}

// The line is the default one, horizontal at y = 50 and starting at x = 0, with voxels of 1 um. A
// marker's distance in micrometres is therefore also the x of its circle in the image.
TEST_F(ProfileDisplay, MarkersLieAlongTheLineAndFollowADragInTheDiagram) {
    MakePlane();
    ASSERT_TRUE(Show());
    // A white line, so that only the marker circles are red.
    Bar().SetSelectedColor(0xFFFFFF);
    (void)m_view->OnCommand(Prof::kColorGrid, 0);
    // Counted before the marker is switched on, as the base for the comparison over the whole pane
    // below.
    const int redBefore = CountPixels(qRgb(255, 0, 0));
    // With PROFILE_SHOT set, the test also saves pictures and prints the painter's state; the
    // checks are the same either way.
    if (getenv("PROFILE_SHOT")) {
        (void)m_view->grab().save("/tmp/i174/shot0.png");
        fprintf(stderr, "word %x hidden %d n %d colour %x width %d type %d\n",
                m_owner.painter.GetFormat().m_formatWord,
                m_owner.painter.GetFormat().m_overlayHidden, Model()->GetNumberElements(),
                Model()->GetElementColor(0), Model()->GetLineWidth(), Model()->GetElementType(0));
    }
    ASSERT_TRUE(Bar().Click(Prof::kMarker1));
    ProcessPostedEvents();
    ASSERT_TRUE(Image()->Markers().shown1);
    // A 200 um line sampled 1000 times (at least): marker 1 at a third of the samples.
    CDiagramWithText* chart = Diagram()->Diagram();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->MouseMode, CDiagram::kMouseLeftMarker);
    // Image and diagram must agree on the marker: the pane's distance is the x value, in metres,
    // of the sample that the diagram's marker stands on.
    EXPECT_DOUBLE_EQ(Image()->Markers().distance1, chart->GetXValue(0, chart->LeftMarker));
    EXPECT_FALSE(Diagram()->MarkerTableRect().isEmpty()) << "the marker table above the chart";
    const double x1 = Image()->Markers().distance1 / 1e-6;
    if (getenv("PROFILE_SHOT"))
        (void)m_view->grab().save("/tmp/i174/shot1.png");
    const QPoint centre = At(x1, 50);
    // Looks only at a square of 25 pixels around the expected centre, so red elsewhere cannot
    // satisfy this check.
    EXPECT_GT(CountPixels(qRgb(255, 0, 0), QRect(centre - QPoint(12, 12), QSize(25, 25))), 4);
    EXPECT_GT(CountPixels(qRgb(255, 0, 0)), redBefore);

    // Drag marker 1 to the right in the diagram: the red circle moves along the line.
    CDiagramPane& pane = Diagram()->DiagramWindow();
    const ChartRect plot = chart->PlotRect;
    // Spreads the sample indices over the plot width, the first on its left edge and the last on
    // its right: with 1001 samples and a width of 500, index 250 lies 125 pixels from the left.
    const auto markerX = [&](std::int32_t index) {
        return plot.left + int(std::lround(double(index) / (chart->GetXData(0)->Count - 1) *
                                           (plot.right - plot.left)));
    };
    const int y = (plot.top + plot.bottom) / 2;
    // The press has to land on the marker to take hold of it, hence the x computed from its index.
    QTest::mousePress(&pane, Qt::LeftButton, {}, QPoint(markerX(chart->LeftMarker), y));
    QTest::mouseMove(&pane, QPoint(plot.left + (plot.right - plot.left) * 9 / 10, y));
    QTest::mouseRelease(&pane, Qt::LeftButton, {},
                        QPoint(plot.left + (plot.right - plot.left) * 9 / 10, y));
    ProcessPostedEvents();
    const double moved = Image()->Markers().distance1 / 1e-6;
    // Nine tenths of 200 um is 180; the bound of 150 leaves room for rounding and still lies far
    // beyond the start at about a third, near 67.
    EXPECT_GT(moved, 150) << "dragged to nine tenths of 200 um";
    EXPECT_GT(CountPixels(qRgb(255, 0, 0), QRect(At(moved, 50) - QPoint(12, 12), QSize(25, 25))),
              4);

    // Zoom mode hides the markers and the table.
    ASSERT_TRUE(Bar().Click(Prof::kDiagramZoom));
    ProcessPostedEvents();
    EXPECT_FALSE(Image()->Markers().shown1);
    EXPECT_TRUE(Diagram()->MarkerTableRect().isEmpty());
}

// A channel is hidden by giving it the colour 0, and the colour command makes the panes take up
// the change.
TEST_F(ProfileDisplay, TheDiagramShowsTheShownChannelsOnly) {
    MakeImage(2, 1, 1, 100, 200,
              [](int c, int, int, int y, int x) { return std::uint8_t(c ? y : x); },
              {0xFFFFFF, kProfileGreen});
    ASSERT_TRUE(Show());
    CDiagramWithText* chart = Diagram()->Diagram();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->YData.size(), 2u);
    // The diagram's ground is white, on which a white curve could not be seen.
    EXPECT_EQ(chart->YData[0]->Color, 0x7F7F7Fu) << "white drawn grey";
    EXPECT_DOUBLE_EQ(chart->YAxis->FullMax, 256);
    // The sample count cancels out, so the axis is expected to end at 200 um, the length of the
    // default line.
    EXPECT_NEAR(chart->XAxis->FullMax, chart->XData[0]->Count * 200e-6 / chart->XData[0]->Count,
                1e-6);
    EXPECT_FALSE(Diagram()->LegendRect().isEmpty()) << "two channels: a legend";

    // No channel shown: the header and the intensity axis alone; the table has no columns.
    (void)m_owner.image.colors.SetChannelColor(0, 0);
    (void)m_owner.image.colors.SetChannelColor(1, 0);
    (void)m_view->OnCommand(RecordingViewCommand::kChannelColors, 0);
    // Fetched again after the command instead of using the earlier pointer, since the diagram can
    // be replaced or dropped.
    chart = Diagram()->Diagram();
    ASSERT_TRUE(chart);
    EXPECT_FALSE(chart->XAxis);
    EXPECT_TRUE(chart->YAxis);
    EXPECT_TRUE(chart->YData.empty());
    ASSERT_TRUE(Table()->Table());
    EXPECT_EQ(Table()->Table()->GetColumnCount(), 0);

    // A line of one knot gives no chart: the pane is white.
    (void)m_owner.image.colors.SetChannelColor(1, kProfileGreen);
    (void)m_view->OnCommand(RecordingViewCommand::kChannelColors, 0);
    // Shows that one visible channel is enough for a chart, so the missing chart below comes from
    // the single knot.
    ASSERT_TRUE(Diagram()->Diagram());
    Diagram()->SetLine({ProfileKind::kOpenArrow, {{4, 4}}});
    EXPECT_FALSE(Diagram()->Diagram());
    // In RGB32 a pixel reads back with full alpha, as qRgb makes it, so the two can be compared
    // directly.
    const QImage shot = Diagram()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), qRgb(255, 255, 255));
}

// Only vx is NaN, which sets the voxel size in x and y; vz keeps its default. The default line is
// unaffected because its knots are in pixels.
TEST_F(ProfileDisplay, VoxelSizesThatAreNotFiniteLeaveTheMarksOutAndTheDistancesFinite) {
    MakeImage(
        1, 1, 1, 100, 200, [](int, int, int, int, int x) { return std::uint8_t(x); },
        {kProfileGreen}, std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(Show());
    EXPECT_EQ(Line().knots, (std::vector<ProfileKnot>{{0, 50}, {200, 50}}));
    Bar().SetSelectedColor(0xFFFFFF);
    (void)m_view->OnCommand(Prof::kColorGrid, 0);
    ASSERT_TRUE(Bar().Click(Prof::kMarker1));
    ASSERT_TRUE(Bar().Click(Prof::kDiagramInImage));
    ProcessPostedEvents();
    // The profile colour was set to white and the marker switched on, so a circle would be the red
    // to look for.
    EXPECT_EQ(CountPixels(qRgb(255, 0, 0)), 0) << "no marker circle";
    CDiagramWithText* chart = Diagram()->Diagram();
    ASSERT_TRUE(chart);
    EXPECT_TRUE(std::isfinite(chart->XAxis->FullMax));
    // Sample 10 lies well inside the line, yet its distance is zero: without a usable voxel size
    // the distances are zero, not NaN.
    EXPECT_NEAR(chart->GetXValue(0, 10), 0.0, 1e-15);
}

TEST_F(ProfileDisplay, TheTableShowsOnRequestAndIsSavedWithAZeroByte) {
    MakePlane();
    (void)m_owner.image.colors.SetChannelName(0, "Ch1");
    (void)m_owner.image.colors.SetChannelName(1, "Ch2");
    ASSERT_TRUE(Show());
    EXPECT_FALSE(TableShown());
    ASSERT_TRUE(Bar().Click(Prof::kShowTable));
    EXPECT_TRUE(TableShown());
    EXPECT_TRUE(Table()->isVisible());
    std::string text;
    ASSERT_TRUE(Table()->ExportTable(text));
    // The table's lines end in CR LF, so the header is what stands before the first pair.
    const std::string header = text.substr(0, text.find("\r\n"));
    // rfind with position 0 matches at the start only, which makes this a test for a prefix.
    EXPECT_EQ(header.rfind("Distance", 0), 0u) << header;
    EXPECT_NE(header.find("\tIntensity Ch1"), std::string::npos) << header;
    EXPECT_NE(header.find("\tIntensity Ch2"), std::string::npos) << header;
    // vx = 1 um: distances with two decimals; channel 0 reads x along row 50.
    const std::string second =
        text.substr(header.size() + 2, text.find("\r\n", header.size() + 2) - header.size() - 2);
    // The second line starts two characters after the header, past its CR LF. Its first field, up
    // to the tab, is the distance of the first sample, which is zero.
    EXPECT_EQ(second.substr(0, second.find('\t')), "0.00");

    const platform::testing::TempFolder folder;
    const std::string path = (folder.path() / "profile.txt").string();
    // Answers the file dialog of the save in advance; the presets are cleared afterwards so that
    // they do not reach a later dialog.
    platform::presetFilePath("", path);
    ASSERT_TRUE(Bar().Click(Prof::kSaveTable));
    platform::clearPresets();
    std::ifstream saved(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)), {});
    // The file holds the text (in 8-bit characters) and one zero byte after its last CR LF.
    ASSERT_GT(bytes.size(), 3u);
    // The zero is appended as a character, because a string built from a literal would end before
    // it.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\r\n") + '\0');
    // Compared from the first CR LF on. The exported text is UTF-8 and the file has 8-bit
    // characters, so the bytes agree only where the text is plain ASCII.
    EXPECT_EQ(bytes.substr(bytes.find("\r\n")), text.substr(text.find("\r\n")) + '\0');

    // The same button hides the table again.
    ASSERT_TRUE(Bar().Click(Prof::kShowTable));
    EXPECT_FALSE(TableShown());
}

// Through the text file filter of the save dialog: an existing longer file becomes the table's
// text and its zero byte; a cancelled dialog writes and reports nothing.
TEST_F(ProfileDisplay, SaveTableReplacesTheChosenFileAndACancelDoesNothing) {
    MakePlane();
    ASSERT_TRUE(Show());
    ASSERT_TRUE(Bar().Click(Prof::kShowTable));
    std::string text;
    ASSERT_TRUE(Table()->ExportTable(text));
    const platform::testing::TempFolder folder;
    const std::string path = (folder.path() / "longer.txt").string();
    // Three times as long as the table, so that a save which did not cut the file would leave some
    // of the x's behind. The temporary stream closes at the end of the statement, before the save
    // opens the file.
    std::ofstream(path, std::ios::binary) << std::string(text.size() * 3, 'x');
    const auto read = [&] {
        std::ifstream saved(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(saved)), {});
    };
    // Alive during both saves, so that an error box raised by either would show up in its texts at
    // the end.
    ostra::testing::RegisteredFakeHost app;
    platform::presetFilePath("Text - Files (*.txt)|*.txt|All Files (*.*)|*.*||", path, 1);
    ASSERT_TRUE(Bar().Click(Prof::kSaveTable));
    const std::string saved = read();
    EXPECT_EQ(saved, platform::utf8ToCp1252(text) + '\0') << "the old file's length is gone";
    EXPECT_EQ(saved.substr(saved.size() - 3), std::string("\r\n") + '\0');
    // No path stands for a cancelled dialog.
    platform::presetFilePath("", std::nullopt, 1);
    ASSERT_TRUE(Bar().Click(Prof::kSaveTable));
    platform::clearPresets();
    // The file still holds what the first save wrote, so the cancel neither emptied it nor wrote
    // to it again.
    EXPECT_EQ(read(), saved);
    EXPECT_TRUE(app.host.texts().empty());
}

TEST_F(ProfileDisplay, DrawDiagramInImagePaintsTheProfilesOverTheImage) {
    MakeImage(1, 1, 1, 100, 200, [](int, int, int, int, int x) { return std::uint8_t(x); },
              {kProfileGreen});
    ASSERT_TRUE(Show());
    Bar().SetSelectedColor(0xFF00FF);
    // Falls back to sending the command straight to the view if the click on the bar does not
    // succeed.
    ASSERT_TRUE(Bar().Click(Prof::kColorGrid) || m_view->OnCommand(Prof::kColorGrid, 0));
    ProcessPostedEvents();
    // The line itself is already drawn in the profile colour, so only the increase over this count
    // can belong to the diagram.
    const int before = CountPixels(qRgb(255, 0, 255));
    ASSERT_TRUE(Bar().Click(Prof::kDiagramInImage));
    ProcessPostedEvents();
    // The band's frame in the profile colour below and above the line.
    const int after = CountPixels(qRgb(255, 0, 255));
    EXPECT_GT(after, before + 100) << before << " " << after;
    // 25 rows below the line at y = 50, so the line's own pixels stay outside the strip that is
    // counted.
    const QPoint below = At(100, 75);
    EXPECT_GT(CountPixels(qRgb(255, 0, 255), QRect(below - QPoint(20, 3), QSize(41, 7))), 5);
}

TEST_F(ProfileDisplay, PrintPartsAndTheDrawingIntoARectangle) {
    MakePlane();
    ASSERT_TRUE(Show());
    const ClipRect page{0, 0, 1000, 2000};
    // Part 0 is the image and part 1 the diagram. On a page 2000 high they share it at 1000, and
    // no part 2 exists.
    const std::optional<PrintTileInfo> image = m_view->GetPrintTile(0, page);
    const std::optional<PrintTileInfo> diagram = m_view->GetPrintTile(1, page);
    ASSERT_TRUE(image && diagram);
    // The tile's height is unscaled: a tile at 0 with a height of 500 and a scale of 2 ends at
    // 1000. The half unit in the bounds below allows for rounding.
    const auto bottomOf = [](const PrintTileInfo& t) {
        return t.tile.top + (t.tile.bottom - t.tile.top) * t.scaleY;
    };
    EXPECT_LE(bottomOf(*image), 1000.5);
    EXPECT_GE(diagram->tile.top, 1000);
    EXPECT_LE(bottomOf(*diagram), 2000.5);
    EXPECT_FALSE(m_view->GetPrintTile(2, page));

    QImage picture(400, 600, QImage::Format_RGB32);
    // Black at first, so that an area left undrawn can pass neither for the white of the diagram
    // nor for the green of the image.
    picture.fill(Qt::black);
    {
        // The painter lives in a block of its own, so that it has finished with the picture before
        // the pixels are read.
        QPainter painter(&picture);
        ASSERT_TRUE(m_view->DrawIntoDC(painter, picture.rect()));
    }
    if (getenv("PROFILE_SHOT"))
        (void)picture.save("/tmp/i174/split.png");
    // Divides the 600 rows in proportion to the panes' heights: an image pane of 400 and a diagram
    // of 200 would split at row 400.
    const int split = Image()->height() * 600 / (Image()->height() + Diagram()->height());
    // Above the split the image (its green and yellow), below it the diagram on white.
    EXPECT_EQ(picture.pixel(2, split + 2), qRgb(255, 255, 255));
    // 30 rows above the middle of the image part, to keep clear of the line at half height.
    const QRgb imagePixel = picture.pixel(300, split / 2 - 30);
    EXPECT_GT(qGreen(imagePixel), 100);

    // Copy: one picture of both panes on the clipboard.
    test_support::PanesClipboard clipboard;
    // The clipboard object above has to exist before the command, as it receives what the copy
    // publishes.
    ASSERT_TRUE(m_view->OnCommand(RecordingViewCommand::kCopyToClipboard, 0));
    ASSERT_TRUE(clipboard.published);
    const QByteArray svg = clipboard.published->data(QString::fromLatin1(kSvgMimeType));
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(svg.contains("Profile")) << "the diagram's header";
    EXPECT_TRUE(svg.contains("<image")) << "the image";
}

} // namespace
} // namespace ostra
