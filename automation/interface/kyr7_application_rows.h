// IKyr7Application and EKyr7ApplicationEvents: the external entry object "Kyr7Vba.Application"
// that programs outside the server create by name, its events, and the connection point through
// which clients in the server's process connect their sinks. Shared by the serving class, its
// clients and the type library. BOOL results are 1 and 0.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/member_info.h>
#include <platform/automation/unknown.h>

#include <array>
#include <cstdint>

namespace kyr7vba {

inline constexpr const char* kKyr7ApplicationProgId = "Kyr7Vba.Application";
inline constexpr const char* kKyr7ApplicationClassId = "{A302BAB3-8F90-11D1-94A1-0020AF394243}";
inline constexpr const char* kIKyr7ApplicationId = "{A302BAB2-8F90-11D1-94A1-0020AF394243}";
inline constexpr const char* kEKyr7ApplicationEventsId = "{07592051-9658-11D1-9192-00001B3CB9C1}";
inline constexpr const char* kKyr7ApplicationHelp = "External Entry Object";
inline constexpr const char* kKyr7ApplicationEventsHelp =
    "Event interface for a Kyr7Application object.";

// The members of the macro editor and the macro projects come with the macro host; the
// correlation module's document with its connection. Until then they are unknown members.
struct IKyr7Application {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo ProjectFilePath{1, "ProjectFilePath", platform::kProperty,
                                                          V::Bstr};
    static constexpr platform::MemberInfo Kyr7{3, "Kyr7", platform::kPropertyGet, V::Dispatch};
    static constexpr platform::MemberInfo SetEventHandler{
        10, "SetEventHandler", M, V::I4, {platform::param("Handler", V::Dispatch)}};
    static constexpr platform::MemberInfo ReleaseEventHandler{11, "ReleaseEventHandler", M,
                                                              V::Empty};
    static constexpr platform::MemberInfo SetParentWindowHandle{
        20, "SetParentWindowHandle", M, V::Empty, {platform::param("ParentWindow", V::I4)}};

    // In DISPID order, the base member last.
    static constexpr std::array<const platform::MemberInfo*, 6> kRows{
        &ProjectFilePath,       &Kyr7,
        &SetEventHandler,       &ReleaseEventHandler,
        &SetParentWindowHandle, &kInterfaceNameOfDerived};
};

// Outgoing: every sink connected to an entry object receives both, as methods without result.
struct EKyr7ApplicationEvents {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo SystemEvent{
        1003,
        "SystemEvent",
        M,
        V::Empty,
        {platform::param("EventNr", V::I4), platform::param("Param", V::Variant)}};
    static constexpr platform::MemberInfo FullSystemEvent{
        1004,
        "FullSystemEvent",
        M,
        V::Empty,
        {platform::param("Event", V::I4), platform::param("ObjName", V::Bstr),
         platform::param("PropertyNr", V::I4), platform::param("Param", V::Variant)}};

    static constexpr std::array<const platform::MemberInfo*, 2> kRows{&SystemEvent,
                                                                      &FullSystemEvent};
};

// A member's help text in the type library.
struct MemberHelp {
    platform::DispId id;
    const char* text;
};

inline constexpr MemberHelp kKyr7ApplicationMemberHelp[] = {
    {10, "Set the handler to get events from Mavik/Ostra.\n Do not use in VBA!"},
    {11, "Release the event handler.\n Do not use in VBA!"},
    {20, "Set the server parent window to correct the z-order."},
};
inline constexpr MemberHelp kKyr7ApplicationEventsHelpTexts[] = {
    {1003, "a Kyr event is raised."},
    {1004, "a Full Kyr property event is raised."},
};

// The connection point of EKyr7ApplicationEvents: the entry object seen through dynamic_cast,
// valid while the caller holds a reference to it.
class IKyr7ApplicationEventSource {
public:
    virtual ~IKyr7ApplicationEventSource() = default;
    // A cookie for Unadvise; 0 (nothing connected) for a null sink.
    virtual std::uint32_t Advise(platform::ComPtr<platform::IDispatch> sink) = 0;
    virtual bool Unadvise(std::uint32_t cookie) = 0;
};

} // namespace kyr7vba
