// Tests of the texts held in char* variables and the bounded formatting functions.
#include <data-server/core/heap_strings.h>

#include <data-server/core/string_table.h>

#include <platform/sync/critical_section.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace ostra {
namespace {

// Carries one char* variable through a row of calls that take it by reference and replace its
// pointer, so each expectation depends on the state the call before it left. Such a variable is
// null, owns a heap copy, or points at the shared empty text. The later tests cover appending,
// duplicating and formatting. There a false result means that the text did not fit or was not
// found, and the function decides whether a cut text or a null variable is left.
TEST(HeapStrings, VariablesHoldNullACopyOrTheSharedEmptyText) {
    char* text = nullptr;
    EXPECT_TRUE(InitString(text, "abc"));
    EXPECT_STREQ(text, "abc");
    ResetString(text);
    EXPECT_EQ(text, SharedEmptyString());
    ResetString(text); // the shared text is never freed
    // A null source gives false but leaves a readable empty text. SetStringLocked with null ends
    // in the same state and returns true.
    EXPECT_FALSE(InitString(text, nullptr));
    EXPECT_EQ(text, SharedEmptyString());
    FreeString(text);
    EXPECT_EQ(text, nullptr);
    EXPECT_TRUE(IsEmptyString(nullptr));
    EXPECT_TRUE(IsEmptyString(""));
    EXPECT_FALSE(IsEmptyString("x"));

    platform::CriticalSection lock;
    EXPECT_TRUE(SetStringLocked(text, "one", &lock));
    EXPECT_TRUE(CopyStringLocked(text, "two", nullptr));
    EXPECT_STREQ(text, "two");
    EXPECT_TRUE(SetStringLocked(text, nullptr, &lock));
    EXPECT_EQ(text, SharedEmptyString());
    // The variable takes over the block made by DuplicateString, so the test does not free it.
    // Attaching null leaves the variable null, not on the shared empty text.
    EXPECT_TRUE(AttachStringLocked(text, DuplicateString("owned"), &lock));
    EXPECT_STREQ(text, "owned");
    EXPECT_FALSE(AttachStringLocked(text, nullptr, nullptr));
    EXPECT_EQ(text, nullptr);
}

TEST(HeapStrings, AppendingAndCopying) {
    char* text = nullptr;
    EXPECT_TRUE(AppendStringAlloc(text, "ab"));
    EXPECT_TRUE(AppendStringAlloc(text, nullptr));
    EXPECT_TRUE(AppendStringAlloc(text, "cd"));
    EXPECT_TRUE(AppendResourceString(text, StringId::kVersionSeparator));
    EXPECT_STREQ(text, "abcd Version ");
    FreeString(text);

    char* part = DuplicateStringN("abcdef", 3);
    EXPECT_STREQ(part, "abc");
    std::free(part);
    // A negative count means the whole text. A null source still gives an allocated empty text,
    // whereas DuplicateString answers null with null.
    part = DuplicateStringN("abc", -1);
    EXPECT_STREQ(part, "abc");
    std::free(part);
    part = DuplicateStringN(nullptr, 3);
    EXPECT_STREQ(part, "");
    std::free(part);
    EXPECT_EQ(DuplicateString(nullptr), nullptr);

    EXPECT_TRUE(StringsEqual("Abc", "aBC", true));
    EXPECT_FALSE(StringsEqual("Abc", "aBC", false));
    EXPECT_FALSE(StringsEqual(nullptr, nullptr, true));
}

TEST(HeapStrings, ResourceTextsComeInBlocksOfAtLeast256Bytes) {
    char* text = LoadResourceString(StringId::kLowOnMemory);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "System is low on memory.");
    text[255] = 'x'; // the block holds 256 bytes
    std::free(text);
    EXPECT_EQ(LoadResourceString(0x7FFE), nullptr);
}

TEST(HeapStrings, FormattingIsBoundedByTheBuffer) {
    char buffer[8];
    // "12-abcd" is 7 characters and with its terminator fills the 8 bytes exactly. One letter more
    // is cut back to 7 characters and reported as false.
    EXPECT_TRUE(FormatString(buffer, sizeof buffer, "%d-%s", 12, "abcd"));
    EXPECT_STREQ(buffer, "12-abcd");
    EXPECT_FALSE(FormatString(buffer, sizeof buffer, "%d-%s", 12, "abcde"));
    EXPECT_STREQ(buffer, "12-abcd");
    EXPECT_FALSE(FormatString(nullptr, 8, "x"));
    EXPECT_FALSE(FormatString(buffer, 0, "x"));
    EXPECT_TRUE(FormatString(buffer, sizeof buffer, "%.1f", 2.25)); // C locale decimal point
    EXPECT_STREQ(buffer, "2.2");
}

TEST(HeapStrings, AllocatingFormattersNeverWriteIntoTheOldBlock) {
    // A block much smaller than the size the caller claims: it is replaced, not written.
    char* text = static_cast<char*>(std::malloc(4));
    std::strcpy(text, "old");
    EXPECT_TRUE(FormatStringAlloc(text, 64, "%s", std::string(40, 'z').c_str()));
    EXPECT_EQ(std::strlen(text), 40u);
    // The limit of 5 counts the terminator, so 4 characters remain: "too ".
    EXPECT_FALSE(FormatStringAlloc(text, 5, "%s", "too long"));
    EXPECT_STREQ(text, "too ");
    FreeString(text);

    EXPECT_TRUE(FormatStringAlloc(text, 0, "%d", 5)); // null variable: a 1024-byte block
    EXPECT_STREQ(text, "5");
    EXPECT_TRUE(FormatResourceStringAlloc(text, StringId::kCannotCreateDirectory, "/d"));
    EXPECT_STREQ(text, "Can not create directory \"/d\".");
    // A resource text that does not fit ends in a null variable, whereas FormatStringAlloc above
    // keeps the cut text.
    EXPECT_FALSE(FormatResourceStringAlloc(text, StringId::kCannotCreateDirectory,
                                           std::string(2000, 'p').c_str()));
    EXPECT_EQ(text, nullptr);
    EXPECT_TRUE(FormatResourceStringAlloc(text, StringId::kLowOnMemory));
    EXPECT_FALSE(FormatResourceStringAlloc(text, 0x7FFE));
    EXPECT_EQ(text, nullptr);

    EXPECT_TRUE(AllocStringBuffer(text, 0));
    EXPECT_STREQ(text, "");
    text[255] = 'x';
    FreeString(text);
}

} // namespace
} // namespace ostra
