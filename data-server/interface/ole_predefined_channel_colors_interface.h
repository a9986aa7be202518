// IOlePredefinedChannelColors: the dispatch interface of a session's predefined channel colours
// object, shared by the serving class and its clients.
#pragma once

#include <platform/automation/member_info.h>

namespace ostra {

inline constexpr const char* kIOlePredefinedChannelColorsInterfaceId =
    "{F2F78767-2377-11D1-AA3F-00805FC13A04}";
inline constexpr const char* kOlePredefinedChannelColorsClassName = "COlePredefinedChannelColors";

struct IOlePredefinedChannelColors {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    // The five fixed colours and the user's.
    static constexpr platform::MemberInfo Count{1, "Count", M, V::I4};
    static constexpr platform::MemberInfo Value{
        2, "Value", platform::kProperty, V::I4, {platform::param("Index", V::I4)}};
    // The index the colour gets, -1 when it was not added.
    static constexpr platform::MemberInfo AddNew{
        3, "AddNew", M, V::I4, {platform::param("Color", V::I4)}};
    static constexpr platform::MemberInfo Remove{
        4, "Remove", M, V::I2, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo ColorDialogBox{5, "ColorDialogBox", M, V::Empty};
};

inline constexpr const platform::MemberInfo* kIOlePredefinedChannelColorsRows[] = {
    &IOlePredefinedChannelColors::Count,          &IOlePredefinedChannelColors::Value,
    &IOlePredefinedChannelColors::AddNew,         &IOlePredefinedChannelColors::Remove,
    &IOlePredefinedChannelColors::ColorDialogBox,
};

} // namespace ostra
