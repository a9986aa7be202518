// Projects to bytes and back, corrupt bytes refused with the offset of the fault, and modules
// as .bas files.
#include "memory_host.h"

#include <platform/macro/macro_project.h>
#include <platform/macro/project_storage.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform::macro {
namespace {

using testing::MemoryHost;

// Turns project images into bytes and .bas text and reads them back, then damages the bytes one
// field at a time to check the refusals. This image is the shared input, and the corruption table
// relies on its exact layout: a change to the project name or the first module's name shifts the
// fixed offsets used there. It holds both module kinds, a character outside ASCII and a module
// with no source. The tests on restore and on .bas files start from the same image.
const ProjectImage kProject = {
    "Scans",
    {{ModuleKind::Standard, "NewMacros", "Sub Macro1()\n\tDebug.Print \"Zoom \u00b5m\"\nEnd Sub\n"},
     {ModuleKind::Document, "ThisDocument", "Private Sub Document_Open()\nEnd Sub\n"},
     {ModuleKind::Standard, "Empty", ""}}};

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Writes the low byte first, as the format does: 5000 is 0x1388 and becomes 88 13 00 00. The four
// bytes must already exist, since nothing is appended.
void putU32At(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

TEST(ProjectStorage, AProjectReadsBackEqualAndRestoresIntoAProject) {
    const std::string bytes = projectToBytes(kProject);
    // Fields as the layout places them: magic, version, name length and name, module count.
    EXPECT_EQ(bytes.substr(0, 4), "KMPJ");
    // The length is passed along because a string built from the literal alone would end at the
    // first zero byte.
    EXPECT_EQ(bytes.substr(4, 4), std::string("\1\0\0\0", 4));
    EXPECT_EQ(bytes.substr(8, 9), std::string("\5\0\0\0Scans", 9));
    // A count of 3 modules, followed by the 1 that is the kind of the first module.
    EXPECT_EQ(bytes.substr(17, 8), std::string("\3\0\0\0\1\0\0\0", 8));
    auto back = projectFromBytes(bytesOf(bytes));
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(*back, kProject);

    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.restore(*back));
    EXPECT_EQ(project.name(), "Scans");
    EXPECT_EQ(project.macroNames(), (std::vector<std::string>{"Macro1"}));
    // The whole image is compared, so the document module and the empty module must survive
    // restore too, although neither shows up in macroNames.
    EXPECT_EQ(project.image(), kProject);
    ASSERT_TRUE(project.run("Macro1"));
    EXPECT_EQ(host.output(), "Zoom \u00b5m");
}

TEST(ProjectStorage, EveryTruncationIsAnErrorNamingAnOffset) {
    const std::vector<std::uint8_t> bytes = bytesOf(projectToBytes(kProject));
    // Tries each length from 0 to one byte short of the full size. Cuts that fall exactly between
    // two modules must fail as well, because the stored count still promises three.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        auto read = projectFromBytes(std::span(bytes).first(size));
        ASSERT_FALSE(read) << size;
        EXPECT_EQ(read.error().code, kMalformedProject);
        EXPECT_NE(read.error().message.find("at offset "), std::string::npos)
            << read.error().message;
    }
}

struct Corruption {
    const char* name;
    // Changes intact bytes in place, and may also make them longer or shorter.
    std::function<void(std::vector<std::uint8_t>&)> alter;
    const char* message; // what the error must say
};

void PrintTo(const Corruption& c, std::ostream* os) {
    *os << c.name;
}

// Offsets in the bytes of kProject: the first module starts at 21, its source length at 38,
// its source at 42, the second module after that source.
constexpr std::size_t kFirstModule = 21;
// Sizes are in bytes, so the micro sign in the first source counts as two. This is computed when
// the program starts, so kProject has to be defined earlier in the same file.
const std::size_t kSecondModule = 42 + kProject.modules[0].source.size();

// Each case damages one place and leaves the rest valid, so the message can only come from that
// place. Byte 12 is the S of Scans, hence '1cans' in the message. The two source length cases
// differ: 0xFFFFFFF0 is above the fixed limit, while the size of the whole file is more than the
// bytes that remain after offset 42.
const Corruption kCorruptions[] = {
    {"Magic", [](auto& b) { b[1] = 'X'; }, "offset 0: no \"KMPJ\""},
    {"Version", [](auto& b) { putU32At(b, 4, 2); }, "offset 4: format version 2 is not 1"},
    {"NameLengthPastTheEnd", [](auto& b) { putU32At(b, 8, 5000); },
     "offset 8: project name length 5000 exceeds the limit of 255"},
    {"NameNoIdentifier", [](auto& b) { b[12] = '1'; },
     "offset 12: project name '1cans' is no identifier"},
    {"ModuleCountTooLarge", [](auto& b) { putU32At(b, 17, 0x40000000); },
     "offset 17: module count 1073741824 exceeds"},
    {"ModuleKind", [](auto& b) { putU32At(b, kFirstModule, 7); },
     "offset 21: module kind 7 is none of 1, 100"},
    {"SourceLengthPastTheEnd", [](auto& b) { putU32At(b, 38, 0xFFFFFFF0u); },
     "offset 38: module source length 4294967280 exceeds the limit"},
    {"SourceLengthPastTheBytesLeft",
     [](auto& b) { putU32At(b, 38, static_cast<std::uint32_t>(b.size())); },
     "offset 38: module source length"},
    {"SourceNotUtf8", [](auto& b) { b[42] = 0xFF; }, "offset 42: module source is not UTF-8"},
    {"DuplicateModuleName",
     [](auto& b) {
         // The second module's name "ThisDocument" becomes the first's in capitals.
         const std::string dup = "NEWMACROS";
         // Within a module the name length lies 4 bytes after its start and the name 8 bytes after
         // it.
         putU32At(b, kSecondModule + 4, static_cast<std::uint32_t>(dup.size()));
         std::copy(dup.begin(), dup.end(), b.begin() + static_cast<long>(kSecondModule + 8));
         // NEWMACROS is 9 bytes and overwrites only the start of the 12-byte name. The leftover
         // "ent" must go, or the reader would take it for the beginning of the source length and
         // fail for another reason.
         b.erase(b.begin() + static_cast<long>(kSecondModule + 8 + dup.size()),
                 b.begin() + static_cast<long>(kSecondModule + 8 + 12));
     },
     "a second module named NEWMACROS"},
    {"TrailingBytes", [](auto& b) { b.push_back(0); }, "1 bytes follow the last module"},
};

