// VBE: the macro editor as an automation object (IApplication.VBE): whether its window shows,
// and the project and module in front. One table, shared by the serving class and the type
// library.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

struct IKyr7VbaEditor {
    using V = platform::VarType;
    static constexpr auto P = platform::kProperty;
    static constexpr const char* kName = "VBE";
    // Read and write: True shows the editor window, False hides it.
    static constexpr platform::MemberInfo Visible{1, "Visible", P, V::Bool};
    // Read-only: the title of the project in front, "" when none.
    static constexpr platform::MemberInfo ActiveProject{2, "ActiveProject", P, V::Bstr};
    // Read-only: the name of the module in front, "" when none.
    static constexpr platform::MemberInfo ActiveModule{3, "ActiveModule", P, V::Bstr};

    static constexpr std::array<const platform::MemberInfo*, 3> kRows{&Visible, &ActiveProject,
                                                                      &ActiveModule};
};

} // namespace kyr7vba
