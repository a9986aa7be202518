// The registry of compiled-in schemas.
#include <platform/database/schema_registry.h>

#include <platform/database/jet_errors.h>

#include <map>
#include <mutex>

namespace platform {

namespace {

// Keeps one process-wide map from schema name to schema text, guarded by a single mutex.
// Registration fills the map, and a look-up returns a view of the registered characters or an
// error when the name is absent or in conflict. Creating a database goes through that same look-up
// first, so it stops with the same errors before Database::create is called.
struct Entry {
    std::string_view text;
    bool conflict = false;
};

struct Registry {
    std::mutex mutex;
    // The map owns its copies of the names, while an Entry only views its text. The transparent
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, Entry, std::less<>> entries;
};

Registry& registry() {
    // Never destroyed: libraries register while loading and may look up while unloading.
    static Registry* r = new Registry;
    return *r;
}

} // namespace

void registerEmbeddedSchema(const char* name, const char* text, std::size_t size) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::string_view body(text, size);
    // try_emplace leaves an existing entry untouched, so registering the same text again changes
    // nothing.
    auto [it, inserted] = r.entries.try_emplace(name, Entry{body});
    if (!inserted && it->second.text != body)
        it->second.conflict = true;
}

Expected<std::string_view> embeddedSchema(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.entries.find(name);
    if (it == r.entries.end())
        return jetError(kJetItemNotFound, "No schema named '" + std::string(name) +
                                              "' is compiled into the program.");
    if (it->second.conflict)
        return jetError(kJetInvalidOperation,
                        "Two different schemas are compiled in as '" + std::string(name) + "'.");
    return it->second.text;
}

// Names come back in the map's sorted order, including those marked as conflicting, for which
// embeddedSchema returns an error.
std::vector<std::string> embeddedSchemaNames() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const auto& [name, _] : r.entries)
        names.push_back(name);
    return names;
}

Status createDatabaseFromSchema(const std::filesystem::path& path, std::string_view schemaName,
                                ReplaceExisting replace) {
    auto text = embeddedSchema(schemaName);
    if (!text)
        return text.error();
    return Database::create(path, *text, replace);
}

} // namespace platform
