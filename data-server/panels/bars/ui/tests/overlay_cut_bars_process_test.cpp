// The overlay and cut bars' windows in the frame of a z-stack scanned by the offline instrument in
// a separate mavik: the rectangle tool, width 3 and blue picked in the overlay bar and a drag in
// the XY view draw one blue rectangle three pixels wide; each key typed in the text dialog that
// the bar's Text button opens changes the text the view shows; in the cut window the pitch
// slider turns both the section and the red square of the orientation picture. The acquisition
// headers name members "slots", which Qt's headers make a keyword: they come first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/core/safe_string.h>
#include <data-server/overlay/overlay_element.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/ui/cut_dialog_bar_window.h>
#include <data-server/panels/bars/ui/overlay_dialog_bar_window.h>
#include <data-server/panels/controls/color_field_layout.h>
#include <data-server/panels/controls/ui/color_field_window.h>
#include <data-server/panels/controls/ui/cut_display_window.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/overlay_text_dialog.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_dialog_bar.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::Variant;
using platform::testing::WaitProcessingEvents;
using test_support::Put;

namespace Ob = OverlayBarButton;

// Overlay colours carry blue in the high byte (0xFF0000), QRgb carries it in the low one, so the
// same blue reads 0xFF0000FF here. The leading FF is the opaque alpha that pixel() returns for an
// RGB32 image.
constexpr QRgb kOutlineBlue = 0xFF0000FF; // the overlay's 0xFF0000

// The match is exact, alpha included, so the image has to be opaque (RGB32) to compare equal with
// a qRgb() colour.
int CountPixels(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// Does nothing unless KYR_SHOT_DIR is set. The result of save() is dropped on purpose, so a folder
// that cannot be written never fails a test.
void SaveShot(QWidget& widget, const char* name) {
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)widget.grab().save(QString::fromUtf8(shots) + "/" + name);
}

// SetUp prepares the area and the window factory, and ScanAndShow then fills m_doc and m_windows.
// The other helpers dereference those pointers, so each test calls ScanAndShow first and stops if
// it fails.
class OverlayAndCutBarsInFrame : public test_support::ScanJobProcessTest {
protected:
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before m_session is used.
        if (HasFatalFailure())
            return;
        m_area.resize(1300, 1000);
        // A widget counts as visible only while its ancestors are shown, and the waits below ask
        // for isVisible().
        m_area.show();
        m_host.mdiArea = &m_area;
        RegisterRecordingViews();
        // Has to be set before ScanAndShow starts the scan, which casts the document's window
        // manager to this class.
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }

    // A 256 x 256 x 8 z-stack of two channels, shown in the window type given.
    void ScanAndShow(std::int32_t type) {
        // An ASSERT leaves only the function it stands in. That is why this call is wrapped, and
        // why the tests wrap ScanAndShow in the same way.
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", 256, 256));
        Put(m_recording.get(), "PlanesPerVolume", Variant(8));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        // The switch is part of the condition, so it is tried again at each poll until it is
        // accepted and the new window is on screen.
        ASSERT_TRUE(WaitProcessingEvents([&] {
            return m_windows->SwitchToWindowType(type, true, false) &&
                   m_windows->GetActiveWindow() && m_windows->GetActiveWindow()->isVisible();
        }));
        // The frame is made wider and taller to give the docked bars room: BarWindow waits for a
        // height of at least 300.
        QWidget* outer = m_windows->Frame()->Outer();
        outer->resize(outer->width() + 200, 900);
    }
    // The bar's own window once it is shown in its dock.
    template <class Window>
    Window* BarWindow(RecordingDialogBar kind) {
        Window* window = nullptr;
        // EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // timeout the result is null if the dock or the window type is missing, but a window that
        // is merely hidden or too low is still returned, with the failure recorded.
        EXPECT_TRUE(WaitProcessingEvents([&] {
            QDockWidget* dock = m_windows->Bar(kind);
            window = dock ? dynamic_cast<Window*>(dock->widget()) : nullptr;
            return window && window->isVisible() && window->height() >= 300;
        }));
        return window;
    }
    // Clicks the button on the first strip that has the id. Posted events are handled before it
    // returns, and a button that runs a modal dialog keeps the call inside until that dialog has
    // closed.
    void ClickStrip(CDialogBarWithPipesWindow& bar, std::int32_t id) {
        for (int s = 0; s < bar.StripWindowCount(); ++s) {
            CKyrToolbarControl* strip = bar.StripWindow(s);
            QRect r;
            if (!strip->GetButtonRectById(id, r))
                continue;
            // The click goes to the top-level window in its own coordinates, so Qt finds the
            // widget under the point as it does for a real mouse.
            QTest::mouseClick(strip->window()->windowHandle(), Qt::LeftButton, {},
                              strip->mapTo(strip->window(), r.center()));
            platform::testing::ProcessPostedEvents();
            return;
        }
        ADD_FAILURE() << id << " is on no strip";
    }
    // The conversion to RGB32 makes every pixel opaque, so grabs can be compared with each other
    // and with fixed colours.
    QImage Grab() const {
        return m_windows->GetActiveWindow()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Turns an offset from the image's top left corner into view coordinates. The rectangle is
    // read at each call, so the point stays right after a new layout.
    QPoint At(int x, int y) const {
        return ToQRect(m_windows->GetActiveWindow()->ImageRect()).topLeft() + QPoint(x, y);
    }

    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
    // Both are plain pointers that stay null until ScanAndShow has set them; the fixture does not
    // delete them.
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
};

