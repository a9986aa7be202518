// The 2.5-D window offscreen on a document without windows: what the first update starts with,
// the layout of the relief and the bars, the drag and the scroll bars with their value popup, the
// bar's commands, the metric height, the print part and its stored relief, the copies, and what
// a refresh tells the bars and the painter.
#include <data-server/analysis/ui/pseudo3d_view.h>
#include <data-server/analysis/ui/tests/pseudo3d_window_fixture.h>

#include <data-server/analysis/ui/annotation_window.h>
#include <data-server/core/profile.h>
#include <data-server/core/property_archive.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/panels/bars/pseudo3d_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/page/relief_block.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <data-server/views/ui/tests/pane_display_fixture.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <vector>

namespace ostra {
namespace {

using test_support::DrawnArea;
using test_support::Pseudo3dWindow;
using test_support::Waves;

// Each case makes its own image and view and reads the state straight after ShowView, so these are
// the values nothing has touched yet. The four distances agree with the longer side divided by 50
// and kept within 1 to 20: 512 gives 10, 40 gives 1 instead of 0, 2048 gives 20 instead of 40, and
// the 700 time points of the line scan give 14.
TEST_F(Pseudo3dWindow, TheFirstUpdateStartsAtTheBarsStartPositionsWithTheImagesDistance) {
    struct Case {
        std::int32_t samples, lines, planes, stacks, scanKind, distance;
    };
    for (const Case c :
         {Case{512, 512, 1, 1, 0, 10}, Case{40, 40, 1, 1, 0, 1}, Case{2048, 2048, 1, 1, 0, 20},
          // A line scan's rows are its time points.
          Case{100, 1, 1, 700, ImageScanKind::kLine, 14}}) {
        SCOPED_TRACE(c.samples);
        ASSERT_TRUE(
            MakeImage(c.samples, c.lines, c.planes, c.stacks, SampleType::k8Bit, c.scanKind));
        ASSERT_TRUE(ShowView());
        // The distance must agree in three places: the view keeps one number, the renderer one for
        // each direction.
        EXPECT_EQ(View().Distance(), c.distance);
        EXPECT_EQ(Renderer().HorizontalDistance, c.distance);
        EXPECT_EQ(Renderer().VerticalDistance, c.distance);
        struct BarCase {
            Pseudo3dBar bar;
            int minimum, maximum, value, page;
        };
        // The bars do not all carry the renderer's number. The height bar stands at 100 minus the
        // height in percent and the tilt bar at 90 minus the tilt in degrees, while the turn bar
        // holds the rotation itself. The ranges therefore allow heights of 10 to 100 percent and
        // tilts of 10 to 80 degrees.
        for (const BarCase b : {BarCase{Pseudo3dBar::kHeight, 0, 90, 80, 10},
                                BarCase{Pseudo3dBar::kTilt, 10, 80, 70, 10},
                                BarCase{Pseudo3dBar::kTurn, -180, 180, 30, 30}}) {
            EXPECT_EQ(Bar(b.bar).minimum(), b.minimum);
            EXPECT_EQ(Bar(b.bar).maximum(), b.maximum);
            EXPECT_EQ(Bar(b.bar).value(), b.value);
            EXPECT_EQ(Bar(b.bar).pageStep(), b.page);
        }
        // The start positions converted: turn 30 is 30 degrees, tilt 90 - 70 = 20 degrees, height
        // (100 - 80) / 100 = 0.2.
        EXPECT_DOUBLE_EQ(Renderer().Rotation(), 30);
        EXPECT_DOUBLE_EQ(Renderer().Tilt(), 20);
        EXPECT_DOUBLE_EQ(Renderer().Height(), 0.2);
        // The bar's first mode and palette, the profiles in grey, from the first drawing on.
        EXPECT_EQ(Renderer().Mode(), ReliefMode::kVerticalProfiles);
        EXPECT_EQ(Renderer().PaletteKind(), ReliefPaletteKind::kMonochrome);
        EXPECT_EQ(View().RendererChoice(), 1);
        // ShowView overwrites the fixture's view pointer without deleting the old view, so the
        // view has to go before the next case makes another.
        ResetView();
    }
}

// The top of the axis follows the sample type, not the brightest pixel: the fixture writes values
// of at most 255 into the 12-bit image too, yet its axis must reach 4096.
TEST_F(Pseudo3dWindow, TheIntensityAxisOfA12BitImageIsLabelledUpTo4096) {
    for (const auto& [type, top] :
         {std::pair{SampleType::k8Bit, 256.0}, std::pair{SampleType::k12Bit, 4096.0}}) {
        ASSERT_TRUE(MakeImage(64, 64, 1, 1, type));
        ASSERT_TRUE(ShowView());
        CDiagramAxis* intensity = Renderer().IntensityAxis();
        // All three axes are checked here because the lines below dereference them.
        ASSERT_TRUE(intensity && Renderer().XAxis() && Renderer().YAxis());
        // ScaledMax is read after this call, which works out the scale.
        ASSERT_TRUE(intensity->CalculateScale());
        EXPECT_DOUBLE_EQ(intensity->ScaledMax, top) << type;
        EXPECT_EQ(Renderer().XAxis()->Title.GetString(), std::string("x"));
        EXPECT_EQ(Renderer().YAxis()->Title.GetString(), std::string("y"));
        EXPECT_EQ(intensity->Title.GetString(), std::string("Intensity"));
        ResetView();
    }
}

// The expected rectangles come from LayoutPseudo3dClient, and the relief's is also written out by
// hand, so a mistake in the shared layout function cannot hide by appearing on both sides. The bar
// thickness is taken from the style, since it differs between styles.
TEST_F(Pseudo3dWindow, TheReliefAndTheBarsShareTheClientArea) {
    ASSERT_TRUE(MakeImage(64, 64, 1, 1));
    ASSERT_TRUE(ShowView(600, 400));
    const int a = BarExtent();
    const Pseudo3dLayout expected = LayoutPseudo3dClient(600, 400, a, a, true);
    EXPECT_EQ(View().ControlLayout(), expected);
    // ClipRect is left, top, right, bottom. The relief loses two bar extents in width and one in
    // height; with an extent of 16 it would be 0, 0, 568, 384.
    EXPECT_EQ(View().ControlLayout().relief, (ClipRect{0, 0, 600 - 2 * a, 400 - a}));
    EXPECT_EQ(Bar(Pseudo3dBar::kHeight).geometry(), ToQRect(expected.heightBar));
    EXPECT_EQ(Bar(Pseudo3dBar::kTilt).geometry(), ToQRect(expected.tiltBar));
    EXPECT_EQ(Bar(Pseudo3dBar::kTurn).geometry(), ToQRect(expected.turnBar));
    // The relief is drawn inside its rectangle, the corner in the button face.
    const QImage shown = Grab();
    // The picture is cut to the relief first, because DrawnArea counts every pixel that is not
    // white and would take the bars and the corner for drawing.
    const QRect drawn = DrawnArea(shown.copy(ToQRect(expected.relief)));
    EXPECT_FALSE(drawn.isEmpty());
    // Two pixels in from the lower right lies in the corner that the bars leave free.
    EXPECT_EQ(QColor(shown.pixel(600 - 2, 400 - 2)), View().palette().color(QPalette::Button));

    // Without the bars the relief gets the whole client area; showing them again must bring them
    // back as visible widgets.
    View().ShowScrollBars(false);
    EXPECT_EQ(View().ControlLayout().relief, (ClipRect{0, 0, 600, 400}));
    EXPECT_FALSE(Bar(Pseudo3dBar::kHeight).isVisible());
    View().ShowScrollBars(true);
    EXPECT_TRUE(Bar(Pseudo3dBar::kTurn).isVisible());
}

// The drag works through the scroll bars: each move is checked both as a bar position and as the
// renderer's angle, which must stay in step. The moves go in one direction at a time, so that each
// check concerns a single bar.
TEST_F(Pseudo3dWindow, DraggingTurnsAndTipsTheReliefAndDrawsItAgain) {
    ASSERT_TRUE(MakeImage(128, 128, 1, 1));
    ASSERT_TRUE(ShowView());
    const QImage before = Grab();
    QTest::mousePress(&View(), Qt::LeftButton, {}, QPoint(300, 200));
    // The count is taken after the press and before the move, so a higher count below can come
    // from the move alone and not from Grab or the first showing.
    const std::int32_t draws = View().ScreenDraws();
    DragTo({291, 200});
    EXPECT_EQ(Bar(Pseudo3dBar::kTurn).value(), 32) << "9 pixels left: two steps";
    EXPECT_DOUBLE_EQ(Renderer().Rotation(), 32);
    EXPECT_GT(View().ScreenDraws(), draws) << "drawn at once";
    // The column stays at 291, so the turn keeps its 32. The 21 pixels upwards make two steps on
    // the tilt bar, 70 to 72, and the tilt falls to 90 - 72 = 18 degrees.
    DragTo({291, 179});
    EXPECT_EQ(Bar(Pseudo3dBar::kTilt).value(), 72);
    EXPECT_DOUBLE_EQ(Renderer().Tilt(), 18);
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, QPoint(291, 179));
    EXPECT_NE(Grab(), before);
    // After the release moves turn nothing.
    DragTo({200, 179});
    // DragTo reports the left button as held even now, so it is the release seen before, not the
    // button state of the event, that has to end the drag.
    EXPECT_EQ(Bar(Pseudo3dBar::kTurn).value(), 32);
}

// The three bars are scrolled one after the other without a release between them, so the popup
// lives on and changes its text and place with the bar in use.
TEST_F(Pseudo3dWindow, ScrollingShowsTheValueBesideTheHeightBarUntilTheScrollEnds) {
    ASSERT_TRUE(MakeImage(64, 64, 1, 1));
    ASSERT_TRUE(ShowView());
    // The popup's height on the screen follows the cursor, so the cursor is put at a known place
    // over the view first.
    QCursor::setPos(View().mapToGlobal(QPoint(570, 200)));
    // One step back takes the bar from 80 to 79, which is a height of 100 - 79 = 21 percent. The
    // popup shows this converted value, not the bar's position.
    Bar(Pseudo3dBar::kHeight).triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Bar(Pseudo3dBar::kHeight).value(), 79);
    EXPECT_DOUBLE_EQ(Renderer().Height(), 0.21);
    CAnnotationWindow* popup = View().ValuePopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Text(), "  21  ");
    // The cursor is read back instead of assumed at 200, so the expectation holds even if the
    // platform did not place it exactly there.
    const QPoint cursor = View().mapFromGlobal(QCursor::pos());
    EXPECT_EQ(popup->Anchor(), View().mapToGlobal(QPoint(
                                   View().ControlLayout().heightBar.right + 40, cursor.y() - 30)));
    // A page is 10, so the tilt bar goes from 70 to its maximum of 80, and the tilt and the popup
    // show 90 - 80 = 10.
    Bar(Pseudo3dBar::kTilt).triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Bar(Pseudo3dBar::kTilt).value(), 80);
    EXPECT_DOUBLE_EQ(Renderer().Tilt(), 10);
    EXPECT_EQ(View().ValuePopup()->Text(), "  10  ");
    Bar(Pseudo3dBar::kTurn).triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_DOUBLE_EQ(Renderer().Rotation(), 31);
    // For the turn bar the popup hangs 20 pixels below the bar instead of following the cursor's
    // height.
    EXPECT_EQ(View().ValuePopup()->Anchor().y(),
              View().mapToGlobal(QPoint(0, View().ControlLayout().turnBar.bottom + 20)).y());
    // triggerAction moves a bar without any mouse event, so the release that ends the scroll is
    // sent by hand.
    QTest::mouseRelease(&Bar(Pseudo3dBar::kTurn), Qt::LeftButton);
    EXPECT_EQ(View().ValuePopup(), nullptr) << "the scroll's end takes the popup away";
}

