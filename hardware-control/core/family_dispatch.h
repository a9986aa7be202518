// The automation members every device family shares, bound once, with DISPIDs per family.
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/member_info.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

namespace mavik {

// A family's interface gives each common member its own DISPID; a member the interface does
// not have is kNoMember.
inline constexpr platform::DispId kNoMember = platform::DISPID_UNKNOWN;

struct FamilyDispIds {
    platform::DispId lCount = kNoMember;
    platform::DispId bExists = kNoMember;
    platform::DispId pItem = kNoMember;
    platform::DispId bRebootAll = kNoMember;
    platform::DispId lGetLastErrorCode = kNoMember;
    platform::DispId HideErrorMessages = kNoMember;
    platform::DispId strName = kNoMember;
    platform::DispId strStatus = kNoMember;
    platform::DispId lStatus = kNoMember;
    platform::DispId strSummary = kNoMember;
    platform::DispId bReboot = kNoMember;
};

// The rows of the common members for one set of DISPIDs (all are methods).
template <FamilyDispIds Ids>
struct FamilyCommonRows {
    using V = platform::VarType;
    static constexpr platform::MemberInfo lCount{Ids.lCount, "lCount", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo bExists{
        Ids.bExists, "bExists", platform::kMethod, V::I2, {platform::param("strName", V::Bstr)}};
    static constexpr platform::MemberInfo pItem{Ids.pItem,
                                                "pItem",
                                                platform::kMethod,
                                                V::Dispatch,
                                                {platform::param("NameOrPosition", V::Variant)}};
    static constexpr platform::MemberInfo bRebootAll{Ids.bRebootAll, "bRebootAll",
                                                     platform::kMethod, V::I2};
    static constexpr platform::MemberInfo lGetLastErrorCode{
        Ids.lGetLastErrorCode, "lGetLastErrorCode", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo HideErrorMessages{Ids.HideErrorMessages,
                                                            "HideErrorMessages",
                                                            platform::kMethod,
                                                            V::Empty,
                                                            {platform::param("bHide", V::I2)}};
    static constexpr platform::MemberInfo strName{Ids.strName, "strName", platform::kMethod,
                                                  V::Bstr};
    static constexpr platform::MemberInfo strStatus{Ids.strStatus, "strStatus", platform::kMethod,
                                                    V::Bstr};
    static constexpr platform::MemberInfo lStatus{Ids.lStatus, "lStatus", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo strSummary{Ids.strSummary, "strSummary",
                                                     platform::kMethod, V::Bstr};
    static constexpr platform::MemberInfo bReboot{Ids.bReboot, "bReboot", platform::kMethod, V::I2};
};

namespace family_detail {

// One entry, or none when the interface lacks the member.
template <platform::DispId Id, const platform::MemberInfo& Row, class F>
auto commonEntry(F handler) {
    if constexpr (Id == kNoMember)
        return std::tuple<>();
    else
        return std::tuple<platform::DispatchEntry>(platform::bind<Row>(handler));
}

inline std::int16_t asShort(bool value) {
    return value ? 1 : 0;
}

} // namespace family_detail

// The member table of a family interface: the common members with the family's DISPIDs,
// then the family's own rows. Own handlers take the family's collection class (CXColl&),
// never the item class, because the collection object answers the same interface; the
// collection's stubs report the misuse.
//
//   const platform::DispatchMap& CShutterOle::dispatchMap() {
//       static const platform::DispatchMap map = MakeFamilyDispatchMap<kShutterIds>(
//           "IShutter",
//           platform::bind<IShutter::lPosition>(
//               [](CShutterColl& o) -> std::int32_t { return o.ReadPosition(); }));
//       return map;
//   }
template <FamilyDispIds Ids, class... Own>
platform::DispatchMap MakeFamilyDispatchMap(std::string interfaceName, Own&&... own) {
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
        // Invoke answers pItem itself so that it sees how the argument was passed; this
        // handler serves callers of the table alone.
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
            return platform::DispatchMap(std::move(interfaceName),
                                         {entries..., platform::DispatchEntry(own)...});
        },
        common);
}

} // namespace mavik
