// The laser-line panel's rows on a fake track: their order, the refreshes it hears, what a person's
// tick and slider write, and the Veltan laser module.
#include <user-interface/scan/mavik_aom_model.h>

#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/mavik_light_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IOstraIlluminationChannel;
using kyr7vba::IOstraTrack;
using kyr7vba::test_support::FakeServerObject;
using platform::ComPtr;
using platform::Variant;

// A track whose illumination channels are found by index and by name (the wavelength).
class LineTrack final : public FakeServerObject {
public:
    // The base gets `log` and m_log keeps it too, so that Add can give each channel the same log.
    // Writes depends on this: it finds the channels' calls in the one log the fixture made.
    explicit LineTrack(std::shared_ptr<Log> log) : FakeServerObject(log, "Track"), m_log(log) {}

    // The channel's object name is its wavelength in decimal, such as "488", because the lookup by
    // name below compares with exactly that text. The order of the Add calls gives the channel
    // indexes. The returned pointer shares the object in `lines`, so a value changed through it is
    // what the panel reads at its next refresh.
    ComPtr<FakeServerObject> Add(std::int32_t wavelength, bool on, double power) {
        auto line = platform::makeCom<FakeServerObject>(m_log, std::to_string(wavelength));
        line->values[IOstraIlluminationChannel::Wavelength.id] = Variant(wavelength);
        line->values[IOstraIlluminationChannel::Acquire.id] = Variant(on);
        line->values[IOstraIlluminationChannel::Power.id] = Variant(power);
        lines.push_back(line);
        return line;
    }

    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        // The base call comes first, so a failed status from it is returned before any channel is
        // looked up. For the members handled below, its answer is then replaced.
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        if (!status || result == nullptr)
            return status;
        ComPtr<FakeServerObject> found;
        if (id == IOstraTrack::IlluminationChannelCount.id) {
            *result = Variant(static_cast<std::int32_t>(lines.size()));
            return status;
        }
        if (id == IOstraTrack::IlluminationObjectByIndex.id) {
            // An index that doesn't convert becomes -1, which fails the range check and ends as
            // "not found" rather than as an error.
            const std::int32_t i = args[0].deref().toI4().valueOr(-1);
            if (i >= 0 && i < static_cast<std::int32_t>(lines.size()))
                found = lines[static_cast<std::size_t>(i)];
        } else if (id == IOstraTrack::IlluminationObjectByName.id) {
            const std::string name = args[0].deref().toString().valueOr("");
            // The loop has no break: if two channels had the same wavelength, the one added last
            // would be found.
            for (const auto& line : lines)
                if (line->name() == name)
                    found = line;
        } else {
            return status;
        }
        // Both lookups report through their second argument as well: -1, the automation value for
        // true, when a channel was found, and 0 with a null object when not. A caller therefore
        // has to pass two arguments, the second by reference; the status stays a success either
        // way.
        args[1].deref() = Variant(static_cast<std::int16_t>(found ? -1 : 0));
        *result = Variant(ComPtr<platform::IDispatch>(found));
        return status;
    }

    std::vector<ComPtr<FakeServerObject>> lines;

private:
    std::shared_ptr<Log> m_log;
};

class MavikAomModelTest : public testing::Test {
protected:
    MavikAomModelTest() {
        // The body runs after `panel` was built from `state`, so the panel can find these objects
        // only by reading the state later, at Init or after. Tests may for the same reason still
        // change the fakes' values before they call Init.
        state.kyr7 = root;
        state.kyr7Info = info;
        info->values[kyr7vba::IKyr7Info::IsVeltanLaserModule.id] = Variant(false);
        // The laser's state is reached in steps: root, Hardware, MavikLaserLines, then IsLaserOn.
        // With true as the fixed answer, every line's laser counts as on unless a test changes it.
        root->values[kyr7vba::IKyr7::Hardware.id] = Variant(ComPtr<platform::IDispatch>(hardware));
        hardware->values[kyr7vba::IKyr7Hardware::MavikLaserLines.id] =
            Variant(ComPtr<platform::IDispatch>(laserLines));
        laserLines->values[kyr7vba::IMavikLaserLines::IsLaserOn.id] = Variant(true);
    }

