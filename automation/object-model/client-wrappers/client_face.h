// A face: the rows this server calls on one interface of another program, each the row that
// program publishes, so that a renumbered or retyped member shows up where the rows are compared
// rather than as a wrong call at run time.
#pragma once

#include <platform/automation/dispatch_map.h>

#include <string_view>

namespace kyr7vba {

struct ClientFace {
    const char* name;
    platform::InterfaceRows rows;
};

// By DISPID, kinds and name rather than by address, which not every compiler compares in a
// constant expression.
template <class Face>
constexpr bool faceHasRow(const platform::MemberInfo& row) {
    for (const platform::MemberInfo* own : Face::kRows)
        if (own->id == row.id && own->kinds == row.kinds &&
            std::string_view(own->name) == std::string_view(row.name))
            return true;
    return false;
}

} // namespace kyr7vba