// The view is driven in the two ways open to a caller, through OnCommand with the bar's command
// numbers and through its setters, and the result is read from the renderer.
TEST_F(Pseudo3dWindow, TheBarsCommandsSetModePaletteDistanceAndChannel) {
    ASSERT_TRUE(MakeImage(64, 64, 1, 1));
    ASSERT_TRUE(ShowView());
    struct ModeCase {
        std::int32_t command, mode, kept;
    };
    // The view starts in vertical profiles, so 1074 comes last: by then another mode is set and
    // the command has something to change.
    for (const ModeCase c :
         {ModeCase{1075, ReliefMode::kHorizontalGrid, 1075},
          ModeCase{1076, ReliefMode::kFilled, 1076}, ModeCase{1343, ReliefMode::kOpenGl, 1343},
          ModeCase{1074, ReliefMode::kVerticalProfiles, 1074}}) {
        EXPECT_TRUE(View().OnCommand(c.command, 0));
        EXPECT_EQ(Renderer().Mode(), c.mode) << c.command;
        // The view keeps the command number while the renderer gets the ReliefMode that belongs to
        // it.
        EXPECT_EQ(View().DisplayMode(), c.kept);
    }
    View().SetDisplayMode(1077);
    EXPECT_EQ(Renderer().Mode(), ReliefMode::kSecondProfiles);
    // A number that stands for no mode leaves both the kept number and the renderer's mode as they
    // were.
    View().SetDisplayMode(1100);
    EXPECT_EQ(View().DisplayMode(), 1077) << "not a mode";
    EXPECT_EQ(Renderer().Mode(), ReliefMode::kSecondProfiles);
    // The monochrome palette is the one at the start, so it too comes last, after two others.
    for (const auto& [command, palette] : {std::pair{1196, ReliefPaletteKind::kRainbow},
                                           std::pair{1197, ReliefPaletteKind::kSixStep},
                                           std::pair{1195, ReliefPaletteKind::kMonochrome}}) {
        EXPECT_TRUE(View().OnCommand(command, 0));
        EXPECT_EQ(Renderer().Palette(), palette) << command;
    }
    // An unknown palette number must not disturb the monochrome palette in force.
    View().SetPalette(4711);
    EXPECT_EQ(Renderer().Palette(), ReliefPaletteKind::kMonochrome);

    // The command carries no value. The view fetches the 7 from the bar when the command arrives,
    // so the bar has to be set first, and one edit sets both directions.
    owner.bars.pseudo3d.SetDistance(7);
    EXPECT_TRUE(View().OnCommand(Pseudo3dCommand::kDistanceEdit, 0));
    EXPECT_EQ(Renderer().HorizontalDistance, 7);
    EXPECT_EQ(Renderer().VerticalDistance, 7);
}

