// The REGEDIT4 import text read whole into a plan, and the plan turned into drafts of the store.
#include <tools/backup/reg_import_text.h>

#include <tools/backup/registry_errors.h>

#include <platform/base/codepage.h>
#include <platform/base/strings.h>
#include <platform/registry/reg_text.h>

#include <cstdint>
#include <utility>

namespace resquire {

namespace {

using platform::Error;
using platform::Expected;
using platform::RegistryValueType;
using platform::Status;
using platform::internal::RegValue;

// Turns REGEDIT4 text into store drafts in two stages, so a text that is refused has not reached
// the store. LineSource cuts the bytes into counted lines. Parser picks key or value handling by a
// line's first character and gathers an ImportPlan; a value joins the key added last, so line
// order matters. A byte list that continues pulls its further lines from the same LineSource.
// draftImport then replays the plan into one draft per hive, using the line numbers kept in the
// plan to name the line in its own errors.
constexpr std::string_view kRegeditHeader = "REGEDIT4";

// Error holds its code as an int, so the registry code is cast here and CRegistry::Import casts it
// back.
Error lineError(std::uint32_t code, int line, std::string what) {
    return Error{static_cast<int>(code), "line " + std::to_string(line) + ": " + std::move(what)};
}

// The physical lines of the bytes: CR LF or LF end a line.
class LineSource {
public:
    // Keeps a view, not a copy, so the bytes must outlive the parser. The finished plan holds none
    // of these views: names, paths and data are converted into storage of their own.
    explicit LineSource(std::string_view bytes) : m_rest(bytes) {}

    // The next line without its end, or nothing at the end of the bytes; a line past the limit
    // is an error.
    Expected<std::optional<std::string_view>> next() {
        // A line end at the very end of the bytes gives no further empty line: "a\n" is one line,
        // and the next call finds nothing left.
        if (m_rest.empty()) {
            return std::optional<std::string_view>();
        }
        ++m_number;
        const std::size_t end = m_rest.find('\n');
        std::string_view line = m_rest.substr(0, end);
        // Without a line feed the rest is the last line. For npos, end + 1 would wrap to 0 and
        // remove nothing, and the same line would come back on each call.
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Measured without the line end; a line of exactly kImportLineLimit bytes still passes.
        if (line.size() > kImportLineLimit) {
            return lineError(registry_code::notEnoughMemory, m_number,
                             "longer than " + std::to_string(kImportLineLimit) + " bytes");
        }
        return std::optional<std::string_view>(line);
    }
    // The line read last, counted from 1, or 0 before the first call of next().
    int number() const { return m_number; }

private:
    std::string_view m_rest;
    int m_number = 0;
};

bool isHexDigit(char c) {
    return platform::hexDigitValue(c) >= 0;
}

// 1 to 8 hexadecimal digits, the whole text.
std::optional<std::uint32_t> hexNumber(std::string_view digits) {
    // Eight digits fill 32 bits exactly, so this length check keeps the sum below from
    // overflowing. "2a" gives 2 * 16 + 10 = 42.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : digits) {
        if (!isHexDigit(c)) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(platform::hexDigitValue(c));
    }
    return value;
}

// A quoted text's inside: "\\" and "\"" stand for "\" and '"'; any other "\" is itself.
std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Steps onto the escaped character, which is then appended like any other. A "\" at the
        // end of the text has no partner and stays, as does the one in "\d".
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

// The value's name of a line that begins with '"', and where its data begins (after the "=").
// The name ends at its closing quote; a line whose closing quote is not followed by "=" is read
// as the name up to the quote before the first "=", as files with unescaped names hold it.
std::optional<std::pair<std::string, std::size_t>> quotedName(std::string_view line) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        // Skips both characters of an escape, so an escaped quote does not end the name. The test
        // must match the one in unescape, or the name's end and its content would disagree.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '\\' || line[i + 1] == '"')) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            if (i + 1 < line.size() && line[i + 1] == '=') {
                return std::pair(unescape(line.substr(1, i - 1)), i + 2);
            }
            break;
        }
    }
    // The fallback for a quote inside the name: in "a"b"=1 the loop stops at the quote after a,
    // the first "=" is at index 5 with a quote before it, and the name is the 3 characters a"b. It
    // is taken literally, without unescape.
    const std::size_t equals = line.find('=');
    // The bound of 2 rules out a line starting with a quote and "=" at once, where the opening
    // quote would pass as the closing one and equals - 2 would wrap.
    if (equals == std::string_view::npos || equals < 2 || line[equals - 1] != '"') {
        return std::nullopt;
    }
    return std::pair(std::string(line.substr(1, equals - 2)), equals + 1);
}

