// The automation face of the controller links (IInterfaces), and the class of the link
// collection object that the root creates.
#include <hardware-control/core/links/interfaces_ole.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/links/can_interface.h>
#include <hardware-control/core/links/command_text.h>
#include <hardware-control/core/links/comport_interface.h>
#include <hardware-control/core/links/dsp_interface.h>
#include <hardware-control/core/links/ln_interface.h>
#include <hardware-control/core/links/null_interface.h>
#include <hardware-control/core/links/scsi_interface.h>
#include <hardware-control/core/links/update_control.h>
#include <hardware-control/interface/interfaces_interface.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

using family_detail::asShort;

namespace {
// Sending this command makes the controller busy for a while, during which polling it would
// disturb it.
constexpr std::string_view kHoldUpdateCommand = "CI68,0";
constexpr std::int64_t kHoldUpdateMs = 3000;
constexpr const char* kCommandRefused =
    "Command refused: the text holds a line break that would start a second command";

} // namespace

CInterfacesOle::CInterfacesOle(std::shared_ptr<const LinkEnvironment> environment)
    : CInterfaces("CInterfacesOle", std::move(environment)) {}

// Link kinds come through this constructor with their own class name, as CiNull does with
// "CiNull"; the public one serves the collection object itself.
CInterfacesOle::CInterfacesOle(const char* className,
                               std::shared_ptr<const LinkEnvironment> environment)
    : CInterfaces(className, std::move(environment)) {}

// Turns the kind number of a table row into a link object. Each link gets the same shared
// environment as the collection, so the clock and update list are common to them all. A kind
// without a case gives null, which the caller has to handle as "no link class". A new link kind
// needs a case here.
platform::ComPtr<CInterfaces> CInterfacesOle::CreateLink(std::int32_t kind,
                                                         const LinkRecord& record) {
    const auto& environment = SharedEnvironment();
    switch (kind) {
    case hwtype::kCanBusMk1:
        return platform::makeCom<CiCan>(environment, record);
    case hwtype::kSerialPort:
        return platform::makeCom<CiComport>(environment, record);
    case hwtype::kNull:
        return platform::makeCom<CiNull>(environment, record);
    // The row is not handed on: CiLN takes the environment alone and sets its hardware type to
    // kNone, not to the kind selected here.
    case hwtype::kRADedover:
        return platform::makeCom<CiLN>(environment);
    case hwtype::kScsiDevice:
        return platform::makeCom<CiSCSI>(environment, record);
    case hwtype::kDsp:
        return platform::makeCom<CiDsp>(environment);
    default:
        return nullptr;
    }
}

// Gate that the four send members pass before they touch the link; a refusal is reported here, so
// they just return 0. It must see the caller's raw text, before a carriage return is added. The
// members that append one pass false, and the member that sends the text unchanged passes true.
bool CInterfacesOle::acceptCommandText(const std::string& command, bool trailingTerminatorAllowed) {
    if (IsSingleCommandText(command, trailingTerminatorAllowed))
        return true;
    ReportError(kCommandRefused);
    return false;
}

std::int16_t CInterfacesOle::bSendCmd(const std::string& command) {
    if (!acceptCommandText(command, false))
        return 0;
    if (IsDummy())
        return 1;
    // The hold applies only if this call itself can suspend the list. If the list is already
    // suspended, the flag stays false and the resume below is skipped, so a suspension made by
    // someone else outlasts this command. The comparison is exact: "CI68,0" matches, "CI68,0 "
    // does not.
    IUpdateControl* updates = Environment().updates.get();
    const bool holdUpdate =
        command == kHoldUpdateCommand && updates && !updates->IsUpdateSuspended();
    if (holdUpdate)
        updates->SuspendUpdate();
    // The link receives the complete line, for example "CI68,0\r"; SendCmd is virtual, so the link
    // kind decides how it travels.
    const bool sent = SendCmd(command + "\r");
    if (holdUpdate) {
        // The pause runs on the calling thread and also after a failed send, so the caller gets
        // its result only when the time is over and updates have resumed.
        GetClock().sleepMilliseconds(kHoldUpdateMs);
        updates->ResumeUpdate();
    }
    return asShort(sent);
}

