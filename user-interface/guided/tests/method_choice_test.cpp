// Step 0's rules: the step list and scan-type icons of a method, the standard buttons and the
// user-method list for the stored list and the database, and applying a method on the fake
// automation server.
#include <user-interface/guided/method_choice.h>
#include <user-interface/guided/tests/guide_fixture.h>
#include <user-interface/guided/tests/table_method_database.h>

#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <gtest/gtest.h>

namespace kyr710 {
namespace {

using test_support::TableMethodDatabase;
using I = ScanTypeIcon;

// Checks how a method turns into what guided mode offers: its step list, its scan-type icons and
// words, the standard buttons and the user list. The first two tests call the rules directly with
// tables of values. The loading tests match stored IDs against a small table database, and the
// fixture at the end sets the values on the fake server, has ApplyMethod read them into the guide
// and stores the returned list there before asking for the scan type.
TEST(MethodStepListTest, ObjectivesStackAndTimeChooseTheSteps) {
    struct Row {
        std::int32_t objectives;
        std::int32_t frames;
        bool time;
        const char* list;
    };
    // Step 1 is listed in the rows with three objectives and missing with two or fewer, step 3 is
    // listed from two frames on, and step 4 follows the time flag. Entries 0, 2 and 5 stand in
    // every row. Zero objectives and zero frames read like a small method without a stack.
    const Row rows[] = {
        {3, 1, false, "012**5*"}, {2, 1, false, "0*2**5*"}, {3, 20, true, "012345*"},
        {3, 1, true, "012*45*"},  {2, 1, true, "0*2*45*"},  {1, 2, false, "0*23*5*"},
        {0, 0, false, "0*2**5*"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MethodStepList(row.objectives, row.frames, row.time), row.list)
            << row.objectives << " objectives, " << row.frames << " frames, time " << row.time;
}

TEST(ScanTypeTest, EveryCombinationHasItsIconsAndWordsWithTheirBlanks) {
    struct Row {
        bool frame, stack, time;
        ScanTypeView view;
    };
    // With a stack the frame or line icon takes the first place; without one it moves to the
    // middle and the first place stays empty. The blanks are part of the comparison: "Line" alone
    // has one more in front than "Frame", which is a letter longer.
    const Row rows[] = {
        {true, true, true, {{I::Frame, I::Stack, I::Time}, "Frame  Stack Time"}},
        {true, true, false, {{I::Frame, I::Stack, I::None}, "Frame  Stack"}},
        {true, false, true, {{I::None, I::Frame, I::Time}, "        Frame Time"}},
        {true, false, false, {{I::None, I::Frame, I::None}, "        Frame"}},
        {false, true, true, {{I::Line, I::Stack, I::Time}, "Line  Stack Time"}},
        {false, true, false, {{I::Line, I::Stack, I::None}, "Line  Stack"}},
        {false, false, true, {{I::None, I::Line, I::Time}, "         Line Time"}},
        {false, false, false, {{I::None, I::Line, I::None}, "         Line"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ScanTypeFor(row.frame, row.stack, row.time), row.view)
            << row.frame << row.stack << row.time;
    // The second and third arguments are the names of the modes that do not scan a frame; a mode
    // equal to neither of them counts as a frame.
    EXPECT_TRUE(IsFrameScanMode("Plane", "Line", "ZScan"));
    EXPECT_FALSE(IsFrameScanMode("Line", "Line", "ZScan"));
    EXPECT_FALSE(IsFrameScanMode("ZScan", "Line", "ZScan"));
}

// IDs 3 and 5 fall among the delivered 1 to 5, while 7 and 40000 do not, and 40000 would not fit a
// signed 16-bit number. The names carry no, one and two ampersands for the caption checks.
TableMethodDatabase ThreeMethods() {
    return TableMethodDatabase({{3, "Cells", "", ""},
                                {5, "A&B", "", ""},
                                {7, "Nuclei&Rims&Spots", "", ""},
                                {40000, "Late", "", ""}});
}

TEST(LoadMethodChoiceTest, StoredIdsTheDatabaseHoldsFillTheButtonsAndTheList) {
    TableMethodDatabase database = ThreeMethods();
    MethodSelection stored;
    // An empty slot (0) and an ID the database lacks (99) stand side by side, because both have to
    // end as a disabled button without a caption.
    stored.standard = {5, 0, 99, 7, 0};
    stored.pool = {7, 9, 40000};
    const MethodChoice choice = LoadMethodChoice(stored, database);
    // "&" doubled once, after a blank: "A&B" shows as it stands, a second "&" stays a mark.
    EXPECT_EQ(choice.captions[0], " A&&B");
    EXPECT_EQ(choice.captions[3], " Nuclei&&Rims&Spots");
    EXPECT_EQ(choice.enabled, (std::array<bool, 5>{true, false, false, true, false}));
    EXPECT_EQ(choice.captions[2], "") << "99 is not in the database";
    // The slots do not close up: 7 stays in the fourth although the two before it are empty, so a
    // button keeps its place.
    EXPECT_EQ(choice.selection.standard, (std::array<std::int32_t, 5>{5, 0, 0, 7, 0}));
    // 9 is left out, 40000 is a 32-bit ID like any other.
    EXPECT_EQ(choice.selection.pool, (std::vector<std::int32_t>{7, 40000}));
    // The names run parallel to the pool's IDs, so a dropped ID must drop its name as well. They
    // keep their single ampersands, unlike the button captions.
    EXPECT_EQ(choice.poolNames, (std::vector<std::string>{"Nuclei&Rims&Spots", "Late"}));
}

TEST(LoadMethodChoiceTest, NoStandardMethodFoundOffersTheDeliveredOnesTheDatabaseHolds) {
    TableMethodDatabase database = ThreeMethods();
    // Nothing stored and nothing found have to lead to the same fallback, so the second array
    // holds two IDs that the database does not know.
    for (const std::array<std::int32_t, 5> standard :
         {std::array<std::int32_t, 5>{}, std::array<std::int32_t, 5>{98, 99, 0, 0, 0}}) {
        MethodSelection stored;
        stored.standard = standard;
        const MethodChoice choice = LoadMethodChoice(stored, database);
        // Of the delivered IDs 1 to 5 the database holds 3 and 5.
        EXPECT_EQ(choice.selection.standard, (std::array<std::int32_t, 5>{0, 0, 3, 0, 5}));
        // Delivered ID n goes to slot n: 3 lights the third button and 5 the fifth, and the three
        // missing IDs leave gaps.
        EXPECT_EQ(choice.enabled, (std::array<bool, 5>{false, false, true, false, true}));
        EXPECT_EQ(choice.captions, (std::array<std::string, 5>{"", "", " Cells", "", " A&&B"}));
    }
    // With no methods at all the selection still carries the default IDs instead of zeros, while
    // the buttons stay disabled. The enabled flags therefore cannot be derived from the IDs being
    // nonzero.
    TableMethodDatabase empty;
    const MethodChoice none = LoadMethodChoice({}, empty);
    EXPECT_EQ(none.selection.standard, kDefaultMethodIds)
        << "the method loading dialog offers 1 to 5 as the standard methods";
    EXPECT_EQ(none.enabled, (std::array<bool, 5>{}));
}

class ApplyMethodTest : public test_support::GuideFixture {
protected:
    // Has to run before ApplyMethod, which takes the objective count from the revolver and the
    // rest from the recording. The reuse call answers true here, since ApplyMethod raises on
    // false.
    void Method(std::int32_t objectives, const char* scanMode, std::int32_t frames, bool time) {
        using R = kyr7vba::IOstraRecording;
        using V = platform::Variant;
        server.root->values[kyr7vba::IKyr7::ReuseFromGuidedMode.id] = V(true);
        server.proxies.at(kyr7vba::IKyr7Hardware::MavikObjectiveRevolver.id)
            ->values[kyr7vba::IMavikObjectiveRevolver::CountObjectives.id] = V(objectives);
        server.recording->values[R::ScanMode.id] = V(scanMode);
        server.recording->values[R::SpecialScanMode.id] = V("NoSpecialMode");
        server.recording->values[R::FramesPerStack.id] = V(frames);
        server.recording->values[R::TimeSeries.id] = V(time);
        server.recording->values[R::Sample0X.id] = V(12.5);
        server.recording->values[R::Sample0Y.id] = V(-3.0);
    }
};

TEST_F(ApplyMethodTest, TheRecordingsValuesGiveTheListAndAreKeptForTheLaterSteps) {
    Method(3, "Plane", 1, true);
    // The recording says one frame, which is no stack, so the 7 has to survive; copying the value
    // regardless would leave 1.
    guide.method.framesPerStack = 7; // of an earlier stack method
    guide.stepList = ApplyMethod(state, guide, 4);
    EXPECT_EQ(guide.stepList, "012*45*");
    EXPECT_TRUE(guide.method.newMethod);
    EXPECT_EQ(guide.method.scanMode, "Plane");
    EXPECT_EQ(guide.method.framesPerStack, 7) << "kept only for a stack";
    const auto calls = server.root->callsTo();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().id, kyr7vba::IKyr7::ReuseFromGuidedMode.id);
    // The last call on the root carries the method's ID as its first argument. A missing or
    // unreadable argument turns into 0 and fails the comparison.
    EXPECT_EQ(calls.back().args.at(0).deref().toI4().valueOr(0), 4);
    EXPECT_EQ(AppliedScanType(state, guide),
              (ScanTypeView{{I::None, I::Frame, I::Time}, "        Frame Time"}));

    // Applies a second method to the same guide, so values of the first must give way: two
    // objectives drop step 1, and 20 frames add step 3 and replace the 7.
    Method(2, "Line", 20, false);
    guide.stepList = ApplyMethod(state, guide, 5);
    EXPECT_EQ(guide.stepList, "0*23*5*");
    EXPECT_EQ(guide.method.framesPerStack, 20);
    EXPECT_EQ(guide.method.sample0X, 12.5);
    EXPECT_EQ(guide.method.sample0Y, -3.0);
    EXPECT_EQ(AppliedScanType(state, guide),
              (ScanTypeView{{I::Line, I::Stack, I::None}, "Line  Stack"}));
}

TEST_F(ApplyMethodTest, AFailedApplicationRaisesAndKeepsTheMethodBefore) {
    Method(3, "Plane", 20, true);
    // Differs from the recording's "Plane", so that a partly taken-over method would show.
    guide.method.scanMode = "Line";
    // The scan mode can still be read while the time series raises. ApplyMethod must therefore
    // have all values before it changes guide.method, or a failure would leave a mixture of two
    // methods.
    server.recording->raising.insert(kyr7vba::IOstraRecording::TimeSeries.id);
    EXPECT_THROW((void)ApplyMethod(state, guide, 4), platform::DispatchException);
    EXPECT_EQ(guide.method.scanMode, "Line");
    EXPECT_FALSE(guide.method.newMethod);

    // With the recording readable again, the refusal answered by the reuse call is the one cause
    // left for the second exception.
    server.recording->raising.clear();
    server.root->values[kyr7vba::IKyr7::ReuseFromGuidedMode.id] = platform::Variant(false);
    EXPECT_THROW((void)ApplyMethod(state, guide, 4), platform::DispatchException);
    EXPECT_EQ(guide.method.scanMode, "Line");
}

} // namespace
} // namespace kyr710
