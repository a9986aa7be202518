// The reset to the default recording: what it empties, the values it sets, the lasers it takes
// from the hardware in the hardware's order, the markers, timers and tracks it adds, and the
// objective it falls back to.
#include <automation/object-model/data-server-objects/default_recording.h>
#include <automation/object-model/data-server-objects/tests/growing_recording.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>
#include <automation/object-model/hardware-objects/tests/fake_hardware.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::Variant;
using test_support::FakeHardware;
using test_support::FakeServerObject;
using test_support::GrowingCollection;
using test_support::GrowingRecording;
using test_support::TestRoot;
namespace ids = test_support::fake_ids;

// IHardware pLasers 12 (ILaser count 7, exists 8, item 9, name 13) and pObjectiveRevolvers 2
// (IObjRev count 2, exists 23, item 3, name 7; strGetCurrentObjectiveID 16,
// pObjectiveByPosition 19; IObjective strName 1).
using test_support::hardware_families::kLasers;
using test_support::hardware_families::kRevolvers;
constexpr platform::DispId kCurrentObjectiveId = 16;
constexpr platform::DispId kObjectiveByPosition = 19;
constexpr platform::DispId kObjectiveName = 1;
// IOleTrack SampleObservationTime 3; the name of lasers, markers and timers is DISPID 1.
constexpr platform::DispId kSampleObservationTime = 3;
constexpr platform::DispId kItemName = 1;
// eEventDataChanged.
constexpr std::int32_t kEventDataChanged = 1002;

// The text of one member for each item, in collection order, so a comparison checks order and
// count as well as content. A value that does not convert shows as "?" instead of ending the test.
std::vector<std::string> Names(GrowingCollection& collection, platform::DispId member) {
    std::vector<std::string> names;
    for (const auto& item : collection.items)
        names.push_back(item->values[member].toString().valueOr("?"));
    return names;
}

// Joins a root to a fake hardware and a growing recording, both without lasers until a test adds
// them. Tests call the reset on the root and then read the recording's stored values.
class DefaultRecordingTest : public ::testing::Test {
protected:
    DefaultRecordingTest() {
        // The root gets a plain pointer to a driver that m_hardware owns. m_root is declared last
        // and so released first, before the hardware it points to.
        m_root->hardware = &m_hardware.Driver();
        m_root->recording = m_recording.Dispatch();
    }

    // The collection stored under that member of the recording. The cast is unchecked, so `member`
    // must be one that holds a GrowingCollection; an id with no stored value throws from at(). The
    // local pointer is gone on return, so the reference relies on the recording keeping the
    // collection alive.
    GrowingCollection& Child(platform::DispId member) {
        auto dispatch = m_recording.Recording().values.at(member).toDispatch().valueOr(nullptr);
        return *static_cast<GrowingCollection*>(dispatch.get());
    }
    // A revolver whose current objective is `current`, with "Lumora 10x" at position 1.
    static void AddRevolver(FakeHardware& hardware, const char* current) {
        auto& revolvers = hardware.AddCollection(kRevolvers, {"Revolver"});
        auto objective = hardware.MakeObject("objective");
        objective->values[kObjectiveName] = Variant(std::string("Lumora 10x"));
        revolvers.items[0]->values[kCurrentObjectiveId] = Variant(std::string(current));
        revolvers.items[0]->values[kObjectiveByPosition] =
            Variant(platform::ComPtr<platform::IDispatch>(objective));
    }

    // Must stay ahead of m_recording, whose initializer takes the log: members are initialized in
    // the order of their declaration.
    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    FakeHardware m_hardware;
    GrowingRecording m_recording{m_log};
    std::shared_ptr<TestRoot> m_root = std::make_shared<TestRoot>();
};

