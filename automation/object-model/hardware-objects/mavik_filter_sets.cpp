// The members of MavikFilterSets. A filter is read through a wrapper of its own that lives for
// one read; the hardware program numbers the filters of a set from 1.
#include <automation/object-model/hardware-objects/mavik_filter_sets.h>

#include <automation/interface/mavik_filter_object_rows.h>

#include <limits>
#include <optional>
#include <vector>

namespace kyr7vba {
namespace {

using FiltersetsDevice = mavik::IFiltersets;
using F = mavik::IFilter;
using FiltersetsCommon = mavik::FamilyCommonRows<mavik::kFiltersetsIds>;

// The filter at a 0-based index of the current set; unbound when there is none.
CDispatchDriver<FilterFace> FilterAt(const CMavikFilterSets& sets, std::int32_t index) {
    if (!sets.HasCurrentItem() || index == std::numeric_limits<std::int32_t>::max())
        return {};
    return CDispatchDriver<FilterFace>(sets.Item<FiltersetsDevice::pFilterByPosition>(index + 1));
}

template <const platform::MemberInfo& Row>
platform::ResultOf<Row> ReadFilter(const CMavikFilterSets& sets, std::int32_t index) {
    const auto filter = FilterAt(sets, index);
    return filter.IsBound() ? filter.Call<Row>() : platform::ResultOf<Row>();
}

std::int32_t FilterCount(const CMavikFilterSets& sets) {
    return sets.Item<FiltersetsCommon::lCount>();
}

// The index of the filter of that exact name in the current set, if the set has it.
std::optional<std::int32_t> IndexOfName(const CMavikFilterSets& sets, std::string_view name) {
    if (!sets.HasCurrentItem() ||
        sets.Item<FiltersetsDevice::bExistsFilter>(std::string(name)) == 0)
        return std::nullopt;
    const std::int32_t n = FilterCount(sets);
    for (std::int32_t i = 0; i < n; ++i)
        if (FilterName(sets, i) == name)
            return i;
    return std::nullopt;
}

} // namespace

std::string FilterName(const CMavikFilterSets& sets, std::int32_t index) {
    return ReadFilter<F::strName>(sets, index);
}
std::int32_t FilterPosition(const CMavikFilterSets& sets, std::int32_t index) {
    return ReadFilter<F::lPosition>(sets, index);
}
double FilterTransmission(const CMavikFilterSets& sets, std::int32_t index) {
    return ReadFilter<F::dTransmission>(sets, index);
}
std::string FilterSummary(const CMavikFilterSets& sets, std::int32_t index) {
    return ReadFilter<F::strSummary>(sets, index);
}

std::int32_t FilterWaveLength(const CMavikFilterSets& sets, std::int32_t index) {
    const auto filter = FilterAt(sets, index);
    if (!filter.IsBound())
        return 0;
    if (const std::int32_t centre = filter.Call<F::lCenterWavelength>(); centre != 0)
        return centre;
    // In 64 bits so that no band overflows; the halving truncates toward zero.
    const std::int64_t lower = filter.Call<F::lLowerWavelength>();
    const std::int64_t upper = filter.Call<F::lUpperWavelength>();
    return static_cast<std::int32_t>(lower + (upper - lower) / 2);
}

std::int32_t FilterSetIndex(const CMavikFilterSets& sets) {
    if (!sets.HasCurrentItem())
        return 0;
    const std::int32_t n = FilterCount(sets);
    const std::int32_t inBeam = sets.Item<FiltersetsDevice::lGetPosition>();
    for (std::int32_t i = 0; i < n; ++i)
        if (FilterPosition(sets, i) == inBeam)
            return i;
    return 0;
}

std::int32_t FilterWaveLengthFromName(const CMavikFilterSets& sets, std::string_view name) {
    const auto index = IndexOfName(sets, name);
    return index ? FilterWaveLength(sets, *index) : 0;
}
double FilterTransmissionFromName(const CMavikFilterSets& sets, std::string_view name) {
    const auto index = IndexOfName(sets, name);
    return index ? FilterTransmission(sets, *index) : 0.0;
}
std::int32_t LowerWavelengthFromName(const CMavikFilterSets& sets, std::string_view name) {
    const auto index = IndexOfName(sets, name);
    return index ? ReadFilter<F::lLowerWavelength>(sets, *index) : 0;
}
std::int32_t UpperWavelengthFromName(const CMavikFilterSets& sets, std::string_view name) {
    const auto index = IndexOfName(sets, name);
    return index ? ReadFilter<F::lUpperWavelength>(sets, *index) : 0;
}

const platform::DispatchMap& MavikFilterSets::dispatchMap() {
    using I = IMavikFilterSets;
    using Self = MavikFilterSets;
    static const platform::DispatchMap map(
        "IMavikFilterSets", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bindProperty<I::FilterSetPosition>(
                [](Self& self) { return self.GetHelper().Item<FiltersetsDevice::lGetPosition>(); },
                [](Self& self, std::int32_t position) {
                    (void)self.GetHelper().Item<FiltersetsDevice::bSetByPosition>(position);
                }),
            platform::bindProperty<I::FilterSetPositionName>(
                [](Self& self) {
                    return self.GetHelper().Item<FiltersetsDevice::strGetCurrentFilterID>();
                },
                [](Self& self, const std::string& name) {
                    (void)self.GetHelper().Item<FiltersetsDevice::bSetByFilterID>(name);
                }),
            platform::bind<I::LastErrorCode>([](Self& self) {
                return self.GetHelper().Collection<FiltersetsCommon::lGetLastErrorCode>();
            }),
            ItemEntry<I::FilterSetKind, FiltersetsDevice::lKind>(),
            ItemBoolEntry<I::FilterSetIsManualChangeable, FiltersetsDevice::bIsManualChangeable>(),
            CountEntry<I::Count>(),
            ExistEntry<I::Exist>(),
            SelectEntry<I::Select>(),
            platform::bind<I::FilterSetFilterCount>(
                [](Self& self) { return FilterCount(self.GetHelper()); }),
            platform::bind<I::FilterName>(
                [](Self& self, std::int32_t index) { return FilterName(self.GetHelper(), index); }),
            platform::bind<I::FilterPosition>([](Self& self, std::int32_t index) {
                return FilterPosition(self.GetHelper(), index);
            }),
            platform::bind<I::FilterTransmission>([](Self& self, std::int32_t index) {
                return FilterTransmission(self.GetHelper(), index);
            }),
            platform::bind<I::FilterWaveLength>([](Self& self, std::int32_t index) {
                return FilterWaveLength(self.GetHelper(), index);
            }),
            platform::bind<I::FilterSummary>([](Self& self, std::int32_t index) {
                return FilterSummary(self.GetHelper(), index);
            }),
            ItemEntry<I::FilterSetName, FiltersetsCommon::strName>(),
            ItemEntry<I::FilterSetStatus, FiltersetsCommon::strStatus>(),
            ItemEntry<I::FilterSetSummary, FiltersetsCommon::strSummary>(),
            platform::bind<I::FilterExist>([](Self& self, const std::string& name) {
                return self.GetHelper().Item<FiltersetsDevice::bExistsFilter>(name) != 0;
            }),
            platform::bind<I::RebootAll>([](Self& self) { return self.GetHelper().RebootAll(); }),
            IsSelectedEntry<I::IsSelectedFilterSet>(),
            platform::bind<I::FilterSetIndex>(
                [](Self& self) { return FilterSetIndex(self.GetHelper()); }),
            platform::bind<I::FilterWaveLengthFromName>([](Self& self, const std::string& name) {
                return FilterWaveLengthFromName(self.GetHelper(), name);
            }),
            platform::bind<I::FilterTransmissionFromName>([](Self& self, const std::string& name) {
                return FilterTransmissionFromName(self.GetHelper(), name);
            }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
