// The automation members every device family shares, bound once, with DISPIDs per family.
#pragma once

#include <hardware-control/core/kyr_collection.h>
#include <hardware-control/interface/family_interface.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/member_info.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

namespace mavik {

namespace family_detail {

// One entry, or none when the interface lacks the member.
template <platform::DispId Id, const platform::MemberInfo& Row, class F>
auto commonEntry(F handler) {
    if constexpr (Id == kNoMember)
        return std::tuple<>();
    else
        return std::tuple<platform::DispatchEntry>(platform::bind<Row>(handler));
}

// A BOOL result as the automation rows carry it, 1 or 0: the common members' and the families'
// own rows, and every other automation source of the program (`using family_detail::asShort;`).
inline std::int16_t asShort(bool value) {
    return value ? 1 : 0;
}

} // namespace family_detail

// The member table of a family interface: the common members with the family's DISPIDs,
// then the family's own rows; the map must bind the interface's rows exactly (checked in
// debug builds). Own handlers take the family's collection class (CXColl&),
// never the item class, because the collection object answers the same interface; the
// collection's stubs report the misuse.
//
//   const platform::DispatchMap& CShutterOle::dispatchMap() {
//       static const platform::DispatchMap map = MakeFamilyDispatchMap<kShutterIds>(
//           kShutterInterface,
//           platform::bind<IShutter::lPosition>(
//               [](CShutterColl& o) -> std::int32_t { return o.ReadPosition(); }));
//       return map;
//   }
template <FamilyDispIds Ids, class... Own>
platform::DispatchMap MakeFamilyDispatchMap(const FamilyInterface& face, Own&&... own) {
    using Rows = FamilyCommonRows<Ids>;
    using family_detail::asShort;
    using family_detail::commonEntry;
    using Coll = CKyrCollection;
    auto common = std::tuple_cat(
        commonEntry<Ids.lCount, Rows::lCount>(
            [](Coll& o) -> std::int32_t { return o.ReadNumOfObjects(); }),
        commonEntry<Ids.bExists, Rows::bExists>([](Coll& o, const std::string& name) {
            CKyrObject* item = nullptr;
            return asShort(o.ReturnObject(std::string_view(name), item));
        }),
        // The row passes the argument as the caller did, so an I4 by reference finds nothing.
        commonEntry<Ids.pItem, Rows::pItem>([](Coll& o, const platform::Variant& nameOrPosition) {
            return o.GetItemDispatch(nameOrPosition);
        }),
        commonEntry<Ids.bRebootAll, Rows::bRebootAll>(
            [](Coll& o) { return asShort(o.RebootAll()); }),
        commonEntry<Ids.lGetLastErrorCode, Rows::lGetLastErrorCode>(
            [](Coll& o) -> std::int32_t { return o.GetLastErrorCode(); }),
        commonEntry<Ids.HideErrorMessages, Rows::HideErrorMessages>(
            [](Coll& o, std::int16_t hide) { o.SetHideErrorMessages(hide != 0); }),
        commonEntry<Ids.strName, Rows::strName>([](Coll& o) { return o.GetName(); }),
        commonEntry<Ids.strStatus, Rows::strStatus>([](Coll& o) { return o.GetStatusText(); }),
        commonEntry<Ids.lStatus, Rows::lStatus>(
            [](Coll& o) -> std::int32_t { return o.GetStatusCode(); }),
        commonEntry<Ids.strSummary, Rows::strSummary>([](Coll& o) { return o.GetSummary(); }),
        commonEntry<Ids.bReboot, Rows::bReboot>([](Coll& o) { return asShort(o.Reboot()); }));
    return std::apply(
        [&](auto&... entries) {
            return platform::DispatchMap(face.interfaceName, face.rows,
                                         {entries..., platform::DispatchEntry(own)...});
        },
        common);
}

} // namespace mavik
