// A session of the data server in this process whose hardware is a real mavik on the offline
// instrument in its own: the client calls the session by IOstra's DISPIDs, boxes go to a fake
// application, and the profile lives in a folder of the test's own.
#pragma once

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/module/session_commands.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ostra::testing {

// IOstra
constexpr platform::DispId kIsScanning = 84;
constexpr platform::DispId kStartScan = 16;
constexpr platform::DispId kMakeNewImageDocument = 114;
// IRecordingDocument
constexpr platform::DispId kSaveToDatabase = 60;

// SetUp builds a logged-in session connected to the hardware process; tests then call it through
// m_session as a client would, while m_root and m_recording reach the same session directly. The
// services are shared by the whole process, so TearDown has to put the defaults back.
class SessionProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        // mkdtemp writes the folder's real name over the X characters in place, which is why the
        // string is not const and is read again afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "ostracmd-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        m_profileFolder = pattern;
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_profileFolder));

        m_mavik = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(m_mavik);
        SessionServices services = DefaultSessionServices();
        // Every request gets the one server started above, not a new one. The lambda keeps a
        // pointer to this fixture and must not stay installed after it.
        services.createHardwareDocument =
            [this]() -> platform::Expected<platform::ComPtr<platform::IDispatch>> {
            return m_mavik;
        };
        // The notice is posted to the queue and carries the session's number, not a pointer. If
        // the session has gone by the time the notice runs, FindLive yields null and nothing is
        // called.
        services.postSessionNotification = [](std::uint64_t id) {
            platform::uiQueue().post([id] {
                if (COstraSessionRoot* root = COstraSessionRoot::FindLive(id))
                    root->OnScanStoppedPosted();
            });
            return true;
        };
        // The commands are added while services is still whole; the next line moves it away.
        InstallSessionCommands(services);
        COstraSessionRoot::SetServices(std::move(services));
        m_root = platform::makeCom<COstraSessionRoot>();
        m_session = platform::ComPtr<platform::IDispatch>(m_root);
        ASSERT_TRUE(m_root->LoginImpl());
        // The cast gives null for a set-up of another type, and the test stops here instead of
        // reading a recording from it.
        auto* setup = dynamic_cast<CScanSetupBinding*>(m_root->GetScanSetup());
        ASSERT_TRUE(setup);
        m_recording = platform::ComPtr<COleRecording>(setup->GetLiveRecording());
        ASSERT_TRUE(m_root->ConnectHardware(true));
    }

    // gtest also runs this after a SetUp that stopped early, hence the check of m_recording for
    // null. A running scan is halted first, then the objects are let go, and only then does the
    // base class take down the server process they talk to.
    void TearDown() override {
        if (m_recording && m_recording->IsHardwareScanning())
            (void)m_recording->HaltAndWait(10000);
        m_recording.reset();
        m_session.reset();
        m_root.reset();
        m_mavik.reset();
        COstraSessionRoot::SetServices(DefaultSessionServices());
        ServerProcessFixture::TearDown();
        // The store is dropped before the folder it works on is deleted.
        SetProfileStore(nullptr);
        std::filesystem::remove_all(m_profileFolder);
    }

    void SetUpTwoChannels(std::int32_t samples, std::int32_t lines) {
        test_support::Put(m_recording.get(), "ScanMode", platform::Variant("Plane"));
        test_support::Put(m_recording.get(), "SamplesPerLine", platform::Variant(samples));
        test_support::Put(m_recording.get(), "LinesPerPlane", platform::Variant(lines));
        // A fatal failure inside the helper ends only the helper; the wrapper makes this method
        // return too. Callers need the same wrapper to stop their test.
        ASSERT_NO_FATAL_FAILURE(test_support::AddScanTrack(*m_recording));
    }

    template <class... A>
    platform::ComPtr<platform::IDispatch> Object(platform::DispId member, A&&... args) {
        auto result = platform::callMethod(m_session, member, std::forward<A>(args)...);
        EXPECT_TRUE(result.ok()) << member << ": " << result.error().message;
        // A failed call is recorded by the EXPECT and yields null, as does a result that is no
        // object, so callers check the pointer.
        return result ? result->toDispatch().valueOr(platform::ComPtr<platform::IDispatch>())
                      : platform::ComPtr<platform::IDispatch>();
    }
    template <class... A>
    std::int16_t Short(platform::DispId member, A... arguments) {
        // 99 stands for a call without a short result; it cannot be mistaken for 0 or -1, the two
        // automation truth values.
        return platform::callMethod(m_session, member, arguments...)->toI2().valueOr(99);
    }
    bool IsScanning() { return platform::callMethod(m_session, kIsScanning)->toI2().valueOr(0); }
    bool WaitUntilIdle() {
        // Waiting through the queue lets the posted stop notice run on this thread; a plain sleep
        // would hold it back. Both the session and the recording must report the end.
        return platform::uiQueue().runUntil(
            [&] { return !IsScanning() && !m_recording->IsHardwareScanning(); }, kServerWaitMs);
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_errors.boxes())
            texts.push_back(box.text);
        return texts;
    }

    // Declared before the registration that refers to it, so it is built first and destroyed last.
    testing::FakeErrorBoxHost m_errors;
    CErrorHostRegistration m_errorRegistration{m_errors, platform::uiQueue()};
    std::filesystem::path m_profileFolder;
    platform::ComPtr<platform::IDispatch> m_mavik;
    platform::ComPtr<COstraSessionRoot> m_root;
    platform::ComPtr<platform::IDispatch> m_session;
    platform::ComPtr<COleRecording> m_recording;
};

} // namespace ostra::testing
