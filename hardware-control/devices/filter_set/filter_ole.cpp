// One filter on a filter wheel.
#include <hardware-control/devices/filter_set/filter_ole.h>

#include <hardware-control/devices/filter_set/filter_revolver.h>

#include <hardware-control/interface/filter_set_interface.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// Turns the current row of the filter table into an object that clients read through the IFilter
// dispatch map and the wheel reads through Data and the getters. All fields are filled in the
// constructor, so the shared recordset must already stand on the filter's row. Only the active
// state is worked out later, by asking the wheel for its logical position.
CFilterOle::CFilterOle(CFilterRevolver* wheel) : CKyrObject("CFilterOle"), m_wheel(wheel) {
    SetTableName(kTable);
    ReadStringField(m_wheelName, column::kIdAvailable);
    ReadStringField(m_name, "ID Potential");
    ReadLongField(m_logical, "Position");
    ReadStringField(m_summary, column::kSummary);
    ReadLongField(m_physical, "Output Position");
    ReadLongField(m_center, "Center Wavelength");
    ReadDoubleField(m_transmission, "Average Transmission");
    ReadLongField(m_lower, "Lower Wavelength");
    ReadLongField(m_upper, "Upper Wavelength");
    ReadStringField(m_orderNumber, "Halmo Code No");
    ReadStringField(m_type, "Type");
}

// The initialiser follows the member order of FilterData; swapping two wavelengths would still
// compile. Type and name are string views into this object, so the result must not outlive the
// filter.
filter_optics::FilterData CFilterOle::Data() const {
    return {m_type, m_name, m_lower, m_center, m_upper, m_transmission};
}

// Compares logical positions, so a filter at "Position" 3 is active while the wheel answers 3.
// After Detach the wheel pointer is null and the answer is FALSE.
bool CFilterOle::IsActive() const {
    std::int32_t logical = 0;
    return m_wheel && m_wheel->ReadLogPosition(logical) && logical == m_logical;
}

const platform::DispatchMap& CFilterOle::dispatchMap() {
    using I = IFilter;
    using C = CFilterOle;
    using platform::bind;
    // Built on the first call and shared by all filters; the lambdas capture nothing and get the
    // object as an argument.
    static const platform::DispatchMap map(
        "IFilter", I::kRows,
        {bind<I::strName>([](C& o) { return o.GetName(); }),
         bind<I::strSummary>([](C& o) { return o.GetSummary(); }),
         bind<I::lCenterWavelength>([](C& o) { return o.m_center; }),
         bind<I::strCenterWavelength>([](C& o) { return std::to_string(o.m_center); }),
         bind<I::lLowerWavelength>([](C& o) { return o.m_lower; }),
         bind<I::strLowerWavelength>([](C& o) { return std::to_string(o.m_lower); }),
         bind<I::lUpperWavelength>([](C& o) { return o.m_upper; }),
         bind<I::strUpperWavelength>([](C& o) { return std::to_string(o.m_upper); }),
         bind<I::dTransmission>([](C& o) { return o.m_transmission; }),
         bind<I::bIsActive>([](C& o) -> std::int16_t { return o.IsActive() ? 1 : 0; }),
         bind<I::lPosition>([](C& o) { return o.m_logical; }),
         bind<I::lPhysicalPosition>([](C& o) { return o.m_physical; }),
         bind<I::strIDPotential>([](C& o) { return o.m_orderNumber; })});
    return map;
}

} // namespace mavik
