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

#include <cmath>
#include <limits>
#include <string>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::remote::MessageKind;

// IOstra
constexpr platform::DispId kLogin = 3;
// The client calls by number, so each constant must equal the id the session serves for that
// member; a wrong one would reach another member or none.
constexpr platform::DispId kRootRecording = 12;
constexpr platform::DispId kRecordingDocuments = 13;
constexpr platform::DispId kActiveRecordingDocument = 14;
constexpr platform::DispId kMruDatabases = 15;
constexpr platform::DispId kSetMarker = 79;
constexpr platform::DispId kRootBleach = 80;
constexpr platform::DispId kScanVerticalPlaneAndSelectRange = 19;
constexpr platform::DispId kGetSelectedUpperPosition = 57;
constexpr platform::DispId kSetSelectedUpperPosition = 58;
constexpr platform::DispId kMakeNewImageDocument = 114;
constexpr platform::DispId kIsScanning = 84;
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
        // Written before the server starts, because the session takes its list from the profile at
        // its start. Only the first place is filled.
        ASSERT_TRUE(
            WriteProfileStringValue("Recent Database File List", "Database1", "/data/cells.mdb"));
        // This process lets go of the registry folder before the server is started on the same
        // one.
        SetProfileStore(nullptr);
        m_connection = m_server.Start(SESSION_COLORS_SERVER, registry);
        ASSERT_TRUE(m_connection) << "the server did not start";
        // The server makes a new session for this name and creates its document templates before
        // handing it over.
        auto session = m_connection->requestObject(MessageKind::CreateObject, "Ostra.Document");
        ASSERT_TRUE(session.ok()) << session.error().message;
        m_session = *session;
    }
    void TearDown() override {
        // The session is released while the server still runs, and only then is the server told to
        // end.
        m_session.reset();
        EXPECT_TRUE(m_server.Stop()) << "the server did not end cleanly";
    }

    // Calls a member and returns its object. A failed call is reported as a test failure and also
    // gives null, so EXPECT_FALSE on the result passes cleanly only when the call succeeded and
    // the session answered null.
    template <class... A>
    ComPtr<IDispatch> Object(platform::DispId member, A... arguments) {
        auto result = platform::callMethod(m_session, member, arguments...);
        EXPECT_TRUE(result.ok()) << member << ": " << result.error().message;
        return result ? result->toDispatch().valueOr(ComPtr<IDispatch>()) : ComPtr<IDispatch>();
    }

    // Members are destroyed from the last to the first: the session and the connection go before
    // the server, and the folder with the registry goes after it.
    testing::TempFolder m_folder;
    testing::ServedProcess m_server;
    std::shared_ptr<platform::remote::Connection> m_connection;
    ComPtr<IDispatch> m_session;
};

TEST_F(SessionObjectsInAnotherProcess, TheRecordingExistsFromLoginOnAndStaysTheSame) {
    EXPECT_FALSE(Object(kRootRecording));
    // A successful login answers -1, the automation TRUE; the fallback 0 makes an answer of
    // another type fail as well.
    ASSERT_EQ(platform::callMethod(m_session, kLogin)->toI2().valueOr(0), -1);
    const ComPtr<IDispatch> first = Object(kRootRecording);
    ASSERT_TRUE(first);
    ASSERT_EQ(platform::callMethod(m_session, kLogin)->toI2().valueOr(0), -1);
    const ComPtr<IDispatch> second = Object(kRootRecording);
    // Comparing pointers works across the process boundary because the connection gives the same
    // proxy for the same remote object, as long as `first` holds it.
    EXPECT_EQ(first.get(), second.get()) << "a second login made a second scan set-up";
    // It is the scan set-up, IOleRecording (Copy is its member 54).
    EXPECT_EQ(platform::dispIdOfName(first.get(), "copy").valueOr(-1), 54);
}

