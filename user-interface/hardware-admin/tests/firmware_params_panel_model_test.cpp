// The firmware parameter panel without its window, on a fake parameter: what it shows after a
// choice, which texts the box refuses, the pull into the range when it loses the focus, and Write
// showing what the controller holds afterwards.
#include <user-interface/hardware-admin/firmware_params_panel_model.h>
#include <user-interface/hardware-admin/tests/admin_fixture.h>

#include <hardware-control/interface/firmware_parameter_interface.h>

#include <gtest/gtest.h>

#include <string>

namespace kyr710 {
namespace {

using test_support::FakeDevice;
using V = platform::Variant;

// Drives the panel's model against fake parameters whose handlers read and store one number,
// standing in for the controller. A test makes a parameter, chooses it, then types, leaves the box
// or writes, and compares the shown text with the last valid text and the held number. The model
// lives as long as the test, so text left by one step is the starting point of the next.
class FirmwareParamsPanelTest : public test_support::AdminFixture {
protected:
    // No form is loaded here to set the flag, so the fixture does it.
    FirmwareParamsPanelTest() { shared.adminPanelReady = true; }
    // A parameter from 0 to 255 whose controller holds `held` and takes what is set, within its
    // range and at most 200.
    platform::ComPtr<FakeDevice> Parameter(const char* name, std::int32_t held) {
        auto item = hardware->Item(mavik::kFirmwareParameterInterface, name);
        item->values["lMinValue"] = V(std::int32_t{0});
        item->values["lMaxValue"] = V(std::int32_t{255});
        item->values["lDefaultValue"] = V(std::int32_t{17});
        // Both handlers below use this entry as their store, so a test can read what arrived
        // without going through the model.
        item->values["held"] = V(held);
        // A ComPtr captured in the item's own handlers would make the item hold itself alive; the
        // raw pointer avoids that cycle.
        FakeDevice* raw = item.get();
        item->handlers["bGetValue"] = [raw](std::span<V> args) {
            args[0].deref() = raw->values["held"];
            return V(std::int16_t{1});
        };
        item->handlers["bSetValue"] = [raw](std::span<V> args) {
            // The cap lies below lMaxValue, so a number can be valid for the panel and still be
            // changed by the controller: 250 is held as 200.
            raw->values["held"] = V(std::min(args[0].deref().toI4().value(), std::int32_t{200}));
            return V(std::int16_t{1});
        };
        return item;
    }
    void Choose(const platform::ComPtr<FakeDevice>& item) {
        const FlagCleared refreshing(shared.adminPanelReady);
        model.Choose({Object(item), item->name()});
    }
    FirmwareParamsPanelModel model{shared};
};

TEST_F(FirmwareParamsPanelTest, AChoiceShowsTheRangeDefaultAndHeldValue) {
    Choose(Parameter("Gain", 42));
    EXPECT_EQ(model.Shown().minValue, "0");
    EXPECT_EQ(model.Shown().maxValue, "255");
    EXPECT_EQ(model.Shown().defaultValue, "17");
    EXPECT_EQ(model.Shown().value, "42");
    EXPECT_EQ(model.LastValueText(), "42");
}

// The cases run in order on one model, and a refused text brings back the previous one: "7 " shows
// "+7" from the case before it. A lone "-" may stand as the start of a number, but the last valid
// text remains "42".
TEST_F(FirmwareParamsPanelTest, TheBoxTakesWholeNumbersOnly) {
    Choose(Parameter("Gain", 42));
    const struct {
        const char* typed;
        const char* shown;
        const char* last;
    } cases[] = {
        {"12,5", "42", "42"}, {"", "42", "42"},   {"12.5", "42", "42"}, {"abc", "42", "42"},
        {"1e3", "42", "42"},  {"-", "-", "42"},   {"-4", "-4", "-4"},   {"300", "300", "300"},
        {"+7", "+7", "+7"},   {"7 ", "+7", "+7"},
    };
    for (const auto& c : cases) {
        model.EditValue(c.typed);
        EXPECT_EQ(model.Shown().value, c.shown) << c.typed;
        EXPECT_EQ(model.LastValueText(), c.last) << c.typed;
    }
}

TEST_F(FirmwareParamsPanelTest, LeavingTheBoxPullsTheNumberIntoTheRange) {
    Choose(Parameter("Gain", 42));
    // The "-" case depends on the one before it: with no number to pull into the range, the box
    // returns to 128.
    const struct {
        std::string typed;
        std::string shown;
    } cases[] = {{"300", "255"},
                 {"-4", "0"},
                 {"128", "128"},
                 {"-", "128"},
                 {std::string(400, '9'), "255"}, // beyond every double
                 {"-" + std::string(400, '9'), "0"}};
    for (const auto& c : cases) {
        model.EditValue(c.typed);
        model.ValueLostFocus();
        EXPECT_EQ(model.Shown().value, c.shown) << c.typed;
        EXPECT_EQ(model.LastValueText(), c.shown) << c.typed;
    }
}

// 250 is within the range, so leaving the box keeps it. Only reading the parameter again after the
// write can bring up 200.
TEST_F(FirmwareParamsPanelTest, WriteShowsWhatTheControllerHoldsAfterwards) {
    auto gain = Parameter("Gain", 42);
    Choose(gain);
    model.EditValue("250");
    model.ValueLostFocus();
    model.Write();
    EXPECT_EQ(gain->values["held"].toI4().value(), 200);
    EXPECT_EQ(model.Shown().value, "200");
    EXPECT_EQ(model.LastValueText(), "200");
    // A number beyond 32 bits is pulled into the range before it is sent.
    model.EditValue("99999999999");
    // The box has not lost the focus here, so Write itself has to do the pulling: 99999999999
    // becomes 255, which the controller caps at 200.
    model.Write();
    EXPECT_EQ(gain->values["held"].toI4().value(), 200);
}

TEST_F(FirmwareParamsPanelTest, AFailingReadKeepsThePreviousParametersText) {
    Choose(Parameter("Gain", 42));
    auto broken = Parameter("Offset", 5);
    // The failure is an answer of 0 with the argument left untouched, not an error status.
    broken->handlers["bGetValue"] = [](std::span<V>) { return V(std::int16_t{0}); };
    Choose(broken);
    EXPECT_EQ(model.Shown().value, "42");
    EXPECT_EQ(model.LastValueText(), "42");
    // A refused text also falls back to 42, so the failed choice left the last valid text usable.
    model.EditValue("x");
    EXPECT_EQ(model.Shown().value, "42");
}

} // namespace
} // namespace kyr710
