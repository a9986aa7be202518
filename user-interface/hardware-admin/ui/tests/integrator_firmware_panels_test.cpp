// The integrator and firmware parameter panels' windows offscreen over their models on fake
// hardware, used as a person uses them: keys typed into the time and value boxes, a click on
// "Calibrate" and on "Write", the focus moved away; what the integrator window hides without the
// automation root; and that no caption is cut.
#include <user-interface/hardware-admin/ui/firmware_params_panel.h>
#include <user-interface/hardware-admin/ui/integrator_panel.h>

#include <user-interface/hardware-admin/tests/integrator_panel_fixture.h>

#include <hardware-control/interface/firmware_parameter_interface.h>

#include <platform/ui/noninteractive.h>
#include <platform/ui/tests/cut_texts.h>

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeDevice;
using test_support::Strings;
using V = platform::Variant;

class IntegratorWindowTest : public test_support::IntegratorPanelFixture {
protected:
    IntegratorWindowTest() { platform::setNonInteractive(true); }
    static std::string Text(const QWidget* control) {
        if (const auto* box = qobject_cast<const QLineEdit*>(control))
            return box->text().toStdString();
        return qobject_cast<const QLabel*>(control)->text().toStdString();
    }
    double LastWrittenTime() const {
        double seconds = -1;
        for (const auto& call : *log)
            if (call.member == "dIntegrationTime" && call.kind == platform::InvokeKind::PropertyPut)
                seconds = call.args.back().toR8().value();
        return seconds;
    }
};

TEST_F(IntegratorWindowTest, TypedTimesAreWrittenOrTakenBackKeyByKey) {
    IntegratorPanel window{nullptr, model};
    window.show();
    Choose();
    EXPECT_EQ(Text(window.ITime), "99");
    EXPECT_EQ(Text(window.Mode), "C");
    window.ITime->selectAll();
    QTest::keyClicks(window.ITime, "2.05");
    EXPECT_EQ(Text(window.ITime), "2.05");
    EXPECT_NEAR(LastWrittenTime(), 2.05e-6, 1e-15);
    QTest::keyClick(window.ITime, Qt::Key_5); // a third decimal
    EXPECT_EQ(Text(window.ITime), "2.05");
    log->clear();
    QTest::keyClicks(window.ITime, "x");
    EXPECT_EQ(Text(window.ITime), "2.05");
    EXPECT_EQ(LastWrittenTime(), -1);

    QTest::mouseClick(window.ModeBin, Qt::LeftButton, {}, QPoint(7, window.ModeBin->height() / 2));
    EXPECT_EQ(Text(window.Mode), "00001100");
    EXPECT_EQ(platform::testing::CutTexts(window), Strings{});
}

TEST_F(IntegratorWindowTest, CalibrateShowsTheSlopesAndOffsetsAndWithoutTheRootIsHidden) {
    IntegratorPanel window{nullptr, model};
    window.show();
    Choose();
    EXPECT_FALSE(window.CmdCancel->isEnabled());
    QTest::mouseClick(window.Calibrate, Qt::LeftButton);
    EXPECT_EQ(modes.size(), 8U);
    EXPECT_EQ(Text(window.Lk[0]), "3.60");
    EXPECT_EQ(Text(window.Lk[3]), "97.68");
    EXPECT_EQ(Text(window.Lb[1]), "-0.02");
    EXPECT_EQ(Text(window.IntegratorMode), "&H9");
    EXPECT_TRUE(window.Calibrate->isEnabled());
    EXPECT_FALSE(window.CmdCancel->isEnabled());

    state.kyr7 = nullptr;
    Choose();
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             window.Calibrate, window.CmdCancel, window.IntegratorMode, window.Lk[2], window.Lb[0],
             window.RangeHeadings[1], window.Label9, window.Label14})
        EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_TRUE(window.ITime->isVisible() && window.Mean->isVisible());
}

class FirmwareWindowTest : public test_support::AdminFixture {
protected:
    FirmwareWindowTest() {
        platform::setNonInteractive(true);
        shared.adminPanelReady = true;
        parameter = hardware->Item(mavik::kFirmwareParameterInterface, "Gain");
        parameter->values["lMaxValue"] = V(std::int32_t{255});
        parameter->values["lDefaultValue"] = V(std::int32_t{17});
        parameter->values["held"] = V(std::int32_t{42});
        FakeDevice* raw = parameter.get();
        parameter->handlers["bGetValue"] = [raw](std::span<V> args) {
            args[0].deref() = raw->values["held"];
            return V(std::int16_t{1});
        };
        parameter->handlers["bSetValue"] = [raw](std::span<V> args) {
            raw->values["held"] = V(args[0].deref().toI4().value() / 2 * 2); // even values only
            return V(std::int16_t{1});
        };
    }
    platform::ComPtr<FakeDevice> parameter;
    FirmwareParamsPanelModel model{shared};
};

TEST_F(FirmwareWindowTest, TypingLeavingTheBoxAndWriteShowWhatTheControllerHolds) {
    QWidget host;
    FirmwareParamsPanel window{&host, model};
    auto* other = new QLineEdit(&host);
    other->move(0, 300);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    {
        const FlagCleared refreshing(shared.adminPanelReady);
        model.Choose({Object(parameter), "Gain"});
    }
    EXPECT_EQ(window.MaxValue->text().toStdString(), "255");
    EXPECT_EQ(window.DefaultValue->text().toStdString(), "17");
    EXPECT_EQ(window.ValueText->text().toStdString(), "42");

    window.ValueText->setFocus();
    window.ValueText->selectAll();
    QTest::keyClicks(window.ValueText, "12,5");
    // The comma is taken back as it is typed; the 5 follows the 12.
    EXPECT_EQ(window.ValueText->text().toStdString(), "125");
    window.ValueText->selectAll();
    QTest::keyClicks(window.ValueText, "301");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(window.ValueText->text().toStdString(), "255");

    QTest::mouseClick(window.Parameter_Write, Qt::LeftButton);
    EXPECT_EQ(parameter->values["held"].toI4().value(), 254);
    EXPECT_EQ(window.ValueText->text().toStdString(), "254");
    EXPECT_EQ(platform::testing::CutTexts(window), Strings{});
}

} // namespace
} // namespace kyr710
