// A session's channel colours as a client in another process uses them: the object from
// IOstra.PredefinedChannelColors, every member by DISPID and by name, and the object held after
// the client let its session go.
#include <data-server/core/tests/temp_folder.h>
#include <data-server/options/tests/served_process.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>
#include <platform/automation/remote/connection.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::remote::Connection;
using platform::remote::MessageKind;

constexpr platform::DispId kPredefinedChannelColors = 73; // IOstra

// Starts a server process for each test, asks it for a session and holds that session's colour
// object, so the calls below cross a process boundary.
class PredefinedChannelColorsInAnotherProcess : public ::testing::Test {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        m_connection =
            m_server.Start(SESSION_COLORS_SERVER, (m_folder.path() / "registry").string());
        ASSERT_TRUE(m_connection) << "the server did not start";
        auto session = m_connection->requestObject(MessageKind::CreateObject, "Ostra.Document");
        ASSERT_TRUE(session.ok()) << session.error().message;
        m_session = *session;
        auto colors = platform::callMethod(m_session, kPredefinedChannelColors);
        ASSERT_TRUE(colors.ok()) << colors.error().message;
        // A result that is not an object becomes an empty pointer, which the next line catches.
        m_colors = colors->toDispatch().valueOr(ComPtr<IDispatch>());
        ASSERT_TRUE(m_colors);
    }
    void TearDown() override {
        // Both remote references are let go before the server is asked to stop.
        m_colors.reset();
        m_session.reset();
        EXPECT_TRUE(m_server.Stop()) << "the server did not end cleanly";
    }

    std::int32_t Count() { return platform::callMethod(m_colors, 1)->toI4().valueOr(-99); }
    std::int32_t Value(std::int32_t index) {
        // Value is a property with an index, counted from 0; the fallback -99 is none of the
        // expected colours.
        return platform::getProperty(m_colors, 2, index)->toI4().valueOr(-99);
    }

    // Declared before the server, so the folder is removed only after the server object is gone.
    testing::TempFolder m_folder;
    testing::ServedProcess m_server;
    std::shared_ptr<Connection> m_connection;
    ComPtr<IDispatch> m_session;
    ComPtr<IDispatch> m_colors;
};

TEST_F(PredefinedChannelColorsInAnotherProcess, EveryMemberWorksByDispid) {
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(Value(1), 0x0000FF);
    EXPECT_EQ(Value(4), 0xFFFFFF);
    // AddNew returns the index of the new colour: with five colours at 0 to 4 that is 5.
    EXPECT_EQ(platform::callMethod(m_colors, 3, std::int32_t{0x010203})->toI4().valueOr(-99), 5);
    EXPECT_EQ(Value(5), 0x010203);
    ASSERT_TRUE(platform::putProperty(m_colors, 2, std::int32_t{5}, std::int32_t{0x040506}).ok());
    EXPECT_EQ(Value(5), 0x040506);
    // Writing to a predefined colour reports success but changes nothing, whereas the added colour
    // at index 5 did take its new value.
    ASSERT_TRUE(platform::putProperty(m_colors, 2, std::int32_t{2}, std::int32_t{0x040506}).ok());
    EXPECT_EQ(Value(2), 0x00FF00);
    ASSERT_TRUE(platform::callMethod(m_colors, 5).ok()); // the editor adds 0xABCDEF
    EXPECT_EQ(Count(), 7);
    EXPECT_EQ(Value(6), 0xABCDEF);
    // Removing an added colour answers -1, automation's true, while predefined colour 1 is refused
    // with 0. Each fallback differs from the expected answer, so a failed conversion cannot pass.
    EXPECT_EQ(platform::callMethod(m_colors, 4, std::int32_t{5})->toI2().valueOr(0), -1);
    EXPECT_EQ(platform::callMethod(m_colors, 4, std::int32_t{1})->toI2().valueOr(-99), 0);
    EXPECT_EQ(Count(), 6);
    // Removal closes the gap: the editor's colour moves from index 6 to 5.
    EXPECT_EQ(Value(5), 0xABCDEF);
}

TEST_F(PredefinedChannelColorsInAnotherProcess, MembersAreFoundByNameInAnyCase) {
    const std::pair<const char*, platform::DispId> names[] = {
        {"count", 1}, {"VALUE", 2}, {"AddNew", 3}, {"remove", 4}, {"ColorDialogBox", 5}};
    // Lower, upper and mixed case must all lead to the same DISPIDs that the test above uses as
    // numbers.
    for (const auto& [name, id] : names)
        EXPECT_EQ(platform::dispIdOfName(m_colors.get(), name).valueOr(-1), id) << name;
    EXPECT_EQ(platform::dispIdOfName(m_session.get(), "predefinedchannelcolors").valueOr(-1),
              kPredefinedChannelColors);
}

TEST_F(PredefinedChannelColorsInAnotherProcess, AnObjectHeldAfterItsSessionWentFailsCleanly) {
    // Lets go of the session alone; the colour object is still held here, and a call on it must
    // come back with an error.
    m_session.reset();
    auto count = platform::callMethod(m_colors, 1);
    ASSERT_FALSE(count.ok());
    EXPECT_EQ(count.error().code, platform::CO_E_OBJNOTCONNECTED);
}

} // namespace
} // namespace ostra
