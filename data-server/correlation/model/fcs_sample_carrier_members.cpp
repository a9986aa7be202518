// The member table of IID_IOleFcsSampleCarrier: the lengths and the coordinates of a position
// are each one member bound to their field.
#include <data-server/correlation/model/fcs_sample_carrier.h>

#include <data-server/interface/ole_fcs_sample_carrier_interface.h>

#include <platform/automation/dispatch_map.h>

namespace ostra {

namespace {

using FcsSampleCarrierMembersC = CFcsSampleCarrier;
using FcsSampleCarrierMembersI = IOleFcsSampleCarrier;

// The length is a template argument, so the two lambdas capture nothing and each instantiation
// gets its own getter and setter. The pair <RowGap, Length::RowGap>, for example, gives a getter
// that calls GetLength(Length::RowGap). Row and Which are independent arguments: the compiler does
// not notice when they name different fields, and a client would then read and write the wrong
// length.
template <const platform::MemberInfo& Row, FcsSampleCarrierMembersC::Length Which>
platform::DispatchEntry BindLength() {
    return platform::bindProperty<Row>(
        [](FcsSampleCarrierMembersC& carrier) { return carrier.GetLength(Which); },
        [](FcsSampleCarrierMembersC& carrier, double value) { carrier.PutLength(Which, value); });
}

// Same scheme as BindLength for a member that takes an index: the client's index comes first,
// then, for a put, the new value. The axis is fixed at compile time, so the X, Y and Z members of
// position 2 reach the same index and differ only in Which.
template <const platform::MemberInfo& Row, FcsSampleCarrierMembersC::Axis Which>
platform::DispatchEntry BindPosition() {
    return platform::bindProperty<Row>(
        [](FcsSampleCarrierMembersC& carrier, std::int32_t index) {
            // The index goes on as the client gave it, negative or too large included; the range
            // is the carrier's concern.
            return carrier.GetSamplePosition(index, Which);
        },
        [](FcsSampleCarrierMembersC& carrier, std::int32_t index, double value) {
            carrier.PutSamplePosition(index, Which, value);
        });
}

} // namespace

// The table holds no carrier: each entry receives the object it acts on as an argument, so one
// table serves all instances, and MemberTable() can hand out a reference to it.
const platform::DispatchMap& CFcsSampleCarrier::dispatchMap() {
    // Built once, on the first call, and kept until the program ends, so references to it stay
    // valid.
    static const platform::DispatchMap map(
        kIOleFcsSampleCarrierInterfaceName, kIOleFcsSampleCarrierRows,
        {
            platform::bindProperty<FcsSampleCarrierMembersI::Name>(
                &FcsSampleCarrierMembersC::GetName, &FcsSampleCarrierMembersC::PutName),
            BindLength<FcsSampleCarrierMembersI::ReferencePositionX,
                       FcsSampleCarrierMembersC::Length::ReferenceX>(),
            BindLength<FcsSampleCarrierMembersI::ReferencePositionY,
                       FcsSampleCarrierMembersC::Length::ReferenceY>(),
            platform::bindProperty<FcsSampleCarrierMembersI::Rows>(
                &FcsSampleCarrierMembersC::GetRows, &FcsSampleCarrierMembersC::PutRows),
            platform::bindProperty<FcsSampleCarrierMembersI::Columns>(
                &FcsSampleCarrierMembersC::GetColumns, &FcsSampleCarrierMembersC::PutColumns),
            BindLength<FcsSampleCarrierMembersI::RowGap,
                       FcsSampleCarrierMembersC::Length::RowGap>(),
            BindLength<FcsSampleCarrierMembersI::ColumnGap,
                       FcsSampleCarrierMembersC::Length::ColumnGap>(),
            platform::bindProperty<FcsSampleCarrierMembersI::NumberSamplePositions>(
                &FcsSampleCarrierMembersC::GetNumberSamplePositions,
                &FcsSampleCarrierMembersC::PutNumberSamplePositions),
            BindPosition<FcsSampleCarrierMembersI::SamplePositionX,
                         FcsSampleCarrierMembersC::Axis::X>(),
            BindPosition<FcsSampleCarrierMembersI::SamplePositionY,
                         FcsSampleCarrierMembersC::Axis::Y>(),
            BindPosition<FcsSampleCarrierMembersI::SamplePositionZ,
                         FcsSampleCarrierMembersC::Axis::Z>(),
            platform::bindProperty<FcsSampleCarrierMembersI::SampleDistribution>(
                &FcsSampleCarrierMembersC::GetSampleDistribution,
                &FcsSampleCarrierMembersC::PutSampleDistribution),
            platform::bindProperty<FcsSampleCarrierMembersI::SampleInChamber>(
                &FcsSampleCarrierMembersC::GetSampleInChamber,
                &FcsSampleCarrierMembersC::PutSampleInChamber),
            platform::bindProperty<FcsSampleCarrierMembersI::KyrPositions>(
                &FcsSampleCarrierMembersC::GetKyrPositions,
                &FcsSampleCarrierMembersC::PutKyrPositions),
        });
    return map;
}

} // namespace ostra
