// The Method Optimization window's rules against a scripted data server: which page a refusal
// shows, what save and close do to the method's name, the instrumentation page's sliders,
// correlation boxes and laser check, the kinetics check, and the fit start-value cells.
#include <correlation-module/method_development.h>

#include <correlation-module/fcs_strings.h>
#include <correlation-module/tests/develop_fixture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace fluctor {
namespace {

using platform::Variant;
using test_support::FakeMethodDatabase;
using test_support::FakeObject;
using Ostra = ostra::IOstra;
using Parameters = ostra::IOleFcsMeasureParameters;
using BeamPath = ostra::IOleFcsBeamPath;
using Device = ostra::IOleFcsDevice;

// Logs what the frame asks of its window, in order.
class DevelopWindowLog final : public IDevelopWindow {
public:
    void ShowMessage(std::string_view text) override {
        log.push_back("message " + std::string(text));
    }
    // Each question is answered with cancel, so a rule that asks before it goes on ends in a
    // refusal here, and the question itself can be read from the log.
    bool AskOkCancel(std::string_view question) override {
        log.push_back("ask " + std::string(question));
        return false;
    }
    // The entry holds the page, the control and the message with blanks between them. A test
    // compares the whole of it or, where the wording does not matter, just the start, such as
    // "error 1 1035 ".
    void ShowInputError(int page, int control, std::string_view message) override {
        log.push_back("error " + std::to_string(page) + " " + std::to_string(control) + " " +
                      std::string(message));
    }
    void ShowPage(int page) override { log.push_back("page " + std::to_string(page)); }
    void PageChanged(int) override {}
    void SetCaptionSuffix(const std::string&) override {}
    void OpenAdjust() override { log.push_back("adjust"); }
    void OpenPinhole() override { log.push_back("pinhole"); }
    void OpenLaser() override {}
    std::string DocumentBeamPath() override { return "Path"; }

