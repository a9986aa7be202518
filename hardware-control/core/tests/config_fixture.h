// A fake root with the test configuration database, a CAN link "CAN1" and system information.
#pragma once

#include "test_config_database.h"
#include <hardware-control/testing/fake_root.h>
#include <hardware-control/testing/temp_folder.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_object.h>

#include <gtest/gtest.h>

namespace mavik::test_support {

class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root.database = CreateTestConfigDatabase(folder.path());
        root.links = &links;
        root.systemInformation = &system;
        links.links["CAN1"] = &can;
    }
    void TearDown() override { CKyrObject::CloseRecordset(); }

    bool reported(std::string_view text) const {
        for (const auto& r : root.reports())
            if (r == text)
                return true;
        return false;
    }

    TempFolder folder;
    FakeSystemInformation system;
    FakeLink can{hwtype::kCanBusMk1};
    FakeLinkCollection links;
    FakeRoot root;
};

} // namespace mavik::test_support
