// The root's windows for tests: messages and progress captions are recorded, file dialogs
// answer from a script.
#pragma once

#include <hardware-control/core/hardware_dialogs.h>

#include <deque>
#include <string>
#include <vector>

namespace mavik::app_test {

class ScriptedDialogs : public IHardwareDialogs {
public:
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    std::string SelectDatabaseFile(std::string_view initialFolder) override {
        folders.emplace_back(initialFolder);
        if (files.empty()) {
            return {};
        }
        std::string answer = files.front();
        files.pop_front();
        return answer;
    }
    std::unique_ptr<IBootProgress> OpenBootProgress(std::string_view caption, int) override {
        captions.emplace_back(caption);
        return std::make_unique<NoProgress>();
    }

    std::vector<std::string> messages;
    std::vector<std::string> captions;
    std::vector<std::string> folders;
    std::deque<std::string> files; // answers of the file dialog in turn; "" cancels

private:
    struct NoProgress : IBootProgress {
        void Step(std::string_view) override {}
    };
};

} // namespace mavik::app_test
