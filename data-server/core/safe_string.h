// CSafeString: the data server's reference-counted 8-bit string with copy on write, whose every
// operation reports success instead of throwing.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class CriticalSection;
}

namespace ostra {

// The object holds one pointer to its characters. They follow a header of reference count,
// length and capacity in one heap block; a block for n characters has room for n + 30, so short
// appends need no new block. Every empty string points at one shared empty instance that is
// never counted or freed.
//
// Invariants:
//  1. m_text points at the shared empty instance or at the text of a block with count >= 1.
//  2. text[length] == 0 and length <= capacity (outside GetBuffer/ReleaseBuffer).
//  3. A block with a count above 1 is never written: changes copy it first.
// Counts change with atomic operations, so copies may live on several threads; one object is
// used by one thread at a time (AssignLocked lets readers on other threads share a lock).
//
// Text is UTF-8 in memory; positions and lengths count bytes, as the search and case functions
// do. Every operation returns false and leaves the string as it was when it cannot be done
// (a bad argument, a position out of range, no memory).
class OSTRA_EXPORT CSafeString {
public:
    // Spare characters of every new block.
    static constexpr std::int32_t kSpareCapacity = 30;

    CSafeString() noexcept;
    explicit CSafeString(const char* text);
    CSafeString(const CSafeString& other) noexcept; // shares the text
    CSafeString(CSafeString&& other) noexcept;
    CSafeString& operator=(const CSafeString& other) noexcept;
    CSafeString& operator=(CSafeString&& other) noexcept;
    ~CSafeString();

    const char* GetString() const { return m_text; }
    operator const char*() const { return m_text; }
    std::string_view View() const;
    std::int32_t GetLength() const;
    std::int32_t GetCapacity() const;
    bool IsEmpty() const { return m_text[0] == 0 && GetLength() == 0; }
    // True when this is the shared empty instance (no block of its own).
    bool IsSharedEmpty() const;
    // True when both point at the same block.
    bool SharesTextWith(const CSafeString& other) const { return m_text == other.m_text; }

    void Empty();
    bool Assign(const char* text);
    bool Assign(std::string_view text);
    bool AssignN(const char* text, std::int32_t n);
    bool AssignBytes(const unsigned char* text);
    bool AssignLocked(const char* text, platform::CriticalSection* lock);
    bool AssignShared(const CSafeString& other);
    bool AssignWide(const char16_t* text);
    bool AssignWideN(const char16_t* text, std::int32_t n);

    char GetAt(std::int32_t i) const;
    char GetAtFromEnd(std::int32_t i) const;
    bool SetAt(std::int32_t i, char c);
    bool SetAtFromEnd(std::int32_t i, char c);
    // Length + 1: the bytes with the terminator.
    std::int32_t GetSize() const { return GetLength() + 1; }
    // Copies length + 1 bytes when n exceeds the length, else exactly n bytes (no terminator).
    bool CopyTo(char* buffer, std::int32_t n) const;
    // A heap copy (new[]) that the caller deletes with delete[]; null when memory runs out.
    char* Duplicate() const;
    // UTF-16 units of the text + 1.
    std::int32_t GetWideLength() const;
    // Zero-fills n units, then converts into at most n - 1 of them; true only when characters
    // were produced and the whole text fitted.
    bool ToWide(char16_t* buffer, std::int32_t n) const;
    // The automation string of the text (automation strings are UTF-8 here).
    std::string AllocSysString() const;
    // Makes the text private with room for at least n characters and returns it for direct
    // writing; null when memory runs out. End with ReleaseBuffer.
    char* GetBuffer(std::int32_t n);
    // Length := n (-1: up to the first zero byte), cut to the capacity; writes the terminator.
    bool ReleaseBuffer(std::int32_t n = -1);

    // Byte positions; -1 when not found.
    std::int32_t Find(const char* text) const;
    std::int32_t FindChar(char c) const;
    std::int32_t FindOneOf(const char* set) const;
    std::int32_t FindOneOfFrom(std::int32_t start, const char* set) const;
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;
    bool Mid(CSafeString& out, std::int32_t start) const;
    bool MidN(CSafeString& out, std::int32_t start, std::int32_t n) const;
    bool Right(CSafeString& out, std::int32_t n) const;

    bool Append(const char* text);
    bool AppendN(const char* text, std::int32_t n);
    bool AppendString(const CSafeString& other);
    bool AppendFill(char c, std::int32_t n);
    bool AppendResourceString(std::uint32_t id);
    bool ReplaceChar(char from, char to);
    bool Replace(const char* find, const char* replacement);
    bool TrimLeft();
    bool TrimRight();
    bool RemoveInvalidFileNameChars();
    bool Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // The format is the string-table text of the id (an unknown id gives the empty text).
    bool FormatResource(std::uint32_t id, ...);
    bool FormatResourceV(std::uint32_t id, va_list args);
    bool AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool AppendFormatResource(std::uint32_t id, ...);
    bool LoadString(std::uint32_t id);
    bool MakePath(const char* drive, const char* directory, const char* name,
                  const char* extension);
    bool SplitPath(CSafeString* drive, CSafeString* directory, CSafeString* name,
                   CSafeString* extension) const;

    // Exactly the bytes a file name may hold: ! # $ % & ' ( ) - 0-9 @ A-Z ^ _ ` a-z { } ~.
    static bool IsFileNameChar(unsigned char c);

    // The conversion to const char* would make == compare addresses: use Compare.
    friend bool operator==(const CSafeString&, const CSafeString&) = delete;
    friend bool operator==(const CSafeString&, const char*) = delete;

private:
    struct Header;
    Header* header() const;
    static char* allocate(std::int32_t length);
    void release() noexcept;
    void adopt(char* text) noexcept;
    bool makePrivate(std::int32_t minCapacity);
    bool appendBytes(const char* bytes, std::int32_t n);
    bool formatInto(CSafeString& out, const char* format, va_list args) const;

    char* m_text;
};

} // namespace ostra
