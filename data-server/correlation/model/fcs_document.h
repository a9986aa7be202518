// CFcsDocument: the document of one correlation measurement window. It owns the data container
// with every measured and fitted curve (made on first use, shared by counted reference with the
// operations working on it), the window manager of its frames, the list of background operations
// (measuring, fitting, reading and writing files) and its automation face (COleFcsDocument).
// Views, bars and operations reach the data only through the document's data pipe, which leads
// to the container, and the data server's options through its options pipe, which leads to the
// session root's.
//
// Threads: the document lives on the user-interface thread. Workers call the data pipe (the
// container guards itself) and SetModifiedFlag, which then posts command 1489 to the views
// instead of changing the title; the title changes only on the user-interface thread.
#pragma once

#include <data-server/correlation/jobs/fcs_operation_list.h>
#include <data-server/correlation/model/fcs_window_manager.h>
#include <data-server/interface/pipes/pipes.h>

#include <platform/automation/dispatch.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ostra {

class CFcsDataContainer;
class CFcsDocTemplate;
class CFcsOperation;
class COleFcsDocument;
class IFcsDocumentSession;

// A job that has something to conclude in its document once it has finished (a save names the
// document after its file and clears its modified state). The document calls it on the
// user-interface thread when the job leaves its list.
class IFcsDocumentJob {
public:
    virtual ~IFcsDocumentJob() = default;
    virtual void ConcludeFor(CFcsDocument& document) = 0;
};

class CFcsDocument {
public:
    // The commands of the document's message map.
    static constexpr std::uint32_t kCommandRefreshView = 1267;
    static constexpr std::uint32_t kCommandCloseWindow = 1470;
    static constexpr std::uint32_t kCommandUpdateTitle = 1489;
    // Posted to every view.
    static constexpr std::uint32_t kCommandFitResultsChanged = 1456;
    static constexpr std::uint32_t kCommandWriteToMethodChanged = 1474;
    static constexpr std::int64_t kOperationStopTimeoutMs = 5000;

    using WindowManagerFactory = std::function<std::unique_ptr<IFcsWindowManager>(CFcsDocument&)>;

    // Without a factory the document shows nothing (CFcsWindowlessWindowManager).
    explicit CFcsDocument(const WindowManagerFactory& windows = {});
    // Releases the operations, detaches the automation face, lets go of the container.
    ~CFcsDocument();
    CFcsDocument(const CFcsDocument&) = delete;
    CFcsDocument& operator=(const CFcsDocument&) = delete;

    bool SetSessionRoot(IFcsDocumentSession* session);
    IFcsDocumentSession* GetSessionRoot() const { return m_session; }
    void SetTemplate(CFcsDocTemplate* docTemplate) { m_template = docTemplate; }
    CFcsDocTemplate* GetTemplate() const { return m_template; }
    IFcsWindowManager& GetWindowManager() { return *m_windows; }

    CFcsDataPipe& GetDataPipe() { return m_dataPipe; }
    COptionsPipe& GetOptionsPipe() { return m_optionsPipe; }
    // The container, an empty one made on first use; null when memory runs out. No reference is
    // added: AddRef it to keep it beyond the document.
    CFcsDataContainer* GetDataContainer();
    bool HasDataContainer() const { return m_container != nullptr; }

    // ---- title and modified state ----
    const std::string& GetTitle() const { return m_title; }
    // Appends " *" while modified, removes it when not.
    void SetTitle(const char* text);
    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(std::string path) { m_pathName = std::move(path); }
    bool IsModified() const { return m_modified.load(); }
    // From any thread; the title is brought up to date on the user-interface thread.
    void SetModifiedFlag(bool modified = true);
    // Asked before the document closes: true when it may close.
    bool SaveModified();
    bool GetSavedFlag() const { return m_savedFlag; }
    void SetSavedFlag(bool saved) { m_savedFlag = saved; }
    bool IsSinglePosition() const { return m_singlePosition.load(); }
    void SetSinglePosition(bool single) { m_singlePosition.store(single); }
    bool GetAutoDelete() const { return m_autoDelete; }

    // ---- windows ----
    // A frame with the view of `kind` (0: the correlation view).
    bool OpenWindow(std::int32_t kind, bool makeVisible);
    bool CreateViews(void* frame, bool flag);
    void MakeCurrent();
    bool SetDisplayedDiagrams(bool countRate, bool correlation, bool countRateHistogram,
                              bool pulseDensityHistogram);
    bool BeginReport();
    bool AddReportItem(std::int32_t index, std::int32_t repeat, std::int32_t printMode);
    bool EndReport(std::int32_t printMode);
    void NotifyFitResultsChanged();
    void NotifyWriteToMethodChanged();
    // A command the views routed to the document (user-interface thread).
    void OnCommand(std::uint32_t command);

    // ---- operations ----
    bool AttachOperation(CFcsOperation* operation);
    // The oldest operation (no reference added); with `purge` finished ones leave first.
    CFcsOperation* GetCurrentOperation(bool purge);
    bool HasOperations() const { return m_operations && !m_operations->IsEmpty(); }
    void RequestStopCurrentOperation();
    bool FinishCurrentOperation(std::int64_t timeoutMs);
    // Hands what is still needed to the session root, stops the rest, deletes the list.
    void ReleaseOperations();
    // Stops every operation with a bounded wait and empties the list (the frame goes: nothing
    // may run on into its views).
    void FinishOperations();

    // ---- through the session root ----
    bool Save();
    bool Export();
    bool Evaluate(std::int32_t index, std::int32_t repeat);
    bool ApplyFitSettingsToMethod(std::int32_t index, std::int32_t repeat);
    bool IsWriteToMethodAllowed();

    // The automation face, made on first use, with a new reference; null when memory runs out.
    platform::ComPtr<platform::IDispatch> GetAutomationObject();

private:
    class DataPipe final : public CFcsDataPipe {
    public:
        explicit DataPipe(CFcsDocument& owner) : m_owner(owner) {}
        CFcsDataPipe* GetFirstTarget() override;
        CFcsDataPipe* GetSecondTarget() override { return GetFirstTarget(); }

    private:
        CFcsDocument& m_owner;
    };
    class OptionsPipe final : public COptionsPipe {
    public:
        explicit OptionsPipe(CFcsDocument& owner) : m_owner(owner) {}
        COptionsPipe* GetFirstTarget() override;

    private:
        CFcsDocument& m_owner;
    };

    bool hasSessionOrReport();
    void notifyIdle();

    OptionsPipe m_optionsPipe{*this};
    DataPipe m_dataPipe{*this};
    std::unique_ptr<CFcsOperationList> m_operations;
    std::unique_ptr<IFcsWindowManager> m_windows;
    IFcsDocumentSession* m_session = nullptr;
    CFcsDocTemplate* m_template = nullptr;
    CFcsDataContainer* m_container = nullptr; // one reference of the document's own
    platform::ComPtr<COleFcsDocument> m_automation;
    std::string m_title;
    std::string m_pathName;
    std::atomic<bool> m_modified{false};
    bool m_savedFlag = false;
    std::atomic<bool> m_singlePosition{true};
    bool m_autoDelete = true;
};

} // namespace ostra
