// The stage and focus panels' windows offscreen over their models on fake devices: the map's
// menu on a person's right click, the marks and cross hair it paints, and the focus panel's
// controls during a z-section.
#include <user-interface/hardware-admin/ui/focus_panel.h>
#include <user-interface/hardware-admin/ui/stage_panel.h>

#include <user-interface/hardware-admin/tests/admin_fixture.h>
#include <user-interface/hardware-admin/tests/fake_stage.h>

#include <hardware-control/interface/focus_interface.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

namespace kyr710 {
namespace {

using V = platform::Variant;

class StagePanelWindowTest : public test_support::AdminFixture {
protected:
    StagePanelWindowTest() {
        shared.adminPanelReady = true;
        window.show();
        const FlagCleared refreshing(shared.adminPanelReady);
        model.Choose({Object(fake.device), "Stage"});
    }
    // A person's click in the map at a point in map units.
    void ClickMap(Qt::MouseButton button, QPointF mapPoint) {
        const QPoint at = window.Stage_Area->ToWidget(mapPoint).toPoint();
        QTest::mousePress(window.Stage_Area, button, {}, at);
        QTest::mouseRelease(window.Stage_Area, button, {}, at);
    }
    QImage Map() const { return window.Stage_Area->grab().toImage(); }

    test_support::FakeStage fake{log};
    StagePanelModel model{state, shared};
    StagePanel window{nullptr, model};
};

TEST_F(StagePanelWindowTest, ARightClickOpensTheMenuWhoseItemsSetAndVisitMarksDrawnAsCircles) {
    ClickMap(Qt::LeftButton, {20000, 20000});
    EXPECT_FALSE(window.mnuPopup_Stage->isVisible());
    ClickMap(Qt::RightButton, {20000, 20000});
    ASSERT_TRUE(window.mnuPopup_Stage->isVisible());
    EXPECT_FALSE(window.mnuStageClear->isEnabled());
    EXPECT_TRUE(window.mnuStageMoveTo->isEnabled());
    window.mnuStageSet->trigger();
    window.mnuPopup_Stage->hide();
    ASSERT_EQ(fake.marks.size(), 1U);
    EXPECT_EQ(window.Stage_Nb_MF->text(), "1");

    // The circle's rim is painted, its centre left white.
    window.Stage_MinRadius->setValue(5000);
    const QImage map = Map();
    const QPointF centre = window.Stage_Area->ToWidget({20000, 20000});
    const QPointF rim = window.Stage_Area->ToWidget({25000, 20000});
    EXPECT_EQ(map.pixelColor(centre.toPoint()), QColor(Qt::white));
    bool rimPainted = false;
    for (int dx = -1; dx <= 1; ++dx)
        rimPainted |= map.pixelColor(rim.toPoint() + QPoint(dx, 0)) != QColor(Qt::white);
    EXPECT_TRUE(rimPainted);

    // The cross hair follows the slider, inverted over the white map.
    const QPointF cross = window.Stage_Area->ToWidget({model.Shown().map.crossX, 10000});
    EXPECT_EQ(Map().pixelColor(cross.toPoint()), QColor(Qt::black));

    ClickMap(Qt::RightButton, {model.Shown().map.marks[0].x + 20, 20000});
    ASSERT_TRUE(window.mnuPopup_Stage->isVisible());
    EXPECT_TRUE(window.mnuStageClear->isEnabled());
    window.mnuStageMoveTo->trigger();
    window.mnuPopup_Stage->hide();
    EXPECT_EQ(fake.position, fake.marks[0]);
}

class FocusPanelWindowTest : public test_support::AdminFixture {
protected:
    FocusPanelWindowTest() {
        shared.adminPanelReady = true;
        for (const char* member : {"dPosition", "dUpperLimit", "dLowerLimit", "dFocusStep"})
            focus->values[member] = V(100.0);
        focus->values["dLowerLimit"] = V(-100.0);
        focus->values["bIsBusy"] = V(std::int16_t{0});
        window.show();
        const FlagCleared refreshing(shared.adminPanelReady);
        model.Choose({Object(focus), "Focus"});
    }
    platform::ComPtr<test_support::FakeDevice> focus =
        platform::makeCom<test_support::FakeDevice>(log, "Focus", mavik::kFocusInterface.rows);
    FocusPanelModel model{state, shared};
    FocusPanel window{nullptr, model};
};

TEST_F(FocusPanelWindowTest, StartSectDisablesTheMovesUntilEndSectAndTypedLimitsAreSet) {
    EXPECT_EQ(window.Focus_ActPos->text(), "100.000");
    EXPECT_FALSE(window.Focus_Check_ConnectZdr->isEnabled());
    EXPECT_FALSE(window.Focus_ZSectStep->isEnabled());
    QTest::mouseClick(window.Focus_ZSectStart, Qt::LeftButton);
    EXPECT_FALSE(window.Focus_Slider_Position->isEnabled());
    EXPECT_FALSE(window.Focus_SetPosition->isEnabled());
    EXPECT_TRUE(window.Focus_ZSectStep->isEnabled());
    QTest::mouseClick(window.Focus_ZSectFinish, Qt::LeftButton);
    EXPECT_TRUE(window.Focus_SetPosition->isEnabled());

    window.Focus_UpperLimit->selectAll();
    QTest::keyClicks(window.Focus_UpperLimit, "50");
    QTest::mouseClick(window.Focus_SetLimits, Qt::LeftButton);
    EXPECT_EQ(focus->values["dPosition"].toR8().valueOr(0), 50);
    EXPECT_EQ(window.Focus_Slider_Position->value(), -50);
    EXPECT_EQ(window.Focus_Sollposition->text(), "50.00");
}

} // namespace
} // namespace kyr710
