// The automation faces of a data server session: IOstra of "Ostra.Document" (the members of the
// session and its hardware connection) and IEventInferface, the client's event handler that
// the session calls and that its hardware event object serves. One row per member (IOstra's
// in iostra.def), shared by the serving classes and their clients.
#pragma once

#include <platform/automation/member_info.h>

#include <cstdint>

namespace ostra {

inline constexpr const char* kOstraDocumentProgId = "Ostra.Document";
inline constexpr const char* kOstraDocumentName = "Ostra Document";
inline constexpr const char* kOstraDocumentClassId = "{4D7EC780-DA4C-11CF-9F80-000092902EE9}";
inline constexpr const char* kIOstraInterfaceId = "{9494FC11-DA66-11CF-9F80-000092902EE9}";
inline constexpr const char* kIEventInferfaceInterfaceId = "{A8A9F5E6-5C77-11D1-AA59-0020AF394243}";

// The rows themselves, one per member of iostra.def; IOstra names them.
namespace iostra_members {
using platform::outParam;
using platform::param;
using V = platform::VarType;
#define OSTRA_IOSTRA_PROPERTY(dispid, member, type)                                                \
    inline constexpr platform::MemberInfo member{dispid, #member, platform::kProperty, V::type};
#define OSTRA_IOSTRA_METHOD(dispid, member, result, ...)                                           \
    inline constexpr platform::MemberInfo member{                                                  \
        dispid, #member, platform::kMethod, V::result, {__VA_ARGS__}};
#include <data-server/interface/iostra.def>
} // namespace iostra_members

struct IOstra {
#define OSTRA_IOSTRA_PROPERTY(dispid, member, type)                                                \
    static constexpr const platform::MemberInfo& member = iostra_members::member;
#define OSTRA_IOSTRA_METHOD(dispid, member, result, ...)                                           \
    static constexpr const platform::MemberInfo& member = iostra_members::member;
#include <data-server/interface/iostra.def>
};

// Every member of IOstra, in the order iostra.def lists them.
inline constexpr const platform::MemberInfo* kIOstraRows[] = {
#define OSTRA_IOSTRA_PROPERTY(dispid, member, type) &iostra_members::member,
#define OSTRA_IOSTRA_METHOD(dispid, member, result, ...) &iostra_members::member,
#include <data-server/interface/iostra.def>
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
// A curve's fit settings went into the current method: 1 or 2 the auto-correlation of that
// channel, 3 (kFcsWriteCross) the cross-correlation.
inline constexpr std::int32_t eRootFcsWriteToMethod = 16;
inline constexpr std::int32_t kFcsWriteCross = 3;
inline constexpr std::int32_t eRoiFilesChanged = 501;
} // namespace DataserverEvent

namespace PropertyEvent {
inline constexpr std::int32_t ePropertyEventScancontrol = 8;
inline constexpr std::int32_t ePropertyEventEndOfAutoBC = 10;
inline constexpr std::int32_t ePropertyEventTimeInterval = 12;
} // namespace PropertyEvent

} // namespace ostra
