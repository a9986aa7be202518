// One favourite objective.
#include <hardware-control/devices/objective/sales_objectiv_ole.h>

#include <hardware-control/devices/objective/table_rows.h>

#include <hardware-control/interface/objective_revolver_interface.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant.h>

namespace mavik {

namespace {
constexpr const char* kMountedTable = "Available Objective Lenses";
constexpr const char* kSalesObjectivObjectIdPotential = "ID Potential";
constexpr const char* kSalesObjectivObjectMagnification = "Magnification";
constexpr const char* kSalesObjectivObjectAperture = "Numerical Aperture";
} // namespace

// The summary has to be read before it is copied into the object name; the other fields can be
// read in any order, since all come from the same current row.
CSalesObjectivOle::CSalesObjectivOle() : CKyrObject("CSalesObjectivOle") {
    SetTableName(kTable);
    ReadStringField(m_idPotential, kSalesObjectivObjectIdPotential);
    ReadStringField(m_summary, column::kSummary);
    m_name = m_summary;
    ReadDoubleField(m_magnification, kSalesObjectivObjectMagnification);
    ReadDoubleField(m_aperture, kSalesObjectivObjectAperture);
    ReadDoubleField(m_coverglassThickness, "Coverglass Thickness Maximum");
    ReadLongField(m_focusSteps, "Focus Speed");
}

bool CSalesObjectivOle::SetOnPosition(std::int32_t position) {
    // Opens the shared recordset on the mounted objectives and closes it again on return. The
    // write calls below are made on this favourite, yet they land in the row that FindLong made
    // current.
    ScopedTableRows rows(kMountedTable);
    if (!rows.FindLong("Revolver Position", position))
        return false;
    // The row is this favourite's in full or stays as it was.
    return rows.WriteAtomically([&] {
        // The chain stops at the first column that fails, and its false makes WriteAtomically undo
        // the columns before it. If the aperture is refused, the two names and the magnification
        // already written are rolled back.
        return WriteStringField(column::kIdAvailable, m_summary) &&
               WriteStringField(kSalesObjectivObjectIdPotential, m_idPotential) &&
               WriteDoubleField(kSalesObjectivObjectMagnification, m_magnification) &&
               WriteDoubleField(kSalesObjectivObjectAperture, m_aperture) &&
               WriteDoubleField("Coverglass Thickness", m_coverglassThickness);
    });
}

const platform::DispatchMap& CSalesObjectivOle::dispatchMap() {
    using I = ISalesObjectivOle;
    using C = CSalesObjectivOle;
    using platform::bind;
    // Built once, on the first call, and shared by all favourites. The lambdas may read the
    // private fields because they are written inside a member function.
    static const platform::DispatchMap map(
        "ISalesObjectivOle", I::kRows,
        {bind<I::strName>([](C& o) { return o.GetName(); }),
         bind<I::strSummary>([](C& o) { return o.GetSummary(); }),
         bind<I::strIDPotential>([](C& o) { return o.m_idPotential; }),
         bind<I::dMagnification>([](C& o) { return o.m_magnification; }),
         bind<I::dAperture>([](C& o) { return o.m_aperture; }),
         bind<I::lFocusSteps>([](C& o) { return o.m_focusSteps; }),
         bind<I::bSetOnPosition>([](C& o, std::int32_t position) -> std::int16_t {
             return o.SetOnPosition(position) ? 1 : 0;
         })});
    return map;
}

} // namespace mavik
