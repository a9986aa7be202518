// The header control (cHeaderCtrl): its dispatch interface and its events with the type
// library's DISPIDs, the enumeration EHdrTextAlign, and the header window's styles, item fields,
// format bits, messages and notification codes with the Windows values.
#pragma once

#include <support-library/interface/windows_rows.h>

#include <platform/automation/member_info.h>

#include <array>
#include <cstdint>

namespace calivox {

// EHdrTextAlign: the HDF_LEFT, HDF_RIGHT, HDF_CENTER and HDF_RTLREADING bits of fmt.
enum EHdrTextAlign : std::int32_t {
    HdrTextALignLeft = 0,
    HdrTextALignRight = 1,
    HdrTextALignCentre = 2,
    HdrTextAlignRTLReading = 4,
};

struct IcHeaderCtrl {
    using V = platform::VarType;
    static constexpr const char* kName = "_cHeaderCtrl";
    static constexpr platform::MemberInfo Visible{1745027091, "Visible", platform::kProperty,
                                                  V::Bool};
    static constexpr platform::MemberInfo Left{1745027090, "Left", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Top{1745027089, "Top", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Width{1745027088, "Width", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Height{1745027087, "Height", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Move{1610809364,
                                               "Move",
                                               platform::kMethod,
                                               V::Empty,
                                               {platform::param("lLeft", V::I4),
                                                platform::param("lTop", V::I4),
                                                platform::optionalParam("lWidth", V::I4, -1),
                                                platform::optionalParam("lHeight", V::I4, -1)}};
    static constexpr platform::MemberInfo Init{
        1610809366,
        "Init",
        platform::kMethod,
        V::Empty,
        {platform::param("hWndParent", V::I4), platform::param("bUserMode", V::Bool)}};
    static constexpr platform::MemberInfo Enabled{1745027086, "Enabled", platform::kProperty,
                                                  V::Bool};
    static constexpr platform::MemberInfo ColumnTag{
        1745027085, "ColumnTag", platform::kProperty, V::Bstr, {platform::param("lColumn", V::I4)}};
    static constexpr platform::MemberInfo SetImageList{
        1610809367,
        "SetImageList",
        platform::kMethod,
        V::Empty,
        {platform::param("lHDC", V::I4), platform::outParam("vImageList", V::Variant)}};
    static constexpr platform::MemberInfo HasButtons{1745027084, "HasButtons", platform::kProperty,
                                                     V::Bool};
    static constexpr platform::MemberInfo FullDrag{1745027083, "FullDrag", platform::kProperty,
                                                   V::Bool};
    static constexpr platform::MemberInfo ColumnIndex{
        1745027082, "ColumnIndex", platform::kProperty, V::I4, {platform::param("lColumn", V::I4)}};
    static constexpr platform::MemberInfo ColumnExtraData{1745027081,
                                                          "ColumnExtraData",
                                                          platform::kProperty,
                                                          V::I4,
                                                          {platform::param("lColumn", V::I4)}};
    static constexpr platform::MemberInfo ColumnTextAlign{1745027080,
                                                          "ColumnTextAlign",
                                                          platform::kProperty,
                                                          V::I4,
                                                          {platform::param("lColumn", V::I4)}};
    static constexpr platform::MemberInfo ColumnWidth{
        1745027079, "ColumnWidth", platform::kProperty, V::I4, {platform::param("lColumn", V::I4)}};
    static constexpr platform::MemberInfo ColumnImage{
        1745027078, "ColumnImage", platform::kProperty, V::I4, {platform::param("lColumn", V::I4)}};
    static constexpr platform::MemberInfo ColumnImageOnRight{1745027077,
                                                             "ColumnImageOnRight",
                                                             platform::kProperty,
                                                             V::Bool,
                                                             {platform::param("lColumn", V::I4)}};
    static constexpr platform::MemberInfo ColumnHeader{1745027076,
                                                       "ColumnHeader",
                                                       platform::kProperty,
                                                       V::Bstr,
                                                       {platform::param("lColumn", V::I4)}};
    static constexpr platform::MemberInfo HotTrack{1745027075, "HotTrack", platform::kProperty,
                                                   V::Bool};
    static constexpr platform::MemberInfo DragReOrderColumns{1745027074, "DragReOrderColumns",
                                                             platform::kProperty, V::Bool};
    static constexpr platform::MemberInfo RemoveColumn{1610809369,
                                                       "RemoveColumn",
                                                       platform::kMethod,
                                                       V::Empty,
                                                       {platform::param("lColumn", V::I4)}};
    static constexpr platform::MemberInfo AddColumn{
        1610809373,
        "AddColumn",
        platform::kMethod,
        V::I4,
        {platform::param("sText", V::Bstr), platform::optionalParam("lWidth", V::I4, 64),
         platform::optionalParam("eTextAlign", V::I4, HdrTextALignLeft),
         platform::optionalParam("lExtraData", V::I4, 0),
         platform::optionalParam("lImage", V::I4, -1),
         platform::optionalParam("lInsertAfter", V::I4, -1)}};
    static constexpr platform::MemberInfo ColumnCount{1745027073, "ColumnCount",
                                                      platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo SetFont{
        1610809374,
        "SetFont",
        platform::kMethod,
        V::Empty,
        {platform::param("lHDC", V::I4), platform::param("sFont", V::Dispatch)}};
    static constexpr platform::MemberInfo ClearUp{1610809380, "ClearUp", platform::kMethod,
                                                  V::Empty};

    static constexpr std::array<const platform::MemberInfo*, 28> kRows{
        &Visible, &Left, &Top, &Width, &Height, &Move, &Init, &Enabled, &ColumnTag, &SetImageList,
        &HasButtons, &FullDrag, &ColumnIndex, &ColumnExtraData, &ColumnTextAlign, &ColumnWidth,
        &ColumnImage, &ColumnImageOnRight, &ColumnHeader, &HotTrack, &DragReOrderColumns,
        &RemoveColumn, &AddColumn, &ColumnCount, &SetFont, &ClearUp,
        // the subclassing client interface the object also implements (_iSubclass)
        &IiSubclass::MsgResponse, &IiSubclass::WindowProc};
};

// The events (__cHeaderCtrl). Arguments named by reference reach the sink as references; only
// bCancel is read back.
struct IcHeaderCtrlEvents {
    using V = platform::VarType;
    static constexpr const char* kName = "__cHeaderCtrl";
    static constexpr const char* kId = "{A5D2F830-6C1E-4B97-8E4A-0F93B2C7D514}";
    static constexpr platform::MemberInfo ColumnWidthChanged{
        1,
        "ColumnWidthChanged",
        platform::kMethod,
        V::Empty,
        {platform::outParam("lColumn", V::I4), platform::param("lWidth", V::I4)}};
    static constexpr platform::MemberInfo ColumnWidthChanging{
        2,
        "ColumnWidthChanging",
        platform::kMethod,
        V::Empty,
        {platform::outParam("lColumn", V::I4), platform::param("lWidth", V::I4),
         platform::outParam("bCancel", V::Bool)}};
    static constexpr platform::MemberInfo StartColumnWidthChange{
        3,
        "StartColumnWidthChange",
        platform::kMethod,
        V::Empty,
        {platform::outParam("lColumn", V::I4), platform::param("lWidth", V::I4),
         platform::outParam("bCancel", V::Bool)}};
    static constexpr platform::MemberInfo DividerDblClick{
        4, "DividerDblClick", platform::kMethod, V::Empty, {platform::outParam("lColumn", V::I4)}};
    static constexpr platform::MemberInfo ColumnClick{
        5, "ColumnClick", platform::kMethod, V::Empty, {platform::outParam("lColumn", V::I4)}};
    static constexpr platform::MemberInfo ColumnDblClick{
        6, "ColumnDblClick", platform::kMethod, V::Empty, {platform::outParam("lColumn", V::I4)}};
    static constexpr platform::MemberInfo ColumnBeginDrag{
        7, "ColumnBeginDrag", platform::kMethod, V::Empty, {platform::outParam("lColumn", V::I4)}};
    static constexpr platform::MemberInfo ColumnEndDrag{
        8,
        "ColumnEndDrag",
        platform::kMethod,
        V::Empty,
        {platform::outParam("lColumn", V::I4), platform::outParam("lOrder", V::I4)}};
    static constexpr platform::MemberInfo RightClick{
        9,
        "RightClick",
        platform::kMethod,
        V::Empty,
        {platform::outParam("x", V::R4), platform::outParam("Y", V::R4)}};
    static constexpr platform::MemberInfo RecreateControl{10, "RecreateControl", platform::kMethod,
                                                          V::Empty};

    static constexpr std::array<const platform::MemberInfo*, 10> kRows{
        &ColumnWidthChanged, &ColumnWidthChanging, &StartColumnWidthChange, &DividerDblClick,
        &ColumnClick,        &ColumnDblClick,      &ColumnBeginDrag,        &ColumnEndDrag,
        &RightClick,         &RecreateControl};
};

namespace header {

// Window styles.
inline constexpr std::int32_t HDS_BUTTONS = 0x2;
inline constexpr std::int32_t HDS_HOTTRACK = 0x4;
inline constexpr std::int32_t HDS_DRAGDROP = 0x40;
inline constexpr std::int32_t HDS_FULLDRAG = 0x80;

// The HDITEM fields a mask names.
inline constexpr std::int32_t HDI_WIDTH = 0x1;
inline constexpr std::int32_t HDI_TEXT = 0x2;
inline constexpr std::int32_t HDI_FORMAT = 0x4;
inline constexpr std::int32_t HDI_LPARAM = 0x8;
inline constexpr std::int32_t HDI_BITMAP = 0x10;
inline constexpr std::int32_t HDI_IMAGE = 0x20;
inline constexpr std::int32_t HDI_ORDER = 0x80;

// Bits of fmt.
inline constexpr std::int32_t HDF_JUSTIFYMASK = 0x3;
inline constexpr std::int32_t HDF_ALIGNBITS = 0x7; // the justification and HDF_RTLREADING
inline constexpr std::int32_t HDF_RTLREADING = 0x4;
inline constexpr std::int32_t HDF_IMAGE = 0x800;
inline constexpr std::int32_t HDF_BITMAP_ON_RIGHT = 0x1000;
inline constexpr std::int32_t HDF_STRING = 0x4000;

// Messages to the header window.
inline constexpr std::int32_t HDM_GETITEMCOUNT = 0x1200;
inline constexpr std::int32_t HDM_INSERTITEMA = 0x1201;
inline constexpr std::int32_t HDM_DELETEITEM = 0x1202;
inline constexpr std::int32_t HDM_GETITEMA = 0x1203;
inline constexpr std::int32_t HDM_SETITEMA = 0x1204;
inline constexpr std::int32_t HDM_LAYOUT = 0x1205;

// Notification codes, in the WM_NOTIFY record's code.
inline constexpr std::int32_t NM_RCLICK = -5;
inline constexpr std::int32_t HDN_ITEMCLICKA = -302;
inline constexpr std::int32_t HDN_ITEMDBLCLICKA = -303;
inline constexpr std::int32_t HDN_DIVIDERDBLCLICKA = -305;
inline constexpr std::int32_t HDN_BEGINTRACKA = -306;
inline constexpr std::int32_t HDN_ENDTRACKA = -307;
inline constexpr std::int32_t HDN_TRACKA = -308;
inline constexpr std::int32_t HDN_BEGINDRAG = -310;
inline constexpr std::int32_t HDN_ENDDRAG = -311;

// The texts the object names to TraceText at its start and end.
inline constexpr const char* kTraceStart = "cHeaderCtrl:Initialize";
inline constexpr const char* kTraceEnd = "cHeaderCtrl:Terminate";
// The design-time sample column.
inline constexpr const char* kDesignColumnText = "Header Control";
inline constexpr std::int32_t kDesignColumnWidth = 128;
// The default height of a header whose rectangle was never set.
inline constexpr std::int32_t kDefaultHeight = 20;
// A column text reads back cut to this many characters (a buffer of 255 with its NUL).
inline constexpr std::int32_t kTextBufferChars = 255;

} // namespace header

} // namespace calivox
