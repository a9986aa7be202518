// The Carrier Position dialog's rules against a scripted stage and method database: what the
// window shows, chamber clicks and slider moves sent to the stage in metres, orientation with
// its unlocking and relocking, the focus steps and the stored height, and OK and Cancel.
#include <correlation-module/carrier_position_model.h>

#include <correlation-module/fcs_strings.h>
#include <correlation-module/tests/fake_method_database.h>
#include <correlation-module/tests/fake_stage.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace fluctor {
namespace {

using platform::Variant;
using test_support::FakeMethodDatabase;
using test_support::FakeStage;
using Carrier = ostra::IOleFcsSampleCarrier;
using Parameters = ostra::IOleFcsMeasureParameters;

// Joins a scripted database and a scripted stage to one model. The database and stage use metres,
// the model's positions are in millimetres, and the focus text is in micrometres, so most expected
// numbers below cross one of these steps.
class CarrierPosition : public ::testing::Test {
protected:
    CarrierPosition() {
        // Runs after the model member is already constructed, so the model first meets this stage
        // when a test opens it.
        stage.Install(*fake.ostra);
        // 8 x 12 chambers 9 mm apart, orientated with "A - 1" at (10 mm, 50 mm).
        plate = fake.AddCarrier("Plate 96");
        plate->Set(Carrier::Rows.id, Variant(std::int32_t{8}));
        plate->Set(Carrier::Columns.id, Variant(std::int32_t{12}));
        plate->Set(Carrier::RowGap.id, Variant(0.009));
        plate->Set(Carrier::ColumnGap.id, Variant(0.009));
        plate->Set(Carrier::ReferencePositionX.id, Variant(0.010));
        plate->Set(Carrier::ReferencePositionY.id, Variant(0.050));
    }
    // Opens the model as the dialog does, with the carrier loaded and the map laid out.
    void Open(double storedZ = kNoStoredZ, const std::string& carrier = "Plate 96") {
        model.Map().Attach({0, 0, 480, 320}, {0, 0}, {});
        model.Open(storedZ);
        model.LoadCarrier(carrier);
        model.HoldStageAndMirror();
    }
    // Counts exact matches with the text behind the id, so a test can also show that a message
    // came once only or not at all.
    int Messages(FcsStringId id) const {
        int n = 0;
        for (const std::string& m : messages)
            n += m == FcsString(id) ? 1 : 0;
        return n;
    }

