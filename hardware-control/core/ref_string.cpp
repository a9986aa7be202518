// An 8-bit string that shares its buffer between copies and reports running out of memory
// through its results instead of throwing.
#include <hardware-control/core/ref_string.h>

#include <hardware-control/core/string_table.h>
#include <platform/base/codepage.h>
#include <platform/base/strings.h>
#include <platform/sync/critical_section.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace mavik {

// The block in front of the characters. Capacity excludes the terminator, which always fits.
struct CRefString::Header {
    std::atomic<std::int32_t> refs;
    std::int32_t length;
    std::int32_t capacity;
    std::int32_t reserved; // keeps the characters 16-byte aligned
};
static_assert(sizeof(CRefString::Header) == 16, "the characters follow a 16-byte header");

namespace {

// The largest length a buffer may have, so that header, characters and terminator stay within
// a 32-bit size.
constexpr std::int32_t kMaxLength = 0x7FFFFFF4 - 16;

std::atomic<internal::RefStringAllocator> g_allocator{nullptr};

void* allocateBytes(std::size_t bytes) noexcept {
    const auto allocator = g_allocator.load(std::memory_order_acquire);
    return allocator ? allocator(bytes) : std::malloc(bytes);
}

bool isFileNameChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return std::strchr("@!#$%&'()-^_`{}~", c) != nullptr && c != '\0';
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

std::int32_t clampedLength(const char* text, std::int32_t count) {
    if (!text || count <= 0)
        return 0;
    return static_cast<std::int32_t>(strnlen(text, static_cast<std::size_t>(count)));
}

} // namespace

char* CRefString::newBuffer(std::int32_t capacity) noexcept {
    if (capacity < 0 || capacity > kMaxLength)
        return nullptr;
    void* block = allocateBytes(sizeof(Header) + static_cast<std::size_t>(capacity) + 1);
    if (!block)
        return nullptr;
    auto* h = new (block) Header{};
    h->refs.store(1, std::memory_order_relaxed);
    h->length = 0;
    h->capacity = capacity;
    char* chars = reinterpret_cast<char*>(h + 1);
    chars[0] = '\0';
    return chars;
}

internal::RefStringAllocator
internal::setRefStringAllocator(RefStringAllocator allocator) noexcept {
    return g_allocator.exchange(allocator, std::memory_order_acq_rel);
}

CRefString::Header* CRefString::header() const noexcept {
    return m_data ? reinterpret_cast<Header*>(m_data) - 1 : nullptr;
}

CRefString::CRefString(const CRefString& other) noexcept : m_data(other.m_data) {
    if (m_data)
        header()->refs.fetch_add(1, std::memory_order_relaxed);
}

CRefString::CRefString(CRefString&& other) noexcept : m_data(other.m_data) {
    other.m_data = nullptr;
}

CRefString& CRefString::operator=(CRefString&& other) noexcept {
    if (this != &other) {
        Empty();
        m_data = other.m_data;
        other.m_data = nullptr;
    }
    return *this;
}

