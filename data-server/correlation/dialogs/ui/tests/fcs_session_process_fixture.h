// A data server session in this process whose hardware is a separate mavik on the offline
// instrument: logged in and booted through "Ostra.Document" with the test's host, its profile in
// a folder of its own; members are called by name as a macro calls them.
#pragma once

#include <data-server/core/profile.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/data_server_app.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace ostra::testing {

// Host must be default constructible, be accepted by InitInstance and keep its messages in a
// container of strings named `shown`.
template <class Host>
class FcsSessionProcess : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        (void)platform::uiQueue().attachToCurrentThread();
        std::string pattern = (std::filesystem::temp_directory_path() / "fcsses-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's writable
        // buffer, and the folder's name is known only afterwards.
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        m_folder = pattern;
        // Set before InitInstance, so the application starts with the test's own profile.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder / "registry"));
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(m_app.InitInstance(&m_host));
        // Dialogs must not wait for a person here. Presets and log are cleared so that nothing
        // carries over from an earlier test.
        platform::setNonInteractive(true);
        platform::clearPresets();
        platform::clearDialogLog();
        auto created = platform::createObject(kOstraDocumentProgId);
        ASSERT_TRUE(created.ok()) << created.error().message;
        m_session = *created;
        // -1 is automation's value for true. A result that cannot be read as a number becomes 0
        // and fails too.
        ASSERT_EQ(Call("Login").toI2().valueOr(0), -1);
        ASSERT_EQ(Call("BootHardware", std::int16_t{1}).toI2().valueOr(0), -1) << LastShown();
    }
    void TearDown() override {
        // The session is null if SetUp stopped early. Otherwise the measurement ends before the
        // logout, and the session is released before the application exits.
        if (m_session) {
            (void)Call("FcsStopMeasureAndWait");
            (void)Call("Logout");
        }
        m_session.reset();
        platform::clearPresets();
        platform::setNonInteractive(false);
        m_app.ExitInstance();
        ServerProcessFixture::TearDown();
        // The registry lies in the folder, so the store is dropped before the folder is removed.
        SetProfileStore(nullptr);
        std::filesystem::remove_all(m_folder);
    }

    template <class... A>
    platform::Variant Call(std::string_view member, A&&... args) {
        auto result = platform::callByName(m_session, member, std::forward<A>(args)...);
        // A failed call marks the test as failed but lets it go on with an empty Variant.
        EXPECT_TRUE(result.ok()) << member << ": " << (result.ok() ? "" : result.error().message);
        return result.ok() ? *result : platform::Variant();
    }
    std::string LastShown() const { return m_host.shown.empty() ? "" : m_host.shown.back(); }

    std::filesystem::path m_folder;
    Host m_host;
    CDataServerApp m_app;
    platform::ComPtr<platform::IDispatch> m_session;
};

} // namespace ostra::testing
