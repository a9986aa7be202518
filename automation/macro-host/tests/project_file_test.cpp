// The ".kvb" project file: its header field by field against bytes laid out by hand, the
// versions a reader accepts, and files that are cut, foreign or hostile.
#include <automation/macro-host/project_file.h>

#include <platform/base/paths.h>
#include <platform/macro/project_storage.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kyr7vba {
namespace {

using platform::macro::ModuleImage;
using platform::macro::ModuleKind;
using platform::macro::ProjectImage;

// Stores the value low byte first whatever the byte order of the machine, so 41 becomes 29 00 00
// 00 and -7 becomes F9 FF FF FF. It overwrites four bytes that must already exist and never
// lengthens the string.
void PutInt(std::string& bytes, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Writes text.size() + 1 bytes, so the text must be shorter than its field or the zero lands in
// the next one. The rest of the field keeps its old bytes, which exposes a reader that runs on
// past the zero.
void PutText(std::string& bytes, std::size_t offset, std::string_view text) {
    std::memcpy(bytes.data() + offset, text.data(), text.size());
    bytes[offset + text.size()] = '\0';
}

// A header written from the file's layout alone, every byte not set to a field 'x'.
std::string HeaderBytes(std::int32_t version) {
    // The fields and the unnamed stretches add up to this size: 7 + 4 + 20 + 50 + 100 + 4 + 50 +
    // 20 + 18 + 1770 + 8 = 2051. The project, or the extra bytes of version 1, begins right after.
    std::string bytes(2051, 'x');
    // Differs on purpose from the KYRVBA that a save is expected to leave in these seven bytes, so
    // the save test can tell rewritten bytes from copied ones.
    PutText(bytes, 0, "ABCDEF");
    PutInt(bytes, 7, version);
    PutText(bytes, 11, "Ilse M\xFCller"); // Windows-1252 u-umlaut
    PutText(bytes, 31, "05.03.2024 14:07:09");
    PutText(bytes, 81, "kept as it is");
    PutInt(bytes, 181, 41);
    PutText(bytes, 185, "06.03.2024 09:00:00");
    PutText(bytes, 235, "Jo Bern");
    return bytes;
}

// The hostile-file test depends on this exact shape: the name length at 8 takes 4 bytes and
// "Scans" takes 5, which puts the module count at 17. A longer project name would move that offset
// and the ones after it. The save test also edits modules[1], so the standard module has to stay
// second.
const ProjectImage kProject{"Scans",
                            {{ModuleKind::Document, "Kyr7VbaDocFile", ""},
                             {ModuleKind::Standard, "Module1", "Sub Main()\nEnd Sub\n"}}};

platform::Expected<ProjectFileContent> Parse(const std::string& bytes) {
    // Callers often pass a temporary string that dies with the statement, yet go on using the
    // result, so the parsed content must own its texts and not point into these bytes.
    return ParseProjectFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(ProjectFileHeader, EveryFieldIsReadFromItsOffset) {
    auto content = Parse(HeaderBytes(2) + platform::macro::projectToBytes(kProject));
    ASSERT_TRUE(content) << content.error().message;
    const ProjectFileHeader& header = content->header;
    EXPECT_EQ(header.Version(), 2);
    // The single byte FC in the file has to come back as the UTF-8 form of the letter: texts are
    // converted when read, not handed out raw.
    EXPECT_EQ(header.Author(), "Ilse M\u00fcller");
    EXPECT_EQ(header.Created(), "05.03.2024 14:07:09");
    EXPECT_EQ(header.ReservedText(), "kept as it is");
    EXPECT_EQ(header.Revision(), 41);
    EXPECT_EQ(header.Modified(), "06.03.2024 09:00:00");
    EXPECT_EQ(header.ModifiedAuthor(), "Jo Bern");
    EXPECT_EQ(content->project, kProject);
}

TEST(ProjectFileHeader, ASaveWritesEveryFieldAtItsOffsetAndTouchesOnlyWhatItMust) {
    // Version 1 has eight more bytes between header and project. Here the project starts at 2059,
    // and the reader must skip the eight to find it.
    auto read =
        Parse(HeaderBytes(1) + std::string(8, 'p') + platform::macro::projectToBytes(kProject));
    ASSERT_TRUE(read) << read.error().message;
    ProjectFileHeader header = read->header;
    header.StampSave(99, "07.03.2024 10:11:12", "Saving User Name Of 24");
    const std::string bytes = ProjectFileBytes(header, kProject);
    const std::string original = HeaderBytes(1);

    ASSERT_EQ(bytes.size(), 2051 + platform::macro::projectToBytes(kProject).size());
    // The explicit length keeps the zero at the end; built from the literal alone, the string
    // would stop at six characters and never equal the seven bytes compared.
    EXPECT_EQ(bytes.substr(0, 7), std::string("KYRVBA\0", 7));
    EXPECT_EQ(bytes.substr(7, 4), std::string("\x02\0\0\0", 4)) << "every save writes version 2";
    // These 170 bytes run from 11 to 180 and include the 'x' bytes behind each text's zero. A save
    // that decoded the texts and wrote them again would lose those and fail here.
    EXPECT_EQ(bytes.substr(11, 20 + 50 + 100), original.substr(11, 170))
        << "author, created and the reserved text as they were";
    EXPECT_EQ(bytes.substr(181, 4), std::string("\x2A\0\0\0", 4)) << "revision 41 + 1";
    // The time has 19 characters, so 31 zeros fill the field of 50. Unlike the untouched fields, a
    // stamped one keeps nothing of its earlier content.
    EXPECT_EQ(bytes.substr(185, 50), "07.03.2024 10:11:12" + std::string(31, '\0'));
    EXPECT_EQ(bytes.substr(235, 20), "Saving User Name Of" + std::string(1, '\0'))
        << "19 characters and a zero";
    // Of the bytes behind the last text, only the middle stretch is replaced: 255 to 272 and 2043
    // to 2050 are carried over, and 273 to 2042 are filled anew.
    EXPECT_EQ(bytes.substr(255, 18), original.substr(255, 18));
    EXPECT_NE(bytes.substr(273, 1770), original.substr(273, 1770)) << "new filler";
    EXPECT_EQ(bytes.substr(2043, 8), original.substr(2043, 8));
    EXPECT_EQ(bytes.substr(2051, 4), "KMPJ") << "the 8 bytes of version 1 are not written";

    // The filler comes from the seed: the same seed gives the same bytes.
    ProjectFileHeader again = read->header;
    again.StampSave(99, "07.03.2024 10:11:12", "Saving User Name Of 24");
    EXPECT_EQ(ProjectFileBytes(again, kProject), bytes);
}

TEST(ProjectFileHeader, AFreshHeaderIsVersionTwoRevisionZeroWithEmptyTexts) {
    const ProjectFileHeader header = ProjectFileHeader::Fresh(3);
    EXPECT_EQ(header.Version(), 2);
    EXPECT_EQ(header.Revision(), 0);
    for (const std::string& text : {header.Author(), header.Created(), header.ReservedText(),
                                    header.Modified(), header.ModifiedAuthor()})
        EXPECT_EQ(text, "");
    // Byte 300 lies inside the filler. Two seeds may well agree in a single byte, so a different
    // generator could need another offset or another pair of seeds here.
    EXPECT_NE(ProjectFileHeader::Fresh(3).RawBytes()[300],
              ProjectFileHeader::Fresh(4).RawBytes()[300])
        << "the bytes come from the seed";
}

TEST(ProjectFileHeader, ATextFieldWithoutAZeroEndsWithTheField) {
    std::string bytes = HeaderBytes(2);
    // Covers the whole field, its zero included. The next byte already belongs to the creation
    // time, so a reader that looks for a zero without stopping at 20 bytes would return the name
    // with the date attached.
    std::memset(bytes.data() + 11, 'A', 20);
    auto content = Parse(bytes + platform::macro::projectToBytes(kProject));
    ASSERT_TRUE(content) << content.error().message;
    EXPECT_EQ(content->header.Author(), std::string(20, 'A'));
    EXPECT_EQ(content->header.Created(), "05.03.2024 14:07:09") << "the next field is its own";
}

TEST(ProjectFile, VersionsOneZeroAndNegativeReadVersionsFromThreeOnAreRefused) {
    const std::string project = platform::macro::projectToBytes(kProject);
    // Only version 1 carries the eight bytes; zero and negative versions are laid out like version
    // 2. The upper limit has to be a signed comparison, since -7 taken as unsigned would be far
    // above 2 and be refused.
    const struct {
        std::int32_t version;
        std::string between;
        bool reads;
    } cases[] = {
        {2, "", true},  {1, std::string(8, '\xEE'), true}, {0, "", true},  {-7, "", true},
        {3, "", false}, {0x7FFFFFFF, "", false},           {1, "", false}, // the 8 bytes are
                                                                           // missing: the project's
                                                                           // magic is taken as them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        auto content = Parse(HeaderBytes(c.version) + c.between + project);
        EXPECT_EQ(content.ok(), c.reads);
        if (content)
            EXPECT_EQ(content->project, kProject);
        else
            EXPECT_EQ(content.error().code, kUnexpectedProjectFormat) << content.error().message;
    }
}

TEST(ProjectFile, CutAndForeignFilesAreOfAnUnexpectedFormat) {
    const std::string whole = HeaderBytes(2) + platform::macro::projectToBytes(kProject);
    // The first bytes of a Windows compound file, where that platform keeps its projects.
    std::string compound(4096, '\0');
    // At 4096 bytes the file is longer than a header, so its length alone cannot give it away.
    // Read by the layout, its version is the byte E1 followed by three zeros, 225, which is above
    // 2.
    std::memcpy(compound.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    std::string headerOnly = HeaderBytes(2);
    // The cuts sit on the borders: nothing at all, one byte less than a header, a header with no
    // project, and a header followed by three of the four letters of the project's magic.
    for (const std::string& bytes :
         {std::string(), whole.substr(0, 2050), headerOnly, compound, headerOnly + "KMP"}) {
        SCOPED_TRACE(bytes.size());
        auto content = Parse(bytes);
        ASSERT_FALSE(content);
        EXPECT_EQ(content.error().code, kUnexpectedProjectFormat);
    }
}

TEST(ProjectFile, AHostileProjectIsRefusedNamingTheFileOffset) {
    const std::string header = HeaderBytes(2);
    const std::string project = platform::macro::projectToBytes(kProject);
    // Offsets inside the project's bytes: its name length at 8, the module count at 17, the
    // first module's name length at 25.
    const struct {
        std::size_t at;
        std::uint32_t value;
        std::size_t reportedAt;
    } cases[] = {
        {8, 0xFFFFFFF0u, 2051 + 8},
        {17, 70000000u, 2051 + 17},
        {25, 1000u, 2051 + 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        // Each case damages a fresh copy, so one bad number at a time is tested and the reported
        // offset can only come from it.
        std::string hostile = project;
        PutInt(hostile, c.at, static_cast<std::int32_t>(c.value));
        auto content = Parse(header + hostile);
        ASSERT_FALSE(content);
        // With a good header and magic the file counts as a project, so damage further in has the
        // project's own error code and not the one for foreign files. The offset in the message
        // counts from the start of the file: 17 in the project is 2068.
        EXPECT_EQ(content.error().code, platform::macro::kMalformedProject);
        EXPECT_NE(content.error().message.find("offset " + std::to_string(c.reportedAt)),
                  std::string::npos)
            << content.error().message;
    }
    // Header and magic are whole, so a file cut only at its end is malformed rather than foreign.
    auto cut = Parse(header + project.substr(0, project.size() - 3));
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error().code, platform::macro::kMalformedProject) << cut.error().message;
}

TEST(ProjectFile, AProjectThatWouldNotReadBackIsNotSavedAndTheOldFileStays) {
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kyr_project_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "Scans.kvb";
    const ProjectFileHeader header = ProjectFileHeader::Fresh(7);
    ASSERT_TRUE(WriteProjectFile(file, header, kProject));
    const auto before = platform::readWholeFile(file);
    ASSERT_TRUE(before);

    ProjectImage latin1 = kProject;
    // The two bytes stand in a Basic comment, so the macro itself stays valid and the encoding is
    // the only ground for refusal.
    latin1.modules[1].source = "Sub Main()\n' Gr\xFC\xDF\nEnd Sub\n"; // Windows-1252 bytes
    const platform::Status written = WriteProjectFile(file, header, latin1);
    ASSERT_FALSE(written);
    EXPECT_NE(written.message().find("is not UTF-8"), std::string::npos) << written.message();
    // The refusal must come before the file is opened for writing; a check made halfway would
    // leave it emptied or cut.
    const auto after = platform::readWholeFile(file);
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, *before);
    auto read = ReadProjectFile(file);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->project, kProject);
    std::filesystem::remove_all(folder);
}

TEST(ProjectFileHeader, TheLargestRevisionWrapsWhenSaved) {
    std::string bytes = HeaderBytes(2);
    // The next revision is -2147483648. Adding 1 to a signed integer here would be undefined, so
    // the step has to be made in unsigned arithmetic.
    PutInt(bytes, 181, 2147483647);
    auto read = Parse(bytes + platform::macro::projectToBytes(kProject));
    ASSERT_TRUE(read) << read.error().message;
    ProjectFileHeader header = read->header;
    header.StampSave(1, "07.03.2024 10:11:12", "Jo Bern");
    EXPECT_EQ(header.Revision(), -2147483647 - 1);
}

TEST(ProjectFilePaths, TheExtensionIsAddedOnceInAnyLetterCase) {
    // An extension that is there keeps its letter case, ".kvbx" does not count as one, and only
    // the last is taken off: "P.Kvb.kvb" becomes "P.Kvb", although that ends in the extension
    // again.
    const struct {
        const char* path;
        const char* with;
        const char* without;
    } cases[] = {
        {"a/P", "a/P.kvb", "a/P"},           {"a/P.KVB", "a/P.KVB", "a/P"},
        {"a/P.kvb", "a/P.kvb", "a/P"},       {"a/P.kvbx", "a/P.kvbx.kvb", "a/P.kvbx"},
        {"P.Kvb.kvb", "P.Kvb.kvb", "P.Kvb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithProjectExtension(c.path), c.with);
        EXPECT_EQ(WithoutProjectExtension(c.path), c.without);
    }
    // The drive is dropped, backslashes become slashes and ".." removes the folder before it:
    // /p/../q/Macros turns into /q/Macros, and then the extension is added.
    EXPECT_EQ(FullProjectPath("C:\\p\\..\\q\\Macros"), "/q/Macros.kvb");
}

} // namespace
} // namespace kyr7vba
