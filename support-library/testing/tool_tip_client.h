// The tests' subclassing client that answers a tooltip's text request with a text of its own,
// and keeps the requests it saw.
#pragma once

#include <support-library/controls/ui/tool_tip.h>
#include <support-library/interface/subclass_client.h>

#include <platform/automation/unknown.h>

#include <string>
#include <vector>

namespace calivox::testing {

class ToolTipAnswer : public platform::IUnknown, public ISubclassClient {
public:
    explicit ToolTipAnswer(std::string text) : m_text(std::move(text)) {}
    std::int32_t MsgResponse() override { return emrConsume; }
    std::int32_t WindowProc(std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t lParam) override {
        const auto request = toolTipRequestOf(lParam);
        if (request) {
            seen.push_back(*request);
            request->text = m_text;
        }
        return 0;
    }
    std::vector<ToolTipTextRequest> seen;

private:
    std::string m_text;
};

} // namespace calivox::testing
