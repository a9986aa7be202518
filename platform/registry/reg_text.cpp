// REGEDIT4 text reader and writer.
#include <platform/registry/reg_text.h>

#include <platform/base/codepage.h>
#include <platform/base/strings.h>
#include <platform/registry/key_path.h>
#include <platform/registry/registry_errors.h>

#include <cstdio>
#include <optional>

namespace platform::internal {
namespace {

constexpr std::string_view header = "REGEDIT4";
constexpr std::string_view newline = "\r\n";
// Hex lists are wrapped before this column, as the format's own tools do.
constexpr std::size_t wrapColumn = 77;

struct Line {
    std::string text;
    int number = 0;
};

// Physical lines joined where one ends in "\" (the next one's leading blanks dropped).
std::vector<Line> logicalLines(std::string_view text) {
    std::vector<Line> lines;
    bool continuing = false;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view physical = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (!physical.empty() && physical.back() == '\r') {
            physical.remove_suffix(1);
        }
        physical = trimRight(physical);
        if (continuing) {
            lines.back().text += trimLeft(physical);
        } else {
            lines.push_back(Line{std::string(physical), number});
        }
        const std::string& current = lines.back().text;
        continuing = !current.empty() && current.back() == '\\' && current.front() != ';';
        if (continuing) {
            lines.back().text.pop_back();
        }
    }
    return lines;
}

// Hexadecimal of 1 to maxDigits digits, the whole text.
std::optional<std::uint32_t> parseHex(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

void appendUtf16(std::vector<std::uint8_t>& out, char32_t cp) {
    const auto put = [&](std::uint32_t unit) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    };
    if (cp >= 0x10000) {
        cp -= 0x10000;
        put(0xD800 + (cp >> 10));
        put(0xDC00 + (cp & 0x3FF));
    } else {
        put(cp);
    }
}

// Code points of well-formed UTF-8 (the callers check it); a stray byte gives U+FFFD.
std::vector<char32_t> codePoints(std::string_view utf8) {
    std::vector<char32_t> out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (lead >= 0x80 && (extra == 0 || pos + extra >= utf8.size())) {
            out.push_back(0xFFFD);
            ++pos;
            continue;
        }
        char32_t cp = extra == 0 ? lead : (lead & (0x3F >> extra));
        for (int i = 1; i <= extra; ++i) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[pos + i]) & 0x3F);
        }
        out.push_back(cp);
        pos += extra + 1;
    }
    return out;
}

// Appends the text between quotes, with "\" and '"' escaped.
void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t special = text.find_first_of("\\\"", at);
        out.append(text.substr(at, special - at));
        if (special == std::string_view::npos) {
            break;
        }
        out += '\\';
        out += text[special];
        at = special + 1;
    }
    out += '"';
}

// Appends the bytes as "hex:" lists do, after `prefix`, wrapping long lines.
void appendHexList(std::string& out, std::string prefix, const std::vector<std::uint8_t>& bytes) {
    std::string line = std::move(prefix);
    bool firstOnLine = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char piece[4];
        std::snprintf(piece, sizeof piece, "%02x", bytes[i]);
        std::string item = piece;
        if (i + 1 < bytes.size()) {
            item += ',';
        }
        // Room for the "\" that ends a continued line.
        if (!firstOnLine && line.size() + item.size() + 1 > wrapColumn) {
            out += line;
            out += '\\';
            out += newline;
            line = "  ";
        }
        line += item;
        firstOnLine = false;
    }
    out += line;
}

// A value's name as a line starts with it: "@" for the default value, else in quotes.
std::string valueNameField(std::string_view name) {
    std::string field;
    if (name.empty()) {
        field = "@";
    } else {
        appendQuoted(field, name);
    }
    return field;
}

