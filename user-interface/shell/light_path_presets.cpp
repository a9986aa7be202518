// The light-path presets: the stand parts each tube-slider position wants, by name, in order.
#include <user-interface/shell/tools.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_light_object_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>

#include <span>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Constants;
using kyr7vba::IKyr7Info;
using kyr7vba::IMavikFilterSets;
using kyr7vba::IMavikLamps;
using kyr7vba::IMavikShutters;

// Moves the lamp, the mirror and the stand's filter wheels between the path to the instrument and
// the path to the eyepiece or camera. The SetupLightPath methods pick one of the two ways and then
// record the choice in systemState. The way to the instrument runs step tables that save part
// positions in m_state.savedPositions before moving the parts; the way back runs matching tables
// that restore from the same slots. RunStandSteps carries out both kinds of table, one row after
// another.
constexpr const char* kHalogenLamp = "HAL";
constexpr const char* kTransmissionMirror = "Transmission Mirror";
constexpr std::int32_t kMirrorToInstrument = 1;
constexpr std::int32_t kMirrorToEyepiece = 2;

enum class Device { Shutter, FilterSet };

// How a step moves its part: saving the position first, or putting back the saved one.
enum class Move {
    SaveAndSetPosition,     // position `position`
    SaveAndSetPositionName, // the filter named `positionName`
    SaveAndOpenFully,       // the first filter of transmission 1.0, when there is one
    Restore,
};

using SavedSlot = std::int16_t SavedStandPositions::*;

// `saved` points to a member of SavedStandPositions, so a constexpr table can name its slot before
// any ShellState exists. `position` is read only for SaveAndSetPosition and `positionName` only
// for SaveAndSetPositionName; the other moves ignore both.
struct StandStep {
    Device device;
    const char* name;
    Move move;
    SavedSlot saved;
    std::int32_t position = 0;
    const char* positionName = nullptr;
};

// Rows run from top to bottom. The moves by filter name and by transmission write through the
// filter-set interface whatever the row's device says, so those rows must be Device::FilterSet.
constexpr StandStep kUprightToInstrument[] = {
    {Device::Shutter, "Shutter Auflicht", Move::SaveAndSetPosition,
     &SavedStandPositions::reflectedShutter, 2},
    {Device::FilterSet, "Kondensor Frontlinse", Move::SaveAndSetPositionName,
     &SavedStandPositions::condenserLens, 0, "None"},
    {Device::FilterSet, "FW2", Move::SaveAndSetPositionName, &SavedStandPositions::fw2, 0, "BF"},
    {Device::FilterSet, "FW4", Move::SaveAndOpenFully, &SavedStandPositions::fw4},
    {Device::FilterSet, "FW3", Move::SaveAndOpenFully, &SavedStandPositions::fw3},
    {Device::FilterSet, "FW1", Move::SaveAndSetPositionName, &SavedStandPositions::fw1, 0, "None"},
};
// The counterpart of kUprightToInstrument: the same parts with the same slots. A part added to one
// table needs its row in the other, or it is not brought back.
constexpr StandStep kUprightBack[] = {
    {Device::Shutter, "Shutter Auflicht", Move::Restore, &SavedStandPositions::reflectedShutter},
    {Device::FilterSet, "Kondensor Frontlinse", Move::Restore, &SavedStandPositions::condenserLens},
    {Device::FilterSet, "FW2", Move::Restore, &SavedStandPositions::fw2},
    {Device::FilterSet, "FW4", Move::Restore, &SavedStandPositions::fw4},
    {Device::FilterSet, "FW3", Move::Restore, &SavedStandPositions::fw3},
    {Device::FilterSet, "FW1", Move::Restore, &SavedStandPositions::fw1},
};
constexpr StandStep kTallorinToInstrument[] = {
    {Device::FilterSet, "FW1", Move::SaveAndSetPositionName, &SavedStandPositions::fw1, 0, "None"},
};
constexpr StandStep kTallorinBack[] = {
    {Device::FilterSet, "FW1", Move::Restore, &SavedStandPositions::fw1},
};

constexpr double kFullTransmission = 1.0;

// The shutter or filter set `name`, selected: false when it does not exist or cannot be.
bool SelectPart(const Object& proxy, Device device, const char* name) {
    // The position calls carry no part name and act on what is selected in the proxy, so this has
    // to succeed before PositionOf, MoveTo or OpenFully. Select is asked only when Exist has
    // answered true.
    if (device == Device::Shutter)
        return Call<IMavikShutters::Exist>(proxy, name) &&
               Call<IMavikShutters::Select>(proxy, name);
    return Call<IMavikFilterSets::Exist>(proxy, name) &&
           Call<IMavikFilterSets::Select>(proxy, name);
}

std::int32_t PositionOf(const Object& proxy, Device device) {
    return device == Device::Shutter ? Call<IMavikShutters::Position>(proxy)
                                     : Call<IMavikFilterSets::FilterSetPosition>(proxy);
}

void MoveTo(const Object& proxy, Device device, std::int32_t position) {
    if (device == Device::Shutter)
        Put<IMavikShutters::Position>(proxy, position);
    else
        Put<IMavikFilterSets::FilterSetPosition>(proxy, position);
}

