// Stored menus and the menu store stream.
#include <support-library/controls/menu_store_stream.h>

#include <support-library/controls/popup_menu_model.h>
#include <support-library/core/errors.h>
#include <support-library/core/file_table.h>
#include <support-library/interface/calivox_classes.h>
#include <support-library/interface/calivox_errors.h>

#include <platform/automation/dispatch.h>
#include <platform/base/codepage.h>
#include <platform/base/paths.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace calivox {

using namespace menu_stream;

namespace {

// The record's fields in the stream's order, written and read from this one list.
template <class Record, class Visit>
void forEachField(Record& r, Visit&& visit) {
    // This sequence is the file layout. Adding, dropping or moving a line shifts the bytes that
    // follow in each record, so streams already written would be misread. The visitors tell fields
    // apart by type alone: a std::string is a text, anything else a number of its own width. The
    // numbers' widths must add up to kRecordNumberBytes and the texts to kRecordStrings, because
    // the size checks build on both.
    visit(r.HelpText);
    visit(r.RawCaption);
    visit(r.Caption);
    visit(r.AccessKey);
    visit(r.ShortcutText);
    visit(r.ShortcutShift);
    visit(r.ShortcutKey);
    visit(r.CommandId);
    visit(r.MenuId);
    visit(r.ItemData);
    visit(r.Spare);
    visit(r.ParentMenuId);
    visit(r.IconIndex);
    visit(r.Checked);
    visit(r.RadioCheck);
    visit(r.Enabled);
    visit(r.OwnerMenu);
    visit(r.Height);
    visit(r.Width);
    visit(r.Created);
    visit(r.Unused);
    visit(r.ShortcutLeft);
    visit(r.Deleted);
    visit(r.Key);
    visit(r.ParentIndex);
    visit(r.Header);
    visit(r.Default);
    visit(r.OwnerDraw);
    visit(r.MenuBarBreak);
    visit(r.MenuBreak);
}

// The value goes through its unsigned type so that the shifts work on plain bits. A 32-bit 300 is
// appended as the bytes 2C 01 00 00.
template <class T>
void putNumber(std::string& out, T value) {
    using U = std::make_unsigned_t<T>;
    const auto bits = static_cast<U>(value);
    std::array<char, sizeof(T)> bytes{};
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes.data(), &bits, sizeof(T));
    } else {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    out.append(bytes.data(), bytes.size());
}

// Fails the member with a run-time error of its own number and text, source cPopupMenu.
[[noreturn]] void raiseStreamError(int number) {
    raiseRunTimeError(number, kSource);
}

// Keeps the error number but replaces its standard text with the given one, for failures that have
// a message of their own.
[[noreturn]] void raiseWithText(int number, const std::string& text) {
    throw platform::DispatchException(runTimeErrorCode(number), text,
                                      std::string(kProgIdPrefix) + kSource);
}

[[noreturn]] void raisePastEnd() {
    raiseStreamError(runtime_error::kInputPastEnd);
}

// The bytes are joined as unsigned and cast back at the end, which restores the sign: four bytes
// FF give -1 for a 32-bit number.
template <class T>
T getNumber(MenuStreamReader& in) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    in.read(bytes);
    std::make_unsigned_t<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<std::make_unsigned_t<T>>(bytes[i]) << (8 * i);
    return static_cast<T>(bits);
}

std::string getBytes(MenuStreamReader& in, std::int64_t length) {
    // The check comes before the string is made, so a damaged length can neither ask for a huge
    // allocation nor turn negative into a huge size.
    if (length < 0 || length > in.bytesLeft())
        raisePastEnd();
    std::string bytes(static_cast<std::size_t>(length), '\0');
    in.read({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()});
    return bytes;
}

// Windows-1252 and UTF-8 agree on ASCII: most texts need no conversion.
bool isAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Writes item records into room made for them: numbers little-endian, a text as its i16 length
// and Windows-1252 bytes (length 0 and no bytes, and false, when it does not fit).
class RecordWriter {
public:
    // The writer does not check the room it is given; the caller must provide enough for the
    // longest form of all the records.
    explicit RecordWriter(char* at) : m_at(at), m_begin(at) {}
    std::size_t written() const { return static_cast<std::size_t>(m_at - m_begin); }

