// IKyr7Options: the program options of the data server as macros and the user-interface program
// read and write them, one row per member as kyr7_options.def lists them, shared by the serving
// class and its clients. Truth values are VARIANT_BOOL.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

namespace kyr7vba {

inline constexpr const char* kIKyr7OptionsId = "{C26B1D13-670D-11D1-9168-00001B3CB9C1}";
inline constexpr const char* kKyr7OptionsClassId = "{C26B1D15-670D-11D1-9168-00001B3CB9C1}";
inline constexpr const char* kKyr7OptionsHelp = "Get / Set Program Options";

struct IKyr7Options {
    using V = platform::VarType;
#define KYR7_OPTION_FLAG(dispid, member)                                                           \
    static constexpr platform::MemberInfo member{dispid, #member, platform::kProperty, V::Bool};
#define KYR7_OPTION_UNRECORDED_FLAG(dispid, member) KYR7_OPTION_FLAG(dispid, member)
#define KYR7_OPTION_TEXT(dispid, member)                                                           \
    static constexpr platform::MemberInfo member{dispid, #member, platform::kProperty, V::Bstr};
#define KYR7_OPTION_LONG(dispid, member)                                                           \
    static constexpr platform::MemberInfo member{dispid, #member, platform::kProperty, V::I4};
#define KYR7_OPTION_APPLY(dispid, member)                                                          \
    static constexpr platform::MemberInfo member{dispid, #member, platform::kMethod, V::Empty};
#define KYR7_OPTION_CHOICE(isId, isMember, setId, setMember)                                       \
    static constexpr platform::MemberInfo isMember{isId, #isMember, platform::kMethod, V::Bool};   \
    static constexpr platform::MemberInfo setMember{setId, #setMember, platform::kMethod, V::Empty};
#include <automation/interface/kyr7_options.def>
};

// In DISPID order, the base member last.
inline constexpr const platform::MemberInfo* kIKyr7OptionsRows[] = {
#define KYR7_OPTION_FLAG(dispid, member) &IKyr7Options::member,
#define KYR7_OPTION_UNRECORDED_FLAG(dispid, member) &IKyr7Options::member,
#define KYR7_OPTION_TEXT(dispid, member) &IKyr7Options::member,
#define KYR7_OPTION_LONG(dispid, member) &IKyr7Options::member,
#define KYR7_OPTION_APPLY(dispid, member) &IKyr7Options::member,
#define KYR7_OPTION_CHOICE(isId, isMember, setId, setMember)                                       \
    &IKyr7Options::isMember, &IKyr7Options::setMember,
#include <automation/interface/kyr7_options.def>
    &kInterfaceNameOfDerived,
};

} // namespace kyr7vba
