// Key path validation and name folding.
#include <platform/registry/key_path.h>

#include <platform/base/codepage.h>
#include <platform/registry/registry_errors.h>

#include <algorithm>

namespace platform::internal {
namespace {

constexpr std::size_t maxKeyNameLength = 255;

// Decodes one code point of well-formed UTF-8; malformed bytes are returned one by one so
// that folding never loses them.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || pos + extra >= text.size()) {
        ++pos;
        return lead;
    }
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return lead;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

char32_t foldCodePoint(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') {
        return cp - 0x20;
    }
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) {
        return cp - 0x20;
    }
    switch (cp) {
    case 0xFF:
        return 0x178; // ÿ -> Ÿ
    case 0x161:
        return 0x160; // š -> Š
    case 0x153:
        return 0x152; // œ -> Œ
    case 0x17E:
        return 0x17D; // ž -> Ž
    default:
        return cp;
    }
}

bool hasControlCharacter(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = nextCodePoint(utf8, pos);
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
            return true;
        }
    }
    return false;
}

Status keyPathInvalid(std::string message) {
    return Status::failure(registry_error::invalidParameter, std::move(message));
}

} // namespace

std::string foldName(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char ascii = utf8[pos];
        if (static_cast<unsigned char>(ascii) < 0x80) {
            out.push_back(ascii >= 'a' && ascii <= 'z' ? static_cast<char>(ascii - 0x20) : ascii);
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t cp = nextCodePoint(utf8, pos);
        if (pos - start == 1 && cp >= 0x80) {
            out.push_back(utf8[start]); // a malformed byte stays as it is
            continue;
        }
        appendUtf8(out, foldCodePoint(cp));
    }
    return out;
}

bool fitsCodePage(std::string_view utf8) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii || (isValidUtf8(utf8) && cp1252ToUtf8(utf8ToCp1252(utf8)) == utf8);
}

Expected<std::vector<std::string>> splitKeyPath(std::string_view path) {
    std::vector<std::string> components;
    if (path.empty()) {
        return components;
    }
    std::string_view rest = path;
    if (rest.back() == '\\') {
        rest.remove_suffix(1);
    }
    const auto refuse = [&](std::string_view why) -> Error {
        return Error{registry_error::invalidParameter, "invalid registry key path \"" +
                                                           std::string(path) +
                                                           "\": " + std::string(why)};
    };
    while (true) {
        const std::size_t cut = rest.find('\\');
        const std::string_view part = rest.substr(0, cut);
        if (part.empty()) {
            return refuse("empty component");
        }
        if (part == "." || part == "..") {
            return refuse("component \"" + std::string(part) + "\" is not allowed");
        }
        if (part.size() > maxKeyNameLength) {
            return refuse("component longer than 255 characters");
        }
        if (!fitsCodePage(part)) {
            return refuse("characters outside Windows-1252");
        }
        if (hasControlCharacter(part)) {
            return refuse("control character");
        }
        components.emplace_back(part);
        if (cut == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(cut + 1);
    }
    return components;
}

std::string joinKeyPath(const std::vector<std::string>& components) {
    std::string out;
    for (const auto& part : components) {
        if (!out.empty()) {
            out += '\\';
        }
        out += part;
    }
    return out;
}

Status checkValueName(std::string_view name) {
    if (!fitsCodePage(name)) {
        return keyPathInvalid("value name \"" + std::string(name) +
                              "\" has characters outside Windows-1252");
    }
    if (hasControlCharacter(name)) {
        return keyPathInvalid("value name has a control character");
    }
    return Status::success();
}

Status checkValueText(std::string_view name, std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return keyPathInvalid("text of value \"" + std::string(name) + "\" holds a 0 character");
    }
    if (!fitsCodePage(text)) {
        return keyPathInvalid("text of value \"" + std::string(name) +
                              "\" has characters outside Windows-1252");
    }
    return Status::success();
}

Status checkMultiStringValue(std::string_view name, const std::vector<std::string>& strings) {
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const std::string& s = strings[i];
        if (s.empty() || s.find('\0') != std::string::npos || !isValidUtf8(s)) {
            return keyPathInvalid("string " + std::to_string(i + 1) + " of multi-string value \"" +
                                  std::string(name) +
                                  "\" is empty, holds a 0 character or is not UTF-8");
        }
    }
    return Status::success();
}

Status checkBytesType(std::string_view name, RegistryValueType type) {
    switch (type) {
    case RegistryValueType::String:
    case RegistryValueType::Dword:
    case RegistryValueType::MultiString:
        return keyPathInvalid("value \"" + std::string(name) + "\" of type " + valueTypeName(type) +
                              " is set through its own setter, not as bytes");
    case RegistryValueType::None:
    case RegistryValueType::ExpandString:
    case RegistryValueType::Binary:
        break;
    }
    return Status::success();
}

} // namespace platform::internal
