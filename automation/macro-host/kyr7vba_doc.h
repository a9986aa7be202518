// CKyr7VbaDoc: one open macro project, kept in a ".kvb" file. It owns the macro project (its
// modules, with the document module "Kyr7VbaDocFile" in every project) and the project file
// header, answers IKyr7VbaDoc to the project's own code, and offers the new, open, save and
// close operations of the application's document list. The macro recorder writes into it.
//
// States (the member that moves it):
//   created --OnNewDocument / OnOpenDocument true--> open --OnCloseDocument--> closed
// A closed document does nothing more; it lives on while someone holds it (a macro of its own
// that is still on the stack, a client).
//
// Invariants:
//   1. The title is the file name without ".kvb"; the path is empty until the first save of a
//      new project, and otherwise the absolute path of its file, which ends in ".kvb".
//   2. The header changes only when a save has written the file: a failed save leaves the
//      header, the title, the path and the modified flag as they were.
//   3. The project always holds a document module named kDocumentItemName.
// User-interface thread only.
#pragma once

#include <automation/interface/kyr7vba_doc_rows.h>
#include <automation/macro-host/control_items.h>
#include <automation/macro-host/document_macro_host.h>
#include <automation/macro-host/project_file_header.h>
#include <automation/object-model/common/macro_record_target.h>

#include <platform/automation/dispatch_map.h>
#include <platform/macro/macro_project.h>

#include <memory>
#include <string>
#include <string_view>

namespace kyr7vba {

class CKyr7VbaApp;

class CKyr7VbaDoc final : public platform::DispatchObject<CKyr7VbaDoc>, public IMacroRecordTarget {
public:
    static platform::ComPtr<CKyr7VbaDoc> Create(std::weak_ptr<CKyr7VbaApp> application);
    static const platform::DispatchMap& dispatchMap();

    // ---- the document ----
    // A new, empty project (only its document module), with the author and creation time of
    // now. False without an application.
    bool OnNewDocument();
    // Reads the file (".kvb" appended when the path lacks it), shows why when it cannot, and
    // fires the document module's Open. False when it was not opened.
    bool OnOpenDocument(std::string_view path);
    // Writes the project to the file (".kvb" appended when missing) and names it after the
    // file. A failure is shown and changes nothing.
    bool OnSaveDocument(std::string_view path);
    // Fires the document module's Close; code of the project that still runs is asked to stop.
    void OnCloseDocument();
    // Saves under the document's path; a new project asks for a path first, preset with the
    // project folder, the title and ".kvb". The folder of the saved file becomes the project
    // folder. False when the prompt was cancelled or the save failed.
    bool SaveProject();
    enum class SaveOutcome { kSaved, kCancelled, kFailed };
    // SaveProject, telling a cancelled prompt from a failed write (which was shown).
    SaveOutcome SaveProjectTelling();
    // The same, asking for the path in every case.
    bool SaveProjectAs();
    // The title and the project's name: the file name without ".kvb". The project keeps its old
    // name when the new one is no identifier.
    void SetProjectName(std::string_view fileName);

    const std::string& GetTitle() const { return m_title; }
    const std::string& GetPathName() const { return m_path; }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified) { m_modified = modified; }
    bool IsClosed() const { return m_closed; }
    // A reference that neither keeps the document alive nor outlasts its close: what project
    // handles hold.
    std::weak_ptr<CKyr7VbaDoc* const> WeakReference() const { return m_anchor; }
    const ProjectFileHeader& Header() const { return m_header; }
    platform::macro::MacroProject& Project() { return *m_project; }
    const platform::macro::MacroProject& Project() const { return *m_project; }
    // The controls of the project's window, in document order; saved with the project.
    std::vector<ControlItem>& Items() { return m_items; }
    const std::vector<ControlItem>& Items() const { return m_items; }
    // Runs `<object>_<event>` of the document module for a control of the project's window,
    // the project counted as running meanwhile; an unhandled error in it is shown.
    void FireControlEvent(std::string_view object, std::string_view event);
    std::shared_ptr<CKyr7VbaApp> Application() const { return m_application.lock(); }
    bool IsDesignMode() const { return m_designMode; }
    void SetDesignMode(bool on) { m_designMode = on; }
    // Counted, so that a run inside a run keeps the project running until the outer one ends.
    void SetRunning(bool running);
    bool IsRunning() const { return m_runs > 0; }

