// Moving a key with everything below it: the target is replaced as a whole, in one change.
#include <platform/registry/registry.h>

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Fills a registry in a temporary folder, moves one key tree onto another with moveKeyTree, then
// looks at both places through fresh opens. key() opens with creation on, so it serves both to
// build the start state and to read results; exists() opens with creation off, so asking never
// makes the key. A check that a key is gone therefore has to use exists(), and has to come before
// key() is called on that path.
class MoveKeyTreeTest : public ::testing::Test {
protected:
    RegistryKey key(std::string_view path) {
        auto opened = RegistryKey::open(m_store, Hive::CurrentUser, path, true);
        EXPECT_TRUE(opened.ok());
        return std::move(opened).value();
    }
    bool exists(std::string_view path) {
        return RegistryKey::open(m_store, Hive::CurrentUser, path, false).ok();
    }

    testing::TempFolder m_folder;
    // Declared after m_folder because the initializer uses its path; members are destroyed in
    // reverse order, so this reference to the store goes before the folder does.
    std::shared_ptr<RegistryStore> m_store =
        std::make_shared<RegistryStore>(m_folder.path() / "registry");
};

TEST_F(MoveKeyTreeTest, TheTargetBecomesTheSourceAndLosesWhatItHeld) {
    ASSERT_TRUE(key("A\\Staged").setString("Name", "new").ok());
    ASSERT_TRUE(key("A\\Staged\\0\\DCh1").setDword("Color", 255).ok());
    ASSERT_TRUE(key("A\\Staged\\0").setString("First", "1").ok());
    ASSERT_TRUE(key("A\\Staged\\0").setString("Second", "2").ok());
    ASSERT_TRUE(key("B\\Cells").setString("Name", "old").ok());
    ASSERT_TRUE(key("B\\Cells\\1_R").setString("Gone", "x").ok());

    ASSERT_TRUE(moveKeyTree(*m_store, Hive::CurrentUser, "A\\Staged", "B\\Cells").ok());

    EXPECT_FALSE(exists("A\\Staged"));
    EXPECT_TRUE(exists("A"));
    EXPECT_FALSE(exists("B\\Cells\\1_R"));
    EXPECT_EQ(key("B\\Cells").queryString("Name").valueOr(""), "new");
    EXPECT_EQ(key("B\\Cells\\0\\DCh1").queryDword("Color").valueOr(0), 255u);
    // Values keep the order they were written in.
    EXPECT_EQ(key("B\\Cells\\0").valueNames().valueOr({}),
              (std::vector<std::string>{"First", "Second"}));
}

TEST_F(MoveKeyTreeTest, RefusalsChangeNothing) {
    ASSERT_TRUE(key("A\\Staged\\Inner").setString("v", "1").ok());
    ASSERT_TRUE(key("B").setString("v", "kept").ok());
    struct Case {
        const char* from;
        const char* to;
    };
    // In order: a source that does not exist, a target below its own source (spelled in other
    // letter case, since key names match without regard to case), the root as target, and the root
    // as source.
    for (const Case& c : {Case{"A\\Missing", "B"}, Case{"A\\Staged", "a\\staged\\inner\\deeper"},
                          Case{"A\\Staged", ""}, Case{"", "B"}}) {
        EXPECT_FALSE(moveKeyTree(*m_store, Hive::CurrentUser, c.from, c.to).ok())
            << c.from << " -> " << c.to;
    }
    EXPECT_TRUE(exists("A\\Staged\\Inner"));
    EXPECT_EQ(key("B").queryString("v").valueOr(""), "kept");
}

} // namespace
} // namespace platform
