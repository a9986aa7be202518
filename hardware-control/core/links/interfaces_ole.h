// The automation face of the controller links (IInterfaces), and the class of the link
// collection object that the root creates.
#pragma once

#include <hardware-control/core/links/interfaces.h>

#include <cstdint>
#include <memory>
#include <string>

namespace mavik {

// The root creates one CInterfacesOle as its link collection and calls CreateObjects on it;
// every link kind derives from this class, so each link answers IInterfaces too.
//
// The send members refuse a command text that holds a line break (command_text.h) before
// anything else, dummy mode included, and report it.
class CInterfacesOle : public CInterfaces {
public:
    explicit CInterfacesOle(std::shared_ptr<const LinkEnvironment> environment = nullptr);

    // ---- members of IInterfaces beyond the common ones (results: 1 TRUE, 0 FALSE) ----
    // Dummy: 1 at once. "CI68,0" holds the update list off for the send and 3000 ms after it,
    // unless it was already suspended. A carriage return is appended.
    std::int16_t bSendCmd(const std::string& command);
    // Dummy: 1 with the answer unchanged. A carriage return is appended.
    std::int16_t bSendCmdWait4Answer(const std::string& command, std::string& answer);
    // As bSendCmdWait4Answer with the caller's time-out; a negative time-out is refused.
    std::int16_t bSendCmdWait4AnswerTout(const std::string& command, std::string& answer,
                                         std::int32_t timeoutMs);
    // The command as it stands (one trailing line end allowed), the answer up to `terminator`.
    std::int16_t bSendCmdWait4AnswerToChar(const std::string& command, std::string& answer,
                                           std::int16_t terminator);
    void SuspendUpdate();
    void ResumeUpdate();

    static const platform::DispatchMap& dispatchMap();

protected:
    CInterfacesOle(const char* className, std::shared_ptr<const LinkEnvironment> environment);

    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
    platform::ComPtr<CInterfaces> CreateLink(std::int32_t kind, const LinkRecord& record) override;

private:
    bool acceptCommandText(const std::string& command, bool trailingTerminatorAllowed);
};

} // namespace mavik
