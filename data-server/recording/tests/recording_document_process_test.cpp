// A recording document's automation object as a client in another process calls it, with input
// a careless or hostile client sends: values that are not numbers, counts and coordinates at the
// ends of 32 bits, arrays shorter than they claim, and a document of the server passed back as
// the source of a copy.
#include <data-server/core/tests/temp_folder.h>
#include <data-server/interface/recording_document_interface.h>
#include <data-server/options/tests/served_process.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/connection.h>
#include <platform/automation/safe_array.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using platform::remote::MessageKind;
using I = IRecordingDocument;

// An automation boolean is a 16-bit integer whose true is -1. C++ true would convert to 1 and not
// equal the result of a call that succeeded, so the expectations compare with these two constants.
constexpr std::int16_t kVariantTrue = -1;
constexpr std::int16_t kVariantFalse = 0;
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// Each test starts a server process of its own, so no document or setting carries over from one
// test to the next. The folder is declared before the server and thus destroyed after it, which
// keeps the registry folder in place for as long as the process may use it.
class RecordingDocumentInAnotherProcess : public ::testing::Test {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        m_connection =
            m_server.Start(RECORDING_DOCUMENT_SERVER, (m_folder.path() / "registry").string());
        ASSERT_TRUE(m_connection) << "the server did not start";
        document = NewDocument();
        ASSERT_TRUE(document);
    }
    void TearDown() override {
        // The client's reference goes first, while the process that holds the document still runs;
        // stopping the server before that would leave a reference to an object in a process that
        // has ended.
        document.reset();
        EXPECT_TRUE(m_server.Stop()) << "the server did not end cleanly";
    }
    ComPtr<IDispatch> NewDocument() {
        auto object =
            m_connection->requestObject(MessageKind::CreateObject, "Ostra.TestRecordingDocument");
        EXPECT_TRUE(object.ok()) << object.error().message;
        return object.ok() ? *object : ComPtr<IDispatch>();
    }
    // Row describes the member at compile time and so fixes the result type. A refusal still
    // arrives as a successful call carrying kVariantFalse or an empty value. A call that fails
    // outright also yields the zero value here, so the expectation on ok() is what keeps the two
    // apart.
    template <const platform::MemberInfo& Row, class... A>
    auto Call(A&&... args) {
        auto result = platform::call<Row>(document, std::forward<A>(args)...);
        EXPECT_TRUE(result.ok()) << Row.name << ": " << result.error().message;
        return result.valueOr({});
    }

    testing::TempFolder m_folder;
    testing::ServedProcess m_server;
    std::shared_ptr<platform::remote::Connection> m_connection;
    ComPtr<IDispatch> document;
};

TEST_F(RecordingDocumentInAnotherProcess, ValuesThatAreNotNumbersChangeNothing) {
    EXPECT_EQ(Call<I::GetDimensionX>(), 8);
    EXPECT_EQ(Call<I::SetOriginY>(kNotANumber), kVariantFalse);
    EXPECT_EQ(Call<I::GetOriginY>(), 0.0);
    EXPECT_EQ(Call<I::AddEvent>(kNotANumber, 1, "nan"), kVariantFalse);
    EXPECT_EQ(Call<I::AddEvent>(std::numeric_limits<double>::infinity(), 1, "inf"), kVariantFalse);
    // Both refused events must have left the list empty; the false results alone would not show
    // that.
    EXPECT_EQ(Call<I::GetNumberEvents>(), 0);
    EXPECT_EQ(Call<I::SetTimeStamp>(0, kNotANumber), kVariantFalse);
    // A valid size goes in first, so that the refusal has something to preserve. NaN compares
    // unequal to everything, itself included, so the last expectation would fail if it had been
    // stored.
    EXPECT_EQ(Call<I::SetVoxelSizeX>(2e-6), kVariantTrue);
    EXPECT_EQ(Call<I::SetVoxelSizeX>(kNotANumber), kVariantFalse);
    EXPECT_EQ(Call<I::GetVoxelSizeX>(), 2e-6);
}

