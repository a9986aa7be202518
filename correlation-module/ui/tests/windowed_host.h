// The data server's host as the module's process tests give it: the program's own windows for
// recordings, correlation documents and the correlation control; its boxes are kept and answered
// OK.
#pragma once

#include <data-server/module/message_dialog_host.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>

#include <platform/base/answers.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fluctor::test_support {

class WindowedHost final : public ostra::IDataServerHost {
public:
    int ShowMessageDialog(std::string_view text, unsigned, std::string_view) override {
        shown.emplace_back(text);
        return platform::IDOK;
    }
    bool IsWindow(std::int32_t handle) const override { return m_windows.IsWindow(handle); }
    std::unique_ptr<ostra::IRecordingWindowManager> MakeRecordingWindowManager() override {
        return m_windows.MakeRecordingWindowManager();
    }
    std::unique_ptr<ostra::IFcsWindowManager>
    MakeFcsWindowManager(ostra::CFcsDocument& document) override {
        return m_windows.MakeFcsWindowManager(document);
    }
    std::unique_ptr<ostra::IFcsControlDialogs> MakeFcsControlDialogs() override {
        return m_windows.MakeFcsControlDialogs();
    }
    std::vector<std::string> shown;

private:
    ostra::CMessageDialogHost m_windows;
};

} // namespace fluctor::test_support
