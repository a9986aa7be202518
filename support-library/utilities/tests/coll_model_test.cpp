// The keyed collection against a plain reference (a vector of keys in order): random adds at
// every kind of place, removals (inside runs of colliding keys too), look-ups and sorting, with
// the slot table's invariants checked after every step.
#include <support-library/utilities/coll.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace calivox {
namespace {

using platform::Variant;

class Token : public platform::DispatchObject<Token> {
public:
    explicit Token(int id) : id(id) {}
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map("IToken", {});
        return map;
    }
    const int id;
};

int idOf(const Variant& item) {
    return static_cast<Token*>(item.object().get())->id;
}

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct Reference {
    std::vector<std::string> keys; // lower case, in position order
    std::vector<int> ids;
    bool sorted = false;

    std::int32_t indexOf(const std::string& key) const {
        const auto it = std::find(keys.begin(), keys.end(), key);
        return it == keys.end() ? -1 : static_cast<std::int32_t>(it - keys.begin()) + 1;
    }
    void insert(std::int32_t position, std::string key, int id) {
        keys.insert(keys.begin() + position - 1, std::move(key));
        ids.insert(ids.begin() + position - 1, id);
    }
    void erase(std::int32_t position) {
        keys.erase(keys.begin() + position - 1);
        ids.erase(ids.begin() + position - 1);
    }
    void sort() {
        std::vector<std::size_t> order(keys.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        Reference sortedCopy;
        for (std::size_t i : order) {
            sortedCopy.keys.push_back(keys[i]);
            sortedCopy.ids.push_back(ids[i]);
        }
        keys = std::move(sortedCopy.keys);
        ids = std::move(sortedCopy.ids);
    }
};

void expectSame(const cColl& c, const Reference& reference) {
    ASSERT_EQ(c.invariantProblem(), "");
    ASSERT_EQ(c.Count(), static_cast<std::int32_t>(reference.keys.size()));
}

TEST(KeyedCollectionModel, TenThousandRandomStepsAgreeWithTheReference) {
    for (const bool smallTable : {false, true}) {
        SCOPED_TRACE(smallTable ? "a small, crowded slot table" : "the default settings");
        std::mt19937 random(smallTable ? 20261 : 4711);
        cColl c;
        if (smallTable)
            c.SetMemory(20, 20, 1.5F); // many collisions and long probe runs
        Reference reference;
        int nextId = 0;
        const int pool = smallTable ? 120 : 2500;
        auto randomKey = [&] {
            std::string key = "Key" + std::to_string(random() % pool);
            if (random() % 2)
                key = lower(key);
            return key;
        };
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

        for (int step = 0; step < 10000; ++step) {
            const int count = c.Count();
            const int action = pick(100);
            if (action < 50) {
                const std::string key = randomKey();
                const std::string folded = lower(key);
                const int id = nextId++;
                const Variant item(platform::makeCom<Token>(id));
                const bool present = reference.indexOf(folded) > 0;
                if (present) {
                    // Replaced where it stands.
                    c.Add(item, key, Variant::missing(), Variant::missing(), true);
                    reference.ids[static_cast<std::size_t>(reference.indexOf(folded) - 1)] = id;
                } else if (reference.sorted) {
                    c.Add(item, key, Variant(std::int32_t{1}));
                    reference.keys.push_back(folded);
                    reference.ids.push_back(id);
                    reference.sort();
                } else {
                    const int place = pick(4);
                    const auto position = static_cast<std::int32_t>(pick(count + 1) + 1);
                    if (place == 0) {
                        c.Add(item, key);
                        reference.insert(count + 1, folded, id);
                    } else if (place == 1) {
                        c.Add(item, key, Variant(position));
                        reference.insert(position, folded, id);
                    } else if (place == 2) {
                        c.Add(item, key, Variant::missing(), Variant(position - 1));
                        reference.insert(position, folded, id);
                    } else if (count > 0) {
                        const std::int32_t at = pick(count) + 1;
                        const std::string before = reference.keys[static_cast<std::size_t>(at - 1)];
                        c.Add(item, key, Variant(before));
                        reference.insert(at, folded, id);
                    } else {
                        c.Add(item, key);
                        reference.insert(1, folded, id);
                    }
                }
            } else if (action < 80 && count > 0) {
                const std::int32_t at = pick(count) + 1;
                if (pick(2) == 0)
                    c.Remove(Variant(at));
                else
                    c.Remove(Variant(reference.keys[static_cast<std::size_t>(at - 1)]));
                reference.erase(at);
            } else if (action < 97) {
                const std::string key = lower(randomKey());
                const std::int32_t expected = reference.indexOf(key);
                ASSERT_EQ(c.Index(key), expected) << key;
                ASSERT_EQ(c.Exists(Variant(key)), expected > 0);
                if (expected > 0) {
                    ASSERT_EQ(idOf(c.Item(Variant(key))),
                              reference.ids[static_cast<std::size_t>(expected - 1)]);
                    ASSERT_EQ(c.Key(expected), key);
                }
                if (count > 0) {
                    const std::int32_t at = pick(count) + 1;
                    ASSERT_EQ(idOf(c.Item(Variant(at))),
                              reference.ids[static_cast<std::size_t>(at - 1)]);
                }
            } else {
                const bool sorted = !reference.sorted;
                c.SetSorted(sorted);
                if (sorted)
                    reference.sort();
                reference.sorted = sorted;
            }
            expectSame(c, reference);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        for (std::size_t i = 0; i < reference.keys.size(); ++i)
            ASSERT_EQ(c.Key(static_cast<std::int32_t>(i + 1)), reference.keys[i]);
    }
}

} // namespace
} // namespace calivox
