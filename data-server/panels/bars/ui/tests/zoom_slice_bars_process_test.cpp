// The channels, zoom and slice bars of a scanned 25-plane two-channel stack's image window, the
// offline instrument in a separate mavik: the plane slider brings plane 13 back as the view first
// drew it, a zoom step doubles the picture and Auto fits it to the view, and a colour chosen in
// the channel control repaints the view with it. An x-z scan shows the x:z bar, whose ratio 2
// doubles the picture's height against its width; a line scan shows its xy and diagram bars
// beside the displays, which receive their commands.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/analysis/ui/linescan_view_xy.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/bars/ui/axis_ratio_dialog_bar_window.h>
#include <data-server/panels/bars/ui/channels_dialog_bar_window.h>
#include <data-server/panels/bars/ui/slice_dialog_bar_window.h>
#include <data-server/panels/bars/ui/zoom_dialog_bar_window.h>
#include <data-server/panels/controls/ui/channel_color_select_ctrl.h>
#include <data-server/panels/controls/ui/color_list_popup.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/panels/controls/ui/tests/fake_color_pipes.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/multi_pane_recording_view.h>
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
using test_support::BarWindow;
using test_support::ClickBarButton;
using test_support::StripButton;

// The odd count gives the stack a true middle plane: zero-based index 12, which the slice bar's
// field shows one-based as 13/25.
constexpr std::int32_t kPlanes = 25;
// Doubles as picture width at 1:1 zoom, so the zoom test can state its expected sizes as kSide and
// 2 * kSide pixels.
constexpr std::int32_t kSide = 64;

// Plane p's brightness in both channels: each plane's picture tells which it is.
std::uint8_t PlaneLevel(std::int32_t plane) {
    // Plane 0 gives 10, plane 12 gives 118 and plane 24 gives 226, so neighbours differ by 9 and
    // every level of the stack fits a byte. The formula holds up to plane 27 (253); plane 28 would
    // come to 262 and wrap round.
    return static_cast<std::uint8_t>(10 + 9 * plane);
}

