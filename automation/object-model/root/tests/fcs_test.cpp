// The root's connection to the correlation module against a scripted module document: created
// only on a system with a correlation unit, given the event object and the root, every event
// forwarded with the module's errors swallowed, and released once.
#include <automation/object-model/root/kyr.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/events/system_event_record.h>
#include <automation/object-model/root/tests/message_ui.h>
#include <automation/object-model/root/tests/scripted_servers.h>

#include <correlation-module/interface/fcs_doc_interface.h>

#include <hardware-control/interface/system_info_interface.h>

#include <platform/automation/class_registry.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeServerObject;
using Doc = fluctor::IFcsDoc;

// Runs the root against a module document that the test scripts and watches. SetUp registers a
// factory for the module's ProgID that counts its uses and hands out m_document, so Initialize
// creates the module through the ordinary class registry. Tests call WithCorrelationUnit first if
// the system should report a unit, then Initialize, ForwardToCorrelationModule and UnInitialize.
// The document writes its calls to the log it shares with the scripted servers, and the tests
// clear that log between phases to see one phase alone.
class FcsConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            m_app->InitInstance(std::make_shared<platform::RegistryStore>(m_folder.path())));
        ASSERT_TRUE(platform::classRegistry()
                        .registerClass(fluctor::kFcsDocProgId, fluctor::kFcsDocClassId,
                                       platform::Instancing::MultipleUse,
                                       [this]() -> platform::Expected<ComPtr<platform::IUnknown>> {
                                           ++m_created;
                                           // The count has already gone up here, so an attempt
                                           // that fails is counted too and a test can tell "tried
                                           // and failed" (1) from "not tried" (0).
                                           if (m_moduleFails)
                                               return platform::automationError(
                                                   platform::E_FAIL, "the module did not load");
                                           return ComPtr<platform::IUnknown>(m_document);
                                       })
                        .ok());
        m_root = CKyr::Create({m_app, &m_ui, nullptr, nullptr, {}});
        ASSERT_TRUE(m_root);
    }
    // The factory holds a pointer to this fixture, so it is revoked before the fixture goes; left
    // registered, it would point at a destroyed object.
    void TearDown() override {
        // The logged calls hold the root and the event object.
        m_servers.log->clear();
        m_root.reset();
        (void)platform::classRegistry().revokeClass(fluctor::kFcsDocProgId);
        m_app->ExitInstance();
    }
    void WithCorrelationUnit() {
        m_servers.system->values[mavik::ISystemInfo::bIsFCS.id] = Variant(std::int16_t{-1});
    }
    std::vector<DispId> DocumentCalls() const {
        std::vector<DispId> ids;
        for (const auto& call : m_document->callsTo())
            ids.push_back(call.id);
        return ids;
    }
    // The kind stays at the record's default. The 7 is there to be recognised: it must come out as
    // the second argument of ThrowEvent.
    static SystemEventRecord Plain(std::int32_t event) {
        SystemEventRecord record;
        record.EventNr = event;
        record.Param = Variant(std::int32_t{7});
        return record;
    }

    platform::testing::TempFolder m_folder;
    platform::MessageQueue m_queue;
    std::shared_ptr<CKyr7VbaApp> m_app = CKyr7VbaApp::Create(m_queue);
    test_support::MessageUi m_ui;
    test_support::ScriptedServers m_servers;
    // Built on the log of m_servers, so it has to stay declared below it: members are initialized
    // in the order of their declaration.
    ComPtr<FakeServerObject> m_document =
        platform::makeCom<FakeServerObject>(m_servers.log, "FcsDoc");
    int m_created = 0;
    bool m_moduleFails = false;
    ComPtr<CKyr> m_root;
};

TEST_F(FcsConnectionTest, WithoutACorrelationUnitNoModuleIsCreatedAndNoEventForwarded) {
    ASSERT_TRUE(m_root->Initialize());
    EXPECT_EQ(m_created, 0);
    EXPECT_EQ(m_root->FluctorDispatch(), nullptr);
    // Forwarding without a module is a permitted call that does nothing, so callers need not ask
    // first whether a module is connected.
    m_root->ForwardToCorrelationModule(Plain(205));
    EXPECT_TRUE(DocumentCalls().empty());
}