    template <class T>
    void number(T value) {
        const auto bits = static_cast<std::make_unsigned_t<T>>(value);
        if constexpr (std::endian::native == std::endian::little) {
            // Fields follow each other without padding, so the target may be unaligned; memcpy
            // copes with that where a store through a typed pointer would not.
            std::memcpy(m_at, &bits, sizeof(T));
        } else {
            for (std::size_t i = 0; i < sizeof(T); ++i)
                m_at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
        m_at += sizeof(T);
    }
    bool text(const std::string& field) {
        if (isAscii(field))
            return put(field);
        return put(platform::utf8ToCp1252(field));
    }

private:
    bool put(std::string_view bytes) {
        // The length field is a signed 16-bit number, so 32767 bytes is the longest text. One byte
        // more writes just a length of 0, and the caller learns of it from the result.
        if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
            number(std::int16_t{0});
            return false;
        }
        number(static_cast<std::int16_t>(bytes.size()));
        std::memcpy(m_at, bytes.data(), bytes.size());
        m_at += bytes.size();
        return true;
    }

    char* m_at;
    char* m_begin;
};

// Reads item records out of bytes in memory, one pass, numbers copied straight into their
// fields; `short` once a field runs past the bytes, with `needed` the bytes it would take.
class RecordCursor {
public:
    explicit RecordCursor(std::span<const std::uint8_t> bytes)
        : m_at(bytes.data()), m_begin(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    bool isShort() const { return m_needed != 0; }
    std::size_t needed() const { return m_needed; }
    std::size_t used() const { return static_cast<std::size_t>(m_at - m_begin); }

    template <class T>
    void number(T& field) {
        // A field that is not wholly there keeps its value and the cursor does not move.
        if (!take(sizeof(T)))
            return;
        std::make_unsigned_t<T> bits = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&bits, m_at, sizeof(T));
        } else {
            for (std::size_t i = 0; i < sizeof(T); ++i)
                bits |= static_cast<std::make_unsigned_t<T>>(m_at[i]) << (8 * i);
        }
        field = static_cast<T>(bits);
        m_at += sizeof(T);
    }
    void text(std::string& field) {
        std::int16_t length = 0;
        number(length);
        // The length is taken as unsigned, so a stored -1 means 65535 bytes and not a negative
        // size.
        const auto size = static_cast<std::uint16_t>(length);
        if (isShort() || !take(size))
            return;
        const std::string_view bytes(reinterpret_cast<const char*>(m_at), size);
        if (isAscii(bytes))
            field.assign(bytes);
        else
            field = platform::cp1252ToUtf8(bytes);
        m_at += size;
    }

private:
    bool take(std::size_t size) {
        // After the first short field all later ones are refused. Without this a smaller field
        // further on could still fit, and it would be read from the wrong place.
        if (m_needed != 0)
            return false;
        if (static_cast<std::size_t>(m_end - m_at) >= size)
            return true;
        // The count starts at the record's first byte: with 80 bytes used and a text of 100 to
        // come, 180 are needed.
        m_needed = used() + size;
        return false;
    }

    const std::uint8_t* m_at;
    const std::uint8_t* m_begin;
    const std::uint8_t* m_end;
    std::size_t m_needed = 0;
};

// One record from the reader: parsed where the reader's buffer holds it, the buffer grown when
// the record runs past it; 62 when the stream ends inside it.
void readRecord(MenuStreamReader& in, MenuItemRecord& item) {
    // The first try asks for the smallest record, 70 + 2 * 6 = 82 bytes, with all texts empty.
    std::size_t want = kMinRecordBytes;
    for (;;) {
        const auto view = in.peek(want);
        RecordCursor cursor(view);
        // Each round parses the record from its start again, overwriting what a short round left
        // in the fields. Nothing is taken from the reader until a round succeeds.
        forEachField(item, [&](auto& field) {
            using F = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<F, std::string>)
                cursor.text(field);
            else
                cursor.number(field);
        });
        if (!cursor.isShort()) {
            in.skip(cursor.used());
            return;
        }
        // A view smaller than asked for means that the source ended early; a need above bytesLeft
        // means that the record claims more than the stream has. Otherwise the need is larger than
        // the view, so `want` grows each round and the loop ends.
        if (view.size() < want || cursor.needed() > static_cast<std::size_t>(in.bytesLeft()))
            raisePastEnd();
        want = cursor.needed();
    }
}

