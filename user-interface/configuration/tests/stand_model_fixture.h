// A motorised stand of fake parts for the tests of the stand window's model: the lamp "HAL", the
// servos, the turrets and wheels FW1-FW4, the shutters and the revolver with two objectives
// ("Obj B" in place), on a system that is not a scanning one and whose stand type is the upright
// one. A test removes or changes parts before the model loads.
#pragma once

#include <user-interface/configuration/stand_form_model.h>
#include <user-interface/configuration/tests/stand_parts_fixture.h>

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <string>
#include <vector>

namespace kyr710::test_support {

class StandModelFixture : public StandPartsFixture {
protected:
    static constexpr std::int32_t kMotorized = 2;
    static constexpr std::int32_t kCoded = 1;
    static constexpr std::int32_t kManual = 0;

    StandModelFixture() {
        using kyr7vba::test_support::FakeServerObject;
        auto log = std::make_shared<FakeServerObject::Log>();
        info = platform::makeCom<FakeServerObject>(log, "IKyr7Info");
        info->values[kyr7vba::IKyr7Info::IsKYR.id] = platform::Variant(false);
        info->values[kyr7vba::IKyr7Info::IsQuintelo.id] = platform::Variant(false);
        info->values[kyr7vba::IKyr7Info::StandType.id] = platform::Variant(std::string("BREV"));
        auto constants = platform::makeCom<FakeServerObject>(log, "IKyr7Constants");
        constants->values[kyr7vba::IKyr7Constants::StandBrev.id] =
            platform::Variant(std::string("BREV"));
        state.kyr7Info = info;
        state.kyr7Constants = constants;

        Lamp(1, -1, false);
        Servo("LFB1", 150, 100, 300, 0, 1000);
        Servo("KAB1", 0.35, 0, 1000, 0, 10);
        Servo("RAB1", 2.5, 0, 1000, 0, 10);
        Wheel("FW1", kMotorized, {1, 1, 1}, 2);
        Wheel("FW2", kMotorized, {1, 1}, 1);
        Wheel("FW3", kMotorized, {1, 0.5, 0.25, 0.1}, 1);
        Wheel("FW4", kMotorized, {1, 0.5, 0.25, 0.1}, 2);
        Shutter("Kondensor Frontlinse", 1);
        Shutter("Shutter Auflicht", 2);
        revolver->parts["OBJREV"];
        auto& first = revolver->parts["0"];
        first.values[Revolver::CountObjectives.id] = platform::Variant(std::int32_t{2});
        first.values[Revolver::RevolverKind.id] = platform::Variant(kMotorized);
        first.indexed[Revolver::Name.id][1] = platform::Variant(std::string("Obj A"));
        first.indexed[Revolver::Name.id][2] = platform::Variant(std::string("Obj B"));
        first.values[Revolver::RevolverPositionName.id] = platform::Variant(std::string("Obj B"));
    }

    // Every write since the last call, cleared.
    std::vector<std::string> Writes() {
        std::vector<std::string> taken = *writes;
        writes->clear();
        return taken;
    }

    platform::ComPtr<kyr7vba::test_support::FakeServerObject> info;
};

} // namespace kyr710::test_support
