// Names, messages and the write-beside save shared by the stored configurations.
#include <automation/object-model/data-server-objects/configuration_store.h>

#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/data-server-objects/options_object.h>
#include <automation/object-model/tools/tools.h>

#include <automation/object-model/events/local_events.h>

#include <platform/base/answers.h>

#include <algorithm>

namespace kyr7vba {

// The flags are copied out once, so an option changed while a load is running does not alter the
// groups that load applies.
ConfigLoadOptions ReadConfigLoadOptions(const COptions& options) {
    using O = ostra::IOleOptions;
    ConfigLoadOptions flags;
    flags.objective = options.GetFlag<O::ConfigLoadObjective>();
    flags.frameSize = options.GetFlag<O::ConfigLoadFrameSize>();
    flags.speed = options.GetFlag<O::ConfigLoadSpeed>();
    flags.dataDepth = options.GetFlag<O::ConfigLoadDataDepth>();
    flags.scanDirection = options.GetFlag<O::ConfigLoadScanDirection>();
    flags.average = options.GetFlag<O::ConfigLoadAverage>();
    flags.pinholeDiameter = options.GetFlag<O::ConfigLoadPinholeDiameter>();
    flags.detectorGainAndOffset = options.GetFlag<O::ConfigLoadDetectorGainAndOffset>();
    flags.zoom = options.GetFlag<O::ConfigLoadZoom>();
    flags.rotationAndOffset = options.GetFlag<O::ConfigLoadRotationAndOffset>();
    return flags;
}

namespace {
bool IsControlCharacter(char c) {
    // Where char is signed, a byte such as 0xE4 would be negative and count as below 0x20, so
    // names with accented letters would be refused. As an unsigned byte it is 228 and passes.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}
} // namespace

bool AcceptConfigurationName(IServerUi& ui, std::string_view name) {
    if (name.empty()) {
        ShowError(ui, kNoNameText, 0);
        return false;
    }
    // Two dots are refused anywhere in the name, not just as a whole path part: "a..b" is refused,
    // "a.b" passes.
    const bool refused = name.find_first_of("\\/") != std::string_view::npos ||
                         name.find("..") != std::string_view::npos ||
                         std::any_of(name.begin(), name.end(), IsControlCharacter);
    if (refused)
        ShowStoreError(ui, kRefusedNameText, name);
    return !refused;
}

// The detail is appended to an owned string because a string_view need not end in a zero. The
// joined temporary lives until the call returns, which keeps the c_str() pointer valid for the
// box.
void ShowStoreError(IServerUi& ui, const char* text, std::string_view detail) {
    ShowError(ui, (std::string(text) + std::string(detail)).c_str(), 0);
}

bool AskStoreQuestion(IServerUi& ui, const char* text, std::string_view detail) {
    return AskQuestion(ui, (std::string(text) + std::string(detail)).c_str(), 0) == platform::IDYES;
}

// Compares case-sensitively and returns a view into the caller's `key`, valid only as long as that
// string. With a stored key "A\B", "A\B" gives the empty path, "A\B\C" gives "C", and "A\BC" gives
// nothing, since a backslash must follow the prefix.
std::optional<std::string_view> CKeyWriter::Below(std::string_view key) const {
    if (key == m_key)
        return std::string_view();
    // The size test has to come first: it keeps the index m_key.size() inside `key`.
    if (key.size() > m_key.size() && key.starts_with(m_key) && key[m_key.size()] == '\\')
        return key.substr(m_key.size() + 1);
    return std::nullopt;
}

void CKeyWriter::Text(const std::string& key, std::string_view name, const std::string& value) {
    const auto below = Below(key);
    // `!below` is tested first so that an empty optional is never dereferenced. m_failed stands
    // last, so an earlier failure stays recorded while later values are still offered to the
    // draft.
    m_failed = !below || !m_draft.SetString(*below, name, value) || m_failed;
}

void CKeyWriter::Long(const std::string& key, std::string_view name, std::int32_t value) {
    const auto below = Below(key);
    m_failed = !below || !m_draft.SetLong(*below, name, value) || m_failed;
}

void CKeyWriter::Double(const std::string& key, std::string_view name, double value) {
    const auto below = Below(key);
    m_failed = !below || !m_draft.SetDouble(*below, name, value) || m_failed;
}

bool SaveWhole(const ConfigurationContext& context, const std::string& key,
               const std::function<bool(CKeyWriter& writer, const std::string& key)>& write) {
    // All values collect in the writer's draft; the registry is not changed before ReplaceKeyWith.
    CKeyWriter writer(key);
    // A track or channel that could not be had ends the save without a message.
    if (!write(writer, key))
        return false;
    // One refused value is enough to skip ReplaceKeyWith, so an incomplete draft never replaces
    // the stored key. Both kinds of failure end in the same message.
    if (!writer.Failed() && context.registry->ReplaceKeyWith(key, writer.Draft()))
        return true;
    ShowStoreError(context.root->GetUi(), kCreateKeyErrorText, key);
    return false;
}

std::string SubkeyPath(std::string_view key, std::string_view name) {
    std::string path;
    // The extra 1 is for the backslash, so the three appends need a single allocation.
    path.reserve(key.size() + 1 + name.size());
    path.append(key).append(1, '\\').append(name);
    return path;
}

std::string StoredKey(std::string_view store, const std::string& name) {
    return SubkeyPath(store, name);
}

bool NameAccepted(const ConfigurationContext& context, const std::string& name) {
    // Usable() must come first because the name check dereferences the root. An unusable context
    // gives false without a message.
    return context.Usable() && AcceptConfigurationName(context.root->GetUi(), name);
}

bool MayWrite(const ConfigurationContext& context, const std::string& key,
              const std::string& name) {
    // The question appears only for a key that exists; a new one is written without asking.
    return !context.registry->ExistKey(key) ||
           AskStoreQuestion(context.root->GetUi(), kOverwriteText, name);
}

bool KeyMustExist(const ConfigurationContext& context, const std::string& key,
                  const std::string& name) {
    if (context.registry->ExistKey(key))
        return true;
    ShowStoreError(context.root->GetUi(), kMustExistText, name);
    return false;
}

bool DeleteStoredSetting(const ConfigurationContext& context, std::string_view store,
                         const std::string& name) {
    // The name is checked before a key is built from it: an empty name would give the store's own
    // path with a trailing backslash.
    if (!NameAccepted(context, name))
        return false;
    const std::string key = StoredKey(store, name);
    if (!context.registry->ExistKey(key))
        return true;
    IServerUi& ui = context.root->GetUi();
    if (!AskStoreQuestion(ui, kDeleteQuestionText, name))
        return false;
    if (context.registry->DeleteKey(key))
        return true;
    ShowStoreError(ui, kDeleteKeyErrorText, key);
    return false;
}

void AnnounceDataChanged(const ConfigurationContext& context) {
    ThrowLocalEvent(context.root->GetEvents(), enumEvent::eEventDataChanged);
}

} // namespace kyr7vba