    // Hidden rows are left out, so the size of the result is the number of lines on show, and its
    // order is the order of the rows.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const LaserLineRow& row : panel.Rows())
            if (row.visible)
                captions.push_back(row.caption);
        return captions;
    }
    // The writes of `member` the lines received.
    std::vector<Variant> Writes(const platform::MemberInfo& member) const {
        std::vector<Variant> writes;
        // A call is matched by member id, not by interface, so puts to the track are excluded by
        // object: an id there may equal one of a channel's. The last argument of a put is the
        // value written.
        for (const auto& call : *log)
            if (call.id == member.id && call.kind == platform::InvokeKind::PropertyPut &&
                call.object != track.get())
                writes.push_back(call.args.back());
        return writes;
    }

    // The order of these members matters: `log` has to exist before the fakes that take it, and
    // `state` before `panel`.
    std::shared_ptr<FakeServerObject::Log> log = std::make_shared<FakeServerObject::Log>();
    ComPtr<LineTrack> track = platform::makeCom<LineTrack>(log);
    ComPtr<FakeServerObject> root = platform::makeCom<FakeServerObject>(log, "IKyr7");
    ComPtr<FakeServerObject> info = platform::makeCom<FakeServerObject>(log, "IKyr7Info");
    ComPtr<FakeServerObject> hardware = platform::makeCom<FakeServerObject>(log, "IKyr7Hardware");
    ComPtr<FakeServerObject> laserLines =
        platform::makeCom<FakeServerObject>(log, "IMavikLaserLines");
    ShellState state;
    MavikAomModel panel{state};
};

TEST_F(MavikAomModelTest, LinesStandByWavelengthAndASecondInitShowsItsOwnCount) {
    track->Add(543, true, 10);
    track->Add(458, false, 20);
    track->Add(488, true, 30);
    panel.Init(Object(track));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"458 nm", "488 nm", "543 nm"}));
    const auto& rows = panel.Rows();
    EXPECT_FALSE(rows[0].ticked);
    EXPECT_DOUBLE_EQ(rows[0].power, 20);
    EXPECT_TRUE(rows[2].ticked);
    EXPECT_EQ(rows[2].picture, LaserPicture::On);
    // The rows past the shown lines must equal a default row in full, so no old caption, tick or
    // power may linger in them.
    for (std::size_t i = 3; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], LaserLineRow{}) << "row " << i << " is hidden and empty";

    // A second Init on the same track must start its count afresh: four rows, not three plus four.
    // 405 nm was added last but takes row 0 and pushes the others down.
    track->Add(405, false, 35.5);
    panel.Init(Object(track));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"405 nm", "458 nm", "488 nm", "543 nm"}));
    EXPECT_DOUBLE_EQ(panel.Rows()[0].power, 35.5) << "the power as the recording holds it";
    EXPECT_FALSE(panel.MoreLinesThanShown());

    // Without a track the rows stay until the next refresh hides them.
    panel.Init(Object());
    EXPECT_EQ(Captions().size(), 4U);
    panel.DisplayAll();
    EXPECT_TRUE(Captions().empty());
}

TEST_F(MavikAomModelTest, SevenLinesShowTheLowestSixAndSayThereAreMore) {
    // 633 is added first yet is the one left out, so the rows must be sorted before they are cut
    // to six. Cutting first would drop 543 and keep 633.
    for (const std::int32_t wavelength : {633, 561, 405, 488, 458, 514, 543})
        track->Add(wavelength, false, 0);
    panel.Init(Object(track));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"405 nm", "458 nm", "488 nm", "514 nm",
                                                    "543 nm", "561 nm"}));
    EXPECT_TRUE(panel.MoreLinesThanShown());
}

TEST_F(MavikAomModelTest, OnlyLaserAndLineEventsRefreshAndOnlyWhileVisible) {
    const auto line = track->Add(488, false, 10);
    panel.Init(Object(track));
    EXPECT_FALSE(panel.PanelVisible()) << "Init leaves the panel deaf";
    // Code and name count together: 33 with "TrackAcquire" and 1 with "AotfPower" each have one
    // half of a pair that refreshes, and neither does.
    const struct {
        std::int32_t code;
        const char* name;
        bool refreshes;
    } cases[] = {{33, "AotfPower", true},
                 {33, "AotfAcquire", true},
                 {33, "TrackAcquire", false},
                 {7, "Laser1", true},
                 {1, "AotfPower", false}};
    double power = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.name);
        // A new power in each round makes a stale row visible. In the first round the line goes to
        // 11, the row stays at 10 while the panel is hidden, and the event then brings it to 11.
        // In the third the line holds 13 and the row must stay at 12, which also shows that
        // SetVisible(true) alone reads nothing.
        power += 1;
        line->values[IOstraIlluminationChannel::Power.id] = Variant(power);
        panel.SetVisible(false);
        panel.Update({c.code, c.name, 3, Variant()});
        EXPECT_NE(panel.Rows()[0].power, power) << "deaf while not visible";
        panel.SetVisible(true);
        EXPECT_EQ(panel.Refreshes({c.code, c.name, 3, Variant()}), c.refreshes);
        panel.Update({c.code, c.name, 3, Variant()});
        EXPECT_EQ(panel.Rows()[0].power == power, c.refreshes);
    }
}

