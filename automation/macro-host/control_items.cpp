// The controls of a project window and their item block.
#include <automation/macro-host/control_items.h>

#include <platform/base/strings.h>
#include <platform/macro/project_image.h>

#include <array>
#include <bit>
#include <cstring>

namespace kyr7vba {

namespace {

// Turns a project's controls into the item block and back, and keeps the table of kinds and the
// naming rules both directions rest on. On loading, ControlItemsStart finds the block from the end
// of the file, and ControlItemsFromBytes then reads it through one ItemBlockReader, item by item.
// Fields carry no tags, so the order of writes in ControlItemsToBytes and of reads in ReadItem
// must change together, along with the version. Reading stops at the first fault and returns it in
// place of the items.
constexpr std::uint32_t kItemBlockVersion = 1;
// Kind, name length, rectangle, caption length and value: the least an item takes.
constexpr std::size_t kLeastItemBytes = 4 + 4 + 16 + 4 + 8;

// A stored kind without a row here is refused on loading, so a new enumerator needs its row before
// files can use it.
constexpr std::array kControlItemKindRows{
    ControlItemKindInfo{ControlItemKind::CommandButton, "Command Button", "CommandButton", 128, 28,
                        "Click"},
    ControlItemKindInfo{ControlItemKind::Slider, "Slider", "Slider", 160, 32, "Change"},
    ControlItemKindInfo{ControlItemKind::Frame, "Frame", "Frame", 160, 96, nullptr},
    ControlItemKindInfo{ControlItemKind::Label, "Label", "Label", 96, 20, nullptr},
    ControlItemKindInfo{ControlItemKind::OptionButton, "Option Button", "OptionButton", 120, 24,
                        "Click"},
    ControlItemKindInfo{ControlItemKind::ToggleButton, "Toggle Button", "ToggleButton", 120, 28,
                        "Click"},
};

// Lowest byte first whatever the host's byte order: 0x01020304 is written as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFFU);
}

// The length counts UTF-8 bytes, not characters, so "é" is written with length 2.
void PutText(std::string& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// A cursor over the block. Each read checks Left() before it advances, so m_at never passes the
// end and Left() cannot wrap below zero. The bytes are only viewed and must outlive the reader.
class ItemBlockReader {
public:
    ItemBlockReader(std::span<const std::uint8_t> bytes, std::size_t fileOffset)
        : m_bytes(bytes), m_base(fileOffset) {}

    std::size_t Offset() const { return m_base + m_at; }
    std::size_t Left() const { return m_bytes.size() - m_at; }
    // The position is passed in because a bad value is noticed after the cursor has moved past it.
    platform::Error Fault(std::size_t at, const std::string& what) const {
        return platform::Error{kMalformedControlItems,
                               "control items: " + what + " at offset " + std::to_string(at)};
    }
    platform::Expected<std::uint32_t> U32(const char* what) {
        if (Left() < 4)
            return Fault(Offset(), std::string(what) + " cut off");
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{m_bytes[m_at + static_cast<std::size_t>(i)]} << (8 * i);
        m_at += 4;
        return value;
    }
    platform::Expected<std::int32_t> Extent(const char* what) {
        const std::size_t at = Offset();
        auto raw = U32(what);
        if (!raw)
            return raw.error();
        // The cast restores the sign: 0xFFFFFFFF becomes -1. With both bounds at 32767, left +
        // width stays far inside 32 bits.
        const auto value = static_cast<std::int32_t>(*raw);
        if (value < -kMaxItemExtent || value > kMaxItemExtent)
            return Fault(at, std::string(what) + " " + std::to_string(value) + " is beyond +-" +
                                 std::to_string(kMaxItemExtent) + " pixels");
        return value;
    }
    platform::Expected<std::string> Text(const char* what) {
        const std::size_t at = Offset();
        auto size = U32(what);
        if (!size)
            return size.error();
        // Tested before the string is built, so a false length causes neither a large allocation
        // nor a read past the end.
        if (*size > kMaxItemTextBytes || *size > Left())
            return Fault(at, std::string(what) + " length " + std::to_string(*size) +
                                 " exceeds what the block holds");
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_at), *size);
        m_at += *size;
        return text;
    }
    platform::Expected<double> Double() {
        if (Left() < 8)
            return Fault(Offset(), "value cut off");
        std::uint64_t raw = 0;
        for (int i = 0; i < 8; ++i)
            raw |= std::uint64_t{m_bytes[m_at + static_cast<std::size_t>(i)]} << (8 * i);
        m_at += 8;
        return std::bit_cast<double>(raw);
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_base;
    std::size_t m_at = 0;
};

// Takes the items already read so that a repeated name is caught at its second occurrence.
platform::Expected<ControlItem> ReadItem(ItemBlockReader& in,
                                         const std::vector<ControlItem>& earlier) {
    ControlItem item;
    const std::size_t kindAt = in.Offset();
    auto kind = in.U32("item kind");
    if (!kind)
        return kind.error();
    // The enum has a fixed underlying type, so casting an unlisted number is well defined and the
    // lookup can reject it.
    if (!FindControlItemKind(static_cast<ControlItemKind>(*kind)))
        return in.Fault(kindAt, "unknown item kind " + std::to_string(*kind));
    item.kind = static_cast<ControlItemKind>(*kind);
    const std::size_t nameAt = in.Offset();
    auto name = in.Text("item name");
    if (!name)
        return name.error();
    // Only a name that is an identifier is repeated in the message.
    if (!platform::macro::isIdentifier(*name))
        return in.Fault(nameAt, "item name is no identifier");
    if (!IsFreeItemName(earlier, *name))
        return in.Fault(nameAt, "item name \"" + *name + "\" is taken");
    item.name = std::move(*name);
    for (auto [field, what] :
         {std::pair{&item.rect.left, "left"}, std::pair{&item.rect.top, "top"},
          std::pair{&item.rect.width, "width"}, std::pair{&item.rect.height, "height"}}) {
        auto value = in.Extent(what);
        if (!value)
            return value.error();
        *field = *value;
    }
    auto caption = in.Text("caption");
    if (!caption)
        return caption.error();
    item.caption = std::move(*caption);
    auto value = in.Double();
    if (!value)
        return value.error();
    item.value = *value;
    return item;
}

} // namespace

