// The serial link: one serial port with the settings of its row; lines out, answer lines and
// single characters in, each read bounded by a time-out.
#pragma once

#include <hardware-control/core/links/interfaces_ole.h>

#include <platform/hwlink/serial_port.h>

#include <memory>

namespace mavik {

// "Address" is the port number; port n is the port name "COM<n>", mapped to a device node
// as device_names.h describes. The port is opened when the row is read (construction and
// reboot) and closed when the link goes. "Software File" is kept but never loaded.
//
// The receive time-out of a read is 1000 ms unless the caller asks for another; a read with
// another time-out sets it on the port and sets 1000 ms back at its end, also after a
// time-out. Errors are reported, followed by a pause of 200 ms and a flush of the line.
//
// In dummy mode no port is opened and the link is connected; sends succeed and answers are
// empty.
class CiComport : public CInterfacesOle {
public:
    static constexpr std::int32_t kDefaultTimeoutMs = platform::hwlink::kDefaultSerialTimeoutMs;
    static constexpr std::int64_t kErrorPauseMs = 200;

    CiComport(std::shared_ptr<const LinkEnvironment> environment, const LinkRecord& record);
    ~CiComport() override;

    void ReadFieldsData() override;
    // True when the port is open (or the link is dummy), after flushing the line.
    bool Init() override;

    bool SendString(std::string_view text) override;
    // The line up to `terminator` without it; "Error" after a time-out or without a port.
    std::string ReadAnswer(char terminator, std::int32_t timeoutMs) override;
    bool SendCmd(std::string_view command) override;
    bool SendCmdWait4Answer(std::string_view command, std::string& answer) override;
    bool SendCmdWait4AnswerToChar(std::string_view command, std::string& answer,
                                  char terminator) override;
    void ReleaseLine() override;
    void FlushLine() override;
    char ReadChar() override;
    bool WriteChar(char c) override;

    // "e"/"E" 'e', "o"/"O" 'o', "n"/"N" 'n', anything else 0.
    static char ParityOf(std::string_view text);
    // "DTRDSR" 1, "RTSCTS" 2, "XONXOFF" 4 (exact case), anything else 0.
    static std::int32_t FlowControlOf(std::string_view text);
    // The leading decimal number of the text, as the C library reads one; 0 without one.
    static std::int32_t PortNumberOf(std::string_view text);

    std::int32_t GetPortNumber() const { return m_portNumber; }
    const platform::hwlink::SerialSettings& GetSettings() const { return m_settings; }
    // The open port, or null (dummy mode, or the port did not open).
    platform::hwlink::SerialPort* GetPort() const { return m_port.get(); }

protected:
    void ReleaseResources() override;

private:
    void apply(const LinkRecord& record);
    void openPort();
    // The pause, flush and release after a failed exchange.
    void recoverLine();

    std::unique_ptr<platform::hwlink::SerialPort> m_port;
    std::int32_t m_portNumber = 0;
    platform::hwlink::SerialSettings m_settings;
    std::string m_softwareFile;
};

} // namespace mavik