void appendValueLine(std::string& out, const RegValue& value) {
    std::string name = valueNameField(value.name);
    name += '=';
    switch (value.type) {
    case RegistryValueType::String: {
        if (value.text.find_first_of("\r\n") == std::string::npos) {
            out += name;
            appendQuoted(out, value.text);
            return;
        }
        // Line breaks cannot stand inside a quoted text; hex(1) carries them.
        const std::string bytes = utf8ToCp1252(value.text);
        std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
        data.push_back(0);
        appendHexList(out, name + "hex(1):", data);
        return;
    }
    case RegistryValueType::Dword: {
        static constexpr char kDigits[] = "0123456789abcdef";
        char digits[8];
        for (int i = 0; i < 8; ++i) {
            digits[i] = kDigits[(value.dword >> (28 - 4 * i)) & 0xF];
        }
        out += name;
        out += "dword:";
        out.append(digits, sizeof digits);
        return;
    }
    case RegistryValueType::MultiString:
        appendHexList(out, name + "hex(7):", encodeMultiString(value.strings));
        return;
    case RegistryValueType::Binary:
        appendHexList(out, name + "hex:", value.bytes);
        return;
    case RegistryValueType::None:
    case RegistryValueType::ExpandString:
        break;
    }
    char type[24];
    std::snprintf(type, sizeof type, "hex(%x):", static_cast<unsigned>(value.type));
    appendHexList(out, name + type, value.bytes);
}

// "[HKEY_...\\path]" or, deleting, "[-HKEY_...\\path]", and the line's end.
void appendSectionLine(std::string& out, Hive hive, const std::vector<std::string>& key,
                       bool deleted) {
    out += deleted ? "[-" : "[";
    out += hiveName(hive);
    for (const auto& part : key) {
        out += '\\';
        out += part;
    }
    out += ']';
    out += newline;
}

void writeSection(std::string& out, Hive hive, const RegKeyEntry& key) {
    appendSectionLine(out, hive, key.components, false);
    for (const auto& value : key.values) {
        appendValueLine(out, value);
        out += newline;
    }
    out += newline;
}

// Parses one logical line of a .reg text.
class LineParser {
public:
    LineParser(const Line& line, std::string_view source) : m_line(line), m_source(source) {}

    Error fail(std::string_view what) const {
        return Error{registry_error::badDatabase, std::string(m_source) + ", line " +
                                                      std::to_string(m_line.number) + ": " +
                                                      std::string(what)};
    }

    Expected<RegOperation> section() const {
        std::string_view inner = m_line.text;
        if (inner.size() < 2 || inner.back() != ']') {
            return fail("section line does not end in ']'");
        }
        inner = inner.substr(1, inner.size() - 2);
        RegOperation op;
        op.line = m_line.number;
        op.kind = RegOperation::Kind::CreateKey;
        if (!inner.empty() && inner.front() == '-') {
            op.kind = RegOperation::Kind::DeleteKey;
            inner.remove_prefix(1);
        }
        const std::size_t cut = inner.find('\\');
        const std::string_view root = inner.substr(0, cut);
        const auto hive = hiveFromName(root);
        if (!hive) {
            return fail("unknown root key \"" + std::string(root) + "\"");
        }
        op.hive = *hive;
        if (cut != std::string_view::npos) {
            auto components = splitKeyPath(inner.substr(cut + 1));
            if (!components) {
                return fail(components.error().message);
            }
            op.key = std::move(*components);
        }
        if (op.kind == RegOperation::Kind::DeleteKey && op.key.empty()) {
            return fail("a root key cannot be deleted");
        }
        return op;
    }

