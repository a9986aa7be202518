// The class "Tolven.Document" of the pinhole adjustment library and its dispatch interface ITolven:
// one row per member, shared by the library's document and the clients that create it.
#pragma once

#include <platform/automation/member_info.h>

#include <array>
#include <cstdint>

namespace tolven {

inline constexpr const char* kTolvenDocumentProgId = "Tolven.Document";
inline constexpr const char* kTolvenDocumentName = "Tolven Document";
inline constexpr const char* kTolvenDocumentClassId = "{BA9D7505-E641-11D0-A4E1-02608CA84571}";
inline constexpr const char* kITolvenInterfaceId = "{BA9D7507-E641-11D0-A4E1-02608CA84571}";

// Channels are 1 to 4; the session root is the data server's IOstra. The adjustments answer
// 1 for success and 0 for failure.
struct ITolven {
    using V = platform::VarType;
    static constexpr platform::MemberInfo AdjustPinhole{
        1,
        "AdjustPinhole",
        platform::kMethod,
        V::I2,
        {platform::param("lChannel", V::I4), platform::param("pOstra", V::Dispatch)}};
    static constexpr platform::MemberInfo ErrorStatus{2, "ErrorStatus", platform::kMethod, V::I2};
    static constexpr platform::MemberInfo CancelAdjust{3, "CancelAdjust", platform::kMethod,
                                                       V::Empty};
    static constexpr platform::MemberInfo GetVersion{4, "GetVersion", platform::kMethod, V::Bstr};
    static constexpr platform::MemberInfo AdjustPinholeFast{
        5,
        "AdjustPinholeFast",
        platform::kMethod,
        V::I2,
        {platform::param("lChannel", V::I4), platform::param("pOstra", V::Dispatch)}};

    static constexpr std::array<const platform::MemberInfo*, 5> kRows{
        &AdjustPinhole, &ErrorStatus, &CancelAdjust, &GetVersion, &AdjustPinholeFast};
};

// ErrorStatus: the code of the last failure the document reported.
namespace error_status {
inline constexpr std::int16_t kNone = 0;
inline constexpr std::int16_t kAllocation = 1;
inline constexpr std::int16_t kCancelled = 3;
inline constexpr std::int16_t kEmptyCollection = 5;
} // namespace error_status

} // namespace tolven
