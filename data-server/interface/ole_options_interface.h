// IOleOptions: the dispatch interface of a session's options object, one row per member as
// ole_options.def lists them, shared by the serving class and its clients.
#pragma once

#include <platform/automation/member_info.h>

namespace ostra {

inline constexpr const char* kIOleOptionsInterfaceId = "{6A185F2C-ECC6-11D0-A9E5-00805FC13A04}";
inline constexpr const char* kOleOptionsClassId = "{6A185F2D-ECC6-11D0-A9E5-00805FC13A04}";
inline constexpr const char* kOleOptionsClassName = "OleOptions";
// The name clients may use for DISPID 53 besides the one the interface spells.
inline constexpr const char* kStackSizeMicronsAlias = "DatabaseListStackSizeMicrons";

struct IOleOptions {
    using V = platform::VarType;
#define OSTRA_OLE_FLAG(dispid, member, option)                                                     \
    static constexpr platform::MemberInfo member{dispid, #member, platform::kProperty, V::I2};
#define OSTRA_OLE_TEXT(dispid, member, option)                                                     \
    static constexpr platform::MemberInfo member{dispid, #member, platform::kProperty, V::Bstr};
#define OSTRA_OLE_LONG(dispid, member, option)                                                     \
    static constexpr platform::MemberInfo member{dispid, #member, platform::kProperty, V::I4};
#define OSTRA_OLE_SHORT(dispid, member)                                                            \
    static constexpr platform::MemberInfo member{dispid, #member, platform::kProperty, V::I2};
#define OSTRA_OLE_APPLY(dispid, member)                                                            \
    static constexpr platform::MemberInfo member{dispid, #member, platform::kMethod, V::Empty};
#define OSTRA_OLE_CHOICE(isId, isMember, setId, setMember, option, value)                          \
    static constexpr platform::MemberInfo isMember{isId, #isMember, platform::kMethod, V::I2};     \
    static constexpr platform::MemberInfo setMember{setId, #setMember, platform::kMethod, V::Empty};
#include <data-server/interface/ole_options.def>
};

inline constexpr const platform::MemberInfo* kIOleOptionsRows[] = {
#define OSTRA_OLE_FLAG(dispid, member, option) &IOleOptions::member,
#define OSTRA_OLE_TEXT(dispid, member, option) &IOleOptions::member,
#define OSTRA_OLE_LONG(dispid, member, option) &IOleOptions::member,
#define OSTRA_OLE_SHORT(dispid, member) &IOleOptions::member,
#define OSTRA_OLE_APPLY(dispid, member) &IOleOptions::member,
#define OSTRA_OLE_CHOICE(isId, isMember, setId, setMember, option, value)                          \
    &IOleOptions::isMember, &IOleOptions::setMember,
#include <data-server/interface/ole_options.def>
};

} // namespace ostra
