// Resquire's command line: flags, modes and their values, and what makes it wrong.
#include <tools/backup/command_line.h>

#include <gtest/gtest.h>

namespace resquire {
namespace {

TEST(CommandLineTest, ArgumentsAreReadAsFlagsModesAndTheirValues) {
    struct Row {
        std::vector<std::string> arguments;
        std::uint32_t flags;
        JobMode mode;
        std::string directory;
        std::string ini = {};
        std::string log = {};
    };
    const Row rows[] = {
        {{}, 0, JobMode::None, ""},
        {{"-?"}, 0, JobMode::Help, ""},
        {{"/?"}, 0, JobMode::Help, ""},
        {{"/D", "/FCS", "-SAVE"}, 0x41, JobMode::Save, ""},
        {{"/f", "/p", "/s", "/m", "/r"}, 0x3E, JobMode::None, ""},
        {{"/a", "-restore"}, 0x7F, JobMode::Restore, ""},
        {{"-save", "/tmp/old-saves"}, 0x1000, JobMode::Save, "/tmp/old-saves"},
        {{"-space", "D:\\Saves\\", "/d"}, 0x1001, JobMode::Space, "D:/Saves/"},
        {{"-save", "/d"}, 0x01, JobMode::Save, ""},
        {{"-save", ""}, 0, JobMode::Save, ""},
        {{"-save", "/tmp/s", "-?"}, 0x1000, JobMode::Help, "/tmp/s"},
        {{"/ip", "/etc/r.ini", "/LOG"}, 0x6000, JobMode::None, "", "/etc/r.ini", ""},
        {{"/log", "/var/log/", "-space"}, 0x4000, JobMode::Space, "", "", "/var/log/"},
        {{"/log", "/a"}, 0x407F, JobMode::None, ""},
        {{"-save", "with blanks in it"}, 0x1000, JobMode::Save, "with blanks in it"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.arguments));
        const auto line = parseCommandLine(row.arguments);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->flags, row.flags);
        EXPECT_EQ(line->mode, row.mode);
        EXPECT_EQ(line->backupDirectory, row.directory);
        EXPECT_EQ(line->iniFile, row.ini);
        EXPECT_EQ(line->logFile, row.log);
    }
}

TEST(CommandLineTest, UnknownArgumentsAndASecondModeMakeItWrong) {
    const std::vector<std::string> wrong[] = {
        {"/d/r"},
        {"/d", "all"},
        {"/d all"},
        {"-x"},
        {"save"},
        {"-?", "-save", "/tmp/s"},
        {"-save", "a", "-restore"},
        {"-space", "-space"},
        {"-save", "a", "b"},
        {"/fc"},
    };
    for (const auto& arguments : wrong) {
        EXPECT_FALSE(parseCommandLine(arguments).has_value())
            << ::testing::PrintToString(arguments);
    }
}

} // namespace
} // namespace resquire