void CRefString::Empty() noexcept {
    if (!m_data)
        return;
    Header* h = header();
    m_data = nullptr;
    if (h->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        std::free(h);
}

void CRefString::adopt(char* data) noexcept {
    Empty();
    m_data = data;
}

std::int32_t CRefString::GetLength() const noexcept {
    return m_data ? header()->length : 0;
}

std::int32_t CRefString::GetCapacity() const noexcept {
    return m_data ? header()->capacity : 0;
}

bool CRefString::IsShared() const noexcept {
    return m_data && header()->refs.load(std::memory_order_acquire) > 1;
}

bool CRefString::isUnique() const noexcept {
    return m_data && header()->refs.load(std::memory_order_acquire) == 1;
}

bool CRefString::makeUnique(std::int32_t capacity) noexcept {
    const std::int32_t length = GetLength();
    capacity = std::max(capacity, length);
    if (isUnique() && header()->capacity >= capacity)
        return true;
    char* fresh = newBuffer(capacity);
    if (!fresh)
        return false;
    if (length > 0)
        std::memcpy(fresh, m_data, static_cast<std::size_t>(length));
    fresh[length] = '\0';
    (reinterpret_cast<Header*>(fresh) - 1)->length = length;
    adopt(fresh);
    return true;
}

bool CRefString::Assign(const char* text) noexcept {
    return Assign(
        text,
        text ? static_cast<std::int32_t>(std::min<std::size_t>(std::strlen(text), kMaxLength)) : 0);
}

bool CRefString::Assign(const char* text, std::int32_t count) noexcept {
    const std::int32_t length = clampedLength(text, count);
    if (length == 0) {
        Empty();
        return true;
    }
    if (isUnique() && header()->capacity >= length) {
        // The text may lie inside this very buffer.
        std::memmove(m_data, text, static_cast<std::size_t>(length));
    } else {
        char* fresh = newBuffer(length);
        if (!fresh)
            return false;
        std::memcpy(fresh, text, static_cast<std::size_t>(length));
        adopt(fresh);
    }
    m_data[length] = '\0';
    header()->length = length;
    return true;
}

bool CRefString::Assign(const char* text, platform::CriticalSection* lock) noexcept {
    if (!lock)
        return Assign(text);
    std::lock_guard<platform::CriticalSection> guard(*lock);
    return Assign(text);
}

CRefString& CRefString::AssignString(const CRefString& other) noexcept {
    if (m_data != other.m_data) {
        char* shared = other.m_data;
        if (shared)
            other.header()->refs.fetch_add(1, std::memory_order_relaxed);
        adopt(shared);
    }
    return *this;
}

char CRefString::GetAt(std::int32_t index) const noexcept {
    return index >= 0 && index < GetLength() ? m_data[index] : '\0';
}

char CRefString::GetAtFromEnd(std::int32_t index) const noexcept {
    return GetAt(GetLength() - 1 - index);
}

bool CRefString::SetAt(std::int32_t index, char c) noexcept {
    if (index < 0 || index >= GetLength() || !makeUnique(0))
        return false;
    m_data[index] = c;
    if (c == '\0')
        header()->length = index;
    return true;
}

bool CRefString::SetAtFromEnd(std::int32_t index, char c) noexcept {
    return SetAt(GetLength() - 1 - index, c);
}

bool CRefString::Append(const char* text) noexcept {
    return Append(
        text,
        text ? static_cast<std::int32_t>(std::min<std::size_t>(std::strlen(text), kMaxLength)) : 0);
}

bool CRefString::Append(const char* text, std::int32_t count) noexcept {
    const std::int32_t extra = clampedLength(text, count);
    if (extra == 0)
        return true;
    const std::int32_t length = GetLength();
    if (extra > kMaxLength - length)
        return false;
    const std::int32_t total = length + extra;
    if (isUnique() && header()->capacity >= total) {
        std::memmove(m_data + length, text, static_cast<std::size_t>(extra));
    } else {
        // A new buffer of exactly the new length; the old one stays alive until both parts
        // are copied, since the text may lie inside it.
        char* fresh = newBuffer(total);
        if (!fresh)
            return false;
        if (length > 0)
            std::memcpy(fresh, m_data, static_cast<std::size_t>(length));
        std::memcpy(fresh + length, text, static_cast<std::size_t>(extra));
        adopt(fresh);
    }
    m_data[total] = '\0';
    header()->length = total;
    return true;
}

bool CRefString::AppendString(const CRefString& other) noexcept {
    if (other.IsEmpty())
        return true;
    if (IsEmpty()) {
        AssignString(other);
        return true;
    }
    // Keeps the other's buffer alive even when it is this one.
    const CRefString keep(other);
    return Append(keep.GetString(), keep.GetLength());
}

bool CRefString::AppendResource(std::uint32_t id) noexcept {
    const char* text = LoadResourceString(id);
    return text && Append(text);
}

bool CRefString::FormatV(const char* format, std::va_list args) noexcept {
    if (!format)
        return false;
    std::va_list measure;
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed < 0 || needed > kMaxLength)
        return false;
    if (needed == 0) {
        Empty();
        return true;
    }
    char* fresh = newBuffer(needed);
    if (!fresh)
        return false;
    std::vsnprintf(fresh, static_cast<std::size_t>(needed) + 1, format, args);
    (reinterpret_cast<Header*>(fresh) - 1)->length = needed;
    adopt(fresh);
    return true;
}

