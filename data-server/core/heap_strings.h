// Texts held in plain char* variables: heap copies, a shared empty text, locked replacement,
// appending, and bounded printf formatting into buffers.
//
// A variable holds null, a block from malloc that it owns, or SharedEmptyString(), which is
// never freed or written. Functions that replace a value free the old block first (never the
// shared empty text). Every function reports failure through its result and never throws.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdarg>
#include <cstdint>
#include <string>

namespace platform {
class CriticalSection;
}

namespace ostra {

OSTRA_EXPORT char* SharedEmptyString();

// variable := a copy of the text, or the shared empty text when it is null or cannot be copied.
OSTRA_EXPORT bool InitString(char*& variable, const char* text);
// Frees the value; variable := the shared empty text.
OSTRA_EXPORT void ResetString(char*& variable);
OSTRA_EXPORT bool IsEmptyString(const char* text);
// Frees the value; variable := null.
OSTRA_EXPORT void FreeString(char*& variable);
// Inside the lock when one is given: frees the old value; variable := a copy of the text (the
// shared empty text for null); false, and the shared empty text, when memory runs out.
OSTRA_EXPORT bool SetStringLocked(char*& variable, const char* text,
                                  platform::CriticalSection* lock);
OSTRA_EXPORT bool CopyStringLocked(char*& variable, const char* text,
                                   platform::CriticalSection* lock);
// Takes ownership of a malloc block (freeing the old value first); false for a null block,
// which leaves the variable null.
OSTRA_EXPORT bool AttachStringLocked(char*& variable, char* block, platform::CriticalSection* lock);
// Appends the text (a null or empty text changes nothing); a null variable gets a copy.
OSTRA_EXPORT bool AppendStringAlloc(char*& variable, const char* text);
// A malloc copy; null on failure.
OSTRA_EXPORT char* DuplicateString(const char* text);
// A malloc copy of the first `length` bytes (negative: all), terminated; a null text gives "".
OSTRA_EXPORT char* DuplicateStringN(const char* text, std::int32_t length);
// False when either is null; case folding applies to ASCII letters.
OSTRA_EXPORT bool StringsEqual(const char* a, const char* b, bool ignoreCase);
// A malloc copy of the string-table text (at least 256 bytes); null for an id without text.
OSTRA_EXPORT char* LoadResourceString(std::uint32_t id);

// printf into the buffer (C locale). When the text does not fit, the buffer holds its first
// size - 1 bytes and a terminator, and the result is false; a null buffer or a size below 1
// gives false.
OSTRA_EXPORT bool FormatString(char* buffer, std::int32_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
OSTRA_EXPORT bool FormatStringV(char* buffer, std::int32_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
// Formats into a new block of `size` bytes (1024 when the size is 0 or less) that replaces the
// variable's value; false when the text did not fit (the variable then holds the cut text). The
// old block is never written, whatever its size.
OSTRA_EXPORT bool FormatStringAlloc(char*& variable, std::int32_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The format is the string-table text of the id; the limit is 1024 bytes. On any failure the
// variable is freed and set to null.
OSTRA_EXPORT bool FormatResourceStringAlloc(char*& variable, std::uint32_t id, ...);
// Appends the string-table text of the id.
OSTRA_EXPORT bool AppendResourceString(char*& variable, std::uint32_t id);
// variable := a new block of the size (256 when 0 or less) holding "".
OSTRA_EXPORT bool AllocStringBuffer(char*& variable, std::int32_t size);
// The automation string of a text (automation strings are UTF-8 here); empty for null.
OSTRA_EXPORT std::string AllocSysStringFromAnsi(const char* text);

} // namespace ostra
