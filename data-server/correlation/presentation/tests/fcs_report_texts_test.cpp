// The report's labelled lines, measurement header and fit results on small containers: what each
// line says, where its value starts, which lines the short and the standard forms keep.
#include <data-server/correlation/presentation/fcs_report_texts.h>

#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>
#include <data-server/correlation/model/fcs_beam_path.h>
#include <data-server/correlation/presentation/fcs_table_dialog_bar.h>
#include <data-server/correlation/presentation/tests/fake_fcs_windows.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace ostra {
namespace {

using P = IOleFcsMeasureParameters;

// The lines of a text, without their CR LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // An empty text gives no lines, and a blank line is kept as an empty string. A tail without CR
    // LF is reported and dropped.
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        // The loop has to stop here: npos + 2 wraps round to 1, so the search would begin again
        // near the start of the text.
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A line's label (up to its value's column) and value.
struct Split {
    std::string label;
    std::string value;
    // Lets gtest compare single lines and whole vectors of them by label and value together.
    bool operator==(const Split&) const = default;
};
// gtest finds this by argument-dependent lookup and uses it to show label and value when a
// comparison fails.
void PrintTo(const Split& split, std::ostream* os) {
    *os << '"' << split.label << "\" = \"" << split.value << '"';
}
// Cuts at a fixed column instead of searching for the value, so a value that starts too far left
// leaves its first characters in the label and the comparison fails. "    User    pat" cut at 12
// gives "User" and "pat". The label loses its indent, so indentation needs a check of its own.
Split At(const std::string& line, std::size_t column) {
    std::string label = line.substr(0, std::min(column, line.size()));
    // For a label of blanks alone the search gives npos, and npos + 1 is 0, so the whole label is
    // erased. The next step then has to cope with an empty string.
    label.erase(label.find_last_not_of(' ') + 1);
    label.erase(0, label.find_first_not_of(' ') == std::string::npos
                       ? label.size()
                       : label.find_first_not_of(' '));
    // The size check keeps substr from throwing on a line shorter than the column. A line that
    // ends exactly at the column has an empty value.
    return {label, line.size() > column ? line.substr(column) : ""};
}

