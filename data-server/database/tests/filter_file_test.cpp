// Database filter files: the written bytes, the reader's cases, and the saved-filter list of the
// user's and the program's folders.
#include <data-server/database/filter_file.h>

#include <data-server/core/safe_string.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/core/text_table.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ostra {
namespace fuzz {
// The fuzz entry is declared by hand, so this signature and namespace must stay in step with its
// definition for the program to link.
int FilterFileOneInput(const std::uint8_t* data, std::size_t size);
}
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    // Binary mode keeps the carriage returns and the final zero byte that the tests compare.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read at once.
    std::ofstream(file, std::ios::binary) << bytes;
}

// The conditions as "part|part|part|part|part" per condition.
std::vector<std::string> Rows(const CTextTable& table) {
    std::vector<std::string> rows;
    for (std::int32_t c = 0; c < table.GetColumnCount(); ++c) {
        std::string row;
        // In the table a column is a condition and the five rows are its parts: conjunction,
        // negation, field, operator and value. A missing cell and an empty one look the same here.
        for (std::int32_t r = 0; r < 5; ++r) {
            const char* cell = table.GetCell(r, c);
            row += (r ? "|" : "") + std::string(cell ? cell : "");
        }
        rows.push_back(row);
    }
    return rows;
}

// The program's and the user's folders are redirected into a temporary folder through environment
// variables, so no test touches the real saved filters.
class FilterFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the program's folder is created. The user's folder stays missing unless a test
        // writes into it.
        fs::create_directories(m_program);
        ::setenv("KYR_HOME", m_program.c_str(), 1);
        ::setenv("XDG_DATA_HOME", m_user.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("KYR_HOME");
        ::unsetenv("XDG_DATA_HOME");
    }

    testing::RegisteredFakeHost m_app;
    testing::TempFolder m_folder;
    // Both paths are built from m_folder, so they have to be declared after it.
    fs::path m_program = m_folder.path() / "program";
    fs::path m_user = m_folder.path() / "user";
};

TEST_F(FilterFiles, TheExampleFilterIsWrittenByteForByteAndReadsBack) {
    CTextTable conditions;
    const char* first[] = {nullptr, nullptr, "Name", "=", "Cell*"};
    const char* second[] = {"AND", "NOT", "# Planes ( z )", ">", "10"};
    // Column 0 is the first condition, which has no conjunction, and column 1 the second.
    for (std::int32_t r = 0; r < 5; ++r)
        ASSERT_TRUE(conditions.SetCell(r, 0, first[r]) && conditions.SetCell(r, 1, second[r]));
    const fs::path file = m_program / "cells.dfl";
    ASSERT_TRUE(WriteFilterFile(file.c_str(), "cells", &conditions));
    // Lines are separated by CR LF with none after the last, and one zero byte ends the file. It
    // is appended separately because a zero inside the literal would end the string there.
    EXPECT_EQ(Read(file),
              std::string("cells\r\n\t\tName\t=\tCell*\r\nAND\tNOT\t# Planes ( z )\t>\t10") + '\0');
    CSafeString name;
    const auto read = ReadFilterFile(file.c_str(), name, false);
    ASSERT_TRUE(read);
    EXPECT_STREQ(name.GetString(), "cells");
    EXPECT_EQ(Rows(*read),
              (std::vector<std::string>{"||Name|=|Cell*", "AND|NOT|# Planes ( z )|>|10"}));
    EXPECT_TRUE(m_app.host.boxes().empty());
}