// The filled relief drawn in its own mode serves as the reference picture; the shaded mode without
// OpenGL must then give the same pixels, on the screen and not merely in the renderer's settings.
TEST_F(Pseudo3dWindow, WithoutOpenGlTheShadedModeSaysSoOnceAndShowsTheFilledRelief) {
    ASSERT_TRUE(MakeImage(64, 64, 1, 1));
    ASSERT_TRUE(ShowView());
    View().SetDisplayMode(1076);
    const QImage filled = Grab();
    ASSERT_FALSE(DrawnArea(filled).isEmpty());
    // Setting the mode, refreshing and setting the mode again are three occasions on which the
    // message could appear; the fake host collects the texts, so a repeat would be counted.
    View().SetDisplayMode(1343);
    View().RefreshDisplayState();
    View().SetDisplayMode(1343);
    const std::vector<std::string> said = app.host.texts();
    ASSERT_EQ(said.size(), 1u) << "once, however often the mode is set";
    EXPECT_EQ(said[0], "Can not initialize the OpenGL rendering window.\nNo OpenGL driver "
                       "installed?");
    // With no OpenGL there is no progressive renderer, so callers have to reckon with null here
    // although the mode is 1343.
    EXPECT_EQ(View().ProgressiveRenderer(), nullptr);
    EXPECT_EQ(Grab(), filled);
    // A copy is the same picture.
    test_support::PanesClipboard clipboard;
    ASSERT_TRUE(View().OnCommand(1011, 0));
    ASSERT_TRUE(clipboard.published);
    EXPECT_TRUE(clipboard.published->hasImage());
    // Another mode and back: said again.
    View().SetDisplayMode(1074);
    // Leaving the mode makes the message due again, so this second entry raises the count from 1
    // to 2.
    View().SetDisplayMode(1343);
    EXPECT_EQ(app.host.texts().size(), 2u);
}

