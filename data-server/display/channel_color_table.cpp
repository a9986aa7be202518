// The channel colours and names, and the channel-colour block.
//
// Block layout (little-endian int32 unless stated):
//   offset 0   total size in bytes
//          4   colour count c
//          8   name count m
//         12   offset of the colours (40)
//         16   offset of the names (40 + 4c)
//         20   mono flag
//         24   four zero words
//   colours    c COLORREF, defaults filled in
//   names      m entries: length L (text + terminating zero), then L bytes; an unset name is
//              written as its default name
#include <data-server/display/channel_color_table.h>

#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/display/block_cursor.h>

#include <algorithm>
#include <charconv>
#include <new>

namespace ostra {

namespace {

// Keeps a colour list and an optional-name list that grow only as far as the highest channel set,
// and answers for channels beyond them with computed defaults. Setters extend the lists on demand,
// and nameOf supplies the text for lookups, for unique numbering and for saving. Serialize writes
// both lists with their offsets into one block, and Load feeds such a block back through the same
// setters, so their channel limit also bounds what a block can create. Out-of-memory exceptions in
// the setters and in Serialize become false or an empty block.
constexpr std::int32_t kHeaderBytes = 40;
// Loading needs only the six words it reads, so a block whose header lacks the trailing zero words
// is still accepted.
constexpr std::int64_t kRequiredHeaderBytes = 24;

// Numbers shown to the user start at 1, so channel 0 ends in "1". A missing resource text leaves
// just the number.
std::string defaultName(std::int32_t channel) {
    const char* prefix = FindResourceText(StringId::kDefaultChannelName);
    return std::string(prefix != nullptr ? prefix : "") + std::to_string(channel + 1);
}

// The number after the prefix when the name is the prefix followed by decimal digits only.
std::optional<long long> numberAfter(const std::string& name, const std::string& prefix) {
    // A name equal to the prefix has no digits left to parse and is refused here together with a
    // different start.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    long long number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // from_chars also accepts a leading minus sign, which the digit test rejects. A number too
    // large for long long comes back as an error and counts as no number.
    if (error != std::errc{} || end != last ||
        !std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return number;
}

} // namespace

// The low byte of a COLORREF is red, so 0x0000FF is red and 0xFF0000 is blue.
std::uint32_t CChannelColorTable::defaultColor(std::int32_t channel) {
    switch (channel) {
    case 0:
        return 0x0000FF;
    case 1:
        return 0x00FF00;
    case 2:
        return 0xFF0000;
    default:
        return 0xFFFFFF;
    }
}

bool CChannelColorTable::SetChannelColor(std::int32_t channel, std::uint32_t color) {
    if (!validChannel(channel))
        return false;
    // Channels skipped on the way get their defaults stored: setting channel 4 in an empty table
    // first appends red, green, blue, white and white. If memory runs out midway, the entries
    // already appended equal what those channels showed before, so only the count has changed.
    try {
        while (m_colors.size() <= static_cast<std::size_t>(channel))
            m_colors.push_back(defaultColor(static_cast<std::int32_t>(m_colors.size())));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_colors[static_cast<std::size_t>(channel)] = color;
    return true;
}

bool CChannelColorTable::SetChannelName(std::int32_t channel, const char* name) {
    if (!validChannel(channel))
        return false;
    // Skipped channels get empty optionals and so keep showing default names. A null name still
    // extends the list, which raises the name count that is saved.
    try {
        if (m_names.size() <= static_cast<std::size_t>(channel))
            m_names.resize(static_cast<std::size_t>(channel) + 1);
        if (name != nullptr)
            m_names[static_cast<std::size_t>(channel)] = std::string(name);
        else
            m_names[static_cast<std::size_t>(channel)].reset();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::uint32_t CChannelColorTable::GetChannelColor(std::int32_t channel) const {
    if (!validChannel(channel))
        return 0;
    if (static_cast<std::size_t>(channel) < m_colors.size())
        return m_colors[static_cast<std::size_t>(channel)];
    return defaultColor(channel);
}

std::string CChannelColorTable::nameOf(std::int32_t channel) const {
    const auto at = static_cast<std::size_t>(channel);
    if (at < m_names.size() && m_names[at])
        return *m_names[at];
    return defaultName(channel);
}

bool CChannelColorTable::GetChannelName(CSafeString& out, std::int32_t channel) const {
    if (!validChannel(channel))
        return false;
    return out.Assign(nameOf(channel));
}

// The channel count decides only the mono flag; the lists start empty and grow when a channel is
// set.
void CChannelColorTable::Reset(std::int32_t channelCount) {
    m_colors.clear();
    m_names.clear();
    m_mono = channelCount < 2 ? 1 : 0;
}

bool CChannelColorTable::MakeUniqueName(std::int32_t channel, std::uint32_t prefixStringId) {
    const char* text = FindResourceText(prefixStringId);
    if (!validChannel(channel) || text == nullptr)
        return false;
    const std::string prefix(text);
    // The longer list sets the range, so a channel that has only a colour takes part with its
    // default name.
    const auto known = static_cast<std::int32_t>(std::max(m_colors.size(), m_names.size()));
    long long largest = 0;
    for (std::int32_t other = 0; other < known; ++other) {
        if (other == channel)
            continue;
        if (const auto number = numberAfter(nameOf(other), prefix))
            largest = std::max(largest, *number);
    }
    // Gaps are not filled: with the prefix "Ch" and other channels named "Ch1" and "Ch7", the
    // result is "Ch8". With no match the number is 1.
    return SetChannelName(channel, (prefix + std::to_string(largest + 1)).c_str());
}

std::vector<std::byte> CChannelColorTable::Serialize() const {
    try {
        internal::BlockWriter out;
        const auto colors = static_cast<std::int32_t>(m_colors.size());
        const auto names = static_cast<std::int32_t>(m_names.size());
        out.put<std::int32_t>(0); // total size, filled in below
        out.put<std::int32_t>(colors);
        out.put<std::int32_t>(names);
        out.put<std::int32_t>(kHeaderBytes);
        // With three colours the names start at 40 + 4 x 3 = 52.
        out.put<std::int32_t>(kHeaderBytes + 4 * colors);
        out.put<std::int32_t>(m_mono);
        for (int i = 0; i < 4; ++i)
            out.put<std::int32_t>(0);
        for (std::int32_t c = 0; c < colors; ++c)
            out.put<std::uint32_t>(GetChannelColor(c));
        for (std::int32_t j = 0; j < names; ++j) {
            const std::string name = nameOf(j);
            // The stored length counts the terminating zero, so an empty name has length 1; load
            // refuses anything shorter.
            out.put<std::int32_t>(static_cast<std::int32_t>(name.size() + 1));
            out.putBytes(name.c_str(), name.size() + 1);
        }
        out.patch<std::int32_t>(0, static_cast<std::int32_t>(out.size()));
        return out.take();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// load changes the table while it reads, so a failure halfway must clear what was already taken
// over.
bool CChannelColorTable::Load(std::span<const std::byte> block) {
    if (load(block))
        return true;
    m_colors.clear();
    m_names.clear();
    m_mono = 0;
    return false;
}

bool CChannelColorTable::load(std::span<const std::byte> block) {
    internal::BlockReader header(block);
    std::int32_t words[6] = {};
    if (!header.has(kRequiredHeaderBytes))
        return false;
    // The size check above covers these six reads, so their results need no test.
    for (std::int32_t& word : words)
        header.read(word);
    const auto [total, colors, names, colorsAt, namesAt, mono] = words;
    if (total < kRequiredHeaderBytes || static_cast<std::uint64_t>(total) > block.size())
        return false;
    // Both readers are confined to the stated total, so bytes after it in a larger buffer are
    // ignored.
    const auto whole = block.first(static_cast<std::size_t>(total));
    if (colors < 0 || names < 0 || colorsAt < 0 || namesAt < 0)
        return false;

    internal::BlockReader colorReader(whole);
    // The room for the colours is checked in 64 bits before the first one is stored, so an
    // oversized count fails before the list grows.
    if (!colorReader.skip(colorsAt) || !colorReader.has(4LL * colors))
        return false;
    m_mono = mono;
    for (std::int32_t c = 0; c < colors; ++c) {
        std::uint32_t color = 0;
        colorReader.read(color);
        if (!SetChannelColor(c, color))
            return false;
    }

    internal::BlockReader nameReader(whole);
    if (!nameReader.skip(namesAt))
        return false;
    for (std::int32_t j = 0; j < names; ++j) {
        std::int32_t length = 0;
        std::span<const std::byte> text;
        // A length of at least 1 is required before text.back() below, which needs a non-empty
        // span.
        if (!nameReader.read(length) || length < 1 || !nameReader.take(length, text))
            return false;
        // SetChannelName reads up to a zero byte, so the terminator must lie inside the entry or
        // the read would run past it.
        if (text.back() != std::byte{0})
            return false;
        if (!SetChannelName(j, reinterpret_cast<const char*>(text.data())))
            return false;
    }
    return true;
}

} // namespace ostra