class ProjectCorruption : public ::testing::TestWithParam<Corruption> {};

TEST_P(ProjectCorruption, IsRefusedWithTheOffsetOfTheFault) {
    // Builds fresh bytes for each case, so one alteration cannot reach the next.
    std::vector<std::uint8_t> bytes = bytesOf(projectToBytes(kProject));
    GetParam().alter(bytes);
    auto read = projectFromBytes(bytes);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, kMalformedProject);
    EXPECT_NE(read.error().message.find(GetParam().message), std::string::npos)
        << read.error().message;
}

INSTANTIATE_TEST_SUITE_P(Bytes, ProjectCorruption, ::testing::ValuesIn(kCorruptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectStorage, RestoreRefusesBadNamesAndKeepsTheProject) {
    MemoryHost host;
    MacroProject project(host, "Kept");
    ASSERT_TRUE(project.addModule("Module1", "Sub Main()\nEnd Sub\n"));
    ProjectImage bad = kProject;
    // Differs from the first module only in case, which already counts as a duplicate.
    bad.modules.push_back({ModuleKind::Standard, "newmacros", ""});
    EXPECT_FALSE(project.restore(bad));
    // Takes the duplicate out again, so that the next refusal can only be due to the module kind,
    // 3 being neither 1 nor 100.
    bad.modules.pop_back();
    bad.modules[0].kind = static_cast<ModuleKind>(3);
    EXPECT_FALSE(project.restore(bad));
    // Both the name and the modules are the old ones, so restore does not apply part of an image
    // before refusing it.
    EXPECT_EQ(project.name(), "Kept");
    EXPECT_EQ(project.macroNames(), (std::vector<std::string>{"Main"}));
}

class BasFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps tests that run side by side out of each other's folder. The folder
        // is removed before it is created, because a run that was cut short may have left files in
        // it.
        m_folder = std::filesystem::temp_directory_path() /
                   ("kyr_bas_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    // GoogleTest calls this after a failed ASSERT too, so the folder goes away in that case as
    // well.
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path m_folder;
};

TEST_F(BasFiles, AModuleWritesAndReadsBack) {
    const ModuleImage module = kProject.modules[0];
    // The file is called Other while the module is called NewMacros, so the comparison below holds
    // only if the name is read from the text and not from the file name.
    const auto file = m_folder / "Other.bas";
    ASSERT_TRUE(writeBasFile(file, module));
    auto back = readBasFile(file);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(*back, module);
}

TEST(BasText, NameFromTheAttributeLineOrTheFallback) {
    struct Case {
        const char* text;
        const char* name; // "" when refused
        const char* source;
    };
    // The attribute line gives the name and is taken out of the source, whatever its case and even
    // without a line break after it. The fallback serves only when that line is absent: "Bad Name"
    // is refused, not replaced by Fallback. Line breaks in the source stay as they were, CR LF
    // included.
    const Case cases[] = {
        {"Attribute VB_Name = \"Tools\"\r\nSub A()\r\nEnd Sub\r\n", "Tools",
         "Sub A()\r\nEnd Sub\r\n"},
        {"attribute vb_name = \"Tools\"", "Tools", ""},
        {"Sub A()\nEnd Sub\n", "Fallback", "Sub A()\nEnd Sub\n"},
        {"Attribute VB_Name = \"Bad Name\"\n", "", ""},
        // Windows-1252 text becomes UTF-8.
        {"' 5 \xb5m\n", "Fallback", "' 5 \u00b5m\n"},
    };
    for (const Case& c : cases) {
        auto module = moduleFromBas(c.text, "Fallback");
        // An empty expected name marks a text that must be refused, so there is no module to look
        // at further.
        if (std::string(c.name).empty()) {
            EXPECT_FALSE(module) << c.text;
            continue;
        }
        ASSERT_TRUE(module) << c.text << ": " << module.error().message;
        EXPECT_EQ(module->name, c.name);
        EXPECT_EQ(module->source, c.source);
        EXPECT_EQ(module->kind, ModuleKind::Standard);
    }
}

} // namespace
} // namespace platform::macro