// A file of the process's file table, read at its position; the file is left just after the
// bytes the stream took, for data that follows.
class FileNumberReader : public MenuStreamReader {
public:
    explicit FileNumberReader(int number) : m_number(number) {
        const auto size = fileTable().size(number);
        if (!size)
            raiseStreamError(size.error().code);
        const auto position = fileTable().position(number);
        m_start = position ? *position : 0;
        // The stream may start in the middle of a file, so only the bytes from the current
        // position on count as left.
        setBytesLeft(*size - m_start);
    }
    FileNumberReader(const FileNumberReader&) = delete;
    FileNumberReader& operator=(const FileNumberReader&) = delete;
    // The buffer reads ahead in large blocks, so the file's own position is usually past what was
    // used. Seeking to the start plus the bytes taken undoes that, also when an exception ends the
    // read.
    ~FileNumberReader() override { (void)fileTable().seek(m_number, m_start + taken()); }

protected:
    std::size_t fetch(std::span<std::uint8_t> buffer) override {
        const auto read = fileTable().read(m_number, buffer);
        if (!read)
            raiseStreamError(read.error().code);
        return *read;
    }

private:
    int m_number;
    std::int64_t m_start = 0;
};

// Appends the text's Windows-1252 bytes after their length, `Length` wide; false when the
// length does not fit.
template <class Length>
bool putText(std::string& out, const std::string& text) {
    // The length written is that of the converted bytes, not of the UTF-8 text: "é" is stored with
    // length 1. A text that is too long leaves a length of 0.
    const auto append = [&](std::string_view bytes) {
        if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<Length>::max())) {
            putNumber(out, Length{0});
            return false;
        }
        putNumber(out, static_cast<Length>(bytes.size()));
        out.append(bytes);
        return true;
    };
    return isAscii(text) ? append(text) : append(platform::utf8ToCp1252(text));
}
std::string fromAnsi(std::string bytes) {
    if (isAscii(bytes))
        return bytes;
    return platform::cp1252ToUtf8(bytes);
}

// Closes a file the member opened, however it ends.
struct OpenedFile {
    // 0 stands for no file opened here, and the destructor then closes nothing.
    int number = 0;
    ~OpenedFile() {
        if (number > 0)
            (void)fileTable().close(number);
    }
};

} // namespace

void MenuStreamReader::readSlowly(std::span<std::uint8_t> bytes) {
    // Asking for too much fails before any byte is copied or fetched.
    if (static_cast<std::int64_t>(bytes.size()) > m_left)
        raisePastEnd();
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Buffered bytes are used up before the source is asked again. With 10 held and 30 wanted,
        // the first round copies 10, the second fetches a block and copies 20.
        if (m_at == m_buffer.size()) {
            m_buffer.resize(std::max(kBlock, bytes.size() - done));
            const std::size_t got = fetch(m_buffer);
            m_buffer.resize(got);
            m_at = 0;
            // Counts what came from the source, not what was handed out; taken() subtracts the
            // unread rest to find the stream's position.
            m_fetched += static_cast<std::int64_t>(got);
            if (got == 0)
                raisePastEnd();
        }
        const std::size_t part = std::min(bytes.size() - done, m_buffer.size() - m_at);
        std::copy_n(m_buffer.data() + m_at, part, bytes.data() + done);
        m_at += part;
        done += part;
    }
    m_left -= static_cast<std::int64_t>(bytes.size());
}

void MenuStreamReader::fill(std::size_t want) {
    // The unread bytes move to the front so that the view is in one piece. This invalidates a span
    // returned by an earlier peek().
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_at));
    m_at = 0;
    const std::size_t target = std::max(kBlock, want);
    // A fetch may deliver less than asked, hence the loop. It also stops once all bytes left are
    // held, even if that is fewer than `want`.
    while (m_buffer.size() < want && static_cast<std::int64_t>(m_buffer.size()) < m_left) {
        const std::size_t held = m_buffer.size();
        m_buffer.resize(target);
        const std::size_t got = fetch(std::span(m_buffer).subspan(held));
        m_buffer.resize(held + got);
        m_fetched += static_cast<std::int64_t>(got);
        // The end of the source is not an error here: peek() then returns a shorter view, and
        // readRecord raises on it.
        if (got == 0)
            return;
    }
}

