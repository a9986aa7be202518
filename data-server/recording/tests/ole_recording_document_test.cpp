// The recording document's automation object as clients call it: its lifetime beside the
// document, data types, events, time stamps, the palette, display modes, lines through the
// image, and the requests the session carries out, with the sources CopySubregion accepts.
#include <data-server/recording/ole_recording_document.h>

#include <data-server/core/app_lock.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/recording/display_mode.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/line_extraction.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/tests/fake_document_session.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using I = IRecordingDocument;

constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Another automation object of the server, which is no recording document.
class OtherObject final : public platform::DispatchObject<OtherObject> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map("IOther", {});
        return map;
    }
};

class OleRecordingDocument : public ::testing::Test {
protected:
    void SetUp() override {
        document->SetSession(&session);
        object = ComPtr<IDispatch>(document->GetOleRecordingDocument().get());
    }
    void TearDown() override {
        if (document)
            document->Release();
    }

    // A one-channel 8-bit image whose voxel (x, y) holds x + 10 y.
    CImageContainer& Image(std::uint32_t stacks, std::uint32_t planes, std::uint32_t lines,
                           std::uint32_t samples) {
        CImageContainer* container = document->GetImageContainer();
        const std::int32_t types[] = {1};
        EXPECT_TRUE(container->Allocate(1, stacks, planes, lines, samples, types,
                                        AllocationKind::kCommitted, nullptr));
        for (std::uint32_t t = 0; t < stacks; ++t)
            for (std::uint32_t z = 0; z < planes; ++z)
                for (std::uint32_t y = 0; y < lines; ++y) {
                    std::vector<std::uint8_t> line(samples);
                    for (std::uint32_t x = 0; x < samples; ++x)
                        line[x] = std::uint8_t(x + 10 * y);
                    EXPECT_TRUE(container->WriteLine(0, t, z, y, samples, 1, line.data()));
                }
        return *container;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : app.host.boxes())
            texts.push_back(box.text);
        return texts;
    }
    template <const platform::MemberInfo& Row, class... A>
    auto Call(A&&... args) {
        auto result = platform::call<Row>(object, std::forward<A>(args)...);
        EXPECT_TRUE(result.ok()) << Row.name << ": " << result.error().message;
        return result.valueOr({});
    }

    testing::RegisteredFakeHost app;
    testing::FakeDocumentSession session;
    CRecordingDocument* document = new CRecordingDocument();
    ComPtr<IDispatch> object;
};

TEST_F(OleRecordingDocument, TheMapBindsEveryRowOfTheInterface) {
    const auto status = COleRecordingDocument::dispatchMap().validate();
    EXPECT_TRUE(status.ok()) << status.error().message;
}

TEST_F(OleRecordingDocument, EveryRequestGivesTheSameObjectWhichKeepsTheServerLoaded) {
    EXPECT_EQ(document->GetOleRecordingDocument().get(), object.get());
    const long locks = AppLockCount();
    document->Release();
    document = nullptr;
    EXPECT_EQ(AppLockCount(), locks); // the client still holds the object
    object.reset();
    EXPECT_EQ(AppLockCount(), locks - 1);
}

TEST_F(OleRecordingDocument, AfterTheDocumentWentEveryMemberReportsNoAccess) {
    Image(1, 1, 4, 8);
    EXPECT_EQ(Call<I::IsValid>(), kTrue);
    EXPECT_EQ(Call<I::GetDimensionX>(), 8);
    document->Release();
    document = nullptr;

    // These do nothing and report nothing.
    EXPECT_EQ(Call<I::IsValid>(), kFalse);
    EXPECT_EQ(Call<I::BringToTop>(), kFalse);
    EXPECT_TRUE(platform::call<I::NeverAgainScanToTheImage>(object).ok());
    EXPECT_TRUE(platform::call<I::ShowToolbars>(object, kTrue).ok());
    EXPECT_TRUE(Texts().empty());

    EXPECT_EQ(Call<I::GetDimensionX>(), 0);
    EXPECT_EQ(Call<I::GetVoxelSizeX>(), 0.0);
    EXPECT_EQ(Call<I::Title>(), "");
    EXPECT_TRUE(Call<I::GetColorPalette>().isEmpty());
    EXPECT_FALSE(Call<I::Recording>());
    EXPECT_EQ(Texts(), std::vector<std::string>(5, "No access to image data!"));
}

