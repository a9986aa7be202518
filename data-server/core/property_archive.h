// CPropertyArchive: named values in nested, numbered blocks, written and read by one sequence of
// Exchange calls, in a text form or a binary form.
//
// Text form (CR LF line ends, one TAB of indentation per open block):
//     BEGIN <name> <id in lower-case hex>     (or "BEGIN <id>" without a name)
//     →<key> = <value>
//     END
// A key "Reserved" is neither written nor read in the text form.
//
// Binary form: records one after another, every word 32-bit little-endian, no padding:
//   offset size  field
//   0      4     tag: 4 long, 5 double, 2 string, 16 blob, 32 block header, 17 double table,
//                18 long table
//   4      4     size of the data (long 4, double 8, string characters + 1, blob n, block 8);
//                for tables the row count
//   8      ...   long: i32; double: IEEE 754 f64; string: characters and a zero byte; blob: n
//                bytes; block header: u32 id, u32 length (bytes from the header's first byte to
//                the end of the block's last record; 0xFFFFFFFF while open); tables: u32
//                column count, then each column in turn (rows f64 or i32 values)
// Records carry no keys: a binary archive is read in the order it was written, except that
// EndBlock skips what is left of a block.
//
// Reading checks every tag, size, count and length against the data before use; a failure
// returns false and GetLastError() names the offset. The caller then abandons the archive.
#pragma once

#include <data-server/core/archive_bytes.h>
#include <data-server/core/ostra_export.h>
#include <data-server/core/property_block_stack.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

class CSafeString;

// One column of a double table: `rows` values, written with `digits` decimals after scaling.
struct DoubleTableColumn {
    double* values = nullptr;
    std::int32_t digits = 6;
    double scale = 1.0;
};

class OSTRA_EXPORT CPropertyArchive {
public:
    enum Tag : std::uint32_t {
        kTagString = 2,
        kTagLong = 4,
        kTagDouble = 5,
        kTagBlob = 16,
        kTagDoubleTable = 17,
        kTagLongTable = 18,
        kTagBlock = 32,
    };
    static constexpr std::uint32_t kOpenBlockLength = 0xFFFFFFFF;

    // Empty, loading, binary form.
    CPropertyArchive() = default;

    // Each rewinds: position and block cursor to the start, no open blocks. The bytes stay, so
    // storing after loading overwrites them from the start.
    void SetStoring();
    void SetLoading();
    // Set before attaching bytes.
    void SetTextMode(bool text) { m_textMode = text; }
    bool IsStoring() const { return m_storing; }
    bool IsTextMode() const { return m_textMode; }
    // Strings and units are Windows-1252 in the bytes (UTF-8 in memory) instead of UTF-8, in
    // both forms: for files whose texts are 8-bit. Off by default. A character that code page
    // lacks is stored as '?' and counted.
    void SetWindows1252(bool on) { m_windows1252 = on; }
    // Since SetStoring: the texts stored with a '?' in place of a character, and the first.
    std::size_t GetUnstorableTextCount() const { return m_unstorableTexts; }
    const std::string& GetFirstUnstorableText() const { return m_firstUnstorableText; }

    // For loading: a copy of the bytes (in the text form the text ends at the first zero byte).
    bool AttachCopy(const void* bytes, std::size_t size);
    // The written bytes, in the text form with a zero byte after them (counted); empty when
    // nothing was written.
    std::vector<std::uint8_t> GetBufferCopy() const;
    std::size_t GetDataSize() const;
    // size := GetDataSize(); with an area, the bytes are copied into it. False when nothing was
    // written.
    bool CopyBufferTo(void* area, std::size_t& size) const;
    // Storing: room for `bytes` written bytes, so that a large archive grows without copies; a
    // hint, which without the memory for it changes nothing.
    void Reserve(std::size_t bytes);
    // Storing: the written bytes as GetBufferCopy gives them, moved out without a copy; the
    // archive is empty afterwards.
    CArchiveBytes TakeBuffer();

    bool ExchangeLong(const char* key, std::int32_t& value);
    bool ExchangeInt(const char* key, int& value);
    bool ExchangeULong(const char* key, std::uint32_t& value);
    // Text: value x scale with `digits` decimals, then the unit when given; reading divides by
    // the scale when its magnitude exceeds 1e-50. Binary: the unscaled value.
    bool ExchangeDouble(const char* key, double& value, std::int32_t digits, double scale = 1.0,
                        const char* unit = nullptr);
    // An OLE date; text "h:m:s month/day/year".
    bool ExchangeDate(const char* key, double& oleDate);
    // Text: CR and LF written as "\r" and "\n". Reading trims white space; a missing key gives
    // the empty string and true.
    bool ExchangeString(const char* key, CSafeString& value);
    // Tables of `rows` values per column; when reading, the stored counts must equal these.
    // With rows and columns every column needs its array (else false); a table without rows
    // or columns needs none.
    bool ExchangeLongTable(const char* key, std::int32_t columns, std::int32_t rows,
                           std::span<std::int32_t* const> columnValues);
    bool ExchangeDoubleTable(const char* key, std::int32_t columns, std::int32_t rows,
                             std::span<const DoubleTableColumn> columnValues);

