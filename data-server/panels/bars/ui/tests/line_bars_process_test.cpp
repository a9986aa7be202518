// The mean-of-line and intensity profile bars beside their windows for a line scanned over 50
// time points, the offline instrument in a separate mavik: each window docks its bar at the right
// and pushes the line's samples and time points into it; the line end's slider dragged below the
// start pulls the start down with the view hearing each step; the colour picked in the intensity
// profile bar's palette shows on button 1118 and reaches the view as 1137; the palette buttons
// show their strips.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/panels/bars/ui/intensity_profile_dialog_bar_window.h>
#include <data-server/panels/bars/ui/mean_of_line_dialog_bar_window.h>
#include <data-server/panels/bars/ui/palette_bitmap.h>
#include <data-server/panels/controls/ui/color_palette_window.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>

#include <platform/testing/qt_wait_until.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
using test_support::BarWindow;

constexpr std::int32_t kLineSamples = 128;
constexpr std::int32_t kMeanOfLineWindowType = 19;
constexpr std::int32_t kLineTimePoints = 50;

class LineBarsInFrame : public test_support::ScanJobProcessTest {
protected:
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        m_area.resize(1400, 1000);
        m_area.show();
        m_host.mdiArea = &m_area;
        RegisterRecordingViews();
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }

    void ScanLine() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Line", kLineSamples, 1));
        test_support::Put(m_recording.get(), "StacksPerRecord", platform::Variant(kLineTimePoints));
        test_support::Put(m_recording.get(), "TimeSeries", platform::Variant(std::int16_t{-1}));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
    }
    // Switches to the display mode; the bar's own window, docked at the right and shown.
    template <class Window>
    Window* Switch(std::int32_t mode, std::int32_t type, RecordingDialogBar kind) {
        // The switch is refused until the scan's end has been taken in on this thread.
        EXPECT_TRUE(WaitProcessingEvents([&] { return m_windows->SwitchToDisplayMode(mode); }))
            << mode;
        EXPECT_EQ(m_windows->GetCurrentWindowType(), type);
        Window* bar = nullptr;
        EXPECT_TRUE(WaitProcessingEvents([&] {
            bar = dynamic_cast<Window*>(BarWindow(*m_windows, kind));
            return bar && bar->isVisible();
        })) << "the bar of window type "
            << type;
        if (bar) {
            EXPECT_EQ(m_windows->Frame()->dockWidgetArea(m_windows->Bar(kind)),
                      Qt::RightDockWidgetArea);
        }
        // A frame as tall as the bar, so that no control is cut at its foot.
        QWidget* outer = m_windows->Frame()->Outer();
        outer->resize(outer->width(), 1000);
        return bar;
    }

    // The steps of the test below, each on the scanned line.
    void MeanOfLineEndPullsTheStart();
    void IntensityProfileShowsPalettesAndPickedColour();

    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
};

void LineBarsInFrame::MeanOfLineEndPullsTheStart() {
    auto* bar = Switch<CMeanOfLineDialogBarWindow>(20, kMeanOfLineWindowType,
                                                   RecordingDialogBar::MeanOfLine);
    ASSERT_TRUE(bar);
    CMeanOfLineDialogBar& state = bar->Bar();
    EXPECT_EQ(bar->Title(), "Mean of Line");
    EXPECT_EQ(state.LineLength(), kLineSamples);
    EXPECT_EQ(state.TimeCount(), kLineTimePoints);
    EXPECT_EQ(bar->Edit(MeanOfLineRow::kLastTime)->text(), "50");
    EXPECT_EQ(bar->StripWindow(MeanOfLineStrip::kChannels)->ButtonCount(), 2);

    state.SetLineStart(59); // 60, as a drawn rectangle gives it
    QSlider* end = bar->Slider(MeanOfLineRow::kLineEnd);
    ASSERT_TRUE(WaitProcessingEvents([&] { return end->isVisible(); }));
    // The window of type 19 is the mean-of-line window itself: each step reaches the bar's
    // state, and an end below the start pulls the start along.
    for (int value : {70, 50, 40}) {
        end->setValue(value); // a step of the drag
        ASSERT_TRUE(WaitProcessingEvents([&] { return state.LineEnd() == value; })) << value;
    }
    EXPECT_EQ(state.LineStart(), 40);
    EXPECT_EQ(bar->Slider(MeanOfLineRow::kLineStart)->value(), 40);
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)m_windows->Frame()->Outer()->grab().save(QString::fromUtf8(shots) +
                                                       "/mean-of-line-frame.png");
}

