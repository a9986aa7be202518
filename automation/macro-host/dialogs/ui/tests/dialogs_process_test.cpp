// The server's small dialogs on the real servers: the automation server as the program starts it
// with these dialogs, the data server in this process and the hardware control program in a
// process of its own on the offline instrument. The boot dialog logs in on the offline instrument
// (or not at all), and the Tools object's colour choice opens the palette on the data server's
// predefined colours.
#include <automation/macro-host/dialogs/ui/boot_dialog.h>
#include <automation/macro-host/dialogs/ui/channel_color_popup_dialog.h>
#include <automation/macro-host/dialogs/ui/qt_server_dialogs.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <automation/interface/kyr7_tools_rows.h>
#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/root/kyr.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/automation/dispatch_client.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/owner_draw_button.h>

#include <gtest/gtest.h>

namespace kyr7vba {
namespace {

using test_support::OnceOpen;

class DialogsProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        ASSERT_TRUE(
            m_server.InitInstance({&m_ui,
                                   &m_dialogs,
                                   {},
                                   std::make_shared<platform::RegistryStore>(m_folder.path()),
                                   nullptr}));
        ASSERT_TRUE(m_server.Root()->Initialize());
    }
    void TearDown() override {
        m_server.ExitInstance();
        m_dataServer.ExitInstance();
        ServerProcessFixture::TearDown();
    }
    CKyr& Root() { return *m_server.Root(); }

    platform::testing::TempFolder m_folder;
    ostra::testing::SilentDataServerHost m_dataServerHost;
    ostra::CDataServerApp m_dataServer;
    test_support::RecordingUi m_ui;
    CKyr7VbaServer m_server;
    CServerDialogServices m_services{m_server};
    CQtServerDialogs m_dialogs{m_services};
};

TEST_F(DialogsProcessTest, BootDummyLogsInOnTheOfflineInstrumentAndCancelLogsNothingIn) {
    CBootDialog cancelled(m_services, nullptr);
    OnceOpen<CBootDialog>(
        [](CBootDialog& open) { Control<CKyrButtonCtrl>(open, kBootCancelId)->click(); });
    EXPECT_EQ(cancelled.DoModal(), platform::IDCANCEL);
    EXPECT_FALSE(Root().IsLoggedIn());

    CBootDialog dummy(m_services, nullptr);
    OnceOpen<CBootDialog>(
        [](CBootDialog& open) { Control<CKyrButtonCtrl>(open, kBootDummyId)->click(); });
    EXPECT_EQ(dummy.DoModal(), platform::IDOK);
    EXPECT_TRUE(Root().IsLoggedIn());
    EXPECT_TRUE(Root().GetIsDummyBooted());
    EXPECT_TRUE(Root().Logout());
}

TEST_F(DialogsProcessTest, TheToolsColourChoiceShowsTheDataServersColoursAndAnswersThePress) {
    ASSERT_TRUE(Root().Login(1));
    const platform::ComPtr<platform::IDispatch> tools = Root().NewToolsObject();
    ASSERT_TRUE(tools);
    const platform::ComPtr<platform::IDispatch> table = m_services.ChannelColorTable();
    ASSERT_TRUE(table);
    const std::int32_t count =
        platform::call<ostra::IOlePredefinedChannelColors::Count>(table).valueOr(-1);
    ASSERT_GT(count, 1);
    ASSERT_LE(count, kPaletteButtonCount);
    const std::int32_t second =
        platform::call<ostra::IOlePredefinedChannelColors::Value>(table, 1).valueOr(-1);

    int enabled = 0;
    OnceOpen<CChannelColorPopupDialog>([&](CChannelColorPopupDialog& open) {
        for (int i = 0; i < kPaletteButtonCount; ++i)
            enabled += Control<QWidget>(open, kPaletteFirstButtonId + i)->isEnabled() ? 1 : 0;
        Control<platform::OwnerDrawButton>(open, kPaletteFirstButtonId + 1)->click();
    });
    platform::Variant success(std::int16_t{0});
    auto chosen = platform::invokeDispatch(
        tools.get(), IKyr7Tools::SelectChannelColor.id, platform::InvokeKind::Method,
        platform::makeArgs(platform::Variant(100), platform::Variant(100),
                           platform::Variant::byRef(success)));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(enabled, count);
    EXPECT_EQ(chosen->toI4().valueOr(-1), second);
    EXPECT_NE(success.toI4().valueOr(0), 0);
    EXPECT_TRUE(Root().Logout());
}

} // namespace
} // namespace kyr7vba