// The selected filter wheel to its first filter that lets all light through.
void OpenFully(const Object& filterSets) {
    // The loop index counts filters from 0 and need not be the wheel position, so FilterPosition
    // translates it. With transmissions 0.1, 1.0, 1.0 the loop stops at i = 1 and writes
    // FilterPosition(1). Without an exact 1.0 the wheel stays where it is.
    const std::int32_t count = Call<IMavikFilterSets::FilterSetFilterCount>(filterSets);
    for (std::int32_t i = 0; i < count; ++i) {
        // Exactly 1.0: a filter is fully open or it is not.
        if (Call<IMavikFilterSets::FilterTransmission>(filterSets, i) == kFullTransmission) {
            Put<IMavikFilterSets::FilterSetPosition>(
                filterSets, Call<IMavikFilterSets::FilterPosition>(filterSets, i));
            return;
        }
    }
}

void RunStandSteps(ShellState& state, std::span<const StandStep> steps) {
    for (const StandStep& step : steps) {
        const Object& proxy = step.device == Device::Shutter
                                  ? state.proxy(HardwareProxy::Shutters)
                                  : state.proxy(HardwareProxy::FilterSets);
        // A part this stand lacks is passed over: its slot keeps its value and the next row still
        // runs. A call that throws, by contrast, ends the whole table.
        if (!SelectPart(proxy, step.device, step.name))
            continue;
        // A reference into the shared state, so the assignments below are what a later table run
        // reads.
        std::int16_t& saved = state.savedPositions.*step.saved;
        // With 3 in the slot the part moves to 3 and the slot keeps the 3. With -1 the part does
        // not move and the slot takes its present position.
        if (step.move == Move::Restore) {
            // Nothing remembered: what the part shows now is what a later restore goes back to.
            if (saved == -1)
                saved = static_cast<std::int16_t>(PositionOf(proxy, step.device));
            else
                MoveTo(proxy, step.device, saved);
            continue;
        }
        // The position must be read before the switch below moves the part; afterwards the old one
        // could no longer be learned.
        saved = static_cast<std::int16_t>(PositionOf(proxy, step.device));
        switch (step.move) {
        case Move::SaveAndSetPosition:
            MoveTo(proxy, step.device, step.position);
            break;
        case Move::SaveAndSetPositionName:
            Put<IMavikFilterSets::FilterSetPositionName>(proxy, step.positionName);
            break;
        case Move::SaveAndOpenFully:
            OpenFully(proxy);
            break;
        // Not reached, since restoring rows have left through `continue` above; the case keeps the
        // switch complete over Move.
        case Move::Restore:
            break;
        }
    }
}

} // namespace

// Either answer is enough: a stand of type StandBrev, or any stand that reports IsFS. The type is
// compared with the constant the server gives, not with a number fixed here.
bool Tools::IsUprightOrFixedStage() const {
    return Call<IKyr7Info::StandType>(m_state.kyr7Info) ==
               Call<IKyr7Constants::StandBrev>(m_state.kyr7Constants) ||
           Call<IKyr7Info::IsFS>(m_state.kyr7Info);
}

bool Tools::IsTallorin() const {
    return Call<IKyr7Info::StandType>(m_state.kyr7Info) ==
           Call<IKyr7Constants::StandTall>(m_state.kyr7Constants);
}

// `scanning` gates only the upright table. The Tallorin table runs on both ways to the instrument,
// so SetupLightPathFcs still moves FW1 there.
void Tools::LightPathToInstrument(bool scanning) {
    const Object& lamps = m_state.proxy(HardwareProxy::Lamps);
    // A system without this lamp skips the switching off and goes on with the mirror.
    if (Call<IMavikLamps::Exist>(lamps, kHalogenLamp) &&
        Call<IMavikLamps::Select>(lamps, kHalogenLamp))
        Put<IMavikLamps::OnOff>(lamps, std::int16_t{0});
    const Object& shutters = m_state.proxy(HardwareProxy::Shutters);
    if (Call<IMavikShutters::Exist>(shutters, kTransmissionMirror) &&
        Call<IMavikShutters::Select>(shutters, kTransmissionMirror))
        Put<IMavikShutters::Position>(shutters, kMirrorToInstrument);
    if (scanning && IsUprightOrFixedStage())
        RunStandSteps(m_state, kUprightToInstrument);
    if (IsTallorin())
        RunStandSteps(m_state, kTallorinToInstrument);
}

void Tools::LightPathToEyepieceOrCamera() {
    const Object& shutters = m_state.proxy(HardwareProxy::Shutters);
    // The mirror is asked for by selection alone.
    if (Call<IMavikShutters::Select>(shutters, kTransmissionMirror))
        Put<IMavikShutters::Position>(shutters, kMirrorToEyepiece);
    // The steps restore from the slots filled on the way to the instrument. The halogen lamp is
    // not switched on again here.
    if (IsUprightOrFixedStage())
        RunStandSteps(m_state, kUprightBack);
    if (IsTallorin())
        RunStandSteps(m_state, kTallorinBack);
}

void Tools::SetupLightPathKyr() {
    LightPathToInstrument(true);
    // Set last, so a call that throws on the way leaves the former state in place.
    m_state.systemState = 1;
}

void Tools::SetupLightPathFcs() {
    LightPathToInstrument(false);
    m_state.systemState = 2;
}

void Tools::SetupLightPathVis() {
    LightPathToEyepieceOrCamera();
    m_state.systemState = 3;
}

// Takes the same path as SetupLightPathVis; only the recorded state, 4 instead of 3, tells the two
// apart.
void Tools::SetupLightPathTv() {
    LightPathToEyepieceOrCamera();
    m_state.systemState = 4;
}

} // namespace kyr710