// Runs a scan through the session, then drives the bars' real widgets and reads the result back
// from the view's pixels or state. ScanInto leaves the document, window manager and active view in
// the members; ScanStack builds on it with known pixels and the three opened bars. Commands and
// repaints travel through the event loop, so the tests wait for a condition after an input instead
// of checking at once.
class ZoomSliceBarsInFrame : public test_support::ScanJobProcessTest {
protected:
    // The window factory is set here, before a test starts its scan, because the document's
    // windows must come from it: ScanInto casts the document's window manager to
    // CRecordingWindowManager and fails on another kind.
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the set-up would carry on with a session that may not be there.
        if (HasFatalFailure())
            return;
        m_area.resize(1200, 1000);
        m_area.show();
        m_host.mdiArea = &m_area;
        RegisterRecordingViews();
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }

    // Scans with the given mode and size and waits for the end. It uses ASSERT macros, which need
    // a void function and leave just this one on failure, hence the ASSERT_NO_FATAL_FAILURE round
    // each call.
    void ScanInto(const char* mode, std::int32_t samples, std::int32_t lines, std::int32_t planes) {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(mode, samples, lines));
        if (planes > 1)
            test_support::Put(m_recording.get(), "PlanesPerVolume", platform::Variant(planes));
        // The plane count has to be in the recording by now, since the job is started from that
        // recording.
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        // Taken after the scan has ended. A test that switches the window type has to ask for the
        // active window again, as the line scan test does.
        m_view = m_windows->GetActiveWindow();
        ASSERT_TRUE(m_view);
    }

    // The stack with plane p at PlaneLevel(p), shown with the channels, zoom and slice bars.
    void ScanStack() {
        // Fixes the layout the rest relies on: 64 by 64 pixels, 25 planes, two channels.
        ASSERT_NO_FATAL_FAILURE(ScanInto("Stack", kSide, kSide, kPlanes));
        CImageContainer* image = m_doc->GetImageContainer();
        // Checked before the writing loop, which addresses planes 0 to 24 of this container.
        ASSERT_EQ(image->GetDimensions().planes, std::uint32_t(kPlanes));
        for (std::int32_t plane = 0; plane < kPlanes; ++plane) {
            // One buffer of 64 equal bytes serves all 64 lines of both channels, so a plane is a
            // single flat colour and a pixel from its middle stands for the whole plane.
            const std::vector<std::uint8_t> line(kSide, PlaneLevel(plane));
            for (std::uint32_t channel = 0; channel < 2; ++channel)
                for (std::int64_t y = 0; y < kSide; ++y)
                    ASSERT_TRUE(image->WriteLine(channel, 0, plane, y, kSide, SampleType::k8Bit,
                                                 line.data()));
        }
        // The lines went straight into the container, after the scan had ended, so the view is
        // told explicitly to take up the geometry and render again; the pictures grabbed later
        // must come from these levels and not from the scanned data.
        m_view->OnGeometryChanged();
        m_view->RenderAgain();
        CDialogBarWithPipesWindow* select = BarWindow(*m_windows, RecordingDialogBar::Select);
        ASSERT_TRUE(select);
        // One bar at a time: each shown before the next button is clicked.
        for (const auto& shown :
             {std::pair{SelectBarButton::kChannels, RecordingDialogBar::Channels},
              std::pair{SelectBarButton::kZoom, RecordingDialogBar::Zoom},
              std::pair{SelectBarButton::kSlice, RecordingDialogBar::Slice}}) {
            // Plain copies instead of a structured binding, which a lambda could not capture
            // before C++20.
            const std::int32_t button = shown.first;
            const RecordingDialogBar kind = shown.second;
            // A click on a disabled button would do nothing and the wait for its bar would run
            // out, so the button's enabling is awaited first.
            ASSERT_TRUE(WaitProcessingEvents([&] {
                return StripButton(select, button)->IsEnabled();
            })) << button;
            // A button that is already checked is left alone, so a bar that came up by itself
            // stays as it is; the wait below covers both cases.
            if (!StripButton(select, button)->IsChecked())
                ClickBarButton(select, button);
            // The bar is looked up anew on each pass, because its window may not exist yet; null
            // just means "not ready".
            ASSERT_TRUE(WaitProcessingEvents([&] {
                CDialogBarWithPipesWindow* bar = BarWindow(*m_windows, kind);
                return bar && bar->isVisible();
            })) << button;
        }
        // Each wait above proved one bar at one moment. This one demands all three at the same
        // time and fills the members from the same pass, so the tests can use the pointers without
        // checking them.
        ASSERT_TRUE(WaitProcessingEvents([&] {
            m_slice = dynamic_cast<CSliceDialogBarWindow*>(
                BarWindow(*m_windows, RecordingDialogBar::Slice));
            m_zoom = dynamic_cast<CZoomDialogBarWindow*>(
                BarWindow(*m_windows, RecordingDialogBar::Zoom));
            m_channels = dynamic_cast<CChannelsDialogBarWindow*>(
                BarWindow(*m_windows, RecordingDialogBar::Channels));
            return m_slice && m_zoom && m_channels && m_slice->isVisible() && m_zoom->isVisible() &&
                   m_channels->isVisible();
        })) << "the three bars in windows of their own";
    }

    // The picture as the user sees it, cut out of a grab of the view. Clipping to the grab matters
    // when the picture is larger than the view: QImage::copy would otherwise pad the part outside
    // with blank pixels.
    QImage Picture() const {
        const QImage shot = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shot.copy(ToQRect(m_view->ImageRect()) & shot.rect());
    }
    // The colour in the middle of the picture, which doesn't depend on the picture's size. The
    // middle must lie inside the view, as nothing is clipped here. Both grabs are converted to
    // RGB32, so that equal colours compare equal as whole QRgb values.
    QRgb Centre() const {
        const QImage shot = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shot.pixel(ToQRect(m_view->ImageRect()).center());
    }
    // Sends whole key clicks straight to the control, one after the other; a slider moves one step
    // for each.
    void Key(QWidget* control, Qt::Key key, int times = 1) {
        control->setFocus();
        for (int i = 0; i < times; ++i)
            QTest::keyClick(control, key);
    }

    // Declared before m_host, which holds a pointer to it: members are destroyed in reverse order,
    // so the area outlives the host.
    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    // A QPointer, so it turns null if the view widget is destroyed; the bar pointers below are
    // plain.
    QPointer<CRecordingView> m_view;
    // This and the next two stay null in tests that call ScanInto alone; ScanStack fills them.
    CSliceDialogBarWindow* m_slice = nullptr;
    CZoomDialogBarWindow* m_zoom = nullptr;
    CChannelsDialogBarWindow* m_channels = nullptr;
};

