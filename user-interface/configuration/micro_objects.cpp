// The stand parts by name: the table of setters and the rules that turn an argument into the
// value written.
#include <user-interface/configuration/micro_objects.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_light_object_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>

#include <algorithm>
#include <array>

namespace kyr710 {
namespace {

using kyr7vba::IMavikFilterSets;
using kyr7vba::IMavikLamps;
using kyr7vba::IMavikServos;
using kyr7vba::IMavikShutters;

// Set switches on this to turn the caller's double into the variant it writes. Only
// PercentOfValues limits the result to a range; the other rules pass on the converted argument.
enum class Rule : std::uint8_t {
    Integer16,       // the argument as a 16-bit integer
    Boolean,         // the argument as a Boolean
    Double,          // the argument itself
    PercentOfValues, // MinValue + (MaxValue - MinValue) x argument / 100, within the positions
    FilterPosition,  // the position that holds the filter of that index
};

// One line of the table: `part` is passed to `select` on the proxy, and `member` is then written
// on the same proxy. The members are references, so the rows rely on the interface tables staying
// alive.
struct SetterRow {
    StandSetter setter;
    const char* part;
    HardwareProxy proxy;
    const platform::MemberInfo& select;
    const platform::MemberInfo& member;
    Rule rule;
};

// Rows must stand in the order of StandSetter, because RowOf goes by position and not by the
// `setter` field. FW4Position has the value 4 and so takes the fifth row. A new setter needs its
// enumerator, its row at the same place and a higher kStandSetterCount.
const std::array<SetterRow, kStandSetterCount> kSetters{{
    {StandSetter::HalogenIntensity, "HAL", HardwareProxy::Lamps, IMavikLamps::Select,
     IMavikLamps::IntensityPercent, Rule::Integer16},
    {StandSetter::LFB1Percent, "LFB1", HardwareProxy::Servos, IMavikServos::Select,
     IMavikServos::Position, Rule::PercentOfValues},
    {StandSetter::HalogenRemote, "HAL", HardwareProxy::Lamps, IMavikLamps::Select,
     IMavikLamps::Remote, Rule::Boolean},
    {StandSetter::HalogenOnOff, "HAL", HardwareProxy::Lamps, IMavikLamps::Select,
     IMavikLamps::OnOff, Rule::Integer16},
    {StandSetter::FW4Position, "FW4", HardwareProxy::FilterSets, IMavikFilterSets::Select,
     IMavikFilterSets::FilterSetPosition, Rule::Integer16},
    {StandSetter::FW3Position, "FW3", HardwareProxy::FilterSets, IMavikFilterSets::Select,
     IMavikFilterSets::FilterSetPosition, Rule::Integer16},
    {StandSetter::FW2Filter, "FW2", HardwareProxy::FilterSets, IMavikFilterSets::Select,
     IMavikFilterSets::FilterSetPosition, Rule::FilterPosition},
    {StandSetter::FW1Filter, "FW1", HardwareProxy::FilterSets, IMavikFilterSets::Select,
     IMavikFilterSets::FilterSetPosition, Rule::FilterPosition},
    {StandSetter::KAB1Position, "KAB1", HardwareProxy::Servos, IMavikServos::Select,
     IMavikServos::Position, Rule::Double},
    {StandSetter::RAB1Position, "RAB1", HardwareProxy::Servos, IMavikServos::Select,
     IMavikServos::Position, Rule::Double},
    {StandSetter::CondenserFrontLens, "Kondensor Frontlinse", HardwareProxy::Shutters,
     IMavikShutters::Select, IMavikShutters::Position, Rule::Integer16},
    {StandSetter::ReflectedShutter, "Shutter Auflicht", HardwareProxy::Shutters,
     IMavikShutters::Select, IMavikShutters::Position, Rule::Integer16},
    {StandSetter::Halogen3200K, "HAL", HardwareProxy::Lamps, IMavikLamps::Select,
     IMavikLamps::Lamp3200K, Rule::Integer16},
}};

const SetterRow& RowOf(StandSetter setter) {
    // `at` throws std::out_of_range for a value beyond the table instead of reading past its end.
    return kSetters.at(static_cast<std::size_t>(setter));
}

std::int16_t Integer16(double argument) {
    // The cast drops the fraction towards zero, so 2.9 gives 2 and -1 stays -1. The argument must
    // fit a 16-bit integer.
    return static_cast<std::int16_t>(argument);
}

} // namespace

const char* StandPartName(StandSetter setter) {
    return RowOf(setter).part;
}

void MicroObjects::Set(StandSetter setter, double argument) {
    const SetterRow& row = RowOf(setter);
    const Object& proxy = m_state.proxy(row.proxy);
    // An answer that cannot be read as a Boolean counts as not selected. Going on in that case
    // would write to whichever part was selected before.
    if (!CallMember(proxy, row.select, {platform::Variant(std::string(row.part))})
             .toBool()
             .valueOr(false))
        return;
    platform::Variant value;
    switch (row.rule) {
    case Rule::Integer16:
        value = platform::Variant(Integer16(argument));
        break;
    case Rule::Boolean:
        // Every argument other than 0 becomes true, so the -1 for remote works as well as 1.
        value = platform::Variant(argument != 0);
        break;
    case Rule::Double:
        value = platform::Variant(argument);
        break;
    case Rule::PercentOfValues: {
        const double low = Call<IMavikServos::MinValue>(proxy);
        const double high = Call<IMavikServos::MaxValue>(proxy);
        const double minPosition = Call<IMavikServos::MinPosition>(proxy);
        const double maxPosition = Call<IMavikServos::MaxPosition>(proxy);
        // With MinValue 20, MaxValue 220 and an argument of 25 this gives 20 + 200 x 25 / 100 =
        // 70. If the positions run from 0 to 60, the clamp below then makes it 60.
        const double wanted = low + (high - low) * argument / 100;
        // std::clamp needs its lower bound first, so the two limits are put in order in case the
        // servo reports them reversed.
        value = platform::Variant(std::clamp(wanted, std::min(minPosition, maxPosition),
                                             std::max(minPosition, maxPosition)));
        break;
    }
    case Rule::FilterPosition: {
        // The argument is a filter index, cut to a whole number. The selected filter set answers
        // with the wheel position, and that position is what gets written.
        const std::int32_t position =
            Call<IMavikFilterSets::FilterPosition>(proxy, static_cast<std::int32_t>(argument));
        // Only FW1 is remembered, and what is kept is the position found, not the filter index
        // passed in.
        if (setter == StandSetter::FW1Filter)
            m_state.savedPositions.fw1 = static_cast<std::int16_t>(position);
        value = platform::Variant(position);
        break;
    }
    }
    // The write reaches the part selected at the top, as did the range and filter queries, so no
    // other selection on this proxy may come between.
    PutMember(proxy, row.member, std::move(value));
}

} // namespace kyr710
