// Parsing a popup menu item's caption and the flags of its entry.
#include <support-library/controls/menu_item_record.h>

#include <support-library/core/key_text.h>

#include <platform/base/codepage.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace calivox {

namespace {

// Splits a menu caption into the fields of a MenuItemRecord and turns a record's state into
// Windows menu flags. parseItemCaption drives the parsing: it strips the header and break marks,
// hands the text after a tab to parseShortcut and takes the access key from what is left.
// itemMenuFlags later works from the finished record, including the raw caption stored at the
// start. Single characters are upper-cased through Windows-1252, so accented letters work as keys
// too.
struct KeyName {
    std::string_view name;
    std::int16_t code;
};

constexpr std::array<KeyName, 12> kKeyNames{{{"Home", 36},
                                             {"End", 35},
                                             {"Left Arrow", 37},
                                             {"Right Arrow", 39},
                                             {"Up Arrow", 38},
                                             {"Down Arrow", 40},
                                             {"Break", 12},
                                             {"Page Up", 33},
                                             {"Del", 46},
                                             {"Esc", 27},
                                             {"Tab", 9},
                                             {"Enter", 13}}};

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The Windows-1252 byte of a character upper-cased, as the run time's UCase gives it.
std::uint8_t upperAnsi(std::uint8_t byte) {
    if (byte >= 'a' && byte <= 'z')
        return static_cast<std::uint8_t>(byte - 0x20);
    // In this range the lower-case letters lie 0x20 above their capitals, so 0xE9 (é) becomes 0xC9
    // (É). 0xF7 is the division sign and has no capital; 0xFF is left to the switch because its
    // capital lies elsewhere.
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)
        return static_cast<std::uint8_t>(byte - 0x20);
    switch (byte) {
    case 0x9A: // š
        return 0x8A;
    case 0x9C: // œ
        return 0x8C;
    case 0x9E: // ž
        return 0x8E;
    case 0xFF: // ÿ
        return 0x9F;
    default:
        return byte;
    }
}

// A marker found alone is removed and gives true; a doubled one becomes one literal character.
bool parseCaptionMarker(std::string& caption, char mark) {
    const auto at = caption.find(mark);
    if (at == std::string::npos)
        return false;
    const std::string doubled(2, mark);
    // A doubled mark anywhere wins over a single one: "A||B" becomes "A|B" and gives false, while
    // "A|B" becomes "AB" and gives true. Only the first pair is reduced.
    if (const auto pair = caption.find(doubled); pair != std::string::npos) {
        caption.erase(pair, 1);
        return false;
    }
    caption.erase(at, 1);
    return true;
}

// The leading decimal digits of a text as a number (0 when there are none).
int leadingNumber(std::string_view digits) {
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 100000)
            break; // far beyond any key: keep it from overflowing
    }
    return value;
}

} // namespace

std::uint32_t itemMenuFlags(const MenuItemRecord& item) {
    using namespace menu_flag;
    std::uint32_t flags = 0;
    if (item.Checked != 0)
        flags |= MF_CHECKED;
    if (item.Enabled == 0)
        flags |= MF_GRAYED;
    // Reads the raw caption because parseItemCaption removes the header's dash from the shown one.
    // Blanks before the dash are ignored here.
    if (trimmed(item.RawCaption).starts_with('-') || item.Header != 0)
        flags |= MF_SEPARATOR;
    if (item.MenuBarBreak != 0)
        flags |= MF_MENUBARBREAK;
    if (item.MenuBreak != 0)
        flags |= MF_MENUBREAK;
    return flags;
}

std::string accessKeyOf(const std::string& text) {
    const auto at = text.find('&');
    // A mark at the very end has no character after it, and the decoding below needs one.
    if (at == std::string::npos || at + 1 >= text.size())
        return {};
    // One character after the mark, which may take several bytes.
    const auto [code, length] = internal::decodeUtf8(text, at + 1);
    (void)code;
    const std::string ansi = platform::utf8ToCp1252(text.substr(at + 1, length));
    // A character that does not convert to exactly one byte is returned as it stands, without
    // upper-casing.
    if (ansi.size() != 1)
        return text.substr(at + 1, length);
    const auto upper = static_cast<char>(upperAnsi(static_cast<std::uint8_t>(ansi[0])));
    return platform::cp1252ToUtf8(std::string(1, upper));
}

void parseShortcut(MenuItemRecord& item, const std::string& text) {
    const std::string s = trimmed(text);
    // Cleared first, so parsing an empty text removes an earlier shortcut and the shift bits below
    // start from 0.
    item.ShortcutShift = 0;
    item.ShortcutKey = 0;
    item.ShortcutText = s;
    if (s.empty())
        return;
    std::vector<std::string_view> tokens;
    std::string_view rest = s;
    for (auto plus = rest.find('+'); plus != std::string_view::npos; plus = rest.find('+')) {
        tokens.push_back(rest.substr(0, plus));
        rest.remove_prefix(plus + 1);
    }
    if (!rest.empty())
        tokens.push_back(rest);
    for (const std::string_view token : tokens) {
        const std::string ansi = platform::utf8ToCp1252(token);
        // Tested before the names, so a lone "F" is the letter key 70 and not a function key.
        if (ansi.size() == 1) {
            item.ShortcutKey = upperAnsi(static_cast<std::uint8_t>(ansi[0]));
        } else if (token == "Ctrl") {
            // Modifiers add up as bits, while a later key token replaces an earlier one.
            // "Ctrl+Shift+F5" gives the mask 2 | 1 = 3 and the key 111 + 5 = 116. Matching is
            // exact: "ctrl" changes nothing.
            item.ShortcutShift = static_cast<std::int16_t>(item.ShortcutShift | 2);
        } else if (token == "Alt") {
            item.ShortcutShift = static_cast<std::int16_t>(item.ShortcutShift | 4);
        } else if (token == "Shift") {
            item.ShortcutShift = static_cast<std::int16_t>(item.ShortcutShift | 1);
        } else if (const auto* named = std::ranges::find(kKeyNames, token, &KeyName::name);
                   named != kKeyNames.end()) {
            item.ShortcutKey = named->code;
        } else if (token.starts_with('F')) {
            item.ShortcutKey = static_cast<std::int16_t>(111 + leadingNumber(token.substr(1)));
        }
    }
}

void parseItemCaption(MenuItemRecord& item, std::string caption, bool separator) {
    // Kept before any mark is cut away; itemMenuFlags depends on it.
    item.RawCaption = caption;
    // A separator gets only its two captions; the other fields keep the values they had.
    if (separator) {
        item.Caption.assign(1, '-');
        return;
    }
    if (caption.starts_with('-')) {
        // The dash sets the header word but its absence does not clear it, so a reused record
        // keeps an earlier header state.
        item.Header = kTrueWord;
        caption.erase(0, 1);
    }
    // The marks are looked for in the whole caption, before the split at the tab, so one in the
    // shortcut part counts as well.
    item.MenuBarBreak = boolWord(parseCaptionMarker(caption, '|'));
    item.MenuBreak = boolWord(parseCaptionMarker(caption, '^'));
    std::string text = caption;
    // "|&Open\tCtrl+O" arrives here as "&Open\tCtrl+O" with MenuBarBreak set; the split leaves the
    // caption "&Open", access key "O", mask 2 and key 79. Without a tab the shortcut fields stay
    // untouched.
    if (const auto tab = caption.find('\t'); tab != std::string::npos) {
        text = caption.substr(0, tab);
        parseShortcut(item, caption.substr(tab + 1));
    }
    item.AccessKey = accessKeyOf(text);
    item.Caption = text;
}

} // namespace calivox
