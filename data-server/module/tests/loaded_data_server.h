// The data server loaded as a program without host services of its own loads it: its own
// message dialog host, on the user-interface thread, with a registry of its own for the test.
#pragma once

#include <data-server/module/data_server_app.h>
#include <data-server/module/message_dialog_host.h>

#include <platform/sync/message_queue.h>
#include <platform/ui/noninteractive.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ostra::testing {

class LoadedDataServer {
public:
    LoadedDataServer() {
        platform::uiQueue().attachToCurrentThread();
        m_folder = (std::filesystem::temp_directory_path() / "ostraloaded-XXXXXX").string();
        if (!::mkdtemp(m_folder.data()))
            return;
        ::setenv("KYR_REGISTRY_DIR", m_folder.c_str(), 1);
        m_wasNonInteractive = platform::isNonInteractive();
        platform::setNonInteractive(false); // real modal runs, driven from timers
        m_loaded = app.InitInstance(&host);
    }
    // Sessions made meanwhile are gone by now.
    ~LoadedDataServer() {
        app.ExitInstance();
        platform::uiQueue().processPending();
        platform::setNonInteractive(m_wasNonInteractive);
        ::unsetenv("KYR_REGISTRY_DIR");
        std::filesystem::remove_all(m_folder);
    }
    LoadedDataServer(const LoadedDataServer&) = delete;
    LoadedDataServer& operator=(const LoadedDataServer&) = delete;

    bool Loaded() const { return m_loaded; }

    CDataServerApp app;
    CMessageDialogHost host;

private:
    std::string m_folder;
    bool m_loaded = false;
    bool m_wasNonInteractive = false;
};

} // namespace ostra::testing
