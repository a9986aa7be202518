// Query filters in their closed host and the sorting of result sets: what an expression can
// reach, its errors and time limit, and sort keys with their directions and ties.
#include <support-library/interface/calivox_errors.h>
#include <support-library/object-store/library_objects.h>
#include <support-library/object-store/obj_query_filter.h>
#include <support-library/testing/expect_error.h>
#include <support-library/testing/store_fixture.h>

#include <platform/macro/compile_error.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calivox {
namespace {

using platform::Variant;
using testing::raisedBy;

// Stores one parent with four children and checks what a query or a sort makes of them. The tests
// put an expression into the brackets of a "child[...]" query through names, or hand sort keys to
// a role through sorted, and both helpers return the objects' names in result order. The order in
// which SetUp associates the children is the base for the Index values and for the order of ties.
// A child that is added or moved therefore changes most expected lists.
class QueryFilter : public testing::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        m_parent = item("parent");
        // Association order, name order and size order all differ here: c a b d, a b c d and c b a
        // d. The children c and b share size 2, so a sort by size alone has a tie to settle.
        for (const auto& [name, size] :
             {std::pair{"c", 2}, std::pair{"a", 5}, std::pair{"b", 2}, std::pair{"d", 9}}) {
            Object child = item(name, size);
            m_admin->Associate(m_parent, "parent", child, "child");
            m_children.push_back(child);
        }
    }
    std::vector<std::string> names(const std::string& query) {
        auto result = m_admin->GetAssociates(m_parent, query);
        std::vector<std::string> out;
        // Items of a result count from 1, so the last index is Count itself.
        for (std::int32_t i = 1; i <= result->Count(); ++i)
            out.push_back(sample(result->Item(Variant(i))).name());
        return out;
    }
    std::vector<std::string> sorted(const std::string& expression) {
        auto role = m_admin->GetAssociates(m_parent, "child");
        role->Sort(expression);
        std::vector<std::string> out;
        for (std::int32_t i = 1; i <= role->Count(); ++i)
            out.push_back(sample(role->Item(Variant(i))).name());
        return out;
    }

    Object m_parent;
    std::vector<Object> m_children;
};

TEST_F(QueryFilter, ExpressionsSeeTheCandidateThroughTheFiltersMembers) {
    struct Case {
        const char* expression;
        std::vector<std::string> names;
    };
    // Index is the candidate's place among the children, from 1. With "Size > 3 And Index < 3", a
    // passes with size 5 at place 2, while d has size 9 but stands at place 4. "Index = Count" is
    // 4 = 4 for d alone.
    const Case cases[] = {
        {"", {"c", "a", "b", "d"}},
        {"Classname = \"Item\"", {"c", "a", "b", "d"}},
        {"Classname = \"Other\"", {}},
        {"Field(\"Size\") > 3 And Index < 3", {"a"}},
        {"Object.Field(\"Name\") = \"b\"", {"b"}},
        {"Index = Count", {"d"}},
        {"Field(\"Size\") Mod 2", {"a", "d"}}, // non-zero is True
        {"Field(\"Nothing\") = Empty", {"c", "a", "b", "d"}},
        {"\"True\"", {"c", "a", "b", "d"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.expression);
        EXPECT_EQ(names(std::string("child[") + test.expression + "]"), test.names);
    }
}

TEST_F(QueryFilter, AnExpressionIsClosedInAndItsErrorsReachTheQuery) {
    struct Case {
        const char* expression;
        std::int32_t code;
    };
    const std::int32_t syntax = runTimeErrorCode(platform::macro::kCompileErrorCode);
    // The expression must be complete by itself: "1) + (2" would turn valid if it were merely
    // pasted between parentheses, and "1 : Debug.Print 2" carries a second statement. "abc" does
    // compile, and fails when its text has to become a Boolean.
    const Case cases[] = {
        {"CreateObject(\"Calivox.cColl\") Is Nothing", runTimeErrorCode(429)},
        {"Index =", syntax},
        {"1 : Debug.Print 2", syntax},
        {"1) + (2", syntax},
        {"\"abc\"", runTimeErrorCode(runtime_error::kTypeMismatch)},
        {"Len(String(2000000, \"x\")) > 0", runTimeErrorCode(7)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.expression);
        const auto raised =
            raisedBy([&] { (void)names(std::string("child[") + test.expression + "]"); });
        EXPECT_EQ(raised.code, test.code) << raised.description;
    }
    // A line break never reaches the engine.
    auto filter = platform::makeCom<cObjQueryFilter>();
    // Evaluate is called directly here, so the line break is tested without the query text around
    // it. Prepare comes first.
    filter->Prepare();
    EXPECT_EQ(raisedBy([&] { (void)filter->Evaluate("1\nMsgBox 2", m_parent, 1, nullptr); }).code,
              syntax);
}

TEST_F(QueryFilter, AFieldThatWaitsPastTheTimeLimitStopsTheQuery) {
    m_admin->setFilterTimeLimit(200);
    const auto raised = raisedBy([&] { (void)names("child[Field(\"Wait\") = 0]"); });
    EXPECT_EQ(raised.code, runTimeErrorCode(18)) << raised.description;
    // The same admin answers a further query, so a stopped filter does not spoil the next one.
    EXPECT_EQ(names("child[Field(\"Size\") = 9]"), std::vector<std::string>{"d"});
}

TEST_F(QueryFilter, SortingIsStableByItsKeysAndLoadsEachObjectOnce) {
    // Taken after SetUp has made the objects, so the later comparison covers just the sorts.
    const std::int32_t before = calivox_sample::Item::loads();
    EXPECT_EQ(sorted(""), (std::vector<std::string>{"c", "a", "b", "d"}));
    // After d with 9 and a with 5, the tie at size 2 keeps association order, c before b.
    EXPECT_EQ(sorted("Size desc"), (std::vector<std::string>{"d", "a", "c", "b"}));
    EXPECT_EQ(sorted("Size"), (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_EQ(sorted("Size ASC,Name DESC"), (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_EQ(sorted("Name"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(calivox_sample::Item::loads(), before); // all in memory: nothing read again

    // Objects without iObjQuery keep their order.
    EXPECT_EQ(cObjRole::CompareObjs(Object(platform::makeCom<LibraryObj>()), m_parent, {"+Size"}),
              1);
    // These are c and b, equal in size. The added "-Name" reverses c after b from 1 to -1, and an
    // unknown "+Nothing" counts as a tie, so "+Name" decides with 1.
    EXPECT_EQ(cObjRole::CompareObjs(m_children[0], m_children[2], {"+Size"}), 0);
    EXPECT_EQ(cObjRole::CompareObjs(m_children[0], m_children[2], {"+Size", "-Name"}), -1);
    EXPECT_EQ(cObjRole::CompareObjs(m_children[0], m_children[2], {"+Nothing", "+Name"}), 1);
}

} // namespace
} // namespace calivox
