// The console answers of a macro run without windows.
#include <automation/tools/console_run_host.h>

#include <automation/macro-host/macro_objects.h>

#include <platform/sync/message_queue.h>

#include <cstdint>

namespace kyr7vba {

namespace {

// The views need not end in a null character, so each goes out with its length as the precision of
// %.*s, which has to be an int.
void logLine(std::FILE* log, std::string_view kind, std::string_view text) {
    std::fprintf(log, "%.*s: %.*s\n", static_cast<int>(kind.size()), kind.data(),
                 static_cast<int>(text.size()), text.data());
}

// Both message boxes answer through here: the box's type flags alone decide which button counts as
// pressed, and no one is waited for.
int defaultAnswer(unsigned type) {
    return platform::macro::defaultButtonAnswer(static_cast<std::int32_t>(type));
}

} // namespace

void ConsoleRunHost::doEvents() {
    (void)platform::uiQueue().processPending();
}

void ConsoleRunHost::yield() {
    (void)platform::uiQueue().processPending();
}

platform::Expected<platform::ComPtr<platform::IDispatch>>
ConsoleRunHost::createObject(std::string_view progIdOrClassId) {
    return CreateMacroObject(classes(), progIdOrClassId);
}

void ConsoleServerUi::ShowTimedWindow(const std::string& text, std::int32_t, std::string_view) {
    logLine(m_log, "Message", text);
}

int ConsoleServerUi::MessageBox(const std::string& text, const std::string& caption, unsigned type,
                                std::int32_t) {
    // A box without a caption still gets a prefix, as in "MessageBox: Done". The conditional makes
    // a temporary string, which lives until logLine has returned, so the view of it stays valid.
    logLine(m_log, caption.empty() ? "MessageBox" : caption, text);
    return defaultAnswer(type);
}

int ConsoleDataServerHost::ShowMessageDialog(std::string_view text, unsigned type,
                                             std::string_view /*caption*/) {
    // The caption is ignored; a fixed label marks the line as the data server's.
    logLine(m_log, "Data server", text);
    return defaultAnswer(type);
}

} // namespace kyr7vba
