// The stored access password.
#include <automation/macro-host/dialogs/access_password.h>

#include <platform/registry/registry.h>

#include <QCryptographicHash>

#include <random>

namespace kyr7vba {

namespace {

constexpr std::string_view kScheme = "sha256$";
constexpr char kSeparator = '$';
constexpr char kHexDigits[] = "0123456789abcdef";

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

template <std::size_t N>
void AppendHex(std::string& text, const std::array<std::uint8_t, N>& bytes) {
    for (const std::uint8_t b : bytes) {
        text += kHexDigits[b >> 4];
        text += kHexDigits[b & 0xF];
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = AsciiLower(c);
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

template <std::size_t N>
bool ReadHex(std::string_view text, std::array<std::uint8_t, N>& bytes) {
    if (text.size() != 2 * N)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

// Compares every byte, so that the time taken tells nothing about where they differ.
bool SameDigest(const PasswordDigest& a, const PasswordDigest& b) {
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= unsigned(a[i] ^ b[i]);
    return difference == 0;
}

PasswordSalt SystemSalt() {
    std::random_device source;
    PasswordSalt salt{};
    for (std::uint8_t& b : salt)
        b = static_cast<std::uint8_t>(source());
    return salt;
}

} // namespace

PasswordDigest DigestOfPassword(const PasswordSalt& salt, std::string_view word) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(
        QByteArrayView(reinterpret_cast<const char*>(salt.data()), qsizetype(salt.size())));
    std::string lower(word);
    for (char& c : lower)
        c = AsciiLower(c);
    hash.addData(QByteArrayView(lower.data(), qsizetype(lower.size())));
    const QByteArray result = hash.result();
    PasswordDigest digest{};
    for (std::size_t i = 0; i < digest.size() && i < std::size_t(result.size()); ++i)
        digest[i] = static_cast<std::uint8_t>(result[qsizetype(i)]);
    return digest;
}

std::string EncodeStoredPassword(const StoredPassword& stored) {
    std::string text(kScheme);
    AppendHex(text, stored.salt);
    text += kSeparator;
    AppendHex(text, stored.digest);
    return text;
}

std::optional<StoredPassword> DecodeStoredPassword(std::string_view text) {
    if (!text.starts_with(kScheme))
        return std::nullopt;
    text.remove_prefix(kScheme.size());
    const std::size_t split = text.find(kSeparator);
    if (split == std::string_view::npos)
        return std::nullopt;
    StoredPassword stored;
    if (!ReadHex(text.substr(0, split), stored.salt) ||
        !ReadHex(text.substr(split + 1), stored.digest))
        return std::nullopt;
    return stored;
}

CAccessPassword::CAccessPassword(std::shared_ptr<platform::RegistryStore> store,
                                 std::function<PasswordSalt()> saltSource)
    : m_store(store ? std::move(store) : platform::RegistryStore::defaultStore()),
      m_saltSource(saltSource ? std::move(saltSource) : SystemSalt) {}

bool CAccessPassword::Matches(std::string_view word) const {
    auto key = platform::RegistryKey::open(m_store, platform::Hive::LocalMachine,
                                           kAccessPasswordKey, false);
    std::optional<std::string> text;
    if (key) {
        auto value = key->queryString(kAccessPasswordValue);
        if (value)
            text = std::move(*value);
        else if (key->valueType(kAccessPasswordValue))
            return false; // a value of another type is no password of ours
    }
    if (!text) {
        // Compared as digests like a stored word, so the comparison ignores case the same way.
        const PasswordSalt none{};
        return SameDigest(DigestOfPassword(none, word),
                          DigestOfPassword(none, kDefaultAccessPassword));
    }
    const auto stored = DecodeStoredPassword(*text);
    return stored && SameDigest(DigestOfPassword(stored->salt, word), stored->digest);
}

platform::Status CAccessPassword::Change(std::string_view current, std::string_view word,
                                         std::string_view repeated) const {
    if (!Matches(current))
        return platform::Status::failure(1, kPasswordMismatchText);
    if (word != repeated)
        return platform::Status::failure(1, kPasswordRepeatText);
    if (word.empty())
        return platform::Status::failure(1, kPasswordEmptyText);
    StoredPassword stored;
    stored.salt = m_saltSource();
    stored.digest = DigestOfPassword(stored.salt, word);
    auto key = platform::RegistryKey::open(m_store, platform::Hive::LocalMachine,
                                           kAccessPasswordKey, true);
    if (!key)
        return key.error();
    return key->setString(kAccessPasswordValue, EncodeStoredPassword(stored));
}

} // namespace kyr7vba
