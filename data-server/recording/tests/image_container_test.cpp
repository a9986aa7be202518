// The image container: allocation and reshaping, the geometry limits, stack times, scan event
// import, the memory questions and the linked objects.
#include <data-server/recording/image_container.h>

#include <data-server/core/safe_string.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/recording/container_recording.h>

#include <hardware-control/interface/scan_event_record.h>

#include <platform/automation/safe_array.h>
#include <platform/automation/variant.h>
#include <platform/base/answers.h>
#include <platform/mapping/named_mapping.h>
#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace ostra {
namespace {

// Releases the creator's reference at the end of a test.
struct ContainerRef {
    // A new container starts with the creator's reference, which is given back with Release
    // instead of delete because the object counts its references.
    CImageContainer* c = new CImageContainer;
    ~ContainerRef() { c->Release(); }
    CImageContainer* operator->() const { return c; }
};

// Stands in for the recording a container is linked to: it answers trigger names and the scan mode
// from its fields and notes the colours it is given.
class FakeRecording : public IContainerRecording {
public:
    std::vector<std::string> GetTriggerNames(std::int32_t trigger) const override {
        const auto it = triggers.find(trigger);
        // An unknown trigger yields an empty list, from which the container makes no event.
        return it == triggers.end() ? std::vector<std::string>{} : it->second;
    }
    bool SetChannelColor(std::int32_t channel, std::uint32_t color) override {
        colors[channel] = color;
        return true;
    }
    std::string GetScanMode() const override { return scanMode; }

    std::map<std::int32_t, std::vector<std::string>> triggers;
    std::map<std::int32_t, std::uint32_t> colors;
    std::string scanMode = "Plane";
};

class ImageContainerTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void TearDown() override {
        // The memory size is static, so a value set by one test would otherwise reach the tests
        // after it.
        CImageContainer::SetPhysicalMemoryForTesting(0);
        PrivateRuntimeFolderTest::TearDown();
    }
    // Every channel gets the same sample type; the type list must be as long as the channel count.
    static ImageDimensions dims(std::uint32_t channels, std::uint32_t stacks, std::uint32_t planes,
                                std::uint32_t lines, std::uint32_t samples, std::int32_t type) {
        ImageDimensions d;
        d.channels = channels;
        d.stacks = stacks;
        d.planes = planes;
        d.lines = lines;
        d.samples = samples;
        d.sampleTypes.assign(channels, type);
        return d;
    }

    // Declared before the container and therefore destroyed after it, so the fake host is still
    // registered while the container is released.
    testing::RegisteredFakeHost m_app;
    ContainerRef m_container;
};

// A pattern that names the position a sample came from.
std::uint8_t patternAt(std::size_t y, std::size_t x) {
    // The cast keeps the low byte: y = 40, x = 0 gives 281, stored as 25.
    return static_cast<std::uint8_t>(y * 7 + x * 3 + 1);
}

TEST_F(ImageContainerTest, ReshapeKeepsTheContentCentredBothWays) {
    const std::vector<std::int32_t> type{SampleType::k8Bit};
    ASSERT_TRUE(
        m_container->Allocate(1, 1, 1, 512, 512, type, AllocationKind::kCommitted, nullptr));
    std::vector<std::uint8_t> line(512);
    for (std::size_t y = 0; y < 512; ++y) {
        for (std::size_t x = 0; x < 512; ++x)
            line[x] = patternAt(y, x);
        ASSERT_TRUE(
            m_container->WriteLine(0, 0, 0, static_cast<std::int64_t>(y), 512, 1, line.data()));
    }
    ASSERT_TRUE(m_container->Reshape(1, 256, 256, type));
    EXPECT_EQ(m_container->GetDimensions().lines, 256u);
    for (std::size_t y = 0; y < 256; y += 17) {
        ASSERT_TRUE(
            m_container->ReadLine(0, 0, 0, static_cast<std::int64_t>(y), 256, 1, line.data()));
        for (std::size_t x = 0; x < 256; ++x)
            ASSERT_EQ(line[x], patternAt(y + 128, x + 128)) << y << "," << x;
    }
    // Growing again puts the kept block at 128 to 383 in both directions and fills the margin with
    // zeros. What the first reshape cut off does not come back.
    ASSERT_TRUE(m_container->Reshape(1, 512, 512, type));
    for (std::size_t y = 0; y < 512; y += 5) {
        ASSERT_TRUE(
            m_container->ReadLine(0, 0, 0, static_cast<std::int64_t>(y), 512, 1, line.data()));
        for (std::size_t x = 0; x < 512; ++x) {
            const bool inside = y >= 128 && y < 384 && x >= 128 && x < 384;
            ASSERT_EQ(line[x], inside ? patternAt(y, x) : 0) << y << "," << x;
        }
    }
    std::string name;
    EXPECT_TRUE(m_container->GetMappingOfLine(name, 0, 0, 0, nullptr, nullptr))
        << "a reshaped image lies in whole-file memory";
}