TEST_F(OleRecordingDocument, GeometryReadsTheContainerAndSettersKeepTheOtherAxes) {
    CImageContainer& image = Image(3, 2, 4, 8);
    image.SetVoxelSize(1e-6, 2e-6, 3e-6);
    EXPECT_EQ(Call<I::GetDimensionX>(), 8);
    EXPECT_EQ(Call<I::GetDimensionY>(), 4);
    EXPECT_EQ(Call<I::GetDimensionZ>(), 2);
    EXPECT_EQ(Call<I::GetDimensionTime>(), 3);
    EXPECT_EQ(Call<I::GetDimensionChannels>(), 1);

    EXPECT_EQ(Call<I::SetVoxelSizeY>(5e-6), kTrue);
    EXPECT_EQ(Call<I::GetVoxelSizeX>(), 1e-6);
    EXPECT_EQ(Call<I::GetVoxelSizeY>(), 5e-6);
    EXPECT_EQ(Call<I::GetVoxelSizeZ>(), 3e-6);
    // A size outside 1e-20 m to 1 m is refused and the size kept, not replaced by a default.
    for (const double refused : {kNaN, 1e308, 2.0, 0.0, -1e-6, 1e-21}) {
        EXPECT_EQ(Call<I::SetVoxelSizeZ>(refused), kFalse) << refused;
        EXPECT_EQ(Call<I::GetVoxelSizeZ>(), 3e-6) << refused;
    }
    EXPECT_EQ(Texts(), std::vector<std::string>(6, "Invalid parameter at ole call."));
    EXPECT_EQ(Call<I::SetVoxelSizeZ>(1.0), kTrue);
    EXPECT_EQ(Call<I::GetVoxelSizeZ>(), 1.0);

    EXPECT_EQ(Call<I::SetOriginZ>(7e-6), kTrue);
    EXPECT_EQ(Call<I::SetOriginX>(kNaN), kFalse);
    EXPECT_EQ(Texts().size(), 7u);
    EXPECT_EQ(Call<I::GetOriginX>(), 0.0);
    EXPECT_EQ(Call<I::GetOriginZ>(), 7e-6);
}

TEST_F(OleRecordingDocument, DataTypesAndAnAnimationThatStaysOne) {
    Image(1, 1, 2, 2);
    EXPECT_EQ(Call<I::IsDataTypeOriginalData>(), kTrue);
    EXPECT_EQ(Call<I::SetDataTypeCalculatedData>(), kTrue);
    EXPECT_EQ(Call<I::IsDataTypeCalculatedData>(), kTrue);
    EXPECT_EQ(Call<I::SetDataTypeAnimation>(), kTrue);
    EXPECT_EQ(Call<I::SetDataTypeCalculatedData>(), kTrue);
    EXPECT_EQ(Call<I::IsDataTypeAnimation>(), kTrue);
    EXPECT_EQ(Call<I::IsDataTypeCalculatedData>(), kFalse);
    EXPECT_EQ(Call<I::SetDataTypeOriginalData>(), kTrue);
    EXPECT_EQ(Call<I::IsDataTypeAnimation>(), kFalse);
}

TEST_F(OleRecordingDocument, ScanTypesAnswerForLineScansAndMeansOfRegions) {
    CImageContainer& image = Image(1, 1, 2, 2);
    const struct {
        std::int32_t scanType;
        std::int16_t lineScan;
        std::int16_t meanOfRoi;
    } cases[] = {{1, kFalse, kFalse}, {2, kTrue, kFalse}, {7, kTrue, kFalse}, {6, kFalse, kTrue}};
    for (const auto& c : cases) {
        image.m_scanType = c.scanType;
        EXPECT_EQ(Call<I::IsScanTypeLineScan>(), c.lineScan) << c.scanType;
        EXPECT_EQ(Call<I::IsScanTypeMeanOfRoi>(), c.meanOfRoi) << c.scanType;
    }
}

