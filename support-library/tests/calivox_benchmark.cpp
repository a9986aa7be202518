// calivox_benchmark: the library's speed beside baselines measured in the same run, so that the
// ratios hold on a loaded machine. Each figure is the best of five rounds.
//   keyed collection: 100,000 Add and Item by key against std::unordered_map of the same
//   lower-cased keys, with the default settings (the collection is rebuilt every 1000 Adds as
//   it grows) and sized with SetMemory first.
#include <support-library/utilities/coll.h>

#include <platform/base/strings.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class Token : public platform::DispatchObject<Token> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map("IToken", {});
        return map;
    }
};

double bestSeconds(const std::function<void()>& round) {
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        const auto begin = Clock::now();
        round();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - begin).count());
    }
    return best;
}

void report(const char* what, double seconds, const char* baseline, double baseSeconds) {
    std::printf("%-44s %9.2f ms   %-36s %9.2f ms   ratio %.2f\n", what, seconds * 1e3, baseline,
                baseSeconds * 1e3, seconds / baseSeconds);
}

void keyedCollection() {
    constexpr int kItems = 100000;
    std::vector<std::string> keys;
    std::vector<std::string> lowerKeys;
    for (int i = 0; i < kItems; ++i) {
        keys.push_back("Item" + std::to_string(i * 7919 % 1000003) + "Key");
        lowerKeys.push_back(platform::toLowerAscii(keys.back()));
    }
    const platform::Variant item(platform::makeCom<Token>());
    const platform::ComPtr<platform::IUnknown> object = item.object();
    std::size_t found = 0;
    const double coll = bestSeconds([&] {
        calivox::cColl c;
        for (const std::string& key : keys)
            c.Add(item, key);
        for (const std::string& key : keys)
            found += c.Item(platform::Variant(key)).object() ? 1 : 0;
    });
    // A client that knows its size sets it first: no rebuilds while the collection grows.
    const double sized = bestSeconds([&] {
        calivox::cColl c;
        c.SetMemory(kItems);
        for (const std::string& key : keys)
            c.Add(item, key);
        for (const std::string& key : keys)
            found += c.Item(platform::Variant(key)).object() ? 1 : 0;
    });
    const double map = bestSeconds([&] {
        std::unordered_map<std::string, platform::ComPtr<platform::IUnknown>> m;
        for (const std::string& key : lowerKeys)
            m.emplace(key, object);
        for (const std::string& key : lowerKeys)
            found += m.find(key)->second ? 1 : 0;
    });
    report("cColl: 100,000 Add and Item by key", coll, "std::unordered_map, same keys", map);
    report("  the same after SetMemory 100000", sized, "std::unordered_map, same keys", map);
    if (found == 0)
        std::printf("(nothing found)\n");
}

} // namespace

int main() {
    keyedCollection();
    return 0;
}
