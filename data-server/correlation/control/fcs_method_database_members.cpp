// The member table of IID_IOleFcsMethodDatabase.
#include <data-server/correlation/control/fcs_method_database.h>

#include <data-server/interface/ole_fcs_method_database_interface.h>

namespace ostra {

namespace {

using FcsMethodDatabaseMembersC = CFcsMethodDatabase;
using I = IOleFcsMethodDatabase;
using P = IOleFcsMeasureParameters;

// A text of the method navigator's current method.
template <const platform::MemberInfo& Row, const platform::MemberInfo& Setting>
platform::DispatchEntry BindMethodText() {
    // Row is the member of this interface and Setting the matching member of the measurement
    // parameters. Because Setting is a template argument, the lambda captures nothing and each
    // pair gets its own function. A request for MethodUser, for example, calls GetMethodText with
    // the parameters' MethodUser, which makes the method navigator if needed and reads that
    // setting from its current record.
    return platform::bind<Row>(
        [](FcsMethodDatabaseMembersC& database) { return database.GetMethodText(Setting); });
}

} // namespace

// Ties the interface rows to the methods of the class. The text members have no method of their
// own and go through BindMethodText; the other rows name a member function directly. A new
// automation member needs both its row in the interface and an entry here.
const platform::DispatchMap& CFcsMethodDatabase::dispatchMap() {
    // Built once, on the first call, and shared by all objects of the class; the entries hold no
    // object, which is why one map is enough. The three Silent rows are bound to the same
    // functions as their plain counterparts, so a change to MethodMove, SampleCarrierMove or
    // BeamPathMove alters both forms. IsBeamPathInUse goes through a wrapper without parameters
    // that turns reporting on, so a client's query can also show the user a message.
    static const platform::DispatchMap map(
        kIOleFcsMethodDatabaseInterfaceName, kIOleFcsMethodDatabaseRows,
        {
            platform::bind<I::MethodMoveIndex>(&FcsMethodDatabaseMembersC::MethodMoveIndex),
            platform::bind<I::MethodMove>(&FcsMethodDatabaseMembersC::MethodMove),
            platform::bind<I::MethodMoveSilent>(&FcsMethodDatabaseMembersC::MethodMove),
            platform::bind<I::GetMethodCount>(&FcsMethodDatabaseMembersC::GetMethodCount),
            BindMethodText<I::MethodName, P::MethodName>(),
            BindMethodText<I::MethodCategory, P::MethodCategory>(),
            BindMethodText<I::MethodStatus, P::MethodStatus>(),
            BindMethodText<I::MethodUser, P::MethodUser>(),
            platform::bind<I::MethodDateTime>(&FcsMethodDatabaseMembersC::MethodDateTime),
            platform::bind<I::MethodBeamPathName>(&FcsMethodDatabaseMembersC::MethodBeamPathName),
            platform::bind<I::MethodAdd>(&FcsMethodDatabaseMembersC::MethodAdd),
            platform::bind<I::MethodDelete>(&FcsMethodDatabaseMembersC::MethodDelete),
            platform::bind<I::MethodMeasureParameters>(
                &FcsMethodDatabaseMembersC::MethodMeasureParameters),
            platform::bind<I::SampleCarrierMoveIndex>(
                &FcsMethodDatabaseMembersC::SampleCarrierMoveIndex),
            platform::bind<I::SampleCarrierMove>(&FcsMethodDatabaseMembersC::SampleCarrierMove),
            platform::bind<I::SampleCarrierMoveSilent>(
                &FcsMethodDatabaseMembersC::SampleCarrierMove),
            platform::bind<I::GetSampleCarrierCount>(
                &FcsMethodDatabaseMembersC::GetSampleCarrierCount),
            platform::bind<I::SampleCarrierName>(&FcsMethodDatabaseMembersC::SampleCarrierName),
            platform::bind<I::SampleCarrierAdd>(&FcsMethodDatabaseMembersC::SampleCarrierAdd),
            platform::bind<I::SampleCarrierDelete>(&FcsMethodDatabaseMembersC::SampleCarrierDelete),
            platform::bind<I::SampleCarrierParameters>(
                &FcsMethodDatabaseMembersC::SampleCarrierParameters),
            platform::bind<I::BeamPathMoveIndex>(&FcsMethodDatabaseMembersC::BeamPathMoveIndex),
            platform::bind<I::BeamPathMove>(&FcsMethodDatabaseMembersC::BeamPathMove),
            platform::bind<I::BeamPathMoveSilent>(&FcsMethodDatabaseMembersC::BeamPathMove),
            platform::bind<I::GetBeamPathCount>(&FcsMethodDatabaseMembersC::GetBeamPathCount),
            platform::bind<I::BeamPathName>(&FcsMethodDatabaseMembersC::BeamPathName),
            platform::bind<I::BeamPathAdd>(&FcsMethodDatabaseMembersC::BeamPathAdd),
            platform::bind<I::BeamPathDelete>(&FcsMethodDatabaseMembersC::BeamPathDelete),
            platform::bind<I::IsBeamPathInUse>(&FcsMethodDatabaseMembersC::IsBeamPathInUse),
            platform::bind<I::ListMethodsUsingTheBeamPath>(
                &FcsMethodDatabaseMembersC::ListMethodsUsingTheBeamPath),
            platform::bind<I::BeamPath>(&FcsMethodDatabaseMembersC::BeamPath),
            platform::bind<I::GetLastDatabaseError>(
                &FcsMethodDatabaseMembersC::GetLastDatabaseError),
        });
    return map;
}

} // namespace ostra
