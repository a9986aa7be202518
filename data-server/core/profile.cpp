// The data server's per-user settings in the registry.
#include <data-server/core/profile.h>

#include <data-server/core/heap_strings.h>
#include <data-server/core/safe_string.h>

#include <platform/base/cformat.h>
#include <platform/registry/registry.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace ostra {

namespace {

// Stores each setting as a string in the registry key of its section, below ProfileRootKey. Reads
// of every type go through readString and writes through writeString; numbers are parsed and
// formatted around them. Both ask currentStore for the store at each call, so a store given to
// SetProfileStore takes effect with the next access. The lock guards only the pointer to the
// store, not the registry access itself.
struct ProfileStore {
    std::mutex lock;
    std::shared_ptr<platform::RegistryStore> store;
};

// Built at the first call, so it can be used however early a setting is read.
ProfileStore& profileStore() {
    static ProfileStore state;
    return state;
}

std::shared_ptr<platform::RegistryStore> currentStore() {
    ProfileStore& state = profileStore();
    std::lock_guard guard(state.lock);
    // The caller gets a reference of its own: a store replaced by another thread meanwhile lives
    // until this access is over.
    return state.store ? state.store : platform::RegistryStore::defaultStore();
}

std::string sectionPath(const char* section) {
    return std::string(ProfileRootKey()) + "\\" + section;
}

std::optional<std::string> readString(const char* section, const char* key) {
    // An empty section is refused too: its path would end in a bare backslash.
    if (!section || !key || !*section)
        return std::nullopt;
    auto opened = platform::RegistryKey::open(currentStore(), platform::Hive::CurrentUser,
                                              sectionPath(section), false);
    if (!opened)
        return std::nullopt;
    auto value = opened->queryString(key);
    if (!value)
        return std::nullopt;
    return std::move(value).value();
}

bool writeString(const char* section, const char* key, std::string_view text) {
    if (!section || !key || !*section)
        return false;
    auto opened = platform::RegistryKey::open(currentStore(), platform::Hive::CurrentUser,
                                              sectionPath(section), true);
    return opened && opened->setString(key, text).ok();
}

// The number at the start of the text, as scanf's %ld and %lf read it.
template <class T>
std::optional<T> leadingProfileNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r')))
        ++pos;
    // std::from_chars takes neither leading white space nor a plus sign, so both are passed over
    // by hand.
    if (pos < text.size() && text[pos] == '+')
        ++pos;
    T value{};
    const auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    // A number too large for T fails here as well, and the caller then uses its default.
    if (error != std::errc())
        return std::nullopt;
    return value;
}

} // namespace

const char* ProfileRootKey() {
    // Kept in a static string, so the returned pointer stays valid for later calls.
    static const std::string root =
        std::string("Software\\") + kProfileMakerKey + "\\" + kProfileApplicationKey;
    return root.c_str();
}

std::shared_ptr<platform::RegistryStore> GetProfileStore() {
    return currentStore();
}

void SetProfileStore(std::shared_ptr<platform::RegistryStore> store) {
    ProfileStore& state = profileStore();
    std::lock_guard guard(state.lock);
    state.store = std::move(store);
}

bool GetProfileStringValue(CSafeString& out, const char* section, const char* key,
                           const char* defaultValue) {
    const auto value = readString(section, key);
    if (!value) {
        out.Assign(defaultValue ? defaultValue : "");
        return false;
    }
    // The result is that of the assignment: false is possible for a value that was read.
    return out.Assign(std::string_view(*value));
}

char* GetProfileStringAlloc(const char* section, const char* key, const char* defaultValue) {
    const auto value = readString(section, key);
    if (value)
        return DuplicateString(value->c_str());
    return DuplicateString(defaultValue ? defaultValue : "");
}

bool WriteProfileStringValue(const char* section, const char* key, const char* text) {
    return writeString(section, key, text ? text : "");
}

std::int32_t GetProfileLong(const char* section, const char* key, std::int32_t defaultValue,
                            std::int32_t minimum, std::int32_t maximum) {
    const auto text = readString(section, key);
    // Read with 64 bits, so that a number beyond 32 bits is still limited and not lost:
    // "99999999999" with a maximum of 100 gives 100.
    const auto value = text ? leadingProfileNumber<std::int64_t>(*text) : std::nullopt;
    if (!value)
        return defaultValue;
    std::int64_t result = *value;
    if (result < minimum)
        result = minimum;
    // Checked last, so the maximum wins if the two limits are the wrong way round.
    if (result > maximum)
        result = maximum;
    return static_cast<std::int32_t>(result);
}

bool WriteProfileLong(const char* section, const char* key, std::int32_t value) {
    return writeString(section, key, platform::formatC("%ld", static_cast<long>(value)));
}

double GetProfileDouble(const char* section, const char* key, double defaultValue, double minimum,
                        double maximum) {
    const auto text = readString(section, key);
    const auto value = text ? leadingProfileNumber<double>(*text) : std::nullopt;
    // "nan" reads as a number, but one that lies in no range.
    if (!value || std::isnan(*value))
        return defaultValue;
    // "inf" reads as a number and ends at the maximum, while "1e999" does not fit a double and
    // gives the default.
    double result = *value;
    if (result < minimum)
        result = minimum;
    if (result > maximum)
        result = maximum;
    return result;
}

bool WriteProfileDouble(const char* section, const char* key, double value,
                        std::int32_t precision) {
    const std::string text = platform::formatC("%.*lf", static_cast<int>(precision), value);
    // Nothing is stored then. 1e50 without decimals has 51 digits and is refused.
    if (text.size() > 49)
        return false;
    return writeString(section, key, text);
}

} // namespace ostra
