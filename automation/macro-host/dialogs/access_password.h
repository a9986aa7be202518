// CAccessPassword: the access password of the maintenance functions, a setting of the machine.
// It is kept as a salted SHA-256 digest of the word in ASCII lower case (the check ignores the
// case of letters A to Z), never as the word, under HKEY_LOCAL_MACHINE
// "Software\Vebo Halmo Moru GmbH\Kyr7Vba\Security", value "AccessPassword":
//
//   "sha256$" <salt: 32 hex digits> "$" <digest: 64 hex digits>
//
// No value means the default word. A value of any other form matches no word at all, so that a
// damaged setting never opens the lock with the well-known default (deleting the value does).
// Neither the word nor its digest is ever logged or shown.
#pragma once

#include <platform/base/result.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class RegistryStore;
}

namespace kyr7vba {

inline constexpr std::string_view kAccessPasswordKey =
    "Software\\Vebo Halmo Moru GmbH\\Kyr7Vba\\Security";
inline constexpr std::string_view kAccessPasswordValue = "AccessPassword";
inline constexpr std::string_view kDefaultAccessPassword = "Thimble";

inline constexpr const char* kPasswordMismatchText = "The current password is not correct.";
inline constexpr const char* kPasswordRepeatText = "The two new passwords differ.";
inline constexpr const char* kPasswordEmptyText = "The new password must not be empty.";

using PasswordSalt = std::array<std::uint8_t, 16>;
using PasswordDigest = std::array<std::uint8_t, 32>;

struct StoredPassword {
    PasswordSalt salt{};
    PasswordDigest digest{};
};

// The digest of the salt followed by the word in ASCII lower case.
PasswordDigest DigestOfPassword(const PasswordSalt& salt, std::string_view word);
std::string EncodeStoredPassword(const StoredPassword& stored);
// None for anything but the form above (hex digits in either case).
std::optional<StoredPassword> DecodeStoredPassword(std::string_view text);

class CAccessPassword {
public:
    // The default registry store unless another is given; fresh salt from the system's random
    // source unless another source is given (tests).
    explicit CAccessPassword(std::shared_ptr<platform::RegistryStore> store = nullptr,
                             std::function<PasswordSalt()> saltSource = {});

    bool Matches(std::string_view word) const;
    // Replaces the word after checking the current one; the reason (one of the texts above or
    // the registry's) when nothing was changed.
    platform::Status Change(std::string_view current, std::string_view word,
                            std::string_view repeated) const;

private:
    std::shared_ptr<platform::RegistryStore> m_store;
    std::function<PasswordSalt()> m_saltSource;
};

} // namespace kyr7vba