TEST_F(OverlayAndCutBarsInFrame, TheOverlayBarsToolWidthAndColourDrawABlueRectangle) {
    ASSERT_NO_FATAL_FAILURE(ScanAndShow(RecordingWindowType::kXy));
    CDialogBarWithPipes* select = m_windows->BarState(RecordingDialogBar::Select);
    ASSERT_TRUE(select);
    // Clicked only while unchecked, so the test does not depend on whether the bar was shown at
    // the start.
    if (!select->GetCheck(DialogBarButton::kOverlay)) {
        ASSERT_TRUE(select->Click(DialogBarButton::kOverlay)) << "Overlay shows the bar";
    }
    auto* bar = BarWindow<COverlayDialogBarWindow>(RecordingDialogBar::Overlay);
    ASSERT_TRUE(bar) << "the overlay bar's own window";
    CRecordingView* view = m_windows->GetActiveWindow();
    // The drag ends 140 pixels right of the image's left edge, so the image must have its place
    // before any point is computed.
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->ImageRect().right > 200; }));

    ClickStrip(*bar, Ob::kRectangle);
    // The width buttons have consecutive ids starting at width 1, so an offset of 2 is width 3.
    ClickStrip(*bar, Ob::kFirstWidth + 2);
    CColorSelectWindow* colors = bar->ColorWindow();
    // The cell is computed from the window's present size, so the click hits blue however the bar
    // was laid out.
    const QRect blue = ToQRect(ColorFieldCellRect(
        ColorFieldKind::Select, ColorFieldIndexOf(ColorFieldKind::Select, 0xFF0000),
        {colors->width(), colors->height()}));
    QTest::mouseClick(colors, Qt::LeftButton, {}, blue.center());
    const COverlayDialogBar* state = m_windows->GetViewReferences().overlayBar;
    // The drag must not start before the tool has reached the view as well as the bar, or the
    // press would be handled in another mouse mode.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return view->GetMouseMode() == 1 && state->GetColor() == 0xFF0000U &&
               state->GetLineWidth() == 3;
    }));

    // The corners are (40, 50) and (140, 120) in image offsets. The pixel samples further down are
    // chosen around these edges.
    QTest::mousePress(view, Qt::LeftButton, {}, At(40, 50));
    QTest::mouseMove(view, At(90, 80));
    QTest::mouseMove(view, At(140, 120));
    QTest::mouseRelease(view, Qt::LeftButton, {}, At(140, 120));
    CVectorOverlayModel* drawn = m_doc->GetImageContainer()->FindVectorOverlay(1);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->GetNumberElements(), 1);
    EXPECT_EQ(drawn->GetElementType(0), OverlayMode::kRectangle);
    EXPECT_EQ(drawn->GetElementLineWidth(0), 3);
    EXPECT_EQ(drawn->GetElementColor(0), 0xFF0000U);

    // Across the left edge and down through the top edge: three blue pixels each.
    const auto blueAcross = [&](QPoint from, QPoint step) {
        // Samples 20 pixels in a line. From (30, 85) to the right it covers x 30 to 49 and crosses
        // the left edge at 40; from (90, 40) downwards it covers y 40 to 59 and crosses the top
        // edge at 50.
        const QImage shot = Grab();
        int blue = 0;
        for (int i = 0; i < 20; ++i)
            blue += shot.pixel(from + i * step) == kOutlineBlue ? 1 : 0;
        return blue;
    };
    // Waits for any blue at all, so that a wrong width is reported as a count by the next check
    // and not as a timeout.
    ASSERT_TRUE(WaitProcessingEvents([&] { return blueAcross(At(30, 85), {1, 0}) > 0; }));
    EXPECT_EQ(blueAcross(At(30, 85), {1, 0}), 3);
    EXPECT_EQ(blueAcross(At(90, 40), {0, 1}), 3);
    EXPECT_EQ(blueAcross(At(80, 70), {1, 0}), 0) << "the inside is the image";
    SaveShot(*m_windows->Frame()->Outer(), "overlay-bar-frame.png");
}

