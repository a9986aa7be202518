// The dispatch interface of the trigger device object, shared by the serving class and its
// clients. Rows stand in DISPID order; the base member InterfaceName comes last. Triggers are
// numbered from 0 here.
#pragma once

#include <automation/interface/mavik_signal_object_rows.h>

namespace kyr7vba {

struct IMavikTriggers {
    using V = platform::VarType;
    static constexpr platform::MemberInfo GetTriggerInCount{1, "GetTriggerInCount", mavik_rows::M,
                                                            V::I4};
    static constexpr platform::MemberInfo GetTriggerOutCount{2, "GetTriggerOutCount", mavik_rows::M,
                                                             V::I4};
    static constexpr platform::MemberInfo GetTriggerInName{
        3, "GetTriggerInName", mavik_rows::M, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo GetTriggerOutName{
        4, "GetTriggerOutName", mavik_rows::M, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo TriggerInExists{
        5, "TriggerInExists", mavik_rows::M, V::Bool, {platform::param("TriggerIn", V::Bstr)}};
    static constexpr platform::MemberInfo TriggerOutExists{
        6, "TriggerOutExists", mavik_rows::M, V::Bool, {platform::param("TriggerOut", V::Bstr)}};

    static constexpr std::array<const platform::MemberInfo*, 7> kRows{
        &GetTriggerInCount, &GetTriggerOutCount, &GetTriggerInName,       &GetTriggerOutName,
        &TriggerInExists,   &TriggerOutExists,   &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
