// IKyr7: the root object's members, shared by the serving class, its clients and the type
// library. Truth values are VARIANT_BOOL (-1 and 0). Further members of the root are appended to
// kRows as they are built.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

inline constexpr const char* kIKyr7Id = "{D9379E95-206C-11D1-9116-00001B3CB9C1}";
inline constexpr const char* kKyr7ClassId = "{D9379E93-206C-11D1-9116-00001B3CB9C1}";

struct IKyr7 {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo Constants{7, "Constants", platform::kPropertyGet,
                                                    V::Dispatch};
    static constexpr platform::MemberInfo Tools{8, "Tools", M, V::Dispatch};
    static constexpr platform::MemberInfo Login{
        9, "Login", M, V::Bool, {platform::param("BootDummy", V::I2)}};
    static constexpr platform::MemberInfo IsLoggedIn{10, "IsLoggedIn", M, V::Bool};
    static constexpr platform::MemberInfo ExternalOstraObject{11, "ExternalOstraObject", M,
                                                              V::Dispatch};
    static constexpr platform::MemberInfo Hardware{12, "Hardware", M, V::Dispatch};
    static constexpr platform::MemberInfo ExternalMavikObject{13, "ExternalMavikObject", M,
                                                              V::Dispatch};
    static constexpr platform::MemberInfo OstraRecording{14, "OstraRecording", M, V::Dispatch};
    static constexpr platform::MemberInfo Info{15, "Info", M, V::Dispatch};
    static constexpr platform::MemberInfo Logout{25, "Logout", M, V::Bool};
    static constexpr platform::MemberInfo Options{29, "Options", M, V::Dispatch};
    static constexpr platform::MemberInfo GetIsDummyBooted{59, "GetIsDummyBooted", M, V::Bool};
    static constexpr platform::MemberInfo InitDone{87, "InitDone", M, V::Bool};
    static constexpr platform::MemberInfo Initialize{88, "Initialize", M, V::Bool};
    static constexpr platform::MemberInfo UnInitialize{89, "UnInitialize", M, V::Bool};

    // In DISPID order, the base member last.
    static constexpr std::array<const platform::MemberInfo*, 16> kRows{&Constants,
                                                                       &Tools,
                                                                       &Login,
                                                                       &IsLoggedIn,
                                                                       &ExternalOstraObject,
                                                                       &Hardware,
                                                                       &ExternalMavikObject,
                                                                       &OstraRecording,
                                                                       &Info,
                                                                       &Logout,
                                                                       &Options,
                                                                       &GetIsDummyBooted,
                                                                       &InitDone,
                                                                       &Initialize,
                                                                       &UnInitialize,
                                                                       &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