// The dialog runs its own loop only with a person at the screen.
class CutBarsInteractive {
public:
    // Remembers the former setting for the destructor, which puts it back even when an ASSERT
    // leaves the test early.
    CutBarsInteractive() : m_was(platform::isNonInteractive()) {
        platform::setNonInteractive(false);
    }
    ~CutBarsInteractive() { platform::setNonInteractive(m_was); }
    CutBarsInteractive(const CutBarsInteractive&) = delete;
    CutBarsInteractive& operator=(const CutBarsInteractive&) = delete;

private:
    bool m_was;
};

TEST_F(OverlayAndCutBarsInFrame, EachKeyTypedInTheTextDialogChangesTheShownText) {
    const CutBarsInteractive interactive;
    ASSERT_NO_FATAL_FAILURE(ScanAndShow(RecordingWindowType::kXy));
    CDialogBarWithPipes* select = m_windows->BarState(RecordingDialogBar::Select);
    ASSERT_TRUE(select);
    if (!select->GetCheck(DialogBarButton::kOverlay)) {
        ASSERT_TRUE(select->Click(DialogBarButton::kOverlay));
    }
    auto* bar = BarWindow<COverlayDialogBarWindow>(RecordingDialogBar::Overlay);
    ASSERT_TRUE(bar);

    std::vector<std::string> texts;
    // The first shot is the view without text, which gives the first key a picture to differ from.
    std::vector<QImage> shots{Grab()};
    bool typed = false;
    // The text of the overlay's last element, "" without one.
    const auto shownText = [&] {
        // The model is looked up at each call because it may not exist before the first key. A
        // missing model, no elements and a null string all give an empty text, so polling can
        // start early.
        CVectorOverlayModel* model = m_doc->GetImageContainer()->FindVectorOverlay(1);
        const std::int32_t count = model ? model->GetNumberElements() : 0;
        const COverlayElement* last = count > 0 ? model->Element(count - 1) : nullptr;
        return last && last->Text().GetString() ? std::string(last->Text().GetString())
                                                : std::string();
    };
    // A failed ASSERT in here returns from the lambda only. `typed` then stays false and the test
    // fails after the dialog has closed.
    const auto typeInto = [&](QDialog& dialog) {
        auto* edit =
            qobject_cast<QPlainTextEdit*>(platform::findControl(&dialog, kOverlayTextEdit));
        ASSERT_NE(edit, nullptr);
        for (const char key : {'L', 'a', 'b'}) {
            QTest::keyClick(edit, key);
            // The view takes the text in and draws it.
            ASSERT_TRUE(WaitProcessingEvents([&] {
                // With "L" stored, texts has one entry, so the key 'a' waits for a text of length
                // 2. The picture is compared too, because the model alone does not show that the
                // view has drawn the text.
                return shownText().size() == texts.size() + 1 && Grab() != shots.back();
            })) << key;
            texts.push_back(shownText());
            shots.push_back(Grab());
        }
        typed = true;
    };
    // Once the dialog runs its loop: type, then close it whatever happened.
    QTimer poll;
    // ClickStrip does not return while the dialog is open, so the typing has to come from a timer
    // that fires inside the dialog's own loop.
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before typing, since the waits in typeInto process events and a further timeout
        // would start the typing a second time.
        poll.stop();
        typeInto(*dialog);
        // Reached after failed typing too; otherwise the modal loop would go on and ClickStrip
        // would not return.
        dialog->accept();
    });
    poll.start();
    ClickStrip(*bar, Ob::kText);
    ASSERT_TRUE(typed);
    EXPECT_EQ(texts, (std::vector<std::string>{"L", "La", "Lab"}));
    // Three keys and one element: each key changed the same text element instead of adding
    // another.
    EXPECT_EQ(m_doc->GetImageContainer()->FindVectorOverlay(1)->GetNumberElements(), 1);
}

