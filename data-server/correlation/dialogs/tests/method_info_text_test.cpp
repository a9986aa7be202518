// The method information text of a correlation method: its two columns, the continuation of
// values over several lines, the rows a method without a beam path leaves out, and the number
// formats of pinholes, transmissions, kinetics and the fit table.
#include <data-server/correlation/dialogs/method_info_text.h>

#include "../../model/tests/fake_fcs_control.h"

#include <data-server/correlation/model/fcs_beam_path.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/interface/ole_fcs_beam_path_interface.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using M = IOleFcsMeasureParameters;
using B = IOleFcsBeamPath;

// Puts a property by the dispatch id in its row. For an indexed property the index comes first and
// the value last. The argument types matter, which is why the callers spell out std::int32_t and
// std::string. A failed ASSERT leaves only this function, so the calling test still runs on.
template <class... A>
void Put(const ComPtr<IDispatch>& object, const platform::MemberInfo& row, A... indexAndValue) {
    const platform::Status put = platform::putProperty(object, row.id, indexAndValue...);
    ASSERT_TRUE(put) << row.name << ": " << put.message();
}

// Splits at CR LF pairs only; a lone CR or LF would stay inside its line. Text that ends in a
// break gives an empty last entry, and empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The first line that starts with `head`; empty when none.
std::string LineOf(const std::string& text, const std::string& head) {
    // The match is by prefix and the first hit wins, so `head` needs its leading blanks, and row
    // order matters: "   Number" also fits "   Number of Particles".
    for (const std::string& line : Lines(text))
        if (line.rfind(head, 0) == 0)
            return line;
    return {};
}

// What follows the label column (25 characters, a character of UTF-8 being one or more bytes).
std::string Value(const std::string& line) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The counter
        // is compared before it goes up, so the return happens at the first byte of the 26th
        // character, where the value starts.
        if ((static_cast<unsigned char>(line[i]) & 0xC0U) != 0x80U &&
            characters++ == kMethodInfoLabelWidth)
            return line.substr(i);
    }
    // A line with 25 characters or fewer has no value. The empty line that LineOf returns for a
    // missing row ends here as well.
    return {};
}

class MethodInfoText : public ::testing::Test {
protected:
    // Bound to a controller, as the current settings are: its beam path takes what is put.
    void SetUp() override { ASSERT_TRUE(method->AttachController(&control)); }
    // Detaches while both objects still exist, so that `method` holds no attachment to `control`
    // when the members are destroyed.
    void TearDown() override { (void)method->AttachController(nullptr); }

    ComPtr<IDispatch> Method() const { return ComPtr<IDispatch>(method); }
    ComPtr<IDispatch> Path() const { return ComPtr<IDispatch>(method->GetBeamPathObject()); }
    // A null beam path is what asks the builder for the text without the beam path rows.
    std::string Build(bool withBeamPath = true) const {
        return BuildMethodInformationText(*method,
                                          withBeamPath ? method->GetBeamPathObject() : nullptr);
    }

    // Declared before `method` and therefore destroyed after it, since `method` is attached to
    // this object during each case.
    testing::FakeControl control;
    ComPtr<CFcsMeasureParameters> method =
        platform::makeCom<CFcsMeasureParameters>([] { return 0.0; });
};

// The "xx" stands for a label already in the line. Continuation lines start below the value, at
// the length of that label plus the indent: two and one give three blanks in the second case. The
// width includes the indent but not the label, so indent 3, "ab" and width 8 leave three blanks of
// padding. The micro sign takes two bytes but counts as one character, so "\xC2\xB5s" gets two
// blanks to reach width 4.
TEST(MethodInfoColumns, ValuesContinueUnderTheirFirstLine) {
    struct Case {
        const char* name;
        std::string value;
        std::size_t indent, width;
        std::string expected;
    };
    const Case cases[] = {
        {"plain, padded", "ab", 3, 8, "xx   ab   "},
        {"CR LF, LF CR, CR and LF are one break each", "a\r\nb\n\rc\rd\ne", 1, 0,
         "xx a\r\n   b\r\n   c\r\n   d\r\n   e"},
        {"an empty line stays as blanks", "a\n\nb", 0, 0, "xxa\r\n  \r\n  b"},
        {"a break at the end adds nothing", "a\r\n", 0, 4, "xxa   "},
        {"the width counts characters", "\xC2\xB5s", 0, 4, "xx\xC2\xB5s  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "xx";
        AppendColumn(text, c.indent, c.value, c.width);
        EXPECT_EQ(text, c.expected);
    }
}

TEST_F(MethodInfoText, ACommentOfTwoLinesContinuesAtColumn25AndATrailingBreakAddsNoLine) {
    Put(Method(), M::MethodName, std::string("Rhodamine"));
    Put(Method(), M::MethodComment, std::string("first line\r\nsecond line\r\n"));
    const std::vector<std::string> lines = Lines(Build(false));
    // Stops the case before the indexing below could run past the end of the vector.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Method                   Rhodamine");
    EXPECT_EQ(lines[1], "   Method Comment        first line");
    EXPECT_EQ(lines[2], std::string(25, ' ') + "second line");
    // The comment ends in CR LF. Had that break opened a line of its own, this entry would be
    // blank and the "Modified" row would come one later.
    EXPECT_EQ(lines[3].rfind("   Modified", 0), 0u) << "no empty continuation line";
}

// The row numbers hold because the comment is empty and so takes a single line. Row 5 is the blank
// line between the two blocks.
TEST_F(MethodInfoText, WithoutABeamPathTheUserRowIsFollowedByTheTimes) {
    Put(Method(), M::MethodUser, std::string("tester"));
    // Times are shown in whole seconds, so 2.4 appears as "2 s".
    Put(Method(), M::BleachTime, 2.4);
    Put(Method(), M::MeasureTime, 10.0);
    Put(Method(), M::MeasureRepeatCount, std::int32_t{3});
    const std::vector<std::string> lines = Lines(Build(false));
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[4], "   User                  tester");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "Times");
    EXPECT_EQ(lines[7], "   Bleach Time           2 s");
    EXPECT_EQ(lines[8], "   Measure Time          10 s");
    EXPECT_EQ(lines[9], "   Repeat Count          3");
    EXPECT_EQ(LineOf(Build(false), "Beam Path"), "");
}