TEST_F(ImageContainerTest, AllocateKeepsAnImageOfTheSameShapeAndMemoryKind) {
    const std::vector<std::int32_t> types{SampleType::k12Bit, SampleType::k8Bit};
    ASSERT_TRUE(m_container->Allocate(2, 3, 2, 4, 5, types, AllocationKind::kWholeFile, nullptr));
    // The table's address serves as the mark of the allocation: it is compared after the next
    // Allocate and never read through, so the lock can be given back at once.
    ImageTable first = m_container->LockData();
    m_container->UnlockData();
    EXPECT_TRUE(m_container->Allocate(2, 3, 2, 4, 5, types, AllocationKind::kCommitted, nullptr));
    EXPECT_EQ(m_container->LockData(), first) << "only paged or not is compared";
    m_container->UnlockData();
    // The shape is the same, but going from unpaged to paged memory counts as a difference, so the
    // image is allocated anew and the mapping reports itself as paged.
    EXPECT_TRUE(m_container->Allocate(2, 3, 2, 4, 5, types, AllocationKind::kPaged, nullptr));
    std::string name;
    bool paged = false;
    ASSERT_TRUE(m_container->GetMappingOfLine(name, 1, 0, 0, nullptr, &paged));
    EXPECT_TRUE(paged);

    // The stack count is held between 1 and the allocated 3: asking for 12 gives 3, and asking for
    // 0 gives 1.
    m_container->SetStackCount(12);
    EXPECT_EQ(m_container->GetDimensions().stacks, 3u);
    m_container->SetStackCount(0);
    EXPECT_EQ(m_container->GetDimensions().stacks, 1u);
    EXPECT_FALSE(m_container->IsEmpty(true));
    EXPECT_EQ(m_container->GetWidestSampleType(), SampleType::k12Bit);
}

// The flag decides whether a message box appears; the answer is the same either way. The first
// call passes false and must leave the list of boxes empty, so the single box afterwards belongs
// to the second call.
TEST_F(ImageContainerTest, EmptyImagesAreReportedOnlyWhenAsked) {
    EXPECT_TRUE(m_container->IsEmpty(false));
    EXPECT_TRUE(m_app.host.boxes().empty());
    EXPECT_TRUE(m_container->IsEmpty(true));
    ASSERT_EQ(m_app.host.boxes().size(), 1u);
    EXPECT_EQ(m_app.host.boxes()[0].text, "Calculation with empty image is impossible.");
    EXPECT_EQ(m_container->LockData(), nullptr) << "no image, no lock";
}

TEST_F(ImageContainerTest, VoxelSizesAndDisplayFactorsAreKeptWithinTheirLimits) {
    // NaN fails every ordered comparison, so a limit check written as "smaller than the minimum"
    // would let it through. The setters have to treat it as too small.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The size of 2 on X comes back as 1e-6 and not as the nearest limit, although 1 is accepted
    // on Y below. Zero and NaN become 1e-20, the smallest size, which is itself accepted.
    m_container->SetVoxelSize(2, 0, nan);
    EXPECT_EQ(m_container->GetVoxelSizeX(), 1e-6);
    EXPECT_EQ(m_container->GetVoxelSizeY(), 1e-20);
    EXPECT_EQ(m_container->GetVoxelSizeZ(), 1e-20);
    m_container->SetVoxelSize(0.5e-6, 1, 1e-20);
    EXPECT_EQ(m_container->GetVoxelSizeX(), 0.5e-6);
    EXPECT_EQ(m_container->GetVoxelSizeY(), 1);
    EXPECT_EQ(m_container->GetVoxelSizeZ(), 1e-20);

    // Factors are held between 0.001 and 1000; 2.5 lies inside and passes unchanged.
    const std::array<double, 4> factors{0.0001, 5000, nan, 2.5};
    m_container->SetDisplayFactors(factors);
    EXPECT_EQ(m_container->GetDisplayFactors(), (std::array<double, 4>{0.001, 1000, 0.001, 2.5}));
}