TEST_F(OleRecordingDocument, EventsKeepTheClientsTypesAndRefuseOthers) {
    Image(1, 1, 2, 2);
    for (const std::int32_t type : {0, 6, -1})
        EXPECT_EQ(Call<I::AddEvent>(1.0, type, "x"), kFalse) << type;
    EXPECT_EQ(Call<I::AddEvent>(kNaN, 1, "not a time"), kFalse);
    EXPECT_EQ(Call<I::GetNumberEvents>(), 0);

    EXPECT_EQ(Call<I::AddEvent>(2.0, 2, "timer"), kTrue);
    EXPECT_EQ(Call<I::AddEvent>(1.0, 5, "trigger"), kTrue);
    ASSERT_EQ(Call<I::GetNumberEvents>(), 2);
    // Sorted by time.
    EXPECT_EQ(Call<I::GetEventType>(0), 5);
    EXPECT_EQ(Call<I::GetEventType>(1), 2);
    EXPECT_EQ(Call<I::GetEventDescription>(1), "timer");
    EXPECT_EQ(Call<I::GetEventTime>(1), 2.0);
    EXPECT_EQ(Call<I::GetEventType>(2), 0);
    EXPECT_EQ(Call<I::RemoveEvent>(0), kTrue);
    EXPECT_EQ(Call<I::GetNumberEvents>(), 1);
    EXPECT_EQ(Call<I::RemoveEvent>(7), kFalse);
}

TEST_F(OleRecordingDocument, TimeStampsGrowToTheStacksAndKeepWhatWasSet) {
    CImageContainer& image = Image(3, 1, 2, 2);
    image.SetTimeInterval(0.5);
    EXPECT_EQ(Call<I::GetTimeStamp>(2), 1.0); // no stamps yet: index x interval
    EXPECT_EQ(Call<I::SetTimeStamp>(3, 9.0), kFalse);
    EXPECT_EQ(Call<I::SetTimeStamp>(-1, 9.0), kFalse);
    EXPECT_EQ(Call<I::SetTimeStamp>(1, kNaN), kFalse);
    EXPECT_EQ(Call<I::SetTimeStamp>(0, 10.0), kTrue);
    EXPECT_EQ(Call<I::SetTimeStamp>(2, 14.0), kTrue);
    EXPECT_EQ(image.GetTimeStamps().GetTimeStampCount(), 3);
    double stamp = 0;
    ASSERT_TRUE(image.GetTimeStamps().GetTimeStamp(0, stamp));
    EXPECT_EQ(stamp, 10.0);
    EXPECT_EQ(Call<I::GetTimeStamp>(2), 4.0); // relative to the first stamp

    // A stack the image does not have has no time.
    const std::size_t before = Texts().size();
    for (const std::int32_t index : {-1, 3, 1000000})
        EXPECT_EQ(Call<I::GetTimeStamp>(index), 0.0) << index;
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + std::ptrdiff_t(before), texts.end()),
              std::vector<std::string>(3, "Invalid parameter at ole call."));
}

TEST_F(OleRecordingDocument, APaletteNeedsAllThreeTablesAndReadsBack) {
    Image(1, 1, 2, 2);
    const Variant before = Call<I::GetColorPalette>();
    const platform::SafeArray* original = before.array();
    ASSERT_NE(original, nullptr);
    ASSERT_EQ(original->elementCount(), 768u);

    std::vector<std::uint8_t> bytes(768);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(255 - i % 256);
    const Variant shortArray(platform::SafeArray::fromBytes(std::span(bytes).first(767)));
    EXPECT_EQ(Call<I::SetColorPalette>(shortArray), kFalse);
    EXPECT_EQ(Call<I::GetColorPalette>(), before);
    EXPECT_EQ(Call<I::SetColorPalette>(Variant(std::int32_t(768))), kFalse);

    Variant full(platform::SafeArray::fromBytes(bytes));
    EXPECT_EQ(Call<I::SetColorPalette>(Variant::byRef(full)), kTrue);
    const Variant after = Call<I::GetColorPalette>();
    ASSERT_NE(after.array(), nullptr);
    const auto read = after.array()->data<std::uint8_t>();
    EXPECT_TRUE(std::equal(read.begin(), read.end(), bytes.begin(), bytes.end()));
}

TEST_F(OleRecordingDocument, ChannelColoursNamesAndMono) {
    Image(1, 1, 2, 2);
    EXPECT_EQ(Call<I::SetChannelColor>(0, 0x00FF00), kTrue);
    EXPECT_EQ(Call<I::GetChannelColor>(0), 0x00FF00);
    EXPECT_EQ(Call<I::SetChannelName>(0, "GFP"), kTrue);
    EXPECT_EQ(Call<I::GetChannelName>(0), "GFP");
    EXPECT_TRUE(platform::call<I::SetMono>(object, std::int16_t{1}).ok());
    EXPECT_EQ(Call<I::GetMono>(), kTrue);
}

