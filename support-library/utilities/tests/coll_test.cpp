// The keyed collection's members as a client calls them: keys without case, insertion places,
// replacement in place, errors that change nothing, growth, sorting and enumeration.
#include <support-library/interface/calivox_errors.h>
#include <support-library/testing/expect_error.h>
#include <support-library/utilities/coll.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/variant_enumerator.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calivox {
namespace {

using platform::Variant;
using testing::raisedBy;

class Thing : public platform::DispatchObject<Thing> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map("IThing", {});
        return map;
    }
};

Variant newThing() {
    return Variant(platform::makeCom<Thing>());
}

std::vector<std::string> keysOf(const cColl& c) {
    std::vector<std::string> keys;
    for (std::int32_t p = 1; p <= c.Count(); ++p)
        keys.push_back(c.Key(p));
    return keys;
}

std::int32_t codeOf(int number) {
    return runTimeErrorCode(number);
}

TEST(KeyedCollection, ANewCollectionIsEmptyWithHighKeyZeroAndKeysAreStoredInLowerCase) {
    cColl c;
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.HighKey(), Variant("0"));
    const Variant item = newThing();
    c.Add(item, "Alpha");
    EXPECT_EQ(c.HighKey(), Variant("Alpha"));
    EXPECT_EQ(c.Key(1), "alpha");
    EXPECT_EQ(c.Item(Variant("ALPHA")).object().get(), item.object().get());
    EXPECT_TRUE(c.Exists(Variant("aLpHa")));
    EXPECT_EQ(c.Index("alpha"), 1);
    EXPECT_EQ(c.Index("beta"), -1);
    EXPECT_EQ(c.invariantProblem(), "");
}

TEST(KeyedCollection, KeysThatDifferOnlyInCaseAreOneKeyAndIgnoreIfPresentReplacesInPlace) {
    cColl c;
    c.Add(newThing(), "A");
    c.Add(newThing(), "B");
    EXPECT_EQ(raisedBy([&] { c.Add(newThing(), "a"); }).code, codeOf(runtime_error::kKeyPresent));
    EXPECT_EQ(c.Count(), 2);
    // Non-ASCII letters fold too.
    c.Add(newThing(), "Ärger");
    EXPECT_TRUE(c.Exists(Variant("äRGER")));

    const Variant replacement = newThing();
    c.Add(replacement, "a", Variant::missing(), Variant::missing(), true);
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Index("A"), 1);
    EXPECT_EQ(c.Item(Variant(std::int32_t{1})).object().get(), replacement.object().get());
    EXPECT_EQ(c.HighKey(), Variant("Ärger")); // a replacement leaves it
    EXPECT_EQ(c.invariantProblem(), "");
}

TEST(KeyedCollection, BeforeAndAfterPlaceNewItemsOrFailBeforeAnythingMoves) {
    struct Case {
        const char* what;
        Variant before;
        Variant after;
        std::vector<std::string> keys; // after adding "new" to "a", "b", "c"
        int error;
    };
    const Variant missing = Variant::missing();
    const Case cases[] = {
        {"no place appends", missing, missing, {"a", "b", "c", "new"}, 0},
        {"After Count appends", missing, Variant(std::int32_t{3}), {"a", "b", "c", "new"}, 0},
        {"Before Count + 1 appends", Variant(std::int32_t{4}), missing, {"a", "b", "c", "new"}, 0},
        {"Before 1 inserts first", Variant(std::int32_t{1}), missing, {"new", "a", "b", "c"}, 0},
        {"After 0 inserts first", missing, Variant(std::int32_t{0}), {"new", "a", "b", "c"}, 0},
        {"After a key", missing, Variant("B"), {"a", "b", "new", "c"}, 0},
        {"Before a key", Variant("b"), missing, {"a", "new", "b", "c"}, 0},
        {"a position is rounded half to even", Variant(2.5), missing, {"a", "new", "b", "c"}, 0},
        {"Before a missing key",
         Variant("zz"),
         missing,
         {"a", "b", "c"},
         runtime_error::kSubscript},
        {"After a missing key", missing, Variant("zz"), {"a", "b", "c"}, runtime_error::kSubscript},
        {"Before 0", Variant(std::int32_t{0}), missing, {"a", "b", "c"}, runtime_error::kSubscript},
        {"After Count + 1",
         missing,
         Variant(std::int32_t{4}),
         {"a", "b", "c"},
         runtime_error::kSubscript},
        {"Before and After",
         Variant(std::int32_t{1}),
         Variant(std::int32_t{1}),
         {"a", "b", "c"},
         runtime_error::kInvalidCall},
        {"a position that is no number",
         Variant::null(),
         missing,
         {"a", "b", "c"},
         runtime_error::kTypeMismatch},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        cColl c;
        for (const char* key : {"a", "b", "c"})
            c.Add(newThing(), key);
        const auto raised = raisedBy([&] { c.Add(newThing(), "new", test.before, test.after); });
        EXPECT_EQ(raised.code, test.error == 0 ? 0 : codeOf(test.error));
        EXPECT_EQ(keysOf(c), test.keys);
        for (const std::string& key : test.keys)
            EXPECT_EQ(c.Key(c.Index(key)), key);
        EXPECT_EQ(c.invariantProblem(), "");
    }
}

