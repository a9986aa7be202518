// The dispatch interfaces of the windows classes: the memory block (cMemory), window
// subclassing (gSubclass, iSubclass) and the timer (cTimer, with its events), with the library's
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

// The messages the message layer delivers, by their Windows numbers.
namespace message {
inline constexpr std::int32_t WM_NOTIFY = 0x004E;
inline constexpr std::int32_t WM_KEYDOWN = 0x0100;
inline constexpr std::int32_t WM_KEYUP = 0x0101;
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