// Leaves the middle plane, makes sure the picture really changed, and comes back by the slider.
// The colour seen first is the yardstick, so the test needs no knowledge of how the palette maps
// level 118.
TEST_F(ZoomSliceBarsInFrame, ThePlaneSliderBringsBackPlane13AsTheViewFirstDrewIt) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    // State positions count from 0 and the field's text from 1, so index 12 goes with "13/25".
    ASSERT_EQ(m_view->State().GetPosition().plane, 12) << "the middle plane first";
    EXPECT_EQ(m_slice->PlaneField()->text(), "13/25");
    EXPECT_FALSE(m_slice->TimeSlider()->isVisible()) << "one time point: no time column";
    // The plane's colour at the picture's centre: the frame may still settle its layout (and the
    // picture its size) while the bars come up on a busy machine, the colour stays the plane's.
    const QImage plane13 = Picture();
    // An empty picture rectangle would give a null image, and the pixel read from it at the end
    // would mean nothing.
    ASSERT_FALSE(plane13.isNull());
    const QRgb centre13 = Centre();
    QSlider* slider = m_slice->PlaneSlider();
    // Home takes the slider to its first plane, a fixed start from which the key presses below can
    // be counted.
    Key(slider, Qt::Key_Home);
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_view->State().GetPosition().plane == 0; }));
    // Without this wait the last comparison could pass on a view that had never repainted at all.
    ASSERT_TRUE(WaitProcessingEvents([&] { return Centre() != centre13; })) << "plane 1 shown";
    // Down moves to later planes here: twelve steps from index 0 end on index 12.
    Key(slider, Qt::Key_Down, 12);
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_view->State().GetPosition().plane == 12; }));
    EXPECT_EQ(m_slice->PlaneField()->text(), "13/25");
    // The position changes before the pixels need to, so the colour gets a wait of its own.
    EXPECT_TRUE(WaitProcessingEvents([&] { return Centre() == centre13; }))
        << std::hex << Centre() << " instead of " << centre13;
    EXPECT_EQ(qGreen(Centre()), qGreen(plane13.pixel(plane13.rect().center())));
    // With the variable unset nothing is written; when it is set, its value is the path for a
    // picture of the whole frame.
    if (const char* path = std::getenv("KYR_SHOT")) {
        QWidget* outer = m_windows->Frame()->Outer();
        outer->resize(outer->width(), 640);
        // Lets the resize reach the layout before the frame is grabbed.
        platform::testing::ProcessPostedEvents();
        (void)outer->grab().save(path);
    }
}

// Starts from 1:1, where one image pixel is one screen pixel, so the step and the size can be
// checked as exact numbers.
TEST_F(ZoomSliceBarsInFrame, AZoomStepDoublesThePictureAndAutoFitsItToTheView) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    CZoomDialogBar& zoom = static_cast<CZoomDialogBar&>(m_zoom->State());
    // Auto locks the manual buttons, so it has to be off before 1:1 can be clicked.
    if (zoom.IsAuto())
        ClickBarButton(m_zoom, ZoomBarButton::kAuto);
    ClickBarButton(m_zoom, ZoomBarButton::kOneToOne);
    // Both the bar's state and the view have to arrive. A step is a power of two: step 0 is factor
    // 1, and right minus left gives the width, 64.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return zoom.GetZoomStep() == 0 &&
               m_view->ImageRect().right - m_view->ImageRect().left == kSide;
    }));
    EXPECT_EQ(m_zoom->Field()->text(), "1");
    Key(m_zoom->Slider(), Qt::Key_Down); // one step towards 64
    // Step 1 is factor 2, so the width becomes 128; the height is checked separately below.
    ASSERT_TRUE(WaitProcessingEvents(
        [&] { return m_view->ImageRect().right - m_view->ImageRect().left == 2 * kSide; }));
    EXPECT_EQ(m_view->ImageRect().bottom - m_view->ImageRect().top, 2 * kSide);
    EXPECT_EQ(m_zoom->Field()->text(), "2");
    ClickBarButton(m_zoom, ZoomBarButton::kAuto);
    // Fitted means that the picture lies within the view and touches it in at least one direction,
    // with one pixel allowed for rounding. A square picture in a view of 600 by 400 would pass at
    // 400 by 400, through its height.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        const QRect image = ToQRect(m_view->ImageRect());
        const QRect client = m_view->ClientRect();
        return image.width() <= client.width() && image.height() <= client.height() &&
               (std::abs(image.width() - client.width()) <= 1 ||
                std::abs(image.height() - client.height()) <= 1);
    })) << "fitted to the view";
    EXPECT_FALSE(m_zoom->Slider()->isEnabled());
}

