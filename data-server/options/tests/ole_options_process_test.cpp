// The options object as a client in another process uses it: every member by DISPID and by
// name, puts of the wrong kind, and the object held after its session ended.
#include "ole_options_members.h"

#include <data-server/core/tests/temp_folder.h>
#include <data-server/interface/ole_options_interface.h>
#include <data-server/options/tests/served_process.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>
#include <platform/automation/remote/connection.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

using namespace ole_options_testing;
using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using platform::remote::Connection;
using platform::remote::MessageKind;

// Calls the options object across a process boundary, so arguments, results and error codes have
// to survive the trip both ways. SetUp starts the server on a registry folder of its own, requests
// the object by class name and keeps it in m_options for the test. A test can also request
// "EndSession", upon which the server detaches the object while this side still holds it. TearDown
// releases the object before it stops the server.
class OleOptionsInAnotherProcess : public ::testing::Test {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        m_connection = m_server.Start(OLE_OPTIONS_SERVER, (m_folder.path() / "registry").string());
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, with
        // m_options empty.
        ASSERT_TRUE(m_connection) << "the server did not start";
        auto object = m_connection->requestObject(MessageKind::CreateObject, kOleOptionsClassName);
        ASSERT_TRUE(object.ok()) << object.error().message;
        m_options = *object;
    }
    void TearDown() override {
        // Released while the server still runs to receive it.
        m_options.reset();
        EXPECT_TRUE(m_server.Stop()) << "the server did not end cleanly";
    }

    testing::TempFolder m_folder;
    testing::ServedProcess m_server;
    std::shared_ptr<Connection> m_connection;
    ComPtr<IDispatch> m_options;
};

TEST_F(OleOptionsInAnotherProcess, EveryMemberAnswersByNameAndDispid) {
    for (const MemberRow& member : kMembers) {
        SCOPED_TRACE(member.name);
        EXPECT_EQ(platform::dispIdOfName(m_options.get(), member.name).valueOr(-1), member.dispid);
        EXPECT_EQ(PutAndReadBack(m_options, member), "");
        // PutAndReadBack left the methods alone, so they are called here. The Is result is not
        // compared, since it depends on the Set methods called before it.
        if (member.kind == Member::IsMethod) {
            EXPECT_TRUE(platform::callMethod(m_options, member.dispid)->toI2().ok());
        } else if (member.kind == Member::Method) {
            EXPECT_TRUE(platform::callMethod(m_options, member.dispid).ok());
        }
    }
    EXPECT_EQ(platform::dispIdOfName(m_options.get(), kStackSizeMicronsAlias).valueOr(-1), 53);
    ASSERT_TRUE(platform::callByName(m_options, "SetInitalRecordsetLast").ok());
    EXPECT_EQ(platform::callByName(m_options, "IsInitalRecordsetsetLast")->toI2().valueOr(0), -1);
}

TEST_F(OleOptionsInAnotherProcess, CallsOfTheWrongShapeFailWithoutHarmingTheObject) {
    EXPECT_EQ(platform::putProperty(m_options, 3, std::string("not a number")).code(),
              platform::DISP_E_TYPEMISMATCH);
    // 1e12 is far above 2147483647, the largest 32-bit count.
    EXPECT_EQ(platform::putProperty(m_options, 79, 1e12).code(), platform::DISP_E_OVERFLOW);
    EXPECT_FALSE(platform::getProperty(m_options, 117).ok());                // no member there
    EXPECT_FALSE(platform::callMethod(m_options, 98, std::int32_t{1}).ok()); // Apply takes nothing
    EXPECT_FALSE(platform::dispIdOfName(m_options.get(), std::string(5000, 'x')).ok());
    // Switch 3 refused a text above; a proper put must still work.
    ASSERT_TRUE(platform::putProperty(m_options, 3, std::int16_t{-1}).ok());
    EXPECT_EQ(platform::getProperty(m_options, 3)->toI2().valueOr(0), -1);
}

TEST_F(OleOptionsInAnotherProcess, AnObjectHeldAfterItsSessionEndedFailsEveryMemberCleanly) {
    // The answer is the same object, now detached; m_options was obtained before that.
    auto ended = m_connection->requestObject(MessageKind::CreateObject, "EndSession");
    ASSERT_TRUE(ended.ok());
    for (const MemberRow& member : kMembers) {
        SCOPED_TRACE(member.name);
        const bool method = member.kind == Member::IsMethod || member.kind == Member::Method;
        auto result = method ? platform::callMethod(m_options, member.dispid)
                             : platform::getProperty(m_options, member.dispid);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().code, platform::CO_E_OBJNOTCONNECTED);
    }
    // The loop only reads properties, so one put is tried as well.
    EXPECT_EQ(platform::putProperty(m_options, 76, std::string("/elsewhere")).code(),
              platform::CO_E_OBJNOTCONNECTED);
}

} // namespace
} // namespace ostra
