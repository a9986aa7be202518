// Tests of mapping-name normalisation and the file-name stems made from names.
#include <platform/mapping/mapping_name.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace platform {
namespace {

TEST(MappingNameTest, WindowsAndSlashSpellingsOfOneNameShareOneStem) {
    const auto windows = mappingFileStem("C:\\Temp\\~KYR0001.tmp");
    const auto slashes = mappingFileStem("/Temp/~KYR0001.tmp");
    ASSERT_TRUE(windows.ok());
    ASSERT_TRUE(slashes.ok());
    EXPECT_EQ(*windows, "%2FTemp%2F%7EKYR0001.tmp");
    EXPECT_EQ(*windows, *slashes);
    EXPECT_EQ(normaliseMappingName("d:\\x\\y"), "/x/y");
}

TEST(MappingNameTest, NormalisingTwiceChangesNothing) {
    for (std::string_view name : {"G:S:\\x", "a:b:c", "C:C:C:", "c:\\d:\\e", "x:", "1:\\y"}) {
        const std::string once = normaliseMappingName(name);
        EXPECT_EQ(normaliseMappingName(once), once) << name;
    }
    EXPECT_EQ(normaliseMappingName("G:S:\\x"), "/x");
    EXPECT_EQ(normaliseMappingName("1:\\y"), "1:/y"); // a digit is no drive
}

TEST(MappingNameTest, LetterCaseMakesDifferentNames) {
    EXPECT_NE(*mappingFileStem("Scan.tmp"), *mappingFileStem("scan.tmp"));
}

TEST(MappingNameTest, EveryStemIsOnePlainComponentThatDecodesToTheName) {
    const std::string names[] = {
        "..\\..\\etc\\passwd",           "..",         ".", "../x", "a%2Fb", "a b\tc",
        std::string("\xC3\xBC") + "ber", "C:\\..\\..", "/", "~",    "x:y:z"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto stem = mappingFileStem(name);
        ASSERT_TRUE(stem.ok());
        EXPECT_EQ(stem->find('/'), std::string::npos);
        EXPECT_EQ(stem->find('\\'), std::string::npos);
        for (const char c : *stem) {
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' ||
                        c == '-' || c == '%');
        }
        EXPECT_EQ(mappingNameFromStem(*stem), normaliseMappingName(name));
    }
}

TEST(MappingNameTest, EmptyAndOverlongNamesAreRefused) {
    EXPECT_FALSE(mappingFileStem("").ok());
    EXPECT_FALSE(mappingFileStem("C:").ok());
    EXPECT_FALSE(mappingFileStem(std::string(100, '\\')).ok()); // 300 bytes once encoded
    EXPECT_TRUE(mappingFileStem(std::string(200, 'a')).ok());
}

TEST(MappingNameTest, StemsNotWrittenByTheEncoderAreRejected) {
    // Truncated or bad escapes, lower-case hex, escaped plain bytes and raw separators would
    // give a name a second file or let a stem reach outside the folder.
    // Stems of names that are not normalised (a backslash, a drive letter) or too long for a
    // file name would give one mapping two files.
    const std::string stems[] = {"",      "%",        "%2",           "a%zz",
                                 "%2f",   "%41",      "a/b",          "a b",
                                 "a%5Cb", "C%3A%2Fx", "G%3AS%3A%2Fx", std::string(248, 'a')};
    for (const auto& stem : stems) {
        SCOPED_TRACE(stem);
        EXPECT_FALSE(mappingNameFromStem(stem).has_value());
    }
}

} // namespace
} // namespace platform
