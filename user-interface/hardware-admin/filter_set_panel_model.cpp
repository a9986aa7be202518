// The filter-set panel's fields and handlers.
#include <user-interface/hardware-admin/filter_set_panel_model.h>

#include <hardware-control/interface/filter_set_interface.h>

#include <platform/base/vb.h>

#include <algorithm>

namespace kyr710 {
namespace {

using mavik::IFilter;
using mavik::IFiltersets;
using FilterSetPanelModelCommon = mavik::FamilyCommonRows<mavik::kFiltersetsIds>;

// Keeps two parallel lists, a slider and the chosen filter's details in step with one filter set.
// Picks, events and Choose all go through SelectName, SelectPosition and SetSlider, which drop a
// value that is already current and otherwise store it and run the matching handler. The handlers
// refresh the panel in any case but command the hardware only while Ready() holds, so the same
// path serves both for filling the fields and for moving the set.
constexpr const char* kFilterClass = "IFilter";
constexpr double kSliderMin = 1;

// The kinds as lKind gives them; 3, a fixed set, keeps what the panel showed before.
constexpr std::int32_t kManual = 0;
constexpr std::int32_t kCoded = 1;
constexpr std::int32_t kMotorized = 2;

// Positions count from 1 and list entries from 0, so position 3 is entry 2; position 0 becomes -1,
// which selects nothing.
int FilterSetPanelModelEntryOf(std::int32_t position) {
    return position - 1;
}

} // namespace

FilterSetPanelModel::FilterSetPanelModel(AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kFiltersetsInterface.interfaceName) {}

void FilterSetPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    Display& d = m_display;
    d.filterNames.clear();
    d.filterPositions.clear();
    // Both selections must be reset: an index equal to the old one would be taken as no change,
    // and the new set's handlers would not run.
    d.nameIndex = -1;
    d.positionIndex = -1;
    m_filterSet = choice.object;
    const FlagCleared busy(IdleFlag());
    const ClassCalls& set = Calls();
    d.aktPosFlt = FieldText(set.Call<IFiltersets::lGetPhysicalPosition>(m_filterSet));
    d.manual = set.Call<IFiltersets::bIsManualChangeable>(m_filterSet) == 1 ? "manual changeable"
                                                                            : "not manual";
    const std::int32_t physical = set.Call<IFiltersets::lPhysicalPositionCount>(m_filterSet);
    d.maxPhysPos = FieldText(physical);
    // Keeps the maximum at 1 or more even for a set that reports no positions; std::clamp needs an
    // upper bound that is not below the lower one.
    d.sliderMax = std::max<double>(physical, kSliderMin);
    // Assigned directly, not through SetSlider, so fitting the old value into the new range does
    // not run SliderChange.
    d.sliderValue = std::clamp(d.sliderValue, kSliderMin, d.sliderMax);
    const ClassCalls filters(Shared().names, kFilterClass);
    const std::int32_t count = set.Call<IFiltersets::lPositionCount>(m_filterSet);
    for (std::int32_t p = 1; p <= count; ++p) {
        // Name and position are added in the same pass, so one index means the same filter in both
        // lists.
        m_filter = set.Call<IFiltersets::pFilterByPosition>(m_filterSet, p);
        d.filterNames.push_back(filters.Call<IFilter::strName>(m_filter));
        d.filterPositions.push_back(FieldText(filters.Call<IFilter::lPosition>(m_filter)));
    }
    const std::int32_t position = set.Call<IFiltersets::lGetPosition>(m_filterSet);
    if (position == 0) {
        SelectName(0);
        d.aktPosFlt = "0";
    }
    SelectName(FilterSetPanelModelEntryOf(position));
    // Runs PositionClick, which fills the wavelengths, transmission and description.
    SelectPosition(FilterSetPanelModelEntryOf(position));
    switch (set.Call<IFiltersets::lKind>(m_filterSet)) {
    case kManual:
        d.kind = "manual";
        d.controlsEnabled = true;
        break;
    case kCoded:
        d.kind = "coded";
        d.controlsEnabled = false;
        break;
    case kMotorized:
        d.kind = "motorized";
        d.controlsEnabled = true;
        break;
    default:
        break;
    }
}

void FilterSetPanelModel::Update(std::int32_t /*subCode*/, const platform::Variant& value) {
    const Redraw redraw(*this);
    // A value that cannot be read as a number counts as 0 and so clears both selections.
    const int entry = FilterSetPanelModelEntryOf(value.toI4().valueOr(0));
    SelectPosition(entry);
    SelectName(entry);
}

