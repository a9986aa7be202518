// The controls a person placed on a macro project's window, as the project keeps them: each with
// its kind, its name (unique in the project without regard to case; the project's code answers
// its events as `<Name>_Click`, `<Name>_Change`), its rectangle in pixels, its caption and its
// value. The ".kvb" file keeps them behind the project (project_file.h) as an item block, all
// integers little-endian, text UTF-8 without terminator:
//
//   offset  size  type    meaning
//   0       4     char[4] magic "KITM"
//   4       4     uint32  format version, 1
//   8       4     uint32  item count, at most kMaxControlItems
//   then for each item:
//           4     uint32  kind (ControlItemKind)
//           4     uint32  length of the name, then the name (an identifier)
//           16    int32   left, top, width, height; each within +-kMaxItemExtent
//           4     uint32  length of the caption, then the caption
//           8     double  value (IEEE 754)
//   then    4     uint32  length of the block from its magic to here
//
// The closing length lets a reader find the block from the end of the file.
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kyr7vba {

enum class ControlItemKind : std::uint32_t {
    CommandButton = 1,
    Slider = 2,
    Frame = 3,
    Label = 4,
    OptionButton = 5,
    ToggleButton = 6,
};

struct ItemRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    bool operator==(const ItemRect&) const = default;
};

struct ControlItem {
    ControlItemKind kind = ControlItemKind::CommandButton;
    std::string name;
    ItemRect rect;
    std::string caption;
    double value = 0.0;
    bool operator==(const ControlItem&) const = default;
};

// Faults of a stored item block; the message names the file offset.
inline constexpr int kMalformedControlItems = 1102;
// A name or caption refused for an item while a person edits it.
inline constexpr int kControlItemRefused = 1103;
inline constexpr std::uint32_t kMaxControlItems = 1000;
inline constexpr std::int32_t kMaxItemExtent = 32767;
inline constexpr std::size_t kMaxItemTextBytes = 4096;
inline constexpr std::string_view kControlItemsMagic = "KITM";

struct ControlItemKindInfo {
    ControlItemKind kind;
    // What "Insert New Object..." lists, and the stem of a new item's name.
    const char* title;
    const char* nameStem;
    // A new item's size in pixels.
    std::int32_t width;
    std::int32_t height;
    // The event its change raises ("Click", "Change"); null for a control without one.
    const char* event;
};

// One row per kind, in the order the insert dialog lists them.
std::span<const ControlItemKindInfo> ControlItemKinds();
const ControlItemKindInfo* FindControlItemKind(ControlItemKind kind);

// The first free "<Stem><n>" (n from 1) among the items, compared without regard to case.
std::string DefaultItemName(const std::vector<ControlItem>& items, ControlItemKind kind);
// Whether `name` may name an item besides the item at `except` (an identifier no other item
// has, without regard to case).
bool IsFreeItemName(const std::vector<ControlItem>& items, std::string_view name,
                    std::size_t except = static_cast<std::size_t>(-1));

std::string ControlItemsToBytes(const std::vector<ControlItem>& items);
// The items of a block that fills `bytes` exactly (closing length included);
// kMalformedControlItems naming the first fault, with offsets counted from `fileOffset`.
platform::Expected<std::vector<ControlItem>>
ControlItemsFromBytes(std::span<const std::uint8_t> bytes, std::size_t fileOffset = 0);
// Where the item block that ends `bytes` begins, when its closing length points at a magic;
// bytes.size() when the bytes end with no block.
std::size_t ControlItemsStart(std::span<const std::uint8_t> bytes);

} // namespace kyr7vba