    // An empty log gives an empty string, because back() on an empty vector is undefined. A
    // comparison with an expected entry then simply fails.
    std::string Last() const { return log.empty() ? std::string() : log.back(); }
    std::vector<std::string> log;
};

// The scripted server is a base class, so it exists before the window and the model and outlives
// both. The model is constructed from the server and the window, so window must stay declared
// before model.
class DevelopTest : public ::testing::Test, protected test_support::DevelopServer {
protected:
    DevelopWindowLog window;
    CMethodDevelopment model{*fake.server, window, [](platform::OleDate) { return "a date"; }};
};

// ---- the frame ----------------------------------------------------------------------------------

TEST_F(DevelopTest, ARefusalOnAHiddenPageShowsThatPageBeforeItsMessage) {
    model.Open();
    ASSERT_EQ(model.VisiblePage(), kInstrumentationPage);
    // The bad text goes to the analysis page while the instrumentation page is showing. Clearing
    // the log next keeps whatever Open logged out of the two entries expected below.
    model.Meas().values.measureTime = "abc";
    window.log.clear();
    EXPECT_FALSE(model.ValidateAll(kApplyBeforeSave));
    ASSERT_EQ(window.log.size(), 2u);
    EXPECT_EQ(window.log[0], "page 1");
    EXPECT_EQ(window.log[1].rfind("error 1 1035 ", 0), 0u) << window.log[1];
    EXPECT_EQ(model.VisiblePage(), kAnalysisPage);
}

// The texts are ones a lenient parser lets through: strtod reads "inf", "nan" and the hexadecimal
// "0x10", turns "1e999" into infinity and stops at the blank in "10 s".
TEST_F(DevelopTest, AnEditOrCellThatIsNoFiniteNumberNeverReachesTheDataServer) {
    model.Open();
    for (const char* text : {"inf", "nan", "1e999", "10 s", "", "0x10"}) {
        // Writing 7.0 again for each text, past the page, gives every round its own marker. A
        // write made for one text cannot hide behind the result of another.
        fake.current->Set(Parameters::MeasureTime.id, Variant(7.0));
        model.Meas().values.measureTime = text;
        EXPECT_FALSE(model.ValidateAll(kApplyAfterChange)) << text;
        EXPECT_EQ(fake.current->Value(Parameters::MeasureTime.id).toR8().valueOr(0), 7.0) << text;
    }
    // The analysis page needs a valid time again, otherwise its own refusal would come up in place
    // of the one expected from the result page.
    model.Meas().values.measureTime = "10";
    model.ShowPage(kInstrumentationPage);
    // An accepted number sets this type to 0. Finding the 1 still there after a refusal therefore
    // shows that the cell was not written at all.
    fake.current->Set(Parameters::FitDiffusionTime1Type.id, 0, Variant(std::int32_t{1}));
    for (const char* text : {"inf", "-nan", "1e999"}) {
        model.Evaluate().cells[1][0] = text;
        EXPECT_FALSE(model.ValidateAll(kApplyAfterChange)) << text;
        EXPECT_EQ(model.VisiblePage(), kResultPage);
        EXPECT_EQ(window.Last(), "error 2 1164 Invalid value. -\nPlease enter a value between 1 "
                                 "and 10000.");
        EXPECT_EQ(fake.current->Value(Parameters::FitDiffusionTime1Type.id, 0).toI4().valueOr(0),
                  1);
        // The result page is hidden again, because the visible page checked in the next round
        // would otherwise be left over from this one.
        model.ShowPage(kInstrumentationPage);
    }
}

TEST_F(DevelopTest, AFailedSaveKeepsTheOldMethodName) {
    model.Open();
    model.Conf().values.methodName = "Brand new";
    // Saving fails until saveSucceeds is set. The typed name may reach the stored parameters only
    // after a save that worked, so "Method A" has to survive this attempt.
    EXPECT_FALSE(model.Save());
    EXPECT_EQ(Stored(Parameters::MethodName), "Method A");

    saveSucceeds = true;
    // The entry stands for what a successful save leaves in the database. It differs from the
    // typed "Brand new" in case only, so the lookup after the save has to ignore case to find it.
    fake.AddMethod("BRAND NEW", "Path");
    EXPECT_TRUE(model.Save());
    // The name as the database spells it.
    EXPECT_EQ(Stored(Parameters::MethodName), "BRAND NEW");
    EXPECT_TRUE(model.MethodLoaded());
}

TEST_F(DevelopTest, ClosingWithANameTheDatabaseLacksClearsIt) {
    model.Open();
    EXPECT_EQ(writeAllowed, 1);
    // The name is put straight into the current parameters, past the window, so Close has to look
    // it up in the database itself and cannot rely on what Open found.
    fake.current->Set(Parameters::MethodName.id, Variant("Not stored"));
    model.Close();
    EXPECT_EQ(Stored(Parameters::MethodName), "");
    EXPECT_EQ(writeAllowed, 0);

    // The same model is shown again after Close. This second round is the counterpart: a name the
    // database does hold must come through Close unchanged.
    model.ShowAgain();
    fake.current->Set(Parameters::MethodName.id, Variant("Method A"));
    model.Close();
    EXPECT_EQ(Stored(Parameters::MethodName), "Method A");
}

TEST_F(DevelopTest, MeasureChecksEveryPageThenMeasuresAtTheChosenChamber) {
    model.Open();
    // The pages pass their checks here, and the missing chamber alone stops the measurement. The
    // empty measuredAt below shows that the refusal comes before anything is started.
    EXPECT_FALSE(model.Measure());
    EXPECT_EQ(window.Last(), "message Please select a measure position.");
    EXPECT_TRUE(measuredAt.empty());
    model.Meas().SelectChamber(4);
    EXPECT_TRUE(model.Measure());
    EXPECT_EQ(measuredAt, std::vector<std::int32_t>{4});
}

TEST_F(DevelopTest, EventsReachEveryPage) {
    model.Open();
    // Another method selected elsewhere: the pages read the current parameters again.
    fake.AddMethod("Method B", "Path");
    // The model does not see these direct writes until the event arrives, so the "20" expected
    // below can come only from reading the parameters again.
    fake.current->Set(Parameters::MeasureTime.id, Variant(20.0));
    fake.current->Set(Parameters::MethodName.id, Variant("Method B"));
    const Variant selected("Method B");
    model.OnModuleEvent(511, &selected);
    EXPECT_TRUE(model.MethodLoaded());
    EXPECT_EQ(model.Meas().values.measureTime, "20");
    EXPECT_EQ(model.Conf().values.methodName, "Method B");
    // The data server wrote correlation 2 into the method: its column is filled again.
    fake.current->Set(Parameters::FitNumberComponents.id, 1, Variant(std::int32_t{3}));
    const Variant second(std::int32_t{2});
    // The event counts correlations from 1, while parameters and cells count from 0: its 2 means
    // index 1 and column 1. Column 0 keeps its "1".
    model.OnModuleEvent(16, &second);
    EXPECT_EQ(model.Evaluate().cells[0][1], "3");
    EXPECT_EQ(model.Evaluate().cells[0][0], "1");
}

// ---- instrumentation ----------------------------------------------------------------------------

TEST_F(DevelopTest, PinholeSlidersEndAt200MicrometresWhateverTheDeviceAllows) {
    model.Open();
    for (int c = 0; c < 2; ++c) {
        // Slider positions are in micrometres and stored diameters in metres, so a stored 100e-6
        // appears as 100.0.
        EXPECT_DOUBLE_EQ(model.Conf().PinholeMinimum(c), 10.0);
        EXPECT_DOUBLE_EQ(model.Conf().PinholeMaximum(c), 200.0);
    }
    EXPECT_DOUBLE_EQ(model.Conf().values.pinhole[0], 90.0);
    EXPECT_DOUBLE_EQ(model.Conf().values.pinhole[1], 70.0);
}

TEST_F(DevelopTest, MovingAPinholeSliderWritesTheParametersAndTheirBeamPathAtOnce) {
    // The parameters list channel 2's pinhole first: it is read and written by its name.
    fake.current->Set(Parameters::PinholeDiametersCount.id, Variant(std::int32_t{2}));
    fake.current->Set(Parameters::PinholeDiametersName.id, 0, Variant("PH2"));
    fake.current->Set(Parameters::PinholeDiametersDiameter.id, 0, Variant(80e-6));
    fake.current->Set(Parameters::PinholeDiametersName.id, 1, Variant("PH1"));
    fake.current->Set(Parameters::PinholeDiametersDiameter.id, 1, Variant(100e-6));
    model.Open();
    // Channel 1 is slider 0, but its entry "PH1" sits at list index 1, which gives 100. Reading by
    // position would swap the two values.
    EXPECT_DOUBLE_EQ(model.Conf().values.pinhole[0], 100.0);
    EXPECT_DOUBLE_EQ(model.Conf().values.pinhole[1], 80.0);
    // Slider 1 is channel 2, found as "PH2" at list index 0, so 55e-6 must land there and index 1
    // must keep 100e-6. The beam path is different: there channel 2 has index 1.
    model.Conf().SetPinhole(1, 55.0);
    const auto diameter = [&](std::int32_t i) {
        return fake.current->Value(Parameters::PinholeDiametersDiameter.id, i).toR8().valueOr(0);
    };
    EXPECT_DOUBLE_EQ(diameter(0), 55e-6);
    EXPECT_DOUBLE_EQ(diameter(1), 100e-6);
    // After Apply the parameters' beam path is the database's "Path".
    EXPECT_DOUBLE_EQ(path->Value(BeamPath::DetectorPinholeDiameter.id, 1).toR8().valueOr(0), 55e-6);
}

TEST_F(DevelopTest, AnotherBeamPathThanTheMethodsMeasuresEveryCorrelationItCan) {
    model.Open();
    // On the method's own beam path the boxes follow the method, which has only channel 1 ticked.
    // Selecting another path drops that choice and ticks each box its dichroic allows.
    EXPECT_EQ(model.Conf().values.correlation, (std::array<bool, 3>{true, false, false}));
    DescribePath(fake.AddBeamPath("Other"), "NFT 545");
    model.Conf().SelectBeamPath("Other");
    EXPECT_EQ(model.Conf().values.correlation, (std::array<bool, 3>{true, true, true}));
}

TEST_F(DevelopTest, TheDichroicDecidesWhichCorrelationBoxesAreEnabled) {
    struct Case {
        const char* dichroic;
        std::array<bool, 3> enabled; // channel 1, channel 2, cross
        // Bit 0 stands for channel 1 and bit 1 for channel 2, so both together give 1 + 2 = 3. The
        // cross correlation has no bit of its own, as it needs both channels.
        int mask;
    };
    const Case cases[] = {
        {"Mirror", {false, true, false}, 2},
        {"None", {true, false, false}, 1},
        {"Plate", {true, false, false}, 1},
        {"NFT 545", {true, true, true}, 3},
    };
    model.Open();
    for (const Case& c : cases) {
        // Each case gets a beam path of its own. On the method's path the boxes would follow the
        // method's correlations, and an enabled box could stay off.
        const std::string name = std::string("Path ") + c.dichroic;
        DescribePath(fake.AddBeamPath(name), c.dichroic);
        model.Conf().SelectBeamPath(name);
        // The order matches the enabled array and the index GetCorrelationFlag takes: channel 1,
        // channel 2, cross.
        const int boxes[] = {kConfChannel1Box, kConfChannel2Box, kConfCrossBox};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(model.Conf().IsEnabled(boxes[i]), c.enabled[static_cast<std::size_t>(i)])
                << c.dichroic << " box " << i;
            // A disabled box is off; another beam path turns the enabled ones on.
            EXPECT_EQ(model.Conf().GetCorrelationFlag(i), c.enabled[static_cast<std::size_t>(i)])
                << c.dichroic << " box " << i;
        }
        EXPECT_EQ(model.Conf().ChannelMask(), c.mask) << c.dichroic;
    }
}

