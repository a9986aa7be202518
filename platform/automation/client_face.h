// A face: the rows a client calls on one interface of another program, each the row that
// program publishes, so that a renumbered or retyped member shows up where the rows are compared
// rather than as a wrong call at run time.
#pragma once

#include <platform/automation/dispatch_map.h>

#include <string_view>

namespace platform {

struct ClientFace {
    const char* name;
    InterfaceRows rows;
};

// By DISPID, kinds and name rather than by address, which not every compiler compares in a
// constant expression.
template <class Face>
constexpr bool faceHasRow(const MemberInfo& row) {
    for (const MemberInfo* own : Face::kRows)
        if (own->id == row.id && own->kinds == row.kinds &&
            std::string_view(own->name) == std::string_view(row.name))
            return true;
    return false;
}

} // namespace platform