    // A value line of the key last opened by a section.
    Expected<RegOperation> value(const RegOperation& section) {
        RegOperation op;
        op.line = m_line.number;
        op.hive = section.hive;
        op.key = section.key;
        op.kind = RegOperation::Kind::SetValue;
        if (m_line.text.front() == '@') {
            m_pos = 1;
        } else {
            auto name = quoted();
            if (!name) {
                return name.error();
            }
            op.value.name = std::move(*name);
        }
        skipBlanks();
        if (m_pos >= m_line.text.size() || m_line.text[m_pos] != '=') {
            return fail("'=' expected after the value name");
        }
        ++m_pos;
        skipBlanks();
        const std::string_view data = std::string_view(m_line.text).substr(m_pos);
        if (data == "-") {
            op.kind = RegOperation::Kind::DeleteValue;
            return op;
        }
        Status parsed = data.starts_with('"')              ? stringData(op.value)
                        : startsWithNoCase(data, "dword:") ? dwordData(data.substr(6), op.value)
                        : startsWithNoCase(data, "hex")    ? hexData(data.substr(3), op.value)
                                                           : fail("unknown kind of value data");
        if (!parsed) {
            return parsed.error();
        }
        return op;
    }

private:
    void skipBlanks() {
        while (m_pos < m_line.text.size() && isBlank(m_line.text[m_pos])) {
            ++m_pos;
        }
    }

    Expected<std::string> quoted() {
        const std::string& s = m_line.text;
        if (m_pos >= s.size() || s[m_pos] != '"') {
            return fail("'\"' expected");
        }
        std::string out;
        for (++m_pos; m_pos < s.size(); ++m_pos) {
            const char c = s[m_pos];
            if (c == '"') {
                ++m_pos;
                return out;
            }
            if (c == '\\') {
                if (m_pos + 1 >= s.size() || (s[m_pos + 1] != '\\' && s[m_pos + 1] != '"')) {
                    return fail("a backslash in quotes must be followed by \\ or \"");
                }
                ++m_pos;
            }
            out += s[m_pos];
        }
        return fail("text in quotes is not closed");
    }

    Status stringData(RegValue& value) {
        auto text = quoted();
        if (!text) {
            return text.error();
        }
        skipBlanks();
        if (m_pos != m_line.text.size()) {
            return fail("unexpected text after the closing '\"'");
        }
        value.type = RegistryValueType::String;
        value.text = std::move(*text);
        return Status::success();
    }

    Status dwordData(std::string_view digits, RegValue& value) const {
        const auto number = parseHex(digits, 8);
        if (!number) {
            return fail("dword: needs 1 to 8 hexadecimal digits, found \"" + std::string(digits) +
                        "\"");
        }
        value.type = RegistryValueType::Dword;
        value.dword = *number;
        return Status::success();
    }

    Status hexData(std::string_view rest, RegValue& value) const {
        std::uint32_t type = static_cast<std::uint32_t>(RegistryValueType::Binary);
        if (rest.starts_with('(')) {
            const std::size_t close = rest.find(')');
            const auto code = close == std::string_view::npos
                                  ? std::nullopt
                                  : parseHex(rest.substr(1, close - 1), 8);
            if (!code) {
                return fail("hex(N): needs a hexadecimal type number");
            }
            type = *code;
            rest.remove_prefix(close + 1);
        }
        if (!rest.starts_with(':')) {
            return fail("':' expected after hex");
        }
        rest.remove_prefix(1);
        std::vector<std::uint8_t> bytes;
        if (!trim(rest).empty()) {
            const auto items = splitString(rest, ',');
            for (std::size_t i = 0; i < items.size(); ++i) {
                const std::string_view item = trim(items[i]);
                if (item.empty() && i + 1 == items.size()) {
                    break; // a list may end in a comma
                }
                const auto byte = parseHex(item, 2);
                if (!byte) {
                    return fail("byte " + std::to_string(i + 1) + " of the hex list, \"" +
                                std::string(item) + "\", is not a hexadecimal byte");
                }
                bytes.push_back(static_cast<std::uint8_t>(*byte));
            }
        }
        return typedBytes(static_cast<RegistryValueType>(type), std::move(bytes), value);
    }

