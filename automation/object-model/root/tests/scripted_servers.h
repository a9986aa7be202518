// The data server and the hardware control program as scripted objects, registered under their
// class names for as long as this lives: a data server that logs in, boots and logs out, and a
// hardware program whose system information tells the facts a test sets (no scanning unit
// unless the test says so). Every call lands in one shared log.
#pragma once

#include <automation/object-model/common/tests/fake_server_object.h>

#include <platform/automation/class_registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kyr7vba::test_support {

// The objects are linked through their scripted values: the data server answers kMavik with the
// hardware program, which leads on to `hardware` and then `system`. A client can start from either
// registered class name and reaches the same instances, so a test changes what it sees by editing
// `values`.
class ScriptedServers {
public:
    // IOstra
    static constexpr platform::DispId kLogin = 3, kLogout = 4, kSetParentWindowHandle = 5,
                                      kBootHardware = 6, kShutDownHardware = 7, kMavik = 9,
                                      kSetEventHandler = 10, kReleaseEventHandler = 11,
                                      kRecording = 12, kRecordingDocuments = 13, kOptions = 68,
                                      kCloseAllImageWindows = 69;
    // IMavik, IHardware, ISystemInfo
    static constexpr platform::DispId kBootAll = 4, kHardwareObjects = 3, kSystemInfo = 21,
                                      kMavikVersion = 2, kIsKyr = 17;

    ScriptedServers() {
        using platform::Variant;
        ostra->values[kLogin] = Variant(std::int16_t{-1});
        ostra->values[kLogout] = Variant(std::int16_t{-1});
        ostra->values[kBootHardware] = Variant(std::int16_t{1});
        ostra->values[kCloseAllImageWindows] = Variant(std::int16_t{1});
        // A collection without scripted items. A test that needs its own replaces this value
        // before the client reads it.
        ostra->values[kRecordingDocuments] = Object("RecordingDocuments");
        ostra->values[kOptions] = Object("Options");
        ostra->values[kRecording] = Object("Recording");
        ostra->values[kMavik] = Variant(platform::ComPtr<platform::IDispatch>(mavik));
        mavik->values[kHardwareObjects] = Variant(platform::ComPtr<platform::IDispatch>(hardware));
        hardware->values[kSystemInfo] = Variant(platform::ComPtr<platform::IDispatch>(system));
        system->values[kMavikVersion] = Variant("9.1");
        system->values[kIsKyr] = Variant(std::int16_t{0});
        Register(kOstraProgId, kOstraClassId, ostra);
        Register(kMavikProgId, kMavikClassId, mavik);
    }
    // Takes both names out of the registry again, so that the next test can register its own
    // objects under them.
    ~ScriptedServers() {
        (void)platform::classRegistry().revokeClass(kOstraProgId);
        (void)platform::classRegistry().revokeClass(kMavikProgId);
    }
    // A copy would revoke the class names in its destructor while the original still relies on
    // them.
    ScriptedServers(const ScriptedServers&) = delete;
    ScriptedServers& operator=(const ScriptedServers&) = delete;

    // The hardware program does not start.
    void WithoutHardwareProgram() {
        (void)platform::classRegistry().revokeClass(kMavikProgId);
        // The name stays registered, but its factory fails with E_FAIL, so a client meets a
        // program that does not start, not an unknown class. The data server's kMavik value is
        // unchanged and still hands out `mavik`.
        Register(kMavikProgId, kMavikClassId, nullptr);
    }
    // Ids are per interface: 4 is kLogout on the data server but kBootAll on the hardware program.
    // The count therefore starts from the calls of `ostra`, not from the shared log.
    int CallsToDataServer(platform::DispId id) const {
        const auto calls = ostra->callsTo();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [id](const auto& c) { return c.id == id; }));
    }

    // Declared first, because the initializers of the four objects below take it.
    std::shared_ptr<FakeServerObject::Log> log = std::make_shared<FakeServerObject::Log>();
    platform::ComPtr<FakeServerObject> ostra = platform::makeCom<FakeServerObject>(log, "Ostra");
    platform::ComPtr<FakeServerObject> mavik = platform::makeCom<FakeServerObject>(log, "Mavik");
    platform::ComPtr<FakeServerObject> hardware =
        platform::makeCom<FakeServerObject>(log, "Hardware");
    platform::ComPtr<FakeServerObject> system = platform::makeCom<FakeServerObject>(log, "System");

private:
    static constexpr const char* kOstraProgId = "Ostra.Document";
    static constexpr const char* kMavikProgId = "Mavik.Document";
    static constexpr const char* kOstraClassId = "{7D0B2C31-64A8-4E55-9A1E-0B5C3D2E4F61}";
    static constexpr const char* kMavikClassId = "{7D0B2C31-64A8-4E55-9A1E-0B5C3D2E4F62}";

    // The variant is what keeps the new object alive; no member of this class refers to it.
    platform::Variant Object(const char* name) {
        return platform::Variant(
            platform::ComPtr<platform::IDispatch>(platform::makeCom<FakeServerObject>(log, name)));
    }
    static void Register(const char* progId, const char* classId,
                         platform::ComPtr<FakeServerObject> object) {
        // ASSERT_TRUE returns from the function it stands in, which needs a void function and
        // cannot be used in a constructor; hence this helper. The factory holds its own reference
        // to `object` and hands out that one instance on each creation.
        ASSERT_TRUE(platform::classRegistry()
                        .registerClass(
                            progId, classId, platform::Instancing::MultipleUse,
                            [object]() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
                                if (!object)
                                    return platform::automationError(platform::E_FAIL,
                                                                     "did not start");
                                return platform::ComPtr<platform::IUnknown>(object);
                            })
                        .ok());
    }
};

} // namespace kyr7vba::test_support
