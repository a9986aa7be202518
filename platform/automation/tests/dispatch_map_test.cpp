// Tests of dispatch maps and the client helpers, on the sample class.
#include "sample_object.h"

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <array>

namespace platform {
namespace {

using sample::ISample;
using sample::Sample;

class DispatchMapTest : public ::testing::Test {
protected:
    ComPtr<Sample> m_sample = makeCom<Sample>();
    ComPtr<IDispatch> m_object = m_sample;

    Status invoke(DispId id, InvokeKind kind, std::vector<Variant> args,
                  Variant* result = nullptr) {
        return m_object->Invoke(id, kind, args, result);
    }
};

TEST(DispatchMapTable, HasUniqueIdsAndNamesAndEveryHandlerSet) {
    Status status = Sample::dispatchMap().validate();
    EXPECT_TRUE(status.ok()) << status.message();
}

TEST(DispatchMapTable, ValidateFindsDuplicatesMissingHandlersAndWrongSignatures) {
    static constexpr MemberInfo a{1, "Value", kMethod, VarType::I4};
    static constexpr MemberInfo b{1, "VALUE", kProperty, VarType::I4};
    const DispatchMap map("IBroken", {
                                         DispatchEntry(a),
                                         bind(b, [](Sample&) { return 1.0; }),
                                     });
    Status status = map.validate();
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.message().find("DISPID 1 used twice"), std::string::npos);
    EXPECT_NE(status.message().find("name VALUE used twice"), std::string::npos);
    EXPECT_NE(status.message().find("Value has no handler"), std::string::npos);
    EXPECT_NE(status.message().find("VALUE has no put handler"), std::string::npos);
    EXPECT_NE(status.message().find("does not match the declared result"), std::string::npos);
}

// An interface of three rows, and maps that serve it well and badly.
struct IRowed {
    static constexpr MemberInfo Count{1, "Count", kMethod, VarType::I4};
    static constexpr MemberInfo Item{
        2, "Item", kMethod, VarType::Dispatch, {variantAsPassed("IndexOrName")}};
    static constexpr MemberInfo Name{3, "Name", kMethod, VarType::Bstr};
    static constexpr std::array<const MemberInfo*, 3> kRows{&Count, &Item, &Name};
};
// The same DISPID with another result type: a row the map does not serve as declared.
constexpr MemberInfo kNameAsNumber{3, "Name", kMethod, VarType::I4};
constexpr MemberInfo kExtra{9, "Extra", kMethod, VarType::I4};

std::vector<DispatchEntry> rowedEntries() {
    return {bind<IRowed::Count>([](Sample&) { return std::int32_t{2}; }),
            bind<IRowed::Item>([](Sample&, const Variant& v) {
                // Answers an object only for an I4 passed by value.
                return v.vt() == static_cast<std::uint16_t>(VarType::I4)
                           ? ComPtr<IDispatch>(makeCom<Sample>())
                           : ComPtr<IDispatch>();
            }),
            bind<IRowed::Name>([](Sample&) { return std::string("rowed"); })};
}

TEST(DispatchMapTable, AMapBuiltForAnInterfaceServesEachRowExactlyOnce) {
    const DispatchMap map("IRowed", IRowed::kRows, rowedEntries());
    EXPECT_TRUE(map.validate().ok()) << map.validate().message();
    EXPECT_EQ(map.interfaceRows().size(), 3u);
}

TEST(DispatchMapTable, AMapMissingARowOrServingItDifferentlyIsRefused) {
    struct Case {
        const char* what;
        std::vector<DispatchEntry> entries;
        const char* problem;
    };
    std::vector<DispatchEntry> missing = rowedEntries();
    missing.pop_back();
    std::vector<DispatchEntry> retyped = rowedEntries();
    retyped.back() = bind<kNameAsNumber>([](Sample&) { return std::int32_t{0}; });
    std::vector<DispatchEntry> extra = rowedEntries();
    extra.push_back(bind<kExtra>([](Sample&) { return std::int32_t{0}; }));
    const std::vector<Case> cases = {
        {"a row left out", missing, "Name (DISPID 3) is not bound"},
        {"a row with another type", retyped, "Name is bound with another DISPID"},
        {"a member the interface lacks", extra, "Extra is not a row of the interface"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
#ifdef NDEBUG
        const DispatchMap map("IRowed", IRowed::kRows, c.entries);
        EXPECT_NE(map.validate().message().find(c.problem), std::string::npos)
            << map.validate().message();
#else
        // The death message is matched as a regular expression: the text's brackets are escaped.
        std::string pattern;
        for (const char ch : std::string(c.problem)) {
            if (ch == '(' || ch == ')')
                pattern += '\\';
            pattern += ch;
        }
        EXPECT_DEATH(DispatchMap("IRowed", IRowed::kRows, c.entries), pattern);
#endif
    }
}

TEST(DispatchMapTable, AnAsPassedVariantShowsWhetherTheCallerPassedAReference) {
    const DispatchMap map("IRowed", IRowed::kRows, rowedEntries());
    ComPtr<Sample> self = makeCom<Sample>();
    Variant i4(std::int32_t{0});
    std::vector<Variant> byValue{Variant(std::int32_t{0})};
    std::vector<Variant> byReference;
    byReference.push_back(Variant::byRef(i4)); // an initializer list would copy the value out
    Variant result;
    ASSERT_TRUE(map.invoke(*self, 2, kMethod, byValue, &result).ok());
    EXPECT_TRUE(result.toDispatch().valueOr(nullptr));
    ASSERT_TRUE(map.invoke(*self, 2, kMethod, byReference, &result).ok());
    EXPECT_FALSE(result.toDispatch().valueOr(nullptr));
}

TEST(DispatchMapTable, ListsMembersWithTheirTypesForTools) {
    const DispatchMap* info = makeCom<Sample>()->GetTypeInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->interfaceName(), "ISample");
    const DispatchEntry* add = info->find("ladd");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->info.result, VarType::I4);
    ASSERT_EQ(add->info.parameters().size(), 2u);
    EXPECT_STREQ(add->info.parameters()[1].name, "lB");
    EXPECT_TRUE(add->info.parameters()[1].optional);
}

