// The Airy-unit pinhole and the sectioning pinholes on a fake recording and a fake hardware
// pinhole whose Airy units and section thickness grow in proportion to the diameter.
#include <automation/object-model/data-server-objects/optimal_pinholes.h>
#include <automation/object-model/data-server-objects/ostra_detection_channel.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/pinhole_search.h>
#include <automation/object-model/data-server-objects/tests/fake_recording.h>
#include <automation/object-model/data-server-objects/tests/member_cases.h>
#include <automation/object-model/events/local_events.h>
#include <automation/object-model/hardware-objects/tests/fake_hardware.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeHardware;
using test_support::FakeRecording;
using test_support::FakeServerObject;
using test_support::TestRoot;

// IOleRecording PlaneSpacing 8; IOleDetectionChannel IdAvailablePinhole 10, PinholeDiameter 11;
// IPinhole dAiryUnits 31 (wavelength, diameter), dZResolution 32 (excitation, emission,
// diameter); IHardware's pinholes 5 with lCount 6, bExists 7, pItem 8, strName 12.
constexpr platform::DispId kPlaneSpacing = 8;
using test_support::channel_ids::kDiameter;
using test_support::channel_ids::kPinhole;
// Both questions take the diameter as their last argument, which lets the fake treat them alike.
constexpr platform::DispId kAiryUnits = 31;
constexpr platform::DispId kZResolution = 32;
using test_support::hardware_families::kPinholes;

// Airy units of d / 100 and a section of d / 50 at the diameter d it is asked about.
class RisingPinhole : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        // Needs an argument to read and a place for the answer; otherwise the call goes to the
        // base class like any other member.
        if ((id == kAiryUnits || id == kZResolution) && !args.empty() && result != nullptr) {
            // The straight lines make the right diameters easy to work out: 1 Airy unit lies at d
            // = 100, a section of 6 at d = 300.
            const double d = args.back().deref().toR8().valueOr(0.0);
            *result = Variant(id == kAiryUnits ? d / 100.0 : d / 50.0);
            // These calls return without reaching the base class, so they are counted here.
            ++asked;
            return {};
        }
        return FakeServerObject::Invoke(id, kind, args, result);
    }
    int asked = 0;
};

// Joins one fake pinhole, "PH1", to the channels of a fake recording by name. A test calls
// MakeRecording first, since `recording` is empty until then.
class OptimalPinholesTest : public ::testing::Test {
protected:
    OptimalPinholesTest() {
        auto& pinholes = m_hardware.AddCollection(kPinholes, {});
        // Member 12 is where this pinhole keeps its name, the one the channels refer to.
        pinhole = platform::makeCom<RisingPinhole>(m_log, "PH1",
                                                   test_support::FakeCollectionIds{.name = 12});
        pinholes.items.push_back(pinhole);
        root->hardware = &m_hardware.Driver();
    }
    // Replaces an earlier recording and points the root at the new one.
    FakeRecording& MakeRecording(const std::vector<test_support::FakeTrackSpec>& specs) {
        recording = std::make_unique<FakeRecording>(m_log, specs);
        root->recording = recording->Dispatch();
        for (std::size_t t = 0; t < specs.size(); ++t)
            for (std::size_t c = 0; c < specs[t].channels.size(); ++c) {
                // Each channel names the same pinhole, so all measurements go through the one
                // RisingPinhole.
                recording->Detection(t, c).values[kPinhole] = Variant(std::string("PH1"));
                // A diameter of -1 lies outside the 10 to 1000 the tests expect as results, so a
                // channel that still holds it was not written to.
                recording->Detection(t, c).values[kDiameter] = Variant(-1.0);
            }
        return *recording;
    }
    double Diameter(std::size_t track, std::size_t channel) {
        // The fallback of -99 keeps an unreadable value apart from the untouched -1.
        return recording->Detection(track, channel).values[kDiameter].toR8().valueOr(-99);
    }

    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    FakeHardware m_hardware;
    std::shared_ptr<TestRoot> root = std::make_shared<TestRoot>();
    ComPtr<RisingPinhole> pinhole;
    std::unique_ptr<FakeRecording> recording;
};

TEST_F(OptimalPinholesTest, TheAiryDiameterIsFoundWithoutChangingTheChannel) {
    MakeRecording({{.channels = {{"Ch1", true}}}});
    const auto track =
        test_support::MakeObject<OstraTrack>(root, ComPtr<IDispatch>(&recording->Track(0)));
    const auto channel = test_support::MakeObject<OstraDetectionChannel>(
        root, ComPtr<IDispatch>(&recording->Detection(0, 0)));

    // With d / 100 Airy units, 1.0 is met at 100 and 2.5 at 250, each within 1. The outer cases
    // lie beyond the range: 0.05 would need a diameter of 5 and gives the lower end, 10; 20.0
    // would need 2000 and gives the upper end, 1000.
    const struct {
        double airy;
        double low, high;
    } cases[] = {
        {0.05, 10.0, 10.0}, {1.0, 99.0, 101.0}, {2.5, 249.0, 251.0}, {20.0, 1000.0, 1000.0}};
    for (const auto& c : cases) {
        const double d = CalcPinholeDiameterFromAiry(track, channel, c.airy);
        EXPECT_GE(d, c.low) << c.airy;
        EXPECT_LE(d, c.high) << c.airy;
    }
    EXPECT_EQ(Diameter(0, 0), -1.0) << "the channel keeps its pinhole";
}

