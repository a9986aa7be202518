// The root's document members on the real data server, loaded in this process, with the
// hardware control program in a process of its own on the offline instrument: a new image
// document counts among the open documents and comes back by its position, and a dye database
// opened with a statement that writes gives nothing and keeps its dyes.
#include <automation/object-model/root/kyr.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/root/tests/message_ui.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/database/image-database/empty_databases.h>
#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/answers.h>
#include <platform/database/database.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;

// IKyr7 Login 9, MakeNewImageDocument 95, RecordingDocCount 30, OstraRecordingDocObject 104;
// IOstraRecordingDoc GetDimensionX 23, GetDimensionY 24.
constexpr DispId kDocumentLogin = 9, kMakeNewImageDocument = 95, kRecordingDocCount = 30,
                 kOstraRecordingDocObject = 104, kGetDimensionX = 23, kGetDimensionY = 24;
// IKyr7 OpenFluorescenceDatabase 56; IOstraFluorescenseDatabase Count 10.
constexpr DispId kOpenFluorescenceDatabase = 56, kDyeCount = 10;

class RootDocumentMembersProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        ASSERT_TRUE(
            m_app->InitInstance(std::make_shared<platform::RegistryStore>(m_folder.path())));
        m_root = CKyr::Create({m_app, &m_ui, nullptr, nullptr, {}});
        ASSERT_TRUE(m_root);
    }
    void TearDown() override {
        if (m_root)
            (void)m_root->UnInitialize();
        m_root.reset();
        m_app->ExitInstance();
        m_dataServer.ExitInstance();
        ServerProcessFixture::TearDown();
    }

    Variant Invoke(DispId id, InvokeKind kind, std::vector<Variant> args) {
        auto answer = platform::invokeDispatch(m_root.get(), id, kind, std::move(args));
        EXPECT_TRUE(answer) << "DISPID " << id << ": " << answer.error().message;
        return answer.valueOr(Variant());
    }
    static std::int32_t Dimension(const ComPtr<IDispatch>& document, DispId id) {
        return platform::callMethod(document, id).valueOr(Variant()).toI4().valueOr(-1);
    }

    platform::testing::TempFolder m_folder;
    ostra::testing::SilentDataServerHost m_dataServerHost;
    ostra::CDataServerApp m_dataServer;
    platform::MessageQueue m_queue;
    std::shared_ptr<CKyr7VbaApp> m_app = CKyr7VbaApp::Create(m_queue);
    test_support::MessageUi m_ui;
    ComPtr<CKyr> m_root;
};

TEST_F(RootDocumentMembersProcessTest, ANewImageDocumentCountsAndComesBackByItsPosition) {
    ASSERT_TRUE(Invoke(kDocumentLogin, InvokeKind::Method, {Variant(std::int16_t{-1})})
                    .toBool()
                    .valueOr(false));
    const std::int32_t before =
        Invoke(kRecordingDocCount, InvokeKind::Method, {}).toI4().valueOr(-1);
    ASSERT_GE(before, 0);

    // 24 x 16 pixels, one plane, one time point, one 8-bit channel, without a window.
    ComPtr<IDispatch> made = Invoke(kMakeNewImageDocument, InvokeKind::Method,
                                    {Variant(24), Variant(16), Variant(1), Variant(1), Variant(1),
                                     Variant(1), Variant(std::int16_t{0})})
                                 .toDispatch()
                                 .valueOr(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Dimension(made, kGetDimensionX), 24);
    EXPECT_EQ(Invoke(kRecordingDocCount, InvokeKind::Method, {}).toI4().valueOr(-1), before + 1);

    Variant success;
    std::vector<Variant> args;
    args.emplace_back(before);
    args.push_back(Variant::byRef(success));
    ComPtr<IDispatch> found =
        Invoke(kOstraRecordingDocObject, InvokeKind::PropertyGet, std::move(args))
            .toDispatch()
            .valueOr(nullptr);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(success.toI4().valueOr(-1), 1);
    EXPECT_EQ(Dimension(found, kGetDimensionX), 24);
    EXPECT_EQ(Dimension(found, kGetDimensionY), 16);
}

TEST_F(RootDocumentMembersProcessTest, ADyeQueryThatWritesGivesNothingAndKeepsTheDyes) {
    ASSERT_TRUE(Invoke(kDocumentLogin, InvokeKind::Method, {Variant(std::int16_t{-1})})
                    .toBool()
                    .valueOr(false));
    const std::string path = (m_folder.path() / "dyes.mdb").string();
    ASSERT_TRUE(ostra::EnsureDatabaseFile(path.c_str(), ostra::kFluorescenceDatabase));
    {
        auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db->execute("INSERT INTO [Dyes] ([Name]) VALUES ('FITC'), ('DAPI')").ok());
    }
    const auto open = [&](const char* sql) {
        return Invoke(kOpenFluorescenceDatabase, InvokeKind::Method, {Variant(path), Variant(sql)})
            .toDispatch()
            .valueOr(nullptr);
    };
    for (const char* sql : {"DELETE FROM [Dyes]", "UPDATE [Dyes] SET [Name] = 'x'",
                            "WITH [gone] AS (SELECT 1) DELETE FROM [Dyes]"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(open(sql), nullptr);
    }
    const ComPtr<IDispatch> dyes = open("SELECT * FROM [Dyes]");
    ASSERT_NE(dyes, nullptr);
    EXPECT_EQ(platform::callMethod(dyes, kDyeCount).valueOr(Variant()).toI4().valueOr(-1), 2);
}

} // namespace
} // namespace kyr7vba