TEST_F(RecordingDocumentInAnotherProcess, CountsAndIndicesAtTheEndsOf32BitsAreRefusedOrCut) {
    EXPECT_EQ(Call<I::SetTimeStamp>(INT32_MAX, 1.0), kVariantFalse);
    EXPECT_EQ(Call<I::RemoveEvent>(INT32_MIN), kVariantFalse);
    EXPECT_EQ(Call<I::GetEventDescription>(INT32_MAX), "");
    EXPECT_EQ(Call<I::GetChannelName>(INT32_MIN), "");

    // A line across the whole 32-bit range has more points than a count can hold: refused.
    Variant count(std::int32_t(-1));
    // From INT32_MIN to INT32_MAX there are 4,294,967,296 points, which wraps to 0 in 32 bits. The
    // count starts at -1, so reading 0 afterwards shows that the refused call did write it.
    const Variant refused =
        Call<I::ExtractLine>(Variant::byRef(count), 0, INT32_MIN, 1, 0, 0, INT32_MAX, 1, 0, 0);
    EXPECT_EQ(count.toI4().valueOr(-1), 0);
    EXPECT_EQ(refused.array(), nullptr);
    // Line 1 from end to end holds its eight voxels.
    const Variant line = Call<I::ExtractLine>(Variant::byRef(count), 0, 0, 1, 0, 0, 7, 1, 0, 0);
    EXPECT_EQ(count.toI4().valueOr(-1), 8);
    ASSERT_NE(line.array(), nullptr);
    // The last voxel is (7, 1), which the server filled with 7 + 10 * 1 = 17. The samples come
    // back as 32-bit integers although the channel has 8 bits.
    EXPECT_EQ(line.array()->data<std::int32_t>()[7], 17);

    // Counts beyond the extent are cut to it.
    Variant bytes(std::int32_t(1));
    const Variant region = Call<I::GetSubregion>(0, 0, 0, 0, 0, 1, 1, 1, 1, INT32_MAX, INT32_MAX,
                                                 INT32_MAX, INT32_MAX, Variant::byRef(bytes));
    ASSERT_NE(region.array(), nullptr);
    // 8 samples x 4 lines x 1 plane x 1 time at one byte each make 32 elements.
    EXPECT_EQ(region.array()->elementCount(), 32u);
}

TEST_F(RecordingDocumentInAnotherProcess, ArraysShorterThanClaimedAreRefused) {
    std::vector<std::uint8_t> shortLine(4, 0xFF);
    Variant samples(INT32_MAX);
    Variant bytesPerPixel(std::int32_t(1));
    const auto put = platform::put<I::ScanLine>(document, 0, 0, 0, 0, Variant::byRef(samples),
                                                Variant::byRef(bytesPerPixel),
                                                Variant(platform::SafeArray::fromBytes(shortLine)));
    EXPECT_TRUE(put.ok()) << put.error().message;
    Variant readSamples(std::int32_t(0));
    Variant readBytes(std::int32_t(1));
    const Variant read =
        Call<I::ScanLine>(0, 0, 0, 0, Variant::byRef(readSamples), Variant::byRef(readBytes));
    ASSERT_NE(read.array(), nullptr);
    EXPECT_EQ(read.array()->data<std::uint8_t>()[0], 0) << "the short line was written";

    std::vector<std::uint8_t> palette(767, 1);
    EXPECT_EQ(Call<I::SetColorPalette>(Variant(platform::SafeArray::fromBytes(palette))),
              kVariantFalse);
}

TEST_F(RecordingDocumentInAnotherProcess, ADocumentOfTheServerIsACopySourceAndNothingElseIs) {
    const ComPtr<IDispatch> source = NewDocument();
    ASSERT_TRUE(source);
    // The fixture's document is the target and the argument the source. The source travels as the
    // client's reference to an object that lives in the server, so the server has to find its own
    // document behind it.
    const auto copyFrom = [this](const ComPtr<IDispatch>& from) {
        return Call<I::CopySubregion>(0, 0, 0, 0, 0, 1, 1, 1, 1, from, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2,
                                      2, 1, 1);
    };
    EXPECT_EQ(copyFrom(source), kVariantTrue);
    EXPECT_EQ(copyFrom(ComPtr<IDispatch>()), kVariantFalse);
}

} // namespace
} // namespace ostra