// The width counts from the indent, so indent 4 and width 8 put "pat" at column 12. A label longer
// than its width is not cut; the value follows it directly. CR LF, a lone CR and a lone LF each
// count as one break, and the continued lines are padded to indent + width, 2 + 6 = 8 for "Note".
TEST(FcsReportLine, TheValueStartsAtItsColumnAndItsLineBreaksContinueUnderIt) {
    const struct {
        std::size_t indent;
        const char* label;
        std::size_t width;
        const char* value;
        const char* text;
    } cases[] = {
        {0, "Task", 8, "Series", "Task    Series\r\n"},
        {4, "User", 8, "pat", "    User    pat\r\n"},
        {0, "Excitation", 4, "x", "Excitationx\r\n"},
        {2, "Note", 6, "a\r\nb\rc\nd", "  Note  a\r\n        b\r\n        c\r\n        d\r\n"},
        {0, "Empty", 7, "", "Empty  \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The text already holds a line, which shows that the function appends and leaves earlier
        // content alone.
        std::string text = "kept\r\n";
        ASSERT_TRUE(AppendLabelledLine(text, c.indent, c.label, c.width, c.value));
        EXPECT_EQ(text, std::string("kept\r\n") + c.text);
    }
}

class FcsReportTexts : public testing::DialogProfileTest {
protected:
    // A fatal failure here skips the test body, but gtest still calls TearDown, so the container
    // is released in that case too.
    void SetUp() override {
        DialogProfileTest::SetUp();
        ASSERT_TRUE(bar.FillStrips(resources));
    }
    void TearDown() override {
        container->Release();
        DialogProfileTest::TearDown();
    }
    CFcsMeasureParameters& Method() { return *curves.method; }
    // Writes text settings into the method of the curve fixture. The tests call this, and Lasers,
    // before the AddSet whose header they read.
    void Texts(std::initializer_list<std::pair<const platform::MemberInfo*, const char*>> values) {
        for (const auto& [row, value] : values)
            Method().PutText(SettingIndex(*row), value);
    }
    CFcsBeamPath& Path() {
        CFcsBeamPath* path = Method().GetBeamPathObject();
        EXPECT_NE(path, nullptr);
        return *path;
    }
    // The entry count is set first because GetAt needs existing entries. Every laser gets 0.025 W
    // at a relative power of 0.4, which the header prints as "40 % of 25.0 mW". A failed ASSERT
    // leaves this helper but does not by itself end the calling test.
    void Lasers(const std::vector<std::string>& names) {
        Method().PutEntryCount<CFcsLaserEntry>(std::int32_t(names.size()));
        for (std::size_t k = 0; k < names.size(); ++k) {
            CFcsLaserEntry& laser = *Method().Lasers().GetAt(std::int32_t(k));
            ASSERT_TRUE(laser.name.Assign(names[k]));
            laser.power = 0.025;
            laser.relativePower = 0.4;
            laser.inUse = 1;
        }
    }
    // Formats the header for gi 0 and repeat 0. EXPECT is used because gtest's ASSERT macros
    // return without a value and do not compile in a function that returns one.
    std::vector<std::string> Header(bool full, const CFcsTableDialogBar* withBar) {
        std::string text;
        EXPECT_TRUE(FormatMeasurementHeader(*container, withBar, full, 0, 0, text));
        return Lines(text);
    }
    std::vector<std::string> Results(bool full, std::int32_t gi = 0, std::int32_t repeat = 0) {
        std::string text;
        EXPECT_TRUE(FormatFitResults(*container, &bar, full, gi, repeat, text));
        return Lines(text);
    }
    // The labels of result lines (after the heading), each value at `column`.
    std::vector<Split> Listed(const std::vector<std::string>& lines, std::size_t column) {
        std::vector<Split> listed;
        // Index 0 is the "Results" heading. With no lines, or the heading alone, the list stays
        // empty.
        for (std::size_t i = 1; i < lines.size(); ++i)
            listed.push_back(At(lines[i], column));
        return listed;
    }
    // Stores the second component and the triplet values even when the fit does not use them, so a
    // test can tell whether the report leaves them out because of the component count and the
    // triplet flag. Times are in seconds: 0.000150 is printed as 150 µs.
    void Fitted(std::int32_t gi, std::int32_t repeat, std::int32_t components, bool triplet) {
        CFcsDataContainer& c = *container;
        ASSERT_TRUE(c.SetFitState(gi, repeat, 1));
        ASSERT_TRUE(c.SetFitNumberComponents(gi, repeat, components));
        ASSERT_TRUE(c.SetUseTriplet(gi, repeat, triplet ? 1 : 0));
        ASSERT_TRUE(c.SetFitNumberParticles(gi, repeat, 2.5));
        ASSERT_TRUE(c.SetFitStructureParam(gi, repeat, 5.0));
        ASSERT_TRUE(c.SetFitDiffusionTime1(gi, repeat, 0.000150));
        ASSERT_TRUE(c.SetFitFraction1(gi, repeat, 0.75));
        ASSERT_TRUE(c.SetFitDiffusionTime2(gi, repeat, 0.002));
        ASSERT_TRUE(c.SetFitFraction2(gi, repeat, 0.25));
        ASSERT_TRUE(c.SetFitTripletFraction(gi, repeat, 0.123));
        ASSERT_TRUE(c.SetFitTripletLifetime(gi, repeat, 2.5e-6));
    }

    // Must be declared before curves, which takes a reference to the container while the members
    // are initialised in declaration order.
    CFcsDataContainer* container = new CFcsDataContainer;
    testing::FcsCurveFixture curves{*container};
    testing::AllBarResources resources;
    CFcsTableDialogBar bar;
};

TEST_F(FcsReportTexts, AHeaderWithoutBeamPathKeepsEveryLabelWithEmptyValues) {
    Texts({{&P::MeasureTask, "Series 4"}, {&P::MethodName, "Dye Check"}});
    ASSERT_TRUE(curves.AddSet({{1, 0}}, 1));
    const std::vector<std::string> lines = Header(true, nullptr);
    // The longest label is "Excitation Transmission": every value starts at column 30.
    const std::size_t column = 23 + 7;
    std::vector<Split> split;
    for (const std::string& line : lines)
        split.push_back(At(line, column));
    // Fatal, because the checks below index into the vector.
    ASSERT_EQ(split.size(), 15u);
    EXPECT_FALSE(split[6].value.empty()) << "the method was modified: it carries the date";
    // The modification date differs from run to run, so the expected list borrows the formatted
    // value; the check above has made sure that it is not empty.
    const std::vector<Split> expected{{"Task", "Series 4"},
                                      {"Sample Comment", ""},
                                      {"Measured", ""},
                                      {"User", ""},
                                      {"Method", "Dye Check"},
                                      {"Method Comment", ""},
                                      {"Modified", split[6].value},
                                      {"Category", ""},
                                      {"Beam Path", ""},
                                      {"Channel Name", ""},
                                      {"Beam Splitters", ""},
                                      {"Emission Filter", ""},
                                      {"Pinhole Diameter", ""},
                                      {"Excitation Transmission", ""},
                                      {"Bleach / Measure / Rep.", "0 s / 1 s / 1"}};
    EXPECT_EQ(split, expected);
    EXPECT_EQ(lines[1].substr(0, 4), "    ") << "lines under another are indented";
    EXPECT_EQ(lines[0].find("Series 4"), column);
    EXPECT_EQ(lines[1].size(), column) << "an empty value still pads to its column";
}

// Missing parts drop out of a list without renumbering or leaving gaps: the first splitter has no
// filter, the second pinhole is 0, and the third attenuator line is not acquired.
TEST_F(FcsReportTexts, TheBeamPathsListsLeaveOutWhatIsNotThere) {
    CFcsBeamPath& path = Path();
    ASSERT_TRUE(path.SetHeldEntryCount<CFcsDetectorEntry>(2));
    ASSERT_TRUE(path.SetHeldEntryCount<CFcsBeamSplitterEntry>(2));
    ASSERT_TRUE(path.SetHeldEntryCount<CFcsAttenuatorEntry>(3));
    CFcsDetectorEntry& one = *path.Detectors().GetAt(0);
    CFcsDetectorEntry& two = *path.Detectors().GetAt(1);
    ASSERT_TRUE(one.name.Assign("Green") && one.filterName.Assign("BP 505-550"));
    ASSERT_TRUE(two.name.Assign("Red") && two.filterName.Assign("LP 650"));
    // Lengths are in metres: 70e-6 becomes "70 µm". The zero below takes Ch2 out of the pinhole
    // line, although Ch2 still has its name and filter.
    one.pinholeDiameter = 70e-6;
    two.pinholeDiameter = 0.0;
    ASSERT_TRUE(path.BeamSplitters().GetAt(1)->filter.Assign("HFT 488"));
    const double powers[] = {0.005, 0.05, 0.5};
    for (std::int32_t i = 0; i < 3; ++i) {
        CFcsAttenuatorEntry& line = *path.Attenuators().GetAt(i);
        // Gives 488, 588 and 688 nm. Relative powers are fractions, so 0.005 reads 0.5 % and 0.05
        // reads 5 %; 688 nm is missing from the expected line because its acquire flag is 0.
        line.wavelength = (488 + 100 * i) * 1e-9;
        line.relativePower = powers[i];
        line.acquire = i < 2 ? 1 : 0;
    }
    Lasers({"Argon", "HeNe"});
    ASSERT_TRUE(curves.AddSet({{1, 0}}, 1));
    const std::vector<std::string> lines = Header(true, nullptr);
    // "Excitation Power Argon" is shorter than "Excitation Transmission".
    const std::size_t column = 30;
    std::vector<Split> split;
    for (const std::string& line : lines)
        split.push_back(At(line, column));
    // The 15 lines of a header without lasers plus one power line for each of the two lasers,
    // which follow "Excitation Transmission".
    ASSERT_EQ(split.size(), 17u);
    EXPECT_EQ(split[8].label, "Beam Path");
    EXPECT_EQ(split[9], (Split{"Channel Name", "Ch1: Green, Ch2: Red"}));
    EXPECT_EQ(split[10], (Split{"Beam Splitters", "HFT 488"}));
    EXPECT_EQ(split[11], (Split{"Emission Filter", "Ch1: BP 505-550, Ch2: LP 650"}));
    EXPECT_EQ(split[12], (Split{"Pinhole Diameter", "Ch1: 70 \xC2\xB5m"}));
    EXPECT_EQ(split[13], (Split{"Excitation Transmission", "488 nm: 0.5 %, 588 nm: 5 %"}));
    EXPECT_EQ(split[14], (Split{"Excitation Power Argon", "40 % of 25.0 mW"}));
    EXPECT_EQ(split[15], (Split{"Excitation Power HeNe", "40 % of 25.0 mW"}));
}

TEST_F(FcsReportTexts, TenPowerLinesAtMostAndALongLaserNameMovesEveryValue) {
    (void)Path();
    std::vector<std::string> names;
    for (int k = 0; k < 12; ++k)
        names.push_back("L" + std::to_string(k));
    names[11] = "A laser with a long name"; // the twelfth: no line, no width
    Lasers(names);
    Texts({{&P::MeasureTask, "Task One"}});
    ASSERT_TRUE(curves.AddSet({{1, 0}}, 1));
    std::vector<std::string> lines = Header(true, nullptr);
    EXPECT_EQ(lines.size(), 15u + 10u);
    // The ten listed labels, such as "Excitation Power L9", are shorter than the 23 characters of
    // "Excitation Transmission", so the column is still 23 + 7 = 30.
    EXPECT_EQ(lines[0].find("Task One"), 30u);

    // Now the long name belongs to a laser that does get a line, so it has to widen the label
    // column. The new set is read as gi 1.
    names[11] = "L11";
    names[0] = "A laser with a long name";
    Lasers(names);
    ASSERT_TRUE(curves.AddSet({{1, 0}}, 1));
    std::string text;
    ASSERT_TRUE(FormatMeasurementHeader(*container, nullptr, true, 1, 0, text));
    lines = Lines(text);
    // The label has 17 + 24 = 41 characters. Full-form values start at 41 + 7 = 48, which covers
    // the indent of 4 and a gap of 3; the short form has no indent, so they start at 44. The laser
    // label counts for the width there too, although the short form prints no power line.
    const std::size_t w = std::string("Excitation Power A laser with a long name").size();
    EXPECT_EQ(lines[0].find("Task One"), w + 7);
    ASSERT_TRUE(FormatMeasurementHeader(*container, &bar, false, 1, 0, text));
    lines = Lines(text);
    ASSERT_EQ(lines.size(), 4u) << "the short form: task, comment, measured, method";
    EXPECT_EQ(lines[0].find("Task One"), w + 3);
    EXPECT_EQ(At(lines[3], w + 3).label, "Method");
    // The call succeeds with an empty result, and the text left by the call before is cleared.
    ASSERT_TRUE(FormatMeasurementHeader(*container, nullptr, false, 1, 0, text));
    EXPECT_TRUE(text.empty()) << "no short form without the table bar";
}

TEST_F(FcsReportTexts, ATwoLineCommentContinuesAtTheValueColumn) {
    Texts({{&P::MethodComment, "first line\r\nsecond line"}});
    ASSERT_TRUE(curves.AddSet({{1, 0}}, 1));
    const std::vector<std::string> lines = Header(true, nullptr);
    // One line more than the usual 15, because the comment's second line takes a line of its own
    // and moves the later ones down by one.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(At(lines[5], 30), (Split{"Method Comment", "first line"}));
    EXPECT_EQ(lines[6], std::string(30, ' ') + "second line");
}

// For a curve that does not exist the function returns false and also clears the caller's text,
// which is why it starts as "old".
TEST_F(FcsReportTexts, WithoutMeasureParametersThereIsNoHeader) {
    ASSERT_TRUE(curves.AddSet({{1, 0}}, 1));
    std::string text = "old";
    EXPECT_FALSE(FormatMeasurementHeader(*container, &bar, true, 5, 0, text)) << "no such curve";
    EXPECT_TRUE(text.empty());
}

// Results: every value at column 4 + 19 + 3 ("Counts per Molecule" the longest label).
constexpr std::size_t kResultColumn = 26;

// With fit state 2 the list ends at the "Fit" line, and no component, fraction or particle lines
// follow.
TEST_F(FcsReportTexts, AnUnsuccessfulFitListsWhereItWasMeasuredAndStops) {
    ASSERT_TRUE(curves.AddSet({{1, 0}}, 1));
    ASSERT_TRUE(container->SetFitState(0, 0, 2));
    const std::vector<std::string> lines = Results(true);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Results");
    std::vector<std::string> labels;
    for (const Split& s : Listed(lines, kResultColumn))
        labels.push_back(s.label);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Sample Carrier", "Position", "Channel", "Result Type",
                                        "Counts per Molecule", "Count Rate", "Fit"}));
    EXPECT_EQ(Listed(lines, kResultColumn).back().value, "Unsuccessful fit");
    EXPECT_EQ(Listed(lines, kResultColumn)[0].value, "1");
}

