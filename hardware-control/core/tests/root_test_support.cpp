// Fakes for the hardware root's tests: dialogs, documents with sinks, device families that log
// their creation and deletion, and objects that count their polls.
#include "root_test_support.h"

#include <cstdlib>

#include <platform/base/clock.h>
#include <platform/sync/message_queue.h>

namespace mavik::test_support {

std::filesystem::path StagedOfflineDatabase() {
    return std::filesystem::path(KYR_TEST_STAGE_DIR) / "Database" /
           "System_Configurations_Offline.mdb";
}

namespace {

// Passes the steps on to the dialogs object, so they can still be checked after the progress
// object is destroyed. It holds a reference, so the dialogs must outlive it.
class RecordingProgress : public IBootProgress {
public:
    explicit RecordingProgress(RecordingDialogs& owner) : m_owner(owner) {}
    void Step(std::string_view text) override { m_owner.steps.emplace_back(text); }

private:
    RecordingDialogs& m_owner;
};

} // namespace

// Answers are used up from the front. Once the list is empty the result is an empty path, which
// stands for cancel; the call is counted either way.
std::string RecordingDialogs::SelectDatabaseFile(std::string_view) {
    ++fileDialogs;
    if (fileAnswers.empty())
        return {};
    std::string answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::unique_ptr<IBootProgress> RecordingDialogs::OpenBootProgress(std::string_view text,
                                                                  int steps) {
    caption = std::string(text);
    // Here steps is the parameter, which hides the member list of the same name. Caption and range
    // are replaced at each opening, while the recorded texts pile up.
    range = steps;
    return std::make_unique<RecordingProgress>(*this);
}

CFakeFamily::CFakeFamily(std::string table, BootLog* log)
    : CKyrCollection("CFakeFamily", "CFakeFamily", std::move(table)), m_log(log) {}

// Logs before the base class does its work, so a family's entry stands ahead of anything logged
// during that work.
bool CFakeFamily::CreateObjects() {
    if (m_log)
        m_log->entries.push_back("create " + GetTableName());
    return CKyrCollection::CreateObjects();
}

void CFakeFamily::DeleteCollection() {
    // Deletion is logged for the family itself, not for its items, and needs a log; items are
    // created without one.
    if (m_log && IsCollectionObject())
        m_log->entries.push_back("delete " + GetTableName());
    CKyrCollection::DeleteCollection();
}

// Chooses the item class by table name and ignores the hardware type. Items get a null log, so a
// table with several rows still adds one creation entry per CreateObjects call on the family.
platform::ComPtr<CKyrCollection> CFakeFamily::CreateItem(std::int32_t) {
    platform::ComPtr<CKyrCollection> item;
    if (GetTableName() == "Mavik Dsps")
        item = platform::makeCom<CFakeDsp>(GetTableName(), nullptr);
    else
        item = platform::makeCom<CFakeFamily>(GetTableName(), nullptr);
    static_cast<CFakeFamily*>(item.get())->ReadCommonFields();
    return item;
}

CFakeDsp::CFakeDsp(std::string table, BootLog* log) : CFakeFamily(std::move(table), log) {}

CFakeAttached::CFakeAttached(std::string name, BootLog* log)
    : CKyrObject("CFakeAttached"), m_log(log) {
    // The name is set before it is used in the log entry. Unlike the families, this class does not
    // check the log, so it must not be null.
    m_name = std::move(name);
    m_log->entries.push_back("create " + m_name);
}

void CFakeAttached::Detach() {
    m_log->entries.push_back("detach " + m_name);
}

// The factories copy the slot name, which ends with its loop round, but refer to the log, which
// must therefore outlive the order and the objects made from it.
void RegisterAllFakeFamilies(CBootOrder& order, BootLog& log) {
    for (const BootSlotInfo& slot : BootSlots()) {
        const std::string name = slot.name;
        BootFactory factory;
        switch (slot.kind) {
        case BootKind::SystemInfo:
            // Goes on to the next slot without registering, so this kind gets no fake.
            continue;
        case BootKind::Links:
        case BootKind::Collection:
            factory = [name, &log] {
                return platform::ComPtr<CKyrObject>(new CFakeFamily(name, &log));
            };
            break;
        case BootKind::Attached:
        case BootKind::ScanController:
        case BootKind::FcsController:
            factory = [name, &log] {
                return platform::ComPtr<CKyrObject>(new CFakeAttached(name, &log));
            };
            break;
        }
        EXPECT_TRUE(order.Register(slot.slot, std::move(factory)).ok()) << name;
    }
}

// No name is known to this sink, so calls have to reach Invoke by number.
platform::Expected<platform::DispId> RecordingSink::GetIDsOfNames(std::string_view) {
    return platform::Error{static_cast<int>(platform::DISP_E_UNKNOWNNAME), "unknown name"};
}

platform::Status RecordingSink::Invoke(platform::DispId id, platform::InvokeKind,
                                       std::span<platform::Variant> args, platform::Variant*) {
    // The arguments are copied because the span refers to the caller's storage, while the tests
    // look at them after the call has returned.
    calls.push_back(
        {id, std::vector<platform::Variant>(args.begin(), args.end()), std::this_thread::get_id()});
    // Runs after the call is recorded, so the callback already finds it in the list.
    if (onCall)
        onCall();
    return {};
}

// Marks the poll as running, then signals entered, then waits. A test that has seen entered
// therefore knows that the poll is in progress, and a blocked poll is not yet counted in updates.
void CPolledObject::Update() {
    inUpdate.store(true);
    if (entered)
        entered->set();
    if (blockUntil)
        blockUntil->wait();
    // Whoever sets times must set timesLock as well. The clock is read under the lock, so objects
    // sharing the log append in the order of their readings.
    if (times) {
        std::lock_guard guard(*timesLock);
        times->emplace_back(this, platform::tickCountMilliseconds());
    }
    ++updates;
    inUpdate.store(false);
}

RootEnvironment::RootEnvironment() {
    std::filesystem::create_directories(m_folder.path() / "Database");
    // Tests work on a copy, so changes to the database do not reach the staged file.
    std::filesystem::copy_file(StagedOfflineDatabase(), OfflineDatabase());
    // Ties the UI queue to the thread that builds the environment, so it should be built on the
    // thread meant to serve that queue.
    platform::uiQueue().attachToCurrentThread();
    // The old value is copied into a string because setenv may invalidate the pointer from getenv.
    // An empty optional means that the variable was not set.
    if (const char* previous = std::getenv("XDG_DATA_HOME"))
        m_dataHome = previous;
    ::setenv("XDG_DATA_HOME", (m_folder.path() / "data").c_str(), 1);
}

RootEnvironment::~RootEnvironment() {
    // A variable that did not exist before is removed again, which is not the same as setting it
    // to an empty text.
    if (m_dataHome)
        ::setenv("XDG_DATA_HOME", m_dataHome->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

std::filesystem::path RootEnvironment::OfflineDatabase() const {
    return m_folder.path() / "Database" / "System_Configurations_Offline.mdb";
}

KyrOptions RootEnvironment::Options(const CBootOrder* order) {
    KyrOptions options;
    options.errorHandler.logFile = LogFile();
    options.errorHandler.interactive = false;
    // The options point to the dialogs of this environment, so it must outlive whatever uses them.
    options.dialogs = &dialogs;
    options.bootOrder = order;
    options.programFolder = m_folder.path();
    return options;
}

} // namespace mavik::test_support