// Good for a single run(): that uses up the lines and moves the plan out.
class Parser {
public:
    explicit Parser(std::string_view bytes) : m_lines(bytes) {}

    Expected<ImportPlan> run() {
        auto first = m_lines.next();
        if (!first) {
            return first.error();
        }
        // Only a text of no bytes ends here; a lone empty line is a first line and fails the
        // header check.
        if (!*first) {
            return std::move(m_plan); // an empty file
        }
        if (!(*first)->starts_with(kRegeditHeader)) {
            return lineError(registry_code::invalidData, 1, "\"REGEDIT4\" expected");
        }
        while (true) {
            auto line = m_lines.next();
            if (!line) {
                return line.error();
            }
            if (!*line) {
                return std::move(m_plan);
            }
            const std::string_view text = **line;
            Status handled = Status::success();
            if (text.starts_with('[')) {
                handled = keyLine(text);
            } else if (text.starts_with('"') || text.starts_with('@')) {
                handled = valueLine(text);
            }
            if (!handled) {
                return handled.error();
            }
        }
    }

private:
    Error fail(std::uint32_t code, std::string what) const {
        return lineError(code, m_lines.number(), std::move(what));
    }

    Status keyLine(std::string_view line) {
        const std::size_t backslash = line.find('\\');
        const std::size_t close = line.rfind(']');
        // The first "\" ends the root's name and the last "]" ends the path, so a path may itself
        // contain "]". A "]" that comes only before the "\" cannot close the key.
        if (backslash == std::string_view::npos || close == std::string_view::npos ||
            close < backslash) {
            return fail(registry_code::invalidData, "a key line needs \"[ROOT\\path]\"");
        }
        const std::string_view rootName = line.substr(1, backslash - 1);
        const auto root = rootKeyFromName(rootName);
        // Refusing an unknown root while parsing stops the import before any draft exists.
        if (!root || !storedRoot(*root)) {
            return fail(registry_code::invalidHandle,
                        "unknown registry root \"" + platform::cp1252ToUtf8(rootName) + "\"");
        }
        ImportedKey key;
        key.root = *root;
        key.path = platform::cp1252ToUtf8(line.substr(backslash + 1, close - backslash - 1));
        key.line = m_lines.number();
        // From here on valueLine appends to this key. A key named twice gets two entries, which
        // draftImport replays in file order.
        m_plan.keys.push_back(std::move(key));
        return Status::success();
    }

