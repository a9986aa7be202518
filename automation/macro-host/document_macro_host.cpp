// A document's macro host: the server's host, the document in scope, the queue served.
#include <automation/macro-host/document_macro_host.h>

#include <automation/interface/kyr7vba_doc_rows.h>
#include <automation/macro-host/kyr7vba_app.h>

#include <platform/base/strings.h>

namespace kyr7vba {

namespace {

// What a document's code reaches once the application has gone: nothing.
class GoneHost final : public platform::macro::MacroHost {
public:
    void debugPrint(std::string_view) override {}
    std::int32_t msgBox(std::string_view, std::int32_t, std::string_view) override {
        return 2; // vbCancel
    }
    // A cancelled InputBox gives macro code empty text as well, so this is an answer it can
    // already meet.
    std::string inputBox(std::string_view, std::string_view, std::string_view) override {
        return {};
    }
};

} // namespace

// The weak pointer keeps a document's host from holding the application alive; the methods that
// need it lock it for the length of a call.
CDocumentMacroHost::CDocumentMacroHost(
    std::weak_ptr<CKyr7VbaApp> application,
    std::function<platform::ComPtr<platform::IDispatch>()> document)
    : m_application(std::move(application)), m_document(std::move(document)) {}

// The lock ends when this returns, so the reference does not keep the application alive. Callers
// use it at once and never store it.
platform::macro::MacroHost& CDocumentMacroHost::Outer() const {
    // The application lives as long as the code that runs on it: only the user-interface
    // thread runs both, and the application goes only after its last run has ended.
    if (const auto app = m_application.lock())
        return app->MacroHost();
    // Static because the returned reference must outlast the call. It has no state, so all
    // documents can share it; calls it does not override get MacroHost's own implementations.
    static GoneHost gone;
    return gone;
}

// A line goes to the server's host first and then to the editor. Once the application has gone,
// the first call falls to the quiet host and the second is skipped.
void CDocumentMacroHost::debugPrint(std::string_view line) {
    Outer().debugPrint(line);
    if (const auto app = m_application.lock())
        app->EditorLink().DebugOutput(line);
}

std::int32_t CDocumentMacroHost::msgBox(std::string_view prompt, std::int32_t buttons,
                                        std::string_view title) {
    return Outer().msgBox(prompt, buttons, title);
}

std::string CDocumentMacroHost::inputBox(std::string_view prompt, std::string_view title,
                                         std::string_view defaultText) {
    return Outer().inputBox(prompt, title, defaultText);
}

void CDocumentMacroHost::beep() {
    Outer().beep();
}

// The server's queue is served before the outer host's turn. Outer() locks the application again
// after the pump, so if handling an event ended it, the second call still has a valid host.
void CDocumentMacroHost::doEvents() {
    if (const auto app = m_application.lock())
        app->PumpEvents();
    Outer().doEvents();
}

void CDocumentMacroHost::yield() {
    if (const auto app = m_application.lock())
        app->PumpEvents();
    Outer().yield();
}

// The outer host sees the statement before the editor may pause on it. Until SetProject has
// supplied a project, m_project is null and the editor is not asked to pause.
void CDocumentMacroHost::beforeStatement(std::string_view module, std::string_view procedure,
                                         int line, int depth) {
    Outer().beforeStatement(module, procedure, line, depth);
    if (const auto app = m_application.lock(); app && m_project != nullptr)
        app->EditorLink().Pause(*m_project);
}

// One of the two being able to pause is enough; the editor is asked first, and without an
// application the outer host alone decides.
bool CDocumentMacroHost::canPause() const {
    const auto app = m_application.lock();
    return (app && app->EditorLink().CanPause()) || Outer().canPause();
}

bool CDocumentMacroHost::stopRequested() {
    return Outer().stopRequested();
}

platform::ClassRegistry& CDocumentMacroHost::classes() {
    return Outer().classes();
}

platform::Expected<platform::ComPtr<platform::IDispatch>>
CDocumentMacroHost::createObject(std::string_view progIdOrClassId) {
    return Outer().createObject(progIdOrClassId);
}

// The document's item name is matched without regard to case, as Visual Basic names are, and
// before the outer host is asked, so a global of the same name there cannot hide the document.
platform::ComPtr<platform::IDispatch> CDocumentMacroHost::globalObject(std::string_view name) {
    if (platform::equalsNoCase(name, kDocumentItemName))
        return m_document();
    return Outer().globalObject(name);
}

platform::ComPtr<platform::IDispatch> CDocumentMacroHost::applicationObject() {
    // The server's entry object, whichever host the program gave for output and boxes.
    const auto app = m_application.lock();
    return app ? app->ApplicationObject() : nullptr;
}

// Just the type name is added here. The item name denotes an object, not a class, and is answered
// by globalObject.
bool CDocumentMacroHost::isClassName(std::string_view name) const {
    return platform::equalsNoCase(name, kDocumentTypeName) || Outer().isClassName(name);
}

std::optional<platform::Variant> CDocumentMacroHost::constant(std::string_view name) const {
    return Outer().constant(name);
}

std::size_t CDocumentMacroHost::memoryBudget() const {
    return Outer().memoryBudget();
}

const platform::Clock& CDocumentMacroHost::clock() const {
    return Outer().clock();
}

std::uint32_t CDocumentMacroHost::randomSeed() const {
    return Outer().randomSeed();
}

} // namespace kyr7vba
