// CMacroEditorLink: the server's side of the macro editor. A program with windows installs the
// factory of its editor window; the link makes the one window on first use and hands it what
// the server's macros and automation objects ask for: shown or hidden (ShowVBAEditor, VBE,
// design mode), a macro opened for editing, the control selected in a project window for the
// properties pane, Debug.Print lines for the Immediate pane, and the
// pauses of runs, which the window holds while a person looks at them.
//
// States: no factory (runs never pause) --SetFactory--> no window --first use--> window
// --Close--> no window. User-interface thread only.
#pragma once

#include <platform/base/result.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::macro {
class MacroProject;
}

namespace kyr7vba {

// The control selected in a project window's design mode, as the editor's properties pane shows
// and edits it; each change follows the project's rules and says why it was refused.
class IPropertiesItem {
public:
    virtual ~IPropertiesItem() = default;
    virtual std::string Name() const = 0;
    virtual std::string KindTitle() const = 0;
    virtual std::string Caption() const = 0;
    virtual platform::Status Rename(std::string_view name) = 0;
    virtual platform::Status SetCaption(std::string_view caption) = 0;
};

class IMacroEditorWindow {
public:
    virtual ~IMacroEditorWindow() = default;
    virtual void Show(bool show) = 0;
    virtual bool IsShown() const = 0;
    virtual void ShowProperties(bool show) = 0;
    virtual bool PropertiesShown() const = 0;
    // The properties pane shows the item; an expired one gives the modules' properties back.
    virtual void ShowItemProperties(const std::weak_ptr<IPropertiesItem>& item) = 0;
    // Shows the module that holds the macro, at its first line.
    virtual void OpenMacro(platform::macro::MacroProject& project, std::string_view macro) = 0;
    // Holds the project's paused run until it is resumed or broken.
    virtual void Pause(platform::macro::MacroProject& project) = 0;
    virtual void DebugOutput(std::string_view line) = 0;
    // The project's title and the module's name in front, "" when none.
    virtual std::string ActiveProject() const = 0;
    virtual std::string ActiveModule() const = 0;
};

using MacroEditorFactory = std::function<std::unique_ptr<IMacroEditorWindow>()>;

class CMacroEditorLink {
public:
    CMacroEditorLink() = default;
    ~CMacroEditorLink();
    CMacroEditorLink(const CMacroEditorLink&) = delete;
    CMacroEditorLink& operator=(const CMacroEditorLink&) = delete;

    // `holdsPauses` says, at each pause, whether a person can attend to it (not in a run
    // without one): otherwise break points and Stop do not hold the run.
    void SetFactory(MacroEditorFactory factory, std::function<bool()> holdsPauses);
    // The window, made on first use; null without a factory.
    IMacroEditorWindow* Editor();
    IMacroEditorWindow* ExistingEditor() const { return m_editor.get(); }
    // The window goes (the server ends).
    void Close();

    bool CanPause() const;
    void ShowEditor(bool show);
    bool IsEditorShown() const;
    // The editor's properties pane (the window is made to show it).
    void ShowProperties(bool show);
    bool ArePropertiesShown() const;
    // The item the properties pane edits (an empty pointer: none), handed to the window now or
    // when it is made.
    void ShowItemProperties(std::weak_ptr<IPropertiesItem> item);
    std::shared_ptr<IPropertiesItem> ItemProperties() const { return m_item.lock(); }
    // Before a recording: the properties pane, then the window, each hidden only when shown;
    // no window is made for it.
    void HideForRecording();
    void Pause(platform::macro::MacroProject& project);
    void OpenMacro(platform::macro::MacroProject& project, std::string_view macro);
    // To the window's Immediate pane; the last lines printed before the window was made are
    // kept for it.
    void DebugOutput(std::string_view line);
    std::string ActiveProject() const;
    std::string ActiveModule() const;

private:
    MacroEditorFactory m_factory;
    std::function<bool()> m_holdsPauses;
    std::unique_ptr<IMacroEditorWindow> m_editor;
    std::deque<std::string> m_earlyOutput;
    std::weak_ptr<IPropertiesItem> m_item;
};

} // namespace kyr7vba
