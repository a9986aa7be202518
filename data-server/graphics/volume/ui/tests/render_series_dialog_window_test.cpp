// The "Render Series" and "Threshold" windows offscreen: the series' rows by mode, the dial's
// rays drawn where the geometry says and a ray dragged with the mouse, the threshold's channel
// buttons with their colour bars and the slider's value kept for the channel.
#include <data-server/graphics/volume/ui/render_series_dialog_window.h>
#include <data-server/graphics/volume/ui/render_threshold_dialog_window.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/panels/dialogs/ui/color_bar_button.h>

#include <data-server/graphics/volume/ui/tests/dialog_controls.h>

#include <platform/registry/registry.h>
#include <platform/ui/control_id.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>

#include <cmath>

namespace ostra {
namespace {

using test_support::Control;

// Drives each dialog window through its widgets and checks that an edit arrives in the state
// object, in the profile store and in the list of posted command ids. The fixture supplies the
// store, a shown owner widget and that list. A test builds the state, then the window on it, calls
// CreateWindow, and only then Offer, which makes the state requested; clicks and drags come after
// that. What a test reads back therefore went through the window's own handlers, not through
// direct setter calls.
class DialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A new store in this fixture's own folder for each test, so a value kept by one test
        // cannot turn up as the starting value of the next.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        m_owner.setGeometry(40, 60, 400, 300);
        m_owner.show();
    }
    // Takes the store away while m_folder still exists: gtest runs TearDown before it destroys the
    // fixture's members.
    void TearDown() override { SetProfileStore(nullptr); }
    // The command target goes in first, so ids posted while the window is being shown are recorded
    // too. The ASSERT leaves only this helper when it fails, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test itself.
    void Offer(CDisplayDialog& state) {
        state.SetCommandTarget([this](std::int32_t id) { m_posted.push_back(id); });
        (void)state.SetAvailable(true);
        (void)state.SetDocumentActive(true);
        ASSERT_TRUE(state.SetRequested(true));
    }

    testing::TempFolder m_folder;
    QWidget m_owner;
    // Ids in the order they were posted; tests look at back() for the latest, or clear the list to
    // count from a chosen point.
    std::vector<std::int32_t> m_posted;
};

