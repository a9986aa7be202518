// CStopMacroThread: the Stop Macros window's side in the server. It counts the macro runs in
// progress and shows the window while there is one; the window's Stop button (and Ctrl+Break)
// stops the running code. The window is a window of the user-interface thread, kept alive while
// code runs because the code's yields and DoEvents serve that thread's events; the program
// gives the factory that makes it (none: runs are only counted).
//
// States: no window --first MacroStarted--> shown --count back to 0--> hidden --MacroStarted-->
// shown ... --Shutdown--> no window.
// Invariants:
//   1. The count is never below 0: a MacroEnded without a run in progress changes nothing.
//   2. The window is shown exactly while the count is above 0.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace kyr7vba {

class IStopMacroWindow {
public:
    virtual ~IStopMacroWindow() = default;
    // Shows the window and brings it to the top.
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// Makes the window, owned by the host window (0 for none); `stop` is what its Stop button does.
using StopMacroWindowFactory = std::function<std::unique_ptr<IStopMacroWindow>(
    std::int32_t hostWindow, std::function<void()> stop)>;

class CStopMacroThread {
public:
    // `breakMacros` asks every running project to stop.
    explicit CStopMacroThread(std::function<void()> breakMacros)
        : m_breakMacros(std::move(breakMacros)) {}
    ~CStopMacroThread();
    CStopMacroThread(const CStopMacroThread&) = delete;
    CStopMacroThread& operator=(const CStopMacroThread&) = delete;

    void SetWindowFactory(StopMacroWindowFactory factory) { m_factory = std::move(factory); }

    // A run begins: the window is made on first use and shown.
    void MacroStarted(std::int32_t hostWindow);
    // A run ended: at 0 the window hides.
    void MacroEnded();
    // The Stop button: the running code is asked to stop.
    void Cancel();
    // The server ends: the running code is asked to stop and the window goes (storing its
    // place).
    void Shutdown();

    std::int32_t RunningCount() const { return m_running; }
    IStopMacroWindow* Window() const { return m_window.get(); }

private:
    std::function<void()> m_breakMacros;
    StopMacroWindowFactory m_factory;
    std::unique_ptr<IStopMacroWindow> m_window;
    std::int32_t m_running = 0;
};

} // namespace kyr7vba