void FilterSetPanelModel::Timer() {
    if (!Idle() || !m_filterSet)
        return;
    const Redraw redraw(*this);
    m_display.aktPosFlt = FieldText(Calls().Call<IFiltersets::lGetPhysicalPosition>(m_filterSet));
    ShowBusy(Calls().Call<IFiltersets::bIsBusy>(m_filterSet));
}

void FilterSetPanelModel::PickName(int index) {
    Act("FilterCmb", [&] { SelectName(index); });
}

void FilterSetPanelModel::PickPosition(int index) {
    Act("Filterpos", [&] { SelectPosition(index); });
}

void FilterSetPanelModel::MoveSlider(double value) {
    Act("BSliderPhysPos", [&] { SetSlider(value); });
}

void FilterSetPanelModel::Boot() {
    Act("BootFW", [&] {
        if (!m_filterSet)
            return;
        (void)Calls().Call<FilterSetPanelModelCommon::bReboot>(m_filterSet);
        // The fields are filled anew as the form fills them: nothing shown is written back.
        const FlagCleared refreshing(ReadyFlag());
        // Choosing the same set again rebuilds the lists and rereads position, limits and kind.
        Choose({m_filterSet, {}});
    });
}

// A list selects an entry of its own or none; each real change runs its handler.
void FilterSetPanelModel::SelectName(int index) {
    if (index < -1 || index >= static_cast<int>(m_display.filterNames.size()) ||
        index == m_display.nameIndex)
        return;
    // Stored before the handler runs, because NameClick takes its entry from nameIndex.
    m_display.nameIndex = index;
    NameClick();
}

void FilterSetPanelModel::SelectPosition(int index) {
    // -1 is a valid choice meaning no entry; an index past the end of the list is ignored.
    if (index < -1 || index >= static_cast<int>(m_display.filterPositions.size()) ||
        index == m_display.positionIndex)
        return;
    m_display.positionIndex = index;
    PositionClick();
}

void FilterSetPanelModel::SetSlider(double value) {
    value = std::clamp(value, kSliderMin, m_display.sliderMax);
    // An unchanged value ends the chain here, so PositionClick can pass the physical position each
    // time without running SliderChange needlessly.
    if (value == m_display.sliderValue)
        return;
    m_display.sliderValue = value;
    SliderChange();
}

void FilterSetPanelModel::NameClick() {
    const FlagCleared busy(IdleFlag());
    const int index = m_display.nameIndex;
    // The set is addressed by the filter's name. The position list is not touched here; it follows
    // when Update reports a position.
    if (Ready() && index >= 0)
        (void)Calls().Call<IFiltersets::bSetByFilterID>(
            m_filterSet, m_display.filterNames[static_cast<std::size_t>(index)]);
}

void FilterSetPanelModel::PositionClick() {
    const FlagCleared busy(IdleFlag());
    const int index = m_display.positionIndex;
    // The number comes from the entry's text, not from its index, so it is the position the filter
    // itself reported. No selection gives 0.
    const auto p = index < 0 ? 0
                             : static_cast<std::int32_t>(platform::vb::Val(
                                   m_display.filterPositions[static_cast<std::size_t>(index)]));
    // Without a position the details of the last filter stay on the panel, and only the slider is
    // brought up to date.
    if (p != 0) {
        if (Ready())
            (void)Calls().Call<IFiltersets::bSetByPosition>(m_filterSet, p);
        m_filter = Calls().Call<IFiltersets::pFilterByPosition>(m_filterSet, p);
        const ClassCalls filter(Shared().names, kFilterClass);
        Display& d = m_display;
        d.centerWavelength = filter.Call<IFilter::strCenterWavelength>(m_filter);
        d.lowerWavelength = filter.Call<IFilter::strLowerWavelength>(m_filter);
        d.upperWavelength = filter.Call<IFilter::strUpperWavelength>(m_filter);
        d.transmission = FieldText(filter.Call<IFilter::dTransmission>(m_filter));
        d.description = filter.Call<IFilter::strSummary>(m_filter);
    }
    SetSlider(Calls().Call<IFiltersets::lGetPhysicalPosition>(m_filterSet));
}

void FilterSetPanelModel::SliderChange() {
    const FlagCleared busy(IdleFlag());
    // The conversion drops the fraction, so a slider at 3.7 asks for physical position 3.
    if (Ready())
        (void)Calls().Call<IFiltersets::bSetPhysicalPosition>(
            m_filterSet, static_cast<std::int32_t>(m_display.sliderValue));
    // Read whether or not a move was sent. This is the only place that sets the colour, so it
    // changes only along with the slider value.
    m_display.listColour = Calls().Call<IFiltersets::lGetPosition>(m_filterSet) == 0
                               ? kFilterListsRed
                               : kFilterListsNormal;
}

} // namespace kyr710