TEST_F(DialogWindowTest, TheSeriesDialDrawsItsRaysAndADragOfTheLastRayChangesTheDifference) {
    namespace Id = RenderSeriesControlId;
    CRenderSeriesDialog state;
    // Declared after the state, so the window is destroyed first and never outlives the object it
    // was built on. Both go before m_owner, which belongs to the fixture.
    CRenderSeriesDialogWindow window(state, &m_owner);
    ASSERT_TRUE(window.CreateWindow());
    ASSERT_NO_FATAL_FAILURE(Offer(state));
    EXPECT_EQ(window.windowTitle(), "Render Series");
    EXPECT_FALSE(window.IsItemEnabled(Id::kModeButtons[TimeSeries])) << "one stack";
    EXPECT_TRUE(Control<QAbstractButton>(window, Id::kModeButtons[TurnAroundX])->isChecked());
    EXPECT_FALSE(window.IsItemVisible(Id::kStart));

    Control<QAbstractButton>(window, Id::kNumberButtons[2])->click(); // 8 views
    Control<QAbstractButton>(window, Id::kAngleButtons[1])->click();  // 18 degrees
    EXPECT_EQ(Control<QLineEdit>(window, Id::kNumberEdit)->text(), "8");
    EXPECT_EQ(Control<QLineEdit>(window, Id::kDifferenceEdit)->text(), "18");

    // Each ray's end is black in the dial's image.
    const SeriesDial dial = window.Dial();
    ASSERT_GT(dial.rect.width, 40);
    const QImage image = window.DialImage();
    // The image starts at the dial's own corner, so the geometry is rebuilt at 0, 0 for reading
    // pixels. `dial` keeps its place in the window and serves for the mouse positions further
    // down.
    const SeriesDial local{{0, 0, dial.rect.width, dial.rect.height}};
    // Looks at the 3 x 3 pixels around the rounded point, since a drawn line may end one pixel off
    // the computed end. Only pure black counts, and pixels outside the image are skipped, so a
    // point well outside gives false.
    auto blackNear = [&](double x, double y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(int(std::lround(x)) + dx, int(std::lround(y)) + dy);
                if (image.rect().contains(p) && QColor(image.pixel(p)) == QColor(Qt::black))
                    return true;
            }
        return false;
    };
    // Ray i stands at i x 18 degrees from a first angle of 0, so the last one, i = 7, stands at
    // 126.
    for (int i = 0; i < 8; ++i) {
        double x = 0, y = 0;
        local.RayEnd(i * 18.0, x, y);
        EXPECT_TRUE(blackNear(x, y)) << "ray " << i << " ends at " << x << ", " << y;
        // Beyond the end the dial is empty.
        const double out = 1 + 4 / local.RayLength();
        // Scaling the offset from the centre by 1 + 4 / length moves the point 4 pixels outwards
        // along the ray: with a length of 50 the factor is 1.08 and the point lies at 54. That is
        // far enough for the one-pixel tolerance of blackNear not to reach back to the end.
        EXPECT_FALSE(blackNear(local.centreX() + (x - local.centreX()) * out,
                               local.centreY() + (y - local.centreY()) * out))
            << "ray " << i;
    }

    // The last ray (126 degrees) dragged to 154: the difference grows by 28 / 7.
    auto at = [&](double degrees) {
        const double a = degrees * M_PI / 180;
        // Sine goes to x and cosine to y, so 0 degrees points straight down in window coordinates
        // and 90 to the right. With a ray length of 50, 126 degrees gives an offset of about (32,
        // -24), right of the centre and above it. The factor 0.8 puts the grab point on the ray,
        // short of its end.
        return QPoint(int(std::lround(dial.centreX() + 0.8 * dial.RayLength() * std::sin(a))),
                      int(std::lround(dial.centreY() + 0.8 * dial.RayLength() * std::cos(a))));
    };
    const QPoint from = at(126);
    const QPoint to = at(154);
    QTest::mousePress(&window, Qt::LeftButton, {}, from);
    // A Qt move event has no changing button; the held one is given in the buttons argument. The
    // left button there is what makes this a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), window.mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, {});
    // sendEvent delivers before it returns, so the move has been handled when the release follows.
    QApplication::sendEvent(&window, &move);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, to);
    // Seven steps lie between the first and last rays, so 154 / 7 = 22. Rounding both mouse points
    // to whole pixels shifts their angles slightly, and a seventh of that reaches the difference,
    // hence the tolerance.
    EXPECT_NEAR(*state.DifferenceAngle(), 22, 0.3);
    // Dragging the last ray spreads the fan and must not turn it as a whole.
    EXPECT_EQ(*state.FirstAngle(), 0.0);
    EXPECT_EQ(Control<QLineEdit>(window, Id::kDifferenceEdit)->text(), "22");
    EXPECT_NEAR(GetProfileDouble("RenderSeries", "DifferenceAngle", 0, -360, 360), 22, 0.3);
    EXPECT_NE(window.DialImage(), image);

    // Start and End: the angle rows, no dial rays.
    Control<QAbstractButton>(window, Id::kModeButtons[StartAndEnd])->click();
    EXPECT_EQ(state.Mode(), StartAndEnd);
    EXPECT_TRUE(window.IsItemVisible(Id::kStart));
    EXPECT_TRUE(window.IsItemVisible(2161));
    EXPECT_FALSE(window.IsItemVisible(Id::kPanorama));
    EXPECT_EQ(m_posted.back(), Id::kCurrentViewChanged);
    auto* angleX = Control<QSlider>(window, 2154);
    ASSERT_NE(angleX, nullptr);
    angleX->setValue(300); // 30 degrees
    EXPECT_NEAR(state.StartView().x, 30, 1e-9);
    EXPECT_NEAR(GetProfileDouble("RenderSeries", "StartAngleX", 0, -360, 360), 30, 0.01);
    Control<QAbstractButton>(window, Id::kApplyButton)->click();
    EXPECT_EQ(m_posted.back(), Id::kApply);
}

