// The stored configurations of the scan set-up in the user's registry: what every store takes
// from its caller, the names it accepts as key names, the texts it shows and the way it saves.
//
// A save gathers the whole configuration in memory and puts it in place of the stored one in
// one registry change, so that a save writes the settings once (one record of the settings'
// change log, whatever else they hold), a failed save leaves the old configuration as it was,
// and programs saving at the same time each store a complete configuration (the last one to
// save wins).
#pragma once

#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/tools/tools.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace kyr7vba {

class COptions;

inline constexpr const char* kNoNameText = "No name spezified.";
inline constexpr const char* kOverwriteText = "Overwrite this Configuration :\n";
inline constexpr const char* kDeleteKeyErrorText = "Error during delete key :\n";
inline constexpr const char* kCreateKeyErrorText = "Error during create key :\n";
inline constexpr const char* kMustExistText = "Configuration to load must exist :\n";
inline constexpr const char* kDeleteQuestionText = "Delete this Configuration:\n";
// Names become key names, so a name that would leave its store or break the key path is refused.
inline constexpr const char* kRefusedNameText =
    "A configuration name may not contain \"\\\", \"/\", \"..\" or control characters:\n";

// Which groups of stored values a load applies; the data server's options at the moment of the
// load.
struct ConfigLoadOptions {
    bool objective = false;
    bool frameSize = false;
    bool speed = false;
    bool dataDepth = false;
    bool scanDirection = false;
    bool average = false;
    bool pinholeDiameter = false;
    bool detectorGainAndOffset = false;
    bool zoom = false;
    bool rotationAndOffset = false;
};

// Every group off while the options are unbound.
ConfigLoadOptions ReadConfigLoadOptions(const COptions& options);

// What a store works on: the scan set-up root (current recording, hardware, messages, events),
// the registry and, for loads, the options and the macro host's FastTrackSwitch setting.
struct ConfigurationContext {
    std::shared_ptr<IKyrRoot> root;
    const CTools* registry = nullptr;
    ConfigLoadOptions options;
    // Stores the macro host's FastTrackSwitch setting; nothing when empty.
    std::function<void(std::int32_t)> setFastTrackSwitch;

    bool Usable() const { return root != nullptr && registry != nullptr; }
};

// Whether the name can be a configuration's key name; otherwise the error box says why (the
// empty name with "No name spezified.").
bool AcceptConfigurationName(IServerUi& ui, std::string_view name);

// Shows the error text followed by `detail`.
void ShowStoreError(IServerUi& ui, const char* text, std::string_view detail);
// Asks the question followed by `detail`; whether the answer was Yes.
bool AskStoreQuestion(IServerUi& ui, const char* text, std::string_view detail);

// The key `name` below `key`: the two joined by a backslash.
std::string SubkeyPath(std::string_view key, std::string_view name);
// The key of a stored setting: the store's key, a backslash and the name.
std::string StoredKey(std::string_view store, const std::string& name);
// A usable context and a name that can be a key name (else its error box).
bool NameAccepted(const ConfigurationContext& context, const std::string& name);
// Whether a save may go on: the key is new or the user agreed to overwrite it.
bool MayWrite(const ConfigurationContext& context, const std::string& key, const std::string& name);
// Whether the key of a setting to load exists; otherwise the error box names the setting.
bool KeyMustExist(const ConfigurationContext& context, const std::string& key,
                  const std::string& name);
// Deletes the stored setting after asking; true also when there is none, false when the user
// keeps it or the registry refuses.
bool DeleteStoredSetting(const ConfigurationContext& context, std::string_view store,
                         const std::string& name);
// One data change after a load changed the recording while announcements were off.
void AnnounceDataChanged(const ConfigurationContext& context);

// Gathers the values of one stored key and its subkeys (named by their whole path, which starts
// with the stored key's) and remembers whether any was refused.
class CKeyWriter {
public:
    explicit CKeyWriter(std::string key) : m_key(std::move(key)) {}
    void Text(const std::string& key, std::string_view name, const std::string& value);
    void Long(const std::string& key, std::string_view name, std::int32_t value);
    void Double(const std::string& key, std::string_view name, double value);
    // By the value's type: a text, a double or a 32-bit value.
    template <class T>
    void Value(const std::string& key, std::string_view name, const T& value) {
        if constexpr (std::is_same_v<T, std::string>)
            Text(key, name, value);
        else if constexpr (std::is_same_v<T, double>)
            Double(key, name, value);
        else
            Long(key, name, static_cast<std::int32_t>(value));
    }
    bool Failed() const { return m_failed; }
    const CKeyDraft& Draft() const { return m_draft; }

private:
    // The path below the stored key, or nothing for a key outside it.
    std::optional<std::string_view> Below(std::string_view key) const;

    std::string m_key;
    CKeyDraft m_draft;
    bool m_failed = false;
};

// A stored value read as the type `T` (a missing one as its empty value).
template <class T>
T ReadStored(const CTools& registry, const std::string& key, std::string_view name) {
    if constexpr (std::is_same_v<T, std::string>)
        return registry.GetString(key, name);
    else if constexpr (std::is_same_v<T, double>)
        return registry.GetDouble(key, name);
    else
        return static_cast<T>(registry.GetLong(key, name));
}

// Gathers a configuration with `write` (given the writer and `key`) and puts it in the place of
// the stored key `key` in one registry change when `write` succeeded and no value was refused.
// A registry that refuses the key or a value shows "Error during create key :\n" + key. False,
// with `key` untouched, on any failure.
bool SaveWhole(const ConfigurationContext& context, const std::string& key,
               const std::function<bool(CKeyWriter& writer, const std::string& key)>& write);

} // namespace kyr7vba