TEST_F(MethodInfoText, BeamPathRowsLeaveOutEmptyPinholesAndFormatTransmissions) {
    Put(Path(), B::Name, std::string("Two channels"));
    Put(Path(), B::DetectorCount, std::int32_t{3});
    // Diameters are put in metres and shown in micrometres: 70e-6 gives 70. The second one is zero
    // and is left out, but the third keeps its own number, Ch3, rather than moving up to Ch2.
    const double diameters[] = {70e-6, 0.0, 40e-6};
    for (std::int32_t i = 0; i < 3; ++i) {
        Put(Path(), B::DetectorName, i, std::string("APD") + std::to_string(i + 1));
        Put(Path(), B::DetectorPinholeDiameter, i, diameters[i]);
    }
    Put(Path(), B::AttenuatorCount, std::int32_t{3});
    // Relative powers are fractions and are shown as percentages: 0.005 gives 0.5 % and 0.05 gives
    // 5 %. Wavelengths go from metres to nanometres.
    const double powers[] = {0.005, 0.05, 0.5};
    const double wavelengths[] = {488e-9, 543e-9, 633e-9};
    for (std::int32_t i = 0; i < 3; ++i) {
        Put(Path(), B::AttenuatorWavelength, i, wavelengths[i]);
        Put(Path(), B::AttenuatorRelativePower, i, powers[i]);
        // The third attenuator has its acquire flag cleared, so 633 nm is missing from the
        // transmission row although its power of 0.5 is the largest.
        Put(Path(), B::AttenuatorAcquire, i, std::int16_t(i == 2 ? 0 : 1));
    }
    const std::string text = Build();
    EXPECT_EQ(Value(LineOf(text, "Beam Path")), "Two channels");
    EXPECT_EQ(Value(LineOf(text, "   Channel Name")), "Ch1: APD1, Ch2: APD2, Ch3: APD3");
    EXPECT_EQ(Value(LineOf(text, "Pinhole Diameter")), "Ch1: 70 \xC2\xB5m, Ch3: 40 \xC2\xB5m");
    EXPECT_EQ(Value(LineOf(text, "Excitation Transmission")), "488 nm: 0.5 %, 543 nm: 5 %");
    EXPECT_EQ(Value(LineOf(text, "   Collimator")), "");
}

TEST_F(MethodInfoText, KineticsDurationsRoundToWholeMinutes) {
    Put(Method(), M::Kinetics, true);
    Put(Method(), M::KineticsCount, std::int32_t{4});
    struct Case {
        double seconds;
        std::int32_t type;
        const char* minutes;
        const char* shape;
    };
    // 89.4 s is 1.49 minutes and gives 1; 119.6 s is 1.99 and gives 2, so the value is rounded and
    // not cut. Exactly half a minute, 30 s, comes out as 0. Type 7 is none of the known shapes and
    // leaves the shape empty.
    for (const Case& c : {Case{89.4, 0, "1 min", "Const"}, Case{119.6, 1, "2 min", "linear"},
                          Case{120.0, 2, "2 min", "log"}, Case{30.0, 7, "0 min", ""}}) {
        SCOPED_TRACE(c.seconds);
        Put(Method(), M::KineticsMeasureDuration, c.seconds);
        Put(Method(), M::KineticsType, c.type);
        const std::string text = Build(false);
        // With kinetics on, the heading has no value and is only padded to the 25 characters of
        // the label column: 8 letters and 17 blanks.
        EXPECT_EQ(LineOf(text, "Kinetics"), std::string("Kinetics") + std::string(17, ' '));
        EXPECT_EQ(Value(LineOf(text, "   Duration")), c.minutes);
        EXPECT_EQ(Value(LineOf(text, "   Number")), "4");
        EXPECT_EQ(Value(LineOf(text, "   Shape")), c.shape);
    }
    // With kinetics off, the heading itself carries "No" and the duration row below it disappears.
    Put(Method(), M::Kinetics, false);
    EXPECT_EQ(Value(LineOf(Build(false), "Kinetics")), "No");
    EXPECT_EQ(LineOf(Build(false), "   Duration"), "");
}

