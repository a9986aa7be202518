// The server's own macro host: its boxes through the server's user interface.
#include <automation/macro-host/server_macro_host.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/macro_objects.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/common/server_functions.h>

#include <platform/base/strings.h>

namespace kyr7vba {

namespace {

// A macro's box without a title of its own carries the server's name.
constexpr const char* kDefaultBoxTitle = "Kyr7Vba";

} // namespace

void CServerMacroHost::debugPrint(std::string_view line) {
    if (m_debugSink)
        m_debugSink(line);
}

std::int32_t CServerMacroHost::msgBox(std::string_view prompt, std::int32_t buttons,
                                      std::string_view title) {
    // A string_view need not end in a null character and ShowMessage takes C strings, so both
    // texts are copied into strings that live until the box has closed.
    const std::string text(prompt);
    const std::string caption = title.empty() ? std::string(kDefaultBoxTitle) : std::string(title);
    // The box styles of a message box are those of MsgBox: the same numbers.
    return ShowMessage(m_application.Ui(), text.c_str(), caption.c_str(),
                       static_cast<unsigned>(buttons), m_application.HostWindow());
}

std::string CServerMacroHost::inputBox(std::string_view prompt, std::string_view title,
                                       std::string_view defaultText) {
    auto entered = m_application.Ui().InputBox(
        std::string(prompt), title.empty() ? std::string(kDefaultBoxTitle) : std::string(title),
        std::string(defaultText), m_application.HostWindow());
    // A box that gives no answer returns an empty string, so the macro cannot tell it from a box
    // confirmed with nothing in it.
    return entered.value_or(std::string());
}

void CServerMacroHost::beep() {
    m_application.Ui().Beep(0);
}

platform::Expected<platform::ComPtr<platform::IDispatch>>
CServerMacroHost::createObject(std::string_view progIdOrClassId) {
    return CreateMacroObject(classes(), progIdOrClassId);
}

platform::ComPtr<platform::IDispatch> CServerMacroHost::globalObject(std::string_view name) {
    // The root's name is matched without regard to case. When there is no root yet, the name falls
    // through to the base class like an ordinary one.
    if (platform::equalsNoCase(name, kMacroRootVar))
        if (IMacroHostRoot* root = m_application.Root())
            return root->RootDispatch();
    return MacroHost::globalObject(name);
}

platform::ComPtr<platform::IDispatch> CServerMacroHost::applicationObject() {
    return m_application.ApplicationObject();
}

std::size_t CServerMacroHost::memoryBudget() const {
    const CVbaHostSettings* settings = m_application.HostSettings();
    // Without settings the limit counts as 0, which selects the default budget below.
    const std::int32_t megabytes = settings != nullptr ? settings->GetMacroMemoryLimit() : 0;
    // The setting is in megabytes: 64 becomes 64 << 20 = 67108864 bytes. The test for > 0 comes
    // before the cast, because a negative limit cast to size_t would turn into a huge budget.
    // Widening before the shift keeps the product out of 32-bit signed arithmetic, which 2048
    // megabytes would already overflow.
    return megabytes > 0 ? static_cast<std::size_t>(megabytes) << 20
                         : platform::macro::kDefaultMemoryBudget;
}

} // namespace kyr7vba