TEST_F(DevelopTest, TwoLaserLinesOfOneLaserCountAsOneLaser) {
    // The other line belongs to HeNe as well in this setup, so both lines name one laser and the
    // stored list must hold it once.
    firstLaser = "HeNe";
    model.Open();
    ASSERT_TRUE(model.Conf().Apply(kApplyBeforeSave));
    EXPECT_EQ(fake.current->Value(Parameters::LaserCount.id).toI4().valueOr(0), 1);
    EXPECT_EQ(fake.current->Value(Parameters::LaserName.id, 0).toString().valueOr(""), "HeNe");

    firstLaser = "Argon";
    // Selecting the path again makes the page take up the changed laser. With Argon on one line
    // and HeNe on the other, the count becomes 2.
    model.Conf().SelectBeamPath("Path");
    ASSERT_TRUE(model.Conf().Apply(kApplyBeforeSave));
    EXPECT_EQ(fake.current->Value(Parameters::LaserCount.id).toI4().valueOr(0), 2);
}

TEST_F(DevelopTest, ALaserThatIsOffBlocksAMeasurementButNotASave) {
    model.Open();
    off = {"HeNe"};
    EXPECT_FALSE(model.Conf().Apply(kApplyBeforeMeasure));
    EXPECT_EQ(window.Last(), "message Please switch on Laser HeNe.");
    EXPECT_TRUE(model.Conf().Apply(kApplyBeforeSave));

    // A missing laser is named; only a measurement is refused for it.
    missing = {"Argon"};
    // HeNe is still off at this point, yet the message that ends this attempt is the one about the
    // missing Argon.
    EXPECT_FALSE(model.Conf().Apply(kApplyBeforeMeasure));
    EXPECT_EQ(window.Last(), "message Laser not available: Argon.");
    // The save is expected to show the same text as the measurement before it. Without clearing,
    // the older entry would satisfy the check even if the save showed nothing.
    window.log.clear();
    EXPECT_TRUE(model.Conf().Apply(kApplyBeforeSave));
    EXPECT_EQ(window.Last(), "message Laser not available: Argon.");
}

