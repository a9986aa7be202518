// A CAN carrier made of another link's text operations.
#include <hardware-control/core/links/link_can_carrier.h>

#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/links/interfaces.h>

#include <platform/hwlink/hwlink_errors.h>

namespace mavik {

namespace {
// Lets a CAN controller be driven through another link by translating that link's plain results
// into Status and Expected values. Sends, reads, flushes and releases go straight to the wrapped
// link, and failures carry its name. This text is the only sign of a failed read, so the
// comparison must match it exactly.
constexpr std::string_view kCarrierNoAnswer = "Error";
}

platform::Status LinkCanCarrier::sendString(std::string_view framed) {
    if (m_link.SendString(framed))
        return {};
    return platform::Status::failure(platform::hwlink::error::closed,
                                     "link " + m_link.GetName() + " did not send");
}

platform::Expected<std::string> LinkCanCarrier::readAnswer(char terminator,
                                                           std::int32_t timeoutMs) {
    std::string answer = m_link.ReadAnswer(terminator, timeoutMs);
    // Only the whole text "Error" counts as a failure; an empty answer, or a longer one that
    // contains the word, is returned as a normal read.
    if (answer == kCarrierNoAnswer)
        return platform::Error{platform::hwlink::error::timedOut,
                               "no answer on link " + m_link.GetName()};
    return answer;
}

void LinkCanCarrier::flushLine() {
    m_link.FlushLine();
}

void LinkCanCarrier::releaseLine() {
    m_link.ReleaseLine();
}

std::string LinkCanCarrier::carrierVersion() const {
    return "link " + m_link.GetName();
}

platform::Status LinkCanCarrier::carrierStatus() const {
    if (m_link.GetStatusCode() == eStatusCodeConnected)
        return {};
    return platform::Status::failure(platform::hwlink::error::closed,
                                     "link " + m_link.GetName() + " is " + m_link.GetStatusText());
}

} // namespace mavik