TEST_F(FcsReportTexts, ASuccessfulFitListsItsComponentsWithUnitsAndFixedMarks) {
    ASSERT_TRUE(curves.AddSet({{1, 0}}, 1));
    Fitted(0, 0, 1, false);
    // Type 0 marks the value as "(fixed)". Fitted does not set the type, and the standard report
    // test, which leaves it alone, expects a plain "150 µs".
    ASSERT_TRUE(container->SetFitDiffusionTime1Type(0, 0, 0));
    std::vector<Split> listed = Listed(Results(true), kResultColumn);
    ASSERT_EQ(listed.size(), 11u);
    // Skips the six lines from "Sample Carrier" to "Count Rate". A successful fit has no "Fit"
    // line, so the fit values start directly after them.
    const std::vector<Split> fit(listed.begin() + 6, listed.end());
    // The second diffusion time and fraction and the triplet values are stored as well, but one
    // component without triplet leaves them out.
    EXPECT_EQ(fit, (std::vector<Split>{{"Number Components", "1"},
                                       {"Diff. Time 1", "150 \xC2\xB5s (fixed)"},
                                       {"Fraction 1", "75.0 %"},
                                       {"Number of Particles", "2.500"},
                                       {"Struct. parameter", "5.0"}}));

    Fitted(0, 0, 2, true);
    listed = Listed(Results(true), kResultColumn);
    std::vector<std::string> labels;
    for (const Split& s : listed)
        labels.push_back(s.label);
    // With two components the lines are grouped by quantity, both times before both fractions, and
    // the triplet lines come last.
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 6, labels.end()),
              (std::vector<std::string>{"Number Components", "Diff. Time 1", "Diff. Time 2",
                                        "Fraction 1", "Fraction 2", "Number of Particles",
                                        "Struct. parameter", "Triplet Fraction", "Triplet Time"}));
    // The triplet fraction is rounded to whole percent, 0.123 to "12 %", while the component
    // fractions keep one decimal.
    EXPECT_EQ(listed[listed.size() - 2].value, "12 %");
    EXPECT_EQ(listed.back().value, "2.50 \xC2\xB5s");
}

