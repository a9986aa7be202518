// A row the hardware control program publishes, as the data server calls it: the same DISPID,
// name and types, with only the kinds the data server uses (a property it only reads or only
// writes), so that its proxies refuse the other kind at compile time.
#pragma once

#include <platform/automation/member_info.h>

#include <cstdint>

namespace ostra {

constexpr platform::MemberInfo RowUsedAs(const platform::MemberInfo& published,
                                         platform::InvokeKind kinds) {
    const auto used = static_cast<std::uint8_t>(kinds);
    if ((used & ~static_cast<std::uint8_t>(published.kinds)) != 0)
        throw "the published row does not answer that kind"; // a compile error in a constant
    platform::MemberInfo row = published;
    row.kinds = kinds;
    return row;
}

constexpr platform::MemberInfo ReadOnly(const platform::MemberInfo& published) {
    return RowUsedAs(published, platform::kPropertyGet);
}

constexpr platform::MemberInfo WriteOnly(const platform::MemberInfo& published) {
    return RowUsedAs(published, platform::kPropertyPut);
}

} // namespace ostra