bool cStoreMenu::WriteStoredMenu(std::string& out) {
    m_errorText.clear();
    const std::size_t start = out.size(); // taken back to when a text does not fit
    out += kBlockTag;
    putNumber(out, static_cast<std::int32_t>(kVersionText.size()));
    out += kVersionText;
    bool fits = putText<std::int32_t>(out, m_key);
    putNumber(out, static_cast<std::int32_t>(m_items.size()));
    // The records are written in place into room for their longest form (a text's Windows-1252
    // bytes are never more than its UTF-8 ones), then the room is cut to what they took.
    std::size_t room = m_items.size() * kMinRecordBytes;
    for (const MenuItemRecord& item : m_items)
        forEachField(item, [&](const auto& field) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>)
                room += field.size();
        });
    const std::size_t recordsAt = out.size();
    // For each item this is 82 bytes plus the UTF-8 size of its texts, which is what allows
    // RecordWriter to go without checks.
    out.resize(recordsAt + room);
    RecordWriter writer(out.data() + recordsAt);
    for (const MenuItemRecord& item : m_items)
        forEachField(item, [&](const auto& field) {
            // The call stands left of `&&` so that it runs even after an earlier text failed; the
            // other way round it would be skipped and its length field left out.
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>)
                fits = writer.text(field) && fits;
            else
                writer.number(field);
        });
    out.resize(recordsAt + writer.written());
    if (!fits || m_items.size() > static_cast<std::size_t>(kMaxItems)) {
        m_errorText = runTimeErrorText(runtime_error::kOverflow);
        // Only this block is cut off; what the caller already had in `out` stays.
        out.resize(start);
        return false;
    }
    return true;
}

bool cStoreMenu::ReadStoredMenu(MenuStreamReader& in) {
    m_errorText.clear();
    // A wrong tag is reported through the result, but fewer bytes left than the tag needs raise an
    // error, so a caller has to expect both.
    if (getBytes(in, static_cast<std::int64_t>(kBlockTag.size())) != kBlockTag) {
        m_errorText = kNotAStream;
        return false;
    }
    // The version text is read just to get past it, whatever it says; a negative length counts as
    // 0.
    const auto versionLength = getNumber<std::int32_t>(in);
    (void)getBytes(in, std::max(versionLength, 0));
    const auto keyLength = getNumber<std::int32_t>(in);
    std::string key = keyLength > 0 ? fromAnsi(getBytes(in, keyLength)) : "";
    const auto count = getNumber<std::int32_t>(in);
    if (count < 0 || count > kMaxItems) {
        m_errorText = kInvalidItemCount;
        return false;
    }
    // The old key and items survive a wrong tag or count, since nothing is replaced before those
    // checks. From here on a failure leaves the new key in place.
    m_key = std::move(key);
    // Multiplied in 64 bits and compared before the records are made: 1000 items need at least
    // 82000 bytes to be left.
    if (static_cast<std::int64_t>(count) * static_cast<std::int64_t>(kMinRecordBytes) >
        in.bytesLeft())
        raisePastEnd();
    m_items.assign(static_cast<std::size_t>(count), MenuItemRecord{});
    for (MenuItemRecord& item : m_items)
        readRecord(in, item);
    return true;
}

void cStoreMenu::RestoreInto(PopupMenuModel& menu) const {
    // ParentIndex is passed on as it was stored, so it names the right parent only if the new
    // items get the same indexes as the old ones. Restore therefore clears the menu first, and the
    // records must be added in their stored order.
    for (const MenuItemRecord& r : m_items) {
        const std::int32_t index = menu.AddItem(r.RawCaption, r.HelpText, r.ItemData, r.ParentIndex,
                                                r.IconIndex, r.Checked != 0, r.Enabled != 0, r.Key);
        // These four flags are not arguments of AddItem and are set afterwards through the index
        // it returned.
        menu.SetHeader(index, r.Header != 0);
        menu.SetDefault(index, r.Default != 0);
        menu.SetOwnerDraw(index, r.OwnerDraw != 0);
        menu.SetRadioCheck(index, r.RadioCheck != 0);
    }
}

