// Tests of the login name, module file, product, version and string-table texts.
#include <data-server/core/module_info.h>

#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>

#include "scoped_env.h"

#include <platform/base/version.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

namespace ostra {
namespace {

using testing::ScopedEnv;

// Reuses one text variable for every question, so each answer must replace the one before it. The
// login name comes from USERNAME, then from USER, and the environment is changed only inside the
// inner block. The second test walks the string table and checks it against its own lookup.
TEST(ModuleInfo, NamesTheUserTheModuleAndTheVersion) {
    CSafeString text;
    {
        ScopedEnv user("USERNAME", "operator");
        EXPECT_TRUE(GetUserLoginName(text));
        EXPECT_STREQ(text, "operator");
        ScopedEnv noUser("USERNAME", nullptr), unixUser("USER", "me");
        EXPECT_TRUE(GetUserLoginName(text));
        EXPECT_STREQ(text, "me");
        ScopedEnv nobody("USER", nullptr);
        // With neither variable set the call fails and also clears the "me" left by the previous
        // answer.
        EXPECT_FALSE(GetUserLoginName(text));
        EXPECT_TRUE(text.IsEmpty());
    }
    EXPECT_TRUE(GetModulePath(text));
    EXPECT_TRUE(std::filesystem::exists(text.GetString()));
    EXPECT_TRUE(GetProductName(text));
    EXPECT_STREQ(text, "KYR 710");
    EXPECT_TRUE(GetFileVersionText(text, false));
    EXPECT_STREQ(text, platform::suiteVersion());
    EXPECT_TRUE(GetFileVersionText(text, true));
    char expected[256];
    std::snprintf(expected, sizeof expected, "%s Version %s", kFileDescription,
                  platform::suiteVersion());
    EXPECT_STREQ(text, expected);
}

TEST(StringTable, EveryEntryHasAnUnusedIdAndAText) {
    std::set<std::uint32_t> ids;
    for (const StringTableEntry& entry : StringTableEntries()) {
        // insert reports false in second when the id was seen before, so a duplicate id fails here
        // under its entry's name.
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.name;
        ASSERT_NE(entry.text, nullptr) << entry.name;
        EXPECT_NE(entry.text[0], 0) << entry.name;
        // This compares pointers, not letters: the lookup has to return the table's own text.
        EXPECT_EQ(FindResourceText(entry.id), entry.text);
    }
    EXPECT_EQ(FindResourceText(0), nullptr);
    EXPECT_EQ(FindResourceText(0x7FFE), nullptr);
}

} // namespace
} // namespace ostra
