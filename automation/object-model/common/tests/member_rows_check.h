// The check of an automation object's member table as its clients see it: the table valid in
// itself, served under the interface's name, and each member found by its name in any case with
// its DISPID, kinds, result type and parameter count.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/unknown.h>

#include <gtest/gtest.h>

#include <cctype>
#include <span>
#include <string>

namespace kyr7vba::test_support {

struct ExpectedMember {
    platform::DispId id;
    const char* name;
    platform::InvokeKind kind;
    platform::VarType result;
    std::size_t params;
};

inline void ExpectMembers(const platform::ComPtr<platform::IDispatch>& object,
                          const char* interfaceName, std::span<const ExpectedMember> members) {
    const platform::DispatchMap* map = object->GetTypeInfo();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->validate().ok()) << map->validate().error().message;
    EXPECT_EQ(map->interfaceName(), interfaceName);
    for (const ExpectedMember& member : members) {
        SCOPED_TRACE(member.name);
        std::string upper = member.name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(object->GetIDsOfNames(upper).valueOr(-1), member.id);
        const platform::DispatchEntry* entry = map->find(member.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->info.kinds, member.kind);
        EXPECT_EQ(entry->info.result, member.result);
        EXPECT_EQ(entry->info.paramCount, member.params);
    }
}

} // namespace kyr7vba::test_support