TEST_F(ImageContainerTest, StackTimesComeFromTheStampsWhenTheyCoverEveryStack) {
    const std::vector<std::int32_t> type{SampleType::k8Bit};
    ASSERT_TRUE(m_container->Allocate(1, 4, 1, 1, 1, type, AllocationKind::kCommitted, nullptr));
    // Without stamps a time is index x interval, so stack 3 starts at 1.5 s. The duration counts
    // the last stack's interval too: 4 x 0.5 = 2.0 s.
    m_container->SetTimeInterval(0.5);
    EXPECT_EQ(m_container->GetStackTime(3), 1.5);
    EXPECT_EQ(m_container->GetDuration(), 2.0);
    EXPECT_EQ(m_container->GetStackTimes(), (std::vector<double>{0, 0.5, 1.0, 1.5}));

    std::string name;
    // The container creates the buffer and hands out its name; four stacks at 8 bytes each make
    // the 32 bytes checked below.
    ASSERT_TRUE(m_container->PrepareTimeStampBuffer(name, 4));
    {
        // The hardware program writes the start of every volume at 8 x v.
        auto writer = platform::NamedMapping::open(name);
        ASSERT_TRUE(writer.ok()) << writer.error().message;
        EXPECT_EQ((*writer)->size(), 32u);
        // Stack times are relative to the first stamp, so the absolute start of 10 s disappears:
        // stack 2 is at 10.75 - 10.0 = 0.75 s. The uneven steps tell stamps from multiples of the
        // interval.
        const double stamps[4] = {10.0, 10.25, 10.75, 11.0};
        ASSERT_TRUE((*writer)->write(0, std::as_bytes(std::span(stamps))).ok());
    }
    EXPECT_EQ(m_container->GetStackTime(2), 0.75);
    EXPECT_EQ(m_container->GetStackTimes(), (std::vector<double>{0, 0.25, 0.75, 1.0}));
    // The stamps must be kept by the container before the shared buffer is dropped, because stack
    // 3 still answers 1.0 afterwards and not 1.5. The writer's own mapping was already closed at
    // the end of its scope, so it cannot keep the name alive.
    m_container->FinishTimeStamps();
    EXPECT_FALSE(platform::NamedMapping::open(name).ok())
        << "the shared buffer goes after the scan";
    EXPECT_EQ(m_container->GetStackTime(3), 1.0);
    EXPECT_EQ(m_container->GetStackTime(9), 4.5) << "beyond the stamps: index x interval";
}

platform::Variant eventRecords(const std::vector<mavik::wire::ScanEventRecord>& records,
                               std::size_t extraBytes = 0) {
    // Records lie side by side at their fixed wire size, without a header. The number of records
    // is not in the array, which is why the container is told it separately.
    std::vector<std::uint8_t> bytes(records.size() * mavik::wire::kScanEventRecordSize +
                                    extraBytes);
    for (std::size_t i = 0; i < records.size(); ++i)
        mavik::wire::writeScanEvent(
            std::span<std::byte, mavik::wire::kScanEventRecordSize>(
                reinterpret_cast<std::byte*>(bytes.data()) + i * mavik::wire::kScanEventRecordSize,
                mavik::wire::kScanEventRecordSize),
            records[i]);
    return platform::Variant(platform::SafeArray::fromBytes(bytes));
}