TEST_F(DispatchMapTest, InvokesByDispidAndByNameInAnyCase) {
    Variant result;
    ASSERT_TRUE(
        invoke(ISample::lAdd.id, InvokeKind::Method, {Variant(2), Variant(3)}, &result).ok());
    EXPECT_EQ(result, Variant(5));
    for (const char* name : {"lAdd", "LADD", "ladd"}) {
        auto id = m_object->GetIDsOfNames(name);
        ASSERT_TRUE(id.ok()) << name;
        EXPECT_EQ(*id, 2);
    }
    auto byName = callByName(m_object, "LaDd", 1, "4");
    ASSERT_TRUE(byName.ok()) << byName.error().message;
    EXPECT_EQ(*byName, Variant(5));
}

TEST_F(DispatchMapTest, MissingOptionalArgumentsTakeTheirDefaults) {
    EXPECT_EQ(*callMethod(m_object, 2, 5), Variant(15)) << "trailing argument left out";
    EXPECT_EQ(*callMethod(m_object, 2, 5, Variant::missing()), Variant(15)) << "passed as missing";
    EXPECT_EQ(*callMethod(m_object, 5), Variant("missing")) << "a VARIANT without a default";
    EXPECT_EQ(*callMethod(m_object, 5, 1.5), Variant("R8"));
}

TEST_F(DispatchMapTest, ByReferenceArgumentsCarryOutputsBack) {
    Variant first;
    Variant second(7);
    Variant result;
    ASSERT_TRUE(invoke(ISample::bReadPair.id, InvokeKind::Method,
                       makeArgs(Variant::byRef(first), Variant::byRef(second)), &result)
                    .ok());
    EXPECT_EQ(result, Variant(std::int16_t{1}));
    EXPECT_EQ(first, Variant(42));
    EXPECT_EQ(second, Variant("second"));
}

