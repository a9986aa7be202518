// Start of every program with windows: the Qt application, the UI message queue driven by Qt's
// event loop, and the headless (non-interactive) switch.
#pragma once

#include <memory>

class QApplication;

namespace platform {

// Create one on the main thread before any window, and keep it for the life of the program.
//
// - The calling thread becomes the owner of uiQueue(), and messages posted to it from any thread
//   are handled by Qt's event loop, also inside the nested loops of modal dialogs and boxes.
// - "-noninteractive" on the command line or KYR_NONINTERACTIVE=1 switches the program to
//   non-interactive mode (boxes and dialogs answer from presets, see noninteractive.h); windows
//   then go to the offscreen platform unless QT_QPA_PLATFORM says otherwise, so that nothing
//   waits for a person.
class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    QApplication& qt();
    bool nonInteractive() const;
    // Runs Qt's event loop until the program quits; returns its exit code.
    int exec();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
