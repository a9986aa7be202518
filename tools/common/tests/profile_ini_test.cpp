// Ini files as the profile functions read and write them: lookup rules, buffers, numbers,
// writes that keep the rest of the file, hostile files, and writers in parallel.
#include <tools/common/profile_ini.h>
#include <tools/testing/tool_fixture.h>

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace tools_common {
namespace {

using tools_testing::readFile;
using tools_testing::writeFile;

// GoogleTest builds a new fixture for each test, so no test sees the files of another.
class ProfileIniTest : public ::testing::Test {
protected:
    // The name is the same on each call, so a test that calls this twice goes on with the second
    // content under the first path.
    std::filesystem::path ini(std::string_view bytes) {
        writeFile(m_folder / "test.ini", bytes);
        return m_folder / "test.ini";
    }
    tools_testing::TempFolder m_folder;
};

TEST_F(ProfileIniTest, ValuesAreFoundWithoutRegardToCaseAndFallBackToTheDefault) {
    // The order of the lines matters. Key 0 stands twice and its first value counts, while the
    // scanner section stands twice and Extra is found only in the later one, whose name has blanks
    // inside the brackets and another case.
    const auto file = ini("; comment\r\n"
                          "top=outside any section\r\n"
                          "[Scanner Files]\r\n"
                          "  FilePath = \\bin  \r\n"
                          "Number=3 files\r\n"
                          "0=\"quoted name\"\r\n"
                          "1=\r\n"
                          "0=second of the name\r\n"
                          "; Number=9\r\n"
                          "[ scanner files ]\n"
                          "Extra=later section\n"
                          "[Other]\r\n"
                          "Number=-2\r\n"
                          "Big=99999999999\r\n"
                          "Caf\xE9=\x80\r\n");
    struct Row {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Key 1 is there with no text, which gives "" and not the default. A key before the first
    // section is not reached by an empty section name. The file holds one byte per character in
    // Windows-1252 and the functions speak UTF-8, so byte E9 matches the key's C3 A9 and byte 80
    // comes back as three bytes.
    const Row rows[] = {
        {"scanner FILES", "filepath", "\\bin"},
        {"Scanner Files", "0", "quoted name"},
        {"Scanner Files", "1", ""},
        {"Scanner Files", "Extra", "later section"},
        {"Scanner Files", "missing", "default"},
        {"Missing", "FilePath", "default"},
        {"Other", "Caf\xC3\xA9", "\xE2\x82\xAC"},
        {"", "top", "default"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GetPrivateProfileString(row.section, row.key, "default", 260, file), row.expected)
            << row.section << "/" << row.key;
    }
    // The size counts the closing 0 as in the Windows call: 6 leaves five characters, taken after
    // the quotes are removed.
    EXPECT_EQ(GetPrivateProfileString("Scanner Files", "0", "", 6, file), "quote");
    // The default is cut to the buffer as well: size 5 leaves "long".
    EXPECT_EQ(GetPrivateProfileString("Missing", "x", "long default", 5, file), "long");
    EXPECT_EQ(GetPrivateProfileInt("Scanner Files", "Number", -1, file), 3);
    // A value that is present but starts with no digit gives 0; the default is for a missing key.
    EXPECT_EQ(GetPrivateProfileInt("Scanner Files", "0", -1, file), 0);
    EXPECT_EQ(GetPrivateProfileInt("Other", "Number", 0, file), -2);
    // 99999999999 does not fit 32 bits and stops at the largest int instead of wrapping round.
    EXPECT_EQ(GetPrivateProfileInt("Other", "Big", 0, file), 2147483647);
    // A key matches as a whole, so "Number of" does not find "Number".
    EXPECT_EQ(GetPrivateProfileInt("Other", "Number of", 7, file), 7);
    EXPECT_EQ(GetPrivateProfileInt("Other", "Number", 5, m_folder / "missing.ini"), 5);
}

TEST_F(ProfileIniTest, AWriteChangesItsLineAndKeepsEverythingElse) {
    const auto file = ini("; the reference list\n"
                          "[Installed Kyr Files]\n"
                          "Number=1\n"
                          "0=mavik\n"
                          "\n"
                          "[mavik]\n"
                          "Path=.\n"
                          "FileVersion=0.9\n"
                          "; kept\n"
                          "\n"
                          "[Other]\n"
                          "x=1\n");
    // The names are matched without regard to case, but the file keeps its own spelling: only the
    // text after "FileVersion=" changes.
    ASSERT_TRUE(WritePrivateProfileString("MAVIK", "fileversion", "1.0.0", file));
    // A new key goes behind the last line of its section that is not blank, here after "; kept",
    // so the blank line still separates the sections.
    ASSERT_TRUE(WritePrivateProfileString("mavik", "FileSize", "1.234", file));
    ASSERT_TRUE(WritePrivateProfileString("New", "Key", "Caf\xC3\xA9", file));
    // The input had bare line feeds; the write ends every line with CR LF, also those it did not
    // change.
    EXPECT_EQ(readFile(file), "; the reference list\r\n"
                              "[Installed Kyr Files]\r\n"
                              "Number=1\r\n"
                              "0=mavik\r\n"
                              "\r\n"
                              "[mavik]\r\n"
                              "Path=.\r\n"
                              "FileVersion=1.0.0\r\n"
                              "; kept\r\n"
                              "FileSize=1.234\r\n"
                              "\r\n"
                              "[Other]\r\n"
                              "x=1\r\n"
                              "[New]\r\n"
                              "Key=Caf\xE9\r\n");
    ASSERT_TRUE(WritePrivateProfileString("First", "a", "b", m_folder / "made.ini"));
    EXPECT_EQ(readFile(m_folder / "made.ini"), "[First]\r\na=b\r\n");
    // A write creates a missing file but not a missing folder.
    EXPECT_FALSE(WritePrivateProfileString("First", "a", "b", m_folder / "no" / "such.ini"));
}

TEST_F(ProfileIniTest, HostileFilesAreReadWithinTheBuffers) {
    std::string longLine =
        "[Scanner Files]\r\n0=" + std::string(1024 * 1024, 'x') + "\r\nNumber=2\r\n";
    const auto file = ini(longLine);
    EXPECT_EQ(GetPrivateProfileString("Scanner Files", "0", "", 256, file), std::string(255, 'x'));
    // The key behind the line of one megabyte is still found, so a long line is neither split nor
    // the end of the reading.
    EXPECT_EQ(GetPrivateProfileInt("Scanner Files", "Number", -1, file), 2);

    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(3);
    std::string noise(256 * 1024, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    // The known section and key stand before the noise. The first match wins, so nothing in the
    // noise can change the expected number.
    const auto noisy = ini("[Pinhole Files]\r\nNumber=1\r\n" + noise);
    EXPECT_EQ(GetPrivateProfileInt("Pinhole Files", "Number", -1, noisy), 1);
    // The buffer leaves 255 characters, and one byte of the file can become up to three bytes of
    // UTF-8.
    EXPECT_LE(GetPrivateProfileString("Pinhole Files", "0", "", 256, noisy).size(), 255u * 3);
    ASSERT_TRUE(WritePrivateProfileString("Pinhole Files", "Number", "2", noisy));
    EXPECT_EQ(GetPrivateProfileInt("Pinhole Files", "Number", -1, noisy), 2);
}

// Four writers add 25 keys each to one file. A write that read the file, changed it and wrote it
// back without shutting out the others would lose some of the 100 keys.
TEST_F(ProfileIniTest, WritersAtOnceKeepEachOthersKeys) {
    const auto file = ini("[Shared]\r\n");
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        // w is captured by value because the loop goes on changing it while the thread runs. The
        // rest is captured by reference and outlives the threads, which are joined below.
        writers.emplace_back([&, w] {
            for (int i = 0; i < 25; ++i) {
                // w * 100 + i keeps the writers' keys apart: writer 3 writes 300 to 324.
                EXPECT_TRUE(
                    WritePrivateProfileString("Shared", std::to_string(w * 100 + i), "v", file));
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    for (int w = 0; w < 4; ++w) {
        for (int i = 0; i < 25; ++i) {
            EXPECT_EQ(GetPrivateProfileString("Shared", std::to_string(w * 100 + i), "", 260, file),
                      "v");
        }
    }
}

} // namespace
} // namespace tools_common