bool CRefString::Format(const char* format, ...) noexcept {
    std::va_list args;
    va_start(args, format);
    const bool ok = FormatV(format, args);
    va_end(args);
    return ok;
}

bool CRefString::FormatResource(std::uint32_t id, ...) noexcept {
    const char* format = LoadResourceString(id);
    if (!format)
        return false;
    std::va_list args;
    va_start(args, id);
    const bool ok = FormatV(format, args);
    va_end(args);
    return ok;
}

bool CRefString::appendFormatV(const char* format, std::va_list args) noexcept {
    CRefString part;
    return part.FormatV(format, args) && AppendString(part);
}

bool CRefString::AppendFormat(const char* format, ...) noexcept {
    std::va_list args;
    va_start(args, format);
    const bool ok = appendFormatV(format, args);
    va_end(args);
    return ok;
}

bool CRefString::AppendFormatResource(std::uint32_t id, ...) noexcept {
    const char* format = LoadResourceString(id);
    if (!format)
        return false;
    std::va_list args;
    va_start(args, id);
    const bool ok = appendFormatV(format, args);
    va_end(args);
    return ok;
}

bool CRefString::LoadString(std::uint32_t id) noexcept {
    const char* text = LoadResourceString(id);
    return text && Assign(text);
}

bool CRefString::FormatSystemMessage(int errorCode) noexcept {
    char buffer[256];
    const char* text = strerror_r(errorCode, buffer, sizeof buffer);
    return Assign(text);
}

int CRefString::Compare(const char* text) const noexcept {
    if (!text)
        return IsEmpty() ? 0 : 1;
    const int result = std::strcmp(GetString(), text);
    return (result > 0) - (result < 0);
}

int CRefString::CompareNoCase(const char* text) const noexcept {
    if (!text)
        return IsEmpty() ? 0 : 1;
    const int result = platform::compareNoCase(View(), text);
    return (result > 0) - (result < 0);
}

std::int32_t CRefString::Find(char c) const noexcept {
    if (c == '\0')
        return -1;
    const char* hit = static_cast<const char*>(
        std::memchr(GetString(), c, static_cast<std::size_t>(GetLength())));
    return hit ? static_cast<std::int32_t>(hit - GetString()) : -1;
}

std::int32_t CRefString::Find(const char* text) const noexcept {
    if (!text)
        return 0;
    const char* hit = std::strstr(GetString(), text);
    return hit ? static_cast<std::int32_t>(hit - GetString()) : -1;
}

std::int32_t CRefString::ReverseFind(char c) const noexcept {
    for (std::int32_t i = GetLength() - 1; i >= 0; --i)
        if (m_data[i] == c)
            return i;
    return -1;
}

std::int32_t CRefString::FindOneOf(const char* characters) const noexcept {
    return FindOneOf(0, characters);
}

std::int32_t CRefString::FindOneOf(std::int32_t start, const char* characters) const noexcept {
    if (!characters || !*characters)
        return 0;
    for (std::int32_t i = std::max(start, 0); i < GetLength(); ++i)
        if (std::strchr(characters, m_data[i]))
            return i;
    return -1;
}

bool CRefString::Mid(CRefString& out, std::int32_t first) const noexcept {
    return Mid(out, first, GetLength());
}

bool CRefString::Mid(CRefString& out, std::int32_t first, std::int32_t count) const noexcept {
    const std::int32_t length = GetLength();
    first = std::clamp(first, 0, length);
    count = std::clamp(count, 0, length - first);
    if (first == 0 && count == length) {
        out.AssignString(*this);
        return true;
    }
    // `out` may be this string: keep the buffer alive while copying out of it.
    const CRefString keep(*this);
    return out.Assign(keep.GetString() + first, count);
}

bool CRefString::Left(CRefString& out, std::int32_t count) const noexcept {
    return Mid(out, 0, count);
}

