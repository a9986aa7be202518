// A test build of the program serves "Mavik.EventProbe" beside its document: a way for tests to
// have the running root file a hardware event through CKyr::FireEvent while no device of the
// offline instrument fires one by itself. Never part of the program itself.
#pragma once

#include <platform/automation/member_info.h>

namespace mavik::app_test {

inline constexpr const char* kEventProbeProgId = "Mavik.EventProbe";
inline constexpr const char* kEventProbeClassId = "{6B1E3A5F-9C47-4D0B-8E21-5F3A9C7D1B40}";

struct IEventProbe {
    using V = platform::VarType;
    // The root's FireEvent with these arguments; 0 when there is no root or it refused.
    static constexpr platform::MemberInfo bFireEvent{
        1,
        "bFireEvent",
        platform::kMethod,
        V::I2,
        {platform::param("lCode", V::I4), platform::param("strName", V::Bstr),
         platform::param("lValue", V::I4), platform::param("vData", V::Variant)}};
};

} // namespace mavik::app_test
