// The 3-D render bar's window in a frame: the stored texture mode shows its speed slider at the
// stored speed, each step of a dragged slider reaches the frame and the profile, a click on a
// surface mode swaps the sliders, and a tall bar keeps "Fast" above its foot.
#include <data-server/panels/bars/ui/render3d_dialog_bar_window.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/ui/binding_host.h>

#include <platform/registry/registry.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/tests/classic_palette.h>

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QSlider>
#include <QTest>

#include <memory>
#include <vector>

namespace ostra {
namespace {

using namespace Render3dBarId;
using platform::testing::WaitProcessingEvents;

// Keeps the ids of the commands that reach the frame in their order of arrival, so that a test can
// compare both how many came and which.
class Render3dFrame final : public QMainWindow, public CommandReceiver {
public:
    int onCommand(unsigned id, int, QWidget*) override {
        commands.push_back(std::int32_t(id));
        return 1;
    }
    std::vector<std::int32_t> commands;
};

class Render3dWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        // The mode and speed are stored before the bar and its window are made, so that both start
        // from these values and not from defaults.
        ASSERT_TRUE(WriteProfileLong("3D", "RenderMode", kTexture));
        ASSERT_TRUE(WriteProfileLong("3D", "SpeedTransparency", 6));
        state = std::make_unique<CRender3dDialogBar>();
        // A queued call hands the command over on a later pass of the event loop, after the
        // control's own handler has returned. Tests therefore have to process events before they
        // look at the frame's list.
        state->SetCommandTarget([this](std::int32_t id) {
            QMetaObject::invokeMethod(
                &frame, [this, id] { frame.onCommand(unsigned(id), 0, nullptr); },
                Qt::QueuedConnection);
        });
        ASSERT_TRUE(state->FillStrips(EveryBarResource()));
        window = new CRender3dDialogBarWindow(*state);
        ASSERT_TRUE(window->Create(&frame, platform::WS_VISIBLE, 0));
        frame.setCentralWidget(window);
        frame.resize(200, 700);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        platform::testing::ProcessPostedEvents();
    }
    void TearDown() override {
        // The frame is hidden first; the store is then taken away while its folder still exists,
        // since the fixture's members are destroyed after TearDown.
        frame.hide();
        SetProfileStore(nullptr);
    }

    platform::testing::ClassicPalette palette;
    testing::TempFolder m_folder;
    std::unique_ptr<CRender3dDialogBar> state;
    // Declared after the bar's state and so destroyed before it: the window, a child of the frame,
    // holds a reference to that state.
    Render3dFrame frame;
    CRender3dDialogBarWindow* window = nullptr; // owned by the frame
};

TEST_F(Render3dWindow, TheTextureSliderShowsAtTheStoredSpeedAndPostsEachStep) {
    QSlider* texture = window->Slider(kTransparencySpeedSlider);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->isVisible());
    EXPECT_FALSE(window->Slider(kSurfaceSpeedSlider)->isVisible());
    EXPECT_EQ(texture->value(), 6);
    // Drops whatever arrived while the window was being shown, so that the count below covers the
    // two steps alone.
    frame.commands.clear();
    // From 6, the values 7 and 8 are two real changes; QSlider reports nothing when it is set to
    // the value it already has.
    texture->setValue(7);
    texture->setValue(8);
    ASSERT_TRUE(WaitProcessingEvents([&] { return frame.commands.size() == 2; }));
    EXPECT_EQ(frame.commands,
              (std::vector<std::int32_t>{kTransparencySpeedSlider, kTransparencySpeedSlider}));
    EXPECT_EQ(GetProfileLong("3D", "SpeedTransparency", 0, 0, 9), 8);
    EXPECT_EQ(state->GetSpeed(), 8);
    // The label ends 4 pixels above the bar's foot and the slider 4 pixels above the label: in a
    // bar 700 high the label's bottom is at 696.
    EXPECT_EQ(window->Placed().fastLabel.bottom, window->height() - 4) << "a tall bar";
    EXPECT_EQ(window->Placed().slider.bottom, window->Placed().fastLabel.top - 4);
}

TEST_F(Render3dWindow, ATriangleClickSwapsTheSlidersAndEnablesThreshold) {
    CKyrToolbarControl* surface = window->StripWindow(Render3dStrip::Surface);
    // The threshold button is off in texture mode; the same check after the click shows that the
    // surface mode turned it on.
    EXPECT_EQ(surface->IsEnabled(kThreshold), 0);
    QRect triangle;
    ASSERT_TRUE(surface->GetButtonRectById(kTriangle, triangle));
    // The click is sent to the frame's native window, so the button's centre is mapped from the
    // strip's coordinates to the frame's.
    QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {},
                      surface->mapTo(&frame, triangle.center()));
    platform::testing::ProcessPostedEvents();
    EXPECT_EQ(state->IsTriangleSurface(), 1);
    EXPECT_EQ(state->IsTextureTransparency(), 0);
    EXPECT_EQ(window->StripWindow(Render3dStrip::Transparency)->GetCheck(kTexture), 0);
    EXPECT_TRUE(window->Slider(kSurfaceSpeedSlider)->isVisible());
    EXPECT_FALSE(window->Slider(kTransparencySpeedSlider)->isVisible());
    EXPECT_EQ(surface->IsEnabled(kThreshold), 1);
    ASSERT_TRUE(WaitProcessingEvents([&] { return !frame.commands.empty(); }));
    // The list is not cleared in this test, so just its last entry is compared.
    EXPECT_EQ(frame.commands.back(), kTriangle);
    EXPECT_EQ(GetProfileLong("3D", "RenderMode", 0, 0, 0xFFFFFF), kTriangle);
}

} // namespace
} // namespace ostra
