// Counting macro runs for the Stop Macros window.
#include <automation/macro-host/stop_macro_thread.h>

namespace kyr7vba {

CStopMacroThread::~CStopMacroThread() {
    m_window.reset();
}

void CStopMacroThread::MacroStarted(std::int32_t hostWindow) {
    // A factory that returned no window is asked again at the next run.
    if (!m_window && m_factory)
        m_window = m_factory(hostWindow, [this] { Cancel(); });
    ++m_running;
    if (m_window)
        m_window->Show();
}

void CStopMacroThread::MacroEnded() {
    if (m_running == 0)
        return;
    // Runs can nest: the inner one's end takes 2 to 1 and the window stays.
    --m_running;
    if (m_running == 0 && m_window)
        m_window->Hide();
}

void CStopMacroThread::Cancel() {
    if (m_breakMacros)
        m_breakMacros();
}

void CStopMacroThread::Shutdown() {
    Cancel();
    // The count stays, so late MacroEnded calls still balance it.
    m_window.reset();
}

} // namespace kyr7vba