// Starts from a recording that already holds a track and a laser. The exact name lists further
// down would show either of them if the reset left it behind.
TEST_F(DefaultRecordingTest, EverythingIsReplacedByTheDefaultConfiguration) {
    m_hardware.AddCollection(kLasers, {"Argon", "HeNe543", "HeNe633"});
    AddRevolver(m_hardware, "Corvane 40x");
    m_recording.AddTrack("Old", 0);
    Child(test_support::growing_ids::kLasers).items.push_back(m_hardware.MakeObject("old laser"));

    EXPECT_TRUE(ResetRecordData(m_root));

    // DISPIDs of IOleRecording and their default values.
    const struct {
        platform::DispId id;
        Variant value;
    } rows[] = {
        {1, Variant(std::string("Default"))},
        {2, Variant(std::string())},
        {3, Variant(std::string())},
        {15, Variant(std::string("Corvane 40x"))},
        {4, Variant(std::int32_t{512})},
        {5, Variant(std::int32_t{512})},
        {6, Variant(std::int32_t{1})},
        {7, Variant(std::int32_t{1})},
        {16, Variant(1.0)},
        {17, Variant(1.0)},
        {18, Variant(1.0)},
        {12, Variant(0.0)},
        {13, Variant(0.0)},
        {14, Variant(0.0)},
        {8, Variant(1.0)},
        {23, Variant(std::int32_t{0})},
        {20, Variant(std::string("Plane"))},
        {22, Variant(std::string("NoSpecialMode"))},
        {21, Variant(std::int16_t{0})},
        {19, Variant(std::string("unused"))},
        {26, Variant(std::int32_t{0})},
        {27, Variant(std::int32_t{0})},
        {28, Variant(std::string("None"))},
        {29, Variant(std::string("None"))},
        {30, Variant(std::string("None"))},
        {31, Variant(std::string("None"))},
        {32, Variant::fromDate(0.0)},
        {33, Variant::fromDate(0.0)},
        {25, Variant(std::int16_t{0})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        // Looked up with find, since operator[] would create the missing entry and hide that the
        // reset never set it. The assertion after it protects the dereference of the iterator.
        const auto it = m_recording.Recording().values.find(row.id);
        ASSERT_NE(it, m_recording.Recording().values.end());
        // The type is compared separately because text alone could let an integer 1 pass for a
        // floating-point 1.0.
        EXPECT_EQ(it->second.type(), row.value.type());
        // The two fallbacks differ on purpose: if neither value converts to text, "?" and "!"
        // still do not match.
        EXPECT_EQ(it->second.toString().valueOr("?"), row.value.toString().valueOr("!"));
    }

    EXPECT_EQ(Names(Child(test_support::growing_ids::kLasers), kItemName),
              (std::vector<std::string>{"Argon", "HeNe543", "HeNe633"}));
    EXPECT_EQ(Names(Child(test_support::growing_ids::kMarkers), kItemName),
              (std::vector<std::string>{"Marker1", "Marker2", "Marker3", "Marker4", "Marker5",
                                        "Marker6", "Marker7"}));
    EXPECT_EQ(
        Names(Child(test_support::growing_ids::kTimers), kItemName),
        (std::vector<std::string>{"Timer1", "Timer2", "Timer3", "Timer4", "Timer5", "Timer6"}));
    // "Old" is absent from the list, which shows that the tracks were emptied before the three
    // defaults were added.
    EXPECT_EQ(Names(m_recording.Tracks(), ids::kTrackName),
              (std::vector<std::string>{"Track", "Bleach1", "Ratio1"}));
    // Found by multiplex order, not by index, so the check does not depend on where the track
    // stands in the collection. The server counts orders from 1, and an unreadable order becomes
    // 0, which cannot match.
    FakeServerObject* first = nullptr;
    for (const auto& track : m_recording.Tracks().items)
        if (track->values[ids::kMultiplexOrder].toI4().valueOr(0) == 1)
            first = track.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->values[kSampleObservationTime].toR8().valueOr(0), 1.76e-06);

    // Quiet while it works, one data change at the end.
    const auto& announced = m_root->Announced();
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].EventNr, kEventDataChanged);
}

// A current objective of no or one character counts as none: "X" gives way to the "Lumora 10x" at
// position 1, while "Orvel 63x" is kept. Without a revolver there is no position to ask, and the
// name stays empty.
TEST_F(DefaultRecordingTest, ObjectiveFallsBackToPositionOneOrStaysEmpty) {
    const struct {
        const char* name;
        bool revolver;
        const char* current;
        const char* expected;
    } cases[] = {
        {"current objective", true, "Orvel 63x", "Orvel 63x"},
        {"empty current objective", true, "", "Lumora 10x"},
        {"one-character current objective", true, "X", "Lumora 10x"},
        {"no revolver", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hardware, recording and root are new for each case, so an objective set by one case
        // cannot show up in the next. Only the log is shared.
        FakeHardware hardware;
        if (c.revolver)
            AddRevolver(hardware, c.current);
        GrowingRecording recording(m_log);
        auto root = std::make_shared<TestRoot>();
        root->hardware = &hardware.Driver();
        root->recording = recording.Dispatch();
        ResetRecordData(root);
        EXPECT_EQ(recording.Recording().values[15].toString().valueOr("?"), c.expected);
    }
}

// The lasers before the failing one stay, and those after it are not tried: "Argon" is added,
// "Ghost" fails and "HeNe633" never gets its turn. The reset still answers true and goes on to the
// markers, timers and tracks.
TEST_F(DefaultRecordingTest, AFailedLaserSelectionEndsOnlyTheLaserLoop) {
    auto& lasers = m_hardware.AddCollection(kLasers, {"Argon", "Ghost", "HeNe633"});
    // The second laser reports a name under which the hardware cannot select it.
    auto ghost = m_hardware.MakeObject("Hidden");
    ghost->values[13] = Variant(std::string("Ghost"));
    // Takes the middle place so that a valid laser follows. With the failing one last, ending the
    // loop and skipping an item would look the same.
    lasers.items[1] = ghost;

    EXPECT_TRUE(ResetRecordData(m_root));
    EXPECT_EQ(Names(Child(test_support::growing_ids::kLasers), kItemName),
              std::vector<std::string>{"Argon"});
    // The same full numbers as after an undisturbed reset: seven markers, six timers and three
    // tracks.
    EXPECT_EQ(Child(test_support::growing_ids::kMarkers).items.size(), 7u);
    EXPECT_EQ(Child(test_support::growing_ids::kTimers).items.size(), 6u);
    EXPECT_EQ(m_recording.Tracks().items.size(), 3u);
}

// Calls AddLaserByName directly on an attached recording, without a reset, so the laser collection
// holds just what these calls add.
TEST_F(DefaultRecordingTest, AnUnknownLaserNameAddsNothing) {
    m_hardware.AddCollection(kLasers, {"Argon"});
    COstraRecording recording;
    ASSERT_TRUE(recording.Attach(m_root, m_recording.Dispatch()));
    EXPECT_FALSE(AddLaserByName(recording, "Krypton"));
    EXPECT_TRUE(Child(test_support::growing_ids::kLasers).items.empty());
    // The known name succeeds on the same recording, so the refusal above was due to the name and
    // leaves later additions possible.
    EXPECT_TRUE(AddLaserByName(recording, "Argon"));
    EXPECT_EQ(Child(test_support::growing_ids::kLasers).items.size(), 1u);
}

} // namespace
} // namespace kyr7vba
