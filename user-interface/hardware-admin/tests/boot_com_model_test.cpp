// The component reboot window without its window, on a fake recording and fake hardware: what the
// zoom and rotation fields take and show, what the reset and the objective reload send, and what
// is refused.
#include <user-interface/hardware-admin/boot_com_model.h>
#include <user-interface/hardware-admin/tests/admin_fixture.h>

#include <automation/interface/ostra_recording_object_rows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeDevice;
using V = platform::Variant;
using Strings = std::vector<std::string>;

class BootComModelTest : public test_support::AdminFixture {
protected:
    BootComModelTest() {
        state.recording = Object(recording);
        recording->values["ZoomX"] = V(2.5);
        recording->values["ZoomY"] = V(2.5);
        recording->values["Rotation"] = V(15.0);
        // The recording keeps its zoom within 0.7 and 40, as the data server does.
        for (const char* axis : {"ZoomX", "ZoomY"})
            recording->handlers[axis] = [this, axis](std::span<V> args) {
                if (!args.empty())
                    recording->values[axis] =
                        V(std::clamp(args[0].deref().toR8().valueOr(1.0), 0.7, 40.0));
                return recording->values[axis];
            };
        hardware->Item(mavik::kObjRevInterface, "Revolver");
        hardware->Item(mavik::kInterfacesInterface, "COM1");
        can = hardware->Item(mavik::kInterfacesInterface, "CANI");
        model.Load();
        log->clear();
    }
    double Stored(const char* member) { return recording->values[member].toR8().valueOr(-1); }
    Strings Sent() const {
        Strings sent;
        for (const auto& call : *log)
            if (test_support::IsWrite(call))
                sent.push_back(
                    call.object + "." + call.member +
                    (call.args.empty() ? "" : " " + call.args[0].toString().valueOr("?")));
        return sent;
    }

    long Resets() const {
        const Strings sent = Sent();
        return std::count(sent.begin(), sent.end(), "CANI.bSendCmd CI68,0");
    }

    platform::ComPtr<FakeDevice> recording =
        platform::makeCom<FakeDevice>(log, "Recording", kyr7vba::IOstraRecording::kRows);
    platform::ComPtr<FakeDevice> can;
    BootComModel model{state, shared};
};

TEST_F(BootComModelTest, LoadSetsTheOpenFlagAndShowsTheRecordingsZoomAndRotation) {
    EXPECT_TRUE(state.open.bootCom);
    EXPECT_EQ(model.Shown().zoom, "2.5");
    EXPECT_EQ(model.Shown().rotation, "15");
    model.Unload();
    EXPECT_FALSE(state.open.bootCom);
}

