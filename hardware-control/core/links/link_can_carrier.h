// A CAN carrier made of another link's text operations, for CAN controllers behind a serial
// gateway.
#pragma once

#include <platform/hwlink/can_carrier.h>

namespace mavik {

class CInterfaces;

// Sends through the link's SendString and reads through its ReadAnswer; the link's answer
// "Error" (its time-out or failure, already reported by the link) becomes a timed-out read.
// Does not keep the link alive: the CAN link that owns the adapter holds the carrier.
class LinkCanCarrier : public platform::hwlink::CanCarrier {
public:
    explicit LinkCanCarrier(CInterfaces& link) : m_link(link) {}

    platform::Status sendString(std::string_view framed) override;
    platform::Expected<std::string> readAnswer(char terminator, std::int32_t timeoutMs) override;
    void flushLine() override;
    void releaseLine() override;
    std::string carrierVersion() const override;
    platform::Status carrierStatus() const override;

private:
    CInterfaces& m_link;
};

} // namespace mavik