TEST(KeyedCollection, LookupsByKeyAndByPositionAndTheirErrors) {
    cColl c;
    const Variant one = newThing();
    const Variant two = newThing();
    c.Add(two, "2");
    c.Add(one, "1");
    // A string of digits is a key, a number a position.
    EXPECT_EQ(c.Item(Variant("1")).object().get(), one.object().get());
    EXPECT_EQ(c.Item(Variant(std::int32_t{1})).object().get(), two.object().get());
    EXPECT_EQ(c.Item(Variant(std::int16_t{2})).object().get(), one.object().get());

    struct Failure {
        const char* what;
        std::function<void()> call;
        int error;
    };
    const Failure failures[] = {
        {"Item of a missing key", [&] { (void)c.Item(Variant("3")); }, runtime_error::kInvalidCall},
        {"Item 0", [&] { (void)c.Item(Variant(std::int32_t{0})); }, runtime_error::kSubscript},
        {"Item Count + 1", [&] { (void)c.Item(Variant(std::int32_t{3})); },
         runtime_error::kSubscript},
        {"Key 0", [&] { (void)c.Key(0); }, runtime_error::kSubscript},
        {"Remove a missing key", [&] { c.Remove(Variant("x")); }, runtime_error::kInvalidCall},
        {"Remove position 3", [&] { c.Remove(Variant(std::int32_t{3})); },
         runtime_error::kSubscript},
        {"Add a value that is no object", [&] { c.Add(Variant(std::int32_t{5}), "five"); },
         runtime_error::kObjectRequired},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        EXPECT_EQ(raisedBy(failure.call).code, codeOf(failure.error));
    }
    // Exists never fails.
    for (const Variant& absent :
         {Variant(std::int32_t{0}), Variant(std::int32_t{4}), Variant("x"), Variant::null()})
        EXPECT_FALSE(c.Exists(absent));
    // A value that is no object fails after its key was entered, with no object under it.
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(Variant("five")).object(), nullptr);
    // Removing ignores what is missing when asked to.
    c.Remove(Variant("x"), true);
    c.Remove(Variant(std::int32_t{9}), true);
    EXPECT_EQ(c.Count(), 3);
    c.Add(Variant(platform::ComPtr<platform::IDispatch>()), "nothing"); // Nothing is an object
    EXPECT_EQ(c.Count(), 4);
}

TEST(KeyedCollection, RemovingTheLastItemResetsHighKey) {
    cColl c;
    c.Add(newThing(), "only");
    c.SetHighKey(Variant(std::int32_t{7}));
    c.Remove(Variant("ONLY"));
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.HighKey(), Variant("0"));
}

TEST(KeyedCollection, SetMemoryRaisesItsSettingsToTheirLimitsAndNeverDropsItems) {
    cColl c;
    c.SetMemory(5);
    EXPECT_EQ(c.numItms(), 20);
    EXPECT_EQ(c.allocChunk(), 20);
    EXPECT_FLOAT_EQ(c.fillRatio(), 1.5F);
    EXPECT_EQ(c.capacity(), 20);
    EXPECT_EQ(c.slotCount(), 31); // 30, made odd

    for (int i = 0; i < 50; ++i)
        c.Add(newThing(), "k" + std::to_string(i));
    EXPECT_EQ(c.capacity(), 60);
    c.SetMemory(25, 30, 3.0F); // below Count: the capacity stays large enough
    EXPECT_EQ(c.capacity(), 50);
    EXPECT_EQ(c.slotCount(), 151);
    EXPECT_EQ(c.Count(), 50);
    EXPECT_EQ(c.Index("k49"), 50);
    EXPECT_EQ(c.invariantProblem(), "");
}