TEST_F(BootComModelTest, EnterInTheZoomFieldSetsBothDirectionsAndShowsWhatTheRecordingKept) {
    struct Case {
        const char* typed;
        double stored;
        const char* shown;
    };
    for (const Case& c : {Case{"3.25", 3.25, "3.25"}, Case{"100", 40, "40"},
                          Case{"0.1", 0.7, "0.7"}, Case{" 4 ", 4, "4"}}) {
        model.EdZoomEnter(c.typed);
        EXPECT_DOUBLE_EQ(Stored("ZoomX"), c.stored) << c.typed;
        EXPECT_DOUBLE_EQ(Stored("ZoomY"), c.stored) << c.typed;
        EXPECT_EQ(model.Shown().zoom, c.shown) << c.typed;
    }
    model.EdRotationEnter("-30.5");
    EXPECT_DOUBLE_EQ(Stored("Rotation"), -30.5);
    EXPECT_EQ(model.Shown().rotation, "-30.5");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BootComModelTest, ATextThatIsNotAFiniteNumberIsRefusedAndTheStoredValueShown) {
    for (const char* typed : {"abc", "inf", "-inf", "nan", "", "1e999", "2,5x", "1,5"}) {
        ui.shown.clear();
        model.EdZoomEnter(typed);
        EXPECT_EQ(ui.shown, Strings{"info: Zoom must be a number|\"" + std::string(typed) +
                                    "\" is not a finite number; the recording keeps its value."})
            << typed;
        ui.shown.clear();
        model.EdRotationEnter(typed);
        ASSERT_EQ(ui.shown.size(), 1u) << typed;
        EXPECT_TRUE(ui.shown[0].starts_with("info: Rotation must be a number|")) << ui.shown[0];
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(model.Shown().zoom, "2.5");
    EXPECT_EQ(model.Shown().rotation, "15");
}

TEST_F(BootComModelTest, OneAndZeroSetTheRecordingAndShowBothFieldsAsStored) {
    // Another window changed the recording meanwhile: the buttons show that too.
    recording->values["Rotation"] = V(7.0);
    model.Cmd1to1_Click();
    EXPECT_EQ(Sent(), (Strings{"Recording.ZoomX 1", "Recording.ZoomY 1"}));
    EXPECT_EQ(model.Shown().zoom, "1");
    EXPECT_EQ(model.Shown().rotation, "7");
    log->clear();
    // A recording whose zoom cannot go down to 1 shows what it kept.
    recording->handlers["ZoomX"] = [this](std::span<V> args) {
        if (!args.empty())
            recording->values["ZoomX"] = V(1.5);
        return recording->values["ZoomX"];
    };
    recording->values["ZoomX"] = V(3.0);
    model.CmdZeroRotation_Click();
    EXPECT_EQ(Sent(), Strings{"Recording.Rotation 0"});
    EXPECT_EQ(model.Shown().rotation, "0");
    EXPECT_EQ(model.Shown().zoom, "3");
    model.Cmd1to1_Click();
    EXPECT_EQ(model.Shown().zoom, "1.5");
}

TEST_F(BootComModelTest, AFailedWriteShowsTheErrorBoxAndTheFieldsAsStored) {
    recording->failing.insert("ZoomY");
    model.EdZoomEnter("5");
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_TRUE(ui.shown.back().starts_with("error: EdZoom|")) << ui.shown.back();
    EXPECT_EQ(model.Shown().zoom, "5");
}

TEST_F(BootComModelTest, ResetSendsTheResetCommandOnceOnTheCanLinkWhateverItAnswers) {
    can->handlers["bSendCmd"] = [](std::span<V>) { return V(std::int16_t{0}); };
    model.ResetSCA_Click();
    EXPECT_EQ(Sent(), Strings{"CANI.bSendCmd CI68,0"});
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BootComModelTest, AClickThatComesWhileTheResetWaitsIsTheSameRequestButOtherEventsRun) {
    // The link waits for its update pause; meanwhile a person clicks again and types a zoom.
    can->handlers["bSendCmd"] = [this](std::span<V>) {
        EXPECT_TRUE(model.Resetting());
        model.ResetSCA_Click();
        model.EdZoomEnter("6");
        return V(std::int16_t{1});
    };
    model.ResetSCA_Click();
    EXPECT_EQ(Resets(), 1);
    EXPECT_DOUBLE_EQ(Stored("ZoomY"), 6);
    EXPECT_FALSE(model.Resetting());
    can->handlers.clear();
    model.ResetSCA_Click();
    EXPECT_EQ(Resets(), 2);
}

TEST_F(BootComModelTest, ReloadObjectivesRebootsTheFirstRevolverAndIgnoresItsError) {
    model.ObjBoot_Click();
    EXPECT_EQ(Sent(), Strings{"Revolver.bRebootAll"});
    hardware->collections["pObjectiveRevolvers"]->items[0]->failing.insert("bRebootAll");
    model.ObjBoot_Click();
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BootComModelTest, WithoutALinkOrARevolverTheButtonsBeepAndNothingIsSent) {
    hardware->collections.clear();
    model.Load();
    log->clear();
    model.ResetSCA_Click();
    model.ObjBoot_Click();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(ui.shown, Strings{"beep"});
}

} // namespace
} // namespace kyr710