TEST_F(OptimalPinholesTest, TheAiryDiameterNeedsATrackAndADetectionChannelOfThisServer) {
    MakeRecording({{.channels = {{"Ch1", true}}}});
    const ComPtr<IDispatch> track =
        test_support::MakeObject<OstraTrack>(root, ComPtr<IDispatch>(&recording->Track(0)));
    const ComPtr<IDispatch> channel = test_support::MakeObject<OstraDetectionChannel>(
        root, ComPtr<IDispatch>(&recording->Detection(0, 0)));
    // The same server item as `channel` wraps, but passed bare, so it lacks the type the
    // calculation asks for.
    const ComPtr<IDispatch> serverChannel(&recording->Detection(0, 0));
    EXPECT_EQ(CalcPinholeDiameterFromAiry(nullptr, channel, 1.0), 0.0);
    EXPECT_EQ(CalcPinholeDiameterFromAiry(track, nullptr, 1.0), 0.0);
    EXPECT_EQ(CalcPinholeDiameterFromAiry(track, serverChannel, 1.0), 0.0) << "not our object";
    EXPECT_EQ(CalcPinholeDiameterFromAiry(channel, track, 1.0), 0.0) << "swapped";

    // A channel object whose item is gone measures nothing: the smallest pinhole.
    const ComPtr<IDispatch> unbound =
        test_support::MakeObject<OstraDetectionChannel>(root, ComPtr<IDispatch>());
    // Unlike the refused arguments above, which give 0, this object has the right type, so the
    // result is the lower end of the range.
    EXPECT_EQ(CalcPinholeDiameterFromAiry(track, unbound, 1.0), 10.0);
}

TEST_F(OptimalPinholesTest, ActiveChannelsOfActiveNormalTracksGetSectionsOfTwiceTheFrameSpacing) {
    // Tracks 1, 2 and 3 each differ from a usable track in one respect: not acquired, ratio,
    // bleach. A condition that was dropped would therefore show on its own track. In track 0 just
    // the middle channel is off, and track 4 shows that the work goes on past the skipped tracks.
    MakeRecording({
        {.channels = {{"Ch1", true}, {"Ch2", false}, {"Ch3", true}}},
        {.acquire = false, .order = 1, .channels = {{"Ch1", true}}},
        {.ratio = true, .order = 2, .channels = {{"Ch1", true}}},
        {.bleach = true, .order = 3, .channels = {{"Ch1", true}}},
        {.order = 4, .channels = {{"Ch4", true}}},
    });
    recording->Recording().values[kPlaneSpacing] = Variant(3.0); // sections of 6: d near 300
    // Drops events from the set-up, so the count below covers the calculation alone.
    root->Announced().clear();

    CalculateOptimalPinholes(root);

    for (const auto& [track, channel] : {std::pair{0, 0}, {0, 2}, {4, 0}}) {
        SCOPED_TRACE(std::to_string(track) + "/" + std::to_string(channel));
        // The stored diameter is turned back into its section, d / 50, because the tolerance
        // applies to the section and not to the diameter.
        EXPECT_LT(std::fabs(Diameter(track, channel) / 50.0 - 6.0), kSectionTolerance);
    }
    for (const auto& [track, channel] : {std::pair{0, 1}, {1, 0}, {2, 0}, {3, 0}})
        EXPECT_EQ(Diameter(track, channel), -1.0) << track << "/" << channel << " left alone";

    // Three channels change, yet a single event is expected.
    ASSERT_EQ(root->Announced().size(), 1u) << "one event for the whole operation";
    EXPECT_EQ(root->Announced()[0].EventNr, 1001);
    // Local events have to be on again once the calculation returns.
    EXPECT_TRUE(LocalEventsEnabled());
}

TEST_F(OptimalPinholesTest, AFrameSpacingBeyondTheRangeSetsTheLargestPinhole) {
    MakeRecording({{.channels = {{"Ch1", true}}}});
    // A spacing of 50 asks for a section of 100, which this pinhole would reach at d = 5000; the
    // result stops at 1000, where the section is 20.
    recording->Recording().values[kPlaneSpacing] = Variant(50.0);
    CalculateOptimalPinholes(root);
    EXPECT_EQ(Diameter(0, 0), 1000.0);
}

} // namespace
} // namespace kyr7vba
