// The hardware root: owner of the configuration database, error handler, update list, links,
// device collections, system information and controllers; boot, shut-down, lookups, events.
#pragma once

#include <hardware-control/core/configuration_database.h>
#include <hardware-control/core/error_handler.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/update_list.h>

#include <platform/automation/dispatch_map.h>
#include <platform/sync/critical_section.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Database;
class MessageQueue;
} // namespace platform

namespace mavik {

class CBootOrder;
class CKyrObject;
class CSystemInfo;
class IHardwareDialogs;

// What the program (or a test) gives the root.
struct KyrOptions {
    ErrorHandlerOptions errorHandler;
    // The root's windows; none: messages go to the error log and no file can be chosen.
    IHardwareDialogs* dialogs = nullptr;
    // None: ProcessBootOrder(). Not owned; must outlive the boot.
    const CBootOrder* bootOrder = nullptr;
    // Empty: the folder of the running program.
    std::filesystem::path programFolder;
    UpdateListTiming updateTiming;
    // The user-interface thread's queue; none: uiQueue().
    platform::MessageQueue* queue = nullptr;
};

// What a root has actually booted; the document reports it as its last boot mode.
enum BootedMode : std::int32_t {
    eBootedNone = 0,
    eBootedHardware = 1,
    eBootedOffline = 2,      // the whole tree, every object simulated
    eBootedDatabaseOnly = 3, // database and system information only
};

// One per process at a time; it makes itself the current root when constructed and clears
// that when destroyed. Released through its reference count: the final release shuts the tree
// down first.
//
// States: created (updates suspended) --Boot--> booted (updates running) --ShutDown--> shut
// down (tree deleted, database closed). A shut-down root is never booted again.
// Invariants:
//  1. m_booted implies the database is open.
//  2. m_creationOrder holds exactly the keys of m_collections, in creation order.
//  3. Once m_shuttingDown is set no event is filed and no error posted.
//
// Threads: boot, shut-down, lookups and automation calls on the user-interface thread;
// FireEvent and PostError from any thread.
class CKyr final : public platform::DispatchObject<CKyr>, public IKyrRoot {
public:
    explicit CKyr(bool createErrorHandler, KyrOptions options = {});
    ~CKyr() override;

    // The current root if it is a CKyr.
    static CKyr* Current();
    static const platform::DispatchMap& dispatchMap();

    // ---- boot and shut-down ----
    // The boot a client's bBootAll asks for, on a fresh root: mode 1 hardware, 2 offline, 3
    // database and system information only (falling back to a full offline boot when that
    // fails), other modes as 1. `databasePath` is the registry's path, "" for none.
    bool Boot(std::int32_t mode, std::string databasePath);
    bool OpenDatabaseAndBoot(std::string path);
    bool OpenDatabase(std::string path);
    bool CheckDatabasePath(std::string& path);
    std::string SelectDatabaseFile(std::string_view initialFolder);
    bool OpenConfigurationDatabase(const std::string& path);
    void CreateHardwareObjects();
    void ShutDown();

    BootedMode GetBootedMode() const { return m_bootedMode; }
    bool IsBooted() const { return m_booted; }
    bool IsShuttingDown() const { return m_shuttingDown.load(); }
    void SetDummy(bool dummy) { m_dummy = dummy; }
    bool GetDummy() const { return m_dummy; }

    // ---- lookups ----
    // Null for an empty name, a table not in the collection map, or an unknown item.
    CKyrObject* FindObject(std::string_view tableName, std::string_view itemName);
    platform::ComPtr<platform::IDispatch> GetCollectionDispatch(std::string_view tableName);
    // The program folder with a trailing separator.
    std::string GetProgramPath() const;
    const std::string& GetDatabasePath() const { return m_databasePath; }
    const std::vector<std::string>& GetCreationOrder() const { return m_creationOrder; }
    CSystemInfo* GetSystemInfo() const { return m_systemInfo.get(); }
    CErrorHandler* GetErrorHandler() const { return m_errorHandler.get(); }
    CUpdateList& GetUpdateList() { return *m_updateList; }

    // ---- system state (enumSystemstate, enumKind) ----
    bool GetSystemState(std::int32_t& state, std::int32_t& kind);
    bool SetSystemState(std::int32_t state);
    bool IsAnyHardwareBusy();

    // ---- events: the follow-ups that run inside on the user-interface thread ----
    void OnSliderChanged();
    // Event 18: the signal processor "Dsp1" stops the scan.
    void StopScanOnDspStop();
    // After event 8 was delivered: "Dsp1" clears the grab's running state.
    void ClearScanActiveAfterScanEnd();

    // ---- IKyrRoot ----
    platform::Database* GetDatabase() override;
    bool IsOffline() const override { return m_dummy; }
    const ISystemInformation* GetSystemInformation() const override;
    ILinkCollection* GetInterfaces() override { return m_links; }
    ICorrelationPosition* GetCorrelationPosition() override;
    bool AddToUpdateList(CKyrObject& object) override;
    bool RemoveFromUpdateList(CKyrObject& object) override;
    bool IsUserInterfaceThread() const override;
    void ReportError(std::string_view text, const CKyrObject* source) override;
    void PostError(CKyrObject* source, std::uint32_t stringId, std::string_view text) override;
    void ShowUserMessage(std::string_view text) override;
    bool FireEvent(std::int32_t code, std::string_view name, std::int32_t value,
                   const platform::Variant& data) override;
    std::shared_ptr<const TreeLifetime> GetTreeLifetime() const override { return m_tree; }

protected:
    void onFinalRelease() override;

private:
    void showMessage(std::string_view text);
    std::string offlineDatabasePath();
    void addCollection(const char* tableName, platform::ComPtr<CKyrObject> collection);
    bool getTallState(std::int32_t& state, std::int32_t& kind);
    bool setTubeSlider(std::int32_t state);
    std::int32_t sliderKind(std::int32_t kind) const { return kind > 3 ? 1 : kind; }

    KyrOptions m_options;
    platform::MessageQueue& m_queue;
    std::string m_databasePath;
    bool m_dummy = false;
    bool m_booted = false;
    BootedMode m_bootedMode = eBootedNone;
    std::unique_ptr<CErrorHandler> m_errorHandler;
    CConfigurationDatabase m_database;
    std::unique_ptr<CUpdateList> m_updateList;
    platform::ComPtr<CKyrObject> m_linksObject;
    ILinkCollection* m_links = nullptr;
    std::map<std::string, platform::ComPtr<CKyrObject>, std::less<>> m_collections;
    std::vector<std::string> m_creationOrder;
    platform::ComPtr<CKyrObject> m_laserLines;
    platform::ComPtr<CKyrObject> m_scanController;
    platform::ComPtr<CKyrObject> m_fcsController;
    platform::ComPtr<CSystemInfo> m_systemInfo;
    platform::CriticalSection m_eventLock;
    std::atomic<bool> m_shuttingDown{false};
    // Marked at the start of ShutDown: from then on the tree's objects refuse automation calls.
    std::shared_ptr<TreeLifetime> m_tree = std::make_shared<TreeLifetime>();
};

} // namespace mavik
