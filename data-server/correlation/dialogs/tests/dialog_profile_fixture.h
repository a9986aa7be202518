// A per-user settings store of its own for a test, so that the dialogs' profile keys start
// empty and are seen as written.
#pragma once

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <memory>

namespace ostra::testing {

class DialogProfileTest : public ::testing::Test {
protected:
    void SetUp() override { SetProfileStore(m_registry); }
    void TearDown() override { SetProfileStore(nullptr); }

    TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
};

} // namespace ostra::testing
