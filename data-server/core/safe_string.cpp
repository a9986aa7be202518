// CSafeString: the data server's reference-counted 8-bit string with copy on write.
#include <data-server/core/safe_string.h>

#include <data-server/core/path_parts.h>
#include <data-server/core/string_table.h>

#include <platform/base/cformat.h>
#include <platform/base/codepage.h>
#include <platform/base/strings.h>
#include <platform/sync/critical_section.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <mutex>
#include <new>

namespace ostra {

// Keeps text in counted heap blocks that strings share until one of them changes. The header lies
// directly before the characters, so m_text alone leads to count, length and capacity. Assign
// fills a new block and swaps it in through adopt, makePrivate prepares a block for writing in
// place, and appendBytes extends the present block when it is held alone and has room. Replace and
// FormatV build their result in a second string and take it over with AssignShared, so a failure
// on the way leaves the old text untouched.
struct CSafeString::Header {
    std::atomic<std::int32_t> refs;
    std::int32_t length;
    std::int32_t capacity;
};
static_assert(sizeof(std::atomic<std::int32_t>) == 4, "the header holds three 32-bit fields");

namespace {

// Largest text a string holds: the formatting limit of the data server.
constexpr std::int64_t kMaxLength = 2'147'483'546 - CSafeString::kSpareCapacity;

// Laid out like a block whose header fields are all zero. Code that changes a header must first
// rule this instance out, by IsSharedEmpty or by a length above 0.
struct SharedEmpty {
    alignas(std::int32_t) unsigned char block[16] = {};
};
SharedEmpty g_sharedEmptyText; // header of zeros, then the terminator; never written

char* sharedEmptyText() {
    // 12 is the header size asserted in header(), so the text starts at a zero byte and ends at
    // once.
    return reinterpret_cast<char*>(g_sharedEmptyText.block) + 12;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

CSafeString::Header* CSafeString::header() const {
    static_assert(sizeof(Header) == 12, "reference count, length and capacity");
    return reinterpret_cast<Header*>(m_text - sizeof(Header));
}

// Returns text with a count of 1 and the length already set; only the terminator is written, so
// the caller must fill in the characters. A length of 0 or less gives the shared empty text, and
// null means too long or out of memory.
char* CSafeString::allocate(std::int32_t length) {
    if (length <= 0)
        return sharedEmptyText();
    if (length > kMaxLength)
        return nullptr;
    // Cannot overflow, because kMaxLength already leaves out the spare characters. A text of 5
    // gets a capacity of 35 and a block of 12 + 35 + 1 = 48 bytes.
    const std::int32_t capacity = length + kSpareCapacity;
    auto* block =
        new (std::nothrow) unsigned char[sizeof(Header) + static_cast<std::size_t>(capacity) + 1];
    if (!block)
        return nullptr;
    auto* h = new (block) Header{};
    h->refs.store(1, std::memory_order_relaxed);
    h->length = length;
    h->capacity = capacity;
    char* text = reinterpret_cast<char*>(block + sizeof(Header));
    text[length] = 0;
    return text;
}

bool CSafeString::IsSharedEmpty() const {
    return m_text == sharedEmptyText();
}

// Drops this string's reference and leaves it at the shared empty text, so a second call does
// nothing.
void CSafeString::release() noexcept {
    if (IsSharedEmpty())
        return;
    Header* h = header();
    // fetch_sub returns the count before the subtraction, so 1 means that this was the last
    // holder. The acquire-release order lets the last holder see what others did with the block
    // before it is freed.
    if (h->refs.fetch_sub(1, std::memory_order_acq_rel) <= 1) {
        h->~Header();
        delete[] reinterpret_cast<unsigned char*>(h);
    }
    m_text = sharedEmptyText();
}

// Takes over a reference that the caller has already counted. Anything still needed from the old
// block must be copied before the call, because release may free it.
void CSafeString::adopt(char* text) noexcept {
    release();
    m_text = text;
}

CSafeString::CSafeString() noexcept : m_text(sharedEmptyText()) {}

// The result of Assign is dropped, so a text that cannot be stored leaves the new string empty.
CSafeString::CSafeString(const char* text) : m_text(sharedEmptyText()) {
    (void)Assign(text);
}

CSafeString::CSafeString(const CSafeString& other) noexcept : m_text(sharedEmptyText()) {
    (void)AssignShared(other);
}

CSafeString::CSafeString(CSafeString&& other) noexcept : m_text(other.m_text) {
    // The reference has moved without a change of count; if the other string kept its pointer,
    // both destructors would drop the same reference.
    other.m_text = sharedEmptyText();
}

CSafeString& CSafeString::operator=(const CSafeString& other) noexcept {
    (void)AssignShared(other);
    return *this;
}

CSafeString& CSafeString::operator=(CSafeString&& other) noexcept {
    // Without this check, moving a string onto itself would release its block and leave it empty.
    if (this != &other) {
        release();
        m_text = other.m_text;
        other.m_text = sharedEmptyText();
    }
    return *this;
}

CSafeString::~CSafeString() {
    release();
}

std::string_view CSafeString::View() const {
    return {m_text, static_cast<std::size_t>(GetLength())};
}
std::int32_t CSafeString::GetLength() const {
    return IsSharedEmpty() ? 0 : header()->length;
}
std::int32_t CSafeString::GetCapacity() const {
    return IsSharedEmpty() ? 0 : header()->capacity;
}

void CSafeString::Empty() {
    release();
}

// Prepares a write in place: a block that is held alone and has room stays, otherwise the text is
// copied to a new one. Pointers and views taken earlier may be stale afterwards.
bool CSafeString::makePrivate(std::int32_t minCapacity) {
    const std::int32_t length = GetLength();
    // A count of 1 cannot rise in the meantime, since a new reference would have to come from this
    // object, which one thread uses at a time.
    if (!IsSharedEmpty() && header()->refs.load(std::memory_order_acquire) <= 1 &&
        header()->capacity >= minCapacity)
        return true;
    if (minCapacity <= 0 && length == 0)
        return true; // the shared empty text needs nothing
    // A block for max(length, minCapacity - spare) has room for at least minCapacity.
    const std::int64_t wanted =
        std::max<std::int64_t>(length, std::int64_t{minCapacity} - kSpareCapacity);
    // GetBuffer(100) on a text of 3 asks for max(3, 100 - 30) = 70, which gives a capacity of 100.
    // The minimum of 1 keeps allocate from returning the shared empty text, which must not be
    // written.
    char* text = allocate(static_cast<std::int32_t>(std::max<std::int64_t>(wanted, 1)));
    if (!text)
        return false;
    std::memcpy(text, m_text, static_cast<std::size_t>(length));
    text[length] = 0;
    // allocate has stored the requested size as the length, so the real length is put back here.
    reinterpret_cast<Header*>(text - sizeof(Header))->length = length;
    adopt(text);
    return true;
}

bool CSafeString::Assign(const char* text) {
    if (!text || !*text) {
        Empty();
        return true;
    }
    return Assign(std::string_view(text));
}

// Goes by the size of the view, so zero bytes inside it are kept; the pointer overload ends at the
// first one.
bool CSafeString::Assign(std::string_view text) {
    if (text.empty()) {
        Empty();
        return true;
    }
    // Compared before the cast to 32 bits, which could turn a huge size into a small or negative
    // length.
    if (text.size() > static_cast<std::size_t>(kMaxLength))
        return false;
    // A new block first, so that a part of this string's own text can be assigned.
    char* block = allocate(static_cast<std::int32_t>(text.size()));
    if (!block)
        return false;
    std::memcpy(block, text.data(), text.size());
    adopt(block);
    return true;
}

bool CSafeString::AssignN(const char* text, std::int32_t n) {
    if (!text || n <= 0) {
        Empty();
        return true;
    }
    // strnlen looks at no more than n bytes, so a text of n or more characters needs no
    // terminator.
    return Assign(std::string_view(text, ::strnlen(text, static_cast<std::size_t>(n))));
}

bool CSafeString::AssignBytes(const unsigned char* text) {
    return Assign(reinterpret_cast<const char*>(text));
}

bool CSafeString::AssignLocked(const char* text, platform::CriticalSection* lock) {
    if (!lock)
        return Assign(text);
    // The guard lives until the return, so the source is both measured and copied under the lock.
    platform::CriticalSectionLock guard(*lock);
    return Assign(text);
}

bool CSafeString::AssignShared(const CSafeString& other) {
    // Covers assignment to itself and two empty strings as well as two holders of one block.
    if (m_text == other.m_text)
        return true;
    // Relaxed order is enough for the increment, because `other` holds a reference that keeps the
    // block alive meanwhile.
    if (!other.IsSharedEmpty())
        other.header()->refs.fetch_add(1, std::memory_order_relaxed);
    adopt(other.m_text);
    return true;
}

namespace {

std::string utf16ToUtf8(const char16_t* text, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
            // surrogate without its partner does not get here and is passed on as it is.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        platform::appendUtf8(out, cp);
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = platform::nextUtf8CodePoint(text, pos);
        if (cp >= 0x10000) {
            // Splits the other way: 0x1F600 - 0x10000 = 0xF600, whose upper bits 0x3D give D83D
            // and whose low ten bits 0x200 give DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

} // namespace

bool CSafeString::AssignWide(const char16_t* text) {
    if (!text) {
        Empty();
        return true;
    }
    return AssignWideN(text, std::numeric_limits<std::int32_t>::max());
}

// n limits the UTF-16 units read, not the bytes stored, and a zero unit ends the text earlier.
bool CSafeString::AssignWideN(const char16_t* text, std::int32_t n) {
    if (!text || n <= 0) {
        Empty();
        return true;
    }
    std::size_t length = 0;
    while (length < static_cast<std::size_t>(n) && text[length])
        ++length;
    return Assign(std::string_view(utf16ToUtf8(text, length)));
}

char CSafeString::GetAt(std::int32_t i) const {
    return i >= 0 && i < GetLength() ? m_text[i] : 0;
}

// Position 0 is the last character. In "abc", 2 gives index 3 - 1 - 2 = 0, while 3 gives -1, which
// GetAt answers with 0.
char CSafeString::GetAtFromEnd(std::int32_t i) const {
    return GetAt(GetLength() - 1 - i);
}

bool CSafeString::SetAt(std::int32_t i, char c) {
    // The range is checked first, so a bad position costs no copy. It also proves the text is not
    // empty, so makePrivate(0) leaves a block that may be written.
    if (i < 0 || i >= GetLength() || !makePrivate(0))
        return false;
    m_text[i] = c;
    // A zero byte cuts the text at i, and the length has to follow to stay at the terminator.
    if (c == 0)
        header()->length = i;
    return true;
}

bool CSafeString::SetAtFromEnd(std::int32_t i, char c) {
    if (i < 0)
        return false;
    return SetAt(GetLength() - 1 - i, c);
}

bool CSafeString::CopyTo(char* buffer, std::int32_t n) const {
    if (!buffer || n < 0)
        return false;
    const std::int32_t length = GetLength();
    std::memcpy(buffer, m_text, static_cast<std::size_t>(n > length ? length + 1 : n));
    return true;
}

char* CSafeString::Duplicate() const {
    char* copy = new (std::nothrow) char[static_cast<std::size_t>(GetSize())];
    if (copy)
        std::memcpy(copy, m_text, static_cast<std::size_t>(GetSize()));
    return copy;
}

std::int32_t CSafeString::GetWideLength() const {
    return static_cast<std::int32_t>(utf8ToUtf16(View()).size()) + 1;
}

bool CSafeString::ToWide(char16_t* buffer, std::int32_t n) const {
    if (!buffer || n < 0)
        return false;
    std::fill(buffer, buffer + n, u'\0');
    const std::u16string wide = utf8ToUtf16(View());
    // n - 1 keeps a zero unit at the end. A text that does not fit is not copied in part: the
    // buffer stays all zeros, as it does for an empty text.
    if (wide.empty() || wide.size() > static_cast<std::size_t>(std::max(n - 1, 0)))
        return false;
    std::copy(wide.begin(), wide.end(), buffer);
    return true;
}

std::string CSafeString::AllocSysString() const {
    return std::string(View());
}

char* CSafeString::GetBuffer(std::int32_t n) {
    // At least one character of room, so that even an empty string gets a block of its own.
    if (!makePrivate(std::max({n, GetLength(), 1})))
        return nullptr;
    return m_text;
}

// Call it after GetBuffer and before the string is copied, because it writes to the block without
// going through makePrivate.
bool CSafeString::ReleaseBuffer(std::int32_t n) {
    if (IsSharedEmpty())
        return n <= 0;
    Header* h = header();
    // Bounded by the capacity, so the search stays inside the block even if the writer left no
    // zero byte.
    if (n < 0)
        n = static_cast<std::int32_t>(::strnlen(m_text, static_cast<std::size_t>(h->capacity)));
    n = std::min(n, h->capacity);
    h->length = n;
    m_text[n] = 0;
    return true;
}

std::int32_t CSafeString::Find(const char* text) const {
    if (!text)
        return 0;
    // strstr ends at the first zero byte, while FindChar and FindOneOf search the full length.
    const char* hit = std::strstr(m_text, text);
    return hit ? static_cast<std::int32_t>(hit - m_text) : -1;
}

std::int32_t CSafeString::FindChar(char c) const {
    const auto pos = View().find(c);
    return pos == std::string_view::npos ? -1 : static_cast<std::int32_t>(pos);
}

std::int32_t CSafeString::FindOneOf(const char* set) const {
    return FindOneOfFrom(0, set);
}

std::int32_t CSafeString::FindOneOfFrom(std::int32_t start, const char* set) const {
    if (!set || start < 0)
        return 0;
    if (start >= GetLength())
        return -1;
    const auto pos = View().find_first_of(set, static_cast<std::size_t>(start));
    return pos == std::string_view::npos ? -1 : static_cast<std::int32_t>(pos);
}

// A null text compares like an empty one, and the result of strcmp is reduced to -1, 0 or 1.
int CSafeString::Compare(const char* text) const {
    if (!text)
        return IsEmpty() ? 0 : 1;
    const int r = std::strcmp(m_text, text);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CSafeString::CompareNoCase(const char* text) const {
    if (!text)
        return IsEmpty() ? 0 : 1;
    return platform::compareNoCase(View(), text);
}

// Cuts the range to the text instead of failing: start 4 and n 10 on "abcdef" give "ef". `out` may
// be this string, because Assign copies before it lets the old block go.
bool CSafeString::MidN(CSafeString& out, std::int32_t start, std::int32_t n) const {
    start = std::max(start, 0);
    n = std::max(n, 0);
    const std::int32_t length = GetLength();
    if (start >= length || n == 0) {
        out.Empty();
        return true;
    }
    // Compares with the rest of the text, since start + n would overflow for the largest n, which
    // Mid passes.
    n = std::min(n, length - start);
    return out.Assign(View().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(n)));
}

bool CSafeString::Mid(CSafeString& out, std::int32_t start) const {
    return MidN(out, start, std::numeric_limits<std::int32_t>::max());
}

bool CSafeString::Right(CSafeString& out, std::int32_t n) const {
    n = std::clamp(n, 0, GetLength());
    return MidN(out, GetLength() - n, n);
}

// Writes in place when the block is held alone and large enough, otherwise builds old and new text
// in a fresh block. A text assigned with 3 characters has a capacity of 33 and can take 30 more in
// place.
bool CSafeString::appendBytes(const char* bytes, std::int32_t n) {
    if (n <= 0)
        return true;
    const std::int32_t length = GetLength();
    // Added in 64 bits, because two valid 32-bit lengths can overflow together.
    if (std::int64_t{length} + n > kMaxLength)
        return false;
    const std::int32_t newLength = length + n;
    if (!IsSharedEmpty() && header()->refs.load(std::memory_order_acquire) <= 1 &&
        header()->capacity >= newLength) {
        std::memmove(m_text + length, bytes,
                     static_cast<std::size_t>(n)); // may lie in our own text
        header()->length = newLength;
        m_text[newLength] = 0;
        return true;
    }
    char* block = allocate(newLength);
    if (!block)
        return false;
    std::memcpy(block, m_text, static_cast<std::size_t>(length));
    std::memcpy(block + length, bytes, static_cast<std::size_t>(n));
    // Comes after both copies, since `bytes` may point into the old block.
    adopt(block);
    return true;
}

bool CSafeString::Append(const char* text) {
    if (!text)
        return true;
    const std::size_t n = std::strlen(text);
    if (n > static_cast<std::size_t>(kMaxLength))
        return false;
    return appendBytes(text, static_cast<std::int32_t>(n));
}

bool CSafeString::AppendN(const char* text, std::int32_t n) {
    if (!text || n <= 0)
        return true;
    return appendBytes(text,
                       static_cast<std::int32_t>(::strnlen(text, static_cast<std::size_t>(n))));
}

bool CSafeString::AppendString(const CSafeString& other) {
    // Keep the other text alive while appending, in case it is this very string.
    const CSafeString keep(other);
    // When a string is appended to itself, `keep` raises the count to 2, so appendBytes takes the
    // path with a new block.
    return appendBytes(keep.m_text, keep.GetLength());
}

bool CSafeString::AppendFill(char c, std::int32_t n) {
    if (n <= 0)
        return true;
    std::string fill(static_cast<std::size_t>(n), c);
    return appendBytes(fill.data(), n);
}

bool CSafeString::AppendResourceString(std::uint32_t id) {
    // If the lookup gives null, Append changes nothing and reports success.
    return Append(FindResourceText(id));
}

bool CSafeString::ReplaceChar(char from, char to) {
    // Looked up first, so a text without `from` keeps sharing its block.
    if (FindChar(from) < 0)
        return true;
    if (!makePrivate(0))
        return false;
    const std::int32_t length = GetLength();
    for (std::int32_t i = 0; i < length; ++i)
        if (m_text[i] == from)
            m_text[i] = to;
    // With zero bytes written, the text ends at the first of them and the length must shrink to
    // match.
    if (to == 0)
        header()->length = static_cast<std::int32_t>(std::strlen(m_text));
    return true;
}

// Builds the new text beside the old one, so `find` and `replacement` may point into this string.
// An empty `find` is refused, as it would match without ever moving on.
bool CSafeString::Replace(const char* find, const char* replacement) {
    if (!find || !replacement || !*find)
        return false;
    CSafeString result;
    const std::string_view text = View();
    const std::size_t findLength = std::strlen(find);
    std::size_t from = 0;
    for (auto hit = text.find(find); hit != std::string_view::npos; hit = text.find(find, from)) {
        if (!result.appendBytes(text.data() + from, static_cast<std::int32_t>(hit - from)) ||
            !result.Append(replacement))
            return false;
        // Goes on behind the match in the old text, so inserted text is not searched again: "aa"
        // to "b" turns "aaa" into "ba".
        from = hit + findLength;
    }
    if (!result.appendBytes(text.data() + from, static_cast<std::int32_t>(text.size() - from)))
        return false;
    return AssignShared(result);
}

bool CSafeString::TrimLeft() {
    const std::string_view text = View();
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    if (first == 0)
        return true;
    // A text of blanks only leaves an empty view here, and Assign then drops the block.
    return Assign(text.substr(first));
}

bool CSafeString::TrimRight() {
    const std::string_view text = View();
    std::size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    if (end == text.size())
        return true;
    return Assign(text.substr(0, end));
}

bool CSafeString::IsFileNameChar(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    // strchr also finds the terminator of the set, so zero has to be ruled out separately.
    return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

// Spaces, dots and the bytes of non-ASCII characters go too: "my file.txt" becomes "myfiletxt".
bool CSafeString::RemoveInvalidFileNameChars() {
    if (IsEmpty())
        return true;
    std::string kept;
    for (char c : View())
        if (IsFileNameChar(static_cast<unsigned char>(c)))
            kept += c;
    if (kept.size() == static_cast<std::size_t>(GetLength()))
        return true;
    return Assign(std::string_view(kept));
}

bool CSafeString::formatInto(CSafeString& out, const char* format, va_list args) const {
    if (!format)
        return false;
    const std::string text = platform::formatCv(format, args);
    if (text.size() > static_cast<std::size_t>(kMaxLength))
        return false;
    return out.Assign(std::string_view(text));
}

bool CSafeString::FormatV(const char* format, va_list args) {
    // Formatted into a new text first, so that arguments may point into this string.
    CSafeString result;
    if (!formatInto(result, format, args))
        return false;
    return AssignShared(result);
}

bool CSafeString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const bool ok = FormatV(format, args);
    va_end(args);
    return ok;
}

bool CSafeString::FormatResourceV(std::uint32_t id, va_list args) {
    const char* format = FindResourceText(id);
    // An id without text empties the string and still counts as success.
    if (!format) {
        Empty();
        return true;
    }
    return FormatV(format, args);
}

bool CSafeString::FormatResource(std::uint32_t id, ...) {
    va_list args;
    va_start(args, id);
    const bool ok = FormatResourceV(id, args);
    va_end(args);
    return ok;
}

bool CSafeString::AppendFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    CSafeString part;
    // Formatted apart from this string, so arguments may point into its text and a failure leaves
    // it unchanged.
    const bool formatted = formatInto(part, format, args);
    va_end(args);
    return formatted && AppendString(part);
}

bool CSafeString::AppendFormatResource(std::uint32_t id, ...) {
    va_list args;
    va_start(args, id);
    CSafeString part;
    const bool formatted = part.FormatResourceV(id, args);
    va_end(args);
    return formatted && AppendString(part);
}

bool CSafeString::LoadString(std::uint32_t id) {
    // A null lookup result empties the string and returns true.
    return Assign(FindResourceText(id));
}

bool CSafeString::MakePath(const char* drive, const char* directory, const char* name,
                           const char* extension) {
    return Assign(std::string_view(MakePathParts(drive, directory, name, extension)));
}

bool CSafeString::SplitPath(CSafeString* drive, CSafeString* directory, CSafeString* name,
                            CSafeString* extension) const {
    const PathParts parts = SplitPathParts(View());
    bool ok = true;
    // `&& ok` stands last in each of these lines, so the remaining parts are still assigned after
    // one has failed. Parts passed as null are skipped.
    if (drive)
        ok = drive->Assign(std::string_view(parts.drive)) && ok;
    if (directory)
        ok = directory->Assign(std::string_view(parts.directory)) && ok;
    if (name)
        ok = name->Assign(std::string_view(parts.name)) && ok;
    if (extension)
        ok = extension->Assign(std::string_view(parts.extension)) && ok;
    return ok;
}

} // namespace ostra