// Works the control with real mouse events, down to the item in its colour popup, and then expects
// the repaint without a further command.
TEST_F(ZoomSliceBarsInFrame, AColourChosenInTheChannelControlRepaintsTheView) {
    ASSERT_NO_FATAL_FAILURE(ScanStack());
    CChannelColorSelectCtrl* control = m_channels->ControlWindow();
    ASSERT_TRUE(control && control->isVisible());
    // The session's predefined colours, which the program's data server gives its windows.
    testing::FakeColorList predefined;
    CChannelColorPipe& list = m_windows->Pipes().channelColor;
    CChannelColorPipe* const programs = list.GetPeer();
    list.SetPeer(&predefined);
    // The predefined list's blue.
    std::int32_t count = 0;
    ASSERT_TRUE(m_channels->State().ChannelColorPipe().GetColorCount(count));
    // Stays -1 until a match is found; the loop stops at the first one, and the index then picks
    // the popup item to click.
    int blue = -1;
    for (std::int32_t i = 0; i < count && blue < 0; ++i) {
        ColorRef color = 0;
        // A ColorRef keeps red in the lowest byte, so 0xFF0000 is pure blue. The QRgb values read
        // from the picture have the opposite order, which is why those are compared through qRed,
        // qGreen and qBlue.
        if (m_channels->State().ChannelColorPipe().GetColor(i, color) && color == 0xFF0000)
            blue = i;
    }
    ASSERT_GE(blue, 0) << "the list holds blue";
    const QRgb before = Centre();
    const QPoint row = ToQRect(control->Rows().Row(0)).center();
    // The event goes to the native window, so the row's point is mapped from the control to that
    // window.
    QTest::mousePress(control->window()->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(control->window(), row));
    // The press alone opens the popup, so it is fetched before the button is released.
    auto* popup = static_cast<CColorListPopup*>(control->GetOpenPopupWindow());
    ASSERT_TRUE(popup);
    QTest::mouseRelease(control->window()->windowHandle(), Qt::LeftButton, {},
                        control->mapTo(control->window(), row));
    const QPoint item = popup->ItemRect(blue).center();
    // The popup is a window of its own, so its item's point needs no mapping.
    QTest::mousePress(popup->windowHandle(), Qt::LeftButton, {}, item);
    QTest::mouseRelease(popup->windowHandle(), Qt::LeftButton, {}, item);
    ASSERT_TRUE(WaitProcessingEvents([&] { return Centre() != before; }))
        << "repainted without any other command";
    const QRgb after = Centre();
    EXPECT_EQ(control->GetChannelColor(0), 0xFF0000U);
    // The first channel lends the picture only blue now: red and green fall, blue stays.
    EXPECT_LT(qRed(after), qRed(before));
    EXPECT_LT(qGreen(after), qGreen(before));
    EXPECT_EQ(qBlue(after), qBlue(before));
    list.SetPeer(programs);
}

