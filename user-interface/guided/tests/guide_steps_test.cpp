// Tests of the step list's searches, the captions, the stand's step-1 window and the ampersand.
#include <user-interface/guided/guide_steps.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kyr710 {
namespace {

// Runs the two step searches, the step captions, the choice of the step-1 window and the ampersand
// doubling against fixed expectations. A step list is a string of seven characters in which
// position n holds the digit n if step n is offered and '*' if it is not. Press turns a button
// press into the position a search starts from, and a second test builds all 128 lists from a bit
// mask to cover what the table leaves out. The tests share no state and can run in any order.
enum class Way { Next, Previous };

struct SearchCase {
    const char* list;
    int onStep; // the step whose button is pressed
    Way way;
    std::optional<StepFound> shown;
};

// A search counts its starting position as a candidate, so the start lies one beside the pressed
// step; otherwise the step would find itself. Next on step 2 of "0*2**5*" starts at 3 and gives 5.
std::optional<StepFound> Press(const SearchCase& c) {
    return c.way == Way::Next ? SearchForward(c.list, c.onStep + 1)
                              : SearchBackward(c.list, c.onStep - 1);
}

TEST(GuideStepsTest, NextAndPreviousSkipMissingStepsAndWrapAsTheButtonsDo) {
    // The flag in StepFound is true in the forward rows and false in the backward ones. Next on
    // step 5 of "012345*" starts at 6, wraps to 1 and gives 1.
    const SearchCase cases[] = {
        {"0*2**5*", 0, Way::Next, StepFound{2, true}},
        {"0*2**5*", 2, Way::Next, StepFound{5, true}},
        {"0*2**5*", 5, Way::Next, StepFound{2, true}}, // past the end: from step 1, not 0
        {"0*2**5*", 2, Way::Previous, StepFound{0, false}},
        {"012345*", 5, Way::Next, StepFound{1, true}},
        {"012345*", 3, Way::Previous, StepFound{2, false}},
        {"*1**45*", 1, Way::Previous, StepFound{4, false}}, // below 0: from step 4, not 5
        {"0*23*5*", 3, Way::Next, StepFound{5, true}},
        // The customise entry, which no method lists, leads to step 0.
        {"0*****6", 5, Way::Next, StepFound{0, true}},
        // Lists the hidden editor could leave: a full round, then the caller stays.
        {"0******", 0, Way::Next, std::nullopt},
        {"*****5*", 5, Way::Previous, std::nullopt},
        {"", 0, Way::Next, std::nullopt},
        {"******6", 0, Way::Next, std::nullopt},
    };
    for (const SearchCase& c : cases)
        EXPECT_EQ(Press(c), c.shown)
            << c.list << (c.way == Way::Next ? " Next" : " Previous") << " on step " << c.onStep;
}

TEST(GuideStepsTest, EverySearchOfEveryListEndsOnAListedStepOrNowhere) {
    // Each bit of the mask lists one entry: 37 is 1 + 4 + 32, so bits 0, 2 and 5 give "0*2**5*".
    for (int mask = 0; mask < 128; ++mask) {
        std::string list(7, '*');
        for (int entry = 0; entry < 7; ++entry)
            if ((mask & (1 << entry)) != 0)
                list[entry] = static_cast<char>('0' + entry);
        // The starts go beyond both ends of the list. The buttons themselves need -1 (Previous on
        // step 0) and 6 (Next on step 5).
        for (int from = -1; from <= 9; ++from) {
            for (const auto& found : {SearchForward(list, from), SearchBackward(list, from)}) {
                if (!found)
                    continue;
                // Entry 6 may be listed, yet it is no step of its own, so an answer has to stay
                // within 0 to 5.
                EXPECT_TRUE(found->step >= 0 && found->step <= 5) << list << " from " << from;
                EXPECT_EQ(list[found->step], '0' + found->step) << list << " from " << from;
            }
        }
    }
}

TEST(GuideStepsTest, EachStepGetsItsRoutineModeCaption) {
    const std::pair<int, const char*> captions[] = {
        {0, "Routine Mode - Select Examination Method"},
        {1, "Routine Mode - Microscope Setup"},
        {2, "Routine Mode - Image Setup"},
        {3, "Routine Mode - Image Stack Setup"},
        {4, "Routine Mode - Time Setup"},
        {5, "Routine Mode - Image Save, Print & Export"},
        {6, ""},
        {-1, ""},
    };
    for (const auto& [step, caption] : captions)
        EXPECT_EQ(StepCaption(step), caption) << step;
    // 14 is the length of "Guided Mode - ", so the comparison covers just the prefix the design
    // captions share.
    for (const GuideWindowRow& row : kGuideWindowRows)
        EXPECT_EQ(std::string(row.designCaption).substr(0, 14), "Guided Mode - ") << row.name;
}

TEST(GuideStepsTest, OnlyTheUprightStandsExactTextSelectsItsSetupWindow) {
    EXPECT_EQ(MicroscopeSetupWindow("Brev", "Brev"), GuideWindow::Brevanto);
    // The comparison respects case and a trailing blank, and a text that does not match falls to
    // the other stand's window, the empty one included.
    for (const char* other : {"brev", "BREV", "Tall", "", "Brev "})
        EXPECT_EQ(MicroscopeSetupWindow(other, "Brev"), GuideWindow::Tallorin) << other;
}

TEST(GuideStepsTest, OnlyTheFirstAmpersandIsDoubled) {
    EXPECT_EQ(EscapeAmpersand("Cells & Tissue"), "Cells && Tissue");
    EXPECT_EQ(EscapeAmpersand("A&B&C"), "A&&B&C");
    EXPECT_EQ(EscapeAmpersand("Plain"), "Plain");
    EXPECT_EQ(EscapeAmpersand(""), "");
}

} // namespace
} // namespace kyr710
