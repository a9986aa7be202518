// The CAN link: text commands to one CAN controller, framed with its address and carried by
// another link.
#pragma once

#include <hardware-control/core/links/interfaces_ole.h>

#include <array>
#include <atomic>
#include <memory>

namespace platform::hwlink {
class FakeCanCarrier;
}

namespace mavik {

class LinkCanCarrier;

// A command goes out as "<address>P<command>" ("IPTv\r"); the answer is one line that must
// begin with "P<address>" and is handed back whole. Init finds the carrier link named in
// "Control" and checks the controller's version.
//
// The carrier: a link that carries CAN natively (GetCanCarrier), or any other link through
// its text operations (a serial gateway). In dummy mode a simulated controller at the link's
// address answers instead: "0" to every command and the "Version" text to the version query.
//
// Address gaps: for device addresses 0-99 the link keeps the minimum gap between commands
// and the tick of the last one; the command sets wait for the gap before and stamp after
// each send. Other addresses are refused by the set and get operations and ignored by
// WaitAddressDelay and MarkAddressSend.
//
// Threads: command sets of several threads share the link; the address table is atomic per
// entry, and the carrier serialises its own operations.
class CiCan : public CInterfacesOle {
public:
    static constexpr std::int32_t kAddressSlots = 100;
    static constexpr std::int32_t kAnswerTimeoutMs = 1000;
    static constexpr std::int64_t kWrongAddressPauseMs = 1000;

    CiCan(std::shared_ptr<const LinkEnvironment> environment, const LinkRecord& record);
    ~CiCan() override;

    void ReadFieldsData() override;
    bool Init() override;

    bool SendString(std::string_view text) override;
    std::string ReadAnswer(char terminator, std::int32_t timeoutMs) override;
    bool SendCmd(std::string_view command) override;
    bool SendCmdWait4Answer(std::string_view command, std::string& answer) override;
    bool SendCmdWait4AnswerTout(std::string_view command, std::string& answer,
                                std::int32_t timeoutMs) override;
    void ReleaseLine() override;
    std::string GetFirmwareVersion() override;
    bool Reset() override;
    bool SetLastSendTime(std::int32_t address, std::int64_t tickMilliseconds) override;
    bool GetLastSendTime(std::int32_t address, std::int64_t& tickMilliseconds) override;
    bool SetAddressDelay(std::int32_t address, std::uint32_t milliseconds) override;
    void WaitAddressDelay(std::int32_t address) override;
    void MarkAddressSend(std::int32_t address) override;
    // "HexAdr: <characters 3-4> <text of the code>" for the controllers whose codes the table
    // describes (address I on a Veltan system, H on a Quintelo stand without fixed stage);
    // a blank and the whole answer for every other controller.
    std::string GetErrorText(std::string_view errorStatusAnswer) override;

    // Reads and reports the controller's error byte, then its version; a differing version is
    // reported and taken over, an unreadable one fails. True at once in dummy mode.
    bool CheckVersion(const std::string& expectedVersion);

protected:
    void ReleaseResources() override;

private:
    void apply(const LinkRecord& record);
    // The carrier to talk to now, or null without one.
    platform::hwlink::CanCarrier* bus();
    static bool validAddress(std::int32_t address) {
        return address >= 0 && address < kAddressSlots;
    }

    std::array<std::atomic<std::int64_t>, kAddressSlots> m_lastSend{};
    std::array<std::atomic<std::uint32_t>, kAddressSlots> m_gap{};
    std::unique_ptr<LinkCanCarrier> m_linkCarrier;
    std::unique_ptr<platform::hwlink::FakeCanCarrier> m_simulated;
    std::string m_lastErrorByteAnswer;
};

} // namespace mavik
