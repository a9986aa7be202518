// The automation face of a correlation document, called as a client does: by DISPID and by name,
// on a live document and after it went.
#include <data-server/correlation/model/ole_fcs_document.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/tests/fcs_document_test_support.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/mapping/tests/private_runtime_folder.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using testing::FakeFcsSession;
using testing::RegisteredFakeHost;

// Each test starts with an open document and its automation object. Members are destroyed in
// reverse order, so the reference in m_face goes first and the template goes before the session it
// points to.
class OleFcsDocumentTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void SetUp() override {
        PrivateRuntimeFolderTest::SetUp();
        platform::uiQueue().attachToCurrentThread();
        m_document = m_template.CreateFcsDocument();
        ASSERT_NE(m_document, nullptr);
        ASSERT_TRUE(m_document->OpenWindow(0, true));
        m_face = m_document->GetAutomationObject();
        ASSERT_NE(m_face, nullptr);
    }

    RegisteredFakeHost m_app;
    FakeFcsSession m_session;
    CFcsDocTemplate m_template{&m_session};
    // Not deleted by the tests. After CloseWindow a test may only hand on the pointer value, not
    // call through it.
    CFcsDocument* m_document = nullptr;
    ComPtr<IDispatch> m_face;
};

// Walks the whole published row table, so a row that is renamed or renumbered on one side only
// fails here under its own name.
TEST_F(OleFcsDocumentTest, NamesAndNumbersReachTheSameMembers) {
    for (const auto* row : kIOleFcsDocumentRows) {
        SCOPED_TRACE(row->name);
        const auto id = platform::dispIdOfName(m_face.get(), row->name);
        ASSERT_TRUE(id);
        EXPECT_EQ(*id, row->id);
    }
    EXPECT_EQ(m_document->GetAutomationObject(), m_face) << "one face per document";
}

// The set holds the curves 0 and 1, so index 1 is the last valid one and index 2 the first beyond
// the end.
TEST_F(OleFcsDocumentTest, MeasureParametersOfACurveByIndex) {
    ASSERT_TRUE(m_document->GetDataPipe().AddDataSet(1, 1, 1, 2, 1)); // gi 0-1
    ASSERT_TRUE(m_document->GetDataPipe().SetMethodName(-1, "Beads in buffer"));

    const auto byNumber =
        platform::callMethod(m_face, IOleFcsDocument::FcsMeasureParameters.id, std::int32_t{1});
    ASSERT_TRUE(byNumber);
    // Two things can fail separately: the conversion to a dispatch pointer, and the pointer being
    // null.
    const auto parameters = byNumber->deref().toDispatch();
    ASSERT_TRUE(parameters && *parameters);
    const auto name = platform::callByName(*parameters, "MethodName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->deref().toString().valueOr(std::string()), "Beads in buffer");

    // An index past the end is still a successful call. It yields no object, and no message box
    // appears.
    const auto none = platform::callByName(m_face, "FcsMeasureParameters", std::int32_t{2});
    ASSERT_TRUE(none);
    const auto nothing = none->deref().toDispatch();
    EXPECT_TRUE(!nothing || !*nothing) << "no curve 2";
    EXPECT_TRUE(m_app.host.boxes().empty());
}

// The face outlives its document here: m_face still holds a reference, so calls arrive after the
// document has gone.
TEST_F(OleFcsDocumentTest, CloseWindowClosesTheDocumentAndLaterCallsReportNoAccess) {
    const auto closed = platform::callByName(m_face, "CloseWindow");
    ASSERT_TRUE(closed);
    // Automation's true is -1. The fallback 0 makes a failed conversion fail the test, and the
    // fallback -1 further down does the same where 0 is expected.
    EXPECT_EQ(closed->deref().toI4().valueOr(0), -1);
    EXPECT_FALSE(m_template.IsFcsDocument(m_document));
    EXPECT_EQ(m_template.GetCurrentDocument(), nullptr);

    const auto parameters =
        platform::callMethod(m_face, IOleFcsDocument::FcsMeasureParameters.id, std::int32_t{0});
    ASSERT_TRUE(parameters);
    const auto nothing = parameters->deref().toDispatch();
    EXPECT_TRUE(!nothing || !*nothing);
    const auto again = platform::callMethod(m_face, IOleFcsDocument::CloseWindow.id);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->deref().toI4().valueOr(-1), 0);
    // One text for each of the two calls made after closing; the successful CloseWindow adds none.
    EXPECT_EQ(m_app.host.texts(),
              (std::vector<std::string>{"No access to image data!", "No access to image data!"}));
}

} // namespace
} // namespace ostra
