// A CAN carrier on a SocketCAN interface ("can0", "vcan0"), with the module texts cut into
// standard data frames.
//
// Frames on the bus (11-bit identifiers):
//   command to the module at address A: identifier 0x100 + A, up to 8 text bytes per frame,
//     the text after "<A>P", ending with its carriage return;
//   answer from the module at address A: identifier 0x200 + A, the answer text in frames of
//     up to 8 bytes, ending with the terminator.
// readAnswer hands an answer back as "P<A><text>", as a serial gateway would deliver it, so
// that the link checks the address the same way on every carrier.
#pragma once

#include <platform/base/clock.h>
#include <platform/hwlink/can_carrier.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform::hwlink {

inline constexpr std::uint32_t kCanCommandIdBase = 0x100;
inline constexpr std::uint32_t kCanAnswerIdBase = 0x200;

class SocketCanCarrier : public CanCarrier {
public:
    // Fails with a message naming the interface when it does not exist, is not a CAN
    // interface, or the kernel has no CAN sockets.
    static Expected<std::unique_ptr<SocketCanCarrier>> open(std::string_view interfaceName,
                                                            Clock& clock = systemClock());
    ~SocketCanCarrier() override;
    SocketCanCarrier(const SocketCanCarrier&) = delete;
    SocketCanCarrier& operator=(const SocketCanCarrier&) = delete;

    const std::string& interfaceName() const { return m_interface; }

    Status sendString(std::string_view framed) override;
    Expected<std::string> readAnswer(char terminator, std::int32_t timeoutMs) override;
    void flushLine() override;
    void releaseLine() override {}
    std::string carrierVersion() const override;
    Status carrierStatus() const override;

private:
    SocketCanCarrier(int fd, std::string interfaceName, Clock& clock);

    // With m_mutex held: takes a complete line out of the partial answers, if there is one.
    bool takeLineLocked(char terminator, std::string& line);

    mutable std::mutex m_mutex;
    int m_fd;                              // guarded by m_mutex
    std::map<char, std::string> m_partial; // guarded by m_mutex: text received per address
    const std::string m_interface;
    Clock& m_clock;
};

} // namespace platform::hwlink
