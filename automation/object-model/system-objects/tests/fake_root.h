// A root for the tests of the Hardware, Info and Tools objects: a started application on a
// registry in a temporary folder, a user interface that logs its beeps and message boxes, system
// facts and a data server version the test sets, a clock the test moves, and a hardware link that a
// login binds to a fake hardware program (through a fake data server, as the real login does).
#pragma once

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/server_ui.h>
#include <automation/object-model/common/tests/fake_server_object.h>
#include <automation/object-model/connections/kyr_mavik.h>
#include <automation/object-model/hardware-objects/tests/fake_hardware.h>
#include <automation/object-model/system-objects/root_services.h>

#include <platform/base/clock.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/sync/message_queue.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kyr7vba::test_support {

class BeepingUi : public IServerUi {
public:
    void ShowTimedWindow(const std::string&, std::int32_t, std::string_view) override {}
    void Beep(unsigned type) override { beeps.push_back(type); }
    int MessageBox(const std::string& text, const std::string&, unsigned, std::int32_t) override {
        boxes.push_back(text);
        return answer;
    }
    std::vector<unsigned> beeps;
    // The texts of the message boxes shown, and how each is answered.
    std::vector<std::string> boxes;
    int answer = 1;
};

class FakeRoot : public IRootServices {
public:
    FakeRoot() {
        app->InitInstance(std::make_shared<platform::RegistryStore>(folder.path()));
        m_ostra->values[kOstraMavik] =
            platform::Variant(platform::ComPtr<platform::IDispatch>(m_mavik));
        m_ostraDriver.AttachDispatch(platform::ComPtr<platform::IDispatch>(m_ostra));
    }
    ~FakeRoot() override {
        link.Release();
        app->ExitInstance();
    }

    // Binds the hardware link to the fake program's tree as a login does.
    void LogIn(const FakeHardware& hardware, bool scanningUnit = true) {
        m_mavik->values[kHardwareObjects] = platform::Variant(hardware.Driver().GetDispatch());
        link.Attach(&m_ostraDriver, scanningUnit);
    }
    void LogOut() { link.Release(); }

    CKyr7VbaApp* Application() const override { return app.get(); }
    IServerUi& Ui() const override { return ui; }
    const CKyrMavik& HardwareLink() const override { return link; }
    std::string DataServerVersion() const override { return dataServerVersion; }
    const CSystemFacts& SystemFacts() const override { return facts; }
    platform::Clock& WaitClock() const override { return clock; }
    CDialogEntries* DialogEntries() const override { return dialogEntries; }
    std::optional<std::int32_t> CurrentTrackCount() const override { return trackCount; }
    std::shared_ptr<IKyrRoot> ScanSetup() const override { return scanSetup; }

    platform::testing::TempFolder folder;
    platform::MessageQueue queue;
    std::shared_ptr<CKyr7VbaApp> app = CKyr7VbaApp::Create(queue);
    mutable BeepingUi ui;
    CKyrMavik link;
    std::string dataServerVersion;
    std::optional<std::int32_t> trackCount;
    CSystemFacts facts;
    mutable platform::ManualClock clock;
    CDialogEntries* dialogEntries = nullptr;
    std::shared_ptr<IKyrRoot> scanSetup;

private:
    static constexpr platform::DispId kOstraMavik = 9;      // IOstra.Mavik
    static constexpr platform::DispId kHardwareObjects = 3; // IMavik.pHardwareObjects
    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    platform::ComPtr<FakeServerObject> m_ostra =
        platform::makeCom<FakeServerObject>(m_log, "Ostra");
    platform::ComPtr<FakeServerObject> m_mavik =
        platform::makeCom<FakeServerObject>(m_log, "Mavik");
    CDispatchDriver<OstraFace> m_ostraDriver;
};

} // namespace kyr7vba::test_support
