// One item of a popup menu's store (MenuItemRecord): its fields in the order the menu store
// stream writes them (controls/menu_store_stream.h), the flags of its menu entry and the parts of
// its caption. Booleans are the automation ones, 0 and -1, kept as 16-bit words.
#pragma once

#include <cstdint>
#include <string>

namespace calivox {

inline constexpr std::int16_t kTrueWord = -1;
inline constexpr std::int16_t kFalseWord = 0;
inline constexpr std::int16_t boolWord(bool value) {
    return value ? kTrueWord : kFalseWord;
}

struct MenuItemRecord {
    std::string HelpText;
    std::string RawCaption; // as given to AddItem, InsertItem or ReplaceItem
    std::string Caption;    // shown: without header mark, break marks and shortcut; "-" separator
    std::string AccessKey;  // upper case, after the first "&"
    std::string ShortcutText;
    std::int16_t ShortcutShift = 0; // 1 Shift, 2 Ctrl, 4 Alt
    std::int16_t ShortcutKey = 0;   // virtual-key code, 0 for none
    std::int32_t CommandId = 0;
    std::int32_t MenuId = 0; // CommandId, or the handle of the item's sub-menu
    std::int32_t ItemData = 0;
    std::int32_t Spare = 0;
    std::int32_t ParentMenuId = 0; // the sub-menu that holds the item, 0 at the top
    std::int32_t IconIndex = -1;
    std::int16_t Checked = kFalseWord;
    std::int16_t RadioCheck = kFalseWord;
    std::int16_t Enabled = kTrueWord;
    std::int32_t OwnerMenu = 0; // the menu the entry stands in, 0 without an entry
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    std::int16_t Created = kFalseWord; // set by AddItem and InsertItem; nothing reads it
    std::int16_t Unused = kFalseWord;
    std::int32_t ShortcutLeft = 0;
    std::int16_t Deleted = kFalseWord;
    std::string Key;
    std::int32_t ParentIndex = 0;
    std::int16_t Header = kFalseWord;
    std::int16_t Default = kFalseWord;
    std::int16_t OwnerDraw = kFalseWord;
    std::int16_t MenuBarBreak = kFalseWord;
    std::int16_t MenuBreak = kFalseWord;

    bool isSeparator() const { return Caption == "-"; }
    bool operator==(const MenuItemRecord&) const = default;
};

// The flags of menu entries, as Windows numbers them.
namespace menu_flag {
inline constexpr std::uint32_t MF_BYCOMMAND = 0x0;
inline constexpr std::uint32_t MF_GRAYED = 0x1;
inline constexpr std::uint32_t MF_DISABLED = 0x2;
inline constexpr std::uint32_t MF_CHECKED = 0x8;
inline constexpr std::uint32_t MF_POPUP = 0x10;
inline constexpr std::uint32_t MF_MENUBARBREAK = 0x20;
inline constexpr std::uint32_t MF_MENUBREAK = 0x40;
inline constexpr std::uint32_t MF_OWNERDRAW = 0x100;
inline constexpr std::uint32_t MFT_RADIOCHECK = 0x200;
inline constexpr std::uint32_t MF_BYPOSITION = 0x400;
inline constexpr std::uint32_t MF_SEPARATOR = 0x800;
} // namespace menu_flag

// ItemMenuFlags: checked, grayed, separator (also a header), the column breaks.
std::uint32_t itemMenuFlags(const MenuItemRecord& item);

// The caption's parts into the item (ParseItemCaption); `separator` when the caption is exactly
// "-". Marks: a leading "-" makes a header, "|" a column with a line, "^" one without, a doubled
// mark is one literal character; the text after the first tab is the shortcut.
void parseItemCaption(MenuItemRecord& item, std::string caption, bool separator);
// The upper-cased character after the first "&" that is not the last character; empty if none.
std::string accessKeyOf(const std::string& text);
// The shortcut's text, shift mask and virtual key ("Ctrl+O": 2, 79; "Shift+F12": 1, 123).
void parseShortcut(MenuItemRecord& item, const std::string& text);

} // namespace calivox
