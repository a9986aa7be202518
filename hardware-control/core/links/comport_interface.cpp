// The serial link: one serial port with the settings of its row.
#include <hardware-control/core/links/comport_interface.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/string_table.h>

#include <platform/hwlink/device_names.h>

#include <climits>

namespace mavik {

namespace {
// ReadAnswer returns this text on failure, and both SendCmdWait4Answer and
// SendCmdWait4AnswerToChar compare with it.
constexpr std::string_view kComportNoAnswer = "Error";
} // namespace

CiComport::CiComport(std::shared_ptr<const LinkEnvironment> environment, const LinkRecord& record)
    : CInterfacesOle("CiComport", std::move(environment)) {
    m_hardwareType = hwtype::kSerialPort;
    apply(record);
}

CiComport::~CiComport() = default;

char CiComport::ParityOf(std::string_view text) {
    if (text == "e" || text == "E")
        return 'e';
    if (text == "o" || text == "O")
        return 'o';
    if (text == "n" || text == "N")
        return 'n';
    return 0;
}

std::int32_t CiComport::FlowControlOf(std::string_view text) {
    if (text == "DTRDSR")
        return platform::hwlink::flow_control::dtrDsr;
    if (text == "RTSCTS")
        return platform::hwlink::flow_control::rtsCts;
    if (text == "XONXOFF")
        return platform::hwlink::flow_control::xonXoff;
    return platform::hwlink::flow_control::none;
}

// Reads blanks, one optional sign, then digits up to the first other character: " 12x" gives 12,
// "-3" gives -3, and "x1" gives 0.
std::int32_t CiComport::PortNumberOf(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Testing after each digit keeps the 64-bit value far from overflow. Numbers out of range
        // are clamped: "2147483648" gives INT32_MAX, and with a minus sign INT32_MIN, which is its
        // exact value.
        if (value > INT32_MAX)
            return negative ? INT32_MIN : INT32_MAX;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

void CiComport::apply(const LinkRecord& record) {
    m_name = record.name;
    m_statusText = record.status;
    // Must follow the status text and come before openPort(), which asks IsDummy() to decide
    // whether to touch a real port.
    CheckDummyStatus();
    m_portNumber = PortNumberOf(record.address);
    m_address = record.address;
    m_summary = record.summary;
    m_softwareFile = record.softwareFile;
    m_settings.baudRate = record.baudRate;
    m_settings.parity = ParityOf(record.parity);
    m_settings.byteSize = record.byteSize;
    m_settings.stopBits = record.stopBits;
    m_settings.flowControl = FlowControlOf(record.flowControl);
    // Last, because the port is opened with the number and settings gathered above; changing them
    // later does not reach an open port.
    openPort();
}

void CiComport::ReadFieldsData() {
    apply(ReadLinkRecord(hwtype::kSerialPort));
}

void CiComport::ReleaseResources() {
    m_port.reset();
}

void CiComport::openPort() {
    // Closes the old port first. On a reboot with the same port number, this link would otherwise
    // still hold the device it is about to open.
    m_port.reset();
    if (IsDummy()) {
        SetStatus(ids::kStatusConnected);
        return;
    }
    // The port's own waits run on the real clock; only the link's pauses use the injected one.
    auto opened = platform::hwlink::SerialPort::open(platform::hwlink::serialPortName(m_portNumber),
                                                     m_settings, platform::systemClock());
    if (opened) {
        m_port = std::move(*opened);
        SetStatus(ids::kStatusConnected);
        return;
    }
    // A port that does not open leaves m_port null. The link object stays usable: sends return
    // false, reads give "Error" and Init fails by the status set here.
    SetStatus(ids::kStatusInaccessible);
    ReportError(m_statusText);
    ReportError(opened.error().message);
}

bool CiComport::Init() {
    // The port was opened when the row was read, so Init only checks the outcome through the
    // status and does not try again.
    if (GetStatusCode() != eStatusCodeConnected)
        return false;
    FlushLine();
    return true;
}

void CiComport::recoverLine() {
    // Waiting first lets the rest of a broken exchange arrive, so that the flush drops it too and
    // the next command starts on an empty line.
    GetClock().sleepMilliseconds(kErrorPauseMs);
    FlushLine();
    ReleaseLine();
}

bool CiComport::SendString(std::string_view text) {
    if (IsDummy())
        return true;
    if (!m_port)
        return false;
    if (!m_port->sendString(text)) {
        ReportErrorId(ids::kWriteError);
        recoverLine();
        return false;
    }
    return true;
}

std::string CiComport::ReadAnswer(char terminator, std::int32_t timeoutMs) {
    // An empty answer differs from "Error", so SendCmdWait4Answer succeeds in dummy mode.
    if (IsDummy())
        return {};
    if (!m_port)
        return std::string(kComportNoAnswer);
    // The port keeps its time-out between calls and stands at the default here, so the usual read
    // needs no change of settings.
    const bool changed = timeoutMs != kDefaultTimeoutMs;
    if (changed && !m_port->setTimeout(timeoutMs))
        return std::string(kComportNoAnswer); // a negative time-out: nothing was sent back for it
    auto line = m_port->readLine(terminator, platform::hwlink::kDefaultLineRoom);
    // Set back before the result is looked at, so a failed read restores it as well. ReadChar sets
    // no time-out of its own and depends on this.
    if (changed)
        (void)m_port->setTimeout(kDefaultTimeoutMs);
    if (!line) {
        ReportErrorId(ids::kReadTimeOut);
        recoverLine();
        return std::string(kComportNoAnswer);
    }
    std::string answer = std::move(*line);
    // A line that filled the room without its terminator is handed back whole.
    if (!answer.empty() && answer.back() == terminator)
        answer.pop_back();
    return answer;
}

bool CiComport::SendCmd(std::string_view command) {
    const bool sent = SendString(command);
    ReleaseLine();
    return sent;
}

// A failed send leaves `answer` as it was; a failed read leaves "Error" in it. After success the
// line is not released here, unlike in SendCmd.
bool CiComport::SendCmdWait4Answer(std::string_view command, std::string& answer) {
    if (!SendString(command)) {
        ReleaseLine();
        return false;
    }
    answer = ReadAnswer('\r', kDefaultTimeoutMs);
    if (answer == kComportNoAnswer) {
        // ReadAnswer has flushed after a read time-out already, but it also returns "Error"
        // without a flush when the time-out could not be set; this covers both.
        FlushLine();
        return false;
    }
    return true;
}

bool CiComport::SendCmdWait4AnswerToChar(std::string_view command, std::string& answer,
                                         char terminator) {
    if (IsDummy())
        return true;
    if (!SendString(command)) {
        ReleaseLine();
        // Lets the caller tell the failures apart: "" when the command was not sent, "Error" when
        // no answer came.
        answer.clear();
        return false;
    }
    answer = ReadAnswer(terminator, kDefaultTimeoutMs);
    if (answer == kComportNoAnswer) {
        FlushLine();
        return false;
    }
    return true;
}

void CiComport::ReleaseLine() {
    if (m_port && !IsDummy())
        (void)m_port->release();
}

void CiComport::FlushLine() {
    if (m_port && !IsDummy())
        (void)m_port->flush();
}

// Returns 0 in dummy mode, without a port and after a time-out; only the time-out is reported. The
// line is then released without the pause and flush of recoverLine().
char CiComport::ReadChar() {
    if (IsDummy() || !m_port)
        return 0;
    auto c = m_port->readChar();
    if (!c) {
        ReportErrorId(ids::kTimeOut);
        ReleaseLine();
        return 0;
    }
    return *c;
}

bool CiComport::WriteChar(char c) {
    if (IsDummy())
        return true;
    if (!m_port)
        return false;
    // A failed write releases the line but reports nothing, unlike SendString; the caller learns
    // of it only by the result.
    if (!m_port->writeChar(c)) {
        ReleaseLine();
        return false;
    }
    return true;
}

} // namespace mavik
