// The session's predefined channel colours and their place in the profile.
#include <data-server/session/predefined_channel_color_table.h>

#include <data-server/core/profile.h>
#include <data-server/session/ole_predefined_channel_colors.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <new>
#include <utility>

namespace ostra {

namespace {

// Serves a colour list made of a constant part and a user part, and mirrors the user part in the
// profile. The constructor loads the user colours; adding and removing write the changed entries
// and then the count, while replacing a colour changes memory alone. Indexes from outside cover
// both parts, so methods subtract the fixed count to reach a user colour. The automation object is
// made on first request and detached in the destructor.
constexpr std::array<ColorRef, kFixedChannelColorCount> kFixedColors = {
    0x000000, // black
    0x0000FF, // red
    0x00FF00, // green
    0xFF0000, // blue
    0xFFFFFF, // white
};
// Serves as the limit both when loading a colour and when accepting one, so an accepted colour
// survives the next load unchanged.
constexpr std::int32_t kLargestPredefinedColor = 0xFFFFFF;
constexpr const char* kCountKey = "Count";

// A colour the profile keeps as it is: red, green and blue, nothing above.
bool IsStorable(ColorRef color) {
    // Compared as unsigned, so a client's -1, which arrives as 0xFFFFFFFF, is refused instead of
    // passing as a small number.
    return static_cast<std::uint32_t>(color) <= static_cast<std::uint32_t>(kLargestPredefinedColor);
}

// "Color<n>" with n counted from 1.
std::array<char, 24> ColorKey(std::int32_t position) {
    // Large enough for the prefix, a 32-bit number and the terminating zero.
    std::array<char, 24> key{};
    std::snprintf(key.data(), key.size(), "Color%ld", static_cast<long>(position + 1));
    return key;
}

} // namespace

CPredefinedChannelColorTable::CPredefinedChannelColorTable(Editor editor)
    : m_editor(std::move(editor)) {
    const std::int32_t count =
        GetProfileLong(kChannelColorsSection, kCountKey, 0, 0, kMaxStoredChannelColors);
    try {
        // Reserving the full count up front means the push_back calls below do not allocate, so
        // running out of memory can only happen here, while the table is still empty.
        m_userColors.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        return;
    }
    // A missing entry becomes 0, black, instead of being skipped, so the colours after it keep
    // their numbers.
    for (std::int32_t n = 0; n < count; ++n)
        m_userColors.push_back(static_cast<ColorRef>(GetProfileLong(
            kChannelColorsSection, ColorKey(n).data(), 0, 0, kLargestPredefinedColor)));
}

CPredefinedChannelColorTable::~CPredefinedChannelColorTable() {
    if (m_object)
        m_object->Detach();
}

bool CPredefinedChannelColorTable::GetColorCount(std::int32_t& count) {
    count = static_cast<std::int32_t>(m_userColors.size()) + kFixedChannelColorCount;
    return true;
}

bool CPredefinedChannelColorTable::GetColor(std::int32_t index, ColorRef& color) {
    color = 0;
    if (index < 0)
        return false;
    if (index < kFixedChannelColorCount) {
        color = kFixedColors[static_cast<std::size_t>(index)];
        return true;
    }
    if (!IsUserColor(index))
        return false;
    // Index 6 is user colour 1, the second one.
    color = m_userColors[static_cast<std::size_t>(index - kFixedChannelColorCount)];
    return true;
}

bool CPredefinedChannelColorTable::SetColor(std::int32_t index, ColorRef color) {
    // The fixed colours are refused here too, since IsUserColor is false below index 5.
    if (!IsUserColor(index) || !IsStorable(color))
        return false;
    m_userColors[static_cast<std::size_t>(index - kFixedChannelColorCount)] = color;
    return true;
}

bool CPredefinedChannelColorTable::AddColor(ColorRef color) {
    // The profile keeps no more, and no other values: the next session would drop or clamp them.
    if (!IsStorable(color) ||
        static_cast<std::int32_t>(m_userColors.size()) >= kMaxStoredChannelColors)
        return false;
    try {
        m_userColors.push_back(color);
    } catch (const std::bad_alloc&) {
        // A failed push_back leaves the vector as it was, and the profile has not been written
        // yet.
        return false;
    }
    // The colour is written before the count, so "Count" does not cover an entry that is still to
    // be stored.
    StoreColor(static_cast<std::int32_t>(m_userColors.size()) - 1);
    StoreCount();
    return true;
}

// The entry of the old last position stays in the profile, beyond "Count".
bool CPredefinedChannelColorTable::RemoveColor(std::int32_t index) {
    if (!IsUserColor(index))
        return false;
    const std::int32_t removed = index - kFixedChannelColorCount;
    m_userColors.erase(m_userColors.begin() + removed);
    // Later colours move down one place, so their entries are rewritten. With four user colours,
    // removing index 6 takes out position 1: "Color2" and "Color3" are rewritten, "Color1" is
    // untouched and "Count" becomes 3. The rewrite uses the values in memory, so a moved colour
    // changed by SetColor reaches the profile here.
    for (std::int32_t n = removed; n < static_cast<std::int32_t>(m_userColors.size()); ++n)
        StoreColor(n);
    StoreCount();
    return true;
}

bool CPredefinedChannelColorTable::IsUserColor(std::int32_t index) {
    // The first test also turns away negative indexes and keeps the subtraction from overflowing.
    return index >= kFixedChannelColorCount &&
           index - kFixedChannelColorCount < static_cast<std::int32_t>(m_userColors.size());
}

bool CPredefinedChannelColorTable::EditColorsDialog() {
    if (m_editor)
        m_editor(*this);
    return true;
}

bool CPredefinedChannelColorTable::GetPredefinedChannelColors(
    COlePredefinedChannelColors*& colors) {
    colors = nullptr;
    // Later requests get the same object. If making it fails, m_object stays empty and the next
    // request tries again.
    if (!m_object) {
        try {
            m_object = platform::makeCom<COlePredefinedChannelColors>(*this);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    colors = m_object.get();
    return true;
}

// `position` counts user colours from 0 and has to be valid, as it is not checked here.
void CPredefinedChannelColorTable::StoreColor(std::int32_t position) {
    WriteProfileLong(kChannelColorsSection, ColorKey(position).data(),
                     static_cast<std::int32_t>(m_userColors[static_cast<std::size_t>(position)]));
}

void CPredefinedChannelColorTable::StoreCount() {
    // Counts the user colours without the five fixed ones, which is what the constructor expects
    // to read.
    WriteProfileLong(kChannelColorsSection, kCountKey,
                     static_cast<std::int32_t>(m_userColors.size()));
}

} // namespace ostra
