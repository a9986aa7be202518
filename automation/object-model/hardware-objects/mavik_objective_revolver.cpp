// The members of MavikObjectiveRevolver. An objective is read through a wrapper of its own that
// lives for one read, so the current revolver never changes; an objective the hardware program
// does not return answers the member's default (a position of -1).
#include <automation/object-model/hardware-objects/mavik_objective_revolver.h>

#include <automation/interface/mavik_objective_object_rows.h>

#include <vector>

namespace kyr7vba {
namespace {

using ObjRevDevice = mavik::IObjRev;
using O = mavik::IObjective;
using ObjRevCommon = mavik::FamilyCommonRows<mavik::kObjRevIds>;

// Fetches the objective by its place on the current revolver and wraps it in a temporary driver
// owned by the caller. The result can be unbound when the hardware returns no object, so a caller
// has to test IsBound before calling a row on it, as ReadObjective does.
CDispatchDriver<ObjectiveFace> ObjectiveAt(const CMavikObjectives& revolvers,
                                           std::int32_t position) {
    return CDispatchDriver<ObjectiveFace>(
        revolvers.Item<ObjRevDevice::pObjectiveByPosition>(position));
}

// Reads one property, chosen at compile time by Row, so the result type follows from the row and
// callers need no conversions. Unless a caller passes its own fallback, a missing objective yields
// the value-initialised result: an empty string for a text row, zero for a numeric one.
template <const platform::MemberInfo& Row>
platform::ResultOf<Row> ReadObjective(const CMavikObjectives& revolvers, std::int32_t position,
                                      platform::ResultOf<Row> fallback = {}) {
    const auto objective = ObjectiveAt(revolvers, position);
    return objective.IsBound() ? objective.Call<Row>() : fallback;
}

// Positions count from 1 in PositionIndex, and -1 lies outside that range, so a caller can tell
// "no such objective" from a real place.
constexpr std::int32_t kNoPosition = -1;

// Goes from a reported position back to the index that the other members take. It walks the places
// 1 to n, asks each objective for its own lPosition and returns the first index that matches. With
// n = 6 and objectives reporting 1, 2, 3 and so on, a search for 3 stops at i = 3 and leaves the
// last three unread. Each step fetches an objective and reads it, so a search without a match
// costs n rounds of hardware calls.
std::int32_t PositionIndex(const CMavikObjectives& revolvers, std::int32_t position) {
    if (!revolvers.HasCurrentItem())
        return kNoPosition;
    const std::int32_t n = revolvers.Item<ObjRevDevice::lPositionCount>();
    // The bound is inclusive because the index is one-based. A count of 0 skips the loop and ends
    // in kNoPosition.
    for (std::int32_t i = 1; i <= n; ++i)
        if (ReadObjective<O::lPosition>(revolvers, i, kNoPosition) == position)
            return i;
    return kNoPosition;
}

} // namespace

std::string ObjectiveName(const CMavikObjectives& revolvers, std::int32_t position) {
    return ReadObjective<O::strName>(revolvers, position);
}

// Asks the revolver directly for the objective in the beam instead of reading its position first,
// so the answer takes one fetch and one name read and cannot mix two positions.
std::string CurrentObjectiveName(const CMavikObjectives& revolvers) {
    const CDispatchDriver<ObjectiveFace> objective(
        revolvers.Item<ObjRevDevice::pCurrentObjective>());
    return objective.IsBound() ? objective.Call<O::strName>() : std::string();
}

// Binds each script member to its handler. The map is a function-local static, built on the first
// call and shared by all objects of the class, so the handlers capture nothing and get their
// object as the self argument. The three revolver setters drop the device's result, so a script
// has to read the property back to learn whether the revolver moved.
const platform::DispatchMap& MavikObjectiveRevolver::dispatchMap() {
    using I = IMavikObjectiveRevolver;
    using Self = MavikObjectiveRevolver;
    static const platform::DispatchMap map(
        "IMavikObjectiveRevolver", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bindProperty<I::RevolverPosition>(
                [](Self& self) { return self.GetHelper().Item<ObjRevDevice::lGetPosition>(); },
                [](Self& self, std::int32_t position) {
                    (void)self.GetHelper().Item<ObjRevDevice::bSetByPosition>(position);
                }),
            platform::bindProperty<I::RevolverPositionName>(
                [](Self& self) {
                    // This property works with objective IDs in both directions: the text read
                    // here is what bSetByObjectiveID takes back. The Name member reads strName
                    // instead, so its text should not be assumed to work as a value for this
                    // setter.
                    return self.GetHelper().Item<ObjRevDevice::strGetCurrentObjectiveID>();
                },
                [](Self& self, const std::string& name) {
                    (void)self.GetHelper().Item<ObjRevDevice::bSetByObjectiveID>(name);
                }),
            platform::bindProperty<I::RevolverPositionMagnification>(
                [](Self& self) {
                    const CDispatchDriver<ObjectiveFace> inBeam(
                        self.GetHelper().Item<ObjRevDevice::pCurrentObjective>());
                    // An empty beam reads as a magnification of 0.0.
                    return inBeam.IsBound() ? inBeam.Call<O::dMagnification>() : 0.0;
                },
                [](Self& self, double magnification) {
                    (void)self.GetHelper().Item<ObjRevDevice::bSetByMagnification>(magnification);
                }),
            CountEntry<I::Count>(),
            platform::bind<I::Name>([](Self& self, std::int32_t position) {
                return ObjectiveName(self.GetHelper(), position);
            }),
            platform::bind<I::Position>([](Self& self, std::int32_t position) {
                // Passes kNoPosition explicitly, since the default fallback of 0 would look like a
                // reported position.
                return ReadObjective<O::lPosition>(self.GetHelper(), position, kNoPosition);
            }),
            platform::bind<I::Aperture>([](Self& self, std::int32_t position) {
                return ReadObjective<O::dAperture>(self.GetHelper(), position);
            }),
            platform::bind<I::Magnification>([](Self& self, std::int32_t position) {
                return ReadObjective<O::dMagnification>(self.GetHelper(), position);
            }),
            platform::bind<I::FreeWorkingDistance>([](Self& self, std::int32_t position) {
                return ReadObjective<O::dFreeWorkingDistance>(self.GetHelper(), position);
            }),
            SelectEntry<I::Select>(),
            ItemBoolEntry<I::Reboot, ObjRevCommon::bReboot>(),
            platform::bind<I::Summary>([](Self& self, std::int32_t position) {
                return ReadObjective<O::strSummary>(self.GetHelper(), position);
            }),
            ItemEntry<I::RevolverSummary, ObjRevCommon::strSummary>(),
            ExistEntry<I::Exist>(),
            ItemEntry<I::CountObjectives, ObjRevDevice::lPositionCount>(),
            platform::bind<I::ExistObjectives>([](Self& self, const std::string& name) {
                return self.GetHelper().Item<ObjRevDevice::bExistsObjective>(name) != 0;
            }),
            platform::bind<I::PositionIndex>([](Self& self, std::int32_t position) {
                // Unlike the neighbouring members, which take an index and read that objective,
                // this one takes a position value and answers the index.
                return PositionIndex(self.GetHelper(), position);
            }),
            ItemEntry<I::RevolverKind, ObjRevDevice::lKind>(),
            IsSelectedEntry<I::IsSelected>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