// Compares proportions and not sizes, because the view may scale the picture to fit when the ratio
// changes.
TEST_F(ZoomSliceBarsInFrame, AnXzScanShowsTheXzBarWhoseRatioTwoDoublesThePicturesHeight) {
    ASSERT_NO_FATAL_FAILURE(ScanInto("ZScan", kSide, kSide, 1));
    CAspectRatioDialogBarWindow* bar = nullptr;
    ASSERT_TRUE(WaitProcessingEvents([&] {
        bar = dynamic_cast<CAspectRatioDialogBarWindow*>(
            BarWindow(*m_windows, RecordingDialogBar::AspectXz));
        return bar && bar->isVisible();
    })) << "the x:z bar beside an x-z image";
    EXPECT_EQ(bar->Title(), "Z-Scan");
    // Height over width, or 0 while the picture has no width. That avoids a division by zero and
    // lets the wait below tell "no picture yet" from a real shape.
    const auto shape = [&] {
        const QRect image = ToQRect(m_view->ImageRect());
        return image.width() > 0 ? double(image.height()) / image.width() : 0.0;
    };
    // Brings the ratio to 1.00 whatever it was before, so that the shape measured next belongs to
    // a known ratio.
    ClickBarButton(bar, AspectBarControl::kReset);
    ASSERT_TRUE(WaitProcessingEvents([&] { return bar->Field()->text() == "1.00"; }));
    ASSERT_TRUE(WaitProcessingEvents([&] { return shape() > 0; }));
    platform::testing::ProcessPostedEvents();
    // Measured and not assumed to be 1; the test claims just that ratio 2 doubles it.
    const double square = shape();
    QLineEdit* field = bar->Field();
    field->setFocus();
    // The typed digit replaces the whole text; otherwise it would be added to "1.00".
    field->selectAll();
    QTest::keyClicks(field, "2");
    QTest::keyClick(field, Qt::Key_Return);
    // The tolerance absorbs the rounding of the picture's sides to whole pixels.
    ASSERT_TRUE(WaitProcessingEvents([&] { return std::abs(shape() - 2 * square) < 0.05; }))
        << shape() << " against " << square;
    EXPECT_EQ(bar->Slider()->value(), 24) << "on the table's 2.0";
}

// Follows a command from each of the two bars to the display it belongs to, with a switch of the
// window type in between.
TEST_F(ZoomSliceBarsInFrame, ALineScanShowsItsBarsBesideTheDisplaysThatReceiveTheirCommands) {
    ASSERT_NO_FATAL_FAILURE(ScanInto("Line", 256, 1, 1));
    ASSERT_EQ(m_windows->GetCurrentWindowType(), CLinescanViewXY::kWindowType);
    CDialogBarWithPipesWindow* xy = nullptr;
    ASSERT_TRUE(WaitProcessingEvents([&] {
        xy = BarWindow(*m_windows, RecordingDialogBar::LineScanXy);
        return xy && xy->isVisible();
    }));
    EXPECT_EQ(xy->Title(), "Line");
    auto* xyView = dynamic_cast<CLinescanViewXY*>(m_windows->GetActiveWindow());
    ASSERT_TRUE(xyView);
    ClickBarButton(xy, 1452);
    // The line-scan xy window draws a free path with the bar's Spline.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        // Painter and overlay model may not be there yet; a null at either step makes the pass
        // fail and the wait go on.
        CImagePainter* painter = xyView->Links().Painter();
        CVectorOverlayModel* model =
            painter ? painter->GetOverlayModel(xyView->Links().GetImageContainer(), false)
                    : nullptr;
        return model && model->DrawingMode() == OverlayMode::kArrowBezier;
    }));
    EXPECT_EQ(xyView->GetMouseMode(), MouseMode::kProfileTools);

    // The active window and its bar both change with this, so they are fetched again below and
    // xyView is not used any more.
    ASSERT_TRUE(m_windows->SwitchToWindowType(RecordingWindowType::kLineScanDiagram, true, false));
    CDialogBarWithPipesWindow* diagram = nullptr;
    ASSERT_TRUE(WaitProcessingEvents([&] {
        diagram = BarWindow(*m_windows, RecordingDialogBar::LineScanDiagram);
        return diagram && diagram->isVisible();
    }));
    EXPECT_EQ(diagram->Title(), "Diagram");
    // The xy bar's window still exists and is merely hidden, so Bar can be asked for it.
    EXPECT_TRUE(m_windows->Bar(RecordingDialogBar::LineScanXy)->isHidden()) << "the xy bar went";
    ClickBarButton(diagram, 1221);
    // The line-scan display shows its table row.
    auto* diagramView = dynamic_cast<CMultiPaneRecordingView*>(m_windows->GetActiveWindow());
    ASSERT_TRUE(diagramView);
    EXPECT_EQ(diagramView->WindowType(), RecordingWindowType::kLineScanDiagram);
    // GetVisible reports success by its return value and the row's state through the argument, so
    // both must be true.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        bool shown = false;
        return diagramView->PaneLayout()->GetVisible(shown, 1, {1}) && shown;
    }));
}

} // namespace
} // namespace ostra