// Window types the document can show against the display mode clients read, as clients know
// them; anything else shows no mode.
TEST(DisplayModeOfWindowType, MapsEveryWindowTypeClientsKnow) {
    const struct {
        std::int32_t windowType;
        std::int32_t mode;
    } cases[] = {{2, 1},   {23, 1},  {24, 1},  {9, 2},  {7, 3},   {8, 4},   {10, 5},
                 {11, 6},  {14, 7},  {15, 8},  {16, 9}, {17, 10}, {25, 11}, {22, 12},
                 {20, 13}, {21, 14}, {3, 15},  {4, 16}, {5, 17},  {6, 18},  {13, 19},
                 {19, 20}, {18, 21}, {12, 22}, {0, 0},  {1, 0},   {26, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DisplayModeOfWindowType(c.windowType), c.mode) << c.windowType;
    for (std::int32_t mode = 1; mode <= 22; ++mode)
        EXPECT_EQ(DisplayModeOfWindowType(WindowTypeOfDisplayMode(mode)), mode) << mode;
    EXPECT_EQ(WindowTypeOfDisplayMode(1), 2);
    EXPECT_EQ(WindowTypeOfDisplayMode(23), 0);
}

TEST_F(OleRecordingDocument, DisplayModesGoThroughTheWindowManager) {
    EXPECT_EQ(Call<I::GetCurrentDisplayMode>(), 0);
    EXPECT_EQ(Call<I::SwitchToDisplayMode>(7), kTrue);
    EXPECT_EQ(document->GetWindowManager().GetCurrentWindowType(), 14);
    EXPECT_EQ(Call<I::GetCurrentDisplayMode>(), 7);
    EXPECT_EQ(Call<I::CanSwitchToDisplayMode>(99), kFalse);
    EXPECT_EQ(Call<I::SwitchToLinescanDiagram>(), kTrue);
    EXPECT_EQ(Call<I::GetCurrentDisplayMode>(), 13);

    EXPECT_EQ(Call<I::SetHotSpot>(1, 2, 3, 4, 5), kTrue);
    Variant c, t, z, y, x;
    EXPECT_EQ(Call<I::GetHotSpot>(Variant::byRef(c), Variant::byRef(t), Variant::byRef(z),
                                  Variant::byRef(y), Variant::byRef(x)),
              kTrue);
    EXPECT_EQ(c.toI4().valueOr(0) * 10000 + t.toI4().valueOr(0) * 1000 + z.toI4().valueOr(0) * 100 +
                  y.toI4().valueOr(0) * 10 + x.toI4().valueOr(0),
              12345);
}

// The profile the data server installs is tested with the analysis kernels; here a stand-in
// shows what the member passes and hands back.
struct ProfileCall {
    std::int32_t channel = -1;
    std::array<double, 4> from{}, to{};
    bool fail = false;
};
ProfileCall g_profileCall;

bool RecordingProfile(std::vector<std::int32_t>& values, CImageContainer&, std::int32_t channel,
                      const std::array<double, 4>& from, const std::array<double, 4>& to) {
    g_profileCall.channel = channel;
    g_profileCall.from = from;
    g_profileCall.to = to;
    if (g_profileCall.fail)
        return false;
    values = {7, 8, 9};
    return true;
}

TEST_F(OleRecordingDocument, ExtractLineHandsTheProfileOfTheVoxelCentresToTheClient) {
    Image(1, 1, 4, 8);
    SetLineProfileFunction(&RecordingProfile);
    const auto extract = [this](std::int32_t& number) {
        Variant count(std::int32_t(-1));
        const Variant values =
            Call<I::ExtractLine>(Variant::byRef(count), 2, 1, 2, 3, 4, 5, 6, 7, 8);
        number = count.toI4().valueOr(-1);
        std::vector<std::int32_t> out;
        if (const platform::SafeArray* array = values.array()) {
            const auto data = array->data<std::int32_t>();
            out.assign(data.begin(), data.end());
        }
        return out;
    };
    std::int32_t number = -1;
    g_profileCall = {};
    EXPECT_EQ(extract(number), (std::vector<std::int32_t>{7, 8, 9}));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(g_profileCall.channel, 2);
    EXPECT_EQ(g_profileCall.from, (std::array<double, 4>{1.5, 2.5, 3.5, 4.5}));
    EXPECT_EQ(g_profileCall.to, (std::array<double, 4>{5.5, 6.5, 7.5, 8.5}));

    g_profileCall.fail = true;
    EXPECT_TRUE(extract(number).empty());
    EXPECT_EQ(number, 0);

    SetLineProfileFunction(nullptr); // without a profile there is nothing to extract
    EXPECT_TRUE(extract(number).empty());
    EXPECT_EQ(number, 0);
}

TEST_F(OleRecordingDocument, CopySubregionTakesOnlyDocumentObjectsOfThisServer) {
    CRecordingDocument* source = new CRecordingDocument();
    const ComPtr<IDispatch> sourceObject(source->GetOleRecordingDocument().get());
    const auto copyFrom = [this](const ComPtr<IDispatch>& from) {
        return Call<I::CopySubregion>(1, 2, 3, 4, 5, 1, 1, 1, 1, from, 0, 6, 7, 8, 9, 1, 1, 1, 1,
                                      10, 11, 12, 13);
    };
    EXPECT_EQ(copyFrom(sourceObject), kTrue);
    ASSERT_EQ(session.copies.size(), 1u);
    EXPECT_EQ(session.copies[0].destination, document);
    EXPECT_EQ(session.copies[0].source, source);
    EXPECT_EQ(session.copies[0].copy.destStart, (std::array<std::int32_t, 4>{2, 3, 4, 5}));
    EXPECT_EQ(session.copies[0].copy.sourceStart, (std::array<std::int32_t, 4>{6, 7, 8, 9}));
    EXPECT_EQ(session.copies[0].copy.size, (std::array<std::int32_t, 4>{10, 11, 12, 13}));

    EXPECT_EQ(copyFrom(ComPtr<IDispatch>(platform::makeCom<OtherObject>().get())), kFalse);
    EXPECT_EQ(copyFrom(ComPtr<IDispatch>()), kFalse);
    source->Release(); // the object lives on without its document
    EXPECT_EQ(copyFrom(sourceObject), kFalse);
    EXPECT_EQ(session.copies.size(), 1u);
    EXPECT_EQ(Texts(), std::vector<std::string>(3, "Invalid source operand!"));
}

// A zero byte would cut a title or a file name where the client did not: such names are refused.
TEST_F(OleRecordingDocument, NamesWithAZeroByteAreRefused) {
    const std::string cut("cells\0.kyr", 10);
    ASSERT_EQ(Call<I::SetTitle>("cells"), kTrue);
    EXPECT_EQ(Call<I::SetTitle>(cut), kFalse);
    EXPECT_EQ(Call<I::Title>(), "cells");
    EXPECT_EQ(Call<I::SaveToDatabase>("db", cut), 0);
    EXPECT_EQ(Call<I::SaveToDatabase>(cut, "name"), 0);
    EXPECT_EQ(Call<I::Export>(1, cut, 0, 0, 0, 0, 0, 0, 1, 2), kFalse);
    EXPECT_EQ(Texts(), std::vector<std::string>(4, "Invalid parameter at ole call."));
}

TEST_F(OleRecordingDocument, SessionRequestsWithoutASessionReportIt) {
    document->SetSession(nullptr);
    EXPECT_EQ(Call<I::SaveToDatabase>("db", "name"), 0);
    EXPECT_EQ(Call<I::Export>(1, "file.tif", 0, 0, 0, 0, 0, 0, 1, 2), kFalse);
    EXPECT_EQ(Texts(), std::vector<std::string>(
                           2, "Internal program error!\nSession root object not available!"));
}

TEST_F(OleRecordingDocument, VectorOverlayIsTheContainersFirstOverlay) {
    const ComPtr<IDispatch> overlay = Call<I::VectorOverlay>();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(Call<I::VectorOverlay>().get(), overlay.get());
    CImageContainer* container = document->GetImageContainer();
    EXPECT_EQ(container->GetVectorOverlay(1)->GetAutomationObject().get(), overlay.get());
    // Drawn red, three pixels wide, as clients read the overlay's defaults.
    EXPECT_EQ(platform::callMethod(overlay, 12)->toI4().valueOr(-1), 0x0000FF);
    EXPECT_EQ(platform::callMethod(overlay, 10)->toI4().valueOr(-1), 3);
    EXPECT_EQ(container->GetVectorOverlay(0), nullptr);
    EXPECT_EQ(container->GetVectorOverlay(6), nullptr);
    EXPECT_TRUE(Texts().empty());
}

} // namespace
} // namespace ostra
