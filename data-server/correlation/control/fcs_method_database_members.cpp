// The member table of IID_IOleFcsMethodDatabase.
#include <data-server/correlation/control/fcs_method_database.h>

#include <data-server/interface/ole_fcs_method_database_interface.h>

namespace ostra {

namespace {

using C = CFcsMethodDatabase;
using I = IOleFcsMethodDatabase;
using P = IOleFcsMeasureParameters;

// A text of the method navigator's current method.
template <const platform::MemberInfo& Row, const platform::MemberInfo& Setting>
platform::DispatchEntry BindMethodText() {
    return platform::bind<Row>([](C& database) { return database.GetMethodText(Setting); });
}

} // namespace

const platform::DispatchMap& CFcsMethodDatabase::dispatchMap() {
    static const platform::DispatchMap map(
        kIOleFcsMethodDatabaseInterfaceName, kIOleFcsMethodDatabaseRows,
        {
            platform::bind<I::MethodMoveIndex>(&C::MethodMoveIndex),
            platform::bind<I::MethodMove>(&C::MethodMove),
            platform::bind<I::MethodMoveSilent>(&C::MethodMove),
            platform::bind<I::GetMethodCount>(&C::GetMethodCount),
            BindMethodText<I::MethodName, P::MethodName>(),
            BindMethodText<I::MethodCategory, P::MethodCategory>(),
            BindMethodText<I::MethodStatus, P::MethodStatus>(),
            BindMethodText<I::MethodUser, P::MethodUser>(),
            platform::bind<I::MethodDateTime>(&C::MethodDateTime),
            platform::bind<I::MethodBeamPathName>(&C::MethodBeamPathName),
            platform::bind<I::MethodAdd>(&C::MethodAdd),
            platform::bind<I::MethodDelete>(&C::MethodDelete),
            platform::bind<I::MethodMeasureParameters>(&C::MethodMeasureParameters),
            platform::bind<I::SampleCarrierMoveIndex>(&C::SampleCarrierMoveIndex),
            platform::bind<I::SampleCarrierMove>(&C::SampleCarrierMove),
            platform::bind<I::SampleCarrierMoveSilent>(&C::SampleCarrierMove),
            platform::bind<I::GetSampleCarrierCount>(&C::GetSampleCarrierCount),
            platform::bind<I::SampleCarrierName>(&C::SampleCarrierName),
            platform::bind<I::SampleCarrierAdd>(&C::SampleCarrierAdd),
            platform::bind<I::SampleCarrierDelete>(&C::SampleCarrierDelete),
            platform::bind<I::SampleCarrierParameters>(&C::SampleCarrierParameters),
            platform::bind<I::BeamPathMoveIndex>(&C::BeamPathMoveIndex),
            platform::bind<I::BeamPathMove>(&C::BeamPathMove),
            platform::bind<I::BeamPathMoveSilent>(&C::BeamPathMove),
            platform::bind<I::GetBeamPathCount>(&C::GetBeamPathCount),
            platform::bind<I::BeamPathName>(&C::BeamPathName),
            platform::bind<I::BeamPathAdd>(&C::BeamPathAdd),
            platform::bind<I::BeamPathDelete>(&C::BeamPathDelete),
            platform::bind<I::IsBeamPathInUse>(&C::IsBeamPathInUse),
            platform::bind<I::ListMethodsUsingTheBeamPath>(&C::ListMethodsUsingTheBeamPath),
            platform::bind<I::BeamPath>(&C::BeamPath),
            platform::bind<I::GetLastDatabaseError>(&C::GetLastDatabaseError),
        });
    return map;
}

} // namespace ostra
