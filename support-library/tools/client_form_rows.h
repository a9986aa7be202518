// The members of calivox-client's form as its macro reaches them ("ClientForm"), of the form's
// controls collection and of a control: positions and sizes in twips, as a form gives them;
// the form's events.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace calivox {

struct IClientForm {
    using V = platform::VarType;
    static constexpr const char* kName = "ClientForm";
    static constexpr platform::MemberInfo hWnd{1, "hWnd", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo Caption{2, "Caption", platform::kProperty, V::Bstr};
    static constexpr platform::MemberInfo Left{3, "Left", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Top{4, "Top", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Width{5, "Width", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Height{6, "Height", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo WindowState{7, "WindowState", platform::kProperty, V::I2};
    static constexpr platform::MemberInfo AutoRedraw{8, "AutoRedraw", platform::kProperty, V::Bool};
    static constexpr platform::MemberInfo FontSize{9, "FontSize", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo Font{10, "Font", platform::kProperty, V::Dispatch};
    // Controls(i) is Controls.Item(i), as the language reads a default member.
    static constexpr platform::MemberInfo Controls{11,
                                                   "Controls",
                                                   platform::kPropertyGet,
                                                   V::Dispatch,
                                                   {platform::optionalParam("Index", V::Variant)}};

    static constexpr std::array<const platform::MemberInfo*, 11> kRows{
        &hWnd,        &Caption,    &Left,     &Top,  &Width,   &Height,
        &WindowState, &AutoRedraw, &FontSize, &Font, &Controls};
};

// The form's events: Resize after each change of its size.
struct IClientFormEvents {
    using V = platform::VarType;
    static constexpr const char* kName = "ClientFormEvents";
    static constexpr const char* kId = "{7C3A5E21-4F21-4B8D-9A61-2E0C5D7B9A01}";
    static constexpr platform::MemberInfo Resize{1, "Resize", platform::kMethod, V::Empty};

    static constexpr std::array<const platform::MemberInfo*, 1> kRows{&Resize};
};

struct IClientControls {
    using V = platform::VarType;
    static constexpr const char* kName = "Controls";
    static constexpr platform::MemberInfo Item{
        0, "Item", platform::kPropertyGet, V::Dispatch, {platform::param("Index", V::Variant)}};
    static constexpr platform::MemberInfo Count{1, "Count", platform::kPropertyGet, V::I4};

    static constexpr std::array<const platform::MemberInfo*, 2> kRows{&Item, &Count};
};

// A control of the form. Members a kind of control has not got fail with 438.
struct IClientControl {
    using V = platform::VarType;
    static constexpr const char* kName = "Control";
    static constexpr platform::MemberInfo Name{1, "Name", platform::kPropertyGet, V::Bstr};
    static constexpr platform::MemberInfo Left{2, "Left", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Top{3, "Top", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Width{4, "Width", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Height{5, "Height", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo FontSize{6, "FontSize", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo hWnd{7, "hWnd", platform::kPropertyGet, V::I4};
    // The picture box.
    static constexpr platform::MemberInfo hDC{8, "hDC", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo Picture{9, "Picture", platform::kProperty, V::Dispatch};
    // The line.
    static constexpr platform::MemberInfo x1{10, "x1", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo y1{11, "y1", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo x2{12, "x2", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo y2{13, "y2", platform::kProperty, V::I4};

    static constexpr std::array<const platform::MemberInfo*, 13> kRows{
        &Name, &Left, &Top, &Width, &Height, &FontSize, &hWnd, &hDC, &Picture, &x1, &y1, &x2, &y2};
};

} // namespace calivox
