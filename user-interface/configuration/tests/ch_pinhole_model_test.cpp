// The scan form's pinhole control: when it shows, what a person may use, what each action
// writes, and the refusal of diameters the pinhole cannot take.
#include <user-interface/configuration/ch_pinhole_model.h>

#include <user-interface/shell/tests/shell_doubles.h>
#include <user-interface/shell/tools.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kyr710 {
namespace {

using kyr7vba::IMavikPinholes;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraTrack;
using kyr7vba::test_support::FakeServerObject;
using kyr7vba::test_support::kPut;
using platform::ComPtr;
using platform::Variant;
using test_support::RecordingUi;

// Runs the pinhole model against fakes for the track, channel, pinhole proxy, tools and system
// information, which share one call log. The constructor fills the fakes so that the control is
// fully usable. A test then changes the values it is about, hands track and channel to the model
// through Bind, acts on the model and reads its View. What reached the channel is read back from
// the log through Written, which tells a real write from a change that stays on the screen.
class ChPinholeModelTest : public testing::Test {
protected:
    // The starting point is an ordinary track with a selectable pinhole on a system without the
    // filter lock. The later cases turn these same values one or two at a time, so a new default
    // here changes what they test.
    ChPinholeModelTest() {
        state.proxy(HardwareProxy::Pinholes) = pinholes;
        state.kyr7Tools = tools;
        state.kyr7Info = info;
        info->values[kyr7vba::IKyr7Info::SystemVersion.id] = Variant(std::string("KYR710"));
        track->values[IOstraTrack::IsRatioTrack.id] = Variant(false);
        track->values[IOstraTrack::IsBleachTrack.id] = Variant(false);
        channel->values[IOstraDetectionChannel::Pinhole.id] = Variant(std::string("PH1"));
        channel->values[IOstraDetectionChannel::PinholeDiameter.id] = Variant(120.0);
        channel->values[IOstraDetectionChannel::Filter1.id] = Variant(std::string("LP 505"));
        // Both results have more digits than the labels show, so the tests see the rounding:
        // 1.2345 becomes 1.23 and 0.96 becomes 1.0.
        channel->values[IOstraDetectionChannel::CalculateAiryUnits.id] = Variant(1.2345);
        channel->values[IOstraDetectionChannel::CalculateZResolution.id] = Variant(0.96);
        pinholes->values[IMavikPinholes::Select.id] = Variant(true);
        pinholes->values[IMavikPinholes::MinDiameter.id] = Variant(5.0);
        pinholes->values[IMavikPinholes::MaxDiameter.id] = Variant(600.0);
    }

    // The log keeps the track the channel's calculations are handed, and every object keeps the
    // log: emptying it at the end lets the objects go.
    ~ChPinholeModelTest() override { log->clear(); }

    // Called again within a test after the fakes' values change, so that the model builds its view
    // from the new ones.
    void Bind() {
        Object t(track);
        Object c(channel);
        model.Init(t, c);
    }
    // The diameters written to the channel, in order.
    std::vector<double> Written() const {
        std::vector<double> diameters;
        // Reads and writes of the diameter carry the same member id, so the kind is checked too.
        // The value of a put is its last argument; one that is not a number shows up as -1, which
        // matches no expected diameter.
        for (const auto& call : channel->callsTo())
            if (call.id == IOstraDetectionChannel::PinholeDiameter.id && call.kind == kPut)
                diameters.push_back(call.args.back().toR8().valueOr(-1));
        return diameters;
    }

