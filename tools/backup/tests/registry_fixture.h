// A registry store of its own for each CRegistry test, with helpers that fill it and take whole
// copies of both roots to compare.
#pragma once

#include <tools/backup/registry.h>
#include <tools/testing/tool_fixture.h>

#include <platform/registry/reg_tree.h>
#include <platform/registry/registry_draft.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace resquire::test_support {

class RegistryTest : public ::testing::Test {
protected:
    platform::RegistryKey key(platform::Hive hive, std::string_view path) {
        auto opened = platform::RegistryKey::open(m_store, hive, path, true);
        EXPECT_TRUE(opened.ok()) << path;
        return std::move(opened).value();
    }
    platform::RegistryKey machine(std::string_view path) {
        return key(platform::Hive::LocalMachine, path);
    }
    platform::RegistryKey user(std::string_view path) {
        return key(platform::Hive::CurrentUser, path);
    }

    // Both roots whole, to compare before and after.
    std::pair<platform::internal::RegTree, platform::internal::RegTree> everything() {
        auto lm = platform::readKeyTree(*m_store, platform::Hive::LocalMachine, "");
        auto cu = platform::readKeyTree(*m_store, platform::Hive::CurrentUser, "");
        EXPECT_TRUE(lm.ok() && cu.ok());
        return {lm ? lm->content() : platform::internal::RegTree(),
                cu ? cu->content() : platform::internal::RegTree()};
    }

    std::filesystem::path file(const std::string& name, std::string_view bytes) {
        const std::filesystem::path path = m_folder / name;
        tools_testing::writeFile(path, bytes);
        return path;
    }

    tools_testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_store =
        std::make_shared<platform::RegistryStore>(m_folder / "registry");
    CRegistry m_registry{m_store};
};

} // namespace resquire::test_support
