// The faces against the members this server is written to call: every listed member is on its
// interface's face under its kind, and the rows listed in full carry the DISPID, kind, result
// and argument types the serving program publishes.
#include "listed_members.h"

#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/client-wrappers/ostra_faces.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::MemberInfo;
using platform::VarType;
using test_support::kListedInterfaces;
using test_support::kListedRows;

// Compares by content, looking through the mavik faces before the ostra ones, so a name on both
// lists would give the mavik face. The pointer refers to the table's own entry, not a copy, and is
// null when no face has the name.
const ClientFace* faceNamed(std::string_view name) {
    for (const auto& faces :
         {std::span<const ClientFace>(kMavikFaces), std::span<const ClientFace>(kOstraFaces)})
        for (const ClientFace& face : faces)
            if (name == face.name)
                return &face;
    return nullptr;
}

// Returns the first row with the name. A second row of the same name would go unnoticed here,
// which is why the first test also compares the number of rows.
const MemberInfo* rowNamed(const ClientFace& face, std::string_view name) {
    for (const MemberInfo* row : face.rows)
        if (name == row->name)
            return row;
    return nullptr;
}

// Empty pieces are dropped, so "" gives no words and doubled separators do no harm. Splitting at
// commas leaves the blank after the comma in place: "long a, long b" gives "long a" and " long b".
std::vector<std::string> words(const char* text, char separator = ' ') {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (std::getline(in, word, separator))
        if (!word.empty())
            out.push_back(word);
    return out;
}

struct Spelled {
    VarType type;
    bool byRef;
};

Spelled typeOf(std::string spelled) {
    // A trailing star means by reference, except in "IDispatch*", where it belongs to the type.
    // "VARIANT*" becomes Variant by reference, while "IDispatch*" stays Dispatch by value.
    const bool byRef = spelled.ends_with('*') && spelled != "IDispatch*";
    if (byRef)
        spelled.pop_back();
    static const std::map<std::string, VarType> kTypes{
        {"none", VarType::Empty},          {"short", VarType::I2},        {"long", VarType::I4},
        {"double", VarType::R8},           {"string", VarType::Bstr},     {"BSTR", VarType::Bstr},
        {"IDispatch*", VarType::Dispatch}, {"VARIANT", VarType::Variant}, {"DATE", VarType::Date},
    };
    const auto it = kTypes.find(spelled);
    // The function has to return a value, so it can't use a fatal assertion. It records the
    // failure and hands back Empty, and the caller goes on with its comparisons.
    if (it == kTypes.end()) {
        ADD_FAILURE() << "unknown type spelling " << spelled;
        return {VarType::Empty, false};
    }
    return {it->second, byRef};
}

TEST(ClientFaces, EveryListedMemberIsOnItsFaceUnderItsKind) {
    // A missing face or member ends the whole test, because the checks after it dereference the
    // pointer. Wrong kinds and counts are only recorded, so one run can report several of them.
    for (const auto& listed : kListedInterfaces) {
        SCOPED_TRACE(listed.name);
        const ClientFace* face = faceNamed(listed.name);
        ASSERT_NE(face, nullptr) << "no face";
        std::set<std::string> expected;
        for (const std::string& name : words(listed.properties)) {
            expected.insert(name);
            const MemberInfo* row = rowNamed(*face, name);
            ASSERT_NE(row, nullptr) << name;
            EXPECT_EQ(row->kinds, platform::kProperty) << name << " is a plain property";
            EXPECT_EQ(row->paramCount, 0u) << name;
        }
        for (const std::string& name : words(listed.methods)) {
            expected.insert(name);
            const MemberInfo* row = rowNamed(*face, name);
            ASSERT_NE(row, nullptr) << name;
            // A property with arguments is listed among the methods: it is called like one.
            const bool indexedProperty =
                row->answers(platform::kPropertyGet) && row->paramCount > 0;
            EXPECT_TRUE(row->kinds == platform::kMethod || indexedProperty) << name;
        }
        // The loops above show that the listed names are on the face; this set shows that the face
        // has no others. A set hides repeats, hence the separate comparison with the row count.
        std::set<std::string> onFace;
        for (const MemberInfo* row : face->rows)
            onFace.insert(row->name);
        EXPECT_EQ(onFace, expected);
        EXPECT_EQ(face->rows.size(), expected.size()) << "a member twice on the face";
    }
}

TEST(ClientFaces, RowsListedInFullCarryThePublishedDispidKindAndTypes) {
    // A property listed once for get and once for put finds the same face row both times, so that
    // row has to answer both kinds.
    for (const auto& listed : kListedRows) {
        SCOPED_TRACE(std::string(listed.interfaceName) + "." + listed.member + " (" + listed.kind +
                     ")");
        const ClientFace* face = faceNamed(listed.interfaceName);
        ASSERT_NE(face, nullptr);
        const MemberInfo* row = rowNamed(*face, listed.member);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, listed.dispid);

        const std::string kind = listed.kind;
        std::vector<std::string> args = words(listed.arguments, ',');
        // A lone "none" stands for an empty argument list. Left in, it would count as one argument
        // of type Empty.
        if (args.size() == 1 && args[0] == "none")
            args.clear();
        if (kind == "method") {
            EXPECT_EQ(row->kinds, platform::kMethod);
            EXPECT_EQ(row->result, typeOf(listed.result).type);
        } else if (kind == "property get with arguments") {
            EXPECT_TRUE(row->answers(platform::kPropertyGet));
            EXPECT_EQ(row->result, typeOf(listed.result).type);
        } else if (kind == "property put with arguments") {
            EXPECT_TRUE(row->answers(platform::kPropertyPut));
            ASSERT_FALSE(args.empty());
            // The new value comes last and has the property's type.
            std::istringstream value(args.back());
            std::string valueType;
            value >> valueType;
            EXPECT_EQ(row->result, typeOf(valueType).type);
            // The row counts only the index arguments. For "long lWavelength, short new value" one
            // argument is left to compare with paramCount.
            args.pop_back();
        } else {
            ADD_FAILURE() << "unknown kind " << kind;
        }

        // Fatal because the loop below indexes the row's params by the listed count.
        ASSERT_EQ(row->paramCount, args.size());
        for (std::size_t i = 0; i < args.size(); ++i) {
            // Extraction skips the blank left by the comma split and stops before the argument's
            // name: " long* pKind" yields "long*", which is I4 by reference.
            std::istringstream arg(args[i]);
            std::string type;
            arg >> type;
            const Spelled spelled = typeOf(type);
            EXPECT_EQ(row->params[i].type, spelled.type) << "argument " << i;
            EXPECT_EQ(row->params[i].byRef, spelled.byRef) << "argument " << i;
        }
    }
}

} // namespace
} // namespace kyr7vba
