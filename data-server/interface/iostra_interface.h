// The automation faces of a data server session: IOstra of "Ostra.Document" (the members of the
// session and its hardware connection) and IEventInferface, the client's event handler that
// the session calls and that its hardware event object serves. One row per member, shared by
// the serving classes and their clients.
#pragma once

#include <platform/automation/member_info.h>

#include <cstdint>

namespace ostra {

inline constexpr const char* kOstraDocumentProgId = "Ostra.Document";
inline constexpr const char* kOstraDocumentName = "Ostra Document";
inline constexpr const char* kOstraDocumentClassId = "{4D7EC780-DA4C-11CF-9F80-000092902EE9}";
inline constexpr const char* kIOstraInterfaceId = "{9494FC11-DA66-11CF-9F80-000092902EE9}";
inline constexpr const char* kIEventInferfaceInterfaceId = "{A8A9F5E6-5C77-11D1-AA59-0020AF394243}";

struct IOstra {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    // Read-only in effect: a write is accepted and ignored.
    static constexpr platform::MemberInfo MavikVersion{1, "MavikVersion", platform::kProperty,
                                                       V::Bstr};
    static constexpr platform::MemberInfo UiVersion{2, "UiVersion", platform::kProperty, V::Bstr};
    static constexpr platform::MemberInfo Login{3, "Login", M, V::I2};
    static constexpr platform::MemberInfo Logout{4, "Logout", M, V::I2};
    // The host's window handle (an OLE_HANDLE, 32 bits).
    static constexpr platform::MemberInfo SetParentWindowHandle{
        5, "SetParentWindowHandle", M, V::Empty, {platform::param("Window", V::I4)}};
    static constexpr platform::MemberInfo BootHardware{
        6, "BootHardware", M, V::I2, {platform::param("Dummy", V::I2)}};
    static constexpr platform::MemberInfo ShutDownHardware{7, "ShutDownHardware", M, V::Empty};
    static constexpr platform::MemberInfo Reboot{8, "Reboot", M, V::I2};
    static constexpr platform::MemberInfo Mavik{9, "Mavik", M, V::Dispatch};
    static constexpr platform::MemberInfo SetEventHandler{
        10, "SetEventHandler", M, V::I2, {platform::param("pDispatchPointer", V::Dispatch)}};
    static constexpr platform::MemberInfo ReleaseEventHandler{11, "ReleaseEventHandler", M,
                                                              V::Empty};
    // The session's options object (IOleOptions), made on first use; the same object each time.
    static constexpr platform::MemberInfo Options{68, "Options", M, V::Dispatch};
    // The session's predefined channel colours (IOlePredefinedChannelColors); the same object
    // each time.
    static constexpr platform::MemberInfo PredefinedChannelColors{73, "PredefinedChannelColors", M,
                                                                  V::Dispatch};
    static constexpr platform::MemberInfo IsScanning{84, "IsScanning", M, V::I2};
};

struct IEventInferface {
    using V = platform::VarType;
    static constexpr platform::MemberInfo ThrowEvent{
        1,
        "ThrowEvent",
        platform::kMethod,
        V::Empty,
        {platform::param("EventNr", V::I4), platform::param("Param", V::Variant)}};
    static constexpr platform::MemberInfo ThrowObjectPropertyChanged{
        2,
        "ThrowObjectPropertyChanged",
        platform::kMethod,
        V::Empty,
        {platform::param("EventNr", V::I4), platform::param("ObjectName", V::Bstr),
         platform::param("PropertyNr", V::I4), platform::param("Param", V::Variant)}};
};

// The events a session raises itself (ThrowEvent), and the hardware event codes it looks at
// before relaying them (ThrowObjectPropertyChanged).
namespace DataserverEvent {
inline constexpr std::int32_t eRootScanStopped = 2;
inline constexpr std::int32_t eRootRecentFilelistChanged = 9;
inline constexpr std::int32_t eRootStatusDialogVisibiltyChanged = 11;
inline constexpr std::int32_t eRootReuse = 5;
inline constexpr std::int32_t eRootLineSelectionChanged = 6;
inline constexpr std::int32_t eRootRangeSelectionChanged = 7;
inline constexpr std::int32_t eRootLinescanLineChanged = 8;
inline constexpr std::int32_t eRootCropAreaChanged = 10;
inline constexpr std::int32_t eRootRoisListValidStateChanged = 12;
inline constexpr std::int32_t eRootBleachRoiListValidStateChanged = 13;
inline constexpr std::int32_t eRootScanTimeChanged = 14;
} // namespace DataserverEvent

namespace PropertyEvent {
inline constexpr std::int32_t ePropertyEventScancontrol = 8;
inline constexpr std::int32_t ePropertyEventEndOfAutoBC = 10;
inline constexpr std::int32_t ePropertyEventTimeInterval = 12;
} // namespace PropertyEvent

} // namespace ostra