TEST_F(DevelopTest, AnUnadjustedBeamPathAsksBeforeAMeasurementOnly) {
    model.Open();
    // A single zero coordinate is enough to make the path count as unadjusted, even on channel 2,
    // which the method does not correlate. The save below passes although this window would answer
    // cancel.
    path->Set(BeamPath::DetectorPinholePositionZ.id, 1, Variant(0.0));
    EXPECT_FALSE(model.Conf().Apply(kApplyBeforeMeasure));
    EXPECT_EQ(window.Last(), std::string("ask ") + std::string(FcsString(IDS_ADJUST_BEAM_PATH)));
    EXPECT_TRUE(model.Conf().Apply(kApplyBeforeSave));
}

TEST_F(DevelopTest, NoCorrelationTickedIsRefused) {
    model.Open();
    model.Conf().values.correlation = {};
    EXPECT_FALSE(model.Conf().Apply(kApplyBeforeSave));
    EXPECT_EQ(window.Last(), "message No Correlation!");
}

TEST(MethodUserName, FallsBackForNamesShorterThanTwoCharacters) {
    EXPECT_EQ(CDevelopConf::MethodUserName(""), "(noname)");
    EXPECT_EQ(CDevelopConf::MethodUserName("a"), "(noname)");
    EXPECT_EQ(CDevelopConf::MethodUserName("ab"), "ab");
    // Long names are cut at 256 characters; 300 go in here.
    EXPECT_EQ(CDevelopConf::MethodUserName(std::string(300, 'u')).size(), 256u);
}

