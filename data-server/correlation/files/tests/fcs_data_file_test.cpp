// The correlation data file: the golden text form, the order of the tree, the binary form, the
// reader's tolerance of reordered keys and its refusal of hostile files.
#include <data-server/correlation/files/fcs_data_file.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/files/tests/fcs_file_test_support.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <platform/base/codepage.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace ostra {
namespace {

using testing::CountOf;
using testing::FilledContainer;
using testing::NewContainer;
using testing::Shape;

constexpr const char* kPath = "/data/Probe.fcs";
const std::string kReadFailure = "\"/data/Probe.fcs\"\nUnable to read from FCS-file.";

class FcsDataFileTest : public ::testing::Test {
protected:
    // The method block of a default method as its own Part writes it, three blocks deep.
    static std::string defaultMethodBlock() {
        auto method = platform::makeCom<CFcsMeasureParameters>();
        CPropertyArchive archive;
        archive.SetTextMode(true);
        archive.SetStoring();
        EXPECT_TRUE(archive.PushOpenBlocks(3));
        EXPECT_TRUE(method->Exchange(archive));
        const std::vector<std::uint8_t> bytes = archive.GetBufferCopy();
        return platform::utf8ToCp1252(std::string(bytes.begin(), bytes.end() - 1));
    }
    std::vector<std::string> shown() {
        m_app.host.queue.runFor(0);
        return m_app.host.texts();
    }

