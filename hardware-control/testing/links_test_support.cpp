// Test stand-ins for the links' surroundings.
#include <hardware-control/testing/links_test_support.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik::links_test {

// Keeps link timing and update control observable without real delays. A sleep is recorded and
// then moves the manual clock forward, so code that waits sees time pass at once. The update
// control puts its own calls and the lines passed to log in one list, which shows what happened
// between suspend and resume.
void RecordingClock::sleepMilliseconds(std::int64_t ms) {
    {
        std::lock_guard lock(m_mutex);
        m_sleeps.push_back(ms);
    }
    // Runs after the lock is released, so m_mutex is not held during the base clock's work.
    advance(ms);
}

std::vector<std::int64_t> RecordingClock::sleeps() const {
    std::lock_guard lock(m_mutex);
    return m_sleeps;
}

bool FakeUpdateControl::IsUpdateSuspended() const {
    std::lock_guard lock(m_mutex);
    return m_suspended;
}

void FakeUpdateControl::SuspendUpdate() {
    std::lock_guard lock(m_mutex);
    m_suspended = true;
    m_calls.push_back("suspend");
}

void FakeUpdateControl::ResumeUpdate() {
    std::lock_guard lock(m_mutex);
    // A flag, not a count: one resume ends any number of suspends.
    m_suspended = false;
    m_calls.push_back("resume");
}

std::vector<std::string> FakeUpdateControl::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void FakeUpdateControl::log(std::string line) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(line));
}

FakeCarrierLink::FakeCarrierLink(std::shared_ptr<const LinkEnvironment> environment,
                                 std::string name)
    : CInterfacesOle("FakeCarrierLink", std::move(environment)) {
    m_name = std::move(name);
    // The link presents itself as a serial port although GetCanCarrier hands out a carrier.
    m_hardwareType = hwtype::kSerialPort;
}

LinkRecord CanRecord(std::string name, std::string control, std::string address,
                     std::string version, std::string status) {
    LinkRecord record;
    record.name = std::move(name);
    record.control = std::move(control);
    record.address = std::move(address);
    record.version = std::move(version);
    record.status = std::move(status);
    return record;
}

} // namespace mavik::links_test
