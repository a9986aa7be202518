// Tests of the raster page's rules: typed frame sizes, averaging kept consistent with the scan
// mode and what its controls then show, the finish button, the refusals of a running scan and
// the texts.
#include <user-interface/scan/raster_rules.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

// Frame width rounds to a multiple of four: 513 gives 512, and 515.6 gives 516. A small positive
// width goes up to 4 instead of down to zero, so 0.2 and 1 both give 4, while 0 and -4 are
// refused. Height and line length round to whole numbers only. There 0.2 becomes 0 and is refused,
// although the same 0.2 is accepted as a width.
TEST(RasterRules, TypedSizesRoundTheWidthToFourAndSetBackWhatIsOutOfRange) {
    struct Case {
        RasterBox box;
        double typed;
        // Empty means that the typed value is refused. The optional keeps such a refusal apart
        // from any number that would be written.
        std::optional<std::int32_t> written;
    };
    const Case cases[] = {
        {RasterBox::FrameWidth, 513, 512},
        {RasterBox::FrameWidth, 3, 4},
        {RasterBox::FrameWidth, 1, 4},
        {RasterBox::FrameWidth, 2048, 2048},
        {RasterBox::FrameWidth, 515.6, 516},
        {RasterBox::FrameWidth, 2049, std::nullopt},
        {RasterBox::FrameWidth, 0, std::nullopt},
        {RasterBox::FrameWidth, -4, std::nullopt},
        {RasterBox::FrameHeight, 513, 513},
        {RasterBox::LineLength, 513, 513},
        {RasterBox::LineLength, 2048.4, 2048},
        {RasterBox::FrameHeight, 2049, std::nullopt},
        {RasterBox::LineLength, 0.2, std::nullopt},
        {RasterBox::FrameWidth, 0.2, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedRasterValue(c.box, c.typed), c.written)
            << static_cast<int>(c.box) << " " << c.typed;
}

// An averaging number of 0 means continuous averaging, which survives only for frame averaging of
// a plane; elsewhere it becomes 1. Line and point scans also turn frame averaging into line
// averaging and keep a number that is not 0, so frame averaging of 3 on "Point" becomes line
// averaging of 3. Line averaging is not turned back into frame averaging when the scan mode
// returns to "Plane".
TEST(RasterRules, AveragingFollowsTheScanModeAndShowsFinishOnlyForContinuousPlanes) {
    using namespace sampling;
    struct Case {
        Averaging before;
        const char* mode;
        Averaging after;
        bool finish;
        std::string text;
        // True where the number is shown as an entry of the list: with line averaging and for
        // "Continuous". Frame averaging with a number such as 3, which the list lacks, expects
        // false, and so does its number 1.
        bool fromList;
    };
    const Case cases[] = {
        {{kFrame, 0}, "Plane", {kFrame, 0}, true, "Continuous", true},
        {{kFrame, 0}, "Stack", {kFrame, 1}, false, "1", false},
        {{kFrame, 0}, "ZScan", {kFrame, 1}, false, "1", false},
        {{kFrame, 4}, "Line", {kLine, 4}, false, "4", true},
        {{kFrame, 0}, "Line", {kLine, 1}, false, "1", true},
        {{kFrame, 3}, "Point", {kLine, 3}, false, "3", true},
        {{kFrame, 3}, "Plane", {kFrame, 3}, false, "3", false},
        {{kLine, 0}, "Plane", {kLine, 1}, false, "1", true},
        {{kLine, 8}, "Stack", {kLine, 8}, false, "8", true},
    };
    for (const Case& c : cases) {
        const AveragingCorrection corrected = CorrectAveraging(c.before, c.mode);
        EXPECT_EQ(corrected.averaging.mode, c.after.mode) << c.mode;
        EXPECT_EQ(corrected.averaging.number, c.after.number) << c.mode;
        // The write flags are expected to be set exactly where the value changed. Frame averaging
        // of 4 on "Line" writes the mode but not the number; line averaging of 8 on "Stack" writes
        // neither. A correction that also reported unchanged values would fail here.
        EXPECT_EQ(corrected.writeMode, c.before.mode != c.after.mode) << c.mode;
        EXPECT_EQ(corrected.writeNumber, c.before.number != c.after.number) << c.mode;
        // The display gets the corrected averaging and not the scan mode, so it relies on the
        // correction having replaced a 0 that the mode does not allow. For line averaging of 0 on
        // "Plane" it must therefore show "1" and no finish button.
        const AverageNumberDisplay shown = DisplayAverageNumber(corrected.averaging);
        EXPECT_EQ(shown.finishShown, c.finish) << c.mode;
        EXPECT_EQ(shown.text, c.text) << c.mode;
        EXPECT_EQ(shown.fromList, c.fromList) << c.mode;
    }
}

// Whole vectors are compared, so the order counts too: "Continuous" has to be the last entry,
// after "16".
TEST(RasterRules, ContinuousIsOfferedOnlyForFrameAveragingOfAPlane) {
    const std::vector<std::string> numbers = {"1", "2", "4", "8", "16"};
    std::vector<std::string> withContinuous = numbers;
    withContinuous.emplace_back("Continuous");
    EXPECT_EQ(AverageNumbers(sampling::kFrame, "Plane"), withContinuous);
    EXPECT_EQ(AverageNumbers(sampling::kFrame, "Stack"), numbers);
    EXPECT_EQ(AverageNumbers(sampling::kLine, "Plane"), numbers);
}

TEST(RasterRules, ModeAndMethodNamesGoBothWaysWithErrorAndFallbacks) {
    const char* modes[] = {"Sample", "Line", "Frame", "Integration"};
    // Modes are numbered from 0 and methods from 1, which is why the method loop below reads its
    // table at i - 1.
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(SamplingModeName(i), modes[i]);
        EXPECT_EQ(SamplingModeOf(modes[i]), i);
    }
    EXPECT_EQ(SamplingModeName(4), "Error");
    EXPECT_EQ(SamplingModeName(-1), "Error");
    // "Error" does not convert back to an invalid number. It falls back to line sampling, so a
    // name that came from a bad mode still yields a usable one.
    EXPECT_EQ(SamplingModeOf("Error"), sampling::kLine);
    const char* methods[] = {"Mean", "Sum", "Max", "Min", "Median"};
    for (std::int32_t i = 1; i <= 5; ++i) {
        EXPECT_EQ(SamplingMethodName(i), methods[i - 1]);
        EXPECT_EQ(SamplingMethodOf(methods[i - 1]), i);
    }
    EXPECT_EQ(SamplingMethodName(0), "Error");
    EXPECT_EQ(SamplingMethodName(6), "Error");
    EXPECT_EQ(SamplingMethodOf(""), 1);
}

