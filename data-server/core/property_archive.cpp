// CPropertyArchive: named values in nested, numbered blocks, in a text or a binary form.
#include <data-server/core/property_archive.h>

#include <data-server/core/safe_string.h>

#include <platform/base/cformat.h>
#include <platform/base/codepage.h>
#include <platform/base/oledate.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace ostra {

// The block stack holds one offset per open block:
//   text, storing:    0 (the count gives the indentation)
//   text, loading:    the block cursor when the block was entered (the position at EndBlock)
//   binary, storing:  the offset of the block's header (its length is filled in at EndBlock)
//   binary, loading:  the offset of the block's end (the position jumps there at EndBlock)

static_assert(std::endian::native == std::endian::little,
              "records are copied as little-endian words");

namespace {

// Exchanges values with a byte buffer through one set of methods that write when the archive is
// storing and read when it is loading. The text form holds "key = value" lines between BEGIN and
// END, and findKey looks each key up inside the current block. The binary form holds tagged
// records that must be read in the order they were written; keys play no part in it. m_position,
// the block stack and the search hints belong to one pass over one buffer, so rewind resets them
// together. Each BeginBlock needs its EndBlock, which in binary storing also completes the block's
// header.
constexpr const char* kReservedKey = "Reserved";
// Below this a scale is not divided by: ExchangeDouble then takes the number as it stands, and a
// table column with such a scale is refused.
constexpr double kSmallestScale = 1e-50;
// Four words: tag, size, id and length.
constexpr std::size_t kBlockHeaderSize = 16;

bool isArchiveBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isArchiveLineBreak(char c) {
    return c == '\r' || c == '\n';
}
bool isSpace(char c) {
    return isArchiveBlank(c) || isArchiveLineBreak(c) || c == '\v' || c == '\f';
}

// The number at the start of the text after white space, as scanf reads it; the text after it
// is ignored.
template <class T>
std::optional<T> leadingNumber(std::string_view text, std::size_t* used = nullptr) {
    std::size_t pos = 0;
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    // std::from_chars refuses a plus sign, so it is skipped here, except before a minus: "+-5"
    // must stay no number.
    if (pos < text.size() && text[pos] == '+' && !(pos + 1 < text.size() && text[pos + 1] == '-'))
        ++pos;
    T value{};
    const auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    // Counted from the start of `text`, with the white space and the sign, so the caller can go on
    // reading right behind the number.
    if (used)
        *used = static_cast<std::size_t>(end - text.data());
    return value;
}

std::optional<std::int32_t> leadingLong(std::string_view text, std::size_t* used = nullptr) {
    // Parsed with 64 bits and then checked, so 2147483648 is refused instead of wrapping to a
    // negative number.
    const auto value = leadingNumber<std::int64_t>(text, used);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::string escapeLineBreaks(std::string_view text) {
    std::string out;
    for (char c : text) {
        // A value ends with its line in the text form, so a real line break inside it would cut it
        // off.
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string unescapeLineBreaks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only these two pairs are replaced; any other backslash, also one at the very end, stays
        // as it is.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'r' || text[i + 1] == 'n')) {
            out += text[i + 1] == 'r' ? '\r' : '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Room for one number as the text form writes it ("%.*lf" of the largest double with the
// decimals the trees use, or "%ld"), and its separator.
constexpr std::size_t kNumberRoom = 400;

// "%ld" into `out`, which has kNumberRoom bytes; the characters written.
std::size_t formatLong(char* out, std::int64_t value) {
    // No zero byte is written; the returned count alone tells where the number ends.
    return static_cast<std::size_t>(std::to_chars(out, out + kNumberRoom, value).ptr - out);
}

// "%.*lf" as printf writes it in the C locale, in `out` (kNumberRoom bytes) or, when it needs
// more room than that, in `wide`. A negative precision is printf's default of 6.
std::string_view formatFixed(char* out, double value, std::int32_t digits, std::string& wide) {
    const int precision = digits < 0 ? 6 : digits;
    const auto [end, error] =
        std::to_chars(out, out + kNumberRoom, value, std::chars_format::fixed, precision);
    // The largest double has 309 digits before the point, so with 100 decimals it needs 410
    // characters and goes to `wide`.
    if (error == std::errc())
        return {out, static_cast<std::size_t>(end - out)};
    wide = platform::formatC("%.*lf", precision, value);
    return wide;
}

bool isAscii(std::string_view text) {
    // char may be signed, and bytes from 0x80 on would then compare as negative numbers.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool tableShapeValid(std::int32_t columns, std::int32_t rows, std::size_t given) {
    // The signs are checked before the cast, which would turn a negative count into a huge one.
    // More arrays than columns are accepted; the rest is not used.
    return columns >= 0 && rows >= 0 && given >= static_cast<std::size_t>(columns);
}

} // namespace

// ---- direction, form and buffer ----

void CPropertyArchive::rewind() {
    m_position = 0;
    m_blockCursor = 0;
    m_blocks.Clear();
    m_lastError.clear();
    // No block depth equals SIZE_MAX, so the first findKey after this starts without a hint. The
    // remembered rows must go as well: they are offsets into the buffer as it was.
    m_keyHintDepth = SIZE_MAX;
    m_readRows = {};
    m_nextReadRows = 0;
}

// Starts an empty archive: what was written before and the count of unstorable texts are dropped.
void CPropertyArchive::SetStoring() {
    m_storing = true;
    rewind();
    m_buffer.clear();
    m_unstorableTexts = 0;
    m_firstUnstorableText.clear();
}

void CPropertyArchive::SetLoading() {
    if (m_storing) {
        // What was just written becomes the data to read.
        m_dataSize = m_buffer.size();
        if (m_textMode)
            m_buffer.push_back(0);
    }
    m_storing = false;
    rewind();
}

// The direction stays as it is. Call SetLoading before this: coming from storing it takes the data
// size from the buffer, which here holds one byte more than the data.
bool CPropertyArchive::AttachCopy(const void* bytes, std::size_t size) {
    if (!bytes && size > 0)
        return false;
    CArchiveBytes copy;
    copy.append(bytes, size);
    copy.push_back(0);
    // The old buffer is replaced only when the copy is complete, so `bytes` may even point into
    // it.
    m_buffer = std::move(copy);
    m_dataSize = size;
    // Text ends at its first zero byte, so a terminator that the caller counted in `size` is left
    // out.
    if (m_textMode)
        m_dataSize = ::strnlen(reinterpret_cast<const char*>(m_buffer.data()), size);
    rewind();
    return true;
}

std::size_t CPropertyArchive::GetDataSize() const {
    if (!m_storing)
        return 0;
    // The text form counts the zero byte that GetBufferCopy, CopyBufferTo and TakeBuffer add; an
    // empty archive stays at 0.
    return m_buffer.size() + (m_textMode && !m_buffer.empty() ? 1 : 0);
}

std::vector<std::uint8_t> CPropertyArchive::GetBufferCopy() const {
    if (!m_storing || m_buffer.empty())
        return {};
    std::vector<std::uint8_t> copy;
    copy.reserve(m_buffer.size() + 1);
    copy.assign(m_buffer.begin(), m_buffer.end());
    if (m_textMode)
        copy.push_back(0);
    return copy;
}

// Meant for two calls: with a null area it only gives the size, then the caller passes an area of
// at least that many bytes. `size` is output only and is not read as the room available.
bool CPropertyArchive::CopyBufferTo(void* area, std::size_t& size) const {
    size = GetDataSize();
    if (size == 0)
        return false;
    if (area) {
        std::memcpy(area, m_buffer.data(), m_buffer.size());
        if (m_textMode)
            static_cast<std::uint8_t*>(area)[m_buffer.size()] = 0;
    }
    return true;
}

void CPropertyArchive::Reserve(std::size_t bytes) {
    if (!m_storing)
        return;
    try {
        m_buffer.reserve(bytes);
    } catch (const std::bad_alloc&) {
        // Only a hint: the archive then grows as it is written.
    }
}

// Hands the bytes over without copying them. Close all blocks first: in the binary form a block's
// length is filled in by EndBlock, and the rewind here forgets the blocks still open.
CArchiveBytes CPropertyArchive::TakeBuffer() {
    if (!m_storing || m_buffer.empty())
        return {};
    if (m_textMode)
        m_buffer.push_back(0);
    CArchiveBytes taken = std::move(m_buffer);
    rewind();
    return taken;
}

// Returns false so that a reader can report and leave in one statement. A text key that is not
// found sets no message, so false with an empty m_lastError is possible.
bool CPropertyArchive::fail(std::size_t offset, const std::string& what) {
    m_lastError = "malformed archive at offset " + std::to_string(offset) + ": " + what;
    return false;
}

// In the text form such a key is skipped by the exchange methods: they return true, write nothing
// and leave the value alone. The binary form has no keys, so there the record is written and read
// as usual.
bool CPropertyArchive::isReservedTextKey(const char* key) const {
    return m_textMode && key && std::strcmp(key, kReservedKey) == 0;
}

// ---- storing ----

void CPropertyArchive::append(const void* bytes, std::size_t size) {
    // An empty view may have a null pointer, which memcpy must not get even for a size of 0.
    if (size > 0)
        std::memcpy(extend(size), bytes, size);
}

void CPropertyArchive::appendIndent() {
    // One TAB for each open block. BeginBlock writes its line before it pushes and EndBlock pops
    // before it writes, so BEGIN and END stand at the same depth and the lines between them one
    // deeper.
    const std::size_t depth = m_blocks.Count();
    if (depth > 0)
        std::memset(extend(depth), '\t', depth);
}

// The caller supplies the line break.
bool CPropertyArchive::writeLine(std::string_view line) {
    appendIndent();
    append(line.data(), line.size());
    return true;
}

bool CPropertyArchive::writeKeyLine(const char* key, std::string_view value,
                                    std::optional<std::string_view> unit) {
    // Refused before anything is written, so no half line stays behind.
    if (!key)
        return false;
    appendIndent();
    append(key, std::strlen(key));
    append(" = ", 3);
    append(value.data(), value.size());
    // The unit follows the number after one blank, as in "Gain = 2.50 mV"; reading the number
    // stops before it.
    if (unit) {
        append(" ", 1);
        append(unit->data(), unit->size());
    }
    append("\r\n", 2);
    return true;
}

// ---- binary reading ----

bool CPropertyArchive::need(std::size_t bytes, const char* what) {
    // Compares by subtraction: m_position + bytes could wrap around for a huge size taken from the
    // data.
    if (m_position > m_dataSize || m_dataSize - m_position < bytes)
        return fail(m_position,
                    std::string(what) + " needs " + std::to_string(bytes) + " bytes, " +
                        std::to_string(m_position > m_dataSize ? 0 : m_dataSize - m_position) +
                        " left");
    return true;
}

bool CPropertyArchive::needTable(std::size_t rows, std::size_t columns, std::size_t elementSize) {
    // Checked before multiplying, so that huge counts cannot wrap around.
    const std::size_t left = m_position > m_dataSize ? 0 : m_dataSize - m_position;
    // Without columns there are no values to hold. With 100 bytes left, 8-byte values and 3
    // columns the limit is 100 / 8 / 3 = 4 rows, which take 96 bytes.
    if (columns != 0 && rows > left / elementSize / columns)
        return fail(m_position, "a table of " + std::to_string(rows) + " x " +
                                    std::to_string(columns) + " values does not fit the " +
                                    std::to_string(left) + " bytes left");
    return true;
}

std::optional<std::uint32_t> CPropertyArchive::readU32() {
    if (!need(4, "a word"))
        return std::nullopt;
    std::uint32_t value;
    // Copied bytewise, because a string or blob of odd length leaves the following records
    // unaligned. m_position moves only after a successful read.
    std::memcpy(&value, m_buffer.data() + m_position, 4);
    m_position += 4;
    return value;
}

// Leaves the position alone, so a caller can choose what to read by the next tag.
std::optional<std::uint32_t> CPropertyArchive::PeekRecordTag() const {
    if (m_storing || m_textMode || m_dataSize - std::min(m_position, m_dataSize) < 4)
        return std::nullopt;
    std::uint32_t tag;
    std::memcpy(&tag, m_buffer.data() + m_position, 4);
    return tag;
}

bool CPropertyArchive::readRecordHeader(std::uint32_t tag, std::uint32_t& size) {
    // Kept because readU32 moves on: the message gives the start of the record. The position is
    // not put back after a wrong tag; PeekRecordTag is the way to look first.
    const std::size_t start = m_position;
    const auto foundTag = readU32();
    if (!foundTag)
        return false;
    if (*foundTag != tag)
        return fail(start, "expected record tag " + std::to_string(tag) + ", found " +
                               std::to_string(*foundTag));
    const auto foundSize = readU32();
    if (!foundSize)
        return false;
    size = *foundSize;
    return true;
}

// ---- text reading ----

std::string_view CPropertyArchive::text() const {
    // m_dataSize leaves out the zero byte behind the text.
    return {reinterpret_cast<const char*>(m_buffer.data()), m_dataSize};
}

// The start of the line after the one holding `offset` (the end of the text when none).
std::size_t CPropertyArchive::nextLine(std::size_t offset) const {
    const std::string_view t = text();
    while (offset < t.size() && !isArchiveLineBreak(t[offset]))
        ++offset;
    // Passes over "\r\n" as well as lone breaks and empty lines, so the result is the end of the
    // text or the start of a line that holds something.
    return skipEmptyLines(offset);
}

std::size_t CPropertyArchive::skipEmptyLines(std::size_t offset) const {
    const std::string_view t = text();
    while (offset < t.size() && isArchiveLineBreak(t[offset]))
        ++offset;
    return offset;
}

// The start of the first line at or after `from` whose first word is `word` (after blanks and
// TABs), followed by the end of the text, white space or "=". With nesting, lines of nested
// blocks are passed over, and the END of the current block ends the search.
std::optional<std::size_t> CPropertyArchive::lineStartingWith(std::string_view word,
                                                              std::size_t from,
                                                              bool trackNesting) const {
    const std::string_view t = text();
    const auto startsWithWord = [&](std::size_t at, std::string_view w) {
        if (t.substr(at, w.size()) != w)
            return false;
        const std::size_t after = at + w.size();
        // The character after the word decides, so "ENDPOS = 3" is not taken for the END of a
        // block.
        return after >= t.size() || isSpace(t[after]) || t[after] == '=';
    };
    // Rows of a table read before start with a number: they cannot hold the word unless it
    // starts with one too, so the search passes over them at once.
    double number = 0;
    // A key such as "Info" begins with "inf", which std::from_chars reads as infinity. The search
    // then walks through the rows one by one: slower, with the same result.
    const bool passRows =
        std::from_chars(word.data(), word.data() + word.size(), number).ec != std::errc();
    int depth = 0;
    for (std::size_t line = skipEmptyLines(from); line < t.size(); line = nextLine(line)) {
        if (passRows && (line = pastReadRows(line)) >= t.size())
            break;
        std::size_t first = line;
        while (first < t.size() && isArchiveBlank(t[first]))
            ++first;
        if (trackNesting) {
            // Before the test for `word`, so nested blocks are counted however their contents
            // look. In BEGIN, BEGIN, END, END the depth goes 1, 2, 1, 0, and one more END gives
            // -1: that one closes the block being searched.
            if (startsWithWord(first, "BEGIN")) {
                ++depth;
                continue;
            }
            if (startsWithWord(first, "END")) {
                if (--depth < 0)
                    return std::nullopt;
                continue;
            }
            if (depth > 0)
                continue;
        }
        if (startsWithWord(first, word))
            return first;
    }
    return std::nullopt;
}

void CPropertyArchive::rememberReadRows(std::size_t first, std::size_t past) {
    // A ring: when all places are taken, the oldest table is forgotten, and its rows are walked
    // line by line again.
    m_readRows[m_nextReadRows] = {first, past};
    m_nextReadRows = (m_nextReadRows + 1) % m_readRows.size();
}

std::size_t CPropertyArchive::pastReadRows(std::size_t line) const {
    // Repeated until nothing matches, since one table's rows can end just where another's begin.
    // Each jump goes forward, so the loop ends, and a cleared entry {0, 0} never matches.
    for (bool moved = true; moved;) {
        moved = false;
        for (const ReadRows& rows : m_readRows)
            if (rows.first == line && rows.past > line) {
                line = rows.past;
                moved = true;
            }
    }
    return line;
}

// Searches the current block from m_position, which a key lookup does not move in the text form,
// so keys may be read in any order. A key that occurs twice gives its second value at the second
// read, since the search starts behind the first.
std::optional<CPropertyArchive::KeyValue> CPropertyArchive::findKey(const char* key) const {
    if (!key || !*key || m_dataSize == 0)
        return std::nullopt;
    // Keys are mostly read in the order they were written: the search goes on behind the key
    // found last in this block first, and looks at the whole block only when that fails.
    std::optional<std::size_t> at;
    // The hint holds only for the block it was made in: depth and start must both be the same.
    // Depth alone would mix up two neighbouring blocks.
    const bool hinted =
        m_keyHintDepth == m_blocks.Count() && m_keyHintBase == m_position && m_keyHint > m_position;
    if (hinted)
        at = lineStartingWith(key, m_keyHint, true);
    if (!at)
        at = lineStartingWith(key, m_position, true);
    if (!at)
        return std::nullopt;
    const std::string_view t = text();
    std::size_t value = *at + std::strlen(key);
    // Stops at a line break, so a key without a value does not take over the next line. The "="
    // may be missing.
    while (value < t.size() && isArchiveBlank(t[value]))
        ++value;
    if (value < t.size() && t[value] == '=')
        ++value;
    // The start of the next line with content, so the value's range includes its line break;
    // readers of strings trim it off.
    const std::size_t end = nextLine(value);
    m_keyHint = end;
    m_keyHintDepth = m_blocks.Count();
    m_keyHintBase = m_position;
    return KeyValue{value, end};
}

// ---- exchange ----

bool CPropertyArchive::ExchangeLong(const char* key, std::int32_t& value) {
    if (isReservedTextKey(key))
        return true;
    if (!m_textMode)
        return ExchangeLongBinary(value);
    if (m_storing) {
        char number[kNumberRoom];
        return writeKeyLine(key, std::string_view(number, formatLong(number, value)));
    }
    const auto found = findKey(key);
    if (!found)
        return false;
    const auto number =
        leadingLong(text().substr(found->valueStart, found->valueEnd - found->valueStart));
    if (!number)
        return false;
    value = *number;
    return true;
}

bool CPropertyArchive::ExchangeInt(const char* key, int& value) {
    // Read through a variable of the archive's own width; `value` is set only when the exchange
    // succeeded.
    std::int32_t wide = value;
    if (!ExchangeLong(key, wide))
        return false;
    value = wide;
    return true;
}

bool CPropertyArchive::ExchangeULong(const char* key, std::uint32_t& value) {
    if (isReservedTextKey(key))
        return true;
    if (!m_textMode) {
        // The same record as a signed value, with the bits unchanged: 4294967295 is stored as -1
        // and comes back by the second cast.
        std::int32_t stored = static_cast<std::int32_t>(value);
        if (!ExchangeLongBinary(stored))
            return false;
        value = static_cast<std::uint32_t>(stored);
        return true;
    }
    if (m_storing) {
        char number[kNumberRoom];
        return writeKeyLine(key, std::string_view(number, formatLong(number, value)));
    }
    const auto found = findKey(key);
    if (!found)
        return false;
    // Read as unsigned, so a minus sign is no number; the wide type lets the check below see
    // values that are too large.
    const auto number = leadingNumber<std::uint64_t>(
        text().substr(found->valueStart, found->valueEnd - found->valueStart));
    if (!number || *number > std::numeric_limits<std::uint32_t>::max())
        return false;
    value = static_cast<std::uint32_t>(*number);
    return true;
}

// In the text form value * scale is written with `digits` decimals: 0.0025 with scale 1000, 2
// digits and unit "mV" gives "2.50 mV", and reading gives 2.50 / 1000. Whatever the digits cut off
// is lost. The binary form stores the eight bytes of the value and uses none of these arguments.
bool CPropertyArchive::ExchangeDouble(const char* key, double& value, std::int32_t digits,
                                      double scale, const char* unit) {
    if (isReservedTextKey(key))
        return true;
    if (!m_textMode)
        return ExchangeDoubleBinary(value);
    if (m_storing) {
        char number[kNumberRoom];
        // Both must outlive the call below, because the views passed to it can point into them.
        std::string wide, narrow;
        return writeKeyLine(key, formatFixed(number, value * scale, digits, wide),
                            unit ? std::optional(storedText(unit, narrow)) : std::nullopt);
    }
    const auto found = findKey(key);
    if (!found)
        return false;
    const auto number = leadingNumber<double>(
        text().substr(found->valueStart, found->valueEnd - found->valueStart));
    if (!number)
        return false;
    // Also keeps a scale of 0 from being divided by.
    value = std::fabs(scale) > kSmallestScale ? *number / scale : *number;
    return true;
}

bool CPropertyArchive::ExchangeDate(const char* key, double& oleDate) {
    if (isReservedTextKey(key))
        return true;
    if (!m_textMode)
        return ExchangeDoubleBinary(oleDate);
    if (m_storing) {
        // The order in the file is hour, minute, second, month, day, year. A value that is not
        // finite or lies outside the range below is written with -1 in all six places.
        long f[6] = {-1, -1, -1, -1, -1, -1};
        // The range the calendar conversion accepts: the years 100 to 9999.
        if (std::isfinite(oleDate) && oleDate >= -657434.0 && oleDate < 2958466.0) {
            const platform::CalendarTime time = platform::calendarFromOleDate(oleDate);
            const long fields[6] = {time.hour,  time.minute, time.second,
                                    time.month, time.day,    time.year};
            std::copy(std::begin(fields), std::end(fields), f);
        }
        return writeKeyLine(
            key, platform::formatC("%ld:%ld:%ld %ld/%ld/%ld", f[0], f[1], f[2], f[3], f[4], f[5]));
    }
    const auto found = findKey(key);
    if (!found)
        return false;
    std::string_view rest = text().substr(found->valueStart, found->valueEnd - found->valueStart);
    std::int32_t f[6];
    // The character expected after each number; 0 stands behind the last one, where the rest is
    // ignored.
    const char separators[6] = {':', ':', ' ', '/', '/', 0};
    for (int i = 0; i < 6; ++i) {
        std::size_t used = 0;
        const auto number = leadingLong(rest, &used);
        if (!number)
            return false;
        f[i] = *number;
        // Drops the number just read, so `rest` begins with its separator: for "12:30:05 7/4/2021"
        // that is ":30:05 7/4/2021" after the hour.
        rest.remove_prefix(used);
        if (separators[i] == ' ')
            continue; // white space before the month is skipped by the number itself
        if (separators[i] != 0) {
            if (rest.empty() || rest.front() != separators[i])
                return false;
            rest.remove_prefix(1);
        }
    }
    // The year comes first here, while the file has the time first and the year last.
    const platform::CalendarTime time{f[5], f[3], f[4], f[0], f[1], f[2], 0};
    // Only the years a date is written for (100 .. 9999) read as that date: any other reads as
    // the date that is written for it, so that reading and writing again keeps the file.
    const bool writable = time.year >= 100 && time.year <= 9999;
    oleDate =
        writable && platform::isValidCalendarTime(time) ? platform::oleDateFromCalendar(time) : 0.0;
    return true;
}

bool CPropertyArchive::ExchangeString(const char* key, CSafeString& value) {
    if (isReservedTextKey(key))
        return true;
    if (!m_textMode)
        return ExchangeStringBinary(value);
    if (m_storing) {
        std::string narrow;
        return writeKeyLine(key, escapeLineBreaks(storedText(value.View(), narrow)));
    }
    const auto found = findKey(key);
    // Unlike the numbers, a missing string is no failure: the value becomes empty and the result
    // is true.
    if (!found) {
        value.Empty();
        return true;
    }
    // Trimmed before the escapes are undone, so line breaks that belong to the text survive at its
    // ends, while plain blanks there do not.
    const std::string_view raw =
        trimmed(text().substr(found->valueStart, found->valueEnd - found->valueStart));
    return assignLoadedText(value, unescapeLineBreaks(raw));
}

std::string_view CPropertyArchive::storedText(std::string_view text, std::string& narrow) {
    // The result points into `text` or into `narrow`, so both must live as long as it is used.
    // ASCII text is the same in both encodings and needs no copy.
    if (!m_windows1252 || isAscii(text))
        return text;
    narrow = platform::utf8ToCp1252(text);
    // Converting back shows whether a character was lost, as with a Greek omega. The text is
    // written all the same; only the count and the first such text are kept.
    if (platform::cp1252ToUtf8(narrow) != text && m_unstorableTexts++ == 0)
        m_firstUnstorableText = text;
    return narrow;
}

bool CPropertyArchive::assignLoadedText(CSafeString& value, std::string_view bytes) {
    // The reverse of storedText: the caller's string gets UTF-8 when the archive holds
    // Windows-1252, else the bytes as they are.
    if (!m_windows1252 || isAscii(bytes))
        return value.Assign(bytes);
    return value.Assign(std::string_view(platform::cp1252ToUtf8(bytes)));
}

// How the table exchange reaches the columns of one table: their element type, their text
// form and their checks.
struct CPropertyArchive::TableColumns {
    virtual ~TableColumns() = default;
    // The bytes of one cell in the binary form; times the rows this is the length of a column
    // there.
    virtual std::size_t elementSize() const = 0;
    // The column's array, whose values lie one after another, as the binary form copies it in one
    // piece; may be null.
    virtual void* column(std::size_t c) const = 0;
    // The text form's check of a column before anything is written or read.
    virtual bool textReady(std::size_t c) const = 0;
    // The cell and its separator, in `out` (kNumberRoom + 2 bytes) or, when it needs more room,
    // in `wide`.
    virtual std::string_view formatCell(std::size_t c, std::size_t r, char* out,
                                        std::string& wide) const = 0;
    // Reads the number at the start of `text` into the cell; the characters used, or nothing.
    virtual std::optional<std::size_t> parseCell(std::size_t c, std::size_t r,
                                                 std::string_view text) const = 0;
};

namespace {

// A cell: its number, where formatting put it (in `out`, which has room for two characters
// more, or in `wide`), and the separator " \t".
std::string_view withSeparator(std::string_view number, char* out, std::string& wide) {
    // The address tells where the number is. Appending to `wide` can move its characters, so
    // `number` must not be used after that.
    if (number.data() != out) {
        wide += " \t";
        return wide;
    }
    out[number.size()] = ' ';
    out[number.size() + 1] = '\t';
    return {out, number.size() + 2};
}

// Gives exchangeTable access to integer columns. The span refers to the caller's arrays and is
// used only during the call, and a cell fits the small buffer, so `wide` stays unused.
struct LongColumns final : CPropertyArchive::TableColumns {
    std::span<std::int32_t* const> values;
    std::size_t elementSize() const override { return 4; }
    void* column(std::size_t c) const override { return values[c]; }
    bool textReady(std::size_t c) const override { return values[c] != nullptr; }
    std::string_view formatCell(std::size_t c, std::size_t r, char* out,
                                std::string& wide) const override {
        return withSeparator({out, formatLong(out, values[c][r])}, out, wide);
    }
    std::optional<std::size_t> parseCell(std::size_t c, std::size_t r,
                                         std::string_view text) const override {
        std::size_t used = 0;
        const auto number = leadingLong(text, &used);
        // The cell keeps its old value when there is no number or it does not fit 32 bits.
        if (!number)
            return std::nullopt;
        values[c][r] = *number;
        return used;
    }
};

// Gives exchangeTable access to columns of doubles, each with a scale and a number of decimals for
// the text form. The binary form copies the arrays as they are, without the scale.
struct DoubleColumns final : CPropertyArchive::TableColumns {
    std::span<const DoubleTableColumn> values;
    std::size_t elementSize() const override { return 8; }
    void* column(std::size_t c) const override { return values[c].values; }
    bool textReady(std::size_t c) const override {
        // parseCell divides by the scale, so one near 0 is refused for writing too. A scale that
        // is not a number fails the comparison and is refused as well.
        return values[c].values && std::fabs(values[c].scale) >= kSmallestScale;
    }
    std::string_view formatCell(std::size_t c, std::size_t r, char* out,
                                std::string& wide) const override {
        const std::string_view number =
            formatFixed(out, values[c].values[r] * values[c].scale, values[c].digits, wide);
        return withSeparator(number, out, wide);
    }
    std::optional<std::size_t> parseCell(std::size_t c, std::size_t r,
                                         std::string_view text) const override {
        std::size_t used = 0;
        const auto number = leadingNumber<double>(text, &used);
        if (!number)
            return std::nullopt;
        values[c].values[r] = *number / values[c].scale;
        return used;
    }
};

} // namespace

bool CPropertyArchive::ExchangeLongTable(const char* key, std::int32_t columns, std::int32_t rows,
                                         std::span<std::int32_t* const> columnValues) {
    if (isReservedTextKey(key))
        return true;
    // Checked before exchangeTable converts the counts to unsigned ones and indexes the arrays.
    if (!tableShapeValid(columns, rows, columnValues.size()))
        return false;
    LongColumns access;
    access.values = columnValues;
    return exchangeTable(key, kTagLongTable, columns, rows, access);
}

bool CPropertyArchive::ExchangeDoubleTable(const char* key, std::int32_t columns, std::int32_t rows,
                                           std::span<const DoubleTableColumn> columnValues) {
    if (isReservedTextKey(key))
        return true;
    if (!tableShapeValid(columns, rows, columnValues.size()))
        return false;
    DoubleColumns access;
    access.values = columnValues;
    return exchangeTable(key, kTagDoubleTable, columns, rows, access);
}

// Shared by both table types; `access` hides the element type. The binary form goes column by
// column, the text form row by row. Loading needs the row and column counts of the file to equal
// the caller's, whose arrays have just that size.
bool CPropertyArchive::exchangeTable(const char* key, std::uint32_t tag, std::int32_t columns,
                                     std::int32_t rows, const TableColumns& access) {
    const auto cols = static_cast<std::size_t>(columns);
    const auto rowCount = static_cast<std::size_t>(rows);
    const std::size_t columnBytes = rowCount * access.elementSize();
    // Only a table with values needs arrays for them: one without rows may come without any.
    const bool hasValues = rowCount > 0 && cols > 0;
    if (hasValues)
        for (std::size_t c = 0; c < cols; ++c)
            if (!access.column(c))
                return false;
    if (!m_textMode) {
        if (m_storing) {
            // The second word is the number of rows, not a size in bytes; readRecordHeader returns
            // it as such when loading. A table of 3 rows and 2 integer columns takes 12 + 2 * 12 =
            // 36 bytes.
            appendRecord(
                {tag, static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(columns)});
            if (hasValues)
                for (std::size_t c = 0; c < cols; ++c)
                    append(access.column(c), columnBytes);
            return true;
        }
        const std::size_t start = m_position;
        std::uint32_t storedRows = 0;
        if (!readRecordHeader(tag, storedRows))
            return false;
        const auto storedColumns = readU32();
        if (!storedColumns)
            return false;
        // Compared before any value is copied: other counts would not match the length of the
        // caller's arrays.
        if (storedRows != rowCount || *storedColumns != cols)
            return fail(start, "table of " + std::to_string(storedRows) + " x " +
                                   std::to_string(*storedColumns) + ", expected " +
                                   std::to_string(rows) + " x " + std::to_string(columns));
        // Checks the table as a whole, so data that ends too early changes none of the arrays and
        // the copies below need no check of their own.
        if (!needTable(rowCount, cols, access.elementSize()))
            return false;
        if (hasValues)
            for (std::size_t c = 0; c < cols; ++c) {
                std::memcpy(access.column(c), m_buffer.data() + m_position, columnBytes);
                m_position += columnBytes;
            }
        return true;
    }
    // Done for all columns before the key line is written or looked for, so that a bad column
    // leaves no half table in the archive.
    if (hasValues)
        for (std::size_t c = 0; c < cols; ++c)
            if (!access.textReady(c))
                return false;
    if (m_storing) {
        if (!writeKeyLine(key, platform::formatC("%ld %ld", static_cast<long>(rows),
                                                 static_cast<long>(columns))))
            return false;
        // Each cell goes straight into the text.
        char cell[kNumberRoom + 2];
        std::string wide;
        for (std::size_t r = 0; r < rowCount; ++r) {
            appendIndent();
            for (std::size_t c = 0; c < cols; ++c) {
                const std::string_view text = access.formatCell(c, r, cell, wide);
                append(text.data(), text.size());
            }
            append("\r\n", 2);
        }
        return true;
    }
    const auto found = findKey(key);
    if (!found)
        return false;
    std::size_t used = 0;
    const std::string_view header =
        text().substr(found->valueStart, found->valueEnd - found->valueStart);
    const auto storedRows = leadingLong(header, &used);
    // Goes on behind the row count: in "3 2" the first number uses one character, and the rest
    // gives 2.
    const auto storedColumns = storedRows ? leadingLong(header.substr(used)) : std::nullopt;
    if (!storedColumns || *storedRows != rows || *storedColumns != columns)
        return false;
    // Rows without columns hold nothing to read: their lines are empty, or only indentation.
    if (!hasValues)
        return true;
    // The first row is the next line with content after the key's line.
    std::size_t line = found->valueEnd;
    const std::string_view t = text();
    for (std::size_t r = 0; r < rowCount; ++r) {
        // Rows are stored as they are read, so after a failure here or below the earlier cells
        // hold the file's values already.
        if (line >= t.size())
            return fail(line, "the table ends before row " + std::to_string(r));
        // The row's cells are read in place, each number where it stands.
        std::size_t lineEnd = line;
        while (lineEnd < t.size() && !isArchiveLineBreak(t[lineEnd]))
            ++lineEnd;
        // Begins at 0 and not at the row, so that offsets in `row` are offsets in the whole text;
        // it ends with the line, so no number can be taken from the next row.
        const std::string_view row = t.substr(0, lineEnd);
        std::size_t at = line;
        for (std::size_t c = 0; c < cols; ++c) {
            while (at < lineEnd && isArchiveBlank(row[at]))
                ++at;
            // A short row is an error even if more rows follow: its missing cells are never filled
            // from the next line.
            if (at >= lineEnd)
                return fail(at, "row " + std::to_string(r) + " has no value for column " +
                                    std::to_string(c));
            const auto numberLength = access.parseCell(c, r, row.substr(at));
            if (!numberLength)
                return fail(at, "row " + std::to_string(r) + ", column " + std::to_string(c) +
                                    " is not a number");
            at += *numberLength;
            // Passes over anything stuck to the number, as in "1.5mV", up to the next blank. After
            // the last column this is not needed, since the rest of the line is ignored.
            while (c + 1 < cols && at < lineEnd && !isArchiveBlank(row[at]))
                ++at;
        }
        line = skipEmptyLines(lineEnd);
    }
    // Only a table read to its end is remembered. Its first row is also where findKey left the
    // hint, so the next key search jumps over all rows at once.
    rememberReadRows(found->valueEnd, line);
    return true;
}

// A fixed-size record: tag, size, the value's bytes.
bool CPropertyArchive::exchangeFixedRecord(std::uint32_t tag, void* value, std::uint32_t size) {
    if (m_textMode)
        return false;
    if (m_storing) {
        // A 4-byte value takes 12 bytes in all: tag, size, value.
        appendRecord({tag, size}, value, size);
        return true;
    }
    const std::size_t start = m_position;
    std::uint32_t storedSize = 0;
    if (!readRecordHeader(tag, storedSize))
        return false;
    if (storedSize != size)
        return fail(start, "record of tag " + std::to_string(tag) + " with size " +
                               std::to_string(storedSize) + ", expected " + std::to_string(size));
    // The value is copied only after tag, size and length have been checked, so a failed read
    // leaves it unchanged.
    if (!need(size, "the record's value"))
        return false;
    std::memcpy(value, m_buffer.data() + m_position, size);
    m_position += size;
    return true;
}

bool CPropertyArchive::ExchangeLongBinary(std::int32_t& value) {
    return exchangeFixedRecord(kTagLong, &value, 4);
}

bool CPropertyArchive::ExchangeLongBinaryTo(int& value) {
    std::int32_t wide = value;
    if (!ExchangeLongBinary(wide))
        return false;
    value = wide;
    return true;
}

bool CPropertyArchive::ExchangeDoubleBinary(double& value) {
    return exchangeFixedRecord(kTagDouble, &value, 8);
}

bool CPropertyArchive::ExchangeStringBinary(CSafeString& value) {
    if (m_textMode)
        return false;
    if (m_storing) {
        std::string narrow;
        const std::string_view text = storedText(value.View(), narrow);
        // The size counts a zero byte after the text: "abc" is stored with size 4, and an empty
        // string with size 1.
        appendRecord({kTagString, static_cast<std::uint32_t>(text.size() + 1)}, text.data(),
                     text.size(), 1);
        return true;
    }
    const std::size_t start = m_position;
    std::uint32_t size = 0;
    if (!readRecordHeader(kTagString, size))
        return false;
    // Even an empty string has its zero byte, so a size of 0 cannot come from the storing side.
    if (size == 0)
        return fail(start, "string record of size 0");
    if (!need(size, "the string"))
        return false;
    // The text ends at its first zero byte, and never after the record.
    const char* characters = reinterpret_cast<const char*>(m_buffer.data() + m_position);
    const std::size_t length = ::strnlen(characters, size);
    if (!assignLoadedText(value, std::string_view(characters, length)))
        return false;
    // By the record's size and not by the text's length, so the next record is found even when the
    // text ended early.
    m_position += size;
    return true;
}

bool CPropertyArchive::ExchangeBlob(void* bytes, std::uint32_t size) {
    if (m_textMode || (!bytes && size > 0))
        return false;
    if (m_storing) {
        appendRecord({kTagBlob, size}, bytes, size);
        return true;
    }
    const std::size_t start = m_position;
    std::uint32_t storedSize = 0;
    if (!readRecordHeader(kTagBlob, storedSize))
        return false;
    // The caller's area has exactly `size` bytes, so it must know the length beforehand; a blob of
    // any other length is refused, not cut.
    if (storedSize != size)
        return fail(start, "blob of " + std::to_string(storedSize) + " bytes, expected " +
                               std::to_string(size));
    if (!need(size, "the blob"))
        return false;
    if (size > 0)
        std::memcpy(bytes, m_buffer.data() + m_position, size);
    m_position += size;
    return true;
}

// `id` goes in when storing and comes out when loading. In the text form it is written in
// hexadecimal: block "Scan" with id 31 gives "BEGIN Scan 1f".
bool CPropertyArchive::BeginBlock(const char* name, std::uint32_t& id) {
    if (m_textMode) {
        if (m_storing) {
            const std::string line =
                name ? platform::formatC("BEGIN %s %lx\r\n", name, static_cast<unsigned long>(id))
                     : platform::formatC("BEGIN %lx\r\n", static_cast<unsigned long>(id));
            writeLine(line);
            m_blocks.Push(0);
            return true;
        }
        // Takes the next BEGIN in the file, whatever its depth, so blocks must be entered in the
        // order they were written. If the name or the id does not match, cursor and stack stay as
        // they were and another name can be tried.
        const auto at = lineStartingWith("BEGIN", m_blockCursor, false);
        if (!at)
            return false;
        const std::size_t lineEnd = nextLine(*at);
        // Without a name the block is entered unchecked and `id` keeps the caller's value.
        if (name && *name) {
            // The 5 characters are the word BEGIN.
            const std::string_view line = text().substr(*at + 5, lineEnd - *at - 5);
            const auto found = line.find(name);
            if (found == std::string_view::npos)
                return false;
            std::string_view rest = line.substr(found + std::strlen(name));
            while (!rest.empty() && isArchiveBlank(rest.front()))
                rest.remove_prefix(1);
            std::uint32_t value = 0;
            const auto [end, error] =
                std::from_chars(rest.data(), rest.data() + rest.size(), value, 16);
            if (error != std::errc())
                return false;
            id = value;
        }
        // The old cursor is saved before it moves: EndBlock makes it the position again, while the
        // cursor itself goes on to the text after the END.
        m_blocks.Push(m_blockCursor);
        m_position = m_blockCursor = lineEnd;
        return true;
    }
    if (m_storing) {
        // The offset is taken before the header is appended, because EndBlock needs the header's
        // start. Until then the header holds kOpenBlockLength as its length.
        m_blocks.Push(m_buffer.size());
        appendRecord({kTagBlock, 8, id, kOpenBlockLength});
        return true;
    }
    const std::size_t header = m_position;
    std::uint32_t size = 0;
    if (!readRecordHeader(kTagBlock, size))
        return false;
    // The size covers the two words that follow, id and length, not the block's contents.
    if (size != 8)
        return fail(header, "block header of size " + std::to_string(size));
    const auto blockId = readU32();
    const auto length = blockId ? readU32() : std::nullopt;
    if (!length)
        return false;
    if (*length == kOpenBlockLength)
        return fail(header, "block that was never closed");
    // The length counts from the header's first byte. The lower limit keeps EndBlock from jumping
    // back into the header, the upper one from leaving the data.
    if (*length < kBlockHeaderSize || *length > m_dataSize - header)
        return fail(header, "block length " + std::to_string(*length) + " outside the " +
                                std::to_string(m_dataSize - header) + " bytes from its header on");
    id = *blockId;
    m_blocks.Push(header + *length);
    return true;
}

bool CPropertyArchive::EndBlock() {
    if (m_textMode) {
        if (m_storing) {
            CPropertyBlockStack::Entry closed;
            if (!m_blocks.Pop(closed))
                return false;
            return writeLine("END\r\n");
        }
        // The next END; without one, or with nothing after it, no further block can be found.
        const auto at = lineStartingWith("END", m_blockCursor, false);
        m_blockCursor = at ? nextLine(*at) : m_dataSize;
        CPropertyBlockStack::Entry entered;
        if (!m_blocks.Pop(entered))
            return false;
        // Later key searches in the outer block start here: where its search for blocks stood when
        // this one was entered.
        m_position = entered.value;
        return true;
    }
    CPropertyBlockStack::Entry block;
    if (!m_blocks.Pop(block))
        return false;
    const std::size_t offset = block.value;
    if (m_storing) {
        // Includes the 16 header bytes: a block that starts at 40 in a buffer of 100 bytes gets
        // 60. It goes 12 bytes behind the start, into the header's fourth word.
        const auto length = static_cast<std::uint32_t>(m_buffer.size() - offset);
        std::memcpy(m_buffer.data() + offset + 12, &length, 4);
        return true;
    }
    if (offset > m_dataSize)
        return fail(offset, "block ends beyond the data");
    // Jumps to the end of the block wherever reading stopped, so records that were not read inside
    // it are skipped.
    m_position = offset;
    return true;
}

bool CPropertyArchive::PushOpenBlocks(std::int32_t n) {
    // Only here do the stack's entries serve as a count alone. In the other modes EndBlock would
    // take an entry as an offset into the data.
    if (!m_textMode || !m_storing)
        return false;
    return m_blocks.PushEmpty(n);
}

} // namespace ostra