    Status typedBytes(RegistryValueType type, std::vector<std::uint8_t> bytes,
                      RegValue& value) const {
        auto typed = valueOfHexBytes(type, std::move(bytes));
        if (!typed) {
            return fail(typed.error().message);
        }
        typed->name = std::move(value.name);
        value = std::move(*typed);
        return Status::success();
    }

    const Line& m_line;
    std::string_view m_source;
    std::size_t m_pos = 0;
};

} // namespace

Expected<RegValue> valueOfHexBytes(RegistryValueType type, std::vector<std::uint8_t> bytes) {
    RegValue value;
    value.type = type;
    switch (type) {
    case RegistryValueType::String: {
        // The inverse of the writer: the text's bytes and one 0 after them. A 0 inside
        // belongs to the text, so that a value reads back as it was saved.
        std::string text(bytes.begin(), bytes.end());
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        value.text = cp1252ToUtf8(text);
        return value;
    }
    case RegistryValueType::Dword:
        if (bytes.size() != 4) {
            return Error{registry_error::badDatabase,
                         "hex(4) needs 4 bytes, found " + std::to_string(bytes.size())};
        }
        value.dword = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                      (static_cast<std::uint32_t>(bytes[3]) << 24);
        return value;
    case RegistryValueType::MultiString: {
        auto strings = decodeMultiString(bytes);
        if (!strings) {
            return strings.error();
        }
        value.strings = std::move(*strings);
        return value;
    }
    case RegistryValueType::None:
    case RegistryValueType::ExpandString:
    case RegistryValueType::Binary:
        break;
    }
    value.bytes = std::move(bytes);
    return value;
}

std::vector<std::uint8_t> encodeMultiString(const std::vector<std::string>& strings) {
    std::vector<std::uint8_t> out;
    for (const auto& s : strings) {
        for (char32_t cp : codePoints(s)) {
            appendUtf16(out, cp);
        }
        appendUtf16(out, 0);
    }
    appendUtf16(out, 0);
    return out;
}

Expected<std::vector<std::string>> decodeMultiString(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() % 2 != 0) {
        return Error{registry_error::badDatabase, "REG_MULTI_SZ data has an odd number of bytes (" +
                                                      std::to_string(bytes.size()) + ")"};
    }
    std::vector<std::string> strings;
    std::string current;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t unit = bytes[i] | (bytes[i + 1] << 8);
        if (unit == 0) {
            if (current.empty()) {
                return strings; // the extra 0 that ends the list
            }
            strings.push_back(std::move(current));
            current.clear();
            continue;
        }
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(current, unit); // a lone surrogate becomes U+FFFD
    }
    // Data written without the final terminators still holds its strings.
    if (!current.empty()) {
        strings.push_back(std::move(current));
    }
    return strings;
}

Expected<std::vector<RegOperation>> parseRegText(std::string_view text, std::string_view source) {
    std::vector<RegOperation> operations;
    bool headerSeen = false;
    std::optional<RegOperation> section;
    for (const Line& line : logicalLines(text)) {
        LineParser parser(line, source);
        if (line.text.empty() || line.text.front() == ';') {
            continue;
        }
        if (!headerSeen) {
            if (line.text != header) {
                return parser.fail("\"REGEDIT4\" expected as the first line");
            }
            headerSeen = true;
            continue;
        }
        if (line.text.front() == '[') {
            auto op = parser.section();
            if (!op) {
                return op.error();
            }
            // Values after a deleted key's section have no key to go to.
            section.reset();
            if (op->kind == RegOperation::Kind::CreateKey) {
                section = *op;
            }
            operations.push_back(std::move(*op));
            continue;
        }
        if (line.text.front() == '"' || line.text.front() == '@') {
            if (!section) {
                return parser.fail("value outside a key section");
            }
            auto op = parser.value(*section);
            if (!op) {
                return op.error();
            }
            operations.push_back(std::move(*op));
            continue;
        }
        return parser.fail("unexpected line \"" + line.text.substr(0, 40) + "\"");
    }
    if (!headerSeen) {
        return Error{registry_error::badDatabase,
                     std::string(source) + ": \"REGEDIT4\" header missing"};
    }
    return operations;
}

