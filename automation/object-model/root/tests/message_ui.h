// The server's user interface for tests: keeps the text of every message box, answers OK and
// shows nothing else.
#pragma once

#include <automation/object-model/common/server_ui.h>

#include <platform/base/answers.h>

#include <string>
#include <vector>

namespace kyr7vba::test_support {

class MessageUi : public IServerUi {
public:
    void ShowTimedWindow(const std::string&, std::int32_t, std::string_view) override {}
    void Beep(unsigned) override {}
    int MessageBox(const std::string& text, const std::string&, unsigned, std::int32_t) override {
        shown.push_back(text);
        return platform::IDOK;
    }
    std::vector<std::string> shown;
};

} // namespace kyr7vba::test_support
