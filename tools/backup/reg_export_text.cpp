// The REGEDIT4 export text of a key tree.
#include <tools/backup/reg_export_text.h>

#include <platform/base/codepage.h>
#include <platform/registry/reg_text.h>

#include <cstdint>
#include <cstdio>

namespace resquire {

namespace {

using platform::RegistryValueType;
using platform::internal::RegKeyEntry;
using platform::internal::RegTree;
using platform::internal::RegValue;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeader = "REGEDIT4\r\n\r\n // *** Exported with Resquire ***\r\n\r\n";
// A byte list wraps after the first comma that ends past this many characters of its line.
constexpr std::size_t kWrapAfter = 77;

// Between quotes, with "\" and '"' written after a "\".
void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
}

// "prefix" and the bytes as two lower-case hexadecimal digits each, separated by commas, wrapped
// after a comma once the line is longer than kWrapAfter; continuation lines start with two
// blanks, which are not counted.
std::string hexLine(std::string prefix, const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // Counted in the file's characters: the prefix's name may hold letters of several bytes.
    std::size_t count = platform::utf8ToCp1252(prefix).size();
    std::string out = std::move(prefix);
    out.reserve(out.size() + bytes.size() * 3 + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0xF];
        count += 2;
        if (i + 1 == bytes.size()) {
            break;
        }
        out += ',';
        ++count;
        if (count > kWrapAfter) {
            out += '\\';
            out += kLineEnd;
            out += "  ";
            count = 0;
        }
    }
    return out;
}

// The Windows-1252 bytes of a text.
std::vector<std::uint8_t> fileBytesOf(std::string_view text) {
    const std::string bytes = platform::utf8ToCp1252(text);
    return {bytes.begin(), bytes.end()};
}

void writeKey(std::string& out, const RegTree& tree, std::vector<std::string>& components,
              std::string_view rootName, std::string& path) {
    const RegKeyEntry* entry = tree.find(components);
    if (entry == nullptr) {
        return;
    }
    if (!path.empty()) {
        out += kLineEnd;
        out += '[';
        out += rootName;
        out += '\\';
        out += path;
        out += ']';
        out += kLineEnd;
    }
    for (const RegValue& value : entry->values) {
        out += exportValueLine(value);
        out += kLineEnd;
    }
    for (const std::string& sub : tree.subKeyNames(components)) {
        const std::size_t pathLength = path.size();
        if (!path.empty()) {
            path += '\\';
        }
        path += sub;
        components.push_back(sub);
        writeKey(out, tree, components, rootName, path);
        components.pop_back();
        path.resize(pathLength);
    }
}

} // namespace

std::string exportValueLine(const RegValue& value) {
    std::string prefix;
    if (value.name.empty()) {
        prefix = "@";
    } else {
        appendQuoted(prefix, value.name);
    }
    prefix += '=';
    switch (value.type) {
    case RegistryValueType::String:
        if (value.text.find_first_of("\r\n") == std::string::npos) {
            appendQuoted(prefix, value.text);
            return prefix;
        }
        {
            // A line break cannot stand between quotes: the text's bytes and its 0.
            std::vector<std::uint8_t> bytes = fileBytesOf(value.text);
            bytes.push_back(0);
            return hexLine(prefix + "hex(1):", bytes);
        }
    case RegistryValueType::Dword: {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%8.8x", static_cast<unsigned>(value.dword));
        return prefix + "dword:" + digits;
    }
    case RegistryValueType::Binary:
        return hexLine(prefix + "hex:", value.bytes);
    case RegistryValueType::MultiString:
        return hexLine(prefix + "hex(7):", platform::internal::encodeMultiString(value.strings));
    case RegistryValueType::None:
    case RegistryValueType::ExpandString:
        break;
    }
    char type[24];
    std::snprintf(type, sizeof type, "hex(%x):", static_cast<unsigned>(value.type));
    return hexLine(prefix + type, value.bytes);
}

std::string writeExportText(const RegTree& tree, const std::vector<std::string>& key,
                            std::string_view rootName, std::string_view keyPath) {
    std::string out(kHeader);
    std::vector<std::string> components = key;
    std::string path(keyPath);
    while (!path.empty() && path.back() == '\\') {
        path.pop_back();
    }
    writeKey(out, tree, components, rootName, path);
    return out;
}

} // namespace resquire
