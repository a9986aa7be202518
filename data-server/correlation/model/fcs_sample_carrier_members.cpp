// The member table of IID_IOleFcsSampleCarrier: the lengths and the coordinates of a position
// are each one member bound to their field.
#include <data-server/correlation/model/fcs_sample_carrier.h>

#include <data-server/interface/ole_fcs_sample_carrier_interface.h>

#include <platform/automation/dispatch_map.h>

namespace ostra {

namespace {

using C = CFcsSampleCarrier;
using I = IOleFcsSampleCarrier;

template <const platform::MemberInfo& Row, C::Length Which>
platform::DispatchEntry BindLength() {
    return platform::bindProperty<Row>(
        [](C& carrier) { return carrier.GetLength(Which); },
        [](C& carrier, double value) { carrier.PutLength(Which, value); });
}

template <const platform::MemberInfo& Row, C::Axis Which>
platform::DispatchEntry BindPosition() {
    return platform::bindProperty<Row>(
        [](C& carrier, std::int32_t index) { return carrier.GetSamplePosition(index, Which); },
        [](C& carrier, std::int32_t index, double value) {
            carrier.PutSamplePosition(index, Which, value);
        });
}

} // namespace

const platform::DispatchMap& CFcsSampleCarrier::dispatchMap() {
    static const platform::DispatchMap map(
        kIOleFcsSampleCarrierInterfaceName, kIOleFcsSampleCarrierRows,
        {
            platform::bindProperty<I::Name>(&C::GetName, &C::PutName),
            BindLength<I::ReferencePositionX, C::Length::ReferenceX>(),
            BindLength<I::ReferencePositionY, C::Length::ReferenceY>(),
            platform::bindProperty<I::Rows>(&C::GetRows, &C::PutRows),
            platform::bindProperty<I::Columns>(&C::GetColumns, &C::PutColumns),
            BindLength<I::RowGap, C::Length::RowGap>(),
            BindLength<I::ColumnGap, C::Length::ColumnGap>(),
            platform::bindProperty<I::NumberSamplePositions>(&C::GetNumberSamplePositions,
                                                             &C::PutNumberSamplePositions),
            BindPosition<I::SamplePositionX, C::Axis::X>(),
            BindPosition<I::SamplePositionY, C::Axis::Y>(),
            BindPosition<I::SamplePositionZ, C::Axis::Z>(),
            platform::bindProperty<I::SampleDistribution>(&C::GetSampleDistribution,
                                                          &C::PutSampleDistribution),
            platform::bindProperty<I::SampleInChamber>(&C::GetSampleInChamber,
                                                       &C::PutSampleInChamber),
            platform::bindProperty<I::KyrPositions>(&C::GetKyrPositions, &C::PutKyrPositions),
        });
    return map;
}

} // namespace ostra
