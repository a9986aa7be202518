// The session's hardware members as a client calls them, with the hardware control program in a
// process of its own: Mavik hands out a new hardware document on every call, all on the one
// hardware tree the session booted, and Reboot reaches the signal processor only through a bound
// scan set-up.
#include <data-server/module/tests/silent_data_server_host.h>

#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/interface/iostra_interface.h>
#include <data-server/module/data_server_app.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;

class SessionHardwareMembersTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(app.InitInstance(&host));
        auto created = platform::createObject(kOstraDocumentProgId);
        ASSERT_TRUE(created.ok()) << created.error().message;
        session = *created;
    }
    void TearDown() override {
        session.reset();
        app.ExitInstance();
        ServerProcessFixture::TearDown();
    }

    testing::SilentDataServerHost host;
    CDataServerApp app;
    ComPtr<IDispatch> session;
};

TEST_F(SessionHardwareMembersTest, EachMavikCallIsANewClientOfTheOneBootedTree) {
    EXPECT_FALSE(platform::call<IOstra::Mavik>(session).valueOr(nullptr)) << "no scan set-up";
    EXPECT_EQ(platform::call<IOstra::Reboot>(session).valueOr(99), 0);

    ASSERT_EQ(platform::call<IOstra::Login>(session).valueOr(0), -1);
    ASSERT_EQ(platform::call<IOstra::BootHardware>(session, std::int16_t{1}).valueOr(0), -1)
        << ::testing::PrintToString(host.shown);
    const ComPtr<IDispatch> first = platform::call<IOstra::Mavik>(session).valueOr(nullptr);
    const ComPtr<IDispatch> second = platform::call<IOstra::Mavik>(session).valueOr(nullptr);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    const std::int32_t mode = platform::call<mavik::IMavik::lBootMode>(first).valueOr(-1);
    EXPECT_NE(mode, 0) << "the tree the session booted";
    EXPECT_EQ(platform::call<mavik::IMavik::lBootMode>(second).valueOr(-1), mode);

    EXPECT_EQ(platform::call<IOstra::Reboot>(session).valueOr(99), -1);
    EXPECT_EQ(platform::call<IOstra::Logout>(session).valueOr(0), -1);
    EXPECT_EQ(platform::call<mavik::IMavik::lBootMode>(first).valueOr(-1), 0)
        << "a client's document sees the tree shut down with the session";
}

} // namespace
} // namespace ostra
