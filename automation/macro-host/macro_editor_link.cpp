// The server's side of the macro editor: its one window, made on first use.
#include <automation/macro-host/macro_editor_link.h>

namespace kyr7vba {

namespace {

// How many lines printed before the window exists it shows when it is made.
constexpr std::size_t kEarlyOutputLines = 500;

} // namespace

CMacroEditorLink::~CMacroEditorLink() {
    Close();
}

void CMacroEditorLink::SetFactory(MacroEditorFactory factory, std::function<bool()> holdsPauses) {
    m_factory = std::move(factory);
    m_holdsPauses = std::move(holdsPauses);
}

IMacroEditorWindow* CMacroEditorLink::Editor() {
    if (!m_editor && m_factory) {
        m_editor = m_factory();
        for (const std::string& line : m_earlyOutput)
            if (m_editor)
                m_editor->DebugOutput(line);
        m_earlyOutput.clear();
        if (m_editor && m_item.lock())
            m_editor->ShowItemProperties(m_item);
    }
    return m_editor.get();
}

void CMacroEditorLink::Close() {
    // Moved out first: what the window does while it goes finds no window.
    std::unique_ptr<IMacroEditorWindow> editor = std::move(m_editor);
    editor.reset();
}

bool CMacroEditorLink::CanPause() const {
    return m_factory && (!m_holdsPauses || m_holdsPauses());
}

void CMacroEditorLink::ShowEditor(bool show) {
    if (IMacroEditorWindow* editor = show ? Editor() : m_editor.get())
        editor->Show(show);
}

bool CMacroEditorLink::IsEditorShown() const {
    return m_editor && m_editor->IsShown();
}

void CMacroEditorLink::ShowProperties(bool show) {
    if (IMacroEditorWindow* editor = show ? Editor() : m_editor.get())
        editor->ShowProperties(show);
}

bool CMacroEditorLink::ArePropertiesShown() const {
    return m_editor && m_editor->PropertiesShown();
}

void CMacroEditorLink::ShowItemProperties(std::weak_ptr<IPropertiesItem> item) {
    m_item = std::move(item);
    if (m_editor)
        m_editor->ShowItemProperties(m_item);
}

void CMacroEditorLink::HideForRecording() {
    if (!m_editor)
        return;
    if (m_editor->PropertiesShown())
        m_editor->ShowProperties(false);
    if (m_editor->IsShown())
        m_editor->Show(false);
}

void CMacroEditorLink::Pause(platform::macro::MacroProject& project) {
    if (!CanPause())
        return;
    if (IMacroEditorWindow* editor = Editor())
        editor->Pause(project);
}

void CMacroEditorLink::OpenMacro(platform::macro::MacroProject& project, std::string_view macro) {
    if (IMacroEditorWindow* editor = Editor())
        editor->OpenMacro(project, macro);
}

void CMacroEditorLink::DebugOutput(std::string_view line) {
    if (m_editor) {
        m_editor->DebugOutput(line);
        return;
    }
    if (!m_factory)
        return;
    m_earlyOutput.emplace_back(line);
    if (m_earlyOutput.size() > kEarlyOutputLines)
        m_earlyOutput.pop_front();
}

std::string CMacroEditorLink::ActiveProject() const {
    return m_editor ? m_editor->ActiveProject() : std::string();
}

std::string CMacroEditorLink::ActiveModule() const {
    return m_editor ? m_editor->ActiveModule() : std::string();
}

} // namespace kyr7vba
