// A stage that keeps its marks and limits as mavik's does, for the stage panel's tests: a mark
// closer than the minimum distance (100 µm) to another is refused, lGetIndex finds the mark
// within that distance, moves go where they are sent.
#pragma once

#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>

#include <hardware-control/interface/stage_interface.h>

#include <platform/automation/safe_array.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace kyr710::test_support {

// Puts a stage's behaviour onto a FakeDevice by storing handlers that work on the marks, position
// and limits of this struct. A call made through device by member name ends in a handler, which
// reads or changes those fields, so a test can prepare them directly and check them after the
// panel has acted. Results go back as the return value or, for ReadPosition and GetMark, through
// the caller's argument variables. The handlers hold a pointer to this struct, so it must outlive
// the calls made through device.
struct FakeStage {
    using V = platform::Variant;
    explicit FakeStage(std::shared_ptr<FakeCallLog> log)
        : device(
              platform::makeCom<FakeDevice>(std::move(log), "Stage", mavik::kStageInterface.rows)) {
        auto& h = device->handlers;
        // Only answers reads; IndexNear compares with its own 100, so the two numbers have to
        // change together.
        device->values["MinMarkDist"] = V(100.0);
        device->values["bIsBusy"] = V(std::int16_t{0});
        device->values["lMotorSpeed"] = V(std::int32_t{1});
        // The coordinates go out through deref(), which reaches the variables behind the
        // arguments; the return value stays empty.
        h["ReadPosition"] = [this](std::span<V> args) {
            args[0].deref() = V(position[0]);
            args[1].deref() = V(position[1]);
            return V();
        };
        h["MoveToPosition"] = [this](std::span<V> args) {
            position = {args[0].deref().toR8().valueOr(NAN), args[1].deref().toR8().valueOr(NAN)};
            return V();
        };
        // An index outside the list makes at() throw std::out_of_range, which ends the call
        // without moving the stage.
        h["MoveToMark"] = [this](std::span<V> args) {
            position = marks.at(static_cast<std::size_t>(args[0].deref().toI4().valueOr(0)));
            return V();
        };
        h["lMarkCount"] = [this](std::span<V>) {
            return V(static_cast<std::int32_t>(marks.size()));
        };
        // One flat array with x and y in turn: marks (1, 2) and (3, 4) give 1, 2, 3, 4.
        h["vMarkPositions"] = [this](std::span<V>) {
            auto array = platform::SafeArray::create1D(
                platform::VarType::R8, static_cast<std::uint32_t>(2 * marks.size()));
            for (std::size_t i = 0; i < marks.size(); ++i) {
                array->data<double>()[2 * i] = marks[i][0];
                array->data<double>()[2 * i + 1] = marks[i][1];
            }
            return V(std::move(*array));
        };
        h["GetMark"] = [this](std::span<V> args) {
            const auto& m = marks.at(static_cast<std::size_t>(args[0].deref().toI4().valueOr(0)));
            args[1].deref() = V(m[0]);
            args[2].deref() = V(m[1]);
            return V(std::int16_t{1});
        };
        h["lGetIndex"] = [this](std::span<V> args) {
            return V(IndexNear(args[0].deref().toR8().valueOr(NAN),
                               args[1].deref().toR8().valueOr(NAN)));
        };
        // Answers the new mark's index, or -1 when refused. With a mark at (0, 0), (60, 79) is
        // about 99.2 away and refused, while (60, 80) is exactly 100 away and accepted.
        h["lAddMark"] = [this](std::span<V> args) {
            const double x = args[0].deref().toR8().valueOr(NAN);
            const double y = args[1].deref().toR8().valueOr(NAN);
            if (IndexNear(x, y) != -1)
                return V(std::int32_t{-1});
            marks.push_back({x, y});
            return V(static_cast<std::int32_t>(marks.size() - 1));
        };
        // Erasing moves later marks down by one, so indexes a caller kept from before no longer
        // fit. An index out of range answers 0 and changes nothing.
        h["ClearMark"] = [this](std::span<V> args) {
            const std::int32_t i = args[0].deref().toI4().valueOr(-1);
            if (i < 0 || i >= static_cast<std::int32_t>(marks.size()))
                return V(std::int16_t{0});
            marks.erase(marks.begin() + i);
            return V(std::int16_t{1});
        };
        h["ClearAllMarks"] = [this](std::span<V>) {
            marks.clear();
            return V();
        };
        // Builds one handler for both directions: the axis alone reads the limit, the axis and a
        // value store it first. The reference stays valid because it binds to the member array,
        // not to a local.
        const auto limit = [this](std::array<double, 3>& of) {
            return [&of](std::span<V> args) {
                const auto axis = static_cast<std::size_t>(args[0].deref().toI4().valueOr(0));
                if (args.size() == 2)
                    of.at(axis) = args[1].deref().toR8().valueOr(NAN);
                return V(of.at(axis));
            };
        };
        h["dLowerLimit"] = limit(lower);
        h["dUpperLimit"] = limit(upper);
        // Speeds grow with the argument: 0 gives 1000, 2 gives 3000.
        h["dGetStageSpeed"] = [](std::span<V> args) {
            return V(1000.0 * (args[0].deref().toI4().valueOr(0) + 1));
        };
    }
    // A copy would share device, whose handlers would still change the original's marks and
    // position.
    FakeStage(const FakeStage&) = delete;
    FakeStage& operator=(const FakeStage&) = delete;
    ~FakeStage() = default;

    // The first mark in list order wins, even if a later one is nearer; -1 means none.
    std::int32_t IndexNear(double x, double y) const {
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (std::hypot(marks[i][0] - x, marks[i][1] - y) < 100)
                return static_cast<std::int32_t>(i);
        return -1;
    }

    platform::ComPtr<FakeDevice> device;
    std::array<double, 2> position{1200, -300};
    std::vector<std::array<double, 2>> marks;
    std::array<double, 3> lower{-90000, -90000, -2000};
    std::array<double, 3> upper{90000, 90000, 8000};
};

} // namespace kyr710::test_support
