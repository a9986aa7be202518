// CTools: the server's per-user registry access below one settings root, and the stored
// window positions of its dialogs. Every subkey is appended to the root unchanged
// ("UI\Macros"). Failures show only in the result (FALSE, 0, 0.0 or the empty text); nothing
// raises.
//
// Texts of any length and subkeys with names of any length are written and read back whole.
// Numbers with a fraction are stored as text in exponent form with six digits after the point
// ("1.234568e-01"), in the C locale whatever the user's locale.
//
// The settings root is shared by every program of the suite, so a subkey never leaves it: one
// with an empty segment ("UI\\\\Macros", a leading or trailing backslash) or a ".." segment is
// refused by every operation, and the empty subkey (the root itself) is never deleted.
#pragma once

#include <platform/registry/registry.h>
#include <platform/registry/registry_draft.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kyr7vba {

// The settings root below HKEY_CURRENT_USER, ending in a backslash.
inline constexpr std::string_view kSettingsRoot = "Software\\Vebo Halmo Moru GmbH\\";
// The subkey of the dialogs' window positions; one key per window name below it.
inline constexpr std::string_view kWindowPositionKey = "UI\\WindowPositions";
// The user interface's other registry sections.
inline constexpr std::string_view kSettingKey = "UI\\Settings";
inline constexpr std::string_view kMacroButtonKey = "UI\\Macros";
// The macro buttons, numbered from 0.
inline constexpr std::int32_t kMacroButtonCount = 16;
inline constexpr std::string_view kDisplayKey = "UI\\Display";
inline constexpr std::string_view kMarkerKey = "UI\\Marker";
inline constexpr std::string_view kTimerKey = "UI\\Timer";
inline constexpr std::string_view kRecordConfigurationKey = "UI\\RecordSettings";
inline constexpr std::string_view kBleachConfigurationKey = "UI\\BleachSettings";

// Values for a key and its subkeys, kept in memory until CTools::ReplaceKeyWith puts them in
// place in one registry change. Subkeys are relative to that key ("" is the key itself) and
// follow the rules of CTools' subkeys; values are kept as CTools' setters keep them (the empty
// text is no value, a number with a fraction is exponent text).
class CKeyDraft {
public:
    bool CreateKey(std::string_view subKey);
    bool SetString(std::string_view subKey, std::string_view valueName, std::string_view text);
    bool SetLong(std::string_view subKey, std::string_view valueName, std::int32_t value);
    bool SetDouble(std::string_view subKey, std::string_view valueName, double value);
    const platform::RegistryDraft& Draft() const { return m_draft; }

private:
    platform::RegistryDraft m_draft;
};

class CTools {
public:
    // The default store unless another is given (tests).
    explicit CTools(std::shared_ptr<platform::RegistryStore> store = nullptr);

    // Keys. The readers and writers of values create their key when it is missing; these
    // open without creating.
    bool CreateKey(std::string_view subKey) const;
    bool ExistKey(std::string_view subKey) const;
    std::int32_t CountSubKeys(std::string_view subKey) const;
    std::string SubKeyName(std::int32_t index, std::string_view subKey) const;
    // Deletes the key and everything below it. The settings root itself is never deleted: an
    // empty subkey is refused.
    bool DeleteKey(std::string_view subKey) const;
    // Puts the draft in the place of `target` in one registry change: whatever `target` held is
    // gone afterwards, and a reader elsewhere sees the old or the new key, never a part. False,
    // with nothing changed, for the settings root itself or a subkey that would leave it.
    bool ReplaceKeyWith(std::string_view target, const CKeyDraft& draft) const;
    // Whether the key has a value of that name (any case); the key is not created.
    bool ExistValue(std::string_view subKey, std::string_view valueName) const;

    // Values. A missing value, a value of another type or a key that cannot be opened reads as
    // the empty text, 0 or 0.0. Writing the empty text deletes the value.
    std::string GetString(std::string_view subKey, std::string_view valueName) const;
    bool SetString(std::string_view subKey, std::string_view valueName,
                   std::string_view text) const;
    std::int32_t GetLong(std::string_view subKey, std::string_view valueName) const;
    bool SetLong(std::string_view subKey, std::string_view valueName, std::int32_t value) const;
    double GetDouble(std::string_view subKey, std::string_view valueName) const;
    bool SetDouble(std::string_view subKey, std::string_view valueName, double value) const;

    // "Top" and "Left" in screen pixels under kWindowPositionKey\<name>; 0 when missing.
    bool ReadWindowPosition(std::string_view windowName, std::int32_t& top,
                            std::int32_t& left) const;
    bool WriteWindowPosition(std::string_view windowName, std::int32_t top,
                             std::int32_t left) const;

    // The three texts of macro button n under kMacroButtonKey: its caption ("Macro<n>"), the
    // path of its macro project ("Macro<n>File") and the macro's name ("Macro<n>Name"). The
    // index is used as given. Writing the empty text deletes the value.
    std::string GetMacroButtonCaption(std::int32_t n) const;
    bool SetMacroButtonCaption(std::int32_t n, std::string_view text) const;
    std::string GetMacroButtonPath(std::int32_t n) const;
    bool SetMacroButtonPath(std::int32_t n, std::string_view text) const;
    std::string GetMacroButtonName(std::int32_t n) const;
    bool SetMacroButtonName(std::int32_t n, std::string_view text) const;
    // Deletes the button's three values.
    void DeleteMacroButton(std::int32_t n) const;

    // The user's home folder ($HOME); empty when it is not set.
    static std::string UserPath();
    // Whether the file exists and opens for reading (mode 0) or for reading and writing (mode
    // 1); a folder is no file, and a file without any write permission is read-only. The file
    // is closed again at once.
    static bool IsFileExist(std::string_view fileName, std::int16_t mode);

private:
    platform::Expected<platform::RegistryKey> Open(std::string_view subKey, bool create) const;

    std::shared_ptr<platform::RegistryStore> m_store;
};

} // namespace kyr7vba
