// Tests of the Scan Control form's zoom, rotation and offset frame, offscreen, on the fake
// recording: the zoom's limits and its high-zoom mark, the rotation lock below zoom 1, the offset
// arrows, a drag in the pan/zoom display, the display without an objective, and the probe lines
// as they stand in a picture of the page.
#include <user-interface/scan/ui/tests/scan_control_fixture.h>

#include <user-interface/scan/pan_zoom_geometry.h>

#include <QImage>
#include <QTest>

#include <cstdlib>

namespace kyr710 {
namespace {

using kyr7vba::IOstraRecording;
using test_support::ScanControlTest;
using test_support::V;
using Scancontrol = kyr7vba::IMavikScancontrol;

// The tests prepare the fake recording with Set, act through the form's controls or its display
// methods, and read the outcome back with Value. Both helpers go straight to the values the fake
// holds, so an expectation on Value proves that the form wrote to the recording and not merely
// that a control looks right.
class PanZoomTest : public ScanControlTest {
protected:
    // A value that does not convert to a double reads as -999, which no test here expects, so such
    // a value fails the comparison instead of passing as 0.
    double Value(const platform::MemberInfo& member) const {
        return server.recording->values.at(member.id).toR8().valueOr(-999);
    }
    // This changes the recording without going through the form's controls. Tests therefore call
    // it before the form opens, or call the form's display method afterwards.
    void Set(const platform::MemberInfo& member, double value) {
        server.recording->values[member.id] = V(value);
    }
};

TEST_F(PanZoomTest, ZoomIsKeptWithinTheSliderAndRotationNeedsZoomOne) {
    struct Case {
        double zoom;
        double shown;
        bool rotationEnabled;
    };
    ScanControl& form = Form();
    // Each case checks one side of a limit: 10 is brought down to 8, 0.5 is raised to 0.7, and 0.7
    // and 1 stay as they are. Rotation is set to 30 again in each round, because a round below
    // zoom 1 leaves it at 0 and would hide a later loss.
    for (const Case& c :
         {Case{10, 8, true}, Case{0.5, 0.7, false}, Case{0.7, 0.7, false}, Case{1, 1, true}}) {
        Set(IOstraRecording::ZoomX, c.zoom);
        Set(IOstraRecording::ZoomY, c.zoom);
        Set(IOstraRecording::Rotation, 30);
        form.DisplayZoom();
        EXPECT_DOUBLE_EQ(form.SlZoom->value(), c.shown) << c.zoom;
        // The limited zoom has to be written back to the recording too. Otherwise the slider would
        // show 8 while the recording still held 10.
        EXPECT_DOUBLE_EQ(Value(IOstraRecording::ZoomX), c.shown) << c.zoom;
        EXPECT_DOUBLE_EQ(Value(IOstraRecording::ZoomY), c.shown) << c.zoom;
        EXPECT_EQ(form.SlRotation->isEnabled(), c.rotationEnabled) << c.zoom;
        EXPECT_DOUBLE_EQ(Value(IOstraRecording::Rotation), c.rotationEnabled ? 30 : 0) << c.zoom;
        EXPECT_DOUBLE_EQ(form.SlRotation->value(), c.rotationEnabled ? 30 : 0) << c.zoom;
    }
}

TEST_F(PanZoomTest, TheZoomSliderWritesBothAxesAndTurnsRedAboveTheHighZoomMark) {
    ScanControl& form = Form();
    // The drag passes 5.5, below the mark, and ends at 5.7, above it. The colour is in COLORREF
    // order with red in the low byte, so 0x0000FF is red.
    form.SlZoom->simulateDrag({5.5, 5.7});
    EXPECT_EQ(form.SlZoom->foreColor(), 0x0000FFU) << "red while dragged above 5.61";
    EXPECT_DOUBLE_EQ(Value(IOstraRecording::ZoomX), 5.7);
    EXPECT_DOUBLE_EQ(Value(IOstraRecording::ZoomY), 5.7);
    form.SlZoom->simulateDrag({5.6});
    EXPECT_EQ(form.SlZoom->foreColor(), 0x000000U);
    // Zoom 0.7 locks the rotation first, so that the enabled slider after the 1:1 button shows
    // that the button releases the lock as well as setting the zoom.
    form.SlZoom->simulateDrag({0.7});
    EXPECT_FALSE(form.SlRotation->isEnabled());
    Button("Cmd1to1").click();
    EXPECT_DOUBLE_EQ(Value(IOstraRecording::ZoomX), 1);
    EXPECT_TRUE(form.SlRotation->isEnabled());

    form.SlRotation->simulateDrag({45});
    EXPECT_DOUBLE_EQ(Value(IOstraRecording::Rotation), 45);
    Button("CmdZeroRotation").click();
    EXPECT_DOUBLE_EQ(Value(IOstraRecording::Rotation), 0);
    EXPECT_DOUBLE_EQ(form.SlRotation->value(), 0);
}

TEST_F(PanZoomTest, EachArrowMovesTheFieldByAHundredthOfItsWidthAndTheCentreResets) {
    Form();
    struct Case {
        const char* button;
        double x;
        double y;
    };
    // 512 pixels of 0.2 µm: 1.024 µm a step.
    for (const Case& c : {Case{"CmdOffsRight", 1.024, 0}, Case{"CmdOffsDown", 1.024, 1.024},
                          Case{"CmdOffsTop", 1.024, 0}, Case{"CmdOffsTop", 1.024, -1.024},
                          Case{"CmdOffsLeft", 0, -1.024}}) {
        Button(c.button).click();
        EXPECT_NEAR(Value(IOstraRecording::Sample0X), c.x, 1e-12) << c.button;
        EXPECT_NEAR(Value(IOstraRecording::Sample0Y), c.y, 1e-12) << c.button;
    }
    Button("CmdOffsCenter").click();
    EXPECT_EQ(Value(IOstraRecording::Sample0X), 0);
    EXPECT_EQ(Value(IOstraRecording::Sample0Y), 0);
    EXPECT_EQ(Form().LOffsetX->text(), "Offset X: 0.00 \u00b5m");
}

TEST_F(PanZoomTest, DraggingInThePanZoomFrameMovesTheFieldWithTheMouse) {
    ScanControl& form = Form();
    platform::PackFrame* frame = form.PanZoomFrame;
    const QPoint start(40, 40);
    // The move event carries only the 24 pixels to the right; the 12 pixels upwards come first
    // with the release. The y expectation thus holds only if the release position is applied too.
    // At 15 units a pixel the result is about 49.8 µm in x and -12.5 µm in y.
    QTest::mousePress(frame, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(24, 0)), QPointF(), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    QTest::mouseRelease(frame, Qt::LeftButton, {}, start + QPoint(24, -12));
    // 24 pixels are 360 of the frame's 1545 - 100 units across a field 200 µm wide, 12 are 180
    // of 1445 units on 100 µm.
    EXPECT_NEAR(Value(IOstraRecording::Sample0X), 200.0 * 360 / 1445, 1e-9);
    EXPECT_NEAR(Value(IOstraRecording::Sample0Y), -100.0 * 180 / 1445, 1e-9);
    // A move with no button held must leave the offset alone. If the drag were still active, going
    // back to the start point would change the offset again.
    QMouseEvent after(QEvent::MouseMove, QPointF(start), QPointF(), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(frame, &after);
    EXPECT_NEAR(Value(IOstraRecording::Sample0X), 200.0 * 360 / 1445, 1e-9) << "drag over";
}

TEST_F(PanZoomTest, WithoutAnObjectiveTheDisplayBeepsAndSaysSoWithoutLines) {
    state.beepEnabled = true;
    // A field width of 0 stands for the absent objective. It is set before the form opens, and the
    // list of shown messages is cleared after that, so the single beep expected below belongs to
    // the explicit call.
    scancontrol->values[Scancontrol::MaxScanfieldWidthZoom1.id] = V(0.0);
    ScanControl& form = Form();
    ui.shown.clear();
    form.CalculatePanZoomDisplay();
    EXPECT_EQ(form.LOffsetX->text(), "Invalid Values");
    EXPECT_EQ(form.LOffsetY->text(), "No Objectives ?");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(form.LineProbe[i]->isHidden()) << i;
    EXPECT_EQ(ui.shown, std::vector<std::string>{"beep"});

    // An empty proxy must lead to the same text as a zero width, without a call on the absent
    // object.
    state.proxy(HardwareProxy::Scancontrol).reset();
    form.CalculatePanZoomDisplay();
    EXPECT_EQ(form.LOffsetY->text(), "No Objectives ?") << "no scan controller either";
}

TEST_F(PanZoomTest, ALineShowsOneRedProbeAndAPointNone) {
    Mode("Line");
    ScanControl& form = Form();
    EXPECT_FALSE(form.LineProbe[0]->isHidden());
    EXPECT_EQ(form.LineProbe[0]->borderColor(), kProbeRed);
    // A line needs a single segment, so the other three of the four probe lines that can outline a
    // field stay hidden.
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(form.LineProbe[i]->isHidden());
    Mode("Point");
    form.CalculatePanZoomDisplay();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(form.LineProbe[i]->isHidden());
    EXPECT_EQ(form.LOffsetX->text(), "Offset X: 0.00 \u00b5m");
}

// The colour of a pixel is the probe's when its red or blue dominates.
bool IsProbe(QRgb pixel, ColorRef color) {
    // Any colour other than kProbeBlue is tested as red. The two other components must be below
    // 90, so white, with all three at 255, never counts as a probe.
    const int red = qRed(pixel);
    const int blue = qBlue(pixel);
    const int green = qGreen(pixel);
    return color == kProbeBlue ? blue > 180 && red < 90 && green < 90
                               : red > 180 && blue < 90 && green < 90;
}

// Whether any pixel within one pixel of `at` has the probe's colour.
bool ProbeNear(const QImage& image, QPointF at, ColorRef color) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // The position is rounded before the search, so 10.6 looks at pixels 10 to 12. The
            // bounds check comes before the pixel is read, because a point at the picture's border
            // has neighbours outside it.
            const QPoint p(static_cast<int>(std::lround(at.x())) + dx,
                           static_cast<int>(std::lround(at.y())) + dy);
            if (image.rect().contains(p) && IsProbe(image.pixel(p), color))
                return true;
        }
    return false;
}

TEST_F(PanZoomTest, APictureOfThePageShowsTheTurnedFieldWhereItsGeometryPutsIt) {
    // Zoom 2 halves the pixel spacing the data server reports.
    Set(IOstraRecording::ZoomX, 2);
    Set(IOstraRecording::ZoomY, 2);
    Set(IOstraRecording::Rotation, 30);
    Set(IOstraRecording::SampleSpacing, 0.1);
    Set(IOstraRecording::LineSpacing, 0.1);
    Set(IOstraRecording::Sample0X, 20);
    ScanControl& form = Form();
    form.show();
    QCoreApplication::processEvents();
    const QImage page = form.grab().toImage();
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        page.save(QString::fromUtf8(keep) + "/scan_control_page1.png");

    // The expected lines come from CalculatePanZoom with the same numbers as the recording above,
    // so the test checks that the painted page agrees with the geometry, not the geometry itself.
    PanZoomInput in;
    const QRect frame = platform::twipsGeometry(*form.PanZoomFrame);
    in.frameWidth = frame.width();
    in.frameHeight = frame.height();
    in.maxW = 200;
    in.maxH = 100;
    in.sample0X = 20;
    in.rotation = 30;
    in.kind = ProbeKind::Field;
    in.samplesPerLine = 512;
    in.linesPerFrame = 512;
    in.sampleSpacing = 0.1;
    in.lineSpacing = 0.1;
    const PanZoomDisplay expected = CalculatePanZoom(in);
    const QPoint origin = form.PanZoomFrame->mapTo(&form, QPoint(0, 0));
    // The geometry works in twips relative to the frame and the picture in pixels relative to the
    // form, hence the division and the added origin.
    const auto onPage = [&](double x, double y) {
        return QPointF(origin) +
               QPointF(x / platform::kTwipsPerPixel, y / platform::kTwipsPerPixel);
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const ProbeLine& line = expected.lines[i];
        // Two edges meet at a corner and may differ in colour, so either colour is accepted there.
        // The middle of an edge belongs to that edge alone and must have its own colour.
        EXPECT_TRUE(ProbeNear(page, onPage(line.x1, line.y1), kProbeRed) ||
                    ProbeNear(page, onPage(line.x1, line.y1), kProbeBlue))
            << "corner " << i;
        const QPointF middle = onPage((line.x1 + line.x2) / 2, (line.y1 + line.y2) / 2);
        EXPECT_TRUE(ProbeNear(page, middle, line.color)) << "edge " << i;
    }
    // Inside the field, away from its edges, the frame shows no probe.
    const QPointF centre = onPage(frame.width() / 2.0 + 20 * 1445.0 / 200, frame.height() / 2.0);
    EXPECT_FALSE(ProbeNear(page, centre, kProbeRed) || ProbeNear(page, centre, kProbeBlue));
}

} // namespace
} // namespace kyr710
