// The CAN link: text commands to one CAN controller, framed with its address and carried by
// another link.
#include <hardware-control/core/links/can_interface.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/links/link_can_carrier.h>
#include <hardware-control/core/string_table.h>

#include <platform/hwlink/can_framing.h>
#include <platform/hwlink/fake_can_carrier.h>

namespace mavik {

namespace {
// Stands for a missing answer in ReadAnswer and SendCmdWait4AnswerTout alike: the first returns
// it, the second compares against it, so the two must share one text.
constexpr std::string_view kNoAnswer = "Error";
// GetFirmwareVersion returns this text instead of a version, and CheckVersion recognises the
// failure by comparing with it.
constexpr const char* kCantReadVersion = "Can't read version";
constexpr int kErrorByteTries = 4;

// Turns an id without a text into "", since building a std::string from a null pointer is
// undefined.
std::string text(std::uint32_t id) {
    const char* s = LoadResourceString(id);
    return s ? s : "";
}
} // namespace

// The simulated controller is made in the initialiser list because apply() already enters replies
// in it, in dummy mode or not.
CiCan::CiCan(std::shared_ptr<const LinkEnvironment> environment, const LinkRecord& record)
    : CInterfacesOle("CiCan", std::move(environment)),
      m_simulated(std::make_unique<platform::hwlink::FakeCanCarrier>()) {
    m_hardwareType = hwtype::kCanBusMk1;
    apply(record);
}

CiCan::~CiCan() = default;

void CiCan::apply(const LinkRecord& record) {
    // The common fields come first: the replies below are built from the m_address and m_version
    // set here.
    ApplyCommonRecord(record);
    // The simulated controller of dummy mode answers as a healthy one at this address.
    if (m_address.size() == 1) {
        m_simulated->setDefaultReply(m_address[0], "0");
        m_simulated->setReply(m_address[0], std::string(platform::hwlink::kCanVersionQuery),
                              m_version);
    }
}

void CiCan::ReadFieldsData() {
    apply(ReadLinkRecord(hwtype::kCanBusMk1));
}

void CiCan::ReleaseResources() {
    // The adapter goes before the link it was built on, so that it does not outlive its carrier.
    m_linkCarrier.reset();
    m_carrier.reset();
}

// Chosen anew on each call, in the order simulated controller, native CAN carrier, text adapter.
// Dummy mode therefore needs no carrier link to send, and outside it the result is null until Init
// has found one.
platform::hwlink::CanCarrier* CiCan::bus() {
    if (IsDummy())
        return m_simulated.get();
    if (!m_carrier)
        return nullptr;
    if (platform::hwlink::CanCarrier* native = m_carrier->GetCanCarrier())
        return native;
    return m_linkCarrier.get();
}

bool CiCan::Init() {
    // The lookup runs in dummy mode too, so Init fails without a carrier even though CheckVersion
    // would pass at once.
    CInterfaces* carrier = FindLink(m_control);
    // A CAN link carries no other CAN link: a chain of them could only loop.
    if (!carrier || carrier->GetHardwareType() == hwtype::kCanBusMk1) {
        SetStatus(ids::kStatusInaccessible);
        SetLastErrorCode(eErrorCodeNoInterface);
        ReportError(m_control + " " + text(ids::kNotFound));
        return false;
    }
    m_carrier = platform::ComPtr<CInterfaces>(carrier);
    // Built for every carrier, but bus() uses it only when the link offers no native CAN carrier.
    m_linkCarrier = std::make_unique<LinkCanCarrier>(*carrier);
    if (CheckVersion(m_version)) {
        SetStatus(ids::kStatusConnected);
        return true;
    }
    SetStatus(ids::kVersionMismatch);
    return false;
}

// ---- sending -------------------------------------------------------------------------------

bool CiCan::SendString(std::string_view framed) {
    // Expects text that formatCanCommand has already framed; nothing is added here.
    platform::hwlink::CanCarrier* carrier = bus();
    if (!carrier) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    // SendCmd reads no answer, so its simulated reply would stay queued and be taken for the
    // answer to the next command. Flushing before each send leaves only the reply to this one.
    if (IsDummy())
        carrier->flushLine(); // the simulated controller answers every command
    if (!carrier->sendString(framed)) {
        // The report leaves out the carriage return: "IPTv\r" is reported as "IPTv". Without a
        // '\r', find gives npos and the whole text is reported.
        ReportError(framed.substr(0, framed.find('\r')));
        return false;
    }
    return true;
}

std::string CiCan::ReadAnswer(char terminator, std::int32_t timeoutMs) {
    platform::hwlink::CanCarrier* carrier = bus();
    if (!carrier) {
        ReportErrorId(ids::kNoInterface);
        return std::string(kNoAnswer);
    }
    auto answer = carrier->readAnswer(terminator, timeoutMs);
    return answer ? std::move(*answer) : std::string(kNoAnswer);
}

void CiCan::ReleaseLine() {
    if (platform::hwlink::CanCarrier* carrier = bus())
        carrier->releaseLine();
}

bool CiCan::SendCmd(std::string_view command) {
    // The line is released whether the send worked or not; the result is kept first so that it can
    // still be returned.
    const bool sent = SendString(platform::hwlink::formatCanCommand(m_address, command));
    ReleaseLine();
    return sent;
}

bool CiCan::SendCmdWait4Answer(std::string_view command, std::string& answer) {
    return SendCmdWait4AnswerTout(command, answer, kAnswerTimeoutMs);
}

// There are three ways to fail. A failed send leaves `answer` untouched, a missing answer leaves
// "Error" in it, and an answer from another address is replaced by "Error" so that the caller
// cannot use a foreign reply.
bool CiCan::SendCmdWait4AnswerTout(std::string_view command, std::string& answer,
                                   std::int32_t timeoutMs) {
    if (!SendString(platform::hwlink::formatCanCommand(m_address, command))) {
        ReleaseLine();
        return false;
    }
    answer = ReadAnswer(platform::hwlink::kCanAnswerTerminator, timeoutMs);
    if (answer == kNoAnswer)
        return false;
    if (platform::hwlink::isCanAnswerFrom(answer, m_address))
        return true;
    // An answer of another controller: the line is out of step, so drop what is queued.
    answer = kNoAnswer;
    ReportErrorId(ids::kWrongAddress);
    // The pause comes before the flush so that answers still on their way arrive and are dropped
    // with the rest; flushing first would leave them for the next command.
    GetClock().sleepMilliseconds(kWrongAddressPauseMs);
    if (platform::hwlink::CanCarrier* carrier = bus())
        carrier->flushLine();
    return false;
}

// ---- controller queries --------------------------------------------------------------------

std::string CiCan::GetFirmwareVersion() {
    if (IsDummy())
        return m_version;
    std::string answer;
    if (SendCmdWait4Answer(platform::hwlink::kCanVersionQuery, answer))
        return answer;
    ReportErrorId(ids::kCantTestVersion);
    return kCantReadVersion;
}

bool CiCan::Reset() {
    if (IsDummy())
        return true;
    // The second command goes out only if the first was sent; true means both were sent, as
    // neither waits for an answer.
    return SendCmd(platform::hwlink::kCanResetOn) && SendCmd(platform::hwlink::kCanResetOff);
}

bool CiCan::CheckVersion(const std::string& expectedVersion) {
    using namespace platform::hwlink;
    if (IsDummy())
        return true;
    (void)SendCmd(kCanEmptyCommand);
    // Reads the error byte until it is 0, at most four times. With a sub-bus error then 0, the
    // status is queried once and the second read ends the loop. An error that stays does not stop
    // the version query.
    for (int attempt = 0; attempt < kErrorByteTries; ++attempt) {
        (void)SendCmdWait4Answer(kCanErrorByteQuery, m_lastErrorByteAnswer);
        const std::int32_t errorByte = canAnswerToLong(m_lastErrorByteAnswer);
        if (errorByte == 0)
            break;
        if (errorByte == kCanSubBusErrorByte) {
            std::string discarded;
            (void)SendCmdWait4Answer(kCanErrorStatusQuery, discarded);
        }
    }
    const std::string version = GetFirmwareVersion();
    if (version.empty() || version == kCantReadVersion)
        return false;
    // A differing version still counts as success. It becomes m_version, so a later check against
    // m_version passes if the controller answers the same; the error byte is not read again on
    // this path.
    if (version != expectedVersion) {
        ReportError(text(ids::kVersionPrefix) + version + text(ids::kShouldBe) + expectedVersion);
        SetLastErrorCode(eErrorCodeWrongVersion);
        m_version = version;
        return true;
    }
    (void)SendCmdWait4Answer(kCanErrorByteQuery, m_lastErrorByteAnswer);
    const std::int32_t errorByte = canAnswerToLong(m_lastErrorByteAnswer);
    // Errors found here are reported but do not change the result: the controller has already
    // answered with the expected version. Only the sub-bus error has a status text to fetch;
    // others are reported as "Eb" and the raw answer.
    if (errorByte == kCanSubBusErrorByte) {
        std::string status;
        (void)SendCmdWait4Answer(kCanErrorStatusQuery, status);
        ReportError(GetErrorText(status));
    } else if (errorByte != 0) {
        ReportError("Eb" + m_lastErrorByteAnswer);
    }
    return true;
}

std::string CiCan::GetErrorText(std::string_view errorStatusAnswer) {
    // The same address letter can belong to a controller with other codes on another system, so
    // both the address and the system must match before a code is described.
    const bool described =
        (m_address == "I" && IsVeltanSystem()) || (m_address == "H" && IsQuinteloWithoutFs());
    return platform::hwlink::canErrorStatusText(errorStatusAnswer, described);
}

// ---- address gaps --------------------------------------------------------------------------

bool CiCan::SetLastSendTime(std::int32_t address, std::int64_t tickMilliseconds) {
    if (!validAddress(address))
        return false;
    // Relaxed order is enough because each entry stands alone: no other data is published through
    // it.
    m_lastSend[address].store(tickMilliseconds, std::memory_order_relaxed);
    return true;
}

bool CiCan::GetLastSendTime(std::int32_t address, std::int64_t& tickMilliseconds) {
    if (!validAddress(address))
        return false;
    tickMilliseconds = m_lastSend[address].load(std::memory_order_relaxed);
    return true;
}

bool CiCan::SetAddressDelay(std::int32_t address, std::uint32_t milliseconds) {
    if (!validAddress(address))
        return false;
    m_gap[address].store(milliseconds, std::memory_order_relaxed);
    return true;
}

void CiCan::WaitAddressDelay(std::int32_t address) {
    if (!validAddress(address))
        return;
    const std::int64_t last = m_lastSend[address].load(std::memory_order_relaxed);
    // 0 means that no send is waiting for its gap, so an address never stamped, or already waited
    // for, passes at once.
    if (last == 0)
        return;
    // Widened to 64 bits so that the sums with the tick below are not done in unsigned 32-bit
    // arithmetic.
    const std::int64_t gap = m_gap[address].load(std::memory_order_relaxed);
    platform::Clock& clock = GetClock();
    // Checks the clock again after each sleep, so waking early cannot shorten the gap. With last
    // 5000, gap 50 and now 5020 it sleeps 30 ms and leaves once the tick is 5050 or more.
    for (;;) {
        const std::int64_t now = clock.tickMilliseconds();
        if (now - last >= gap)
            break;
        clock.sleepMilliseconds(last + gap - now);
    }
    // Clears the stamp, so a second wait without a send in between returns at once. The caller
    // must stamp again after sending, or the next command goes out without a gap.
    m_lastSend[address].store(0, std::memory_order_relaxed);
}

void CiCan::MarkAddressSend(std::int32_t address) {
    if (validAddress(address))
        m_lastSend[address].store(GetClock().tickMilliseconds(), std::memory_order_relaxed);
}

} // namespace mavik
