// Normalises mapping names and percent-encodes them into file-name components.
#include <platform/mapping/mapping_name.h>

#include <cerrno>

namespace platform {

namespace {

// Leaves room for the longest suffix appended to a stem (".owner") within NAME_MAX.
constexpr std::size_t kMaxStemLength = 255 - 8;

bool isPlainByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

bool startsWithDriveLetter(std::string_view name) {
    if (name.size() < 2 || name[1] != ':') {
        return false;
    }
    const char c = name[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string normaliseMappingName(std::string_view name) {
    // Every leading drive goes, so that the result never starts with one and normalising it
    // again changes nothing ("G:S:\\x" is "/x", not "S:/x").
    while (startsWithDriveLetter(name)) {
        name.remove_prefix(2);
    }
    std::string result(name);
    for (char& c : result) {
        if (c == '\\') {
            c = '/';
        }
    }
    return result;
}

Expected<std::string> mappingFileStem(std::string_view name) {
    const std::string normalised = normaliseMappingName(name);
    if (normalised.empty()) {
        return Error{EINVAL, "a mapping needs a name"};
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string stem;
    stem.reserve(normalised.size() * 3);
    for (const char c : normalised) {
        const auto byte = static_cast<unsigned char>(c);
        if (isPlainByte(byte)) {
            stem.push_back(c);
        } else {
            stem.push_back('%');
            stem.push_back(kHex[byte >> 4]);
            stem.push_back(kHex[byte & 0xF]);
        }
    }
    if (stem.size() > kMaxStemLength) {
        return Error{ENAMETOOLONG, "the mapping name '" + std::string(name) + "' is too long"};
    }
    return stem;
}

std::optional<std::string> mappingNameFromStem(std::string_view stem) {
    if (stem.empty() || stem.size() > kMaxStemLength) {
        return std::nullopt;
    }
    std::string name;
    name.reserve(stem.size());
    for (std::size_t i = 0; i < stem.size(); ++i) {
        const auto c = static_cast<unsigned char>(stem[i]);
        if (c != '%') {
            if (!isPlainByte(c)) {
                return std::nullopt;
            }
            name.push_back(stem[i]);
            continue;
        }
        if (i + 2 >= stem.size()) {
            return std::nullopt;
        }
        const int high = hexValue(stem[i + 1]);
        const int low = hexValue(stem[i + 2]);
        const auto byte = static_cast<unsigned char>(high * 16 + low);
        // Only the one spelling mappingFileStem() writes is accepted, so each name has one stem.
        if (high < 0 || low < 0 || isPlainByte(byte)) {
            return std::nullopt;
        }
        name.push_back(static_cast<char>(byte));
        i += 2;
    }
    // A name that normalises to another one (a backslash, a leading drive) has no stem of its
    // own: its stem is that of the normalised name.
    if (normaliseMappingName(name) != name) {
        return std::nullopt;
    }
    return name;
}

} // namespace platform
