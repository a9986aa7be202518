// The macro host that one project document's code runs on: the server's host for output,
// boxes, classes and names, with the document object in scope under its item name
// ("Kyr7VbaDocFile") and its class name ("Kyr7VbaDoc"), the server's macro entry object as the
// application object, and the server's queue served whenever
// the code pumps (DoEvents) or yields, so that events, requests and the Stop button are handled
// while a macro runs.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/macro/macro_host.h>

#include <functional>
#include <memory>

namespace platform::macro {
class MacroProject;
}

namespace kyr7vba {

class CKyr7VbaApp;

class CDocumentMacroHost final : public platform::macro::MacroHost {
public:
    // `document` answers the item name while the document lives; it is asked for each use.
    CDocumentMacroHost(std::weak_ptr<CKyr7VbaApp> application,
                       std::function<platform::ComPtr<platform::IDispatch>()> document);

    void debugPrint(std::string_view line) override;
    std::int32_t msgBox(std::string_view prompt, std::int32_t buttons,
                        std::string_view title) override;
    std::string inputBox(std::string_view prompt, std::string_view title,
                         std::string_view defaultText) override;
    void beep() override;
    void doEvents() override;
    void yield() override;
    // The document's project, which the editor holds when its run pauses.
    void SetProject(platform::macro::MacroProject* project) { m_project = project; }

    void beforeStatement(std::string_view module, std::string_view procedure, int line,
                         int depth) override;
    bool canPause() const override;
    bool stopRequested() override;
    platform::ClassRegistry& classes() override;
    platform::Expected<platform::ComPtr<platform::IDispatch>>
    createObject(std::string_view progIdOrClassId) override;
    platform::ComPtr<platform::IDispatch> globalObject(std::string_view name) override;
    platform::ComPtr<platform::IDispatch> applicationObject() override;
    bool isClassName(std::string_view name) const override;
    std::optional<platform::Variant> constant(std::string_view name) const override;
    std::size_t memoryBudget() const override;
    const platform::Clock& clock() const override;
    std::uint32_t randomSeed() const override;

private:
    // The server's host; a quiet one once the application has gone.
    platform::macro::MacroHost& Outer() const;

    std::weak_ptr<CKyr7VbaApp> m_application;
    std::function<platform::ComPtr<platform::IDispatch>()> m_document;
    platform::macro::MacroProject* m_project = nullptr;
};

} // namespace kyr7vba
