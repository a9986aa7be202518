// The dispatch interfaces of the windows classes: the memory block (cMemory), window
// subclassing (gSubclass, iSubclass), the timer (cTimer, with its events) and the window wrapper
// (cWnd), with the library's
// own DISPIDs in the type library's member order; the enumeration eMemoryFlags with the Windows
// values; the message numbers the message layer delivers and the errors of subclassing and of
// the timer.
#pragma once

#include <platform/automation/member_info.h>

#include <array>
#include <cstdint>

namespace calivox {

struct IcMemory {
    using V = platform::VarType;
    static constexpr const char* kName = "_cMemory";
    static constexpr platform::MemberInfo Handle{1, "Handle", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Pointer{2, "Pointer", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo Size{3, "Size", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo AllocateMemory{
        4,
        "AllocateMemory",
        platform::kMethod,
        V::Bool,
        {platform::param("lSize", V::I4), platform::param("dwFlags", V::I4)}};
    static constexpr platform::MemberInfo LockMemory{5, "LockMemory", platform::kMethod, V::Bool};
    static constexpr platform::MemberInfo UnlockMemory{6, "UnlockMemory", platform::kMethod,
                                                       V::Empty};
    static constexpr platform::MemberInfo FreeMemory{7, "FreeMemory", platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo ReleaseDontFreeMemory{8, "ReleaseDontFreeMemory",
                                                                platform::kMethod, V::Empty};

    static constexpr std::array<const platform::MemberInfo*, 8> kRows{
        &Handle,     &Pointer,      &Size,       &AllocateMemory,
        &LockMemory, &UnlockMemory, &FreeMemory, &ReleaseDontFreeMemory};
};

// eMemoryFlags, in the type library's order.
struct MemoryFlag {
    const char* name;
    std::int32_t value;
};
inline constexpr std::array<MemoryFlag, 17> kMemoryFlags{{
    {"GMEM_DDESHARE", 0x2000},
    {"GMEM_DISCARDABLE", 0x100},
    {"GMEM_DISCARDED", 0x4000},
    {"GMEM_INVALID_HANDLE", -32768},
    {"GMEM_FIXED", 0},
    {"GMEM_LOCKCOUNT", 0xFF},
    {"GMEM_MODIFY", 0x80},
    {"GMEM_MOVEABLE", 0x2},
    {"GMEM_NODISCARD", 0x20},
    {"GMEM_NOCOMPACT", 0x10},
    {"GMEM_NOT_BANKED", 0x1000},
    {"GMEM_LOWER", 0x1000},
    {"GMEM_NOTIFY", 0x4000},
    {"GMEM_SHARE", 0x2000},
    {"GMEM_VALID_FLAGS", 0x7F72},
    {"GMEM_ZEROINIT", 0x40},
    {"GPTR", 0x40},
}};
inline constexpr std::int32_t GMEM_MOVEABLE = 0x2;
inline constexpr std::int32_t GMEM_ZEROINIT = 0x40;

struct IgSubclass {
    using V = platform::VarType;
    static constexpr const char* kName = "_gSubclass";
    static constexpr platform::MemberInfo AttachMessage{1,
                                                        "AttachMessage",
                                                        platform::kMethod,
                                                        V::Empty,
                                                        {platform::param("iwp", V::Dispatch),
                                                         platform::param("hwnd", V::I4),
                                                         platform::param("iMsg", V::I4)}};
    static constexpr platform::MemberInfo DetachMessage{2,
                                                        "DetachMessage",
                                                        platform::kMethod,
                                                        V::Empty,
                                                        {platform::param("iwp", V::Dispatch),
                                                         platform::param("hwnd", V::I4),
                                                         platform::param("iMsg", V::I4)}};
    static constexpr platform::MemberInfo CurrentMessage{3, "CurrentMessage",
                                                         platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo CallOldWindowProc{
        4,
        "CallOldWindowProc",
        platform::kMethod,
        V::I4,
        {platform::param("hwnd", V::I4), platform::param("iMsg", V::I4),
         platform::param("wParam", V::I4), platform::param("lParam", V::I4)}};

    static constexpr std::array<const platform::MemberInfo*, 4> kRows{
        &AttachMessage, &DetachMessage, &CurrentMessage, &CallOldWindowProc};
};

struct IiSubclass {
    using V = platform::VarType;
    static constexpr const char* kName = "_iSubclass";
    static constexpr platform::MemberInfo MsgResponse{1, "MsgResponse", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo WindowProc{
        2,
        "WindowProc",
        platform::kMethod,
        V::I4,
        {platform::param("hwnd", V::I4), platform::param("iMsg", V::I4),
         platform::param("wParam", V::I4), platform::param("lParam", V::I4)}};

    static constexpr std::array<const platform::MemberInfo*, 2> kRows{&MsgResponse, &WindowProc};
};

// The timer (cTimer): Item, Interval, PulseTimer, and its event ThatTime.
struct IcTimer {
    using V = platform::VarType;
    static constexpr const char* kName = "_cTimer";
    static constexpr platform::MemberInfo Item{1, "Item", platform::kProperty, V::Variant};
    static constexpr platform::MemberInfo Interval{2, "Interval", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo PulseTimer{3, "PulseTimer", platform::kMethod, V::Empty};

    static constexpr std::array<const platform::MemberInfo*, 3> kRows{&Item, &Interval,
                                                                      &PulseTimer};
};

struct IcTimerEvents {
    using V = platform::VarType;
    static constexpr const char* kName = "__cTimer";
    static constexpr const char* kId = "{7C3A5E20-4F21-4B8D-9A61-2E0C5D7B9A01}";
    static constexpr platform::MemberInfo ThatTime{1, "ThatTime", platform::kMethod, V::Empty};

    static constexpr std::array<const platform::MemberInfo*, 1> kRows{&ThatTime};
};

// The errors of the timer (eErrTimer), 0x80040000 + code, source "Calivox.WindowProc". 13651
// keeps its text although a thread has 100 slots: clients may compare the text.
namespace timer_error {
inline constexpr const char* kSource = "WindowProc";
inline constexpr int kBase = 13650;
inline constexpr int kTooManyTimers = 13651;
inline constexpr const char* kTooManyTimersText = "No more than 10 timers allowed per class";
inline constexpr int kCantCreateTimer = 13652;
inline constexpr const char* kCantCreateTimerText = "Can't create system timer";
} // namespace timer_error

// The window wrapper (cWnd), hwnd its default member.
struct IcWnd {
    using V = platform::VarType;
    static constexpr const char* kName = "_cWnd";
    static constexpr platform::MemberInfo hwnd{0, "hwnd", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Parent{
        0x6003000A, "Parent", platform::kMethod, V::Bool, {platform::param("hParent", V::I4)}};
    static constexpr platform::MemberInfo Caption{0x68030009, "Caption", platform::kProperty,
                                                  V::Bstr};
    static constexpr platform::MemberInfo Classname{0x6003000B, "Classname", platform::kMethod,
                                                    V::Bstr};
    static constexpr platform::MemberInfo Activate{0x6003000C, "Activate", platform::kMethod,
                                                   V::Empty};
    static constexpr platform::MemberInfo State{0x68030008, "State", platform::kProperty, V::I2};
    static constexpr platform::MemberInfo IsValid{0x6003000D, "IsValid", platform::kMethod,
                                                  V::Bool};
    static constexpr platform::MemberInfo Left{0x68030007, "Left", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Top{0x68030006, "Top", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Width{0x68030005, "Width", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Height{0x68030004, "Height", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo OnTop{0x68030003, "OnTop", platform::kPropertyPut,
                                                V::Bool};
    static constexpr platform::MemberInfo Visible{0x68030002, "Visible", platform::kPropertyPut,
                                                  V::Bool};
    static constexpr platform::MemberInfo Redraw{0x6003000E,
                                                 "Redraw",
                                                 platform::kMethod,
                                                 V::Empty,
                                                 {platform::optionalParam("allow", V::Bool, true)}};
    static constexpr platform::MemberInfo Pos{
        0x6003000F,
        "Pos",
        platform::kMethod,
        V::Empty,
        {platform::param("x", V::I4), platform::param("Y", V::I4),
         platform::optionalParam("cx", V::I4, 0), platform::optionalParam("cy", V::I4, 0)}};
    static constexpr platform::MemberInfo Move{
        0x60030010,
        "Move",
        platform::kMethod,
        V::Empty,
        {platform::param("l", V::I4), platform::optionalParam("t", V::Variant),
         platform::optionalParam("w", V::Variant), platform::optionalParam("h", V::Variant)}};
    static constexpr platform::MemberInfo ResizeTo{
        0x60030011, "ResizeTo", platform::kMethod, V::Empty, {platform::param("hw", V::I4)}};
    static constexpr platform::MemberInfo Flash{
        0x60030012, "Flash", platform::kMethod, V::Empty, {platform::param("f", V::Bool)}};
    static constexpr platform::MemberInfo Instance{0x60030013, "Instance", platform::kMethod,
                                                   V::I4};
    static constexpr platform::MemberInfo ProcID{0x60030014, "ProcID", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo ThreadID{0x60030015, "ThreadID", platform::kMethod,
                                                   V::I4};
    static constexpr platform::MemberInfo Owner{0x60030016, "Owner", platform::kMethod, V::Bstr};
    static constexpr platform::MemberInfo IsLocal{0x60030017, "IsLocal", platform::kMethod,
                                                  V::Bool};
    static constexpr platform::MemberInfo SetStyle{
        0x60030018,
        "SetStyle",
        platform::kMethod,
        V::Empty,
        {platform::param("f", V::Bool), platform::param("afNew", V::I4)}};
    static constexpr platform::MemberInfo GetStyle{0x60030019, "GetStyle", platform::kMethod,
                                                   V::I4};
    static constexpr platform::MemberInfo SetExtStyle{
        0x6003001A,
        "SetExtStyle",
        platform::kMethod,
        V::Empty,
        {platform::param("f", V::Bool), platform::param("afNew", V::I4)}};
    static constexpr platform::MemberInfo GetExtStyle{0x6003001B, "GetExtStyle", platform::kMethod,
                                                      V::I4};
    static constexpr platform::MemberInfo ClipControls{0x6003001C,
                                                       "ClipControls",
                                                       platform::kMethod,
                                                       V::Empty,
                                                       {platform::param("clip", V::Bool)}};
    static constexpr platform::MemberInfo ClientToScreenXY{
        0x6003001D,
        "ClientToScreenXY",
        platform::kMethod,
        V::Empty,
        {platform::outParam("x", V::I4), platform::outParam("Y", V::I4)}};
    static constexpr platform::MemberInfo TextExtent{
        0x6003001E,
        "TextExtent",
        platform::kMethod,
        V::R8,
        {platform::param("s", V::Bstr), platform::ParamInfo{"dy", V::Variant, true, true, {}}}};
    static constexpr platform::MemberInfo BackColor{0x68030001, "BackColor", platform::kProperty,
                                                    V::I4};
    static constexpr platform::MemberInfo ForeColor{0x68030000, "ForeColor", platform::kProperty,
                                                    V::I4};

    static constexpr std::array<const platform::MemberInfo*, 32> kRows{
        &hwnd,      &Parent,      &Caption,     &Classname,    &Activate,         &State,
        &IsValid,   &Left,        &Top,         &Width,        &Height,           &OnTop,
        &Visible,   &Redraw,      &Pos,         &Move,         &ResizeTo,         &Flash,
        &Instance,  &ProcID,      &ThreadID,    &Owner,        &IsLocal,          &SetStyle,
        &GetStyle,  &SetExtStyle, &GetExtStyle, &ClipControls, &ClientToScreenXY, &TextExtent,
        &BackColor, &ForeColor};
};

// The window styles cWnd follows on a widget.
inline constexpr std::int32_t WS_CHILD = 0x40000000;
inline constexpr std::int32_t WS_VISIBLE = 0x10000000;
inline constexpr std::int32_t WS_DISABLED = 0x08000000;
inline constexpr std::int32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr std::int32_t WS_EX_TOPMOST = 0x00000008;

// The messages the message layer delivers, by their Windows numbers.
namespace message {
inline constexpr std::int32_t WM_NOTIFY = 0x004E;
inline constexpr std::int32_t WM_KEYDOWN = 0x0100;
inline constexpr std::int32_t WM_KEYUP = 0x0101;
inline constexpr std::int32_t WM_HSCROLL = 0x0114;
inline constexpr std::int32_t WM_VSCROLL = 0x0115;
} // namespace message

// The bits of a key message's lParam the layer sets: the repeat count 1, Alt held, the key was
// down before (a repeat or a release), the key goes up.
inline constexpr std::int32_t kKeyRepeatCountOne = 1;
inline constexpr std::int32_t kKeyAltDown = 1 << 29;
inline constexpr std::int32_t kKeyWasDown = 1 << 30;
inline constexpr std::int32_t kKeyReleased = static_cast<std::int32_t>(0x80000000u);

// The errors of subclassing, 0x80040000 + code, source "Calivox.WindowProc".
namespace subclass_error {
inline constexpr const char* kSource = "WindowProc";
inline constexpr int kCantSubclass = 13081;
inline constexpr const char* kCantSubclassText = "Can't subclass window";
inline constexpr int kAlreadyHandled = 13082;
inline constexpr const char* kAlreadyHandledText = "Message already handled by another class";
inline constexpr int kInvalidWindow = 13083;
inline constexpr const char* kInvalidWindowText = "Invalid window";
inline constexpr int kExternalWindow = 13084;
inline constexpr const char* kExternalWindowText = "Can't modify external window";
} // namespace subclass_error

} // namespace calivox