// Repeat -1 addresses the average. For the third curve, the cross-correlation, the particle number
// is worked out from all three fits and is not its own fitted value.
TEST_F(FcsReportTexts, TheAverageAndTheCrossCorrelationsParticlesCarryingBothLabels) {
    ASSERT_TRUE(curves.AddSet({{1, 0}, {2, 0}, {1, 2}}, 2));
    for (const int r : {0, 1})
        for (const int c : {0, 1, 2})
            ASSERT_TRUE(curves.Curve(c, r, 0.2));
    const double particles[] = {20.0, 10.0, 40.0};
    for (std::int32_t gi = 0; gi < 3; ++gi) {
        Fitted(gi, -1, 1, false);
        // Has to come after Fitted, which stores 2.5 particles for every curve.
        ASSERT_TRUE(container->SetFitNumberParticles(gi, -1, particles[gi]));
    }
    Fitted(0, 0, 1, false);
    // Returns a marker for a missing line, so that a line with an empty value can be told from no
    // line at all.
    const auto value = [&](std::int32_t gi, std::int32_t repeat, const char* label) {
        for (const Split& s : Listed(Results(true, gi, repeat), kResultColumn))
            if (s.label == label)
                return s.value;
        return std::string("(no line)");
    };
    EXPECT_EQ(value(0, -1, "Result Type"), "Average");
    EXPECT_EQ(value(0, 0, "Result Type"), "");
    // The product of the two other curves' particle numbers divided by the curve's own: 20 x 10 /
    // 40 = 5, where its own fit holds 40.
    EXPECT_EQ(value(2, -1, "Number of Particles"), "5.000") << "20 x 10 / 40";
    EXPECT_EQ(value(2, -1, "Counts per Molecule"), "");
    EXPECT_EQ(value(0, -1, "Number of Particles"), "20.000");
}

