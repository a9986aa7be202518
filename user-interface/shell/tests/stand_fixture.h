// A shell state on a fake server with fake stand parts behind its shutter, filter-set and lamp
// proxies: an upright stand with the parts the light-path presets move, each at a known position.
#pragma once

#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/tests/fake_kyr7.h>
#include <user-interface/shell/tests/fake_stand.h>

#include <gtest/gtest.h>

#include <memory>

namespace kyr710::test_support {

class StandFixture : public testing::Test {
protected:
    using Kind = FakeStandProxy::Kind;
    StandFixture() {
        state.kyr7Info = server.info;
        state.kyr7Constants = server.constants;
        state.proxy(HardwareProxy::Shutters) = shutters;
        state.proxy(HardwareProxy::FilterSets) = filterSets;
        state.proxy(HardwareProxy::Lamps) = lamps;
        lamps->parts["HAL"].position = 1;
        shutters->parts["Transmission Mirror"].position = 2;
        shutters->parts["Shutter Auflicht"].position = 1;
        filterSets->parts["Kondensor Frontlinse"] = {3, {}, {{"None", 1}}};
        filterSets->parts["FW1"] = {4, {}, {{"None", 1}}};
        filterSets->parts["FW2"] = {2, {}, {{"BF", 5}}};
        filterSets->parts["FW3"] = {3, {{0.25, 1}, {1.0, 6}}, {}};
        filterSets->parts["FW4"] = {2, {{1.0, 7}}, {}};
    }
    void MakeTallorin() {
        server.info->values[kyr7vba::IKyr7Info::StandType.id] = platform::Variant("Tall");
    }

    FakeKyr7 server;
    ShellState state;
    std::shared_ptr<FakeStandProxy::Moves> moves = std::make_shared<FakeStandProxy::Moves>();
    platform::ComPtr<FakeStandProxy> shutters =
        platform::makeCom<FakeStandProxy>(server.log, Kind::Shutters, moves);
    platform::ComPtr<FakeStandProxy> filterSets =
        platform::makeCom<FakeStandProxy>(server.log, Kind::FilterSets, moves);
    platform::ComPtr<FakeStandProxy> lamps =
        platform::makeCom<FakeStandProxy>(server.log, Kind::Lamps, moves);
};

} // namespace kyr710::test_support
