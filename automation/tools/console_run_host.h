// What a macro run without windows answers in place of the user: the macro host prints
// Debug.Print and answers its boxes with their default (ConsoleHost) and meanwhile delivers the
// queued events of the user-interface thread; the automation server's and the data server's
// message boxes take their default answer and are logged with the timed messages.
#pragma once

#include <automation/object-model/common/server_ui.h>

#include <data-server/module/data_server_app.h>

#include <platform/macro/tools/console_host.h>

#include <cstdio>
#include <string>

namespace kyr7vba {

class ConsoleRunHost : public platform::macro::ConsoleHost {
public:
    using ConsoleHost::ConsoleHost;
    void doEvents() override;
    void yield() override;
    // The process's classes, then the in-process servers registered for the name.
    platform::Expected<platform::ComPtr<platform::IDispatch>>
    createObject(std::string_view progIdOrClassId) override;
};

class ConsoleServerUi : public IServerUi {
public:
    explicit ConsoleServerUi(std::FILE* log) : m_log(log) {}
    void ShowTimedWindow(const std::string& text, std::int32_t seconds,
                         std::string_view positionName) override;
    void Beep(unsigned) override {}
    int MessageBox(const std::string& text, const std::string& caption, unsigned type,
                   std::int32_t ownerWindow) override;

private:
    std::FILE* m_log;
};

class ConsoleDataServerHost : public ostra::IDataServerHost {
public:
    explicit ConsoleDataServerHost(std::FILE* log) : m_log(log) {}
    int ShowMessageDialog(std::string_view text, unsigned type, std::string_view caption) override;
    bool IsWindow(std::int32_t) const override { return false; }

private:
    std::FILE* m_log;
};

} // namespace kyr7vba