// The menu and the dialogs are answered in advance and logged, so the test can follow which of
// them were opened and in which order. Every answer has to be set before the click that needs it.
TEST_F(Pseudo3dWindow, TheShadedModesMenuOpensTheRenderPropertiesAndTheRendererChoice) {
    ASSERT_TRUE(MakeImage(64, 64, 1, 1));
    ASSERT_TRUE(ShowView());
    EXPECT_FALSE(owner.bars.renderProperties.IsAvailable());
    ASSERT_TRUE(View().OnCommand(1343, 0)); // the bar's "Shaded"
    EXPECT_TRUE(owner.bars.renderProperties.IsAvailable()) << "it lights the mode";
    // The log is emptied first because the captions below are compared as a complete list.
    platform::clearDialogLog();
    // 1466 picks "Render properties" from the menu, which has to reach the owner as a request for
    // that dialog.
    platform::presetAnswer("Pseudo3dRelief", 1466, 1);
    QTest::mouseClick(&View(), Qt::RightButton, {}, View().rect().center());
    EXPECT_TRUE(owner.dialogsShown[RecordingDisplayDialog::RenderProperties]);
    // The second click takes the other entry, 1506, which opens a dialog of its own; its answer 1
    // is OK. That makes two menus and one dialog in the log.
    platform::presetAnswer("Pseudo3dRelief", 1506, 1);
    platform::presetAnswer("3D Renderer", 1, 1);
    QTest::mouseClick(&View(), Qt::RightButton, {}, View().rect().center());
    std::vector<std::string> captions;
    for (const platform::DialogLogEntry& entry : platform::dialogLog())
        captions.push_back(entry.caption);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Pseudo3dRelief", "Pseudo3dRelief", "3D Renderer"}));
    EXPECT_EQ(platform::dialogLog().front().text, "Render properties\nRenderer");
    // The 9 is no valid choice, so reading 1 shows that the value really stands in the profile.
    EXPECT_EQ(GetProfileLong("Render3D", "Renderer", -1, -1, 9), 1) << "OK wrote the choice";
    // The other modes have no menu and no render properties.
    ASSERT_TRUE(View().OnCommand(1076, 0));
    // Leaving the shaded mode has to withdraw the render properties again, and the right click
    // below must not log even an empty menu.
    EXPECT_FALSE(owner.bars.renderProperties.IsAvailable());
    platform::clearDialogLog();
    QTest::mouseClick(&View(), Qt::RightButton, {}, View().rect().center());
    EXPECT_TRUE(platform::dialogLog().empty());
}