std::int16_t CInterfacesOle::bSendCmdWait4Answer(const std::string& command, std::string& answer) {
    if (!acceptCommandText(command, false))
        return 0;
    if (IsDummy())
        return 1;
    // The answer is collected in a local string and handed over whatever the result, so after a
    // failed exchange the caller holds what the link left there, often nothing, and not its
    // earlier text.
    std::string received;
    const bool ok = SendCmdWait4Answer(command + "\r", received);
    answer = std::move(received);
    return asShort(ok);
}

std::int16_t CInterfacesOle::bSendCmdWait4AnswerTout(const std::string& command,
                                                     std::string& answer, std::int32_t timeoutMs) {
    // The text is checked first, so a refused text is reported even when the time-out is negative
    // too. A negative time-out alone returns 0 without a report; zero is passed on to the link.
    if (!acceptCommandText(command, false) || timeoutMs < 0)
        return 0;
    if (IsDummy())
        return 1;
    std::string received;
    const bool ok = SendCmdWait4AnswerTout(command + "\r", received, timeoutMs);
    answer = std::move(received);
    return asShort(ok);
}

std::int16_t CInterfacesOle::bSendCmdWait4AnswerToChar(const std::string& command,
                                                       std::string& answer,
                                                       std::int16_t terminator) {
    // No carriage return is added in this member, so a command that needs a line end must bring
    // its own.
    if (!acceptCommandText(command, true))
        return 0;
    if (IsDummy())
        return 1;
    std::string received;
    // Automation hands the terminator over as a 16-bit number and only its low byte counts: 13
    // gives a carriage return, and so does 269 (0x010D).
    const bool ok =
        SendCmdWait4AnswerToChar(command, received, static_cast<char>(terminator & 0xFF));
    answer = std::move(received);
    return asShort(ok);
}

void CInterfacesOle::SuspendUpdate() {
    if (IUpdateControl* updates = Environment().updates.get())
        updates->SuspendUpdate();
}

void CInterfacesOle::ResumeUpdate() {
    if (IUpdateControl* updates = Environment().updates.get())
        updates->ResumeUpdate();
}

// Binds the automation members to the methods above. The lambdas receive the object as a parameter
// and capture nothing, so one map serves the collection and all links, and virtual calls such as
// Reset still reach the override of the link concerned.
const platform::DispatchMap& CInterfacesOle::dispatchMap() {
    using I = IInterfaces;
    using platform::bind;
    // Built on the first call and kept for the life of the program, so the address that
    // AutomationMap returns stays valid.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<I::kCommonIds>(
        kInterfacesInterface, bind<I::bSendCmd>([](CInterfacesOle& o, const std::string& command) {
            return o.bSendCmd(command);
        }),
        bind<I::bSendCmdWait4Answer>(
            [](CInterfacesOle& o, const std::string& command, std::string& answer) {
                return o.bSendCmdWait4Answer(command, answer);
            }),
        bind<I::strFirmwareVersion>([](CInterfaces& o) { return o.GetFirmwareVersion(); }),
        bind<I::Reset>([](CInterfaces& o) { return asShort(o.Reset()); }),
        bind<I::bSendCmdWait4AnswerTout>([](CInterfacesOle& o, const std::string& command,
                                            std::string& answer, std::int32_t timeoutMs) {
            return o.bSendCmdWait4AnswerTout(command, answer, timeoutMs);
        }),
        bind<I::SuspendUpdate>([](CInterfacesOle& o) { o.SuspendUpdate(); }),
        bind<I::ResumeUpdate>([](CInterfacesOle& o) { o.ResumeUpdate(); }),
        bind<I::bSendCmdWait4AnswerToChar>([](CInterfacesOle& o, const std::string& command,
                                              std::string& answer, std::int16_t terminator) {
            return o.bSendCmdWait4AnswerToChar(command, answer, terminator);
        }));
    return map;
}

} // namespace mavik
