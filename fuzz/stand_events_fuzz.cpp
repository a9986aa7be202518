// Fuzz target: the hardware's property events as the three stand windows' model and the guided
// mode's two microscope setup steps show them. The stand is a fake motorised one; the events name
// its parts (or others), with any sub-code and any value, numeric (NaN, infinities, huge) or
// text. Whatever arrives, an event writes nothing to the stand but the expert windows' write-backs
// (the lamp's state and the objective already in place; the setup steps none), the ready flag is
// set again afterwards, and the lists' selections stay inside their entries.
//
// Input: the first byte picks the stand; then events of 12 bytes each: code, name, sub-code, a
// value kind and 8 bytes of value.
#include "fuzz_check.h"

#include <user-interface/configuration/stand_form_model.h>
#include <user-interface/configuration/tests/fake_stand_parts.h>

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_light_object_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

using kyr710::HardwareProxy;
using kyr710::StandControl;
using kyr710::test_support::FakeStandParts;
using kyr710::test_support::MemberNames;
using kyr7vba::test_support::FakeServerObject;
using platform::Variant;

using Lamps = kyr7vba::IMavikLamps;
using Servos = kyr7vba::IMavikServos;
using Shutters = kyr7vba::IMavikShutters;
using Sets = kyr7vba::IMavikFilterSets;
using Revolver = kyr7vba::IMavikObjectiveRevolver;

// An event's second byte picks a name from here by remainder, so byte 14 gives 14 % 12 = 2, which
// is FW3. The names have to match the parts set up before the model is loaded; a name changed on
// one side alone turns its events into events about an unknown part.
constexpr std::array<const char*, 12> kNames = {"FW1",
                                                "FW2",
                                                "FW3",
                                                "FW4",
                                                "KAB1",
                                                "LFB1",
                                                "RAB1",
                                                "HAL",
                                                "Shutter Auflicht",
                                                "Kondensor Frontlinse",
                                                "OBJREV",
                                                ""};

// Makes the fake for one proxy, puts it into that proxy's slot of the shell state and hands it
// back so that its parts can still be filled in. The proxies made here share one write list, so a
// single loop can judge what an event wrote to whichever of them.
template <class Rows>
platform::ComPtr<FakeStandParts> Proxy(kyr710::ShellState& state, HardwareProxy which,
                                       const std::shared_ptr<FakeStandParts::Writes>& writes) {
    auto proxy =
        platform::makeCom<FakeStandParts>(writes, Rows::Exist, Rows::Select, MemberNames<Rows>());
    state.proxy(which) = proxy;
    return proxy;
}

void Wheel(FakeStandParts& sets, const char* name, std::int32_t count) {
    FakeStandParts::Part& wheel = sets.parts[name];
    wheel.values[Sets::FilterSetKind.id] = Variant(std::int32_t{2});
    wheel.values[Sets::FilterSetPosition.id] = Variant(std::int32_t{1});
    wheel.values[Sets::FilterSetFilterCount.id] = Variant(count);
    wheel.values[Sets::FilterSetPositionName.id] = Variant(std::string("P1"));
    // Filters are stored from index 0 while their positions count from 1: with four filters, k = 0
    // gives F0 at position 1 with transmission 1.0, and k = 3 gives F3 at position 4 with 0.25.
    for (std::int32_t k = 0; k < count; ++k) {
        wheel.indexed[Sets::FilterTransmission.id][k] = Variant(1.0 / (k + 1));
        wheel.indexed[Sets::FilterPosition.id][k] = Variant(k + 1);
        wheel.indexed[Sets::FilterName.id][k] = Variant("F" + std::to_string(k));
    }
}

// The current position 1.0 lies inside the position range 0 to 10, so the model loads a consistent
// servo before the events bring in odd values.
void Servo(FakeStandParts& servos, const char* name) {
    FakeStandParts::Part& servo = servos.parts[name];
    servo.values[Servos::Position.id] = Variant(1.0);
    servo.values[Servos::MinValue.id] = Variant(0.0);
    servo.values[Servos::MaxValue.id] = Variant(100.0);
    servo.values[Servos::MinPosition.id] = Variant(0.0);
    servo.values[Servos::MaxPosition.id] = Variant(10.0);
}

// Reads nine bytes, the kind and eight of value, so the caller must make sure that many are left.
// The double is copied out because the address need not be aligned for one; any bit pattern gets
// through, NaN and infinities included.
Variant ValueOf(const std::uint8_t* bytes) {
    double number = 0;
    std::memcpy(&number, bytes + 1, sizeof number);
    switch (bytes[0] % 4) {
    // Whole numbers from -2 to 253, so both plausible positions and ones outside any list turn up
    // often.
    case 0:
        return Variant(static_cast<std::int32_t>(bytes[1]) - 2);
    case 1:
        return Variant(number);
    // The length is given explicitly, so zero bytes inside the text do not end it.
    case 2:
        return Variant(std::string(reinterpret_cast<const char*>(bytes + 1), 8));
    // Signed quarter steps from -32 to 31.75: byte 0xFE is -2 and gives -0.5.
    default:
        return Variant(static_cast<double>(static_cast<std::int8_t>(bytes[1])) / 4);
    }
}