// Here the real dialog is opened and its buttons are clicked, unlike the menu test with its preset
// answers.
TEST_F(Pseudo3dWindow, TheRendererChoiceIsWrittenOnOkAndKeptOnCancel) {
    ASSERT_TRUE(MakeImage(32, 32, 1, 1));
    ASSERT_TRUE(ShowView());
    // Non-interactive mode has to be off for the dialog to appear on the screen as the active
    // modal widget.
    platform::setNonInteractive(false);
    struct Case {
        int radio;
        int end; // OK or Cancel
        std::int32_t choice;
    };
    // The cases build on each other: the first writes 0, the second 1, and the third selects the
    // button for 0 but cancels, so the 1 of the second case must remain.
    for (const Case c : {Case{1919, 1, 0}, Case{1920, 1, 1}, Case{1919, 2, 1}}) {
        SCOPED_TRACE(c.radio);
        SCOPED_TRACE(c.end);
        // The clicks are queued before the dialog opens, because ShowRendererDialog returns once
        // the dialog has closed. The timer fires in the dialog's own event loop, and capturing by
        // reference is sound since c outlives that call.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            qobject_cast<QAbstractButton*>(platform::findControl(dialog, c.radio))->click();
            qobject_cast<QAbstractButton*>(platform::findControl(dialog, c.end))->click();
        });
        View().ShowRendererDialog();
        // The view's own choice and the stored one must agree after OK and after Cancel alike.
        EXPECT_EQ(View().RendererChoice(), c.choice);
        EXPECT_EQ(GetProfileLong("Render3D", "Renderer", -1, -1, 9), c.choice);
    }
    platform::setNonInteractive(true);
}

