// Calls every member of a family interface on one object, as a client would.
#include <hardware-control/testing/family_conformance.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <vector>

namespace mavik::test_support {

namespace {

// Drives a dispatch interface purely from its member table. CallEveryMember resolves each row by
// name, then invokes it by id with neutral arguments that this helper builds from the row's
// parameter types. The outputs vector belongs to the caller because by-reference arguments point
// into it and must stay valid until the invoke returns.
std::vector<platform::Variant> argumentsFor(const platform::MemberInfo& row,
                                            const std::string& itemName,
                                            std::vector<platform::Variant>& outputs) {
    using platform::Variant;
    using platform::VarType;
    // Sized before the loop: growing it later would move the elements and leave earlier
    // by-reference arguments dangling.
    outputs.assign(row.paramCount, Variant());
    std::vector<Variant> args;
    for (std::size_t i = 0; i < row.paramCount; ++i) {
        const platform::ParamInfo& p = row.params[i];
        if (p.byRef) {
            args.push_back(Variant::byRef(outputs[i]));
            continue;
        }
        switch (p.type) {
        case VarType::I2:
            args.emplace_back(std::int16_t{0});
            break;
        case VarType::Bstr:
            args.emplace_back(itemName);
            break;
        case VarType::R8:
            args.emplace_back(0.0);
            break;
        // Covers 32-bit integers as well as a VARIANT parameter, which thus receives position 0.
        default:
            args.emplace_back(std::int32_t{0});
            break;
        }
    }
    return args;
}

} // namespace

void CallEveryMember(const platform::ComPtr<platform::IDispatch>& object,
                     const FamilyInterface& face, const std::string& itemName) {
    for (const platform::MemberInfo* row : face.rows) {
        SCOPED_TRACE(row->name);
        auto id = platform::dispIdOfName(object.get(), row->name);
        // An ASSERT returns from the function, so the rows after a failed one go unchecked, while
        // an EXPECT lets the loop go on.
        ASSERT_TRUE(id) << id.error().message;
        EXPECT_EQ(*id, row->id);
        std::vector<platform::Variant> outputs;
        if (!row->answers(platform::kPropertyGet)) {
            auto result = platform::invokeDispatch(object.get(), row->id, platform::kMethod,
                                                   argumentsFor(*row, itemName, outputs));
            EXPECT_TRUE(result) << result.error().message;
            continue;
        }
        auto value = platform::invokeDispatch(object.get(), row->id, platform::kPropertyGet,
                                              argumentsFor(*row, itemName, outputs));
        ASSERT_TRUE(value) << value.error().message;
        if (!row->answers(platform::kPropertyPut))
            continue;
        // Built afresh, which also resets the outputs. The new value goes last, after the index
        // arguments: a property with one integer index is put with (0, value).
        std::vector<platform::Variant> args = argumentsFor(*row, itemName, outputs);
        args.push_back(*value);
        auto put = platform::invokeDispatch(object.get(), row->id, platform::kPropertyPut, args);
        EXPECT_TRUE(put) << put.error().message;
    }
}

} // namespace mavik::test_support