TEST_F(SessionObjectsInAnotherProcess, RecentDatabasesListEveryPlaceAndDetachWithTheSession) {
    const ComPtr<IDispatch> recent = Object(kMruDatabases);
    ASSERT_TRUE(recent);
    // The count is the number of places, 5, not of databases: the one path written in SetUp is at
    // place 0 and the others answer an empty string.
    EXPECT_EQ(platform::callMethod(recent, kMruCount)->toI4().valueOr(-1), 5);
    EXPECT_EQ(platform::callMethod(recent, kMruItem, std::int32_t{0})->toString().valueOr("?"),
              "/data/cells.mdb");
    EXPECT_EQ(platform::callMethod(recent, kMruItem, std::int32_t{1})->toString().valueOr("?"), "");
    EXPECT_EQ(Object(kMruDatabases).get(), recent.get());

    // The client drops the session but keeps the list. The list object still answers, now with no
    // places and an empty string where the path was.
    m_session.reset();
    EXPECT_EQ(platform::callMethod(recent, kMruCount)->toI4().valueOr(-1), 0);
    EXPECT_EQ(platform::callMethod(recent, kMruItem, std::int32_t{0})->toString().valueOr("?"), "");
}

TEST_F(SessionObjectsInAnotherProcess, DocumentObjectsAreNullWithoutDocuments) {
    // No login comes first. Object also checks that each call succeeded, so these are null answers
    // and not errors.
    EXPECT_FALSE(Object(kRecordingDocuments));
    EXPECT_FALSE(Object(kActiveRecordingDocument));
}

// Hostile arguments across the process boundary: numbers that are not finite, counts at the
// ends of their range and values of the wrong type. The session answers each call, FALSE, null
// or an automation error, and stays usable.
TEST_F(SessionObjectsInAnotherProcess, HostileArgumentsGetAnAnswerAndLeaveTheSessionUsable) {
    // After the login the session has its recording, so the calls below are not turned down merely
    // for lack of one.
    ASSERT_EQ(platform::callMethod(m_session, kLogin)->toI2().valueOr(0), -1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();

    EXPECT_FALSE(Object(kScanVerticalPlaneAndSelectRange, nan, inf, -inf));
    // The call itself succeeds although the value is refused; only reading the position back shows
    // that NaN was not stored.
    ASSERT_TRUE(platform::callMethod(m_session, kSetSelectedUpperPosition, nan).ok());
    const auto upper = platform::callMethod(m_session, kGetSelectedUpperPosition);
    ASSERT_TRUE(upper.ok());
    // NaN is the fallback too, so an answer that is no number fails here like a stored NaN.
    EXPECT_FALSE(std::isnan(upper->toR8().valueOr(nan))) << "the refused value was not kept";
    EXPECT_FALSE(
        Object(kMakeNewImageDocument, kHuge, kHuge, kHuge, kHuge, kHuge, kLow, std::int16_t{-1}));
    // The fallback 99 keeps a real FALSE, which is 0, apart from an answer that could not be
    // converted.
    EXPECT_EQ(platform::callMethod(m_session, kSetMarker, kLow)->toI2().valueOr(99), 0);
    EXPECT_EQ(platform::callMethod(m_session, kRootBleach, kHuge)->toI2().valueOr(99), 0);
    // A string where a number is due is an automation error, unlike the numbers out of range
    // above, which get FALSE.
    const auto wrongType = platform::callMethod(m_session, kRootBleach, std::string("first"));
    ASSERT_FALSE(wrongType.ok());
    EXPECT_EQ(wrongType.error().code, platform::DISP_E_TYPEMISMATCH);
    const auto tooMany = platform::callMethod(m_session, kIsScanning, std::int32_t{1});
    ASSERT_FALSE(tooMany.ok());
    EXPECT_EQ(tooMany.error().code, platform::DISP_E_BADPARAMCOUNT);

    // The same member without the surplus argument answers normally, and the recording is still
    // there.
    EXPECT_EQ(platform::callMethod(m_session, kIsScanning)->toI2().valueOr(99), 0);
    EXPECT_TRUE(Object(kRootRecording));
}

} // namespace
} // namespace ostra