TEST_F(FilterFiles, ReadingCases) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> rows; // empty: not a filter file
    };
    // A bad line ends the reading but keeps the conditions before it, and with none before it the
    // file is refused. The unknown operator "~" only leaves its part empty, while ">x" stops the
    // reading. Plain LF line ends are accepted, "nope" and "N" both read as NOT, and the single
    // byte B5 becomes the UTF-8 micro sign.
    const Case cases[] = {
        {"three fields on line 3", "f\r\n\t\tName\t=\tA\r\nAND\t\tName\r\n", {"||Name|=|A"}},
        {"a name line only", std::string("only a name\r\n") + '\0', {}},
        {"no line break", "name", {}},
        {"\">x\" ends the reading",
         "f\r\n\t\tName\t=\tA\r\nOR\t\tName\t>x\tB\r\n\t\tName\t<\tC",
         {"||Name|=|A"}},
        {"lower-case conjunction and negation",
         "f\n  and\tnope\tName\t<>\tA\r\nor\tN\tUser\t<=\tB",
         {"AND|NOT|Name|<>|A", "OR|NOT|User|<=|B"}},
        {"unknown operator left empty", "f\r\nX\t\tName\t~\tA", {"||Name||A"}},
        {"Windows-1252 text", "f\r\n\t\tName\t=\tZ-Step 5 \xB5m", {"||Name|=|Z-Step 5 \u00b5m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = m_program / "case.dfl";
        Write(file, c.bytes);
        CSafeString name;
        const auto read = ReadFilterFile(file.c_str(), name, true);
        if (c.rows.empty()) {
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(Rows(*read), c.rows);
    }
    EXPECT_TRUE(m_app.host.boxes().empty()) << "quiet reads show nothing";
}

TEST_F(FilterFiles, OversizedFilesAreNoFilterFiles) {
    const fs::path big = m_program / "big.dfl";
    // The value alone has the largest permitted size, so the 12 bytes before it put the file just
    // over the limit.
    Write(big, "f\r\n\t\tName\t=\t" + std::string(kLargestFilterFile, 'a'));
    std::string many = "f";
    // The loop includes the limit itself, which gives one condition too many in a file that is
    // otherwise well formed.
    for (int i = 0; i <= kMostFilterConditions; ++i)
        many += "\r\nAND\t\tName\t=\tA";
    const fs::path manyFile = m_program / "many.dfl";
    Write(manyFile, many);
    for (const fs::path& file : {big, manyFile}) {
        CSafeString name;
        EXPECT_FALSE(ReadFilterFile(file.c_str(), name, false));
        ASSERT_FALSE(m_app.host.boxes().empty());
        EXPECT_EQ(m_app.host.boxes().back().text,
                  "\"" + file.string() + "\" is not a valid Kyr database filter file.");
    }
}

TEST_F(FilterFiles, ConditionsTheReaderWouldRefuseAreNotWritten) {
    struct Case {
        const char* what;
        std::int32_t count;
        std::size_t valueBytes;
        bool written;
    };
    // Each case crosses one limit at a time. A thousand conditions with 8-byte values take about
    // 22 KB, far below the size limit, so the second case can fail only on its count.
    const Case cases[] = {
        {"the most conditions", kMostFilterConditions, 8, true},
        {"one condition more", kMostFilterConditions + 1, 1, false},
        {"a value of 1 MiB", 1, kLargestFilterFile, false},
        {"no condition", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTextTable conditions;
        const std::string value(c.valueBytes, 'v');
        for (std::int32_t i = 0; i < c.count; ++i)
            ASSERT_TRUE(conditions.SetCell(0, i, i ? "AND" : nullptr) &&
                        conditions.SetCell(2, i, "Name") && conditions.SetCell(3, i, "=") &&
                        conditions.SetCell(4, i, value.c_str()));
        const fs::path file = m_program / "saved.dfl";
        // Removing the file of the previous case makes exists() below speak for this write alone.
        // Removing a file that is not there is no error.
        fs::remove(file);
        // Boxes add up over the cases, so each case compares with the number it started from.
        const std::size_t boxes = m_app.host.boxes().size();
        EXPECT_EQ(WriteFilterFile(file.c_str(), "saved", &conditions), c.written);
        EXPECT_EQ(fs::exists(file), c.written);
        if (c.written) {
            CSafeString name;
            const auto read = ReadFilterFile(file.c_str(), name, false);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->GetColumnCount(), c.count);
            EXPECT_EQ(m_app.host.boxes().size(), boxes);
        } else {
            ASSERT_EQ(m_app.host.boxes().size(), boxes + 1);
            EXPECT_EQ(m_app.host.boxes().back().text,
                      "The filter cannot be saved: a filter file holds 1 to 1000 conditions in at "
                      "most 1048576 bytes.");
        }
    }
}

TEST_F(FilterFiles, SavedFiltersComeFromBothFoldersAndSkipWhatDoesNotRead) {
    // The first two files carry the same name inside and are both listed, so a filter's name does
    // not identify it. The two files called c.dfl are one entry, and the user's copy hides the
    // program's.
    Write(m_program / "DBFILTER" / "a.dfl", std::string("same\r\n\t\tName\t=\tA") + '\0');
    Write(m_program / "DBFILTER" / "b.dfl", std::string("same\r\n\t\tName\t=\tB") + '\0');
    Write(m_program / "DBFILTER" / "broken.dfl", "no line break");
    Write(m_program / "DBFILTER" / "c.dfl", std::string("program c\r\n\t\tName\t=\tC") + '\0');
    Write(m_user / "kyr710" / "DBFILTER" / "c.dfl", std::string("user c\r\n\t\tName\t=\tC") + '\0');
    const auto saved = ListSavedFilters();
    // Five files give three entries: the broken one is skipped without a box and the program's
    // c.dfl is hidden.
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].name, "same");
    EXPECT_EQ(saved[1].name, "same");
    EXPECT_EQ(saved[2].name, "user c");
    EXPECT_TRUE(m_app.host.boxes().empty());
}

TEST_F(FilterFiles, AFilterNameThatCannotBeAFileNameIsRefused) {
    // The names stand for the refused kinds: empty, either path separator, two dots in a row even
    // within a word, and a control character.
    for (const char* name : {"", "a/b", "..\\up", "x..y", "tab\there"}) {
        SCOPED_TRACE(name);
        CSafeString path;
        EXPECT_FALSE(MakeFilterFileName(path, name));
        ASSERT_FALSE(m_app.host.boxes().empty());
        // Searching backwards from position 0 can match only at the start, so this checks the
        // beginning of the message and leaves the rest open.
        EXPECT_EQ(m_app.host.boxes().back().text.rfind("The filter name cannot be used: ", 0), 0u);
    }
    CSafeString path;
    ASSERT_TRUE(MakeFilterFileName(path, "cells"));
    // The name becomes the file name with .dfl added, in the program's DBFILTER folder, which did
    // not exist until this call.
    EXPECT_EQ(fs::path(path.GetString()), m_program / "DBFILTER" / "cells.dfl");
    EXPECT_TRUE(fs::is_directory(m_program / "DBFILTER")) << "made on first use";
}

// The fuzz entry also runs as an ordinary test on every prefix of a valid file, from no bytes to
// all of them, so cuts fall inside the name, between CR and LF and just before the final zero.
TEST(FilterFileFuzz, ReplaysCuts) {
    const std::string bytes =
        std::string("cells\r\n\t\tName\t=\tCell*\r\nAND\tNOT\tZ-Step\t>\t1") + '\0';
    // The entry returns 0 for refused and accepted input alike. The round trip itself is checked
    // inside it.
    for (std::size_t n = 0; n <= bytes.size(); ++n)
        EXPECT_EQ(fuzz::FilterFileOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), n),
                  0);
}

} // namespace
} // namespace ostra