// The bar counts planes from 1 and the view from 0, so the bar's 2 has to become the view's 1.
TEST_F(Pseudo3dWindow, TheSliceBarChoosesThePlaneDrawn) {
    // Plane 1 flat, plane 2 a ramp: the drawings differ.
    ASSERT_TRUE(MakeImage(64, 64, 2, 1, SampleType::k8Bit, 0,
                          [](std::int32_t, std::int32_t z, std::int32_t, std::int32_t x) {
                              // The ramp ends at 63 * 4 = 252 and so stays within a byte without
                              // wrapping.
                              return static_cast<std::uint8_t>(z == 0 ? 10 : x * 4);
                          }));
    ASSERT_TRUE(ShowView());
    const QImage first = Grab();
    owner.bars.slice.SetPlaneIndex(2, false);
    // The command is what makes the view read the slider; the bar is set beforehand, as with the
    // distance.
    EXPECT_TRUE(View().OnCommand(SliceBarControl::kPlaneSlider, 0));
    EXPECT_EQ(View().PlaneIndex(), 1);
    EXPECT_NE(Grab(), first);
}

// The height follows the ratio of the stack's depth to its width. Both stacks are 512 * 0.2 =
// 102.4 um wide; the first is 10 * 1 = 10 um deep and the second 20 * 5 = 100 um, so the second
// height is ten times the first.
TEST_F(Pseudo3dWindow, TheMetricHeightKeepsTheStacksProportions) {
    ASSERT_TRUE(MakeImage(512, 512, 10, 1));
    // Voxel sizes are in metres and belong to the container, so they have to be set again after
    // every MakeImage, which creates a new one.
    owner.image.container->SetVoxelSize(0.2e-6, 0.2e-6, 1e-6);
    ASSERT_TRUE(ShowView());
    View().SetMetricHeight();
    EXPECT_NEAR(Renderer().Height(), 0.092071, 1e-6);
    // Position 91 lies beyond the thumb's last position (90, height 10): the thumb stops there.
    EXPECT_EQ(Bar(Pseudo3dBar::kHeight).value(), 90);
    // A stack of 20 planes of 5 um: height 92.07 keeps to the bar, at 100 - 92 = 8.
    ASSERT_TRUE(MakeImage(512, 512, 20, 1));
    owner.image.container->SetVoxelSize(0.2e-6, 0.2e-6, 5e-6);
    // The view was not made anew, so it has to take the sizes from the owner's present container
    // and not from the one it was first shown with.
    View().SetMetricHeight();
    EXPECT_NEAR(Renderer().Height(), 0.92071, 1e-5);
    EXPECT_EQ(Bar(Pseudo3dBar::kHeight).value(), 8);
}

// Everything is set on the view, and the bar is read after the refresh, so the values must have
// travelled from the view to the bar. The three images also give three kinds of section, each with
// its own format word for the painter.
TEST_F(Pseudo3dWindow, ARefreshTellsTheBarAndSetsThePaintersFormatForTheImage) {
    struct Case {
        std::int32_t lines, planes, stacks, scanKind, word;
    };
    // Which extent supplies the relief's rows depends on the scan: 50 time points in the line
    // scan, 30 planes in the z scan, 40 lines in the plane scan.
    for (const Case c : {Case{1, 1, 50, ImageScanKind::kLine, 0x2002},
                         Case{1, 30, 1, ImageScanKind::kZScan, 0x2001},
                         Case{40, 1, 1, ImageScanKind::kPlane, 0}}) {
        SCOPED_TRACE(c.word);
        ASSERT_TRUE(MakeImage(64, c.lines, c.planes, c.stacks, SampleType::k8Bit, c.scanKind));
        ASSERT_TRUE(ShowView());
        View().SetDisplayMode(1076);
        View().SetPalette(1196);
        View().SetDistance(5);
        View().RefreshDisplayState();
        const CPseudo3dDialogBar& bar = owner.bars.pseudo3d;
        EXPECT_EQ(bar.ChannelCount(), 1);
        EXPECT_EQ(bar.Mode(), 1076);
        EXPECT_EQ(bar.GetDistance(), 5);
        EXPECT_EQ(bar.Strip(CPseudo3dDialogBar::kPaletteStrip).GetCheckedInGroup(1195), 1196);
        // Bit 0x800 is masked out, so the comparison covers the remaining bits and holds whether
        // or not it is set.
        EXPECT_EQ(View().Links().DisplayKind().GetFormatWord() & ~0x800, c.word);
        // The relief of that section is drawn.
        EXPECT_FALSE(DrawnArea(Grab().copy(ToQRect(View().ControlLayout().relief))).isEmpty());
        ResetView();
    }
}