TEST_F(DispatchMapTest, IndexedPropertiesTakeTheIndexThenTheValue) {
    ASSERT_TRUE(putProperty(m_object, ISample::dGain.id, 1, 0.5).ok());
    EXPECT_EQ(*getProperty(m_object, ISample::dGain.id, 1), Variant(0.5));
    EXPECT_EQ(*getProperty(m_object, ISample::dGain.id, 2), Variant(3.0));
    auto outside = getProperty(m_object, ISample::dGain.id, 9);
    ASSERT_FALSE(outside.ok());
    EXPECT_EQ(outside.error().code, sample::kSampleError);
    EXPECT_EQ(outside.error().message, "Sample: Gain request out of range");
}

TEST_F(DispatchMapTest, PlainPropertiesAreReadAndWritten) {
    ASSERT_TRUE(putProperty(m_object, ISample::strName.id, "renamed").ok());
    EXPECT_EQ(*getProperty(m_object, ISample::strName.id), Variant("renamed"));
    // A number assigned to a text property arrives as its text.
    ASSERT_TRUE(putProperty(m_object, ISample::strName.id, 1.5).ok());
    EXPECT_EQ(m_sample->getName(), "1.5");
}

struct DispatchFailure {
    const char* what;
    DispId id;
    InvokeKind kind;
    std::vector<Variant> args;
    HResult code;
    const char* inMessage;
};

TEST_F(DispatchMapTest, FailsWithTheDispatchErrorCodes) {
    const DispatchFailure cases[] = {
        {"unknown DISPID", 99, InvokeKind::Method, {}, DISP_E_MEMBERNOTFOUND, "99"},
        {"put on a read-only property",
         ISample::lCount.id,
         InvokeKind::PropertyPut,
         {Variant(1)},
         DISP_E_MEMBERNOTFOUND,
         "lCount"},
        {"property put on a method",
         ISample::lAdd.id,
         InvokeKind::PropertyPut,
         {Variant(1)},
         DISP_E_MEMBERNOTFOUND,
         "lAdd"},
        {"text where a number is declared",
         ISample::lAdd.id,
         InvokeKind::Method,
         {Variant(1), Variant("abc")},
         DISP_E_TYPEMISMATCH,
         "argument 2 (lB) of lAdd"},
        {"number too large",
         ISample::lAdd.id,
         InvokeKind::Method,
         {Variant(1e12)},
         DISP_E_OVERFLOW,
         "argument 1 (lA)"},
        {"too many arguments",
         ISample::lAdd.id,
         InvokeKind::Method,
         {Variant(1), Variant(2), Variant(3)},
         DISP_E_BADPARAMCOUNT,
         "lAdd takes 1 to 2, 3 given"},
        {"too few arguments",
         ISample::lAdd.id,
         InvokeKind::Method,
         {},
         DISP_E_BADPARAMCOUNT,
         "0 given"},
        {"required argument passed as missing",
         ISample::lAdd.id,
         InvokeKind::Method,
         {Variant::missing()},
         DISP_E_PARAMNOTOPTIONAL,
         "lA"},
        {"put without a value",
         ISample::strName.id,
         InvokeKind::PropertyPut,
         {},
         DISP_E_BADPARAMCOUNT,
         "strName"},
        {"member raises its own error",
         ISample::Fail.id,
         InvokeKind::Method,
         {Variant(0)},
         sample::kSampleError,
         "Sample failure"},
        {"handler throws std::exception",
         ISample::Fail.id,
         InvokeKind::Method,
         {Variant(1)},
         DISP_E_EXCEPTION,
         "Fail: disk on fire"},
        {"handler throws something else",
         ISample::Fail.id,
         InvokeKind::Method,
         {Variant(2)},
         E_UNEXPECTED,
         "Fail"},
    };
    for (const auto& c : cases) {
        Variant result(123);
        Status status = invoke(c.id, c.kind, c.args, &result);
        ASSERT_FALSE(status.ok()) << c.what;
        EXPECT_EQ(status.code(), c.code) << c.what << ": " << describeHResult(status.code());
        EXPECT_NE(status.message().find(c.inMessage), std::string::npos)
            << c.what << ": " << status.message();
    }
    auto unknown = m_object->GetIDsOfNames("NoSuchMember");
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().code, DISP_E_UNKNOWNNAME);
}

