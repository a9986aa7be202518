// JCAMP-DX: the golden export of one curve, its import, the dates and the numbered names.
#include <data-server/correlation/files/jcamp_file.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/files/tests/fcs_file_test_support.h>
#include <data-server/correlation/model/fcs_beam_path.h>
#include <data-server/correlation/model/fcs_entries.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/model/fcs_method_settings.h>

#include <platform/base/oledate.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using testing::FilledContainer;
using testing::NewContainer;
using testing::Shape;

// Finds the index that PutText takes by comparing member pointers, so the tests do not depend on
// the order of the table. A member that is not in it gives the table's size, one past the last
// valid index.
std::size_t settingOf(CSafeString FcsMethodValues::*text) {
    for (std::size_t i = 0; i < kFcsMethodSettings.size(); ++i)
        if (kFcsMethodSettings[i].text == text)
            return i;
    return kFcsMethodSettings.size();
}

// The container of the golden export: one auto-correlation of channel 1 measured on
// 29 December 2026 at 10:20:30.
testing::ContainerPtr exportedContainer() {
    // The default shape has one of everything: lags of 1e-6 and 2e-6 s with values 1.5 and 1.25,
    // and count rates of 1000 and 2000 at 0.5 and 1.0 s.
    auto container = FilledContainer(Shape{});
    CFcsMeasureParameters& method = *container->GetDataSet(0)->GetMeasureParameters();
    method.PutText(settingOf(&FcsMethodValues::measureUser), "Tester");
    method.PutText(settingOf(&FcsMethodValues::methodName), "Method A");
    method.PutText(settingOf(&FcsMethodValues::measureTask), "Probe");
    method.PutText(settingOf(&FcsMethodValues::measureSampleComment), "dye in buffer");
    // The date is a real setting, so it is looked up by its real member; settingOf compares text
    // members only.
    for (std::size_t i = 0; i < kFcsMethodSettings.size(); ++i)
        if (kFcsMethodSettings[i].real == &FcsMethodValues::measureDateTime)
            method.PutReal(i, platform::oleDateFromCalendar({2026, 12, 29, 10, 20, 30}));
    // The entry has to exist before its integer can be put, so the count is set first. The 1 is
    // the channel the export names in its Comment line.
    method.PutEntryCount<CFcsCorrelationEntry>(1);
    method.PutEntryInteger<CFcsCorrelationEntry>(0, 0, 1);
    return container;
}

// Lag times are written in thousandths of a second and count rates in thousands: 1e-6 s becomes
// 0.0010 and 1000 becomes 1.000000. The correlogram has a leading zero line that NPOINTS=2 leaves
// out. Count-rate times start at 0 and advance by DELTAX, so the stored 0.5 and 1.0 appear as 0
// and 0.5.
const char* const kGoldenExport = "##TITLE=\r\n"
                                  "##JCAMP-DX=4.24\r\n"
                                  "##ORIGIN=HALMO Mirovane2 Version 2.50.000\r\n"
                                  "##DATE=26/12/29\r\n"
                                  "##TIME=10:20:30\r\n"
                                  "##DATA TYPE=FCS Correlogram\r\n"
                                  "User=Tester\r\n"
                                  "Project=Method A\r\n"
                                  "ExperimentGroup=Probe\r\n"
                                  "SerialNo=0\r\n"
                                  "SamplePositionX=0.000 mm\r\n"
                                  "SamplePositionY=0.000 mm\r\n"
                                  "Comment=Channel 1,dye in buffer\r\n"
                                  "Repeat=1/1\r\n"
                                  "##NPOINTS=2\r\n"
                                  "##XYPOINTS=(XY..XY)\r\n"
                                  "0.0000, 0.000000\r\n"
                                  "0.0010, 1.500000\r\n"
                                  "0.0020, 1.250000\r\n"
                                  "##DATA TYPE=FCS Count Rates\r\n"
                                  "##NPOINTS=2\r\n"
                                  "##DELTAX=0.500000\r\n"
                                  "##XYPOINTS=(XY..XY)\r\n"
                                  "0.000000, 1.000000\r\n"
                                  "0.500000, 2.000000\r\n";