    // Works out the name first, then picks the reader by the data's first character, and attaches
    // the value to its key only after the data was read.
    Status valueLine(std::string_view line) {
        RegValue value;
        std::size_t data = 0;
        const bool isDefault = line.front() == '@';
        if (isDefault) {
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) {
                return fail(registry_code::invalidData, "\"=\" expected after \"@\"");
            }
            data = equals + 1;
        } else {
            auto name = quotedName(line);
            if (!name) {
                return fail(registry_code::invalidData, "a value line needs \"\"name\"=\"");
            }
            value.name = platform::cp1252ToUtf8(name->first);
            data = name->second;
        }
        const std::string_view rest = line.substr(data);
        Status read = Status::success();
        if (rest.starts_with('"')) {
            read = stringData(rest, value);
        } else if (rest.starts_with('d')) {
            read = dwordData(rest, value);
        } else if (rest.starts_with('h')) {
            read = hexData(rest, value);
        } else if (isDefault) {
            return fail(registry_code::invalidData, "a default value needs a text, dword: or hex:");
        } else {
            return Status::success(); // a kind of data this form does not know: passed over
        }
        if (!read) {
            return read;
        }
        // A reference into m_plan.keys is valid only until the next push_back there; nothing adds
        // a key before this function ends.
        ImportedKey& key = m_plan.keys.empty() ? m_plan.leading : m_plan.keys.back();
        // The leading entry has no key line, so it takes the line of its first value for
        // draftImport's error. Keys in the list already have theirs from keyLine.
        if (key.values.empty() && &key == &m_plan.leading) {
            key.line = m_lines.number();
        }
        key.values.push_back(std::move(value));
        // Kept in step with values: index i in both belongs to the same value. For a byte list
        // over several lines this is its last line, since hexData has moved the count on.
        key.valueLines.push_back(m_lines.number());
        return Status::success();
    }

    static Status stringData(std::string_view rest, RegValue& value) {
        // The text starts with a quote, so one is found. If it is the one at 0 there is no closing
        // quote; last - 1 would wrap, hence the separate case below.
        const std::size_t last = rest.rfind('"');
        value.type = RegistryValueType::String;
        value.text =
            last == 0 ? std::string() : platform::cp1252ToUtf8(unescape(rest.substr(1, last - 1)));
        return Status::success();
    }

    Status dwordData(std::string_view rest, RegValue& value) const {
        const std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos) {
            return fail(registry_code::invalidData, "\":\" expected in a dword value");
        }
        // Blanks after the digits are tolerated; anything else among them is refused by hexNumber.
        const auto number = hexNumber(platform::trimRight(rest.substr(colon + 1)));
        if (!number) {
            return fail(registry_code::invalidData,
                        "a dword value needs 1 to 8 hexadecimal digits");
        }
        value.type = RegistryValueType::Dword;
        value.dword = *number;
        return Status::success();
    }

    // Collects the digits of all continued lines first and pairs them afterwards, so a line break
    // may even fall between the two digits of a byte.
    Status hexData(std::string_view rest, RegValue& value) {
        std::uint32_t type = static_cast<std::uint32_t>(RegistryValueType::Binary);
        std::size_t colon = 0;
        if (rest.starts_with("hex(")) {
            const std::size_t close = rest.find(')');
            // For "hex(2):25,50" the ")" is at 5, the type is read from the one character at 4,
            // and the ":" must follow at 6. The number is tested first below, because close is
            // npos when the bracket is missing.
            const auto number = close == std::string_view::npos
                                    ? std::nullopt
                                    : hexNumber(rest.substr(4, close - 4));
            if (!number || close + 1 >= rest.size() || rest[close + 1] != ':') {
                return fail(registry_code::invalidData, "hex(N): needs a hexadecimal type number");
            }
            type = *number;
            colon = close + 1;
        } else {
            colon = rest.find(':');
            if (colon == std::string_view::npos) {
                return fail(registry_code::invalidData, "\":\" expected in a hex value");
            }
        }
        std::string digits;
        std::string_view piece = rest.substr(colon + 1);
        while (true) {
            bool continued = false;
            for (char c : piece) {
                if (c == '\\') {
                    // A "\" marks the line as continued wherever it stands; the characters after
                    // it are still read.
                    continued = true;
                } else if (c != ' ' && c != '\t' && c != ',' && c != '\r') {
                    if (!isHexDigit(c)) {
                        return fail(registry_code::invalidData,
                                    "a byte list holds a character that is no hexadecimal digit");
                    }
                    digits += c;
                }
            }
            if (!continued) {
                break;
            }
            // Moves the shared line count on, so an error in a later line of the list names that
            // line.
            auto next = m_lines.next();
            if (!next) {
                return next.error();
            }
            if (!*next) {
                return fail(registry_code::invalidData,
                            "the byte list goes on past the end of the file");
            }
            // The view points into the whole text, not into the LineSource, so it stays valid when
            // the next line is read.
            piece = **next;
        }
        std::vector<std::uint8_t> bytes;
        bytes.reserve((digits.size() + 1) / 2);
        // Commas do not divide bytes, only the count of digits does: "01,2,ff" is the digits 012ff
        // and gives 01, 2f and 0f, the last from its single digit.
        for (std::size_t i = 0; i < digits.size(); i += 2) {
            std::uint32_t byte = static_cast<std::uint32_t>(platform::hexDigitValue(digits[i]));
            if (i + 1 < digits.size()) {
                byte =
                    byte * 16 + static_cast<std::uint32_t>(platform::hexDigitValue(digits[i + 1]));
            }
            bytes.push_back(static_cast<std::uint8_t>(byte));
        }
        return typedBytes(static_cast<RegistryValueType>(type), std::move(bytes), value);
    }

    Status typedBytes(RegistryValueType type, std::vector<std::uint8_t> bytes,
                      RegValue& value) const {
        auto typed = platform::internal::valueOfHexBytes(type, std::move(bytes));
        if (!typed) {
            return fail(registry_code::invalidData, typed.error().message);
        }
        // The typed value replaces the whole of value, so the name valueLine stored there is
        // carried over first.
        typed->name = std::move(value.name);
        value = std::move(*typed);
        return Status::success();
    }

    LineSource m_lines;
    ImportPlan m_plan;
};