// Each record holds a time, a kind, a parameter and a value. The six records make five events: one
// each for the interval change and the two bleach marks, two for trigger 2 with its two names, and
// none for the nameless trigger or the unknown kind.
TEST_F(ImageContainerTest, ScanEventRecordsBecomeEventsWithTheirTexts) {
    auto recording = std::make_shared<FakeRecording>();
    recording->triggers[2] = {"Trigger In 2", "Stimulus"};
    m_container->SetAcquisitionParameters(recording);
    const platform::Variant records = eventRecords({
        {5.0, 1, 0, 0.25}, // interval changed
        {1.0, 2, 0, 0},    // bleach start
        {2.0, 3, 0, 0},    // bleach end
        {3.0, 4, 2, 0},    // trigger 2: two names
        {4.0, 4, 7, 0},    // a trigger without names
        {6.0, 9, 0, 0},    // an unknown kind
    });
    ASSERT_TRUE(m_container->AddEventsFromRecords(records, 6));
    const CTimeStampsAndEvents& events = m_container->GetTimeStamps();
    ASSERT_EQ(events.GetEventCount(), 5);
    // Event types: 2 timer change, 3 bleach start, 4 bleach stop, 5 trigger.
    const std::pair<std::int32_t, const char*> expected[] = {
        {3, "Bleach start"},
        {4, "Bleach end"},
        {5, "Trigger In 2"},
        {5, "Stimulus"},
        {2, "Time interval changed to 0.250 s."}};
    for (std::int32_t i = 0; i < 5; ++i) {
        CSafeString text;
        ASSERT_TRUE(events.GetEventDescription(text, i));
        EXPECT_EQ(text.View(), expected[i].second);
        EXPECT_TRUE(events.IsEventType(i, expected[i].first)) << i;
    }
    EXPECT_FALSE(m_container->AddEventsFromRecords(records, 7)) << "fewer bytes than records";
    EXPECT_FALSE(m_container->AddEventsFromRecords(platform::Variant(std::int32_t{3}), 1));
    EXPECT_FALSE(m_container->AddEventsFromRecords(records, -1));
    // The refused calls above, with too few bytes, a value that is no array and a negative count,
    // have added nothing.
    EXPECT_EQ(events.GetEventCount(), 5);
}

TEST_F(ImageContainerTest, MemoryQuestionsAskThroughTheErrorBoxesAndTakeTheAnswer) {
    // A fixed 1000 MByte puts the two thresholds at 500 and 1000 whatever machine runs the test:
    // 400 asks nothing, 600 passes the half and 1200 passes the whole.
    CImageContainer::SetPhysicalMemoryForTesting(1000 * 1048576ull);
    const std::uint64_t mb = 1048576;
    EXPECT_TRUE(m_container->CheckMemorySize(400, mb, 1, 1, 1)) << "below half: no question";
    EXPECT_TRUE(m_app.host.boxes().empty());

    // The answer is set before the call because the box is answered while CheckMemorySize is still
    // running.
    m_app.host.answerNext(platform::IDYES);
    EXPECT_TRUE(m_container->CheckMemorySize(600, mb, 1, 1, 1));
    m_app.host.answerNext(platform::IDNO);
    EXPECT_FALSE(m_container->CheckMemorySize(1200, mb, 1, 1, 1));
    m_app.host.answerNext(platform::IDYES);
    // In plain 64-bit arithmetic this product would wrap to 2 bytes and pass without a question,
    // so the size calculation has to notice the overflow.
    EXPECT_TRUE(m_container->CheckMemorySize(UINT64_MAX, UINT64_MAX, 2, 1, 1))
        << "overflow is huge";
    const auto boxes = m_app.host.boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(
        boxes[0].text.find("of 600.0 MByte\nexceeds the half of the size of the physical memory\n"
                           "of the computer ( 1000.0 MByte )"),
        std::string::npos)
        << boxes[0].text;
    EXPECT_NE(boxes[1].text.find("1200.0 MByte\nexceeds the size of the physical memory"),
              std::string::npos);
    // The mask leaves the button set and drops the other bits of the box type, such as the icon.
    EXPECT_EQ(boxes[1].type & platform::MB_TYPEMASK, static_cast<unsigned>(platform::MB_YESNO));

    // A refused question stops the allocation for a scan; memory on disk needs no question.
    m_app.host.answerNext(platform::IDNO);
    bool changed = false;
    // 1024 lines of 1048576 one-byte samples are 1024 MByte, just above the physical memory set
    // for this test, so the question comes and is answered with no. The change is reported even
    // though the allocation fails, and the container is left empty.
    EXPECT_FALSE(
        m_container->AllocateForScan(dims(1, 1, 1, 1024, 1024 * 1024, SampleType::k8Bit), changed));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(m_container->IsEmpty(false));
    m_container->SetUseDisk(true);
    EXPECT_TRUE(m_container->CheckMemorySize(1200, mb, 1, 1, 1));
    // Three boxes from the direct questions and one from the refused scan; the 1200 MByte on disk
    // added none.
    EXPECT_EQ(m_app.host.boxes().size(), 4u);
}