TEST_F(MavikAomModelTest, APersonsTickAndSliderWriteTheLineAndTheSliderStaysWithinPercent) {
    track->Add(561, false, 0);
    track->Add(488, false, 0);
    panel.Init(Object(track));
    // Rows are sorted but channels are not: row 0 is 488 nm, `lines[1]`, and row 1 is 561 nm,
    // `lines[0]`. The second call writes too, although 561 nm is off already, hence two writes.
    // Add sets its values directly and leaves no puts in the log.
    panel.TickLine(0, true);
    panel.TickLine(1, false);
    const std::vector<Variant> acquire = Writes(IOstraIlluminationChannel::Acquire);
    ASSERT_EQ(acquire.size(), 2U);
    EXPECT_TRUE(acquire[0].toBool().valueOr(false));
    EXPECT_EQ(
        track->lines[1]->values[IOstraIlluminationChannel::Acquire.id].toBool().valueOr(false),
        true)
        << "row 0 is 488 nm, the second channel";
    // The rows show what was written without waiting for the line's event.
    EXPECT_TRUE(panel.Rows()[0].ticked);

    const struct {
        double slider;
        std::optional<double> written;
    } cases[] = {{42.5, 42.5},
                 {150, 100},
                 {-3, 0},
                 {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
                 {std::numeric_limits<double>::infinity(), std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider);
        // The log keeps growing, so each case compares the count before and after. Finite values
        // are clamped to 0 to 100, while infinity is dropped like NaN and doesn't become 100.
        const std::size_t before = Writes(IOstraIlluminationChannel::Power).size();
        panel.SetPower(0, c.slider);
        const std::vector<Variant> powers = Writes(IOstraIlluminationChannel::Power);
        if (!c.written) {
            EXPECT_EQ(powers.size(), before);
            continue;
        }
        ASSERT_EQ(powers.size(), before + 1);
        EXPECT_DOUBLE_EQ(powers.back().toR8().valueOr(-1), *c.written);
    }

    // A row whose channel the track no longer has writes nothing.
    track->lines.pop_back();
    const std::size_t writes = Writes(IOstraIlluminationChannel::Power).size();
    panel.SetPower(0, 50);
    panel.TickLine(0, true);
    EXPECT_EQ(Writes(IOstraIlluminationChannel::Power).size(), writes);
    EXPECT_EQ(Writes(IOstraIlluminationChannel::Acquire).size(), 2U);
}

TEST_F(MavikAomModelTest, TheVeltanLaserModuleHidesThePicturesAndNeverAsksTheLasers) {
    // The flag has to be set before Init. The line is on and the fixture's lasers answer true, so
    // only the module can account for the missing picture; the "Laser1" event, which refreshes a
    // visible panel, must not lead to the question either.
    info->values[kyr7vba::IKyr7Info::IsVeltanLaserModule.id] = Variant(true);
    track->Add(488, true, 5);
    panel.Init(Object(track));
    panel.SetVisible(true);
    panel.Update({7, "Laser1", 3, Variant()});
    EXPECT_FALSE(panel.PictureColumnVisible());
    EXPECT_EQ(panel.Rows()[0].picture, LaserPicture::None);
    EXPECT_FALSE(laserLines->wasCalled(kyr7vba::IMavikLaserLines::IsLaserOn.id));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"488 nm"}));
}

TEST_F(MavikAomModelTest, AFailingTrackLeavesTheRowsAsFarAsTheyWereShown) {
    track->Add(488, true, 5);
    track->Add(561, true, 7);
    panel.Init(Object(track));
    // The failure is switched on only after Init, so both rows have been filled once. Row 0 takes
    // its new power, 9, before the laser is asked, and keeps it when that call fails. Both rows
    // also stay visible.
    laserLines->raising.insert(kyr7vba::IMavikLaserLines::IsLaserOn.id);
    track->lines[0]->values[IOstraIlluminationChannel::Power.id] = Variant(9.0);
    panel.DisplayAll();
    EXPECT_DOUBLE_EQ(panel.Rows()[0].power, 9);
    EXPECT_DOUBLE_EQ(panel.Rows()[1].power, 7) << "the refresh ended at the failed call";
    EXPECT_EQ(Captions().size(), 2U);
}

} // namespace
} // namespace kyr710
