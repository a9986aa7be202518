// The automation interface IMavik of the program's document, its class and the client sink
// call: one row per member, shared by the server and its clients.
#pragma once

#include <platform/automation/member_info.h>

namespace mavik {

inline constexpr const char* kMavikDocumentProgId = "Mavik.Document";
inline constexpr const char* kMavikDocumentClassId = "{6B1E3A52-9C47-4D0B-8E21-5F3A9C7D1B40}";
inline constexpr const char* kIMavikInterfaceId = "{6B1E3A53-9C47-4D0B-8E21-5F3A9C7D1B40}";

struct IMavik {
    using V = platform::VarType;
    static constexpr platform::MemberInfo bShowErrorLog{1, "bShowErrorLog", platform::kProperty,
                                                        V::I2};
    static constexpr platform::MemberInfo strMavikVersion{2, "strMavikVersion", platform::kMethod,
                                                          V::Bstr};
    static constexpr platform::MemberInfo pHardwareObjects{3, "pHardwareObjects", platform::kMethod,
                                                           V::Dispatch};
    static constexpr platform::MemberInfo bBootAll{
        4, "bBootAll", platform::kMethod, V::I2, {platform::param("lMode", V::I4)}};
    static constexpr platform::MemberInfo lBootMode{5, "lBootMode", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo bOleSetEventHandler{
        6,
        "bOleSetEventHandler",
        platform::kMethod,
        V::I2,
        {platform::param("pDispatchPointer", V::Dispatch)}};
    static constexpr platform::MemberInfo OleReleaseEventHandler{7, "OleReleaseEventHandler",
                                                                 platform::kMethod, V::Empty};
};

// What a client's sink serves: the hardware event call (code, object name, value, data).
struct IHardwareEventSink {
    using V = platform::VarType;
    static constexpr platform::MemberInfo OnHardwareEvent{
        2,
        "OnHardwareEvent",
        platform::kMethod,
        V::Empty,
        {platform::param("lCode", V::I4), platform::param("strName", V::Bstr),
         platform::param("lValue", V::I4), platform::param("vData", V::Variant)}};
};

} // namespace mavik