void LineBarsInFrame::IntensityProfileShowsPalettesAndPickedColour() {
    auto* bar = Switch<CIntensityProfileDialogBarWindow>(19, RecordingWindowType::kIntensityProfile,
                                                         RecordingDialogBar::IntensityProfile);
    ASSERT_TRUE(bar);
    CIntensityProfileDialogBar& state = bar->Bar();
    EXPECT_EQ(bar->Title(), "Intensity Profile");
    EXPECT_EQ(state.LineCount(), kLineSamples);
    EXPECT_EQ(state.TimeCount(), kLineTimePoints);
    EXPECT_EQ(state.FillLevelMax(), 256) << "8-bit channels";
    for (std::int32_t id :
         {IntensityProfileBarId::kMonoPalette, IntensityProfileBarId::kRainbowPalette,
          IntensityProfileBarId::kSixStepPalette})
        EXPECT_EQ(
            bar->ButtonPicture(id).convertToFormat(QImage::Format_RGB32),
            CreatePaletteBitmap(QRect(0, 0, 50, 10), id).convertToFormat(QImage::Format_RGB32))
            << id;

    // The colour button can be used while the image is shown.
    test_support::ClickBarButton(bar, IntensityProfileBarId::kShowImage);
    ASSERT_TRUE(WaitProcessingEvents([&] { return state.IsShowImage() != 0; }));
    QTest::mousePress(bar->StripWindow(IntensityProfileStrip::kTools), Qt::LeftButton, {}, [&] {
        QRect r;
        EXPECT_TRUE(bar->StripWindow(IntensityProfileStrip::kTools)
                        ->GetButtonRectById(IntensityProfileBarId::kLineColor, r));
        return r.center();
    }());
    QPointer<CDropDownPicker> picker;
    ASSERT_TRUE(WaitProcessingEvents([&] {
        picker = bar->OpenPicker(IntensityProfileBarId::kLineColor);
        return !picker.isNull();
    }));
    auto* palette = dynamic_cast<CColorPaletteWindow*>(picker.data());
    ASSERT_TRUE(palette);
    const QPoint green = palette->ItemRect(2).center();
    QTest::mousePress(palette->windowHandle(), Qt::LeftButton, {}, green);
    QTest::mouseRelease(palette->windowHandle(), Qt::LeftButton, {}, green);
    // The display takes the colour onto its region (the bar's notice 1137).
    ASSERT_TRUE(WaitProcessingEvents([&] { return state.LineColor() == 0x00FF00U; }));
    CKyrToolbarControl* tools = bar->StripWindow(IntensityProfileStrip::kTools);
    QRect button;
    ASSERT_TRUE(tools->GetButtonRectById(IntensityProfileBarId::kLineColor, button));
    const QImage swatch = tools->grab(button).toImage();
    EXPECT_EQ(swatch.pixelColor(button.width() / 2, button.height() / 2), QColor(0, 255, 0));
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)m_windows->Frame()->Outer()->grab().save(QString::fromUtf8(shots) +
                                                       "/intensity-profile-frame.png");
}

// A series of 50 time points takes the simulated instrument most of a minute: both windows
// share one scan.
TEST_F(LineBarsInFrame, EachWindowDocksItsBarWhichTakesTheLinesExtentAndTellsTheView) {
    ASSERT_NO_FATAL_FAILURE(ScanLine());
    {
        SCOPED_TRACE("mean of line");
        MeanOfLineEndPullsTheStart();
    }
    {
        SCOPED_TRACE("intensity profile");
        IntensityProfileShowsPalettesAndPickedColour();
    }
}

} // namespace
} // namespace ostra
