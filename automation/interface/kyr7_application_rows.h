// IKyr7Application and EKyr7ApplicationEvents: the external entry object "Kyr7Vba.Application"
// that programs outside the server create by name, its events, and the connection point through
// which clients in the server's process connect their sinks. Shared by the serving class, its
// clients and the type library. BOOL results are 1 and 0.
#pragma once

#include <automation/interface/kyr7vba_application_rows.h>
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

// Its editor, project and macro members are those of the macro entry object (IApplication)
// under their own DISPIDs.
struct IKyr7Application {
    using V = platform::VarType;
    using A = IApplication;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo ProjectFilePath = A::ProjectFilePath;
    static constexpr platform::MemberInfo VBE = A::VBE;
    static constexpr platform::MemberInfo Kyr7 = A::Kyr7;
    static constexpr platform::MemberInfo Fcs = A::Fcs;
    static constexpr platform::MemberInfo ShowVBAEditor = A::ShowVBAEditor;
    static constexpr platform::MemberInfo ProjectLoad = A::ProjectLoad;
    static constexpr platform::MemberInfo MacroDialog = A::MacroDialog;
    static constexpr platform::MemberInfo ProjectCount = A::ProjectCount;
    static constexpr platform::MemberInfo ProjectNew = A::ProjectNew;
    static constexpr platform::MemberInfo SetEventHandler{
        10, "SetEventHandler", M, V::I4, {platform::param("Handler", V::Dispatch)}};
    static constexpr platform::MemberInfo ReleaseEventHandler{11, "ReleaseEventHandler", M,
                                                              V::Empty};
    static constexpr platform::MemberInfo ProjectTitle = WithDispId(A::ProjectTitle, 12);
    static constexpr platform::MemberInfo ProjectPath = WithDispId(A::ProjectPath, 13);
    static constexpr platform::MemberInfo MacroRecordStart = WithDispId(A::MacroRecordStart, 14);
    static constexpr platform::MemberInfo MacroRecordEnd = WithDispId(A::MacroRecordEnd, 15);
    static constexpr platform::MemberInfo MacroRecordCancel = WithDispId(A::MacroRecordCancel, 16);
    static constexpr platform::MemberInfo MacroRun = WithDispId(A::MacroRun, 17);
    static constexpr platform::MemberInfo MacroRunByTitle = WithDispId(A::MacroRunByTitle, 18);
    static constexpr platform::MemberInfo ProjectCloseAll = WithDispId(A::ProjectCloseAll, 19);
    static constexpr platform::MemberInfo SetParentWindowHandle{
        20, "SetParentWindowHandle", M, V::Empty, {platform::param("ParentWindow", V::I4)}};
    static constexpr platform::MemberInfo GetProjectObject = WithDispId(A::GetProjectObject, 21);
    static constexpr platform::MemberInfo ProjectUnLoad = WithDispId(A::ProjectUnLoad, 22);
    static constexpr platform::MemberInfo ProjectObjectByIndex =
        WithDispId(A::ProjectObjectByIndex, 23);

    // In DISPID order, the base member last.
    static constexpr std::array<const platform::MemberInfo*, 24> kRows{&ProjectFilePath,
                                                                       &VBE,
                                                                       &Kyr7,
                                                                       &Fcs,
                                                                       &ShowVBAEditor,
                                                                       &ProjectLoad,
                                                                       &MacroDialog,
                                                                       &ProjectCount,
                                                                       &ProjectNew,
                                                                       &SetEventHandler,
                                                                       &ReleaseEventHandler,
                                                                       &ProjectTitle,
                                                                       &ProjectPath,
                                                                       &MacroRecordStart,
                                                                       &MacroRecordEnd,
                                                                       &MacroRecordCancel,
                                                                       &MacroRun,
                                                                       &MacroRunByTitle,
                                                                       &ProjectCloseAll,
                                                                       &SetParentWindowHandle,
                                                                       &GetProjectObject,
                                                                       &ProjectUnLoad,
                                                                       &ProjectObjectByIndex,
                                                                       &kInterfaceNameOfDerived};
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

// The help texts of its own members; those it shares with IApplication carry
// kApplicationMemberHelp's.
inline constexpr MemberHelp kKyr7ApplicationMemberHelp[] = {
    {"SetEventHandler", "Set the handler to get events from Mavik/Ostra.\n Do not use in VBA!"},
    {"ReleaseEventHandler", "Release the event handler.\n Do not use in VBA!"},
    {"ProjectObjectByIndex", "Get a project object from the spezified index."},
    {"SetParentWindowHandle", "Set the server parent window to correct the z-order."},
};
inline constexpr MemberHelp kKyr7ApplicationEventsHelpTexts[] = {
    {"SystemEvent", "a Kyr event is raised."},
    {"FullSystemEvent", "a Full Kyr property event is raised."},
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
