// calivox_benchmark: the library's speed beside baselines measured in the same run, so that the
// ratios hold on a loaded machine. Each figure is the best of five rounds.
//   keyed collection: 100,000 Add and Item by key against std::unordered_map of the same
//   lower-cased keys, with the default settings (the collection grows by a chunk every 1000
//   Adds) and sized with SetMemory first.
//   object table: 10,000 StoreObj of 200-byte contents against the same rows inserted by plain
//   prepared SQLite statements, one transaction each.
//   object store: 10,000 sample objects created and written by Disconnect against their
//   content and mirror rows inserted by plain prepared SQLite statements, one transaction each.
//   registry: 10,000 reads of REG_SZ values through cRegistry.Value against
//   RegistryKey::queryString of the same values, each read opening its key.
// The windows classes' figures follow (windows_benchmark.cpp), on an offscreen application.
// Arguments choose figures by name (collection, registry, table, store, windows); none runs all.
#include "benchmark_report.h"

#include <support-library/object-store/obj_admin.h>
#include <support-library/object-store/obj_db.h>
#include <support-library/object-store/property_bag.h>
#include <support-library/testing/sample-objects/sample_item.h>
#include <support-library/utilities/coll.h>
#include <support-library/windows/registry.h>

#include <platform/registry/registry.h>

#include <platform/base/strings.h>

#include <sqlite3.h>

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

using calivox::benchmark::bestSeconds;
using calivox::benchmark::report;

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

// A store database in a folder of its own, made with the library's schema.
struct StoreFile {
    StoreFile() {
        std::string pattern = "/tmp/calivox-benchmark-XXXXXX";
        folder = ::mkdtemp(pattern.data());
    }
    ~StoreFile() { std::filesystem::remove_all(folder); }
    std::string make(const std::string& name) const {
        const std::string path = folder + "/" + name;
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return path;
    }
    static constexpr const char* kSchema =
        "CREATE TABLE [Objects] ([OID] TEXT COLLATE NOCASE NOT NULL, [Version] BYTE NOT NULL "
        "CHECK ([Version] BETWEEN 0 AND 255), [content] LONGBINARY, CONSTRAINT [PrimaryKey] "
        "PRIMARY KEY ([OID], [Version]));"
        "CREATE TABLE [Items] ([ItemOID] TEXT COLLATE NOCASE PRIMARY KEY, [Name] TEXT, "
        "[Size] INTEGER);";
    std::string folder;
};

void objectTable() {
    constexpr int kObjects = 10000;
    StoreFile files;
    const std::vector<std::uint8_t> content(200, 0x5A);
    std::vector<std::string> oids;
    for (int i = 0; i < kObjects; ++i)
        oids.push_back("{OBJECT-" + std::to_string(i) + "}");
    auto round = [&](auto&& body) {
        double best = 1e300;
        for (int i = 0; i < 3; ++i) {
            const std::string path = files.make("store.db");
            const auto begin = Clock::now();
            body(path);
            best = std::min(best, std::chrono::duration<double>(Clock::now() - begin).count());
        }
        return best;
    };
    const double store = round([&](const std::string& path) {
        auto db = platform::makeCom<calivox::cObjDB>();
        db->Connect(path);
        for (const std::string& oid : oids)
            db->StoreObj(oid, content);
        db->Disconnect();
    });
    const double plain = round([&](const std::string& path) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Objects (OID, Version, content) VALUES (?, 0, ?)", -1,
                           &insert, nullptr);
        for (const std::string& oid : oids) {
            sqlite3_bind_text(insert, 1, oid.c_str(), static_cast<int>(oid.size()), SQLITE_STATIC);
            sqlite3_bind_blob(insert, 2, content.data(), static_cast<int>(content.size()),
                              SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_close(db);
    });
    report("cObjDB: 10,000 StoreObj of 200 bytes", store, "prepared INSERT, one transaction each",
           plain);
}