bool CRefString::Right(CRefString& out, std::int32_t count) const noexcept {
    count = std::clamp(count, 0, GetLength());
    return Mid(out, GetLength() - count, count);
}

bool CRefString::Replace(char oldChar, char newChar) noexcept {
    if (oldChar == newChar || Find(oldChar) < 0)
        return true;
    if (!makeUnique(0))
        return false;
    for (std::int32_t i = 0; i < header()->length; ++i) {
        if (m_data[i] != oldChar)
            continue;
        m_data[i] = newChar;
        if (newChar == '\0') {
            header()->length = i;
            break;
        }
    }
    return true;
}

bool CRefString::MakeUpper() noexcept {
    if (IsEmpty())
        return true;
    if (!makeUnique(0))
        return false;
    for (std::int32_t i = 0; i < header()->length; ++i)
        m_data[i] = platform::toUpperAscii(m_data[i]);
    return true;
}

bool CRefString::MakeLower() noexcept {
    if (IsEmpty())
        return true;
    if (!makeUnique(0))
        return false;
    for (std::int32_t i = 0; i < header()->length; ++i)
        m_data[i] = platform::toLowerAscii(m_data[i]);
    return true;
}

bool CRefString::MakeReverse() noexcept {
    if (GetLength() < 2)
        return true;
    if (!makeUnique(0))
        return false;
    std::reverse(m_data, m_data + header()->length);
    return true;
}

bool CRefString::TrimLeft() noexcept {
    const std::string_view trimmed = platform::trimLeft(View());
    if (trimmed.size() == View().size())
        return true;
    return Mid(*this, GetLength() - static_cast<std::int32_t>(trimmed.size()));
}

bool CRefString::TrimRight() noexcept {
    const std::string_view trimmed = platform::trimRight(View());
    if (trimmed.size() == View().size())
        return true;
    return Left(*this, static_cast<std::int32_t>(trimmed.size()));
}

bool CRefString::KeepFileNameChars() noexcept {
    std::int32_t keep = 0;
    for (std::int32_t i = 0; i < GetLength(); ++i)
        keep += isFileNameChar(static_cast<unsigned char>(m_data[i]));
    if (keep == GetLength())
        return true;
    if (!makeUnique(0))
        return false;
    std::int32_t out = 0;
    for (std::int32_t i = 0; i < header()->length; ++i)
        if (isFileNameChar(static_cast<unsigned char>(m_data[i])))
            m_data[out++] = m_data[i];
    m_data[out] = '\0';
    header()->length = out;
    return true;
}

bool CRefString::MakePath(const char*, const char* directory, const char* name,
                          const char* extension) noexcept {
    CRefString path;
    if (directory && *directory) {
        if (!path.Append(directory))
            return false;
        if (!isSeparator(path.GetAtFromEnd(0)) && !path.Append("/"))
            return false;
    }
    if (name && !path.Append(name))
        return false;
    if (extension && *extension) {
        if (*extension != '.' && !path.Append("."))
            return false;
        if (!path.Append(extension))
            return false;
    }
    if (!path.Replace('\\', '/'))
        return false;
    AssignString(path);
    return true;
}

bool CRefString::SplitPath(CRefString* drive, CRefString* directory, CRefString* name,
                           CRefString* extension) const noexcept {
    const CRefString keep(*this); // the outputs may include this string
    const std::string_view path = keep.View();
    std::size_t pos = 0;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        pos = 2;
    std::size_t nameStart = pos;
    for (std::size_t i = pos; i < path.size(); ++i)
        if (isSeparator(path[i]))
            nameStart = i + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot < nameStart)
        dot = path.size();
    const char* base = keep.GetString();
    const auto assign = [base](CRefString* out, std::size_t from, std::size_t to) {
        return !out || out->Assign(base + from, static_cast<std::int32_t>(to - from));
    };
    return assign(drive, 0, pos) && assign(directory, pos, nameStart) &&
           assign(name, nameStart, dot) && assign(extension, dot, path.size());
}

char* CRefString::GetBuffer(std::int32_t minLength) noexcept {
    if (minLength < 0)
        minLength = 0;
    if (!m_data) {
        char* fresh = newBuffer(minLength);
        if (!fresh)
            return nullptr;
        m_data = fresh;
        return m_data;
    }
    return makeUnique(minLength) ? m_data : nullptr;
}

