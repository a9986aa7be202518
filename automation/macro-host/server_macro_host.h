// The macro host the server's projects run on unless the program gives its own: message and
// input boxes go through the server's user interface (owned by the host window, on top),
// Debug.Print lines to a sink the program may set (nowhere otherwise), the beep to the
// interface's sound. "Kyr7" is the root object while there is one, and the server's macro entry
// object is the application object; the type library's names are added by whoever builds the
// object model above it.
#pragma once

#include <platform/macro/macro_host.h>

#include <functional>
#include <string>
#include <string_view>

namespace kyr7vba {

class CKyr7VbaApp;

class CServerMacroHost final : public platform::macro::MacroHost {
public:
    explicit CServerMacroHost(CKyr7VbaApp& application) : m_application(application) {}

    void debugPrint(std::string_view line) override;
    std::int32_t msgBox(std::string_view prompt, std::int32_t buttons,
                        std::string_view title) override;
    std::string inputBox(std::string_view prompt, std::string_view title,
                         std::string_view defaultText) override;
    void beep() override;
    // The process's classes, then the in-process servers registered for the name.
    platform::Expected<platform::ComPtr<platform::IDispatch>>
    createObject(std::string_view progIdOrClassId) override;
    platform::ComPtr<platform::IDispatch> globalObject(std::string_view name) override;
    platform::ComPtr<platform::IDispatch> applicationObject() override;
    std::size_t memoryBudget() const override;

    void SetDebugSink(std::function<void(std::string_view)> sink) { m_debugSink = std::move(sink); }

private:
    CKyr7VbaApp& m_application;
    std::function<void(std::string_view)> m_debugSink;
};

} // namespace kyr7vba