// A write is recorded as part, member and value, and only the part and member are compared:
// "HAL.OnOff=0" passes with any value after the sign, "HAL.Voltage=6" does not.
bool IsWriteBack(const std::string& write) {
    return write.rfind("HAL.OnOff=", 0) == 0 || write.rfind("0.RevolverPositionName=", 0) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    constexpr std::array<const kyr710::StandDescription& (*)(), 5> kStands = {
        &kyr710::BrevantoStand, &kyr710::TallorinStand, &kyr710::QuinteloStand,
        &kyr710::GuidedBrevantoStand, &kyr710::GuidedTallorinStand};
    // The same byte also sets the IsQuintelo answer and goes to the model, so the description and
    // the answers need not agree: 8 picks entry 3, the guided Brevanto stand, while IsQuintelo is
    // true.
    const kyr710::StandDescription& stand = kStands.at(data[0] % kStands.size())();

    kyr710::ShellState state;
    auto writes = std::make_shared<FakeStandParts::Writes>();
    auto log = std::make_shared<FakeServerObject::Log>();
    auto info = platform::makeCom<FakeServerObject>(log, "IKyr7Info");
    info->values[kyr7vba::IKyr7Info::IsKYR.id] = Variant(false);
    info->values[kyr7vba::IKyr7Info::IsQuintelo.id] = Variant((data[0] & 8) != 0);
    // The same text as the StandBrev constant below, whichever description was picked.
    info->values[kyr7vba::IKyr7Info::StandType.id] = Variant(std::string("BREV"));
    auto constants = platform::makeCom<FakeServerObject>(log, "IKyr7Constants");
    constants->values[kyr7vba::IKyr7Constants::StandBrev.id] = Variant(std::string("BREV"));
    state.kyr7Info = info;
    state.kyr7Constants = constants;
    state.recording = platform::makeCom<FakeServerObject>(log, "IOstraRecording");
    auto lamps = Proxy<Lamps>(state, HardwareProxy::Lamps, writes);
    auto servos = Proxy<Servos>(state, HardwareProxy::Servos, writes);
    auto shutters = Proxy<Shutters>(state, HardwareProxy::Shutters, writes);
    auto sets = Proxy<Sets>(state, HardwareProxy::FilterSets, writes);
    auto revolver = Proxy<Revolver>(state, HardwareProxy::ObjectiveRevolver, writes);

    FakeStandParts::Part& lamp = lamps->parts["HAL"];
    lamp.values[Lamps::OnOff.id] = Variant(std::int16_t{1});
    lamp.values[Lamps::Remote.id] = Variant(std::int16_t{0});
    lamp.values[Lamps::Lamp3200K.id] = Variant(false);
    lamp.values[Lamps::Voltage.id] = Variant(6.0);
    lamp.values[Lamps::MinOutputVoltage.id] = Variant(0.0);
    lamp.values[Lamps::MaxOutputVoltage.id] = Variant(12.0);
    lamp.values[Lamps::IntensityPercent.id] = Variant(50.0);
    for (const char* servo : {"KAB1", "LFB1", "RAB1"})
        Servo(*servos, servo);
    for (const char* wheel : {"FW1", "FW2", "FW3", "FW4"})
        Wheel(*sets, wheel, 4);
    for (const char* shutter : {"Shutter Auflicht", "Kondensor Frontlinse"}) {
        shutters->parts[shutter].values[Shutters::Position.id] = Variant(std::int32_t{1});
        shutters->parts[shutter].values[Shutters::IsMotorized.id] = Variant(true);
    }
    // Naming the part is enough to make it exist. The objectives themselves are kept under "0",
    // the name that the accepted write-back starts with.
    revolver->parts["OBJREV"];
    FakeStandParts::Part& objectives = revolver->parts["0"];
    objectives.values[Revolver::CountObjectives.id] = Variant(std::int32_t{2});
    objectives.values[Revolver::RevolverKind.id] = Variant(std::int32_t{2});
    // Objective names count from 1, unlike the filters. The position name set below is B, so the
    // second objective is the one in place.
    objectives.indexed[Revolver::Name.id][1] = Variant(std::string("A"));
    objectives.indexed[Revolver::Name.id][2] = Variant(std::string("B"));
    objectives.values[Revolver::RevolverPositionName.id] = Variant(std::string("B"));

    kyr710::StandFormModel model(state, stand, data[0]);
    model.Load();
    model.Activate();
    // Loading and activating may write to the stand; those writes are dropped so that only the
    // ones caused by events are judged.
    writes->clear();
    constexpr std::size_t kEventSize = 12;
    // Only whole events are used: 25 bytes hold two, starting at 1 and 13, while 24 bytes hold one
    // and the rest is ignored.
    for (std::size_t at = 1; at + kEventSize <= size; at += kEventSize) {
        const std::uint8_t* event = data + at;
        const std::int32_t code = event[0] % 12;
        const std::string name = kNames.at(event[1] % kNames.size());
        // Runs from -1 to 5, so a negative sub-code is tried as well.
        const std::int32_t subCode = static_cast<std::int32_t>(event[2] % 7) - 1;
        model.Update(code, name, subCode, ValueOf(event + 3));
        FUZZ_CHECK(state.stand.formReady, name);
        // In a setup step any write at all fails; in the other stands the two write-backs pass.
        for (const std::string& write : *writes)
            FUZZ_CHECK(IsWriteBack(write) && !stand.setupStep, write + " after " + name);
        // Emptied after each event, so that a failure names the event that caused the write.
        writes->clear();
    }
    for (std::size_t i = 0; i < 5; ++i) {
        const kyr710::StandList& list = model.List(static_cast<StandControl>(i));
        // -1 stands for no selection and is the only index an empty list may have. The size is
        // cast to int because -1 compared with an unsigned size would count as a huge number.
        FUZZ_CHECK(list.index >= -1 && list.index < static_cast<int>(list.entries.size()),
                   std::to_string(i));
    }
    return 0;
}
