// A popup menu's stored menus (cStoreMenu: a key and a copy of the item store) and the menu
// store stream they are written to and read from, in a file by name or at the position of an
// open file number of the process's file table. Text is Windows-1252, one byte a character;
// numbers are little-endian.
//
// Stream:
//   offset  size      type    meaning
//   0       11        bytes   file tag "vbalNewMenu"
//   11      4         i32     N, the stored menus that follow
//   15      variable          N stored menu blocks, in list order
// Stored menu block:
//   0       10        bytes   block tag "cStoreMenu"
//   10      4         i32     V, the version text's length
//   14      V         bytes   version text "1:0,100" (written; skipped when read)
//   ..      4         i32     K, the key's length
//   ..      K         bytes   the key (absent when K is 0)
//   ..      4         i32     n, the items (0 to 32766)
//   ..      variable          n item records
// Item record: the fields of MenuItemRecord in declaration order with nothing between them; a
// string is an i16 length and its bytes, a Boolean an i16 (0 or -1): 70 bytes of numbers and six
// strings.
//
// Every count and length read is checked against the bytes left before anything is made for
// it: one that runs past the end fails with 62 "Input past end of file". A file by name is
// written beside itself and renamed into place only when complete, so a failed write leaves the
// old file as it was.
#pragma once

#include <support-library/controls/menu_item_record.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calivox {

class PopupMenuModel;

namespace menu_stream {
inline constexpr std::string_view kFileTag = "vbalNewMenu";
inline constexpr std::string_view kBlockTag = "cStoreMenu";
inline constexpr std::string_view kVersionText = "1:0,100";
inline constexpr std::int32_t kMaxItems = 32766;
inline constexpr std::size_t kRecordNumberBytes = 70;
inline constexpr std::size_t kRecordStrings = 6;
inline constexpr std::size_t kMinRecordBytes = kRecordNumberBytes + 2 * kRecordStrings;
inline constexpr std::size_t kMinBlockBytes = kBlockTag.size() + 3 * 4;

inline constexpr const char* kSource = "cPopupMenu";
inline constexpr const char* kInvalidRestoreCall =
    "Invalid call to RestoreFromFile; specify file name or handle.";
inline constexpr const char* kInvalidStoreCall =
    "Invalid call to StoreToFile; specify file name or handle.";
inline constexpr const char* kInvalidFormat = "invalid file format";
inline constexpr const char* kNotAStream = "Not a cNewMenu data stream";
inline constexpr const char* kInvalidItemCount = "Invalid number of Menu items";
inline constexpr const char* kNoStoredMenus = "No stored menus to save";
} // namespace menu_stream

// Reads a stream's bytes through a buffer and knows how many are left.
class MenuStreamReader {
public:
    static constexpr std::size_t kBlock = 64 * 1024;

    virtual ~MenuStreamReader() = default;
    std::int64_t bytesLeft() const { return m_left; }
    // Exactly bytes.size() bytes, or 62 "Input past end of file" (raised).
    void read(std::span<std::uint8_t> bytes) {
        if (bytes.size() <= m_buffer.size() - m_at &&
            static_cast<std::int64_t>(bytes.size()) <= m_left) {
            std::copy_n(m_buffer.data() + m_at, bytes.size(), bytes.data());
            m_at += bytes.size();
            m_left -= static_cast<std::int64_t>(bytes.size());
            return;
        }
        readSlowly(bytes);
    }
    // The next bytes without taking them, in one piece: at least min(want, bytesLeft()) of them
    // (fewer only when the source ends early), possibly more. May raise.
    std::span<const std::uint8_t> peek(std::size_t want) {
        const std::size_t held = m_buffer.size() - m_at;
        if (held < want && static_cast<std::int64_t>(held) < m_left)
            fill(want);
        const std::size_t usable = std::min(
            m_buffer.size() - m_at, static_cast<std::size_t>(std::max<std::int64_t>(m_left, 0)));
        return {m_buffer.data() + m_at, usable};
    }
    // Takes `count` bytes of those peek() showed.
    void skip(std::size_t count) {
        m_at += count;
        m_left -= static_cast<std::int64_t>(count);
    }

protected:
    void setBytesLeft(std::int64_t left) { m_left = left; }
    // Up to buffer.size() of the next bytes; 0 at the end. May raise.
    virtual std::size_t fetch(std::span<std::uint8_t> buffer) = 0;
    // The bytes the stream took from its source so far.
    std::int64_t taken() const {
        return m_fetched - static_cast<std::int64_t>(m_buffer.size() - m_at);
    }

private:
    void readSlowly(std::span<std::uint8_t> bytes);
    // Keeps the unread bytes and fetches after them until `want` are held or the source ends.
    void fill(std::size_t want);

    std::vector<std::uint8_t> m_buffer;
    std::size_t m_at = 0;
    std::int64_t m_left = 0;
    std::int64_t m_fetched = 0;
};

class cStoreMenu {
public:
    const std::string& Key() const { return m_key; }
    void SetKey(std::string key) { m_key = std::move(key); }
    const std::string& ErrorText() const { return m_errorText; }
    const std::vector<MenuItemRecord>& items() const { return m_items; }
    void SetItems(std::span<const MenuItemRecord> items) {
        m_items.assign(items.begin(), items.end());
    }

    // Appends the block; false (ErrorText set) when a text is too long for its length field.
    bool WriteStoredMenu(std::string& out);
    // False with ErrorText set for a wrong tag or item count; a read past the end raises 62.
    bool ReadStoredMenu(MenuStreamReader& in);
    // The menu built again from the records: captions parsed anew, new identifiers.
    void RestoreInto(PopupMenuModel& menu) const;

private:
    std::string m_key;
    std::vector<MenuItemRecord> m_items;
    std::string m_errorText;
};

// The stored menus of one popup menu, in order of creation. After a failed read the list has
// the count the stream gave: the menus read, the failing one, and empty (null) entries, which
// Store, Restore and StoreToFile fail on with 91.
class StoredMenus {
public:
    void Store(const PopupMenuModel& menu, const std::string& key);
    void Restore(PopupMenuModel& menu, const std::string& key) const;
    // iFIle -1: the file `sFile`; else the open file number. 9 for neither or no stored menus.
    void StoreToFile(std::int32_t iFile, const std::string& sFile) const;
    bool RestoreFromFile(PopupMenuModel& menu, std::int32_t iFile, const std::string& sFile);

    std::size_t size() const { return m_menus.size(); }
    const cStoreMenu* at(std::size_t index) const { return m_menus.at(index).get(); }
    // The whole stream of the stored menus (StoreToFile's bytes).
    std::string streamBytes() const;
    // Reads a stream into the list (RestoreFromFile after the file is open).
    bool readStream(PopupMenuModel& menu, MenuStreamReader& in);

private:
    // 0-based index of the first menu with the key, -1 when none; 91 on an empty entry.
    std::ptrdiff_t find(const std::string& key) const;

    std::vector<std::shared_ptr<cStoreMenu>> m_menus;
};

} // namespace calivox