void objectStore() {
    constexpr int kObjects = 10000;
    StoreFile files;
    (void)calivox_sample::registerSampleClasses(platform::classRegistry());
    std::vector<std::string> oids;
    for (int i = 0; i < kObjects; ++i)
        oids.push_back("{ITEM-" + std::to_string(i) + "}");
    // The contents the store writes for one object, for the plain inserts.
    std::vector<std::uint8_t> content;
    {
        auto bag = platform::makeCom<calivox::PropertyBag>();
        bag->WriteProperty("Name", platform::Variant("item name"));
        bag->WriteProperty("Size", platform::Variant(std::int32_t{7}));
        bag->WriteProperty("_ProgID", platform::Variant(calivox_sample::kItemProgId));
        bag->WriteProperty("_Version", platform::Variant(std::uint8_t{0}));
        content = bag->Contents();
    }
    auto timed = [&](auto&& body) {
        const std::string path = files.make("objects.db");
        const auto begin = Clock::now();
        body(path);
        return std::chrono::duration<double>(Clock::now() - begin).count();
    };
    const double store = timed([&](const std::string& path) {
        auto admin = platform::makeCom<calivox::cObjAdmin>();
        admin->Connect(path);
        std::vector<calivox::cObjAdmin::Object> held;
        for (const std::string& oid : oids) {
            held.push_back(admin->CreateObj(platform::Variant(calivox_sample::kItemProgId), oid));
            auto* item = dynamic_cast<calivox_sample::Item*>(held.back().get());
            item->setName("item name");
            item->setSize(7);
        }
        admin->Disconnect();
    });
    const double plain = timed([&](const std::string& path) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* object = nullptr;
        sqlite3_stmt* mirror = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Objects (OID, Version, content) VALUES (?, 0, ?)", -1,
                           &object, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO Items (ItemOID, Name, Size) VALUES (?, ?, ?)", -1,
                           &mirror, nullptr);
        for (const std::string& oid : oids) {
            sqlite3_bind_text(object, 1, oid.c_str(), static_cast<int>(oid.size()), SQLITE_STATIC);
            sqlite3_bind_blob(object, 2, content.data(), static_cast<int>(content.size()),
                              SQLITE_STATIC);
            sqlite3_step(object);
            sqlite3_reset(object);
            sqlite3_bind_text(mirror, 1, oid.c_str(), static_cast<int>(oid.size()), SQLITE_STATIC);
            sqlite3_bind_text(mirror, 2, "item name", -1, SQLITE_STATIC);
            sqlite3_bind_int(mirror, 3, 7);
            sqlite3_step(mirror);
            sqlite3_reset(mirror);
        }
        sqlite3_finalize(object);
        sqlite3_finalize(mirror);
        sqlite3_close(db);
    });
    report("cObjAdmin: 10,000 objects written by Disconnect", store,
           "prepared INSERTs, one transaction each", plain);
}

void registryReads() {
    constexpr int kReads = 10000;
    constexpr int kValues = 100;
    StoreFile folder;
    auto store = std::make_shared<platform::RegistryStore>(folder.folder);
    const std::string path = "Software\\Kyr\\Benchmark";
    {
        auto key = platform::RegistryKey::open(store, platform::Hive::CurrentUser, path, true);
        for (int i = 0; i < kValues; ++i)
            (void)key->setString("value" + std::to_string(i), "text of value " + std::to_string(i));
    }
    std::vector<std::string> names;
    for (int i = 0; i < kValues; ++i)
        names.push_back("value" + std::to_string(i));
    std::size_t length = 0;
    const double library = bestSeconds([&] {
        calivox::cRegistry reg(store);
        reg.SetClassKey(calivox::cRegistry::HKEY_CURRENT_USER);
        reg.SetSectionKey(path);
        for (int i = 0; i < kReads; ++i) {
            reg.SetValueKey(names[static_cast<std::size_t>(i % kValues)]);
            length += reg.Value().stringValue().size();
        }
    });
    const double direct = bestSeconds([&] {
        for (int i = 0; i < kReads; ++i) {
            auto key = platform::RegistryKey::open(store, platform::Hive::CurrentUser, path, false);
            length +=
                key->queryString(names[static_cast<std::size_t>(i % kValues)]).valueOr("").size();
        }
    });
    report("cRegistry: 10,000 Value reads of REG_SZ", library, "RegistryKey::queryString", direct);
    if (length == 0)
        std::printf("(nothing read)\n");
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure shows as it is measured
    const std::vector<std::string> chosen(argv + 1, argv + argc);
    const auto wanted = [&](const char* name) {
        return chosen.empty() || std::ranges::find(chosen, name) != chosen.end();
    };
    if (wanted("collection"))
        keyedCollection();
    if (wanted("registry"))
        registryReads();
    if (wanted("table"))
        objectTable();
    if (wanted("store"))
        objectStore();
    if (wanted("windows")) {
        int qtArgc = 1;
        calivox::benchmark::windowsFigures(qtArgc, argv);
    }
    if (wanted("popup")) {
        int qtArgc = 1;
        calivox::benchmark::popupMenuFigures(qtArgc, argv);
    }
    return 0;
}