TEST_F(MethodInfoText, TheFitTableHeadsAutoAndCrossCorrelationsAndFillsTheirOwnRows) {
    // Two correlations: the first pairs channel 1 with itself and is headed "Channel1", the second
    // pairs channels 1 and 2 and is headed "Cross".
    Put(Method(), M::CorrelationCount, std::int32_t{2});
    Put(Method(), M::CorrelationChannelA, std::int32_t{0}, std::int32_t{1});
    Put(Method(), M::CorrelationChannelB, std::int32_t{0}, std::int32_t{0});
    Put(Method(), M::CorrelationChannelA, std::int32_t{1}, std::int32_t{1});
    Put(Method(), M::CorrelationChannelB, std::int32_t{1}, std::int32_t{2});
    // Both correlations get the same 1.5, so the table alone decides where it goes: under "Number
    // of Particles" for the first and under "Correlation" for the cross-correlation, with "-" in
    // the row that does not apply.
    for (std::int32_t i = 0; i < 2; ++i) {
        Put(Method(), M::FitNumberParticles, i, 1.5);
        Put(Method(), M::FitNumberParticlesType, i, std::int32_t{0});
    }
    // Put in seconds and shown in microseconds, so 45e-6 appears as 45.
    Put(Method(), M::FitDiffusionTime1, std::int32_t{0}, 45e-6);
    Put(Method(), M::FitDiffusionTime1Type, std::int32_t{0}, std::int32_t{0});
    // The table shows the first channel used, one more than the number skipped: 4 gives 5. The
    // first correlation keeps its initial value and shows 7.
    Put(Method(), M::FitSkipStartChannels, std::int32_t{1}, std::int32_t{4});
    const std::string text = Build(false);
    const auto cells = [](const std::string& line) { return Value(line); };
    // Builds the expected value part of a row. Both cells are filled with blanks to the full cell
    // width, the last one too, so the comparison covers the trailing blanks of the line.
    const auto row = [](const char* first, const char* second) {
        std::string cells = first;
        cells.resize(kMethodInfoCellWidth, ' ');
        cells += second;
        cells.resize(2 * kMethodInfoCellWidth, ' ');
        return cells;
    };
    EXPECT_EQ(cells(LineOf(text, "Fit (Fixed Value)")), row("Channel1", "Cross"));
    EXPECT_EQ(cells(LineOf(text, "   Number of Particles")), row("1.500", "-"));
    EXPECT_EQ(cells(LineOf(text, "   Correlation")), row("-", "1.500"));
    EXPECT_EQ(cells(LineOf(text, "   Diff. Time 1")), row("45", "-"));
    EXPECT_EQ(cells(LineOf(text, "   Start Channel")), row("7", "5"));
}

} // namespace
} // namespace ostra

namespace ostra::fuzz {
// Declared by hand because the fuzz entry has no header; the signature has to match its definition
// for the test to link.
int MethodInfoTextOneInput(const std::uint8_t* data, std::size_t size);
}

namespace ostra {
namespace {

// The fuzz entry's recorded inputs: each kind of line break, at the start and the end, a
// character cut in two and a value wider than its column.
TEST(MethodInfoColumns, TheLayoutReplaysItsRecordedInputs) {
    // The first two bytes of an input are indent and width, here 3 and 25, then 0 and 0, then the
    // largest pair, 31 and 63. The first literal is split because the "a" would otherwise be read
    // as another digit of the hex escape. Inputs with a zero byte are given their length, as they
    // would end at that byte. The last input has one byte and takes the early return.
    for (const std::string& input :
         {std::string("\x03\x19"
                      "a\r\nb\n\rc\rd\ne"),
          std::string("\0\0\r\n\r\n", 6), std::string("\x1f\x3f\n"), std::string("\x02\x05\xC2"),
          std::string("\0\x01", 2) + std::string(80, 'x'), std::string("\x05")})
        EXPECT_EQ(fuzz::MethodInfoTextOneInput(reinterpret_cast<const std::uint8_t*>(input.data()),
                                               input.size()),
                  0);
}

} // namespace
} // namespace ostra
