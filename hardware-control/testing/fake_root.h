// Test stand-ins for the hardware root, the system information and the controller links.
#pragma once

#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/link_operations.h>

#include <platform/automation/variant.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace mavik::test_support {

// Lets hardware objects run in a test with no devices attached. A test fills the public fields of
// a FakeRoot, the code under test reaches them through the IKyrRoot getters, and what that code
// does comes back as recorded lists. Links are found by name in FakeLinkCollection, and a FakeLink
// writes its traffic as text lines whose order can be compared. The root and each link guard their
// lists with a mutex and hand out copies; the public fields have no lock, so set them before other
// threads start. The root borrows the system information, links and correlation position, which
// must outlive their use.
class FakeSystemInformation : public ISystemInformation {
public:
    bool fcs = false, kyr = false, veltan = false, veltanLaserModule = false, fs = false,
         quintelo = false;
    bool IsFcs() const override { return fcs; }
    bool IsKyr() const override { return kyr; }
    bool IsVeltan() const override { return veltan; }
    bool IsVeltanLaserModule() const override { return veltanLaserModule; }
    bool IsFs() const override { return fs; }
    bool IsQuintelo() const override { return quintelo; }
};

// A link that records every call as a line ("wait 3", "send Cm3\r", "query Eb\r", ...) and
// answers queries from a table (unknown queries answer "Error" and fail).
class FakeLink : public ILinkOperations {
public:
    explicit FakeLink(std::int32_t hardwareType) : m_type(hardwareType) {}

    // The key is the whole command text, terminator included: an entry under "Eb" does not answer
    // the query "Eb\r". Read without the lock, so fill it before another thread sends queries.
    std::map<std::string, std::string> answers;

    std::vector<std::string> calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

    std::int32_t GetHardwareType() const override { return m_type; }
    bool SendCmd(std::string_view command) override {
        log("send " + std::string(command));
        return true;
    }
    bool SendCmdWait4Answer(std::string_view command, std::string& answer) override {
        log("query " + std::string(command));
        // The query is logged before the lookup, so a query that fails still leaves its line in
        // calls().
        auto it = answers.find(std::string(command));
        answer = it == answers.end() ? "Error" : it->second;
        return it != answers.end();
    }
    bool SetAddressDelay(std::int32_t address, std::uint32_t ms) override {
        log("delay " + std::to_string(address) + " " + std::to_string(ms));
        return true;
    }
    bool SetLastSendTime(std::int32_t address, std::int64_t tick) override {
        log("stamp " + std::to_string(address) + " " + std::to_string(tick));
        return true;
    }
    // Returns at once and only leaves a line, so a test sees where a wait falls among the sends
    // and marks without spending the time.
    void WaitAddressDelay(std::int32_t address) override { log("wait " + std::to_string(address)); }
    void MarkAddressSend(std::int32_t address) override { log("mark " + std::to_string(address)); }
    // Not logged: asking for an error text leaves no trace in calls().
    std::string GetErrorText(std::string_view answer) override {
        return "text of " + std::string(answer);
    }

private:
    // Takes the lock itself, and the mutex is not recursive, so no caller may hold m_mutex here.
    void log(std::string line) {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(line));
    }

    std::int32_t m_type;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

class FakeLinkCollection : public ILinkCollection {
public:
    // The transparent comparator lets FindInterface search with a string_view without building a
    // string. The links are borrowed and must outlive the collection's use.
    std::map<std::string, FakeLink*, std::less<>> links;
    ILinkOperations* FindInterface(std::string_view name) override {
        auto it = links.find(name);
        return it == links.end() ? nullptr : it->second;
    }
};

// The source is kept as the bare pointer that was posted, so it may dangle once that object is
// gone; compare it, and dereference it only while the object lives. The text is an owned copy.
struct PostedError {
    CKyrObject* source;
    std::uint32_t id;
    std::string text;
};

struct FiredEvent {
    std::int32_t code;
    std::string name;
    std::int32_t value;
    platform::Variant data;
};

// A root whose error log is a list of texts. The thread that creates it is its user-interface
// thread. Becomes the current root for its lifetime.
class FakeRoot : public IKyrRoot {
public:
    FakeRoot() { SetCurrentRoot(this); }
    // Clears the current root and does not put an earlier one back, so tests should keep one
    // FakeRoot alive at a time.
    ~FakeRoot() override { SetCurrentRoot(nullptr); }
    // A copy would clear the current root in its destructor while the original was still in use.
    FakeRoot(const FakeRoot&) = delete;
    FakeRoot& operator=(const FakeRoot&) = delete;

    std::shared_ptr<platform::Database> database; // see test_config_database.h
    bool offline = false;
    FakeSystemInformation* systemInformation = nullptr;
    FakeLinkCollection* links = nullptr;
    ICorrelationPosition* correlationPosition = nullptr;

    std::vector<std::string> reports() const {
        std::lock_guard lock(m_mutex);
        return m_reports;
    }
    std::vector<PostedError> posted() const {
        std::lock_guard lock(m_mutex);
        return m_posted;
    }
    // The hardware events filed, in order.
    std::vector<FiredEvent> events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    void clearEvents() {
        std::lock_guard lock(m_mutex);
        m_events.clear();
    }
    void clearReports() {
        std::lock_guard lock(m_mutex);
        m_reports.clear();
    }
    // Looks the object up by address, so two objects with equal content count as different.
    bool listed(const CKyrObject& object) const {
        std::lock_guard lock(m_mutex);
        return m_updateList.count(&object) != 0;
    }

    platform::Database* GetDatabase() override { return database.get(); }
    bool IsOffline() const override { return offline; }
    const ISystemInformation* GetSystemInformation() const override { return systemInformation; }
    ILinkCollection* GetInterfaces() override { return links; }
    ICorrelationPosition* GetCorrelationPosition() override { return correlationPosition; }
    bool AddToUpdateList(CKyrObject& object) override {
        std::lock_guard lock(m_mutex);
        // A set, not a counter: adding an object twice and removing it once leaves it unlisted.
        m_updateList.insert(&object);
        return true;
    }
    bool RemoveFromUpdateList(CKyrObject& object) override {
        std::lock_guard lock(m_mutex);
        // Removing an object that is not listed changes nothing and still answers true.
        m_updateList.erase(&object);
        return true;
    }
    bool IsUserInterfaceThread() const override { return std::this_thread::get_id() == m_uiThread; }
    // Keeps the text alone; the object that reported it is dropped, so reports() cannot tell who
    // complained. PostError is the one that keeps its source.
    void ReportError(std::string_view text, const CKyrObject*) override {
        std::lock_guard lock(m_mutex);
        m_reports.emplace_back(text);
    }
    void PostError(CKyrObject* source, std::uint32_t id, std::string_view text) override {
        std::lock_guard lock(m_mutex);
        m_posted.push_back({source, id, std::string(text)});
    }
    bool FireEvent(std::int32_t code, std::string_view name, std::int32_t value,
                   const platform::Variant& data) override {
        std::lock_guard lock(m_mutex);
        m_events.push_back({code, std::string(name), value, data});
        return true;
    }

private:
    std::thread::id m_uiThread = std::this_thread::get_id();
    mutable std::mutex m_mutex;
    std::vector<std::string> m_reports;
    std::vector<PostedError> m_posted;
    std::vector<FiredEvent> m_events;
    // Pointers to const let listed() search with a const object. They are compared and never
    // dereferenced here.
    std::set<const CKyrObject*> m_updateList;
};

} // namespace mavik::test_support