void applyOperations(RegTree& tree, Hive hive, const std::vector<RegOperation>& operations) {
    for (const RegOperation& op : operations) {
        if (op.hive != hive) {
            continue;
        }
        switch (op.kind) {
        case RegOperation::Kind::CreateKey:
            if (tree.find(op.key) == nullptr) {
                tree.create(op.key);
            }
            break;
        case RegOperation::Kind::DeleteKey:
            tree.removeTree(op.key);
            break;
        case RegOperation::Kind::SetValue: {
            RegKeyEntry* key = tree.find(op.key);
            (key != nullptr ? *key : tree.create(op.key)).setValue(op.value);
            break;
        }
        case RegOperation::Kind::DeleteValue:
            if (RegKeyEntry* key = tree.find(op.key)) {
                key->removeValue(op.value.name);
            }
            break;
        }
    }
}

void RegChanges::openSection(const std::vector<std::string>& key) {
    if (!m_inSection || m_operations.back().key != key) {
        createKey(key);
    }
}

void RegChanges::createKey(const std::vector<std::string>& key) {
    RegOperation op;
    op.kind = RegOperation::Kind::CreateKey;
    op.hive = m_hive;
    op.key = key;
    m_operations.push_back(std::move(op));
    m_inSection = true;
}

void RegChanges::deleteKey(const std::vector<std::string>& key) {
    RegOperation op;
    op.kind = RegOperation::Kind::DeleteKey;
    op.hive = m_hive;
    op.key = key;
    m_operations.push_back(std::move(op));
    m_inSection = false;
}

void RegChanges::setValue(const std::vector<std::string>& key, RegValue value) {
    openSection(key);
    RegOperation op;
    op.kind = RegOperation::Kind::SetValue;
    op.hive = m_hive;
    op.key = key;
    op.value = std::move(value);
    m_operations.push_back(std::move(op));
}

void RegChanges::deleteValue(const std::vector<std::string>& key, std::string_view name) {
    openSection(key);
    RegOperation op;
    op.kind = RegOperation::Kind::DeleteValue;
    op.hive = m_hive;
    op.key = key;
    op.value.name = name;
    m_operations.push_back(std::move(op));
}

void RegChanges::add(RegOperation op) {
    if (op.hive != m_hive) {
        return;
    }
    switch (op.kind) {
    case RegOperation::Kind::CreateKey:
        createKey(op.key);
        return;
    case RegOperation::Kind::DeleteKey:
        deleteKey(op.key);
        return;
    case RegOperation::Kind::SetValue:
        setValue(op.key, std::move(op.value));
        return;
    case RegOperation::Kind::DeleteValue:
        deleteValue(op.key, op.value.name);
        return;
    }
}

std::string writeOperations(const RegChanges& changes) {
    std::string out(header);
    out += newline;
    for (const RegOperation& op : changes.operations()) {
        switch (op.kind) {
        case RegOperation::Kind::CreateKey:
        case RegOperation::Kind::DeleteKey:
            appendSectionLine(out, changes.hive(), op.key,
                              op.kind == RegOperation::Kind::DeleteKey);
            break;
        case RegOperation::Kind::SetValue:
            appendValueLine(out, op.value);
            out += newline;
            break;
        case RegOperation::Kind::DeleteValue:
            out += valueNameField(op.value.name);
            out += "=-";
            out += newline;
            break;
        }
    }
    return out;
}

std::string writeRegText(Hive hive, const RegTree& tree, const std::vector<std::string>& key) {
    std::string out(header);
    out += newline;
    out += newline;
    for (const RegKeyEntry* entry : tree.keysFrom(key)) {
        if (entry->components.empty() && entry->values.empty()) {
            continue;
        }
        writeSection(out, hive, *entry);
    }
    return out;
}

} // namespace platform::internal