TEST(JcampFile, OneCurveExportsAsTheGoldenTextAndImportsWithoutItsZeroLine) {
    testing::RegisteredFakeHost app;
    auto container = exportedContainer();
    std::string text;
    ASSERT_TRUE(FormatJcampFile(*container, 0, 0, text));
    EXPECT_EQ(text, kGoldenExport);

    auto imported = NewContainer();
    ASSERT_TRUE(imported->AddDataSet(1, 1, 1, 1, 1));
    ASSERT_TRUE(ImportJcamp(*imported, 0, "/data/run.txt", text));
    CFcsDataSet& data = *imported->GetDataSet(0);
    std::vector<double> values, times;
    ASSERT_EQ(data.GetCorrelation(0, 0, 0, 0, values, times), 2) << "the zero line is dropped";
    // Import scales the written lag back to seconds, so the times are compared with a tolerance
    // for rounding; 1.5 and 1.25 have exact binary forms and are compared exactly.
    EXPECT_DOUBLE_EQ(times[0], 1e-6);
    EXPECT_DOUBLE_EQ(times[1], 2e-6);
    EXPECT_EQ(values, (std::vector<double>{1.5, 1.25}));
    EXPECT_EQ(data.GetMeasureFlags(0, 0, 0, 0), 2);
    EXPECT_EQ(data.GetMeasureDate(0, 0, 0, 0),
              platform::oleDateFromCalendar({2026, 12, 29, 10, 20, 30}));
    ASSERT_EQ(data.GetCountRate(0, 0, 0, 0, values, times), 2);
    EXPECT_EQ(values, (std::vector<double>{1000, 2000}));
    // The round trip keeps the spacing but not the start: the container exported 0.5 and 1.0.
    EXPECT_EQ(times, (std::vector<double>{0.0, 0.5}));
    // Its method: one auto-correlation of channel 1, and a beam path of one detector for it.
    CFcsMeasureParameters& method = *data.GetMeasureParameters();
    ASSERT_EQ(method.Correlations().GetCount(), 1);
    EXPECT_EQ(method.Correlations().GetAt(0)->channelA, 1);
    EXPECT_EQ(method.Correlations().GetAt(0)->channelB, 0);
    EXPECT_EQ(method.GetBeamPathObject()->GetEntryCount<CFcsDetectorEntry>(), 1);
    // Exported again, the curve is that of channel 1 as before.
    std::string again;
    ASSERT_TRUE(FormatJcampFile(*imported, 0, 0, again));
    // The line ends right after the comma because the sample comment "dye in buffer" does not come
    // back with the import; the channel does.
    EXPECT_NE(again.find("\r\nComment=Channel 1,\r\n"), std::string::npos);
    // The queue is run before the texts are read, so that a message still waiting in it would be
    // seen; the empty list then shows that neither import nor export reported anything.
    app.host.queue.runFor(0);
    EXPECT_EQ(app.host.texts(), std::vector<std::string>{});
}

TEST(JcampFile, ACorrelogramWithoutALagTimeAboveZeroIsRefusedWithItsLine) {
    testing::RegisteredFakeHost app;
    std::string text = kGoldenExport;
    for (const char* lag : {"0.0010, 1.5", "0.0020, 1.25"})
        text.replace(text.find(lag), 6, "-0.001");
    auto imported = NewContainer();
    ASSERT_TRUE(imported->AddDataSet(1, 1, 1, 1, 1));
    EXPECT_FALSE(ImportJcamp(*imported, 0, "/data/run.txt", text));
    app.host.queue.runFor(0);
    EXPECT_EQ(app.host.texts(),
              std::vector<std::string>{"/data/run.txt, line 16:\nnone of the correlogram's 3 lag "
                                       "times is above 0.\nThe file is not opened."});
    std::vector<double> values, times;
    // A refused import leaves the correlogram of the data set empty.
    EXPECT_EQ(imported->GetDataSet(0)->GetCorrelation(0, 0, 0, 0, values, times), 0);
}

