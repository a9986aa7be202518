// The recording document object on a real document of the data server, loaded in this process:
// lines written through the object read back as a subregion taken with strides.
#include <automation/object-model/data-server-objects/bound_object.h>
#include <automation/object-model/data-server-objects/ostra_recording_doc.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/connections/kyr_ostra.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/automation/safe_array.h>
#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;

// IOstraRecordingDoc GetDimensionX 23, ScanLine 56, GetSubregion 60.
constexpr platform::DispId kGetDimensionX = 23;
constexpr platform::DispId kScanLine = 56;
constexpr platform::DispId kGetSubregion = 60;

// Runs the data server, the connection and the document in one process. Each depends on the one
// before, so they are started in that order and ended in reverse.
class RecordingDocProcessTest : public ::testing::Test {
protected:
    // A width below 10 keeps the test pattern 10 * y + x unique, so each byte read back tells its
    // line and column; the largest is 37 and fits a byte.
    static constexpr std::int32_t kWidth = 8;
    static constexpr std::int32_t kHeight = 4;

    void SetUp() override {
        // The queue is attached to the test's thread before the server starts.
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        ASSERT_TRUE(m_ostra.Connect({m_app, &m_ui, {}}));
        // An 8-bit image of one channel, without a window.
        auto document = m_ostra.Ostra().Call<ostra::IOstra::MakeNewImageDocument>(
            kWidth, kHeight, 1, 1, 1, 1, std::int16_t{0});
        ASSERT_TRUE(document);
        // From here on the test speaks to the automation object wrapped around the server's
        // document, not to the document itself.
        m_document = BoundObject<OstraRecordingDoc>(m_root, document);
        ASSERT_TRUE(m_document);
    }
    void TearDown() override {
        // The document must be released while the connection and the server still exist.
        m_document.reset();
        m_ostra.Disconnect();
        m_dataServer.ExitInstance();
    }

    // A failed call is recorded with its message but does not stop the test; the caller then gets
    // the result as the call left it. Arguments made with byRef write back into the caller's
    // variables, which must live until the call returns.
    Variant Invoke(platform::DispId id, InvokeKind kind, std::vector<Variant> args) {
        Variant result;
        const auto status = m_document->Invoke(id, kind, args, &result);
        EXPECT_TRUE(status) << status.error().message;
        return result;
    }

    // Members are destroyed in reverse order, so the host outlives the server that was given its
    // address, and the app outlives the connection.
    ostra::testing::SilentDataServerHost m_dataServerHost;
    ostra::CDataServerApp m_dataServer;
    std::shared_ptr<CKyr7VbaApp> m_app = CKyr7VbaApp::Create();
    test_support::SilentUi m_ui;
    CKyrOstra m_ostra;
    std::shared_ptr<test_support::TestRoot> m_root = std::make_shared<test_support::TestRoot>();
    ComPtr<IDispatch> m_document;
};

TEST_F(RecordingDocProcessTest, LinesWrittenReadBackAsAStridedSubregion) {
    EXPECT_EQ(Invoke(kGetDimensionX, InvokeKind::Method, {}).toI4().valueOr(-1), kWidth);
    for (std::int32_t y = 0; y < kHeight; ++y) {
        std::vector<std::uint8_t> line;
        for (std::int32_t x = 0; x < kWidth; ++x)
            line.push_back(static_cast<std::uint8_t>(10 * y + x));
        Variant samples(kWidth);
        Variant bytes(std::int32_t{1});
        // The fourth argument selects the line. The data comes last, after the indexes and the two
        // by-reference values, as the value of a property put does.
        Invoke(kScanLine, InvokeKind::PropertyPut,
               {Variant(0), Variant(0), Variant(0), Variant(y), Variant::byRef(samples),
                Variant::byRef(bytes), Variant(platform::SafeArray::fromBytes(line))});
    }

    // Every second pixel from x = 1, three of them, on every line.
    Variant bytesPerPixel(std::int32_t{1});
    // The second argument is the first column, 1, the sixth the step of 2, the tenth the count of
    // 3 and the eleventh the number of lines. That picks columns 1, 3 and 5, inside the width of
    // 8.
    std::vector<Variant> args{Variant(0),       Variant(1),
                              Variant(0),       Variant(0),
                              Variant(0),       Variant(2),
                              Variant(1),       Variant(1),
                              Variant(1),       Variant(3),
                              Variant(kHeight), Variant(1),
                              Variant(1),       Variant::byRef(bytesPerPixel)};
    const Variant region = Invoke(kGetSubregion, InvokeKind::Method, std::move(args));
    EXPECT_EQ(bytesPerPixel.toI4().valueOr(-1), 1);
    ASSERT_TRUE(region.isArray());
    const platform::SafeArray* array = region.array();
    ASSERT_NE(array, nullptr);
    std::vector<std::int32_t> read;
    for (std::uint8_t value : array->data<std::uint8_t>())
        read.push_back(value);
    // The region is packed line by line: 1, 3, 5, then 11, 13, 15, and so on to 31, 33, 35, twelve
    // bytes without gaps for the skipped columns.
    std::vector<std::int32_t> expected;
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x : {1, 3, 5})
            expected.push_back(10 * y + x);
    EXPECT_EQ(read, expected);
}

} // namespace
} // namespace kyr7vba
