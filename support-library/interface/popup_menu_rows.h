// The dispatch interfaces of the popup menu (cPopupMenu) with the library's own DISPIDs in the
// type library's member order, its events (__cPopupMenu, DISPIDs 1 to 6), the enumeration
// eCNMHeaderStyle and the menu messages the popup menu answers.
#pragma once

#include <platform/automation/member_info.h>

#include <array>
#include <cstdint>

namespace calivox {

struct IcPopupMenu {
    using V = platform::VarType;
    static constexpr const char* kName = "_cPopupMenu";
    static constexpr platform::MemberInfo Count{1, "Count", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo Tag{2, "Tag", platform::kProperty, V::Bstr};
    static constexpr platform::MemberInfo hWndOwner{3, "hWndOwner", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo ImageList{4, "ImageList", platform::kPropertyPut,
                                                    V::Variant};
    static constexpr platform::MemberInfo GradientHighlight{5, "GradientHighlight",
                                                            platform::kProperty, V::Bool};
    static constexpr platform::MemberInfo HeaderStyle{6, "HeaderStyle", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo HighlightCheckedItems{7, "HighlightCheckedItems",
                                                                platform::kProperty, V::Bool};
    static constexpr platform::MemberInfo TickIconIndex{8, "TickIconIndex", platform::kProperty,
                                                        V::I4};
    static constexpr platform::MemberInfo OptionIconIndex{9, "OptionIconIndex", platform::kProperty,
                                                          V::I4};
    static constexpr platform::MemberInfo BackgroundPicture{10, "BackgroundPicture",
                                                            platform::kPropertyPut, V::Dispatch};
    static constexpr platform::MemberInfo Caption{
        11, "Caption", platform::kProperty, V::Bstr, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo ItemKey{
        12, "ItemKey", platform::kProperty, V::Bstr, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo itemData{
        13, "itemData", platform::kProperty, V::I4, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo ItemIcon{
        14, "ItemIcon", platform::kProperty, V::I4, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo ItemParentIndex{
        15, "ItemParentIndex", platform::kPropertyGet, V::I4, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo Checked{
        16, "Checked", platform::kProperty, V::Bool, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo RadioCheck{
        17, "RadioCheck", platform::kProperty, V::Bool, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo Enabled{
        18, "Enabled", platform::kProperty, V::Bool, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo Header{
        19, "Header", platform::kProperty, V::Bool, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo OwnerDraw{
        20, "OwnerDraw", platform::kProperty, V::Bool, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo Default{
        21, "Default", platform::kProperty, V::Bool, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo IDForItem{
        22, "IDForItem", platform::kPropertyGet, V::I4, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo hMenu{
        23, "hMenu", platform::kPropertyGet, V::I4, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo MenuItemHeight{
        24, "MenuItemHeight", platform::kPropertyGet, V::I4, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo MenuItemWidth{
        25, "MenuItemWidth", platform::kPropertyGet, V::I4, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo ItemForID{
        26, "ItemForID", platform::kPropertyGet, V::I4, {platform::param("wID", V::I4)}};
    static constexpr platform::MemberInfo IndexForKey{
        27, "IndexForKey", platform::kPropertyGet, V::I4, {platform::param("sKey", V::Bstr)}};
    static constexpr platform::MemberInfo AddItem{
        28,
        "AddItem",
        platform::kMethod,
        V::I4,
        {platform::param("sCaption", V::Bstr), platform::optionalParam("sHelptext", V::Bstr, ""),
         platform::optionalParam("lItemData", V::I4, 0),
         platform::optionalParam("lParentIndex", V::I4, 0),
         platform::optionalParam("lIconIndex", V::I4, -1),
         platform::optionalParam("bChecked", V::Bool, false),
         platform::optionalParam("bEnabled", V::Bool, true),
         platform::optionalParam("sKey", V::Bstr, "")}};
    static constexpr platform::MemberInfo InsertItem{
        29,
        "InsertItem",
        platform::kMethod,
        V::I4,
        {platform::param("sCaption", V::Bstr), platform::param("vKeyBefore", V::Variant),
         platform::optionalParam("sHelptext", V::Bstr, ""),
         platform::optionalParam("lItemData", V::I4, 0),
         platform::optionalParam("lIconIndex", V::I4, -1),
         platform::optionalParam("bChecked", V::Bool, false),
         platform::optionalParam("bEnabled", V::Bool, true),
         platform::optionalParam("sKey", V::Bstr, "")}};
    static constexpr platform::MemberInfo ReplaceItem{
        30,
        "ReplaceItem",
        platform::kMethod,
        V::I4,
        {platform::param("vKey", V::Variant), platform::optionalParam("sCaption", V::Variant),
         platform::optionalParam("sHelptext", V::Variant),
         platform::optionalParam("lItemData", V::Variant),
         platform::optionalParam("lIconIndex", V::Variant),
         platform::optionalParam("bChecked", V::Variant),
         platform::optionalParam("bEnabled", V::Variant)}};
    static constexpr platform::MemberInfo RemoveItem{
        31, "RemoveItem", platform::kMethod, V::Empty, {platform::param("vKey", V::Variant)}};
    static constexpr platform::MemberInfo ClearSubMenusOfItem{
        32, "ClearSubMenusOfItem", platform::kMethod, V::I4, {platform::param("vKey", V::Variant)}};
    static constexpr platform::MemberInfo Clear{33, "Clear", platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo GroupToggle{
        34,
        "GroupToggle",
        platform::kMethod,
        V::Empty,
        {platform::param("lIndex", V::I4), platform::optionalParam("bRadio", V::Bool, true)}};
    static constexpr platform::MemberInfo ShowPopupMenu{
        35,
        "ShowPopupMenu",
        platform::kMethod,
        V::I4,
        {platform::param("lLeft", V::I4), platform::param("lTop", V::I4),
         platform::optionalParam("lExcludeLeft", V::I4, 0),
         platform::optionalParam("lExcludeTop", V::I4, 0),
         platform::optionalParam("lExcludeRight", V::I4, 0),
         platform::optionalParam("lExcludeBottom", V::I4, 0),
         platform::optionalParam("bTryToKeepLeft", V::Bool, true)}};
    static constexpr platform::MemberInfo ShowPopupMenuAtIndex{
        36,
        "ShowPopupMenuAtIndex",
        platform::kMethod,
        V::I4,
        {platform::param("lLeft", V::I4), platform::param("lTop", V::I4),
         platform::optionalParam("lExcludeLeft", V::I4, 0),
         platform::optionalParam("lExcludeTop", V::I4, 0),
         platform::optionalParam("lExcludeRight", V::I4, 0),
         platform::optionalParam("lExcludeBottom", V::I4, 0),
         platform::optionalParam("bTryToKeepLeft", V::Bool, true),
         platform::optionalParam("lIndex", V::I4, 1)}};
    static constexpr platform::MemberInfo ShowPopupAbsolute{
        37,
        "ShowPopupAbsolute",
        platform::kMethod,
        V::I4,
        {platform::param("lLeftPixel", V::I4), platform::param("lTopPixel", V::I4),
         platform::optionalParam("lIndex", V::I4, 0),
         platform::optionalParam("bTryToKeepLeft", V::Bool, true)}};
    static constexpr platform::MemberInfo CreateSubClass{
        38, "CreateSubClass", platform::kMethod, V::Empty, {platform::param("hWndA", V::I4)}};
    static constexpr platform::MemberInfo DestroySubClass{39, "DestroySubClass", platform::kMethod,
                                                          V::Empty};
    static constexpr platform::MemberInfo AcceleratorPress{
        40,
        "AcceleratorPress",
        platform::kMethod,
        V::Bool,
        {platform::param("nKeyCode", V::I4), platform::param("wMask", V::I4)}};
    static constexpr platform::MemberInfo EmulateMenuClick{
        41, "EmulateMenuClick", platform::kMethod, V::Empty, {platform::param("wID", V::I4)}};
    static constexpr platform::MemberInfo Store{
        42, "Store", platform::kMethod, V::Empty, {platform::param("sKey", V::Bstr)}};
    static constexpr platform::MemberInfo Restore{
        43, "Restore", platform::kMethod, V::Empty, {platform::param("sKey", V::Bstr)}};
    static constexpr platform::MemberInfo StoreToFile{
        44,
        "StoreToFile",
        platform::kMethod,
        V::Variant,
        {platform::optionalParam("iFIle", V::I4, -1),
         platform::optionalParam("sFile", V::Bstr, "")}};
    static constexpr platform::MemberInfo RestoreFromFile{
        45,
        "RestoreFromFile",
        platform::kMethod,
        V::Variant,
        {platform::optionalParam("iFIle", V::I4, -1),
         platform::optionalParam("sFile", V::Bstr, "")}};
    static constexpr platform::MemberInfo ClearBackgroundPicture{46, "ClearBackgroundPicture",
                                                                 platform::kMethod, V::Empty};

    static constexpr std::array<const platform::MemberInfo*, 46> kRows{&Count,
                                                                       &Tag,
                                                                       &hWndOwner,
                                                                       &ImageList,
                                                                       &GradientHighlight,
                                                                       &HeaderStyle,
                                                                       &HighlightCheckedItems,
                                                                       &TickIconIndex,
                                                                       &OptionIconIndex,
                                                                       &BackgroundPicture,
                                                                       &Caption,
                                                                       &ItemKey,
                                                                       &itemData,
                                                                       &ItemIcon,
                                                                       &ItemParentIndex,
                                                                       &Checked,
                                                                       &RadioCheck,
                                                                       &Enabled,
                                                                       &Header,
                                                                       &OwnerDraw,
                                                                       &Default,
                                                                       &IDForItem,
                                                                       &hMenu,
                                                                       &MenuItemHeight,
                                                                       &MenuItemWidth,
                                                                       &ItemForID,
                                                                       &IndexForKey,
                                                                       &AddItem,
                                                                       &InsertItem,
                                                                       &ReplaceItem,
                                                                       &RemoveItem,
                                                                       &ClearSubMenusOfItem,
                                                                       &Clear,
                                                                       &GroupToggle,
                                                                       &ShowPopupMenu,
                                                                       &ShowPopupMenuAtIndex,
                                                                       &ShowPopupAbsolute,
                                                                       &CreateSubClass,
                                                                       &DestroySubClass,
                                                                       &AcceleratorPress,
                                                                       &EmulateMenuClick,
                                                                       &Store,
                                                                       &Restore,
                                                                       &StoreToFile,
                                                                       &RestoreFromFile,
                                                                       &ClearBackgroundPicture};
};

struct IcPopupMenuEvents {
    using V = platform::VarType;
    static constexpr const char* kName = "__cPopupMenu";
    static constexpr const char* kId = "{3E8B1C47-9D52-4A6F-B0E3-71C4D85A2F16}";
    static constexpr platform::MemberInfo Click{
        1, "Click", platform::kMethod, V::Empty, {platform::outParam("ItemNumber", V::I4)}};
    static constexpr platform::MemberInfo ItemHighlight{
        2,
        "ItemHighlight",
        platform::kMethod,
        V::Empty,
        {platform::outParam("ItemNumber", V::I4), platform::outParam("bEnabled", V::Bool),
         platform::outParam("bSeparator", V::Bool)}};
    static constexpr platform::MemberInfo MenuExit{3, "MenuExit", platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo InitPopupMenu{
        4,
        "InitPopupMenu",
        platform::kMethod,
        V::Empty,
        {platform::outParam("ParentItemNumber", V::I4)}};
    static constexpr platform::MemberInfo DrawItem{
        5,
        "DrawItem",
        platform::kMethod,
        V::Empty,
        {platform::param("hDC", V::I4), platform::param("lMenuIndex", V::I4),
         platform::outParam("lLeft", V::I4), platform::outParam("lTop", V::I4),
         platform::outParam("lRight", V::I4), platform::outParam("lBottom", V::I4),
         platform::param("bSelected", V::Bool), platform::param("bChecked", V::Bool),
         platform::param("bDisabled", V::Bool), platform::outParam("bDoDefault", V::Bool)}};
    static constexpr platform::MemberInfo MeasureItem{6,
                                                      "MeasureItem",
                                                      platform::kMethod,
                                                      V::Empty,
                                                      {platform::param("lMenuIndex", V::I4),
                                                       platform::outParam("lWidth", V::I4),
                                                       platform::outParam("lHeight", V::I4)}};

    static constexpr std::array<const platform::MemberInfo*, 6> kRows{
        &Click, &ItemHighlight, &MenuExit, &InitPopupMenu, &DrawItem, &MeasureItem};
};

enum eCNMHeaderStyle : std::int32_t {
    ecnmHeaderCaptionBar = 0,
    ecnmHeaderSeparator = 1,
};

// The messages of a menu loop, by their Windows numbers, and the answers they take.
namespace menu_message {
inline constexpr std::int32_t WM_SETTINGCHANGE = 0x001A;
inline constexpr std::int32_t WM_DRAWITEM = 0x002B;
inline constexpr std::int32_t WM_MEASUREITEM = 0x002C;
inline constexpr std::int32_t WM_COMMAND = 0x0111;
inline constexpr std::int32_t WM_INITMENUPOPUP = 0x0117;
inline constexpr std::int32_t WM_MENUSELECT = 0x011F;
inline constexpr std::int32_t WM_MENUCHAR = 0x0120;
inline constexpr std::int32_t WM_ENTERMENULOOP = 0x0211;
inline constexpr std::int32_t WM_EXITMENULOOP = 0x0212;
inline constexpr std::int32_t MF_SYSMENU = 0x2000;
inline constexpr std::int32_t MNC_EXECUTE = 2;
inline constexpr std::int32_t ODT_MENU = 1;
inline constexpr std::int32_t ODA_DRAWENTIRE = 1;
inline constexpr std::int32_t ODA_SELECT = 2;
inline constexpr std::int32_t ODS_SELECTED = 1;
inline constexpr std::int32_t ODS_GRAYED = 2;
inline constexpr std::int32_t ODS_DISABLED = 4;
inline constexpr std::int32_t ODS_CHECKED = 8;
inline constexpr std::int32_t TPM_RETURNCMD = 0x100;
inline constexpr std::int32_t TPM_VERTICAL = 0x40;
} // namespace menu_message

} // namespace calivox