std::span<const ControlItemKindInfo> ControlItemKinds() {
    return kControlItemKindRows;
}

const ControlItemKindInfo* FindControlItemKind(ControlItemKind kind) {
    for (const ControlItemKindInfo& row : kControlItemKindRows)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// When renaming, `except` is the item's own index, so it may keep its name or change only the
// case. The default matches no index, so every item is compared.
bool IsFreeItemName(const std::vector<ControlItem>& items, std::string_view name,
                    std::size_t except) {
    if (!platform::macro::isIdentifier(name))
        return false;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (i != except && platform::equalsNoCase(items[i].name, name))
            return false;
    return true;
}

// Fills the first gap: with Slider1 and slider3 present, the next slider is Slider2. The loop ends
// because n items can block at most n numbers.
std::string DefaultItemName(const std::vector<ControlItem>& items, ControlItemKind kind) {
    const ControlItemKindInfo* info = FindControlItemKind(kind);
    const std::string stem = info ? info->nameStem : "Control";
    for (std::size_t n = 1;; ++n) {
        std::string name = stem + std::to_string(n);
        if (IsFreeItemName(items, name))
            return name;
    }
}

std::string ControlItemsToBytes(const std::vector<ControlItem>& items) {
    std::string out(kControlItemsMagic);
    PutU32(out, kItemBlockVersion);
    PutU32(out, static_cast<std::uint32_t>(items.size()));
    for (const ControlItem& item : items) {
        PutU32(out, static_cast<std::uint32_t>(item.kind));
        PutText(out, item.name);
        for (std::int32_t value :
             {item.rect.left, item.rect.top, item.rect.width, item.rect.height})
            PutU32(out, static_cast<std::uint32_t>(value));
        PutText(out, item.caption);
        // Low half first, then high half, which gives the eight little-endian bytes Double()
        // reads.
        const auto raw = std::bit_cast<std::uint64_t>(item.value);
        PutU32(out, static_cast<std::uint32_t>(raw & 0xFFFFFFFFU));
        PutU32(out, static_cast<std::uint32_t>(raw >> 32));
    }
    // The size is taken before the four bytes are appended, so the length leaves itself out: an
    // empty list gives 12 in a block of 16 bytes.
    PutU32(out, static_cast<std::uint32_t>(out.size()));
    return out;
}

std::size_t ControlItemsStart(std::span<const std::uint8_t> bytes) {
    const std::size_t none = bytes.size();
    if (bytes.size() < kControlItemsMagic.size() + 4)
        return none;
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < 4; ++i)
        length |= std::uint32_t{bytes[bytes.size() - 4 + i]} << (8 * i);
    // Must precede the subtraction below, which would otherwise wrap. For 100 project bytes and an
    // empty block, 116 - 4 - 12 gives start 100.
    if (length < kControlItemsMagic.size() || length > bytes.size() - 4)
        return none;
    const std::size_t start = bytes.size() - 4 - length;
    if (std::memcmp(bytes.data() + start, kControlItemsMagic.data(), kControlItemsMagic.size()) !=
        0)
        return none;
    return start;
}

platform::Expected<std::vector<ControlItem>>
ControlItemsFromBytes(std::span<const std::uint8_t> bytes, std::size_t fileOffset) {
    ItemBlockReader in(bytes, fileOffset);
    if (bytes.size() < kControlItemsMagic.size() ||
        std::memcmp(bytes.data(), kControlItemsMagic.data(), kControlItemsMagic.size()) != 0)
        return in.Fault(fileOffset, "no \"KITM\" at the start");
    (void)in.U32("magic");
    const std::size_t versionAt = in.Offset();
    auto version = in.U32("format version");
    if (!version)
        return version.error();
    if (*version != kItemBlockVersion)
        return in.Fault(versionAt, "format version " + std::to_string(*version) + " is not " +
                                       std::to_string(kItemBlockVersion));
    const std::size_t countAt = in.Offset();
    auto count = in.U32("item count");
    if (!count)
        return count.error();
    // Dividing avoids an overflowing product, and the test bounds the reserve below. An item takes
    // at least 36 bytes, so 72 bytes left allow no more than 2.
    if (*count > kMaxControlItems || *count > in.Left() / kLeastItemBytes)
        return in.Fault(countAt, "item count " + std::to_string(*count) + " is more than " +
                                     std::to_string(kMaxControlItems) + " or than the block holds");
    std::vector<ControlItem> items;
    items.reserve(*count);
    for (std::uint32_t i = 0; i < *count; ++i) {
        auto item = ReadItem(in, items);
        if (!item)
            return item.error();
        items.push_back(std::move(*item));
    }
    const std::size_t lengthAt = in.Offset();
    auto length = in.U32("block length");
    if (!length)
        return length.error();
    // Both offsets count from the start of the file, so their difference is the distance from the
    // magic to this field, as the writer stored it.
    if (*length != lengthAt - fileOffset)
        return in.Fault(lengthAt, "block length " + std::to_string(*length) + " is not " +
                                      std::to_string(lengthAt - fileOffset));
    if (in.Left() != 0)
        return in.Fault(in.Offset(), std::to_string(in.Left()) + " bytes follow the block");
    return items;
}

} // namespace kyr7vba