std::ptrdiff_t StoredMenus::find(const std::string& key) const {
    // The search stops at the first match, so an empty entry raises only when it stands before the
    // menu looked for.
    for (std::size_t i = 0; i < m_menus.size(); ++i) {
        if (!m_menus[i])
            raiseRunTimeError(runtime_error::kObjectNotSet);
        if (m_menus[i]->Key() == key)
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// A key already in the list has its items replaced in place and keeps its position; a new key goes
// to the end. The items are copied, so later changes to the menu do not reach the stored ones.
void StoredMenus::Store(const PopupMenuModel& menu, const std::string& key) {
    auto found = find(key);
    if (found < 0) {
        m_menus.push_back(std::make_shared<cStoreMenu>());
        found = static_cast<std::ptrdiff_t>(m_menus.size()) - 1;
    }
    cStoreMenu& stored = *m_menus[static_cast<std::size_t>(found)];
    stored.SetKey(key);
    stored.SetItems(menu.items());
}

void StoredMenus::Restore(PopupMenuModel& menu, const std::string& key) const {
    const auto found = find(key);
    // An unknown key returns before Clear, so the menu keeps its items.
    if (found < 0)
        return;
    menu.Clear();
    m_menus[static_cast<std::size_t>(found)]->RestoreInto(menu);
}

std::string StoredMenus::streamBytes() const {
    std::string out(kFileTag);
    putNumber(out, static_cast<std::int32_t>(m_menus.size()));
    for (const auto& stored : m_menus) {
        if (!stored)
            raiseRunTimeError(runtime_error::kObjectNotSet);
        // One menu that cannot be written fails the whole stream, under the text that
        // WriteStoredMenu left.
        if (!stored->WriteStoredMenu(out))
            raiseWithText(runtime_error::kSubscript, stored->ErrorText());
    }
    return out;
}

void StoredMenus::StoreToFile(std::int32_t iFile, const std::string& sFile) const {
    if (sFile.empty() && iFile < 1)
        raiseWithText(runtime_error::kSubscript, kInvalidStoreCall);
    if (m_menus.empty())
        raiseWithText(runtime_error::kSubscript, kNoStoredMenus);
    // The whole stream is built in memory first, so a menu that cannot be written raises before a
    // file is touched.
    const std::string bytes = streamBytes();
    if (iFile == -1) {
        // Written beside and renamed, not flushed: a macro stores its menus as often as it
        // likes, a program that dies leaves the old file whole, and the stored menus can be
        // stored again, where a flush would cost several times the write.
        if (const auto written =
                platform::writeFileAtomically(sFile, bytes, platform::WriteDurability::Renamed);
            !written)
            raiseStreamError(runtime_error::kFileAccess);
        return;
    }
    if (const auto written = fileTable().write(
            iFile, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        !written)
        raiseStreamError(written.error().code);
}

bool StoredMenus::readStream(PopupMenuModel& menu, MenuStreamReader& in) {
    // The size is tested before the read so that a file shorter than the tag is reported as a
    // wrong format and not as a read past the end.
    if (in.bytesLeft() < static_cast<std::int64_t>(kFileTag.size()) ||
        getBytes(in, static_cast<std::int64_t>(kFileTag.size())) != kFileTag)
        raiseWithText(runtime_error::kSubscript, kInvalidFormat);
    const auto count = getNumber<std::int32_t>(in);
    // A count of 0 or less succeeds and leaves both the menu and the list as they were.
    if (count <= 0)
        return true;
    // The menu is emptied here but not filled again: the stream goes into the list, and Restore
    // with a key builds a menu from it.
    menu.Clear();
    // A block takes at least 22 bytes, the 10 of its tag and three 4-byte numbers, so a count of
    // 1000 needs 22000 bytes left before the list is made.
    if (static_cast<std::int64_t>(count) * static_cast<std::int64_t>(kMinBlockBytes) >
        in.bytesLeft()) {
        m_menus.clear();
        raisePastEnd();
    }
    m_menus.assign(static_cast<std::size_t>(count), nullptr);
    for (auto& stored : m_menus) {
        // Each entry is made just before it is read, so when a read fails the entries after it are
        // still null.
        stored = std::make_shared<cStoreMenu>();
        if (!stored->ReadStoredMenu(in))
            raiseWithText(runtime_error::kSubscript, stored->ErrorText());
    }
    return true;
}

bool StoredMenus::RestoreFromFile(PopupMenuModel& menu, std::int32_t iFile,
                                  const std::string& sFile) {
    if (sFile.empty() && iFile < 1)
        raiseWithText(runtime_error::kSubscript, kInvalidRestoreCall);
    // Declared before the reader, so it is destroyed after it: the reader's destructor still seeks
    // in the file, which must be open then.
    OpenedFile opened;
    int number = iFile;
    if (iFile == -1) {
        const auto open = fileTable().open(sFile, FileMode::Read);
        if (!open)
            raiseStreamError(open.error().code);
        // Only a file opened here is recorded for closing. A number passed in by the caller stays
        // open, positioned after the stream.
        opened.number = number = *open;
    }
    FileNumberReader reader(number);
    return readStream(menu, reader);
}

} // namespace calivox
