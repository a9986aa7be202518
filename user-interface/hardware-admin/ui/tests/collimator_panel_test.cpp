// The collimator panel's window offscreen over its model on fake hardware: what it draws after a
// choice, a person's drag of the slider, and clicks on its two moves.
#include <user-interface/hardware-admin/ui/collimator_panel.h>

#include <user-interface/hardware-admin/tests/collimator_panel_fixture.h>
#include <user-interface/hardware-admin/ui/tests/slider_drag.h>

#include <platform/ui/noninteractive.h>
#include <platform/ui/ole_color.h>
#include <platform/ui/tests/cut_texts.h>

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using Strings = std::vector<std::string>;
using V = platform::Variant;

// Puts the window over the fixture's model and checks both directions: what a choice or a device
// event makes it show, and what a drag or a click writes to the fake devices. The controls are
// disabled until Choose, so each test calls it before using them. Writes are read from the log,
// which is cleared between steps so that each list covers one action.
class CollimatorPanelWindowTest : public test_support::CollimatorPanelFixture {
protected:
    CollimatorPanelWindowTest() {
        platform::setNonInteractive(true);
        // The dialog log isn't part of the fixture; a message left by an earlier test could
        // otherwise meet the check on the last dialog.
        platform::clearDialogLog();
        AddTrack("A_VIS", "");
        window.show();
    }

    // Built after the base fixture's `panel`, to which it refers, and destroyed before it. It has
    // no parent that could delete it.
    CollimatorPanel window{nullptr, panel};
};

TEST_F(CollimatorPanelWindowTest, TheWindowIsDisabledUntilAChoiceAndThenDrawsIt) {
    EXPECT_TRUE(panel.Initialised());
    EXPECT_FALSE(window.SldSrv->isEnabled() || window.BtnDef->isEnabled() ||
                 window.BtnOpt->isEnabled());
    pmt1->values["bOn"] = V(std::int16_t{0});
    Choose(visible);
    EXPECT_TRUE(window.SldSrv->isEnabled() && window.BtnDef->isEnabled() &&
                window.BtnOpt->isEnabled());
    EXPECT_EQ(window.SldSrv->value(), 400);
    EXPECT_EQ(window.EdtMin->text(), "0");
    EXPECT_EQ(window.EdtMax->text(), "2000");
    EXPECT_EQ(window.EdtDefCol->text(), "500");
    EXPECT_EQ(window.EdtDefPH1Z->text(), "7");
    EXPECT_EQ(window.StaSrv->Text(), "ready");
    EXPECT_EQ(platform::foreColor(*window.EdtPH1ZVal), 0x000000FFu);
    EXPECT_EQ(platform::testing::CutTexts(window), Strings{});
}

TEST_F(CollimatorPanelWindowTest, ADragWritesTheTracksAndTheButtonsMoveTheHardware) {
    Choose(visible);
    log->clear();
    // 0.9 of the range 0 to 2000 is about 1800. The check asks only for more than 1500, as the
    // exact landing point depends on the slider's pixel geometry.
    test_support::DragThumb(*window.SldSrv, 0.9);
    const Strings writes = TrackWrites();
    ASSERT_FALSE(writes.empty());
    const std::int32_t last = static_cast<std::int32_t>(window.SldSrv->value());
    // A drag may write several positions on its way, so only the last is compared with the slider.
    EXPECT_EQ(writes.back(), "Track0.Collimator1Position=" + std::to_string(last));
    EXPECT_GT(last, 1500);
    // The drag reaches the track but not the collimator device, whose value is first written by
    // the button below.
    EXPECT_EQ(Writes(visible), Strings{});
    EXPECT_EQ(window.StaSrv->Text(), "busy");

    log->clear();
    QTest::mouseClick(window.BtnDef, Qt::LeftButton);
    EXPECT_EQ(Writes(ph1z), Strings{"lValue=7"});
    EXPECT_EQ(Writes(visible), Strings{"lValue=500"});

    // The device reports the 500 it was sent to, which ends the busy state and brings the slider
    // there.
    Event("A_VIS", 500);
    EXPECT_EQ(window.StaSrv->Text(), "ready");
    EXPECT_EQ(window.SldSrv->value(), 500);

    // A servo running: the message, nothing moved.
    ph1z->values["bIsBusy"] = V(std::int16_t{1});
    log->clear();
    QTest::mouseClick(window.BtnOpt, Qt::LeftButton);
    // The list has no "lValue" entry, which is how the test sees that the collimator was not sent
    // anywhere.
    EXPECT_EQ(Writes(visible), Strings{"AllowOptimalPos"});
    const auto dialogs = platform::dialogLog();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().text, "A servo is running :\nplease wait and try it again");
}

} // namespace
} // namespace kyr710