// ---- analysis procedure -------------------------------------------------------------------------

TEST_F(DevelopTest, KineticsNeedsADurationForAllRepeatsOfAllSteps) {
    struct Case {
        const char* duration;
        const char* number;
        int message; // 0: accepted
        int control;
    };
    // Measure time 10 s, 3 repeats.
    const Case cases[] = {
        {"4", "10", IDS_KINETICS_TOO_SHORT, kMeasDurationEdit},
        {"5", "10", 0, 0},
        {"0", "10", IDS_KINETICS_DURATION_RANGE, kMeasDurationEdit},
        {"10001", "10", IDS_KINETICS_DURATION_RANGE, kMeasDurationEdit},
        {"100", "1", IDS_KINETICS_NUMBER_RANGE, kMeasNumberEdit},
        {"100", "1001", IDS_KINETICS_NUMBER_RANGE, kMeasNumberEdit},
    };
    model.Open();
    CDevelopMeas& meas = model.Meas();
    // One step takes 10 s x 3 = 30 s, so 10 steps need 300 s. The duration is entered in minutes:
    // 4 gives 240 s and is too short, while 5 gives exactly 300 s and is accepted.
    meas.values.measureTime = "10";
    meas.values.repeatCount = "3";
    meas.values.kinetics = true;
    for (const Case& c : cases) {
        window.log.clear();
        meas.values.duration = c.duration;
        meas.values.number = c.number;
        const bool accepted = meas.Apply(kApplyAfterChange);
        EXPECT_EQ(accepted, c.message == 0) << c.duration << " " << c.number;
        if (c.message != 0) {
            EXPECT_EQ(window.Last(), "error 1 " + std::to_string(c.control) + " " +
                                         std::string(FcsString(c.message)));
        }
    }
    // The table ends with a refused number, so accepted values are set again. The duration is
    // stored in seconds, 5 x 60 = 300.
    meas.values.duration = "5";
    meas.values.number = "10";
    ASSERT_TRUE(meas.Apply(kApplyAfterChange));
    EXPECT_DOUBLE_EQ(fake.current->Value(Parameters::KineticsMeasureDuration.id).toR8().valueOr(0),
                     300.0);
    EXPECT_EQ(fake.current->Value(Parameters::KineticsCount.id).toI4().valueOr(0), 10);
    // Switching kinetics off stores a count of 1, although the edit still says "10".
    meas.values.kinetics = false;
    ASSERT_TRUE(meas.Apply(kApplyAfterChange));
    EXPECT_EQ(fake.current->Value(Parameters::KineticsCount.id).toI4().valueOr(0), 1);
}

// ---- result handling ----------------------------------------------------------------------------

