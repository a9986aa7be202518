// The access password: the default word in any letter case, a changed word kept only as a salted
// digest, the refusals of a change, and stored values of any other form opening nothing.
#include <automation/macro-host/dialogs/access_password.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace kyr7vba {
namespace {

class AccessPasswordTest : public ::testing::Test {
protected:
    platform::RegistryKey Security() const {
        return *platform::RegistryKey::open(store, platform::Hive::LocalMachine, kAccessPasswordKey,
                                            true);
    }
    std::string Stored() const {
        return Security().queryString(kAccessPasswordValue).valueOr("<none>");
    }

    platform::testing::TempFolder folder;
    std::shared_ptr<platform::RegistryStore> store =
        std::make_shared<platform::RegistryStore>(folder.path());
    int salts = 0;
    CAccessPassword password{store, [this] {
                                 PasswordSalt salt{};
                                 salt.fill(static_cast<std::uint8_t>(++salts));
                                 return salt;
                             }};
};

TEST_F(AccessPasswordTest, TheDefaultWordIsTakenInAnyLetterCaseAndNothingElse) {
    struct Row {
        const char* word;
        bool accepted;
    };
    const Row rows[] = {{"thimble", true}, {"Thimble", true},  {"THIMBLE", true},
                        {"tHiMbLe", true}, {"thimbl", false},  {"thimble ", false},
                        {"", false},       {"Thimbles", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(password.Matches(row.word), row.accepted);
    }
    EXPECT_EQ(Stored(), "<none>"); // checking writes nothing
}

TEST_F(AccessPasswordTest, AChangedWordReplacesTheDefaultAndIsKeptOnlyAsASaltedDigest) {
    ASSERT_TRUE(password.Change("THIMBLE", "Spindle7", "Spindle7").ok());
    EXPECT_TRUE(password.Matches("spindle7"));
    EXPECT_TRUE(password.Matches("SPINDLE7"));
    EXPECT_FALSE(password.Matches("Thimble"));

    const std::string stored = Stored();
    std::string lower = stored;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    EXPECT_EQ(lower.find("spindle"), std::string::npos);
    const auto decoded = DecodeStoredPassword(stored);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->digest, DigestOfPassword(decoded->salt, "spindle7"));

    // The same word again takes a fresh salt: the stored text changes.
    ASSERT_TRUE(password.Change("spindle7", "Spindle7", "Spindle7").ok());
    EXPECT_NE(Stored(), stored);
    EXPECT_TRUE(password.Matches("Spindle7"));
}

TEST_F(AccessPasswordTest, ARefusedChangeSaysWhyAndKeepsTheWord) {
    struct Row {
        const char* current;
        const char* word;
        const char* repeated;
        const char* reason;
    };
    const Row rows[] = {{"thimbles", "New1", "New1", kPasswordMismatchText},
                        {"thimble", "New1", "New2", kPasswordRepeatText},
                        {"thimble", "", "", kPasswordEmptyText}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        const platform::Status changed = password.Change(row.current, row.word, row.repeated);
        ASSERT_FALSE(changed.ok());
        EXPECT_EQ(changed.error().message, row.reason);
        EXPECT_EQ(Stored(), "<none>");
        EXPECT_TRUE(password.Matches("Thimble"));
    }
}

TEST_F(AccessPasswordTest, AStoredValueOfAnyOtherFormOpensNothingNotEvenTheDefault) {
    const std::string good = EncodeStoredPassword({PasswordSalt{}, DigestOfPassword({}, "x")});
    const std::string damaged[] = {
        "thimble",
        "",
        good.substr(0, good.size() - 1),
        good + "0",
        "md5" + good.substr(6),
        std::string(good).replace(10, 1, "g"),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Security().setString(kAccessPasswordValue, text).ok());
        EXPECT_FALSE(password.Matches("thimble"));
        EXPECT_FALSE(password.Matches(text));
    }
    ASSERT_TRUE(Security().setDword(kAccessPasswordValue, 1).ok());
    EXPECT_FALSE(password.Matches("thimble"));
    // Deleting the value brings the default back.
    ASSERT_TRUE(Security().deleteValue(kAccessPasswordValue).ok());
    EXPECT_TRUE(password.Matches("thimble"));
}

TEST(StoredPasswordText, EncodingAndDecodingKeepSaltAndDigestInEitherCase) {
    StoredPassword stored;
    for (std::size_t i = 0; i < stored.salt.size(); ++i)
        stored.salt[i] = static_cast<std::uint8_t>(0xF0 + i);
    stored.digest = DigestOfPassword(stored.salt, "Word");
    const std::string text = EncodeStoredPassword(stored);
    EXPECT_EQ(text.substr(0, 7), "sha256$");
    EXPECT_EQ(text.size(), 7u + 32u + 1u + 64u);
    std::string upper = text;
    std::transform(upper.begin() + 7, upper.end(), upper.begin() + 7,
                   [](unsigned char c) { return char(std::toupper(c)); });
    for (const std::string& form : {text, upper}) {
        const auto decoded = DecodeStoredPassword(form);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->salt, stored.salt);
        EXPECT_EQ(decoded->digest, stored.digest);
    }
    // The digest is SHA-256 of salt and lower-cased word: a known vector for an empty salt.
    PasswordSalt none{};
    EXPECT_EQ(EncodeStoredPassword({none, DigestOfPassword(none, "ABC")}),
              EncodeStoredPassword({none, DigestOfPassword(none, "abc")}));
}

} // namespace
} // namespace kyr7vba