// One print part is followed through all its uses: its place on the page, its drawing, and the
// stored block with the heights and the renderer's settings.
TEST_F(Pseudo3dWindow, ThePrintPartIsACentredSquareAndItsStoredReliefReadsBack) {
    ASSERT_TRUE(MakeImage(96, 80, 1, 1));
    ASSERT_TRUE(ShowView());
    const std::optional<PrintTileInfo> tile = View().GetPrintTile(0, {0, 0, 2100, 1400});
    ASSERT_TRUE(tile);
    // The page allows a square of 1400, centred with (2100 - 1400) / 2 = 350 to the left. The
    // tile's size is given before scaling: 700 * 2 = 1400.
    EXPECT_DOUBLE_EQ(tile->scaleX, 2.0);
    EXPECT_DOUBLE_EQ(tile->scaleY, 2.0);
    EXPECT_EQ(tile->tile, (ClipRect{350, 0, 1050, 700}));
    // There is a single part, number 0; asking for another yields nothing, and StorePrintData
    // refuses it in the same way below.
    EXPECT_FALSE(View().GetPrintTile(1, {0, 0, 2100, 1400}));

    QImage page(700, 700, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the page's pixels are read.
        QPainter painter(&page);
        ASSERT_TRUE(View().PrintTile(painter, 0, QPoint(), tile->scaleX, tile->scaleY));
    }
    // The page starts out white, so the drawn area is the relief itself; it has to span more than
    // half of the 700 pixels.
    EXPECT_GT(DrawnArea(page).width(), 350);

    CPropertyArchive archive;
    std::int32_t width = 0, height = 0, flag = 0;
    ASSERT_TRUE(View().StorePrintData(archive, 0, width, height, flag));
    EXPECT_EQ(width, View().width());
    EXPECT_EQ(height, View().height());
    EXPECT_EQ(flag, 1);
    const std::vector<std::uint8_t> bytes = archive.GetBufferCopy();
    const auto relief = ReadReliefBlock(bytes);
    ASSERT_TRUE(relief.ok()) << relief.error().message;
    EXPECT_EQ(relief->width, 96);
    EXPECT_EQ(relief->height, 80);
    HeightMap shown;
    ASSERT_TRUE(View().GetReliefData(shown));
    EXPECT_EQ(relief->heights, shown.pixels);
    // The relief's rows are the image's lines as the display shows them, bottom line first.
    for (std::int32_t y : {0, 41, 79})
        for (std::int32_t x : {0, 50, 95})
            EXPECT_EQ(relief->heights[std::size_t(y * 96 + x)], Waves(0, 0, 79 - y, x))
                << x << "," << y;
    // The region takes in the whole image of 96 by 80 pixels.
    EXPECT_EQ(relief->region, (std::array<std::int32_t, 4>{0, 0, 96, 80}));
    // The renderer's state travels first: a renderer reads it back.
    CPropertyArchive settings;
    // The archive gets the bytes first and is then switched to loading, so that SetupAxes reads
    // the settings instead of writing them.
    ASSERT_TRUE(settings.AttachCopy(relief->settings.data(), relief->settings.size()));
    settings.SetLoading();
    CPseudo3dRenderer read;
    ASSERT_TRUE(read.SetupAxes(settings));
    EXPECT_DOUBLE_EQ(read.Rotation(), 30);
    EXPECT_FALSE(View().StorePrintData(archive, 1, width, height, flag));
}

