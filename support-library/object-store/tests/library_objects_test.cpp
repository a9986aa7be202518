// The library's own iObj, iObjFields and iObjQuery: every member answers "", False, 0 or Empty
// and changes nothing, called through their rows as a client of the type library would.
#include <support-library/object-store/library_objects.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

namespace calivox {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// Each object is held as a plain IDispatch and called through the interface rows, so the test
// covers the binding as well as the member. The valueOr fallbacks differ from the expected answers
// ("x" against "", true against False, 9 against 0), so a call that fails can't pass for one that
// answers nothing.
TEST(LibraryObjects, EveryMemberSucceedsAndAnswersNothing) {
    const ComPtr<IDispatch> obj(platform::makeCom<LibraryObj>());
    ASSERT_TRUE(platform::call<IiObj::Attach>(obj, obj, "{A}").ok());
    ASSERT_TRUE(platform::call<IiObj::Load>(obj, obj).ok());
    ASSERT_TRUE(platform::call<IiObj::Store>(obj, obj).ok());
    ASSERT_TRUE(platform::call<IiObj::Detach>(obj, true).ok());
    // The put of 7 must succeed and yet leave no trace: Version reads 0 below.
    ASSERT_TRUE(platform::putProperty(obj, IiObj::Version.id, std::uint8_t{7}).ok());
    EXPECT_EQ(platform::call<IiObj::OID>(obj).valueOr("x"), "");
    EXPECT_EQ(platform::call<IiObj::ProgID>(obj).valueOr("x"), "");
    EXPECT_EQ(platform::call<IiObj::Changed>(obj).valueOr(true), false);
    EXPECT_EQ(platform::call<IiObj::Version>(obj).valueOr(9), 0);

    const ComPtr<IDispatch> fields(platform::makeCom<LibraryObjFields>());
    EXPECT_EQ(platform::call<IiObjFields::tablename>(fields).valueOr("x"), "");
    EXPECT_EQ(platform::call<IiObjFields::OIDfieldName>(fields).valueOr("x"), "");
    // Both arguments go in by reference and already hold values, so a member that wrote to them,
    // even only to clear them, would show in the two comparisons after the call.
    Variant names("kept");
    Variant values(std::int32_t{3});
    ASSERT_TRUE(platform::call<IiObjFields::AssembleFieldValues>(fields, Variant::byRef(names),
                                                                 Variant::byRef(values))
                    .ok());
    EXPECT_EQ(names, Variant("kept"));
    EXPECT_EQ(values, Variant(std::int32_t{3}));

    const ComPtr<IDispatch> query(platform::makeCom<LibraryObjQuery>());
    // The fallback is a text because an Empty one would hide a failed call.
    EXPECT_TRUE(
        platform::call<IiObjQuery::Fieldvalue>(query, "Size").valueOr(Variant("x")).isEmpty());
    for (const platform::DispatchMap* map :
         {&LibraryObj::dispatchMap(), &LibraryObjFields::dispatchMap(),
          &LibraryObjQuery::dispatchMap()})
        EXPECT_TRUE(map->validate().ok()) << map->validate().message();
}

} // namespace
} // namespace calivox
