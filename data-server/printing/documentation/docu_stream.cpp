// The stream's item units and the clipboard block: written and read with every length checked.
#include <data-server/printing/documentation/docu_stream.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ostra {

namespace {

// Packs and unpacks the item units inside the text stream and the block that carries a selection.
// Get and Put copy single fields at byte offsets that ReadItemUnit and MakeItemUnit must keep
// alike; neither checks a bound, so their callers make sure the bytes are there. ParseDocuBlock
// walks the text and then the length-prefixed contents, and MakeDocuBlock writes that same order
// without checking it.
template <class T>
T Get(std::string_view text, std::size_t at) {
    T value;
    std::memcpy(&value, text.data() + at, sizeof value); // the build targets little-endian only
    return value;
}

template <class T>
void Put(std::string& text, std::size_t at, T value) {
    std::memcpy(text.data() + at, &value, sizeof value);
}

// 3.04 gives 3 and 3.2 gives 4. Infinite, NaN, zero and negative sizes give 0, and the cap at a
// million keeps the cast within int32.
std::int32_t RoundedCells(double size) {
    if (!std::isfinite(size) || size <= 0.0)
        return 0;
    if (size > 1e6)
        return 1000000;
    const double whole = std::floor(size);
    return static_cast<std::int32_t>(size - whole < 0.05 ? whole : whole + 1.0);
}

} // namespace

std::optional<ItemRecord> ReadItemUnit(std::string_view text, std::size_t at) {
    if (at + kItemUnitBytes > text.size() ||
        static_cast<std::uint8_t>(text[at]) != kItemStartByte ||
        static_cast<std::uint8_t>(text[at + kItemUnitBytes - 1]) != kItemEndByte)
        return std::nullopt;
    // Field offsets count from the byte after the start byte; the unused fields at 4 and 36 are
    // not read.
    const std::size_t r = at + 1;
    ItemRecord record;
    record.index = Get<std::int32_t>(text, r + 0);
    record.width = Get<double>(text, r + 8);
    record.height = Get<double>(text, r + 16);
    record.kind = Get<std::int32_t>(text, r + 24);
    record.handle = Get<std::uint32_t>(text, r + 28);
    record.object = Get<std::uint32_t>(text, r + 32);
    return record;
}

std::string MakeItemUnit(const ItemRecord& record) {
    // The zero fill also sets the two unused fields, so equal records give equal bytes.
    std::string unit(kItemUnitBytes, '\0');
    unit[0] = static_cast<char>(kItemStartByte);
    unit[kItemUnitBytes - 1] = static_cast<char>(kItemEndByte);
    Put(unit, 1 + 0, record.index);
    Put(unit, 1 + 8, record.width);
    Put(unit, 1 + 16, record.height);
    Put(unit, 1 + 24, record.kind);
    Put(unit, 1 + 28, record.handle);
    Put(unit, 1 + 32, record.object);
    return unit;
}

// Checks nothing: a whole unit must start at `at`. The index is the record's first field, hence
// one byte past the start byte.
void SetItemUnitIndex(std::string& text, std::size_t at, std::int32_t index) {
    Put(text, at + 1, index);
}

std::int32_t ItemColumns(double width) {
    return RoundedCells(width);
}

std::int32_t ItemLines(double height) {
    // A height of 1.5 rounds to 2 and still takes 3 lines, as does a height that rounds to 0.
    return std::max(RoundedCells(height), 3);
}

std::optional<DocuBlock> ParseDocuBlock(std::span<const std::uint8_t> block, std::string* error) {
    const auto fail = [error](std::size_t offset, const char* what) -> std::optional<DocuBlock> {
        if (error != nullptr)
            *error = platform::formatC("malformed document block at offset %zu: %s", offset, what);
        return std::nullopt;
    };
    const std::string_view bytes(reinterpret_cast<const char*>(block.data()), block.size());
    DocuBlock out;
    std::uint32_t highestHandle = 0;
    std::size_t at = 0;
    for (;;) {
        if (at >= bytes.size())
            return fail(at, "no zero byte after the text");
        const auto c = static_cast<std::uint8_t>(bytes[at]);
        if (c == 0)
            break;
        if (c != kItemStartByte) {
            ++at;
            continue;
        }
        const std::optional<ItemRecord> record = ReadItemUnit(bytes, at);
        if (!record)
            return fail(at, "an item unit is cut short");
        if (record->kind != kDocuPicture && record->kind != kDocuTable)
            return fail(at, "an item of unknown kind");
        if (record->handle == 0 || record->object != 0)
            return fail(at, "an item without content number or with an object");
        // The contents are not read yet, so only the highest number is kept here and compared once
        // they are counted.
        highestHandle = std::max(highestHandle, record->handle);
        // The unit is skipped whole because its record may hold zero bytes, which would otherwise
        // end the text early.
        at += kItemUnitBytes;
    }
    out.stream.assign(bytes.substr(0, at));
    ++at;
    // A block that ends right after the zero byte is valid: it has text and no contents.
    while (at < bytes.size()) {
        if (bytes.size() - at < 4)
            return fail(at, "a content length is cut short");
        const auto length = Get<std::uint32_t>(bytes, at);
        at += 4;
        // Compared with the bytes left rather than by adding to `at`, so a huge length cannot wrap
        // around.
        if (length > bytes.size() - at)
            return fail(at, "a content runs past the end");
        out.contents.emplace_back(block.begin() + static_cast<std::ptrdiff_t>(at),
                                  block.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    // Numbers start at 1: with two contents a highest number of 2 passes and 3 fails.
    if (highestHandle > out.contents.size())
        return fail(at, "an item numbers a content that is not there");
    return out;
}

std::vector<std::uint8_t> MakeDocuBlock(const DocuBlock& block) {
    std::vector<std::uint8_t> out(block.stream.begin(), block.stream.end());
    out.push_back(0);
    for (const DocuContent& content : block.contents) {
        const auto length = static_cast<std::uint32_t>(content.size());
        const auto* lengthBytes = reinterpret_cast<const std::uint8_t*>(&length);
        out.insert(out.end(), lengthBytes, lengthBytes + 4);
        out.insert(out.end(), content.begin(), content.end());
    }
    return out;
}

} // namespace ostra
