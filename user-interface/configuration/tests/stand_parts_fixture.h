// A stand of fake parts behind the shell state's lamp, servo, shutter and filter-set proxies, for
// the tests of the stand setters, the transmission table and the stand window's model: every
// write lands in one log, in order.
#pragma once

#include <user-interface/configuration/tests/fake_stand_parts.h>
#include <user-interface/shell/shell_state.h>

#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_light_object_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kyr710::test_support {

using Lamps = kyr7vba::IMavikLamps;
using Servos = kyr7vba::IMavikServos;
using Shutters = kyr7vba::IMavikShutters;
using Sets = kyr7vba::IMavikFilterSets;
using Revolver = kyr7vba::IMavikObjectiveRevolver;

// Puts fake lamps, servos, shutters, filter sets and an objective revolver behind a shell state,
// so that tests can run the real stand code without hardware. The constructor makes the five
// proxies through Make, which hands each the same write log and registers it in the state. The
// helpers then fill named parts with the member values the code under test will read. Each returns
// the part by reference, so a test can alter single values afterwards.
class StandPartsFixture : public ::testing::Test {
protected:
    StandPartsFixture() {
        lamps = Make<Lamps>(HardwareProxy::Lamps);
        servos = Make<Servos>(HardwareProxy::Servos);
        shutters = Make<Shutters>(HardwareProxy::Shutters);
        sets = Make<Sets>(HardwareProxy::FilterSets);
        revolver = Make<Revolver>(HardwareProxy::ObjectiveRevolver);
    }

    // A filter wheel of that kind whose filters have these transmissions; filter k stands at
    // position k + 1 and is named "F<k>".
    FakeStandParts::Part& Wheel(const std::string& name, std::int32_t kind,
                                const std::vector<double>& transmissions,
                                std::int32_t position = 1) {
        // A second call with the same name changes the existing part instead of adding another.
        FakeStandParts::Part& wheel = sets->parts[name];
        wheel.values[Sets::FilterSetKind.id] = platform::Variant(kind);
        wheel.values[Sets::FilterSetPosition.id] = platform::Variant(position);
        wheel.values[Sets::FilterSetFilterCount.id] =
            platform::Variant(static_cast<std::int32_t>(transmissions.size()));
        // Filter indices count from 0 but positions from 1: {1, 0.5} gives filter 0 with
        // transmission 1 at position 1 and filter 1 with 0.5 at position 2. The default position 1
        // therefore selects filter 0. An empty list gives a wheel with a count of 0.
        for (std::size_t k = 0; k < transmissions.size(); ++k) {
            const auto index = static_cast<std::int32_t>(k);
            wheel.indexed[Sets::FilterTransmission.id][index] = platform::Variant(transmissions[k]);
            wheel.indexed[Sets::FilterPosition.id][index] = platform::Variant(index + 1);
            wheel.indexed[Sets::FilterName.id][index] =
                platform::Variant("F" + std::to_string(index));
        }
        return wheel;
    }

    // The value range comes before the position range, and all five numbers are doubles, so
    // swapped arguments still compile. Nothing here checks that the position lies within either
    // range.
    FakeStandParts::Part& Servo(const std::string& name, double position, double minValue,
                                double maxValue, double minPosition, double maxPosition) {
        FakeStandParts::Part& servo = servos->parts[name];
        servo.values[Servos::Position.id] = platform::Variant(position);
        servo.values[Servos::MinValue.id] = platform::Variant(minValue);
        servo.values[Servos::MaxValue.id] = platform::Variant(maxValue);
        servo.values[Servos::MinPosition.id] = platform::Variant(minPosition);
        servo.values[Servos::MaxPosition.id] = platform::Variant(maxPosition);
        return servo;
    }

    FakeStandParts::Part& Lamp(std::int16_t on, std::int16_t remote, bool k3200) {
        FakeStandParts::Part& lamp = lamps->parts["HAL"];
        lamp.values[Lamps::OnOff.id] = platform::Variant(on);
        lamp.values[Lamps::Remote.id] = platform::Variant(remote);
        lamp.values[Lamps::Lamp3200K.id] = platform::Variant(k3200);
        // The voltage and the percentage agree: 6 is half of the range from 0 to 12, hence 50
        // percent. A test that changes one may need to change the other.
        lamp.values[Lamps::Voltage.id] = platform::Variant(6.0);
        lamp.values[Lamps::MinOutputVoltage.id] = platform::Variant(0.0);
        lamp.values[Lamps::MaxOutputVoltage.id] = platform::Variant(12.0);
        lamp.values[Lamps::IntensityPercent.id] = platform::Variant(50.0);
        return lamp;
    }

    FakeStandParts::Part& Shutter(const std::string& name, std::int32_t position) {
        FakeStandParts::Part& shutter = shutters->parts[name];
        shutter.values[Shutters::Position.id] = platform::Variant(position);
        // Shutters start out motorised; a test that needs another kind changes this through the
        // returned reference.
        shutter.values[Shutters::IsMotorized.id] = platform::Variant(true);
        return shutter;
    }

    ShellState state;
    // Initialised before the constructor body runs, so it exists when Make passes it to the
    // proxies. Sharing one log keeps the order of writes across different parts.
    std::shared_ptr<FakeStandParts::Writes> writes = std::make_shared<FakeStandParts::Writes>();
    platform::ComPtr<FakeStandParts> lamps, servos, shutters, sets, revolver;

private:
    template <class Rows>
    platform::ComPtr<FakeStandParts> Make(HardwareProxy which) {
        auto proxy = platform::makeCom<FakeStandParts>(writes, Rows::Exist, Rows::Select,
                                                       MemberNames<Rows>());
        // The state and the fixture hold the same object, so parts changed later through the
        // fixture are seen by code that goes through the state.
        state.proxy(which) = proxy;
        return proxy;
    }
};

} // namespace kyr710::test_support