TEST(JcampFile, DatesTakeTheCenturyFromTheYear) {
    struct Case {
        const char* text;
        platform::CalendarTime expected;
    };
    // Year 99 gives 1999, 80 gives 1980 and 05 gives 2005. A date without a TIME line means
    // midnight, and lines may end in a bare line feed.
    const Case cases[] = {
        {"##DATE=99/12/31\r\n##TIME=23:59:58\r\n", {1999, 12, 31, 23, 59, 58}},
        {"##DATE=05/01/02\r\n", {2005, 1, 2, 0, 0, 0}},
        {"##DATE=80/06/15\n##TIME=01:02:03\n", {1980, 6, 15, 1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadJcampDate(c.text), platform::oleDateFromCalendar(c.expected)) << c.text;
    // The result is 0 for empty text, month 13, a missing day and numbers far beyond any calendar.
    // Hour 24 voids the whole date, although its DATE line alone would be valid.
    for (const char* invalid :
         {"", "##DATE=05/13/02\r\n", "##DATE=05/01\r\n", "##DATE=9223372036854775807/1/2\r\n",
          "##DATE=05/-9223372036854775807/1\r\n", "##DATE=05/01/02\r\n##TIME=24:00:00\r\n"})
        EXPECT_EQ(ReadJcampDate(invalid), 0.0) << invalid;
}

TEST(JcampFile, AnXYBlockNeedsItsDataLineAndAtLeastOnePoint) {
    JcampPoints points;
    // The two factors scale x and y: with 1 and 10, "1, 2" becomes the point (1, 20) and "3,4"
    // becomes (3, 40). The garbage line is skipped without ending the block, while ##END does end
    // it, so "5, 6" is not taken.
    EXPECT_TRUE(ReadXYBlock("##DATA TYPE=FCS Count Rates\n##NPOINTS=2\n##XYPOINTS=(XY..XY)\n"
                            "1, 2\ngarbage\n3,4\n##END\n5, 6\n",
                            0, 1.0, 10.0, points));
    EXPECT_EQ(points.x, (std::vector<double>{1, 3}));
    EXPECT_EQ(points.y, (std::vector<double>{20, 40}));
    EXPECT_FALSE(ReadXYBlock("##DATA TYPE=FCS Correlogram\n##DATA TYPE=FCS Count Rates\n"
                             "##XYPOINTS=(XY..XY)\n1, 2\n",
                             0, 1.0, 1.0, points))
        << "another data type comes before the data";
    // "nan" does not count as a number, so the block's only line yields no point and the read
    // fails.
    EXPECT_FALSE(
        ReadXYBlock("##DATA TYPE=x\r\n##XYPOINTS=(XY..XY)\r\nnan, 1\r\n", 0, 1.0, 1.0, points));
}

TEST(JcampFile, NumberedNames) {
    struct Case {
        const char* path;
        std::int32_t n;
        std::int32_t count;
        const char* expected;
    };
    // The number goes before the extension with at least three digits, and takes a fourth when it
    // needs one: 7 of 1200 gives 007, 1199 gives 1199. A name without an extension gets the number
    // as its extension, as in run.001, but with a count of 20000 it is appended without a dot and
    // with four digits.
    const Case cases[] = {
        {"C:\\data\\run.txt", 0, 3, "C:\\data\\run000.txt"},
        {"C:\\data\\run.txt", 2, 3, "C:\\data\\run002.txt"},
        {"C:\\data\\run", 1, 3, "C:\\data\\run.001"},
        {"/data/run.txt", 7, 1200, "/data/run007.txt"},
        {"/data/run.txt", 1199, 1200, "/data/run1199.txt"},
        {"/data/run", 5, 20000, "/data/run0005"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeNumberedName(c.path, c.n, c.count), c.expected) << c.path << " " << c.n;
}

} // namespace
} // namespace ostra