TEST_F(DispatchMapTest, AMethodCanBeReadAsAProperty) {
    EXPECT_EQ(*getProperty(m_object, ISample::lAdd.id, 1, 1), Variant(2));
    EXPECT_EQ(*callByName(m_object, "lCount"), Variant(3));
}

TEST_F(DispatchMapTest, ClientCallsByTheServersRowsWithTypedResults) {
    Expected<std::int32_t> sum = call<ISample::lAdd>(m_object, 4);
    ASSERT_TRUE(sum.ok());
    EXPECT_EQ(*sum, 14);
    EXPECT_TRUE(put<ISample::dGain>(m_object, 0, 2).ok()) << "an int literal sent as R8";
    EXPECT_EQ(*call<ISample::dGain>(m_object, 0), 2.0);

    DispatchClient client(m_object);
    Variant second;
    Variant first;
    Expected<std::int16_t> ok =
        client.call<ISample::bReadPair>(Variant::byRef(first), Variant::byRef(second));
    EXPECT_EQ(*ok, 1);
    EXPECT_EQ(second, Variant("second"));
    Status none = client.call<ISample::Fail>(0);
    EXPECT_EQ(none.code(), sample::kSampleError);
    auto bytes = client.call<ISample::vBytes>(4);
    ASSERT_TRUE(bytes.ok() && bytes->array());
    EXPECT_EQ(bytes->vt(), VT_ARRAY | static_cast<std::uint16_t>(VarType::UI1));
    EXPECT_EQ(bytes->array()->data<std::uint8_t>()[3], 3);

    DispatchClient nobody;
    EXPECT_EQ(nobody.call<ISample::lCount>().error().code, E_POINTER);
}

// An object whose default member (DISPID 0) gives a text.
struct IValued {
    static constexpr MemberInfo Value{DISPID_VALUE, "Value", kPropertyGet, VarType::Bstr};
};
class Valued : public DispatchObject<Valued> {
public:
    static const DispatchMap& dispatchMap() {
        static const DispatchMap map(
            "IValued", {bind(IValued::Value, [](Valued&) { return std::string("2.5"); })});
        return map;
    }
};

TEST_F(DispatchMapTest, AnObjectConvertsThroughItsDefaultMember) {
    auto valued = makeCom<Valued>();
    Variant object{valued};
    EXPECT_EQ(object.type(), VarType::Dispatch);
    EXPECT_DOUBLE_EQ(*object.toR8(), 2.5);
    EXPECT_EQ(valued->refCount(), 2u);
    EXPECT_EQ(Variant(m_object).toR8().error().code, DISP_E_TYPEMISMATCH) << "no default member";
}

TEST_F(DispatchMapTest, ReferenceCountsBalanceAcrossCalls) {
    const int before = Sample::liveCount();
    {
        auto other = makeCom<Sample>();
        Variant holder{ComPtr<IDispatch>(other)};
        EXPECT_EQ(other->refCount(), 2u);
        Variant copy = holder;
        EXPECT_EQ(other->refCount(), 3u);
        ASSERT_TRUE(call<ISample::bSetEventHandler>(m_object, other).ok());
        EXPECT_EQ(other->refCount(), 4u);
        EXPECT_EQ(Sample::liveCount(), before + 1);
    }
    EXPECT_EQ(Sample::liveCount(), before + 1) << "the sample's sink holds it";
    m_sample->events().unadvise();
    EXPECT_EQ(Sample::liveCount(), before);
    EXPECT_EQ(m_sample->refCount(), 2u);
}

} // namespace
} // namespace platform