TEST_F(ImageContainerTest, AllocateForScanUsesOneSharedFilePerChannelOrPagedFilesOnDisk) {
    for (bool disk : {false, true}) {
        // A container of its own for each pass, so the first allocation starts from nothing in
        // both memory kinds.
        ContainerRef container;
        container->SetUseDisk(disk);
        bool changed = false;
        ASSERT_TRUE(container->AllocateForScan(dims(2, 1, 1, 8, 8, SampleType::k8Bit), changed));
        EXPECT_TRUE(changed);
        // The same dimensions again keep the image, and the flag, still true from the first call,
        // must be set back to false.
        ASSERT_TRUE(container->AllocateForScan(dims(2, 1, 1, 8, 8, SampleType::k8Bit), changed));
        EXPECT_FALSE(changed);
        std::string name0, name1;
        // Both outputs start with the wrong value, so a call that left them untouched would fail
        // the checks.
        std::uint64_t offset = 1;
        bool paged = !disk;
        ASSERT_TRUE(container->GetMappingOfLine(name0, 0, 0, 0, &offset, &paged));
        ASSERT_TRUE(container->GetMappingOfLine(name1, 1, 0, 0, nullptr, nullptr));
        EXPECT_EQ(offset, 0u);
        EXPECT_EQ(paged, disk);
        EXPECT_NE(name0, name1);
        // Two channels allow the indices 0 and 1; one past the end and a negative index are
        // refused.
        EXPECT_FALSE(container->GetMappingOfLine(name0, 2, 0, 0, nullptr, nullptr));
        EXPECT_FALSE(container->GetMappingOfLine(name0, -1, 0, 0, nullptr, nullptr));
    }
}

TEST_F(ImageContainerTest, LinkedTablesAreCreatedOnceAndFollowTheChannelCount) {
    // The table is made on the first request and the same one is returned from then on, so callers
    // can hold on to the pointer while it stays linked.
    CChannelDisplayTable* display = m_container->GetChannelDisplayTable();
    EXPECT_EQ(m_container->GetChannelDisplayTable(), display);
    const std::vector<std::int32_t> types(3, SampleType::k8Bit);
    // Allocating passes the new channel count on to a table that already exists. The palette table
    // is first asked for afterwards and has to show the same count.
    ASSERT_TRUE(m_container->Allocate(3, 1, 1, 1, 1, types, AllocationKind::kCommitted, nullptr));
    EXPECT_EQ(display->GetChannelCount(), 3);
    EXPECT_EQ(m_container->GetPaletteDisplayTable()->GetChannelCount(), 3);

    // Linking takes a reference next to the creator's, which makes two, and brings the table from
    // 1 channel to the image's 3. The test then releases its own reference and leaves the
    // container's in place.
    auto* replacement = new CChannelDisplayTable;
    ASSERT_TRUE(replacement->SetChannelCount(1));
    m_container->SetChannelDisplayTable(replacement);
    EXPECT_EQ(replacement->GetReferenceCount(), 2);
    EXPECT_EQ(replacement->GetChannelCount(), 3);
    replacement->Release();

    auto recording = std::make_shared<FakeRecording>();
    m_container->SetAcquisitionParameters(recording);
    // One colour is set, yet copying hands over a colour for each of the three channels.
    m_container->GetChannelColorTable()->SetChannelColor(1, 0x00FF00);
    ASSERT_TRUE(m_container->CopyChannelColorsToRecording());
    EXPECT_EQ(recording->colors.size(), 3u);
    EXPECT_EQ(recording->colors[1], 0x00FF00u);
    EXPECT_FALSE(m_container->IsTvScanMode());
    // The mode is asked of the recording at each call, so a change there shows at once without
    // linking it again.
    recording->scanMode = "TV";
    EXPECT_TRUE(m_container->IsTvScanMode());
}

} // namespace
} // namespace ostra