    // Members are built in the order they stand: the log comes before the objects that take it,
    // and state and ui before the tools and the model built on them.
    std::shared_ptr<FakeServerObject::Log> log = std::make_shared<FakeServerObject::Log>();
    ComPtr<FakeServerObject> track = platform::makeCom<FakeServerObject>(log, "track");
    ComPtr<FakeServerObject> channel = platform::makeCom<FakeServerObject>(log, "channel");
    ComPtr<FakeServerObject> pinholes = platform::makeCom<FakeServerObject>(log, "pinholes");
    ComPtr<FakeServerObject> tools = platform::makeCom<FakeServerObject>(log, "tools");
    ComPtr<FakeServerObject> info = platform::makeCom<FakeServerObject>(log, "info");
    ShellState state;
    RecordingUi ui;
    Tools shellTools{state, ui};
    ChPinholeModel model{state, shellTools};
};

// The slider takes its ends from the pinhole proxy and its value from the channel, and the edit
// field shows the same 120 without decimals.
TEST_F(ChPinholeModelTest, AKnownPinholeShowsItsRangeDiameterAndOpticalValues) {
    Bind();
    const ChPinholeView& view = model.View();
    EXPECT_TRUE(model.PinholeKnown());
    EXPECT_TRUE(view.visible && view.editEnabled && view.sliderEnabled && view.buttonsEnabled);
    EXPECT_EQ(view.sliderMin, 5.0);
    EXPECT_EQ(view.sliderMax, 600.0);
    EXPECT_EQ(view.sliderValue, 120.0);
    EXPECT_EQ(view.editText, "120");
    EXPECT_EQ(view.airyText, "1.23 Airy Units");
    EXPECT_EQ(view.sliceText, "1.0 \u00b5m");
}

// The first case is the visible one; each of the others has one reason to hide the control.
TEST_F(ChPinholeModelTest, VisibilityFollowsTrackKindAndPinhole) {
    struct Case {
        const char* what;
        bool ratio;
        bool bleach;
        const char* pinhole;
        bool selectable;
        bool visible;
    };
    const Case cases[] = {
        {"ordinary track", false, false, "PH1", true, true},
        {"ratio track", true, false, "PH1", true, false},
        {"bleach track", false, true, "PH1", true, false},
        {"no pinhole named", false, false, "", true, false},
        {"pinhole not selectable", false, false, "PH9", false, false},
    };
    for (const Case& c : cases) {
        track->values[IOstraTrack::IsRatioTrack.id] = Variant(c.ratio);
        track->values[IOstraTrack::IsBleachTrack.id] = Variant(c.bleach);
        channel->values[IOstraDetectionChannel::Pinhole.id] = Variant(std::string(c.pinhole));
        // The fake gives this answer to Select whatever name it is asked for, so PH9 fails through
        // the flag and not through its name.
        pinholes->values[IMavikPinholes::Select.id] = Variant(c.selectable);
        // Unbinding first hides the control, so a visible result cannot be left over from the case
        // before.
        model.Init(Object(), Object());
        EXPECT_FALSE(model.View().visible) << "unbound";
        // The labels keep their texts whenever the pinhole is not known.
        const std::string airyBefore = model.View().airyText;
        Bind();
        EXPECT_EQ(model.View().visible, c.visible) << c.what;
        EXPECT_EQ(model.View().editEnabled, c.visible) << c.what;
        // Only the two cases that fail through the pinhole itself get here. For ratio and bleach
        // tracks the test says nothing about PinholeKnown or the labels.
        if (!c.visible && !c.ratio && !c.bleach) {
            EXPECT_FALSE(model.PinholeKnown()) << c.what;
            EXPECT_EQ(model.View().airyText, airyBefore) << c.what;
        }
    }
}

// On KYR760 the filter decides, while on KYR710 both filters leave the diameter free.
TEST_F(ChPinholeModelTest, OnTheReflectionSystemOnlyTheReflectionFilterUnlocksTheDiameter) {
    struct Case {
        const char* system;
        const char* filter;
        bool unlocked;
    };
    const Case cases[] = {
        {"KYR760", "Reflection Mode", true},
        {"KYR760", "LP 505", false},
        {"KYR710", "LP 505", true},
        {"KYR710", "Reflection Mode", true},
    };
    for (const Case& c : cases) {
        info->values[kyr7vba::IKyr7Info::SystemVersion.id] = Variant(std::string(c.system));
        channel->values[IOstraDetectionChannel::Filter1.id] = Variant(std::string(c.filter));
        Bind();
        const ChPinholeView& view = model.View();
        EXPECT_EQ(view.editEnabled, c.unlocked) << c.system << " " << c.filter;
        EXPECT_EQ(view.sliderEnabled, c.unlocked) << c.system << " " << c.filter;
        // The lock covers typing and dragging only; the buttons stay usable, and the control stays
        // visible.
        EXPECT_TRUE(view.buttonsEnabled) << c.system << " " << c.filter;
        EXPECT_TRUE(view.visible);
    }
}

TEST_F(ChPinholeModelTest, ATypedDiameterIsWrittenWhenThePinholeCanTakeIt) {
    Bind();
    EXPECT_TRUE(model.EditCommitted("35"));
    EXPECT_EQ(Written(), std::vector<double>{35.0});
    EXPECT_EQ(model.View().sliderValue, 35.0);
    EXPECT_EQ(model.View().editText, "35");
    // Blanks around the number are accepted, and 600 equals the maximum, so the upper end belongs
    // to the range.
    EXPECT_TRUE(model.EditCommitted(" 600 "));
    EXPECT_EQ(Written(), (std::vector<double>{35.0, 600.0}));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ChPinholeModelTest, ADiameterThePinholeCannotTakeIsRefusedAndNothingWritten) {
    Bind();
    // The texts cover no number at all, a value too large for a double, both sides of the range,
    // an empty field, trailing characters and a decimal comma. nan and inf matter because common
    // parsers accept them, and nan compares false with both ends of a range.
    for (const char* text : {"abc", "1e999", "-3", "600.5", "nan", "inf", "", "35x", "3,5"}) {
        ui.shown.clear();
        // Dragging puts 300 in the edit field first. The 120 expected below therefore shows that
        // the stored diameter was put back, not that the field was left alone.
        model.SliderTracking(300);
        EXPECT_FALSE(model.EditCommitted(text)) << text;
        EXPECT_EQ(
            ui.shown,
            std::vector<std::string>{"info: Pinhole diameter|Enter a value from 5 to 600 \u00b5m."})
            << text;
        // The stored diameter is shown again.
        EXPECT_EQ(model.View().editText, "120") << text;
    }
    EXPECT_TRUE(Written().empty());
}

// The list of writes is compared as a whole: 260 alone means that neither 200 nor 250 reached the
// channel during the drag.
TEST_F(ChPinholeModelTest, DraggingMovesOnlyTheTextUntilRelease) {
    Bind();
    model.SliderTracking(200);
    model.SliderTracking(250);
    EXPECT_EQ(model.View().editText, "250");
    EXPECT_TRUE(Written().empty());
    model.SliderReleased(260);
    EXPECT_EQ(Written(), std::vector<double>{260.0});
    EXPECT_EQ(model.View().editText, "260");
}

TEST_F(ChPinholeModelTest, TheButtonsWriteOneAiryUnitAndTheMaximum) {
    using Tools7 = kyr7vba::IKyr7Tools;
    Bind();
    pinholes->values[IMavikPinholes::MinDiameter.id] = Variant(10.0);
    pinholes->values[IMavikPinholes::MaxDiameter.id] = Variant(1000.0);
    // The second Bind brings the wider range of 10 to 1000 into the view before the search results
    // are tried.
    Bind();
    // The search's bounds are taken as they are; outside the pinhole's range they are held to it.
    struct Case {
        double found;
        double written;
    };
    for (const Case c : {Case{10, 10}, Case{1000, 1000}, Case{87.5, 87.5}}) {
        tools->values[Tools7::CalcPinholeDiameterFromAiry.id] = Variant(c.found);
        model.OneAiry();
        EXPECT_EQ(Written().back(), c.written) << c.found;
        EXPECT_EQ(model.View().sliderValue, c.written) << c.found;
    }
    // The range shrinks without a new Bind, yet the found 1000 is written as 600, so OneAiry
    // itself must read the current range.
    pinholes->values[IMavikPinholes::MaxDiameter.id] = Variant(600.0);
    tools->values[Tools7::CalcPinholeDiameterFromAiry.id] = Variant(1000.0);
    model.OneAiry();
    EXPECT_EQ(Written().back(), 600.0);
    // A search that found nothing changes nothing.
    const std::size_t writes = Written().size();
    tools->values[Tools7::CalcPinholeDiameterFromAiry.id] = Variant(0.0);
    model.OneAiry();
    EXPECT_EQ(Written().size(), writes);
    model.Maximum();
    EXPECT_EQ(Written().back(), 600.0);
    EXPECT_EQ(model.View().editText, "600");
}

// Zero results still go through the formats, with two decimals and one, and do not leave the
// labels blank.
TEST_F(ChPinholeModelTest, MissingObjectiveDataShowsZeroInTheFormats) {
    channel->values[IOstraDetectionChannel::CalculateAiryUnits.id] = Variant(0.0);
    channel->values[IOstraDetectionChannel::CalculateZResolution.id] = Variant(0.0);
    Bind();
    EXPECT_EQ(model.View().airyText, "0.00 Airy Units");
    EXPECT_EQ(model.View().sliceText, "0.0 \u00b5m");
}

TEST_F(ChPinholeModelTest, AnAutomationErrorEndsAnActionSilently) {
    Bind();
    // The diameter now fails on the channel, and neither the release of the slider nor the Maximum
    // button may show a message.
    channel->raising.insert(IOstraDetectionChannel::PinholeDiameter.id);
    model.SliderReleased(42);
    model.Maximum();
    EXPECT_TRUE(ui.shown.empty());
    channel->raising.clear();
    // Now only the calculation fails, and the label still holds the text from the binding.
    channel->raising.insert(IOstraDetectionChannel::CalculateAiryUnits.id);
    model.Update();
    EXPECT_EQ(model.View().airyText, "1.23 Airy Units");
}

} // namespace
} // namespace kyr710
