// A Tools object bound to a root double, for the tests of its members: calls by DISPID that
// answer the result as text (or the error), and the check of member rows against its table.
#pragma once

#include <automation/object-model/system-objects/tests/fake_root.h>
#include <automation/object-model/system-objects/tools_object.h>

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kyr7vba::test_support {

class ToolsObjectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto tools = platform::makeCom<Tools>();
        ASSERT_TRUE(tools->SetRoot(root));
        object = platform::ComPtr<platform::IDispatch>(tools);
    }
    std::string Call(platform::DispId id, std::vector<platform::Variant> args = {}) {
        platform::Variant result;
        const platform::Status status =
            object->Invoke(id, platform::InvokeKind::Method, args, &result);
        return status ? result.toString().valueOr("?") : "error: " + status.error().message;
    }

    std::shared_ptr<FakeRoot> root = std::make_shared<FakeRoot>();
    platform::ComPtr<platform::IDispatch> object;
};

// A member as a caller sees it: its number, a spelling of its name, its kinds and types.
struct ToolsMemberRow {
    platform::DispId id;
    const char* name;
    platform::InvokeKind kinds;
    platform::VarType result;
    std::size_t params;
};

inline void ExpectToolsMembers(platform::IDispatch& object, std::span<const ToolsMemberRow> rows) {
    const auto* info = object.GetTypeInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->validate().ok()) << info->validate().message();
    EXPECT_EQ(info->interfaceName(), "IKyr7Tools");
    for (const ToolsMemberRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(object.GetIDsOfNames(row.name).valueOr(-1), row.id);
        const platform::DispatchEntry* entry = info->find(row.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->info.kinds, row.kinds);
        EXPECT_EQ(entry->info.result, row.result);
        EXPECT_EQ(entry->info.paramCount, row.params);
    }
}

} // namespace kyr7vba::test_support
