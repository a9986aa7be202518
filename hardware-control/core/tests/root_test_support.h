// Fakes for the hardware root's tests: dialogs, documents with sinks, device families that log
// their creation and deletion, and objects that count their polls.
#pragma once

#include <hardware-control/testing/temp_folder.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/event_receiver.h>
#include <hardware-control/core/hardware_dialogs.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/kyr_collection.h>

#include <platform/sync/event.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace mavik::test_support {

// The staged offline database of the model instrument.
std::filesystem::path StagedOfflineDatabase();

// Records what the root shows; answers file dialogs from a list (then cancels).
class RecordingDialogs : public IHardwareDialogs {
public:
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    std::string SelectDatabaseFile(std::string_view) override;
    std::unique_ptr<IBootProgress> OpenBootProgress(std::string_view caption, int steps) override;

    std::vector<std::string> messages;
    std::deque<std::string> fileAnswers;
    int fileDialogs = 0;
    std::string caption;
    int range = 0;
    std::vector<std::string> steps;
};

// What the test families did, in order: "create <table>", "delete <table>", "detach <name>".
struct BootLog {
    std::vector<std::string> entries;
};

// A family on any table: one item per row; "Dsp1" also takes part in scan follow-ups.
class CFakeFamily : public CKyrCollection, public ILinkCollection {
public:
    CFakeFamily(std::string table, BootLog* log);
    bool CreateObjects() override;
    // Items have nothing to initialise (the base would walk the family again).
    bool Init() override { return IsCollectionObject() ? CKyrCollection::Init() : true; }
    void DeleteCollection() override;
    ILinkOperations* FindInterface(std::string_view) override { return nullptr; }

protected:
    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType) override;

private:
    BootLog* m_log;
};

class CFakeDsp : public CFakeFamily, public IScanFollowUp {
public:
    CFakeDsp(std::string table, BootLog* log);
    void StopScan() override { ++stops; }
    void ClearScanActive() override { ++clears; }
    int stops = 0;
    int clears = 0;
};

// Laser lines and controllers: objects outside the map that are detached at shut-down.
class CFakeAttached : public CKyrObject, public IDetachable {
public:
    CFakeAttached(std::string name, BootLog* log);
    void Detach() override;

private:
    BootLog* m_log;
};

// Registers a logging fake in every slot that can take one.
void RegisterAllFakeFamilies(CBootOrder& order, BootLog& log);

// A client sink: records each call with the thread it arrived on.
class RecordingSink : public platform::IDispatch {
public:
    struct Call {
        platform::DispId id;
        std::vector<platform::Variant> args;
        std::thread::id thread;
    };
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override;
    std::vector<Call> calls;
    std::function<void()> onCall; // runs inside the call
};

class FakeDocument : public IEventReceiver {
public:
    bool AreEventsOff() const override { return eventsOff; }
    platform::ComPtr<platform::IDispatch> GetEventSink() const override { return sink; }
    bool eventsOff = false;
    platform::ComPtr<RecordingSink> sink = platform::makeCom<RecordingSink>();
};

// Counts its polls; optionally blocks in Update until released.
class CPolledObject : public CKyrObject {
public:
    CPolledObject() : CKyrObject("CPolledObject") {}
    void Update() override;
    std::atomic<int> updates{0};
    std::atomic<bool> inUpdate{false};
    // Shared, so that a thread still inside Update never outlives them.
    std::shared_ptr<platform::Event> blockUntil;
    std::shared_ptr<platform::Event> entered;
    // Steady-clock milliseconds of each poll, in a log shared by several objects.
    std::shared_ptr<std::vector<std::pair<const CPolledObject*, std::int64_t>>> times;
    std::shared_ptr<std::mutex> timesLock;
};

// A program folder holding a copy of the offline database, a private registry and error log,
// and root options that use them with the recording dialogs.
class RootEnvironment {
public:
    // Also points the per-user data folder into the test folder, so that no copy of the
    // offline database the user may have is found instead of the program folder's.
    RootEnvironment();
    ~RootEnvironment();
    RootEnvironment(const RootEnvironment&) = delete;
    RootEnvironment& operator=(const RootEnvironment&) = delete;
    KyrOptions Options(const CBootOrder* order);
    std::filesystem::path OfflineDatabase() const;
    std::filesystem::path LogFile() const { return m_folder.path() / "Error.log"; }

    RecordingDialogs dialogs;

private:
    TempFolder m_folder;
    ScopedRegistry m_registry;
    std::optional<std::string> m_dataHome; // XDG_DATA_HOME before, restored at the end
};

} // namespace mavik::test_support
