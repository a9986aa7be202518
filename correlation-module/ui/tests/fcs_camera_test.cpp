// The camera wrapper over the stand-in camera control, called by DISPID: the picture's size, the
// live picture's start (its one mode) and stop, the host resize asked for after the window was
// shown, the close and error events, and what is left once the dialog destroyed the picture or
// let the wrapper go.
#include <correlation-module/ui/fcs_camera.h>
#include <correlation-module/ui/fcs_camera_control.h>

#include <platform/automation/hresult.h>

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <stdexcept>
#include <vector>

namespace fluctor {
namespace {

using platform::ComPtr;
using platform::Variant;

class CameraTest : public testing::Test {
protected:
    CameraTest() {
        control->Widget()->setParent(host.get());
        control->Widget()->move(10, 20);
        host->show();
        for (const platform::DispId event :
             {CCamera::kEventResizeHost, CCamera::kEventCloseHost, CCamera::kEventError})
            EXPECT_TRUE(camera.Connect(event, [this, event](ControlEventArgs args) {
                std::vector<std::int32_t> values;
                for (const Variant& arg : args)
                    values.push_back(arg.toI4().valueOr(-99));
                fired.emplace_back(event, values);
            }));
    }

    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    ComPtr<CFcsCameraControl> control = platform::makeCom<CFcsCameraControl>();
    CCamera camera{control};
    std::vector<std::pair<platform::DispId, std::vector<std::int32_t>>> fired;
};

TEST_F(CameraTest, LiveInModeThreeOnlyAndTheHostAskedToFitThePicture) {
    // The control serves every row of its interface, with the kinds the rows declare.
    const platform::Status served = CFcsCameraControl::dispatchMap().validate();
    EXPECT_TRUE(served.ok()) << served.message();
    std::int32_t width = 0, height = 0;
    camera.GetPictureSize(width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);

    camera.WindowShown();
    camera.StartLive(CCamera::kLiveMode);
    CFcsCameraWidget* picture = control->Widget();
    EXPECT_TRUE(picture->IsLive());
    QTRY_VERIFY_WITH_TIMEOUT(picture->Frame() >= 2, 20000); // the picture moves
    camera.StopLive();
    EXPECT_FALSE(picture->IsLive());

    camera.StartLive(7);
    EXPECT_FALSE(picture->IsLive());
    EXPECT_EQ(camera.ErrorDescription(), "The camera has no live mode 7.");
    const std::vector<std::pair<platform::DispId, std::vector<std::int32_t>>> expected{
        {2, {10, 20, 330, 260}}, {4, {}}};
    EXPECT_EQ(fired, expected);
    EXPECT_FALSE(camera.Connect(1, [](ControlEventArgs) {}));
}

TEST_F(CameraTest, ADoubleClickOrReturnAsksTheHostToCloseUntilTheWrapperLeaves) {
    QTest::mouseDClick(control->Widget(), Qt::LeftButton);
    QTest::keyClick(control->Widget(), Qt::Key_Return);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].first, CCamera::kEventCloseHost);
    EXPECT_EQ(fired[1].first, CCamera::kEventCloseHost);

    // A handler that throws fails only its own event.
    camera.Connect(CCamera::kEventCloseHost,
                   [](ControlEventArgs) { throw std::runtime_error("x"); });
    QTest::keyClick(control->Widget(), Qt::Key_Return);

    camera.Attach(nullptr);
    QTest::keyClick(control->Widget(), Qt::Key_Return);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(CameraTest, CallsFailNamingTheMemberOnceTheDialogDestroyedThePicture) {
    host.reset();
    EXPECT_EQ(control->Widget(), nullptr);
    try {
        camera.StartLive();
        FAIL() << "no failure";
    } catch (const platform::DispatchException& e) {
        EXPECT_EQ(e.source(), "ICamera.StartLive") << e.what();
        EXPECT_EQ(e.code(), platform::E_FAIL);
    }
    CCamera unbound;
    std::int32_t width = 5, height = 5;
    unbound.GetPictureSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_NO_THROW(unbound.StartLive());
}

} // namespace
} // namespace fluctor
