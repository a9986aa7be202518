// The dispatch interfaces of the image list (cImgList) with the type library's DISPIDs and its
// enumerations, of the tooltip (cToolTip) and control stretching (cStretchCtrls) with the
// library's own, and the stock members of the picture objects the image list hands out
// (IPictureDisp).
#pragma once

#include <support-library/interface/persistent_object.h>

#include <platform/automation/member_info.h>

#include <array>
#include <cstdint>

namespace calivox {

// OLE_COLOR defaults: the system colours COLOR_WINDOW and COLOR_BTNFACE.
inline constexpr std::int32_t kSystemWindowColour = static_cast<std::int32_t>(0x80000005u);
inline constexpr std::int32_t kSystemButtonFace = static_cast<std::int32_t>(0x8000000Fu);

struct IcImgList {
    using V = platform::VarType;
    static constexpr const char* kName = "_cImgList";
    static constexpr platform::MemberInfo OwnerHDC{1745027084, "OwnerHDC", platform::kPropertyPut,
                                                   V::I4};
    static constexpr platform::MemberInfo SystemColorDepth{1745027083, "SystemColorDepth",
                                                           platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo SwapOrCopyImage{
        1610809357,
        "SwapOrCopyImage",
        platform::kMethod,
        V::Empty,
        {platform::param("vKeySrc", V::Variant), platform::param("vKeyDst", V::Variant),
         platform::optionalParam("eSwap", V::I4, 1)}};
    static constexpr platform::MemberInfo Create{1610809358, "Create", platform::kMethod, V::Bool};
    static constexpr platform::MemberInfo Destroy{1610809359, "Destroy", platform::kMethod,
                                                  V::Empty};
    static constexpr platform::MemberInfo DrawImage{
        1610809360,
        "DrawImage",
        platform::kMethod,
        V::Empty,
        {platform::param("vKey", V::Variant), platform::param("hDC", V::I4),
         platform::param("xPixels", V::I2), platform::param("yPixels", V::I2),
         platform::optionalParam("bSelected", V::Variant, false),
         platform::optionalParam("bCut", V::Variant, false),
         platform::optionalParam("bDisabled", V::Variant, false),
         platform::optionalParam("oCutDitherColour", V::I4, kSystemWindowColour),
         platform::optionalParam("hExternalIml", V::I4, 0)}};
    static constexpr platform::MemberInfo IconSizeX{1745027082, "IconSizeX", platform::kProperty,
                                                    V::I4};
    static constexpr platform::MemberInfo IconSizeY{1745027081, "IconSizeY", platform::kProperty,
                                                    V::I4};
    static constexpr platform::MemberInfo ColorDepth{1745027080, "ColorDepth", platform::kProperty,
                                                     V::I4};
    static constexpr platform::MemberInfo ImageCount{1745027079, "ImageCount",
                                                     platform::kPropertyGet, V::I2};
    static constexpr platform::MemberInfo RemoveImage{1610809361,
                                                      "RemoveImage",
                                                      platform::kMethod,
                                                      V::Empty,
                                                      {platform::param("vKey", V::Variant)}};
    static constexpr platform::MemberInfo KeyExists{1745027078,
                                                    "KeyExists",
                                                    platform::kPropertyGet,
                                                    V::Bool,
                                                    {platform::param("sKey", V::Bstr)}};
    static constexpr platform::MemberInfo ItemIndex{1745027077,
                                                    "ItemIndex",
                                                    platform::kPropertyGet,
                                                    V::I4,
                                                    {platform::param("vKey", V::Variant)}};
    static constexpr platform::MemberInfo ItemKey{
        1745027076, "ItemKey", platform::kProperty, V::Variant, {platform::param("iIndex", V::I4)}};
    static constexpr platform::MemberInfo ItemPicture{1745027075,
                                                      "ItemPicture",
                                                      platform::kPropertyGet,
                                                      V::Dispatch,
                                                      {platform::param("vKey", V::Variant)}};
    static constexpr platform::MemberInfo ItemCopyOfIcon{1745027074,
                                                         "ItemCopyOfIcon",
                                                         platform::kPropertyGet,
                                                         V::I4,
                                                         {platform::param("vKey", V::Variant)}};
    static constexpr platform::MemberInfo Clear{1610809362, "Clear", platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo AddFromFile{
        1610809363,
        "AddFromFile",
        platform::kMethod,
        V::I4,
        {platform::param("sFIleName", V::Bstr), platform::param("typ", V::I4),
         platform::optionalParam("vKey", V::Variant),
         platform::optionalParam("bMapSysColors", V::Bool, false),
         platform::optionalParam("bgClr", V::I4, -1),
         platform::optionalParam("vKeyAfter", V::Variant)}};
    static constexpr platform::MemberInfo AddFromResourceID{
        1610809364,
        "AddFromResourceID",
        platform::kMethod,
        V::I4,
        {platform::param("id", V::I4), platform::param("hinst", V::I4),
         platform::param("typ", V::I4), platform::optionalParam("vKey", V::Variant),
         platform::optionalParam("bMapSysColors", V::Bool, false),
         platform::optionalParam("bgClr", V::I4, -1),
         platform::optionalParam("vKeyAfter", V::Variant)}};
    static constexpr platform::MemberInfo AddFromHandle{
        1610809365,
        "AddFromHandle",
        platform::kMethod,
        V::Bool,
        {platform::param("hImg", V::I4), platform::param("typ", V::I4),
         platform::optionalParam("vKey", V::Variant), platform::optionalParam("bgClr", V::I4, -1),
         platform::optionalParam("vKeyAfter", V::Variant)}};
    static constexpr platform::MemberInfo AddFromPictureBox{
        1610809366,
        "AddFromPictureBox",
        platform::kMethod,
        V::I4,
        {platform::param("hDC", V::I4), platform::param("pic", V::Dispatch),
         platform::optionalParam("vKey", V::Variant),
         platform::optionalParam("LeftPixels", V::I4, 0),
         platform::optionalParam("TopPixels", V::I4, 0),
         platform::optionalParam("bgClr", V::I4, -1)}};
    static constexpr platform::MemberInfo hIml{1745027073, "hIml", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo ImagePictureStrip{
        1745027072,
        "ImagePictureStrip",
        platform::kPropertyGet,
        V::Dispatch,
        {platform::optionalParam("vStartKey", V::Variant),
         platform::optionalParam("vEndKey", V::Variant),
         platform::optionalParam("oBackColor", V::I4, kSystemButtonFace)}};
    static constexpr platform::MemberInfo IconToPicture{1610809368,
                                                        "IconToPicture",
                                                        platform::kMethod,
                                                        V::Dispatch,
                                                        {platform::param("hIcon", V::I4)}};
    static constexpr platform::MemberInfo BitmapToPicture{1610809369,
                                                          "BitmapToPicture",
                                                          platform::kMethod,
                                                          V::Dispatch,
                                                          {platform::param("hBmp", V::I4)}};
    static constexpr platform::MemberInfo gTranslateColor{
        1610809370,
        "gTranslateColor",
        platform::kMethod,
        V::I4,
        {platform::param("clr", V::I4), platform::optionalParam("hPal", V::I4, 0)}};

    static constexpr std::array<const platform::MemberInfo*, 26> kRows{&OwnerHDC,
                                                                       &SystemColorDepth,
                                                                       &SwapOrCopyImage,
                                                                       &Create,
                                                                       &Destroy,
                                                                       &DrawImage,
                                                                       &IconSizeX,
                                                                       &IconSizeY,
                                                                       &ColorDepth,
                                                                       &ImageCount,
                                                                       &RemoveImage,
                                                                       &KeyExists,
                                                                       &ItemIndex,
                                                                       &ItemKey,
                                                                       &ItemPicture,
                                                                       &ItemCopyOfIcon,
                                                                       &Clear,
                                                                       &AddFromFile,
                                                                       &AddFromResourceID,
                                                                       &AddFromHandle,
                                                                       &AddFromPictureBox,
                                                                       &hIml,
                                                                       &ImagePictureStrip,
                                                                       &IconToPicture,
                                                                       &BitmapToPicture,
                                                                       &gTranslateColor};
};

struct IcToolTip {
    using V = platform::VarType;
    static constexpr const char* kName = "_cToolTip";
    static constexpr platform::MemberInfo hwnd{1, "hwnd", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo AddTool{
        2, "AddTool", platform::kMethod, V::Empty, {platform::param("hwnd", V::I4)}};
    static constexpr platform::MemberInfo ToolTipText{3, "ToolTipText", platform::kProperty,
                                                      V::Bstr};
    static constexpr platform::MemberInfo Create{4, "Create", platform::kMethod, V::Empty};

    static constexpr std::array<const platform::MemberInfo*, 4> kRows{&hwnd, &AddTool, &ToolTipText,
                                                                      &Create};
};

// The programmable scroll bars (cScrollBars): k is a bar, eSBKind (0 horizontal, else
// vertical); its events pass the bar by reference.
struct IcScrollBars {
    using V = platform::VarType;
    static constexpr const char* kName = "_cScrollBars";
    static constexpr platform::MemberInfo Visible{
        1, "Visible", platform::kProperty, V::Bool, {platform::param("eBar", V::I4)}};
    static constexpr platform::MemberInfo Orientation{2, "Orientation", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Style{3, "Style", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo SmallChange{
        4, "SmallChange", platform::kProperty, V::I4, {platform::param("eBar", V::I4)}};
    static constexpr platform::MemberInfo Enabled{
        5, "Enabled", platform::kProperty, V::Bool, {platform::param("eBar", V::I4)}};
    static constexpr platform::MemberInfo ValMin{
        6, "ValMin", platform::kProperty, V::I4, {platform::param("eBar", V::I4)}};
    static constexpr platform::MemberInfo ValMax{
        7, "ValMax", platform::kProperty, V::I4, {platform::param("eBar", V::I4)}};
    static constexpr platform::MemberInfo Value{
        8, "Value", platform::kProperty, V::I4, {platform::param("eBar", V::I4)}};
    static constexpr platform::MemberInfo LargeChange{
        9, "LargeChange", platform::kProperty, V::I4, {platform::param("eBar", V::I4)}};
    static constexpr platform::MemberInfo CanBeFlat{10, "CanBeFlat", platform::kPropertyGet,
                                                    V::Bool};
    static constexpr platform::MemberInfo Create{
        11, "Create", platform::kMethod, V::Empty, {platform::param("hWndA", V::I4)}};

    static constexpr std::array<const platform::MemberInfo*, 11> kRows{
        &Visible, &Orientation, &Style,       &SmallChange, &Enabled, &ValMin,
        &ValMax,  &Value,       &LargeChange, &CanBeFlat,   &Create};
};

struct IcScrollBarsEvents {
    using V = platform::VarType;
    static constexpr const char* kName = "__cScrollBars";
    static constexpr const char* kId = "{7C3A5E22-4F21-4B8D-9A61-2E0C5D7B9A01}";
    static constexpr platform::MemberInfo Scroll{
        1, "Scroll", platform::kMethod, V::Empty, {platform::outParam("eBar", V::I4)}};
    static constexpr platform::MemberInfo Change{
        2, "Change", platform::kMethod, V::Empty, {platform::outParam("eBar", V::I4)}};

    static constexpr std::array<const platform::MemberInfo*, 2> kRows{&Scroll, &Change};

    // The typed face of the events for a sink written in C++: the bars call it directly.
    class CALIVOX_INTERFACE Sink {
    public:
        virtual void Scroll(std::int32_t& eBar) = 0;
        virtual void Change(std::int32_t& eBar) = 0;

    protected:
        ~Sink() = default;
    };
};

// eSBKind, eSBOri, eSBStyle.
inline constexpr std::int32_t eskHorz = 0;
inline constexpr std::int32_t eskVert = 1;
inline constexpr std::int32_t esoHorizontal = 0;
inline constexpr std::int32_t esoVertical = 1;
inline constexpr std::int32_t esoBoth = 2;
inline constexpr std::int32_t essRegular = 0;
inline constexpr std::int32_t essEncarta = 1;
inline constexpr std::int32_t esssFlat = 2;

// The scroll messages' codes (the low word of wParam), the bar numbers, the masks of a bar's
// SCROLLINFO, the enable flags and the flat bars' style properties.
inline constexpr std::int32_t SB_LINEUP = 0;
inline constexpr std::int32_t SB_LINEDOWN = 1;
inline constexpr std::int32_t SB_PAGEUP = 2;
inline constexpr std::int32_t SB_PAGEDOWN = 3;
inline constexpr std::int32_t SB_THUMBPOSITION = 4;
inline constexpr std::int32_t SB_THUMBTRACK = 5;
inline constexpr std::int32_t SB_TOP = 6;
inline constexpr std::int32_t SB_BOTTOM = 7;
inline constexpr std::int32_t SB_ENDSCROLL = 8;
inline constexpr std::int32_t SB_HORZ = 0;
inline constexpr std::int32_t SB_VERT = 1;
inline constexpr std::uint32_t SIF_RANGE = 1;
inline constexpr std::uint32_t SIF_PAGE = 2;
inline constexpr std::uint32_t SIF_POS = 4;
inline constexpr std::uint32_t SIF_TRACKPOS = 16;
inline constexpr std::uint32_t SIF_ALL = 0x17;
inline constexpr std::int32_t ESB_ENABLE_BOTH = 0;
inline constexpr std::int32_t ESB_DISABLE_BOTH = 3;
inline constexpr std::int32_t WSB_PROP_VSTYLE = 0x100;
inline constexpr std::int32_t WSB_PROP_HSTYLE = 0x200;

// Control stretching (cStretchCtrls).
struct IcStretchCtrls {
    using V = platform::VarType;
    static constexpr const char* kName = "_cStretchCtrls";
    static constexpr platform::MemberInfo Init{
        1,
        "Init",
        platform::kMethod,
        V::Empty,
        {platform::param("frm", V::Dispatch), platform::optionalParam("wndState", V::Variant)}};
    static constexpr platform::MemberInfo Resize{
        2, "Resize", platform::kMethod, V::Empty, {platform::param("frm", V::Dispatch)}};

    static constexpr std::array<const platform::MemberInfo*, 2> kRows{&Init, &Resize};
};

// The tooltip's question for a tool's text: WM_NOTIFY to the tool's window with this code.
inline constexpr std::int32_t TTN_NEEDTEXTA = -520;

// eilSwapTypes.
inline constexpr std::int32_t eilCopy = 0;
inline constexpr std::int32_t eilSwap = 1;

// The picture object's stock members (IPictureDisp): Handle, Type, Width and Height (HIMETRIC).
struct IPictureDisp {
    using V = platform::VarType;
    static constexpr const char* kName = "IPictureDisp";
    static constexpr platform::MemberInfo Handle{0, "Handle", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo Type{3, "Type", platform::kPropertyGet, V::I2};
    static constexpr platform::MemberInfo Width{4, "Width", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo Height{5, "Height", platform::kPropertyGet, V::I4};

    static constexpr std::array<const platform::MemberInfo*, 4> kRows{&Handle, &Type, &Width,
                                                                      &Height};
};
inline constexpr std::int16_t PICTYPE_BITMAP = 1;
inline constexpr std::int16_t PICTYPE_ICON = 3;

} // namespace calivox