// The modes are walked through with one clipboard, and the test then goes on with the last copy,
// made in mode 1074, and ends with the value texts copied and saved.
TEST_F(Pseudo3dWindow, CopyGivesABitmapIn1076And1077AndAPictureInTheOtherModes) {
    ASSERT_TRUE(MakeImage(64, 64, 1, 1));
    ASSERT_TRUE(ShowView());
    test_support::PanesClipboard clipboard;
    for (const auto& [mode, bitmap] : {std::pair{1076, true}, std::pair{1077, true},
                                       std::pair{1075, false}, std::pair{1074, false}}) {
        View().SetDisplayMode(mode);
        // The previous copy is dropped, so a mode that published nothing cannot pass on the
        // strength of the one before.
        clipboard.published.reset();
        ASSERT_TRUE(View().OnCommand(1011, 0));
        ASSERT_TRUE(clipboard.published) << mode;
        EXPECT_EQ(clipboard.published->hasImage(), bitmap) << mode;
        const QByteArray svg = clipboard.published->data(QString::fromLatin1(kSvgMimeType));
        // Exactly one of the two forms may be present: a bitmap without SVG, or SVG without a
        // bitmap.
        EXPECT_EQ(svg.contains("<svg"), !bitmap) << mode;
        if (bitmap) {
            const QImage picture = qvariant_cast<QImage>(clipboard.published->imageData());
            // The bitmap is as large as the relief's rectangle, without the scroll bars and the
            // corner.
            EXPECT_EQ(picture.size(), ToQRect(View().ControlLayout().relief).size());
            EXPECT_FALSE(DrawnArea(picture).isEmpty());
        }
    }
    // The image block follows with the picture of the print part and the relief.
    const QByteArray block =
        clipboard.published->data(QString::fromLatin1(kImageClipboardMimeType));
    ASSERT_FALSE(block.isEmpty());
    const ImageClipboardBlock bytes(block.begin(), block.end());
    CImageClipboardData data;
    data.Attach(&bytes);
    std::vector<std::uint8_t> picture;
    ClipboardItemExtent extent;
    // Item 0 is the picture and item 1 the stored relief, so the order of the items matters to
    // whoever reads the block.
    EXPECT_TRUE(data.GetEnhMetaFile(0, picture, extent));
    const std::optional<ClipboardItemHeader> item = data.GetItem(1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemType, kClipboardPropertyBlock);
    EXPECT_EQ(item->extent.option, 1);
    // An item's totalSize includes its header, so the data starts headerSize after the offset and
    // is shorter by the same amount.
    const std::span<const std::uint8_t> relief(bytes.data() + item->offset + item->headerSize,
                                               item->totalSize - item->headerSize);
    EXPECT_TRUE(ReadReliefBlock(relief).ok());

    // The value texts as text, in micrometres of the image's pixels: the matrix of the drawn
    // profiles (every column along the rows), and the grid points (here every pixel).
    owner.image.container->SetVoxelSize(0.5e-6, 0.5e-6, 1e-6);
    // False asks for the matrix, true for the list of points. Columns lie 0.5 um apart, which
    // gives 0.00, 0.50 and 1.00, and the last of the 64 rows stands at 63 * 0.5 = 31.50.
    View().CopyValues(false);
    ASSERT_TRUE(clipboard.published);
    const std::string matrix = clipboard.published->text().toStdString();
    EXPECT_EQ(matrix.rfind("\tX: 0.00\tX: 0.50\tX: 1.00\t", 0), 0u);
    EXPECT_NE(matrix.find("\r\nY: 31.50\t"), std::string::npos);
    View().CopyValues(true);
    const std::string list = clipboard.published->text().toStdString();
    // Searching backwards from position 0 can match at the very start alone, so this tests how the
    // text begins.
    EXPECT_EQ(list.rfind("X\tY\tZ\r\n0.00\t0.00\t", 0), 0u);
    std::size_t lines = 0;
    for (std::size_t at = list.find("\r\n"); at != std::string::npos;
         at = list.find("\r\n", at + 2))
        ++lines;
    // Each line ends in a line break, the last one included: one heading and 64 * 64 = 4096 points
    // make 4097.
    EXPECT_EQ(lines, 1u + 64u * 64u);
    // The renderer's own units stay those of its pixel axes.
    EXPECT_DOUBLE_EQ(Renderer().UnitX(), 1.0);
    // Saved, the text ends with one zero byte.
    const platform::testing::TempFolder folder;
    const std::string path = (folder.path() / "grid.txt").string();
    // The file name is supplied in advance, so saving needs no file dialog; the preset is cleared
    // afterwards.
    platform::presetFilePath("", path);
    View().SaveValues(true);
    platform::clearPresets();
    // Binary mode keeps the line breaks and the closing zero byte as they were written.
    std::ifstream saved(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(saved)), {});
    // Comparing inside EXPECT_TRUE makes a failure print the file's size instead of thousands of
    // lines.
    EXPECT_TRUE(file == list + std::string(1, '\0')) << file.size() << " bytes";
}

} // namespace
} // namespace ostra