    // Binary form only (false in the text form).
    bool ExchangeLongBinary(std::int32_t& value);
    bool ExchangeLongBinaryTo(int& value);
    bool ExchangeDoubleBinary(double& value);
    bool ExchangeStringBinary(CSafeString& value);
    // Reading: the record's size must equal `size`.
    bool ExchangeBlob(void* bytes, std::uint32_t size);
    // Binary loading: the tag of the next record, the position unchanged; none at the end of the
    // data, while storing and in the text form. Lets a reader tell two layouts apart.
    std::optional<std::uint32_t> PeekRecordTag() const;

    // Storing writes the block with its id; loading enters the next block (which must carry
    // `name` in the text form, unless it is null or empty) and reads its id.
    bool BeginBlock(const char* name, std::uint32_t& id);
    bool EndBlock();
    // Text form, storing: continue inside n open blocks (n TABs of indentation, n EndBlock
    // calls). False for n < 0 and in the binary form, where there is no header to complete.
    bool PushOpenBlocks(std::int32_t n);

    // What made the last reading operation fail, with the offset.
    const std::string& GetLastError() const { return m_lastError; }

    struct TableColumns;

private:
    struct KeyValue {
        std::size_t valueStart;
        std::size_t valueEnd; // start of the next non-empty line (or the end of the text)
    };

    void rewind();
    bool exchangeTable(const char* key, std::uint32_t tag, std::int32_t columns, std::int32_t rows,
                       const TableColumns& access);
    bool fail(std::size_t offset, const std::string& what);
    bool isReservedTextKey(const char* key) const;

    // Storing.
    void append(const void* bytes, std::size_t size);
    // `size` more bytes at the end, to be written by the caller; the position follows.
    std::uint8_t* extend(std::size_t size) {
        std::uint8_t* at = m_buffer.extend(size);
        m_position = m_buffer.size();
        return at;
    }
    // A record in one step: its words, then `tail`, then `zeros` zero bytes. Inline: a tree
    // is mostly records of a few bytes.
    void appendRecord(std::initializer_list<std::uint32_t> words, const void* tail = nullptr,
                      std::size_t tailSize = 0, std::size_t zeros = 0) {
        const std::size_t head = words.size() * sizeof(std::uint32_t);
        std::uint8_t* out = extend(head + tailSize + zeros);
        std::memcpy(out, words.begin(), head);
        if (tailSize > 0)
            std::memcpy(out + head, tail, tailSize);
        if (zeros > 0)
            std::memset(out + head + tailSize, 0, zeros);
    }
    // Storing: the text as the bytes hold it (converted into `narrow` when needed); loading:
    // the bytes' text into `value`.
    std::string_view storedText(std::string_view text, std::string& narrow);
    bool assignLoadedText(CSafeString& value, std::string_view bytes);
    // One TAB per open block.
    void appendIndent();
    bool writeLine(std::string_view text);
    // "key = value" or "key = value unit", CR LF.
    bool writeKeyLine(const char* key, std::string_view value,
                      std::optional<std::string_view> unit = std::nullopt);

    // Binary reading.
    std::optional<std::uint32_t> readU32();
    bool readRecordHeader(std::uint32_t tag, std::uint32_t& size);
    bool exchangeFixedRecord(std::uint32_t tag, void* value, std::uint32_t size);
    bool need(std::size_t bytes, const char* what);
    bool needTable(std::size_t rows, std::size_t columns, std::size_t elementSize);

    // Text reading.
    std::string_view text() const;
    std::size_t nextLine(std::size_t offset) const;
    std::size_t skipEmptyLines(std::size_t offset) const;
    std::optional<std::size_t> lineStartingWith(std::string_view word, std::size_t from,
                                                bool trackNesting) const;
    std::optional<KeyValue> findKey(const char* key) const;
    // Text loading: the rows of the tables read last, [first, past) from the first row's line to
    // the line after the last row; a line search passes over them (see lineStartingWith).
    struct ReadRows {
        std::size_t first = 0;
        std::size_t past = 0;
    };
    void rememberReadRows(std::size_t first, std::size_t past);
    std::size_t pastReadRows(std::size_t line) const;

    bool m_storing = false;
    bool m_textMode = false;
    bool m_windows1252 = false;
    std::size_t m_unstorableTexts = 0;
    std::string m_firstUnstorableText;
    CArchiveBytes m_buffer;     // storing: the written bytes; loading: the attached ones
    std::size_t m_dataSize = 0; // loading: bytes attached (text: up to the first zero)
    std::size_t m_position = 0;
    std::size_t m_blockCursor = 0; // text loading: where the next BEGIN or END is looked for
    CPropertyBlockStack m_blocks;  // one offset per open block (see the .cpp)
    std::string m_lastError;
    // Text loading: where the key found last in the open block ended (a search starts there
    // first), for the block depth and block start it was found in.
    mutable std::size_t m_keyHint = 0;
    mutable std::size_t m_keyHintDepth = SIZE_MAX;
    mutable std::size_t m_keyHintBase = 0;
    // A block's tables: a channel holds three.
    std::array<ReadRows, 4> m_readRows{};
    std::size_t m_nextReadRows = 0;
};

} // namespace ostra