TEST_F(DevelopTest, ACellIsRoundedToItsStepAndStoredInTheServersUnits) {
    fake.current->Set(Parameters::FitFraction1.id, 0, Variant(0.37));
    model.Open();
    CDevelopEvaluate& result = model.Evaluate();
    // Row 1 has a step of 1 and is entered in microseconds: "12.4" becomes "12" and is stored as
    // 0.000012 s. Row 9 has a step of 0.1 and no unit: " 4.26 " loses its blanks and is stored as
    // 4.3.
    result.cells[1][0] = "12.4";
    result.cells[9][0] = " 4.26 ";
    ASSERT_TRUE(result.Apply(kApplyAfterChange));
    EXPECT_EQ(result.cells[1][0], "12");
    EXPECT_EQ(result.cells[9][0], "4.3");
    const auto at = [&](const platform::MemberInfo& row) { return fake.current->Value(row.id, 0); };
    EXPECT_NEAR(at(Parameters::FitDiffusionTime1).toR8().valueOr(0), 0.000012, 1e-15);
    // Type 0 goes with an entered number and type 1 with an empty cell. The fallback of -1 matches
    // neither, so an unreadable type cannot pass for one of them.
    EXPECT_EQ(at(Parameters::FitDiffusionTime1Type).toI4().valueOr(-1), 0);
    EXPECT_NEAR(at(Parameters::FitStructureParam).toR8().valueOr(0), 4.3, 1e-12);
    // An empty fraction cell frees nothing and leaves the stored value.
    EXPECT_EQ(at(Parameters::FitFraction1Type).toI4().valueOr(-1), 1);
    EXPECT_DOUBLE_EQ(at(Parameters::FitFraction1).toR8().valueOr(0), 0.37);
}

TEST_F(DevelopTest, ACellOutsideItsRowsRuleFailsWithTheRowsMessage) {
    struct Case {
        int row;
        const char* text;
        int message;
    };
    const Case cases[] = {
        {0, "2 \xC2\xB5s", IDS_CELL_COMPONENTS},
        {0, "4", IDS_CELL_COMPONENTS},
        {0, "", IDS_CELL_COMPONENTS},
        {1, "0.4", IDS_CELL_DIFFUSION_TIME},
        {5, "101", IDS_CELL_FRACTION},
        {7, "0.0001", IDS_CELL_PARTICLES},
        {9, "0.05", IDS_CELL_STRUCTURE},
        {10, "-1", IDS_CELL_TRIPLET_FRACTION},
        {11, "abc", IDS_CELL_TRIPLET_TIME},
    };
    model.Open();
    CDevelopEvaluate& result = model.Evaluate();
    for (const Case& c : cases) {
        const auto row = static_cast<std::size_t>(c.row);
        // The valid text is put back after each case, so every refusal comes from the row under
        // test. The accepted Apply after the loop confirms that nothing bad was left behind.
        const std::string kept = result.cells[row][0];
        result.cells[row][0] = c.text;
        EXPECT_FALSE(result.Apply(kApplyAfterChange)) << c.row << " " << c.text;
        EXPECT_EQ(window.Last(),
                  "error 2 1164 " + FcsFormat(IDS_INVALID_CELL, FcsString(c.message)));
        EXPECT_EQ(result.FocusRow(), c.row);
        EXPECT_EQ(result.FocusColumn(), 0);
        result.cells[row][0] = kept;
    }
    EXPECT_TRUE(result.Apply(kApplyAfterChange));
}

TEST_F(DevelopTest, OneChannelGivesOneColumnTitledWithChannelOnesName) {
    fake.SetChannels(1);
    model.Open();
    EXPECT_EQ(model.Evaluate().Columns(), 1);
    EXPECT_EQ(model.Evaluate().Title(0), "Green");
    EXPECT_TRUE(model.Evaluate().ColumnEnabled(0));

    path->Set(BeamPath::DetectorName.id, 0, Variant(""));
    // The title is taken from the beam path when it is selected, so the emptied detector name
    // shows only after this call. The title then falls back to "Ch1".
    model.Conf().SelectBeamPath("Path");
    EXPECT_EQ(model.Evaluate().Title(0), "Ch1");
}

TEST_F(DevelopTest, TwoChannelsTitleTheCrossColumnAndLeaveUnmeasuredOnesEmpty) {
    model.Open();
    CDevelopEvaluate& result = model.Evaluate();
    EXPECT_EQ(result.Columns(), 3);
    EXPECT_EQ(result.Title(0), "Green");
    EXPECT_EQ(result.Title(1), "Red");
    EXPECT_EQ(result.Title(2), "Cross");
    // The unmeasured column keeps its place and its title; it is only disabled.
    EXPECT_FALSE(result.ColumnEnabled(1));
    // Cells of a correlation that is not measured are not read.
    result.cells[0][1] = "garbage";
    EXPECT_TRUE(result.Apply(kApplyAfterChange));
}

} // namespace
} // namespace fluctor