    testing::RegisteredFakeHost m_app;
};

TEST_F(FcsDataFileTest, TheTextFormOfOneDataSetIsTheGoldenFile) {
    std::string golden = testing::ReadFixture("one_data_set.fcs");
    const std::string marker = "\t\t\t@MeasureParameters@\r\n";
    ASSERT_NE(golden.find(marker), std::string::npos);
    golden.replace(golden.find(marker), marker.size(), defaultMethodBlock());

    auto container = FilledContainer(Shape{});
    const std::string file = FormatFcsFile(*container, kPath, true, FcsSaveFlags{}, nullptr);
    EXPECT_EQ(file, golden);
    EXPECT_EQ(file.find("Reserved"), std::string::npos);
    EXPECT_EQ(file.back(), '\0');

    // Read back, the scaled values come out as they went in.
    auto read = NewContainer();
    ASSERT_TRUE(ParseFcsFile(*read, kPath, file, nullptr));
    CFcsDataSet& data = *read->GetDataSet(0);
    std::vector<double> values, times;
    ASSERT_EQ(data.GetCorrelation(0, 0, 0, 0, values, times), 2);
    EXPECT_EQ(times, (std::vector<double>{1e-6, 2e-6}));
    EXPECT_EQ(values, (std::vector<double>{1.5, 1.25}));
    const FcsFitParameters& fit = *data.FitRecord(false, 0, 0, 0, 0);
    EXPECT_EQ(fit.FitDiffusionTime1, 1e-4);
    EXPECT_EQ(fit.FitFraction1, 0.5);
    EXPECT_EQ(fit.FitFraction2, 0.25);
    EXPECT_EQ(data.GetMeasureFlags(0, 0, 0, 0), 2);
    EXPECT_EQ(FormatFcsFile(*read, kPath, true, FcsSaveFlags{}, nullptr), file);
    EXPECT_TRUE(shown().empty());
}

TEST_F(FcsDataFileTest, ItemsFollowPositionsRepeatsKineticsWithAveragesOnTheLastRepeat) {
    auto container = FilledContainer(Shape{1, 1, 3, 1, 2});
    FcsSaveFlags flags;
    flags.countRate = false;
    const std::string file = FormatFcsFile(*container, kPath, true, flags, nullptr);
    EXPECT_EQ(CountOf(file, "BEGIN Channel0 "), 3u);
    EXPECT_EQ(CountOf(file, "BEGIN Channel1 "), 3u);
    EXPECT_EQ(CountOf(file, "BEGIN Correlation0 "), 3u);
    // Average fit blocks only in the third item, the average settings only in the first.
    const std::size_t third = file.rfind("BEGIN Correlation0 ");
    const std::size_t second = file.rfind("BEGIN Correlation0 ", third - 1);
    EXPECT_EQ(CountOf(file, "BEGIN FitParametersForAverage "), 1u);
    EXPECT_EQ(CountOf(file, "BEGIN DesignFitParametersForAverage "), 1u);
    EXPECT_GT(file.find("BEGIN FitParametersForAverage "), third);
    EXPECT_EQ(CountOf(file, "\tAverageType = "), 1u);
    EXPECT_EQ(CountOf(file, "\tNumberOutliers = "), 1u);
    EXPECT_LT(file.find("\tAverageType = "), second);
    // The count rate left out: usage 0 and an empty table in every channel block.
    EXPECT_EQ(CountOf(file, "CountRateArrayUsage = 0\r\n"), 6u);
    EXPECT_EQ(CountOf(file, "CountRateArray = 0 2\r\n"), 6u);
    EXPECT_EQ(CountOf(file, "CountRateHistogramArrayUsage = 1\r\n"), 6u);

    auto read = NewContainer();
    ASSERT_TRUE(ParseFcsFile(*read, kPath, file, nullptr));
    std::vector<double> values, times;
    EXPECT_EQ(read->GetDataSet(0)->GetCountRate(0, 0, 2, 1, values, times), 0);
    EXPECT_EQ(read->GetDataSet(0)->GetCountRateHistogram(0, 0, 2, 1, values, times), 1);
}

TEST_F(FcsDataFileTest, TheBinaryFormReadsBackToTheSameBytes) {
    auto container = FilledContainer(Shape{2, 2, 2, 2, 2});
    const std::string file = FormatFcsFile(*container, kPath, false, FcsSaveFlags{}, nullptr);
    ASSERT_GT(file.size(), 58u);
    EXPECT_EQ(file[56], '\0');
    EXPECT_EQ(file.back(), '\0');
    // Behind the block "FcsData" and its two counts, the reserved group: twelve records.
    const std::uint32_t expected[12] = {4, 4, 4, 4, 5, 5, 5, 5, 2, 2, 2, 2};
    std::size_t at = 57 + 16 + 12 + 12;
    for (const std::uint32_t tag : expected) {
        std::uint32_t stored = 0, size = 0;
        std::memcpy(&stored, file.data() + at, 4);
        std::memcpy(&size, file.data() + at + 4, 4);
        EXPECT_EQ(stored, tag);
        at += 8 + size;
    }

    auto read = NewContainer();
    ASSERT_TRUE(ParseFcsFile(*read, kPath, file, nullptr));
    EXPECT_EQ(FormatFcsFile(*read, kPath, false, FcsSaveFlags{}, nullptr), file);
    EXPECT_TRUE(shown().empty());
}

TEST_F(FcsDataFileTest, TextKeysMayComeInAnyOrderWithinTheirBlockButNoneMayBeMissing) {
    auto container = FilledContainer(Shape{});
    const std::string file = FormatFcsFile(*container, kPath, true, FcsSaveFlags{}, nullptr);
    std::string reordered = file;
    const std::string first = "\t\tNumberChannels = 1\r\n", last = "\t\tNumberPositions = 1\r\n";
    reordered.erase(reordered.find(first), first.size());
    reordered.insert(reordered.find(last) + last.size(), first);
    ASSERT_NE(reordered, file);
    auto read = NewContainer();
    ASSERT_TRUE(ParseFcsFile(*read, kPath, reordered, nullptr));
    EXPECT_EQ(FormatFcsFile(*read, kPath, true, FcsSaveFlags{}, nullptr), file);

    std::string missing = file;
    const std::string key = "\t\t\t\tMeasureFlags = 2\r\n";
    missing.erase(missing.find(key), key.size());
    auto refused = NewContainer();
    EXPECT_FALSE(ParseFcsFile(*refused, kPath, missing, nullptr));
    EXPECT_EQ(shown(), std::vector<std::string>{kReadFailure});
}

TEST_F(FcsDataFileTest, HostileFilesAreRefusedWithTheReadMessage) {
    auto container = FilledContainer(Shape{});
    const std::string text = FormatFcsFile(*container, kPath, true, FcsSaveFlags{}, nullptr);
    const std::string binary = FormatFcsFile(*container, kPath, false, FcsSaveFlags{}, nullptr);
    const auto replaced = [&](std::string from, const std::string& what, const std::string& with) {
        const auto at = from.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return from.replace(at, what.size(), with);
    };
    struct Case {
        const char* name;
        std::string file;
        bool silent;
    };
    const Case cases[] = {
        {"the header alone", text.substr(0, 56), true},
        {"a usage above the array size",
         replaced(text, "CorrelationArrayUasge = 2", "CorrelationArrayUasge = 3"), false},
        {"a billion positions",
         replaced(text, "NumberPositions = 1", "NumberPositions = 1000000000"), false},
        {"positions the file cannot hold",
         replaced(text, "NumberPositions = 1", "NumberPositions = 100000"), false},
        {"a huge correlation array",
         replaced(text, "CorrelationArraySize = 2", "CorrelationArraySize = 2000000000"), false},
        {"a truncated binary record", binary.substr(0, binary.size() / 2) + '\0', false},
        {"a table of three columns",
         replaced(text, "CorrelationArray = 2 2", "CorrelationArray = 2 3"), false},
        {"a data set block under another number",
         replaced(text, "BEGIN FcsDataSet0 ", "BEGIN FcsDataSet7 "), false},
        {"no closing zero byte", text.substr(0, text.size() - 1), false},
        {"a value that is not a number", replaced(text, "0.100 \t1.5000000", "0.100 \tnan"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::RegisteredFakeHost app;
        auto read = NewContainer();
        EXPECT_FALSE(ParseFcsFile(*read, kPath, c.file, nullptr));
        app.host.queue.runFor(0);
        if (c.silent)
            EXPECT_TRUE(app.host.texts().empty());
        else
            EXPECT_EQ(app.host.texts(), std::vector<std::string>{kReadFailure});
    }
}

TEST_F(FcsDataFileTest, TextsAreWindows1252InBothFormsAndWhatTheCodePageLacksIsShown) {
    const std::string lacking = "Probe \xE2\x86\x92 2"; // an arrow: not in the code page
    for (const bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "binary");
        auto container = FilledContainer(Shape{});
        ASSERT_TRUE(container->GetDataSet(0)->SetMethodName("Z\xC3\xBCrich \xC2\xB5-Probe"));
        ASSERT_TRUE(container->SetMeasureTask(0, lacking.c_str()));
        const std::string file = FormatFcsFile(*container, kPath, text, FcsSaveFlags{}, nullptr);
        EXPECT_NE(file.find("Z\xFCrich \xB5-Probe"), std::string::npos);
        EXPECT_NE(file.find("Probe ? 2"), std::string::npos);
        // Only the texts are looked at: the binary form's numbers (the method's date and time among
        // them) may hold any byte.
        EXPECT_EQ(file.find("Z\xC3\xBCrich"), std::string::npos) << "no UTF-8 left in the file";
        EXPECT_EQ(file.find("\xC2\xB5-Probe"), std::string::npos) << "no UTF-8 left in the file";
        EXPECT_EQ(shown().back(), "\"/data/Probe.fcs\"\nSome texts hold characters that the "
                                  "file cannot store: it has \"?\" in their place.\n" +
                                      lacking);
        const std::size_t told = shown().size();

        auto read = NewContainer();
        ASSERT_TRUE(ParseFcsFile(*read, kPath, file, nullptr));
        CSafeString task;
        ASSERT_TRUE(read->GetMeasureTask(0, task));
        EXPECT_EQ(task.View(), "Probe ? 2");
        EXPECT_EQ(read->GetDataSet(0)->GetMeasureParameters()->Held().methodName.View(),
                  "Z\xC3\xBCrich \xC2\xB5-Probe");
        EXPECT_EQ(FormatFcsFile(*read, kPath, text, FcsSaveFlags{}, nullptr), file);
        EXPECT_EQ(shown().size(), told) << "what was read back is stored as it stands";
    }
    EXPECT_EQ(shown().size(), 2u);
}

TEST_F(FcsDataFileTest, AWriteThatCannotReplaceTheTargetKeepsWhatWasThere) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("fcs_data_file_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // What stands at the target cannot be replaced (a folder with a file in it), as a full disk
    // would stop the write: the write fails with the message and the old content stays.
    const auto target = folder / "Probe.fcs";
    std::filesystem::create_directories(target);
    { std::ofstream(target / "kept.txt") << "old content"; }
    auto container = FilledContainer(Shape{});
    EXPECT_FALSE(WriteFcsFile(*container, target.string(), true, FcsSaveFlags{}, nullptr));
    const std::vector<std::string> texts = shown();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("\"" + target.string() + "\"\nUnable to write to FCS-file.", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(target / "kept.txt"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside it";

    const auto written = folder / "Written.fcs";
    ASSERT_TRUE(WriteFcsFile(*container, written.string(), false, FcsSaveFlags{}, nullptr));
    auto read = NewContainer();
    EXPECT_TRUE(ReadFcsFile(*read, written.string(), nullptr));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace ostra