TEST_F(OverlayAndCutBarsInFrame, ThePitchSliderTurnsTheSectionAndTheOrientationPicture) {
    ASSERT_NO_FATAL_FAILURE(ScanAndShow(RecordingWindowType::kSections));
    auto* bar = BarWindow<CCutDialogBarWindow>(RecordingDialogBar::Cut);
    ASSERT_TRUE(bar) << "the cut bar's own window";
    CCutDisplayWindow* picture = bar->OrientationWindow();
    ASSERT_TRUE(picture->isVisible());
    // Both pictures are taken before the slider moves, as the later checks only compare before
    // with after.
    const QImage sectionBefore = Grab();
    const QImage pictureBefore = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Column 3 holds the pitch; its slider and its field are checked together below.
    QSlider* pitch = bar->Columns()[3].slider;
    ASSERT_TRUE(pitch->isVisible());

    // The slider's value is the pitch with its sign reversed: -40 here becomes 40.0 in the bar and
    // "40" in the field.
    pitch->setValue(-40); // the shown pitch is 40
    const CCutDialogBar* state = m_windows->GetViewReferences().cutBar;
    ASSERT_TRUE(WaitProcessingEvents([&] { return Grab() != sectionBefore; }))
        << "another section is rendered";
    EXPECT_DOUBLE_EQ(state->GetPitch(), 40.0);
    EXPECT_EQ(bar->Columns()[3].field->text().toStdString(), "40");
    const QImage pictureAfter = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto red = [](const QImage& image) {
        // Two exact shades of red are added up; pixels blended with another colour are not
        // counted.
        return CountPixels(image, qRgb(175, 0, 0)) + CountPixels(image, qRgb(207, 0, 0));
    };
    // Shows that the square was drawn in the first place, so the inequality below does not pass
    // merely because red was missing before.
    EXPECT_GT(red(pictureBefore), 500) << "the plane through the stack";
    EXPECT_NE(red(pictureAfter), red(pictureBefore)) << "the red square turned";
    SaveShot(*m_windows->Frame()->Outer(), "cut-bar-frame.png");
}

} // namespace
} // namespace ostra
