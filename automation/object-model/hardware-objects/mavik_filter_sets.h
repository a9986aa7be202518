// MavikFilterSets: the filter wheels and sliders: position of the current set, its filters by
// 0-based index or by name, and the filter in the beam. The reads of single filters are also
// offered to the data-server objects and the tools object through the functions below.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kyr7vba {

class MavikFilterSets : public CMavikObject<MavikFilterSets, CMavikFilterSets> {
public:
    MavikFilterSets() : CMavikObject("MavikFilterSets") {}
    static const platform::DispatchMap& dispatchMap();
};

// Filters of the current set of `sets`, by 0-based index; the empty value of the type when
// there is no current set or no such filter.
std::string FilterName(const CMavikFilterSets& sets, std::int32_t index);
std::int32_t FilterPosition(const CMavikFilterSets& sets, std::int32_t index);
double FilterTransmission(const CMavikFilterSets& sets, std::int32_t index);
std::string FilterSummary(const CMavikFilterSets& sets, std::int32_t index);
// The centre wavelength, or the middle of the band for a filter that has none.
std::int32_t FilterWaveLength(const CMavikFilterSets& sets, std::int32_t index);

// The index of the filter in the beam; 0 also when no filter's position matches.
std::int32_t FilterSetIndex(const CMavikFilterSets& sets);

// Filters of the current set by exact (case-sensitive) name; 0 when not found.
std::int32_t FilterWaveLengthFromName(const CMavikFilterSets& sets, std::string_view name);
double FilterTransmissionFromName(const CMavikFilterSets& sets, std::string_view name);
std::int32_t LowerWavelengthFromName(const CMavikFilterSets& sets, std::string_view name);
std::int32_t UpperWavelengthFromName(const CMavikFilterSets& sets, std::string_view name);

} // namespace kyr7vba