// The fit has two components, yet "Diff. Time 2" and the fractions are missing because their
// columns are switched off. The full form does not depend on this choice in the same way; it lists
// them in the tests above.
TEST_F(FcsReportTexts, TheStandardReportKeepsTheLinesOfTheShownColumns) {
    ASSERT_TRUE(curves.AddSet({{1, 0}}, 1));
    Fitted(0, 0, 2, false);
    bar.OnColumnGroupChecks(FcsTableBarControl::kFirstGroup,
                            std::vector<bool>(kFcsFirstGroupColumns, false));
    std::vector<bool> second(kFcsSecondGroupColumns, false);
    // The flags of the second group count from its own first column, so the size of the first
    // group is subtracted from the column number.
    second[std::size_t(FcsColumn::Components) - kFcsFirstGroupColumns] = true;
    second[std::size_t(FcsColumn::DiffusionTime1) - kFcsFirstGroupColumns] = true;
    bar.OnColumnGroupChecks(FcsTableBarControl::kSecondGroup, second);
    EXPECT_EQ(Listed(Results(false), kResultColumn),
              (std::vector<Split>{{"Number Components", "2"}, {"Diff. Time 1", "150 \xC2\xB5s"}}));
    // An unsuccessful fit says so whatever the columns.
    ASSERT_TRUE(container->SetFitState(0, 0, 0));
    // State 0 replaces the two value lines by the "Fit" line, although the column choice has not
    // changed.
    EXPECT_EQ(Listed(Results(false), kResultColumn),
              (std::vector<Split>{{"Fit", "Not fitted yet"}}));
    std::string text = "old";
    // As with the short header, a missing bar counts as success with an empty text, not as a
    // failure.
    EXPECT_TRUE(FormatFitResults(*container, nullptr, false, 0, 0, text));
    EXPECT_TRUE(text.empty()) << "no standard results without the table bar";
}

} // namespace
} // namespace ostra