// Two conditions must both hold, frame averaging and no running scan; the third and fourth checks
// after the 0 break one of them at a time. Blanks around the digits are ignored, as " 12 " gives
// 12.
TEST(RasterRules, TypedNumbersAreTakenWithFrameAveragingAloneAndNeverWhileScanning) {
    EXPECT_EQ(TypedAverageNumber("3", sampling::kFrame, false), 3);
    EXPECT_EQ(TypedAverageNumber(" 12 ", sampling::kFrame, false), 12);
    EXPECT_EQ(TypedAverageNumber("0", sampling::kFrame, false), 0) << "0 averages continuously";
    EXPECT_EQ(TypedAverageNumber("3", sampling::kLine, false), std::nullopt);
    EXPECT_EQ(TypedAverageNumber("3", sampling::kFrame, true), std::nullopt);
    // The whole text must be a number that is not negative: "3x" is not read as 3. The message
    // prints the text, since the loop would otherwise not tell which one failed.
    for (const char* text : {"", "C", "Continuous", "3x", "-2"})
        EXPECT_EQ(TypedAverageNumber(text, sampling::kFrame, false), std::nullopt) << text;
    // The word is refused as typed text above but accepted as a choice from the list, where it
    // stands for 0.
    EXPECT_EQ(ChosenAverageNumber("Continuous"), 0);
    EXPECT_EQ(ChosenAverageNumber("16"), 16);
}

