// IKyrInterface, the member every automation object of this server answers, shared by the
// serving classes and their clients.
#pragma once

#include <platform/automation/member_info.h>

namespace kyr7vba {

inline constexpr const char* kIKyrInterfaceId = "{8AAF37F0-4A5F-11D1-AA14-0020AF394243}";
inline constexpr const char* kKyrInterfaceClassId = "{0E398450-9101-11D1-94A5-0020AF394243}";

struct IKyrInterface {
    // Read-only: a write fails.
    static constexpr platform::MemberInfo InterfaceName{1, "InterfaceName", platform::kPropertyGet,
                                                        platform::VarType::Bstr};
};

} // namespace kyr7vba

namespace kyr7vba {

// InterfaceName as the classes with members of their own serve it: their members are numbered
// from 1, so the base member sits at the DISPID of the first entry of the base class's map
// (one level up) and is normally reached by name.
inline constexpr platform::MemberInfo kInterfaceNameOfDerived{
    0x10001, "InterfaceName", platform::kPropertyGet, platform::VarType::Bstr};

} // namespace kyr7vba
