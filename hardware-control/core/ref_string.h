// An 8-bit string that shares its buffer between copies and reports running out of memory
// through its results instead of throwing.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class CriticalSection;
}

namespace mavik {

// Text is UTF-8, like all text in memory; positions and lengths count bytes. Copies share one
// buffer (reference count changed atomically, so copies may be released on other threads) and
// a change first copies a shared buffer. The empty string owns no buffer.
//
// Every operation that can run out of memory answers false, -1, nullptr or an empty result and
// leaves the string unchanged. A string object itself is not locked.
class CRefString {
public:
    CRefString() noexcept = default;
    explicit CRefString(const char* text) noexcept { Assign(text); }
    CRefString(const CRefString& other) noexcept;
    CRefString(CRefString&& other) noexcept;
    CRefString& operator=(const CRefString& other) noexcept { return AssignString(other); }
    CRefString& operator=(CRefString&& other) noexcept;
    ~CRefString() { Empty(); }

    void Empty() noexcept;
    const char* GetString() const noexcept { return m_data ? m_data : ""; }
    std::string_view View() const noexcept {
        return {GetString(), static_cast<std::size_t>(GetLength())};
    }
    std::int32_t GetLength() const noexcept;
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    // True when another string shares this one's buffer.
    bool IsShared() const noexcept;

    // At most `count` characters, never more than the text has; a missing or empty text, or
    // a count of 0, empties the string.
    bool Assign(const char* text) noexcept;
    bool Assign(const char* text, std::int32_t count) noexcept;
    // Holds `lock`, when given, around the assignment, for a string variable that several
    // threads use.
    bool Assign(const char* text, platform::CriticalSection* lock) noexcept;
    CRefString& AssignString(const CRefString& other) noexcept;

    // 0 outside the string.
    char GetAt(std::int32_t index) const noexcept;
    char GetAtFromEnd(std::int32_t index) const noexcept;
    // Storing 0 cuts the string at that position. False outside the string.
    bool SetAt(std::int32_t index, char c) noexcept;
    bool SetAtFromEnd(std::int32_t index, char c) noexcept;

    bool Append(const char* text) noexcept;
    bool Append(const char* text, std::int32_t count) noexcept;
    bool AppendString(const CRefString& other) noexcept;
    bool AppendResource(std::uint32_t id) noexcept;

    bool Format(const char* format, ...) noexcept __attribute__((format(printf, 2, 3)));
    bool FormatV(const char* format, std::va_list args) noexcept;
    bool FormatResource(std::uint32_t id, ...) noexcept;
    bool AppendFormat(const char* format, ...) noexcept __attribute__((format(printf, 2, 3)));
    bool AppendFormatResource(std::uint32_t id, ...) noexcept;
    // False when the string table has no such entry.
    bool LoadString(std::uint32_t id) noexcept;
    // The system's text for an errno value.
    bool FormatSystemMessage(int errorCode) noexcept;

    // -1, 0 or 1. Without a text: 1 when this string is not empty, else 0. CompareNoCase
    // folds ASCII letters only.
    int Compare(const char* text) const noexcept;
    int CompareNoCase(const char* text) const noexcept;

    // Index of the match or -1; a missing text (or an empty set of characters) gives 0.
    std::int32_t Find(char c) const noexcept;
    std::int32_t Find(const char* text) const noexcept;
    std::int32_t ReverseFind(char c) const noexcept;
    std::int32_t FindOneOf(const char* characters) const noexcept;
    std::int32_t FindOneOf(std::int32_t start, const char* characters) const noexcept;

    // Parts into `out` (which may be this string), arguments clamped to the string.
    bool Mid(CRefString& out, std::int32_t first) const noexcept;
    bool Mid(CRefString& out, std::int32_t first, std::int32_t count) const noexcept;
    bool Left(CRefString& out, std::int32_t count) const noexcept;
    bool Right(CRefString& out, std::int32_t count) const noexcept;

    bool Replace(char oldChar, char newChar) noexcept;
    // Letter case changes ASCII letters only, so UTF-8 sequences stay intact.
    bool MakeUpper() noexcept;
    bool MakeLower() noexcept;
    bool MakeReverse() noexcept;
    bool TrimLeft() noexcept;
    bool TrimRight() noexcept;
    // Keeps A-Z, a-z, 0-9 and @ ! # $ % & ' ( ) - ^ _ ` { } ~ : the characters of a plain
    // file name without its dot.
    bool KeepFileNameChars() noexcept;

    // Composes a path with "/" separators. A drive is ignored (paths here have none); a
    // directory gets a trailing separator and an extension its dot when missing. Any part may
    // be missing.
    bool MakePath(const char* drive, const char* directory, const char* name,
                  const char* extension) noexcept;
    // Splits at either separator: drive ("C:" when the path starts with one), directory (with
    // its trailing separator), name, extension (from the last dot of the name, dot included).
    // Any output may be missing.
    bool SplitPath(CRefString* drive, CRefString* directory, CRefString* name,
                   CRefString* extension) const noexcept;

    // Raw access: GetBuffer unshares and grows to hold at least minLength characters (the text
    // kept), ReleaseBuffer sets the length (-1: up to the first zero), FreeExtra shrinks the
    // capacity to the length, SetLengthZeroed gives a zero-filled buffer of that length.
    char* GetBuffer(std::int32_t minLength) noexcept;
    void ReleaseBuffer(std::int32_t length = -1) noexcept;
    bool FreeExtra() noexcept;
    char* SetLengthZeroed(std::int32_t length) noexcept;
    std::int32_t GetCapacity() const noexcept;

    std::int32_t GetBufferSize() const noexcept { return GetLength() + 1; }
    // At most `size` bytes including the terminator. False for a missing buffer or a negative
    // size.
    bool CopyTo(char* buffer, std::int32_t size) const noexcept;
    // A heap copy that the caller releases with std::free; nullptr on failure.
    char* Duplicate() const noexcept;

    // UTF-16: the length in code units including the terminator; the text into a zero-filled
    // buffer of `count` units (at most count - 1 written); assignment from UTF-16 text (invalid
    // surrogates become U+FFFD).
    std::int32_t GetWideLength() const noexcept;
    bool ToWide(char16_t* buffer, std::int32_t count) const noexcept;
    bool FromWide(const char16_t* text) noexcept;
    bool FromWide(const char16_t* text, std::int32_t count) noexcept;
    // A new automation string (UTF-8, as automation strings are kept); none on failure.
    std::optional<std::string> AllocSysString() const noexcept;

public:
    struct Header; // in front of the characters

private:
    Header* header() const noexcept;
    bool isUnique() const noexcept;
    // Makes the buffer this string's own with room for `capacity` characters, keeping the text.
    bool makeUnique(std::int32_t capacity) noexcept;
    bool appendFormatV(const char* format, std::va_list args) noexcept;
    void adopt(char* data) noexcept;
    // A buffer with one reference, room for `capacity` characters and an empty text; nullptr
    // when the memory cannot be had.
    static char* newBuffer(std::int32_t capacity) noexcept;

    char* m_data = nullptr; // characters of a buffer, or nullptr for the empty string
};

namespace internal {
// Allocator of string buffers, replaceable so that tests can make allocations fail. Returns
// the previous one; nullptr restores std::malloc.
using RefStringAllocator = void* (*)(std::size_t);
RefStringAllocator setRefStringAllocator(RefStringAllocator allocator) noexcept;
} // namespace internal

} // namespace mavik