    FakeMethodDatabase fake;
    FakeStage stage;
    platform::ComPtr<test_support::FakeObject> plate;
    std::vector<std::string> messages;
    // Declared last because it is built from the database and its callback writes to messages:
    // both have to exist before it and are destroyed after it.
    CCarrierPositionModel model{*fake.server,
                                [this](std::string_view text) { messages.emplace_back(text); }};
};

TEST_F(CarrierPosition, OpeningGoesToTheNearestChamberAndHoldsTheStageAndTheMirror) {
    // Column 3 of row B is at 10 + 2 * 9 = 28 mm, and at 50 - 9 = 41 mm because rows run towards
    // smaller y. The stage starts 0.1 and 0.2 mm away from it.
    stage.x = 0.0281; // nearest to column 3 of row B: (28 mm, 41 mm)
    stage.y = 0.0412;
    Open();
    ASSERT_TRUE(model.IsStageAvailable());
    EXPECT_EQ(model.View().currentChamber, "B - 3");
    // Opening does not only pick the chamber, it also drives the stage to its centre, with a
    // single move.
    ASSERT_EQ(stage.moves.size(), 1u);
    EXPECT_NEAR(stage.moves[0].first, 0.028, 1e-12);
    EXPECT_NEAR(stage.moves[0].second, 0.041, 1e-12);
    EXPECT_DOUBLE_EQ(model.CurrentX(), 28);
    // The stage is told false to lock and true to unlock, so the last call has to be false while
    // the dialog holds it.
    EXPECT_EQ(stage.unlocks.back(), false);
    EXPECT_TRUE(model.IsStageLocked());
    EXPECT_EQ(stage.mirror, std::vector<int>{1});
    const CarrierPositionView view = model.View();
    EXPECT_TRUE(view.mapShown && view.orientationShown && view.chamberTextsShown);
    EXPECT_FALSE(view.orientationControls);
    EXPECT_EQ(view.focusText, "1500.0"); // 1.5 mm
    // The two escaped bytes are the micro sign in UTF-8.
    EXPECT_EQ(view.plusLabel, "+ 200 \xC2\xB5m");
    EXPECT_EQ(view.minusLabel, "- 200 \xC2\xB5m");
}

TEST_F(CarrierPosition, WithoutAnInitialisedStageOrientationIsHiddenAndClicksDoNothing) {
    // Set before opening, since this is when the model learns whether it has a stage.
    stage.initialised = false;
    Open();
    EXPECT_FALSE(model.IsStageAvailable());
    EXPECT_FALSE(model.IsFocusAvailable());
    const CarrierPositionView view = model.View();
    // The map comes from the carrier alone, so it is shown without a stage.
    EXPECT_TRUE(view.mapShown);
    EXPECT_FALSE(view.orientationShown);
    EXPECT_FALSE(view.focusStepsEnabled);
    // Index 14 = 1 * 12 + 2 is "B - 3". The click, the toggle and the focus step below each have
    // to check for a stage on their own.
    const MapPoint b3 = model.Map().ChamberCentrePixels(14);
    model.MouseDown(1, b3.x, b3.y);
    model.ToggleOrientation();
    model.FocusUp();
    EXPECT_TRUE(stage.moves.empty());
    EXPECT_TRUE(stage.focusMoves.empty());
    EXPECT_FALSE(model.IsOrientationMode());
}

TEST_F(CarrierPosition, AFailedFirstPositionReadMakesTheStageUnavailable) {
    // The stage is initialised but its position cannot be read. Without a position there is no
    // place to start from, so the stage counts as unavailable.
    stage.readFails = true;
    Open();
    EXPECT_FALSE(model.IsStageAvailable());
    EXPECT_TRUE(model.IsFocusAvailable()) << "the focus is read on its own";
    EXPECT_FALSE(model.View().orientationShown);
}

TEST_F(CarrierPosition, APositionThatIsNotANumberChangesNothing) {
    Open();
    ASSERT_TRUE(model.View().orientationShown);
    // Stage events are only followed in orientation mode, so without this toggle the test would
    // pass even if bad positions were accepted.
    model.ToggleOrientation();
    const double x = model.CurrentX(), y = model.CurrentY(), z = model.CurrentZ();
    // Not numbers, and numbers of metres too large to be millimetres or micrometres.
    for (const auto& [badX, badZ] :
         {std::pair{double{NAN}, double{INFINITY}}, std::pair{1e308, 1e304}}) {
        // 1e308 m is finite but becomes infinite when multiplied by 1000 for millimetres. 1e304 m
        // still fits as millimetres and overflows only as micrometres, times 1000000. A check on
        // the metres alone would let both through.
        stage.x = badX;
        stage.z = badZ;
        // The names differ in case from those in the other tests, where the events are followed
        // too, so the comparison ignores case.
        model.OnPropertyEvent("stage", 1);
        model.OnPropertyEvent("FOCUS", 1);
        EXPECT_DOUBLE_EQ(model.CurrentX(), x) << badX;
        EXPECT_DOUBLE_EQ(model.CurrentY(), y) << badX;
        EXPECT_DOUBLE_EQ(model.CurrentZ(), z) << badZ;
    }
    // Leaving orientation mode stores the current position as the reference, which has to be the
    // last good one, 10 mm.
    model.ToggleOrientation();
    EXPECT_DOUBLE_EQ(plate->Value(Carrier::ReferencePositionX.id).toR8().valueOr(0), 0.010)
        << "no reference from a position that is not a number";
}

TEST_F(CarrierPosition, AClickOnAChamberSendsTheStageToItsCentreInMetres) {
    Open();
    // Removes the move made on opening, so that only moves caused by the mouse are counted.
    stage.moves.clear();
    const MapPoint b3 = model.Map().ChamberCentrePixels(14);
    // Moving the mouse only names the chamber under it; it sends nothing to the stage.
    model.MouseMove(b3.x, b3.y);
    EXPECT_EQ(model.View().chamberUnderMouse, "B - 3");
    model.MouseDown(2, b3.x, b3.y); // the right button does nothing
    EXPECT_TRUE(stage.moves.empty());
    // Button 1 is the left one and the only one here that drives the stage.
    model.MouseDown(1, b3.x, b3.y);
    ASSERT_EQ(stage.moves.size(), 1u);
    EXPECT_NEAR(stage.moves[0].first, 0.028, 1e-12);
    EXPECT_NEAR(stage.moves[0].second, 0.041, 1e-12);
    EXPECT_EQ(model.View().currentChamber, "B - 3");
    EXPECT_EQ(model.Map().Current(), 14);
}

TEST_F(CarrierPosition, AFailedStageMoveKeepsThePositionAndSaysSo) {
    Open();
    const double x = model.CurrentX(), y = model.CurrentY();
    const std::string chamber = model.View().currentChamber;
    // Set after opening, so the model already has a good position to fall back to.
    stage.moveFails = true;
    const MapPoint h12 = model.Map().ChamberCentrePixels(95);
    model.MouseDown(1, h12.x, h12.y);
    EXPECT_EQ(Messages(IDS_STAGE_MOVE_FAILED), 1);
    // Position and chamber name change only after the stage has accepted the move, so the window
    // does not claim a place the stage never reached.
    EXPECT_DOUBLE_EQ(model.CurrentX(), x);
    EXPECT_DOUBLE_EQ(model.CurrentY(), y);
    EXPECT_EQ(model.View().currentChamber, chamber);
}

TEST_F(CarrierPosition, SlidersMoveOneAxisAndNothingForTheCurrentValue) {
    Open();
    model.ToggleOrientation(); // the sliders are shown in orientation mode
    stage.moves.clear();
    const double x = model.CurrentX(), y = model.CurrentY();
    // Setting a slider to the value it already shows must not cause a move.
    model.SliderSet(StageAxis::X, x);
    EXPECT_TRUE(stage.moves.empty());
    model.SliderSet(StageAxis::X, x + 2.5);
    ASSERT_EQ(stage.moves.size(), 1u);
    EXPECT_NEAR(stage.moves[0].first, (x + 2.5) / 1000, 1e-12);
    // The stage takes both coordinates at once, so the axis that was not touched is sent with its
    // current value.
    EXPECT_NEAR(stage.moves[0].second, y / 1000, 1e-12);
    EXPECT_DOUBLE_EQ(model.CurrentX(), x + 2.5);
    // A failed move sets both sliders back.
    stage.moveFails = true;
    model.SliderSet(StageAxis::Y, y - 4);
    EXPECT_EQ(Messages(IDS_STAGE_MOVE_FAILED), 1);
    // The earlier move in X succeeded and stays; only the refused change in Y is undone.
    EXPECT_DOUBLE_EQ(model.View().sliderY, y);
    EXPECT_DOUBLE_EQ(model.View().sliderX, x + 2.5);
}

TEST_F(CarrierPosition, OrientationStoresTheStagePositionOfA1AsTheReference) {
    Open();
    stage.unlocks.clear();
    // Entering the mode drives to "A - 1" and unlocks the stage, so that it can be moved by hand.
    // The second toggle below stores the position reached and locks it again.
    model.ToggleOrientation();
    EXPECT_TRUE(model.IsOrientationMode());
    EXPECT_EQ(model.View().currentChamber, "A - 1");
    EXPECT_EQ(stage.unlocks, std::vector<bool>{true});
    EXPECT_FALSE(model.IsStageLocked());
    const CarrierPositionView view = model.View();
    EXPECT_TRUE(view.orientationControls);
    // While the reference is being moved, the chamber texts are hidden and the carrier cannot be
    // changed, so the reference goes to the carrier it was begun for.
    EXPECT_FALSE(view.chamberTextsShown);
    EXPECT_FALSE(view.carrierComboEnabled);
    // The person drives the stage by hand; the stage tells where it went.
    stage.x = 0.0113;
    stage.y = 0.0487;
    // Property 2 is a position as well as property 1, and one event brings both axes up to date.
    model.OnPropertyEvent("Stage", 2);
    EXPECT_DOUBLE_EQ(model.View().sliderX, 11.3);
    EXPECT_DOUBLE_EQ(model.View().sliderY, 48.7);
    model.ToggleOrientation();
    // Written to the carrier in metres at once, without waiting for OK.
    EXPECT_DOUBLE_EQ(plate->Value(Carrier::ReferencePositionX.id).toR8().valueOr(0), 0.0113);
    EXPECT_DOUBLE_EQ(plate->Value(Carrier::ReferencePositionY.id).toR8().valueOr(0), 0.0487);
    EXPECT_EQ(stage.unlocks.back(), false);
    EXPECT_TRUE(model.IsStageLocked());
    double cx = 0, cy = 0;
    // The map takes the new reference without loading the carrier again: chamber 1 is one column
    // gap of 9 mm to the right of 11.3.
    model.Map().ChamberCentre(1, cx, cy);
    EXPECT_DOUBLE_EQ(cx, 11.3 + 9);
}

TEST_F(CarrierPosition, StageEventsAreFollowedOnlyWhenIdleAndInOrientationMode) {
    Open();
    stage.x = 0.02;
    model.OnPropertyEvent("Stage", 1);
    EXPECT_NE(model.CurrentX(), 20) << "outside orientation mode the sliders are hidden";
    model.ToggleOrientation(); // at "A - 1", (10 mm, 50 mm)
    stage.x = 0.02;
    // A busy stage is still moving, so its reading is passed over. The event after it has stopped
    // brings the final position.
    stage.stageBusy = true;
    model.OnPropertyEvent("Stage", 1);
    EXPECT_NE(model.CurrentX(), 20);
    stage.stageBusy = false;
    // The stage is idle and the mode is on, so the property number is the only reason left to
    // ignore this event.
    model.OnPropertyEvent("Stage", 3);
    EXPECT_NE(model.CurrentX(), 20) << "property 3 is not a position";
    model.OnPropertyEvent("Stage", 1);
    EXPECT_DOUBLE_EQ(model.CurrentX(), 20);
}

TEST_F(CarrierPosition, FocusStepsStoreAndReuse) {
    Open();
    ASSERT_DOUBLE_EQ(model.CurrentZ(), 1.5);
    // A step is 200 micrometres: 1.5 mm becomes 1.7 mm, sent as 0.0017 m.
    model.FocusUp();
    ASSERT_EQ(stage.focusMoves.size(), 1u);
    EXPECT_NEAR(stage.focusMoves[0], 0.0017, 1e-12);
    EXPECT_EQ(model.View().focusText, "1700.0");
    model.StoreZ();
    EXPECT_EQ(model.View().reuseLabel, "Reuse 1700.0");
    EXPECT_TRUE(model.View().reuseEnabled);
    // Two steps down from 1700 give 1300, while the stored height stays at 1700.
    model.FocusDown();
    model.FocusDown();
    EXPECT_EQ(model.View().focusText, "1300.0");
    // Goes to the stored height in one move instead of stepping there.
    model.ReuseStoredZ();
    EXPECT_NEAR(stage.focusMoves.back(), 0.0017, 1e-12);
    EXPECT_EQ(model.View().focusText, "1700.0");
    model.ReuseStoredZ(); // already there: nothing is sent
    // One step up, two down and one reuse make four.
    EXPECT_EQ(stage.focusMoves.size(), 4u);
    // The focus drive reports where it stopped.
    stage.z = 0.00171;
    // Focus events wait for an idle drive like those of the stage, but are followed outside
    // orientation mode too.
    stage.focusBusy = true;
    model.OnPropertyEvent("Focus", 1);
    EXPECT_EQ(model.View().focusText, "1700.0");
    stage.focusBusy = false;
    model.OnPropertyEvent("Focus", 1);
    EXPECT_EQ(model.View().focusText, "1710.0");
}

TEST_F(CarrierPosition, AFailedFocusMoveKeepsThePreviousFocus) {
    Open();
    stage.focusMoveFails = true;
    model.FocusUp();
    EXPECT_EQ(Messages(IDS_FOCUS_MOVE_FAILED), 1);
    // The focus has its own message; the one for the stage must not appear in its place.
    EXPECT_EQ(Messages(IDS_STAGE_MOVE_FAILED), 0);
    EXPECT_EQ(model.View().focusText, "1500.0");
    EXPECT_DOUBLE_EQ(model.CurrentZ(), 1.5);
}

// The old number after the blank is replaced, so storing again does not pile up numbers: "Reuse
// 1234.5" with 0.01234 mm, that is 12.34 micrometres, gives "Reuse 12.3". A label without a blank
// is kept whole and the number follows directly. A height of 0 is a stored height, distinct from
// kNoStoredZ, which adds nothing.
TEST(CarrierPositionReuseLabel, KeepsTheLabelUpToItsFirstBlankAndAddsTheStoredHeight) {
    struct Case {
        const char* label;
        double storedZ;
        const char* text;
    } cases[] = {
        {"Reuse ", kNoStoredZ, "Reuse "},
        {"Reuse ", 0.0, "Reuse 0.0"},
        {"Reuse 1234.5", 0.01234, "Reuse 12.3"},
        {"Reuse", 2.0, "Reuse2000.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReuseLabel(c.label, c.storedZ), c.text) << c.label << " " << c.storedZ;
}

TEST_F(CarrierPosition, WithoutAStoredHeightReuseIsDisabled) {
    Open(kNoStoredZ);
    EXPECT_FALSE(model.View().reuseEnabled);
    EXPECT_EQ(model.View().reuseLabel, "Reuse ");
    // The call is made although the button is disabled: the model itself has to refuse when there
    // is no height to go to.
    model.ReuseStoredZ();
    EXPECT_TRUE(stage.focusMoves.empty());
}

TEST_F(CarrierPosition, CancelInOrientationModeRelocksAndSelectsNoCarrier) {
    Open();
    model.ToggleOrientation();
    ASSERT_FALSE(model.IsStageLocked());
    // Closing has to undo by itself what opening and orientation mode did: lock the stage, leave
    // the mode and release the mirror, here seen as 1 followed by 0.
    model.Close(); // Cancel: no Ok()
    EXPECT_EQ(stage.unlocks.back(), false);
    EXPECT_TRUE(model.IsStageLocked());
    EXPECT_FALSE(model.IsOrientationMode());
    EXPECT_EQ(stage.mirror, (std::vector<int>{1, 0}));
    // Without OK the current measurement parameters stay as they were.
    EXPECT_EQ(fake.current->CallsTo(Parameters::SetSampleCarrier.id), 0);
}

TEST_F(CarrierPosition, OkMakesTheCarrierTheCurrentParametersOne) {
    const auto slide = fake.AddCarrier("Slide 4");
    Open();
    // Changes the carrier after opening, so OK has to take the one loaded last and not the one the
    // dialog opened with.
    model.LoadCarrier("Slide 4");
    model.Ok();
    model.Close();
    const Variant chosen = fake.current->Value(Parameters::SampleCarrier.id);
    const auto carrier = chosen.toDispatch().valueOr(nullptr);
    // Compares the objects themselves, so a copy with the same name would not do.
    EXPECT_EQ(carrier.get(), slide.get());
}

TEST_F(CarrierPosition, AnUnknownCarrierShowsNoMapAndOkSelectsNothing) {
    // The name is not in the database, so loading fails and the map stays without chambers.
    Open(kNoStoredZ, "Nowhere");
    EXPECT_FALSE(model.IsCarrierLoaded());
    EXPECT_FALSE(model.View().mapShown);
    EXPECT_FALSE(model.View().orientationShown);
    EXPECT_EQ(model.Map().ChamberCount(), 0);
    // With no carrier loaded, OK has to leave the current selection alone and not replace it with
    // nothing.
    model.Ok();
    EXPECT_EQ(fake.current->CallsTo(Parameters::SetSampleCarrier.id), 0);
}

} // namespace
} // namespace fluctor