void CRefString::ReleaseBuffer(std::int32_t length) noexcept {
    if (!m_data)
        return;
    Header* h = header();
    if (length < 0)
        length = static_cast<std::int32_t>(strnlen(m_data, static_cast<std::size_t>(h->capacity)));
    length = std::min(length, h->capacity);
    m_data[length] = '\0';
    h->length = length;
}

bool CRefString::FreeExtra() noexcept {
    const std::int32_t length = GetLength();
    if (!m_data || header()->capacity == length)
        return true;
    if (length == 0) {
        Empty();
        return true;
    }
    char* fresh = newBuffer(length);
    if (!fresh)
        return false;
    std::memcpy(fresh, m_data, static_cast<std::size_t>(length) + 1);
    (reinterpret_cast<Header*>(fresh) - 1)->length = length;
    adopt(fresh);
    return true;
}

char* CRefString::SetLengthZeroed(std::int32_t length) noexcept {
    if (length < 0)
        return nullptr;
    char* fresh = newBuffer(length);
    if (!fresh)
        return nullptr;
    std::memset(fresh, 0, static_cast<std::size_t>(length) + 1);
    (reinterpret_cast<Header*>(fresh) - 1)->length = length;
    adopt(fresh);
    return m_data;
}

bool CRefString::CopyTo(char* buffer, std::int32_t size) const noexcept {
    if (!buffer || size < 0)
        return false;
    if (size == 0)
        return true;
    const std::int32_t count = std::min(GetLength(), size - 1);
    std::memcpy(buffer, GetString(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return true;
}

char* CRefString::Duplicate() const noexcept {
    const auto size = static_cast<std::size_t>(GetLength()) + 1;
    auto* copy = static_cast<char*>(allocateBytes(size));
    if (copy)
        std::memcpy(copy, GetString(), size);
    return copy;
}

std::int32_t CRefString::GetWideLength() const noexcept {
    const std::string_view text = View();
    std::int64_t units = 1;
    for (std::size_t pos = 0; pos < text.size();)
        units += platform::nextUtf8CodePoint(text, pos) >= 0x10000 ? 2 : 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(units, INT32_MAX));
}

bool CRefString::ToWide(char16_t* buffer, std::int32_t count) const noexcept {
    if (!buffer || count <= 0)
        return false;
    std::fill(buffer, buffer + count, u'\0');
    const std::string_view text = View();
    std::int32_t out = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = platform::nextUtf8CodePoint(text, pos);
        const std::int32_t units = cp >= 0x10000 ? 2 : 1;
        if (out + units > count - 1)
            break;
        if (units == 2) {
            buffer[out++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            buffer[out++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            buffer[out++] = static_cast<char16_t>(cp);
        }
    }
    return true;
}

bool CRefString::FromWide(const char16_t* text) noexcept {
    if (!text) {
        Empty();
        return true;
    }
    std::int32_t count = 0;
    while (text[count] != u'\0' && count < kMaxLength)
        ++count;
    return FromWide(text, count);
}

bool CRefString::FromWide(const char16_t* text, std::int32_t count) noexcept {
    if (!text || count <= 0) {
        Empty();
        return true;
    }
    try {
        std::string utf8;
        for (std::int32_t i = 0; i < count && text[i] != u'\0'; ++i) {
            char32_t cp = text[i];
            const bool high = cp >= 0xD800 && cp <= 0xDBFF;
            const bool low = cp >= 0xDC00 && cp <= 0xDFFF;
            if (high && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            } else if (high || low) {
                cp = 0xFFFD;
            }
            platform::appendUtf8(utf8, cp);
        }
        if (utf8.size() > static_cast<std::size_t>(kMaxLength))
            return false;
        return Assign(utf8.c_str(), static_cast<std::int32_t>(utf8.size()));
    } catch (...) {
        return false;
    }
}

std::optional<std::string> CRefString::AllocSysString() const noexcept {
    try {
        return std::string(View());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace mavik
