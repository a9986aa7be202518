// Setupvet's windows on Qt, made only when a course shows one: the batch, install and verify
// courses run without a display.
#pragma once

#include <tools/install-check/setupvet_app.h>

#include <memory>

namespace platform {
class Application;
}

namespace setupvet {

class QtSetupvetWindows : public SetupvetWindows {
public:
    QtSetupvetWindows(int& argc, char** argv, CSetupvetApp& app);
    ~QtSetupvetWindows() override;

    // Without a display a box's text goes to the standard error.
    int MessageBox(std::string_view text, unsigned type) override;
    void RunMainDialog() override;
    void RunUsageDialog(const std::string& message) override;

private:
    // The Qt application, made on first need; false when no display can be reached.
    bool EnsureApplication();

    int& m_argc;
    char** m_argv;
    CSetupvetApp& m_app;
    std::unique_ptr<platform::Application> m_application;
};

} // namespace setupvet