// The table holds all four combinations of the two inputs. The finish button depends on the first
// alone; the run button shows only when both are false, so the two buttons are never shown
// together.
TEST(RasterRules, FinishTakesThePlaceOfContAndZModeOffersNeither) {
    struct Case {
        bool finish;
        bool z;
        bool finishShown;
        bool runShown;
    };
    for (const Case& c : {Case{true, false, true, false}, Case{false, false, false, true},
                          Case{false, true, false, false}, Case{true, true, true, false}}) {
        const FinishButtons buttons = ShowFinishButtons(c.finish, c.z);
        EXPECT_EQ(buttons.finishShown, c.finishShown) << c.finish << c.z;
        EXPECT_EQ(buttons.runShown, c.runShown) << c.finish << c.z;
    }
}

TEST(RasterRules, ARunningScanRefusesWhatChangesItsRasterAveragingAndDepth) {
    using C = RasterControl;
    using R = Refusal;
    struct Case {
        C control;
        // Matters to the scan direction, which is refused in line mode and free otherwise. The
        // sampling mode does the same for the averaging list: free with line averaging, refused
        // with frame averaging.
        bool lineMode;
        std::int32_t samplingMode;
        R refusal;
    };
    const Case cases[] = {
        {C::FrameSize, false, sampling::kLine, R::Beep},
        {C::AveragingMode, false, sampling::kLine, R::Beep},
        {C::AveragingMethod, false, sampling::kLine, R::Beep},
        {C::DataDepth, false, sampling::kLine, R::Beep},
        {C::AveragingNumberFromList, false, sampling::kLine, R::None},
        {C::AveragingNumberFromList, false, sampling::kFrame, R::Silent},
        {C::ScanDirection, true, sampling::kLine, R::Beep},
        {C::ScanDirection, false, sampling::kLine, R::None},
        {C::Speed, true, sampling::kFrame, R::None},
        {C::ScanCorrection, true, sampling::kFrame, R::None},
    };
    // Each case runs twice. With a scan running the table's refusal is expected, and without one
    // nothing may be refused, whatever the control and modes. Comparing the kind of refusal also
    // keeps the list's silent one apart from the beeps.
    for (const Case& c : cases) {
        EXPECT_EQ(RefusalWhileScanning(c.control, true, c.lineMode, c.samplingMode), c.refusal)
            << static_cast<int>(c.control);
        EXPECT_EQ(RefusalWhileScanning(c.control, false, c.lineMode, c.samplingMode), R::None);
    }
}

// Pixel times arrive in seconds and are shown in microseconds with at most two decimals and no
// trailing zeros: 1234.567e-6 reads 1234.57, and 1.6e-6 reads 1.6. Stack sizes keep three decimals
// and count the intervals between slices, so 20 slices of 0.5 make 19 x 0.5 = 9.500 and a single
// slice makes 0.000.
TEST(RasterRules, TextsUseTheirFormatsInTheCLocale) {
    EXPECT_EQ(PixelTimeText(1.6e-6), "1.6 \u00b5s");
    EXPECT_EQ(PixelTimeText(12.76e-6), "12.76 \u00b5s");
    EXPECT_EQ(PixelTimeText(1234.567e-6), "1234.57 \u00b5s");
    EXPECT_EQ(StackSizeText(0.5, 20), "9.500 \u00b5m");
    EXPECT_EQ(StackSizeText(0.5, 1), "0.000 \u00b5m");
}

} // namespace
} // namespace kyr710
