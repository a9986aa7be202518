// The members every device family's dispatch interface shares, and the walkable row list of a
// family interface.
#pragma once

#include <platform/automation/dispatch_map.h>
#include <platform/automation/member_info.h>

#include <array>
#include <cstddef>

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
    // By position for I2, I4 and I2 by reference, by name for a text: the lookup sees how its
    // argument was passed.
    static constexpr platform::MemberInfo pItem{Ids.pItem,
                                                "pItem",
                                                platform::kMethod,
                                                V::Dispatch,
                                                {platform::variantAsPassed("NameOrPosition")}};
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

    // Every common row in a fixed order, those the interface lacks included.
    static constexpr std::array<const platform::MemberInfo*, 11> kAll{&lCount,
                                                                      &bExists,
                                                                      &pItem,
                                                                      &bRebootAll,
                                                                      &lGetLastErrorCode,
                                                                      &HideErrorMessages,
                                                                      &strName,
                                                                      &strStatus,
                                                                      &lStatus,
                                                                      &strSummary,
                                                                      &bReboot};
    static constexpr std::size_t kPresent = [] {
        std::size_t n = 0;
        for (const platform::MemberInfo* row : kAll)
            n += row->id != kNoMember ? 1 : 0;
        return n;
    }();
};

// The rows of a family interface: the common members it has, then its own.
//   inline constexpr auto kIShutterRows = FamilyRows<kShutterIds, IShutter::lPosition>::kRows;
template <FamilyDispIds Ids, const platform::MemberInfo&... Own>
struct FamilyRows {
    using Common = FamilyCommonRows<Ids>;
    static constexpr std::array<const platform::MemberInfo*, Common::kPresent + sizeof...(Own)>
        kRows = [] {
            std::array<const platform::MemberInfo*, Common::kPresent + sizeof...(Own)> rows{};
            std::size_t n = 0;
            for (const platform::MemberInfo* row : Common::kAll)
                if (row->id != kNoMember)
                    rows[n++] = row;
            ((rows[n++] = &Own), ...);
            return rows;
        }();
};

// A family interface as clients see it: the IHardware member that returns the collection,
// the interface's name and its rows.
struct FamilyInterface {
    const char* hardwareMember;
    const char* interfaceName;
    platform::InterfaceRows rows;
};

} // namespace mavik