    // ---- macros ----
    // The exact name, letter case included.
    bool MacroExist(std::string_view name) const { return m_project->macroExists(name); }
    std::int32_t MacroCount() const;
    // "" for an index below 0 or from MacroCount on.
    std::string MacroName(std::int32_t index) const;

    // ---- requests: checked here, carried out later by the main frame ----
    // While no recording runs and the macro does not exist yet ("Macro allready exist!"
    // otherwise): posts the start of its recording. The result of posting, else 0.
    std::int32_t RequestRecordStart(std::string_view module, std::string_view macro,
                                    std::string_view description);
    // While a recording runs: posts its end (or its cancel).
    void RequestRecordEnd(std::int16_t editNow);
    void RequestRecordCancel();
    // For an existing macro ("Macro not exist!" otherwise): posts its run, its opening in the
    // editor or its single-stepped run. RequestRun returns the result of posting, else 0.
    std::int32_t RequestRun(std::string_view macro);
    void RequestEdit(std::string_view macro);
    void RequestStep(std::string_view macro);
    // Posts a line of source to run as a statement; an empty line posts nothing.
    void RequestExecuteLine(std::string_view line);
    // For an existing macro ("Macro not exist!" otherwise): ExecuteDelete at once.
    void DeleteMacro(std::string_view macro);

    // ---- carried out for the main frame ----
    // Each returns 0 when the code ran, its error code otherwise, 1 without an application.
    // A run is announced to the Stop Macros window unless DisableStopThread is set (or in every
    // case, for the Macros dialog's runs).
    enum class Announce { BySetting, Always };
    std::int32_t ExecuteRun(std::string_view macro, Announce announce = Announce::BySetting);
    // Switches the project to design mode, where the editor opens the macro.
    std::int32_t ExecuteEdit(std::string_view macro);
    // Runs the macro with the single-step switch on for its statements.
    std::int32_t ExecuteStep(std::string_view macro);
    // A line that did not parse shows "Unable to parse expression." and returns 1; one that
    // failed shows "Unable to execute expression.".
    std::int32_t ExecuteLineNow(std::string_view line);
    // After the question "Delete Macro" answered Yes: the macro goes, and every macro button
    // that runs it from this project's file is cleared (each raising event 1003). 1.
    std::int32_t ExecuteDelete(std::string_view macro);
    // While the project runs: its Kyr7VbaDocFile_SystemEvent or _FullSystemEvent.
    void OnSystemEvent(std::int32_t eventNr, const platform::Variant& param);
    void OnPropertyEvent(std::int32_t eventNr, std::string_view objectName, std::int32_t propertyNr,
                         const platform::Variant& param);

    // ---- IMacroRecordTarget ----
    void DefaultNames(std::string& module, std::string& macro) const override;
    bool MacroExists(std::string_view macro) const override;
    bool BeginMacro(std::string_view module, std::string_view macro) override;
    void AppendLine(std::string_view line) override;
    void FinishMacro(bool editNow) override;
    void AbandonMacro() override;

private:
    explicit CKyr7VbaDoc(std::weak_ptr<CKyr7VbaApp> application);
    // Fires Kyr7VbaDocFile_<event>; an unhandled error in it is shown.
    void FireDocumentEvent(std::string_view event, std::vector<platform::Variant> args = {});
    void EnsureDocumentModule();
    // The path the save prompt starts with: the document's path, else the project folder, the
    // title and ".kvb".
    std::string ProposedPath(const CKyr7VbaApp& application) const;
    SaveOutcome SaveWithPrompt(bool always);
    // Posts a request naming this project and the macro or line, when the application lives.
    bool Post(std::uint32_t message, std::string_view macro);
    // Shows "Macro not exist!" when there is no such macro.
    bool CheckMacro(std::string_view macro) const;
    // The run of a macro by name, its failure shown; the result code.
    std::int32_t RunMacro(std::string_view macro);

    std::weak_ptr<CKyr7VbaApp> m_application;
    // Declared before the project, which runs on it.
    CDocumentMacroHost m_host;
    std::unique_ptr<platform::macro::MacroProject> m_project;
    ProjectFileHeader m_header;
    std::string m_title;
    std::string m_path;
    bool m_modified = false;
    bool m_closed = false;
    // Let go at the close; goes with the document.
    std::shared_ptr<CKyr7VbaDoc* const> m_anchor;
    std::vector<ControlItem> m_items;
    bool m_designMode = false;
    int m_runs = 0;
};

} // namespace kyr7vba
