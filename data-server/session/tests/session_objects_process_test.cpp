// The objects a client in another process reaches from its session: the live recording once
// logged in, the recently used databases, and both held after the client let its session go.
#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/options/tests/served_process.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>
#include <platform/automation/remote/connection.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::remote::MessageKind;

// IOstra
constexpr platform::DispId kLogin = 3;
constexpr platform::DispId kRecording = 12;
constexpr platform::DispId kRecordingDocuments = 13;
constexpr platform::DispId kActiveRecordingDocument = 14;
constexpr platform::DispId kMruDatabases = 15;
// IOleMruList
constexpr platform::DispId kMruItem = 1;
constexpr platform::DispId kMruCount = 2;

class SessionObjectsInAnotherProcess : public ::testing::Test {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        const std::string registry = (m_folder.path() / "registry").string();
        // The session reads its recent databases from the profile it starts with.
        SetProfileStore(std::make_shared<platform::RegistryStore>(registry));
        ASSERT_TRUE(
            WriteProfileStringValue("Recent Database File List", "Database1", "/data/cells.mdb"));
        SetProfileStore(nullptr);
        m_connection = m_server.Start(SESSION_COLORS_SERVER, registry);
        ASSERT_TRUE(m_connection) << "the server did not start";
        auto session = m_connection->requestObject(MessageKind::CreateObject, "Ostra.Document");
        ASSERT_TRUE(session.ok()) << session.error().message;
        m_session = *session;
    }
    void TearDown() override {
        m_session.reset();
        EXPECT_TRUE(m_server.Stop()) << "the server did not end cleanly";
    }

    ComPtr<IDispatch> Object(platform::DispId member) {
        auto result = platform::callMethod(m_session, member);
        EXPECT_TRUE(result.ok()) << member << ": " << result.error().message;
        return result ? result->toDispatch().valueOr(ComPtr<IDispatch>()) : ComPtr<IDispatch>();
    }

    testing::TempFolder m_folder;
    testing::ServedProcess m_server;
    std::shared_ptr<platform::remote::Connection> m_connection;
    ComPtr<IDispatch> m_session;
};

TEST_F(SessionObjectsInAnotherProcess, TheRecordingExistsFromLoginOnAndStaysTheSame) {
    EXPECT_FALSE(Object(kRecording));
    ASSERT_EQ(platform::callMethod(m_session, kLogin)->toI2().valueOr(0), -1);
    const ComPtr<IDispatch> first = Object(kRecording);
    ASSERT_TRUE(first);
    ASSERT_EQ(platform::callMethod(m_session, kLogin)->toI2().valueOr(0), -1);
    const ComPtr<IDispatch> second = Object(kRecording);
    EXPECT_EQ(first.get(), second.get()) << "a second login made a second scan set-up";
    // It is the scan set-up, IOleRecording (Copy is its member 54).
    EXPECT_EQ(platform::dispIdOfName(first.get(), "copy").valueOr(-1), 54);
}

TEST_F(SessionObjectsInAnotherProcess, RecentDatabasesListEveryPlaceAndDetachWithTheSession) {
    const ComPtr<IDispatch> recent = Object(kMruDatabases);
    ASSERT_TRUE(recent);
    EXPECT_EQ(platform::callMethod(recent, kMruCount)->toI4().valueOr(-1), 5);
    EXPECT_EQ(platform::callMethod(recent, kMruItem, std::int32_t{0})->toString().valueOr("?"),
              "/data/cells.mdb");
    EXPECT_EQ(platform::callMethod(recent, kMruItem, std::int32_t{1})->toString().valueOr("?"), "");
    EXPECT_EQ(Object(kMruDatabases).get(), recent.get());

    m_session.reset();
    EXPECT_EQ(platform::callMethod(recent, kMruCount)->toI4().valueOr(-1), 0);
    EXPECT_EQ(platform::callMethod(recent, kMruItem, std::int32_t{0})->toString().valueOr("?"), "");
}

TEST_F(SessionObjectsInAnotherProcess, DocumentObjectsAreNullWithoutDocuments) {
    EXPECT_FALSE(Object(kRecordingDocuments));
    EXPECT_FALSE(Object(kActiveRecordingDocument));
}

} // namespace
} // namespace ostra