// The switch has no default: a type number without a case, such as the b of hex(b), leaves it as
// the last three cases do and is stored as raw bytes with its number.
Status putValue(platform::RegistryDraft& draft, const std::string& key, const RegValue& value) {
    switch (value.type) {
    case RegistryValueType::String:
        return draft.setString(key, value.name, value.text);
    case RegistryValueType::Dword:
        return draft.setDword(key, value.name, value.dword);
    case RegistryValueType::MultiString:
        return draft.setMultiString(key, value.name, value.strings);
    case RegistryValueType::None:
    case RegistryValueType::ExpandString:
    case RegistryValueType::Binary:
        break;
    }
    return draft.setTypedBytes(key, value.name, value.type, value.bytes);
}

// The values of one key into the draft of its hive.
Status draftKey(ImportDrafts& drafts, const StoredRoot& root, const std::string& path,
                const ImportedKey& key) {
    const bool machine = root.hive == platform::Hive::LocalMachine;
    platform::RegistryDraft& draft = machine ? drafts.localMachine : drafts.currentUser;
    (machine ? drafts.touchesLocalMachine : drafts.touchesCurrentUser) = true;
    const std::string full = storedPath(root, path);
    // Runs for a key without values too, so a bare key line is enough to make the key.
    if (Status made = draft.createKey(full); !made) {
        return lineError(registry_code::invalidParameter, key.line, made.message());
    }
    for (std::size_t i = 0; i < key.values.size(); ++i) {
        // valueLines runs parallel to values, which lets a refused value be reported by its own
        // line, not by the key's.
        if (Status put = putValue(draft, full, key.values[i]); !put) {
            return lineError(registry_code::invalidParameter, key.valueLines[i], put.message());
        }
    }
    return Status::success();
}

} // namespace

Expected<ImportPlan> parseImportText(std::string_view bytes) {
    // Checked again although Import compares the file's size: this sees the bytes really read, and
    // it covers other callers.
    if (bytes.size() > kImportFileLimit) {
        return Error{static_cast<int>(registry_code::notEnoughMemory),
                     "larger than " + std::to_string(kImportFileLimit) + " bytes"};
    }
    return Parser(bytes).run();
}

Expected<ImportDrafts> draftImport(const ImportPlan& plan,
                                   const std::optional<ImportTarget>& openKey) {
    ImportDrafts drafts;
    // openKey matters only when such values exist; a file that begins with a key line needs no
    // open key.
    if (!plan.leading.values.empty()) {
        if (!openKey) {
            return lineError(registry_code::invalidHandle, plan.leading.line,
                             "a value before the first key line, and no key is open");
        }
        if (Status put = draftKey(drafts, openKey->root, openKey->path, plan.leading); !put) {
            return put.error();
        }
    }
    for (const ImportedKey& key : plan.keys) {
        const auto root = storedRoot(key.root);
        if (!root) {
            return lineError(registry_code::invalidHandle, key.line,
                             "a registry root not kept here");
        }
        // The parser lets a line such as [HKEY_CURRENT_USER\] through with an empty path; it is
        // refused here.
        if (key.path.empty()) {
            return lineError(registry_code::invalidParameter, key.line, "a key line without a key");
        }
        if (Status put = draftKey(drafts, *root, key.path, key); !put) {
            return put.error();
        }
    }
    return drafts;
}

} // namespace resquire
