// The macro host of calivox-client: Debug.Print to standard output, boxes answered with their
// default and logged to standard error (ConsoleHost), DoEvents pumping the Qt events of the
// program (its form, the library's timers), and CreateObject finding the process's classes (the
// library's, registered in) and then the registered in-process servers.
#pragma once

#include <platform/macro/tools/console_host.h>

namespace calivox {

class ClientHost : public platform::macro::ConsoleHost {
public:
    using ConsoleHost::ConsoleHost;
    void doEvents() override;
    platform::Expected<platform::ComPtr<platform::IDispatch>>
    createObject(std::string_view progIdOrClassId) override;
};

} // namespace calivox
