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
