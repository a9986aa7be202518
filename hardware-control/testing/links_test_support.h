// Test stand-ins for the links' surroundings: a root that serves a link collection, a clock
// that records its sleeps, an update list that records its calls, and a carrier link on a
// scripted CAN carrier.
#pragma once

#include <hardware-control/core/links/interfaces_ole.h>
#include <hardware-control/core/links/update_control.h>
#include <hardware-control/testing/fake_root.h>

#include <platform/base/clock.h>
#include <platform/hwlink/fake_can_carrier.h>

#include <mutex>
#include <string>
#include <vector>

namespace mavik::links_test {

// The fake root with a real link collection behind GetInterfaces.
class LinksRoot : public test_support::FakeRoot {
public:
    ILinkCollection* collection = nullptr;
    test_support::FakeSystemInformation information;

    LinksRoot() { systemInformation = &information; }
    ILinkCollection* GetInterfaces() override { return collection; }
};

class RecordingClock : public platform::ManualClock {
public:
    explicit RecordingClock(std::int64_t tickStart = 100000) : ManualClock(0, tickStart) {}
    void sleepMilliseconds(std::int64_t ms) override;
    std::vector<std::int64_t> sleeps() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::int64_t> m_sleeps;
};

// Records "suspend" and "resume", and what the link sent while suspended.
class FakeUpdateControl : public IUpdateControl {
public:
    bool IsUpdateSuspended() const override;
    void SuspendUpdate() override;
    void ResumeUpdate() override;
    std::vector<std::string> calls() const;
    void log(std::string line);

private:
    mutable std::mutex m_mutex;
    bool m_suspended = false;
    std::vector<std::string> m_calls;
};

// A link that carries CAN frames natively, on a scripted carrier.
class FakeCarrierLink : public CInterfacesOle {
public:
    FakeCarrierLink(std::shared_ptr<const LinkEnvironment> environment, std::string name);
    bool Init() override { return true; }
    platform::hwlink::CanCarrier* GetCanCarrier() override { return &carrier; }

    platform::hwlink::FakeCanCarrier carrier;
};

LinkRecord CanRecord(std::string name, std::string control, std::string address,
                     std::string version, std::string status = "connected");

} // namespace mavik::links_test