TEST(KeyedCollection, TheThousandAndFirstAddGrowsByOneChunk) {
    cColl c;
    EXPECT_EQ(c.capacity(), 1000);
    EXPECT_EQ(c.slotCount(), 2001);
    for (int i = 1; i <= 1001; ++i)
        c.Add(newThing(), "key" + std::to_string(i));
    EXPECT_EQ(c.capacity(), 2000);
    EXPECT_EQ(c.slotCount(), 4001);
    for (int i = 1; i <= 1001; ++i)
        ASSERT_EQ(c.Index("KEY" + std::to_string(i)), i);
    EXPECT_EQ(c.invariantProblem(), "");
}

TEST(KeyedCollection, SortedKeepsKeysInOrderAndEnumerationFollows) {
    cColl c;
    std::vector<Variant> things;
    for (const char* key : {"delta", "Alpha", "charlie", "bravo"}) {
        things.push_back(newThing());
        c.Add(things.back(), key);
    }
    auto enumerated = [&] {
        std::vector<platform::IUnknown*> seen;
        auto e = platform::comCast<platform::IEnumVARIANT>(c.NewEnum());
        Variant item;
        while (e->Next(std::span<Variant>(&item, 1), nullptr) == platform::S_OK)
            seen.push_back(item.object().get());
        return seen;
    };
    EXPECT_EQ(enumerated().front(), things[0].object().get());
    c.SetSorted(true);
    EXPECT_EQ(keysOf(c), (std::vector<std::string>{"alpha", "bravo", "charlie", "delta"}));
    EXPECT_EQ(enumerated(), (std::vector<platform::IUnknown*>{
                                things[1].object().get(), things[3].object().get(),
                                things[2].object().get(), things[0].object().get()}));
    // Places asked for do not count while sorted.
    c.Add(newThing(), "Echo", Variant(std::int32_t{1}));
    c.Add(newThing(), "aa", Variant::missing(), Variant(std::int32_t{4}));
    EXPECT_EQ(keysOf(c),
              (std::vector<std::string>{"aa", "alpha", "bravo", "charlie", "delta", "echo"}));
    c.SetSorted(false);
    c.Add(newThing(), "a", Variant::missing(), Variant(std::int32_t{6}));
    EXPECT_EQ(c.Key(7), "a");
    EXPECT_EQ(c.invariantProblem(), "");
}

TEST(KeyedCollection, HashesCountSignedUtf16UnitsAndOnlyTheFirst256) {
    EXPECT_EQ(cColl::HashKey("a"), 114);
    EXPECT_EQ(cColl::HashKey("ab"), 326);
    EXPECT_EQ(cColl::HashKey(""), 17);
    EXPECT_EQ(cColl::HashKey("\xEF\xBF\xBF"), -1 + 17); // U+FFFF reads as -1
    std::string longKey;
    for (int i = 0; i < 300; ++i)
        longKey += static_cast<char>('a' + i % 26);
    std::string other256 = longKey.substr(0, 256);
    other256.back() = '#';
    EXPECT_EQ(cColl::HashKey(longKey), cColl::HashKey(longKey.substr(0, 256)));
    EXPECT_NE(cColl::HashKey(longKey.substr(0, 256)), cColl::HashKey(other256));
    // A negative hash still finds a slot; a key beyond U+FFFF counts two units.
    cColl c;
    for (const char* key : {"\xEF\xBF\xBF", "\xE8\x80\x80", "", "\xF0\x9F\x98\x80"})
        c.Add(newThing(), key);
    EXPECT_EQ(c.Index("\xEF\xBF\xBF"), 1);
    EXPECT_EQ(c.hashOf(1), 16); // U+FFFF reads as -1
    EXPECT_EQ(c.hashOf(2), -32768 + 17);
    EXPECT_EQ(c.Index(""), 3);
    EXPECT_EQ(c.Index("\xF0\x9F\x98\x80"), 4);
    EXPECT_EQ(c.invariantProblem(), "");
}

TEST(KeyedCollection, ItsDispatchTableBindsEveryRow) {
    EXPECT_TRUE(cColl::dispatchMap().validate().ok()) << cColl::dispatchMap().validate().message();
}

} // namespace
} // namespace calivox
