// The macro editor as an automation object.
#include <automation/macro-host/vbe_object.h>

#include <automation/interface/kyr7vba_doc_rows.h>
#include <automation/macro-host/kyr7vba_app.h>

namespace kyr7vba {

namespace {

// Answers the editor's visibility and active names by locking the weak application pointer on
// every call and asking that application's editor link. Nothing is cached here, so each answer is
// the link's current one. The two names have a setter only in order to refuse: a put ends in this
// exception, which carries the not-supported code and text.
[[noreturn]] void VbeObjectRefuseSet() {
    throw platform::DispatchException(kSetNotSupported, kSetNotSupportedText);
}

} // namespace

platform::ComPtr<CVbeObject> CVbeObject::Create(std::weak_ptr<CKyr7VbaApp> application) {
    return platform::ComPtr<CVbeObject>(new CVbeObject(std::move(application)));
}

const platform::DispatchMap& CVbeObject::dispatchMap() {
    using I = IKyr7VbaEditor;
    using Self = CVbeObject;
    // Built on the first call and shared by every instance, so the handlers take the object as a
    // parameter and capture nothing.
    static const platform::DispatchMap map(
        I::kName, platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bindProperty<I::Visible>([](Self& self) { return self.GetVisible(); },
                                               [](Self& self, bool on) { self.SetVisible(on); }),
            platform::bindProperty<I::ActiveProject>(
                [](Self& self) { return self.GetActiveProject(); },
                [](Self&, const std::string&) { VbeObjectRefuseSet(); }),
            platform::bindProperty<I::ActiveModule>(
                [](Self& self) { return self.GetActiveModule(); },
                [](Self&, const std::string&) { VbeObjectRefuseSet(); }),
        });
    return map;
}

bool CVbeObject::GetVisible() const {
    const auto app = m_application.lock();
    return app && app->EditorLink().IsEditorShown();
}

void CVbeObject::SetVisible(bool visible) {
    // The lock keeps the application alive for the length of the call. Without an application the
    // put is silently ignored, unlike a put to the names, which throws.
    if (const auto app = m_application.lock())
        app->EditorLink().ShowEditor(visible);
}

std::string CVbeObject::GetActiveProject() const {
    const auto app = m_application.lock();
    return app ? app->EditorLink().ActiveProject() : std::string();
}

std::string CVbeObject::GetActiveModule() const {
    const auto app = m_application.lock();
    return app ? app->EditorLink().ActiveModule() : std::string();
}

} // namespace kyr7vba