// Hands the dialog pointers to its own two tables, so a colour set in `colours` is the one the
// channel buttons can find. Ownership stays here, and the pointers hold only as long as the pipe
// does.
class ThresholdPipe final : public CImagePipe {
public:
    bool GetChannelDisplayTable(CChannelDisplayTable*& t) override {
        t = &display;
        return true;
    }
    bool GetChannelColorTable(CChannelColorTable*& t) override {
        t = &colours;
        return true;
    }
    CChannelDisplayTable display;
    CChannelColorTable colours;
};

TEST_F(DialogWindowTest, ThresholdButtonsCarryTheChannelColourAndTheSliderEditsTheChannel) {
    namespace Id = RenderThresholdControlId;
    // Declared before the state that is given its address, so it is destroyed after it.
    ThresholdPipe pipe;
    // Only the middle byte is set, so the colour is green whether red or blue comes first in the
    // word.
    ASSERT_TRUE(pipe.colours.SetChannelColor(1, 0x00FF00));
    CRenderThresholdDialog state;
    state.ImagePipe().SetPeer(&pipe);
    // Three channels give buttons 0 to 2 and leave button 3 hidden, as checked below.
    ASSERT_TRUE(state.LoadThresholds(3));
    CRenderThresholdDialogWindow window(state, &m_owner);
    ASSERT_TRUE(window.CreateWindow());
    ASSERT_NO_FATAL_FAILURE(Offer(state));
    EXPECT_EQ(window.windowTitle(), "Threshold");
    for (unsigned id : {Id::kChannelButtons[0], Id::kChannelButtons[2], Id::kAllChannels})
        EXPECT_TRUE(window.IsItemVisible(id)) << id;
    EXPECT_FALSE(window.IsItemVisible(Id::kChannelButtons[3]));

    // The bar: 10 pixels narrower than the button, 8 high, in the channel's colour.
    QWidget* second = platform::findControl(&window, int(Id::kChannelButtons[1]));
    // grab() renders the button in its own coordinates, so the bar's rectangle is computed from a
    // button at 0, 0. The bar's centre is then used directly as an image pixel, which presumes a
    // device pixel ratio of 1.
    const QImage face = second->grab().toImage();
    const QRect bar = ColorBarRect(QRect(QPoint(0, 0), second->size()));
    EXPECT_EQ(bar.width(), second->width() - 10);
    EXPECT_EQ(bar.height(), 8);
    EXPECT_EQ(QColor(face.pixel(bar.center())), QColor(0, 255, 0));

    Control<QAbstractButton>(window, Id::kChannelButtons[1])->click();
    EXPECT_EQ(state.CurrentChannel(), 1);
    // Drops whatever the channel click posted, because the last check compares the whole list and
    // so demands exactly one post for the edit.
    m_posted.clear();
    auto* edit = Control<QLineEdit>(window, Id::kEdit);
    edit->setFocus();
    // With the old text selected the typed digits replace it; otherwise they would be added to it.
    edit->selectAll();
    QTest::keyClicks(edit, "35");
    QTest::keyClick(edit, Qt::Key_Return);
    // The edit takes percent and the state holds a fraction: 35 becomes 0.35. Channel 0 must keep
    // its 0.2, since only the current channel is edited.
    EXPECT_NEAR(state.GetThreshold(1), 0.35, 1e-9);
    EXPECT_EQ(state.GetThreshold(0), 0.2);
    CSafeString stored;
    // Profile entries count channels from 1, so channel index 1 is kept under Threshold2.
    ASSERT_TRUE(GetProfileStringValue(stored, "3D", "Threshold2", ""));
    EXPECT_STREQ(stored.GetString(), "0.3500");
    EXPECT_EQ(m_posted, std::vector<std::int32_t>{Id::kThresholdChanged});
}

} // namespace
} // namespace ostra