TEST_F(FcsConnectionTest, TheModuleGetsTheEventObjectThenTheRootAndEveryEventAfterwards) {
    WithCorrelationUnit();
    ASSERT_TRUE(m_root->Initialize());
    EXPECT_EQ(m_created, 1);
    EXPECT_EQ(m_root->FluctorDispatch().get(), static_cast<IDispatch*>(m_document.get()));
    const auto calls = m_document->callsTo();
    // The order counts: the event object is handed over before the root. As an ASSERT it also
    // guarantees the two entries that calls[0] and calls[1] read below.
    ASSERT_EQ(DocumentCalls(),
              (std::vector<DispId>{Doc::SetEventHandler.id, Doc::SetKyrObject.id}));
    EXPECT_EQ(calls[0].args.at(0).toDispatch().valueOr(nullptr).get(),
              static_cast<IDispatch*>(m_app->EventObject().get()));
    EXPECT_EQ(calls[1].args.at(0).toDispatch().valueOr(nullptr).get(),
              static_cast<IDispatch*>(m_root.get()));

    // Drops the two connecting calls, so that the comparison below sees just the two forwarded
    // events.
    m_servers.log->clear();
    m_root->ForwardToCorrelationModule(Plain(205));
    SystemEventRecord property = Plain(16);
    // The kind chooses the module's member: this record goes to ThrowPropertyEvent, with the
    // object name and property number as its second and third arguments, while the plain one goes
    // to ThrowEvent.
    property.kind = SystemEventKind::Property;
    property.ObjectName = "Track1";
    property.PropertyNr = 4;
    m_root->ForwardToCorrelationModule(property);
    const auto forwarded = m_document->callsTo();
    ASSERT_EQ(DocumentCalls(),
              (std::vector<DispId>{Doc::ThrowEvent.id, Doc::ThrowPropertyEvent.id}));
    EXPECT_EQ(forwarded[0].args.at(0).toI4().valueOr(0), 205);
    EXPECT_EQ(forwarded[0].args.at(1).toI4().valueOr(0), 7);
    EXPECT_EQ(forwarded[1].args.at(1).toString().valueOr(""), "Track1");
    EXPECT_EQ(forwarded[1].args.at(2).toI4().valueOr(0), 4);

    // The module's failure stays inside.
    m_document->raising.insert(Doc::ThrowEvent.id);
    EXPECT_NO_THROW(m_root->ForwardToCorrelationModule(Plain(205)));
}

TEST_F(FcsConnectionTest, TheReleaseTakesTheEventObjectAndTheRootBackOnce) {
    WithCorrelationUnit();
    ASSERT_TRUE(m_root->Initialize());
    m_servers.log->clear();
    ASSERT_TRUE(m_root->UnInitialize());
    const auto calls = m_document->callsTo();
    ASSERT_EQ(DocumentCalls(),
              (std::vector<DispId>{Doc::ReleaseEventHandler.id, Doc::SetKyrObject.id}));
    // The root is taken back through the member that handed it over, called with a null object
    // this time.
    EXPECT_EQ(calls[1].args.at(0).toDispatch().valueOr(nullptr), nullptr);
    EXPECT_EQ(m_root->FluctorDispatch(), nullptr);

    m_servers.log->clear();
    // A second release still reports success, but makes no call to the module.
    ASSERT_TRUE(m_root->UnInitialize());
    m_root->ForwardToCorrelationModule(Plain(205));
    EXPECT_TRUE(DocumentCalls().empty()) << "released once, and nothing is forwarded after";
}

TEST_F(FcsConnectionTest, AModuleThatCannotBeCreatedLeavesTheRootWorkingWithoutIt) {
    WithCorrelationUnit();
    m_moduleFails = true;
    EXPECT_TRUE(m_root->Initialize());
    // One creation was tried and failed, yet Initialize succeeded: the module is optional to the
    // root.
    EXPECT_EQ(m_created, 1);
    EXPECT_EQ(m_root->FluctorDispatch(), nullptr);
    m_root->ForwardToCorrelationModule(Plain(205));
    EXPECT_TRUE(DocumentCalls().empty());
}

TEST_F(FcsConnectionTest, AModuleThatRaisesWhileConnectingIsLetGo) {
    WithCorrelationUnit();
    // SetEventHandler comes first and succeeds, so the failure strikes a half-made connection. The
    // root must then drop the document instead of keeping one that knows the events but not the
    // root.
    m_document->raising.insert(Doc::SetKyrObject.id);
    EXPECT_TRUE(m_root->Initialize());
    EXPECT_EQ(m_root->FluctorDispatch(), nullptr);
}

} // namespace
} // namespace kyr7vba
