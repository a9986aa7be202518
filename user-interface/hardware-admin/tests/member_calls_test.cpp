// Calls by member name: one name lookup per class of object and member, arguments and answers
// of the row's types, and failures as run-time errors.
#include <user-interface/hardware-admin/member_calls.h>
#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>
#include <user-interface/shell/shell_state.h>

#include <gtest/gtest.h>

namespace kyr710 {
namespace {

using mavik::IServo;
using test_support::FakeCallLog;
using test_support::FakeDevice;
using V = platform::Variant;

TEST(MemberCallsTest, ANameIsAskedOncePerClassNotOncePerObject) {
    auto log = std::make_shared<FakeCallLog>();
    auto first = platform::makeCom<FakeDevice>(log, "S1", mavik::kServoInterface.rows);
    auto second = platform::makeCom<FakeDevice>(log, "S2", mavik::kServoInterface.rows);
    auto laser = platform::makeCom<FakeDevice>(log, "L1", mavik::kLaserInterface.rows);
    first->values["lValue"] = V(std::int32_t{5});
    second->values["lValue"] = V(std::int32_t{6});
    laser->values["bIsBusy"] = V(std::int16_t{1});

    MemberNames names;
    const ClassCalls servos(names, mavik::kServoInterface.interfaceName);
    const ClassCalls lasers(names, mavik::kLaserInterface.interfaceName);
    EXPECT_EQ(servos.Call<IServo::lValue>(Object(first)), 5);
    EXPECT_EQ(servos.Call<IServo::lValue>(Object(second)), 6);
    EXPECT_EQ(servos.Call<IServo::lValue>(Object(first)), 5);
    EXPECT_EQ(servos.Call<IServo::bIsBusy>(Object(second)), 0);
    EXPECT_EQ(lasers.Call<mavik::ILaser::bIsBusy>(Object(laser)), 1);
    // lValue asked of the first servo, bIsBusy of the second, bIsBusy of the laser's class.
    EXPECT_EQ(first->resolved + second->resolved, 2);
    EXPECT_EQ(laser->resolved, 1);
    EXPECT_EQ(names.Size(), 3U);
}

TEST(MemberCallsTest, ArgumentsGoAsTheRowDeclaresThemAndWritesStoreTheValue) {
    auto log = std::make_shared<FakeCallLog>();
    auto servo = platform::makeCom<FakeDevice>(log, "S1", mavik::kServoInterface.rows);
    MemberNames names;
    const ClassCalls calls(names, mavik::kServoInterface.interfaceName);
    // An integer given for a double property, a double for an integer one.
    calls.Put<IServo::dPosition>(Object(servo), 3);
    calls.Put<IServo::lValue>(Object(servo), 41.6);
    EXPECT_EQ(servo->values["dPosition"].type(), platform::VarType::R8);
    EXPECT_EQ(servo->values["lValue"], V(std::int32_t{42}));
    EXPECT_EQ(servo->Calls(), (std::vector<std::string>{"dPosition=3", "lValue=42"}));
}

TEST(MemberCallsTest, FailuresAreRunTimeErrorsNamingTheMember) {
    auto log = std::make_shared<FakeCallLog>();
    auto servo = platform::makeCom<FakeDevice>(log, "S1", mavik::kServoInterface.rows);
    servo->failing.insert("dPosition");
    servo->values["strName"] = V("not a number");
    MemberNames names;
    const ClassCalls calls(names, mavik::kServoInterface.interfaceName);
    const auto message = [](const auto& action) {
        try {
            action();
        } catch (const platform::DispatchException& error) {
            return error.description();
        }
        return std::string("no error");
    };
    EXPECT_NE(
        message([&] { (void)calls.Call<IServo::dPosition>(Object(servo)); }).find("dPosition"),
        std::string::npos);
    EXPECT_NE(message([&] { (void)calls.Call<IServo::lValue>(Object()); }).find("lValue"),
              std::string::npos);
    // An answer that is not of the row's type.
    servo->values["dMotorIncrement"] = V("fast");
    EXPECT_NE(message([&] {
                  (void)calls.Call<IServo::dMotorIncrement>(Object(servo));
              }).find("dMotorIncrement"),
              std::string::npos);
    // A name the object does not know is not kept.
    const ClassCalls other(names, "IOther");
    EXPECT_NE(message([&] {
                  (void)other.Call<mavik::IHardware::pServos>(Object(servo));
              }).find("pServos"),
              std::string::npos);
    EXPECT_EQ(names.Size(), 2U);
}

} // namespace
} // namespace kyr710
