// Associations between sample objects and the role-name queries over them: one-way and
// two-way links, paths of one and of many steps, filters, the first match, cycles and
// referential integrity.
#include <support-library/interface/calivox_errors.h>
#include <support-library/testing/expect_error.h>
#include <support-library/testing/store_fixture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calivox {
namespace {

using platform::Variant;
using testing::raisedBy;

class Associations : public testing::StoreFixture {
protected:
    std::vector<std::string> namesOf(const platform::ComPtr<cObjRole>& result) {
        std::vector<std::string> names;
        for (std::int32_t i = 1; i <= result->Count(); ++i)
            names.push_back(sample(result->Item(Variant(i))).name());
        return names;
    }
    std::vector<std::string> query(const Object& start, const std::string& text) {
        return namesOf(m_admin->GetAssociates(start, text));
    }
};

TEST_F(Associations, AnEmptyLeftRoleMakesAOneWayLinkThatDissociateTakesBack) {
    Object a = item("a");
    Object b = item("b");
    m_admin->Associate(a, "", b, "r");
    EXPECT_EQ(query(a, "r"), std::vector<std::string>{"b"});
    EXPECT_TRUE(query(b, "r").empty());
    m_admin->Dissociate(a, "", b, "r");
    EXPECT_TRUE(query(a, "r").empty());

    // The same pair twice: one entry each side, both roles changed and written.
    m_admin->Associate(a, "parent", b, "child");
    m_admin->StoreObj(a);
    m_admin->StoreObj(b);
    m_admin->Associate(a, "parent", b, "child");
    EXPECT_EQ(query(a, "child"), std::vector<std::string>{"b"});
    EXPECT_EQ(query(b, "parent"), std::vector<std::string>{"a"});
    // Neither object changed, but their roles did: both are written again.
    ASSERT_EQ(testing::runSqlite(m_file, "DELETE FROM Objects;"), 0);
    m_admin->StoreObj(a);
    m_admin->StoreObj(b);
    EXPECT_EQ(rows("select count(*) from Objects"), "2\n");
}

TEST_F(Associations, PathsTakeOneStepPerSegmentOrManyForAStarredOne) {
    // root -a-> m1 -b-> l1 -b-> l2 ; root -b-> x
    Object root = item("root");
    Object m1 = item("m1");
    Object l1 = item("l1");
    Object l2 = item("l2");
    Object x = item("x");
    m_admin->Associate(root, "up", m1, "a");
    m_admin->Associate(m1, "up", l1, "b");
    m_admin->Associate(l1, "up", l2, "b");
    m_admin->Associate(root, "up", x, "b");
    EXPECT_EQ(query(root, "a/b"), std::vector<std::string>{"l1"});
    EXPECT_EQ(query(root, "a//b"), (std::vector<std::string>{"l1", "l2"}));
    EXPECT_EQ(query(root, "//b"), std::vector<std::string>{"x"});
    EXPECT_EQ(query(l2, "//up"), (std::vector<std::string>{"l1", "m1", "root"}));
    EXPECT_TRUE(query(root, "nothing").empty());
    EXPECT_TRUE(query(root, "a/nothing").empty());
    EXPECT_EQ(raisedBy([&] { (void)m_admin->GetAssociates(root, ""); }).code,
              runTimeErrorCode(runtime_error::kSubscript));
}

TEST_F(Associations, FiltersAndTheFirstMatchReadNoMoreThanTheyNeed) {
    Object parent = item("parent");
    std::vector<Object> children;
    for (int i = 1; i <= 3; ++i) {
        children.push_back(item("c" + std::to_string(i), i));
        m_admin->Associate(parent, "parent", children.back(), "child", true);
    }
    EXPECT_EQ(query(parent, "child[Index = Count]"), std::vector<std::string>{"c3"});
    EXPECT_EQ(query(parent, "child[ Field(\"Size\") > 1 And Index < 3 ]"),
              std::vector<std::string>{"c2"});
    EXPECT_EQ(query(parent, "child[Classname = \"Item\"]").size(), 3U);

    // Written and read back, the first match is the only candidate read.
    const std::string oid = oidOf(parent);
    children.clear();
    parent.reset();
    m_admin->Disconnect();
    connect();
    parent = m_admin->GetObj(oid);
    const std::int32_t loads = calivox_sample::Item::loads();
    Object first = m_admin->GetAssociate(parent, "child");
    ASSERT_TRUE(first);
    EXPECT_EQ(sample(first).name(), "c1");
    EXPECT_EQ(calivox_sample::Item::loads(), loads + 1);
    EXPECT_EQ(m_admin->GetAssociate(parent, "none"), nullptr);
}

TEST_F(Associations, ACycleUnderAStarredRoleEndsWithEachObjectOnce) {
    Object a = item("a");
    Object b = item("b");
    m_admin->Associate(a, "", b, "child");
    m_admin->Associate(b, "", a, "child");
    EXPECT_EQ(query(a, "//child"), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(query(a, "child//child"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Associations, DependentsAreDestroyedWithTheirOwnerAndBackLinksGo) {
    Object a = item("a", 0, "{A}");
    Object b = item("b", 0, "{B}");
    Object keeper = item("keeper", 0, "{KEEP}");
    m_admin->Associate(a, "owner", b, "owned", true);
    m_admin->Associate(b, "owner", a, "owned", true); // each depends on the other
    m_admin->Associate(keeper, "watcher", a, "watched");
    for (const Object& o : {a, b, keeper})
        m_admin->StoreObj(o);
    m_admin->DestroyObj(Variant(a));
    EXPECT_TRUE(sample(a).destroyed());
    EXPECT_TRUE(sample(b).destroyed());
    EXPECT_FALSE(sample(keeper).destroyed());
    EXPECT_EQ(rows("select OID from Objects"), "{KEEP}\n");
    EXPECT_TRUE(query(keeper, "watched").empty()); // the back link went with it

    // A one-way partner destroyed meanwhile makes the query fail with 91.
    Object left = item("left");
    Object right = item("right", 0, "{R}");
    m_admin->Associate(left, "", right, "far");
    m_admin->DestroyObj(Variant("{R}"));
    EXPECT_EQ(raisedBy([&] { (void)m_admin->GetAssociates(left, "far"); }).code,
              runTimeErrorCode(runtime_error::kObjectNotSet));
    auto stranger = platform::makeCom<calivox_sample::Item>();
    EXPECT_EQ(raisedBy([&] { m_admin->Associate(left, "x", Object(stranger), "y"); }).code,
              runTimeErrorCode(runtime_error::kInvalidCall));
}

} // namespace
} // namespace calivox
