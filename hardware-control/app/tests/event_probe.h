// A test build of the program serves "Mavik.EventProbe" beside its document: a way for tests to
// have the running root file a hardware event through CKyr::FireEvent while no device of the
// offline instrument fires one by itself, or to hand the scan controller an entry of the signal
// processor's event block, which the offline processor never reports. Never part of the
// program itself.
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
    // The scan controller's reaction to a processor event of this kind, integer and value (as
    // the processor's transfer thread hands it on); 0 without a scan controller.
    static constexpr platform::MemberInfo bProcessorEvent{2,
                                                          "bProcessorEvent",
                                                          platform::kMethod,
                                                          V::I2,
                                                          {platform::param("lKind", V::I4),
                                                           platform::param("lInteger", V::I4),
                                                           platform::param("dValue", V::R8)}};
};

} // namespace mavik::app_test
