// Texts held in plain char* variables.
#include <data-server/core/heap_strings.h>

#include <data-server/core/string_table.h>

#include <platform/base/cformat.h>
#include <platform/base/strings.h>
#include <platform/sync/critical_section.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace ostra {

namespace {

// Manages char* variables that own a heap block, point to one shared empty text, or are null. The
// shared text is recognised by its address, not its content, so a heap block that holds "" is
// still freed. Owned blocks must come from malloc or calloc, because freeValue releases them with
// free. Functions that replace a value release the old one through freeValue and then store the
// new pointer, while the formatting functions all end in FormatStringV, which cuts a text to its
// buffer.
char g_sharedEmpty[1] = {0};

// Leaves the variable pointing at the released block, so each caller must assign it straight
// afterwards.
void freeValue(char*& variable) {
    if (variable && variable != g_sharedEmpty)
        std::free(variable);
}

// The text needs no terminator, since its length comes from the view. Callers rule out null first,
// because a string_view cannot be built from a null pointer.
char* copyOf(std::string_view text) {
    auto* block = static_cast<char*>(std::malloc(text.size() + 1));
    if (block) {
        std::memcpy(block, text.data(), text.size());
        block[text.size()] = 0;
    }
    return block;
}

template <class F>
bool underLock(platform::CriticalSection* lock, F f) {
    if (!lock)
        return f();
    platform::CriticalSectionLock guard(*lock);
    return f();
}

bool formatIntoNewBlock(char*& variable, std::size_t size, const char* format, va_list args) {
    auto* block = static_cast<char*>(std::malloc(size));
    if (!block)
        return false;
    // The new block is filled before the old one is freed, so the arguments may include the
    // variable's present text.
    const bool fitted = FormatStringV(block, static_cast<std::int32_t>(size), format, args);
    freeValue(variable);
    variable = block;
    return fitted;
}

} // namespace

char* SharedEmptyString() {
    return g_sharedEmpty;
}

bool InitString(char*& variable, const char* text) {
    // The variable's earlier content is neither read nor freed, so this suits a variable not yet
    // initialised. A null text gives false, although the variable is then usable.
    char* copy = text ? copyOf(text) : nullptr;
    variable = copy ? copy : g_sharedEmpty;
    return copy != nullptr;
}

void ResetString(char*& variable) {
    freeValue(variable);
    variable = g_sharedEmpty;
}

bool IsEmptyString(const char* text) {
    return !text || !*text;
}

void FreeString(char*& variable) {
    freeValue(variable);
    variable = nullptr;
}

bool SetStringLocked(char*& variable, const char* text, platform::CriticalSection* lock) {
    return underLock(lock, [&] {
        // The old value goes before the copy is made, so it is lost when memory runs out;
        // AppendStringAlloc keeps it in that case.
        freeValue(variable);
        if (!text) {
            variable = g_sharedEmpty;
            return true;
        }
        char* copy = copyOf(text);
        variable = copy ? copy : g_sharedEmpty;
        return copy != nullptr;
    });
}

bool CopyStringLocked(char*& variable, const char* text, platform::CriticalSection* lock) {
    return SetStringLocked(variable, text, lock);
}

bool AttachStringLocked(char*& variable, char* block, platform::CriticalSection* lock) {
    return underLock(lock, [&] {
        freeValue(variable);
        variable = block;
        return block != nullptr;
    });
}

bool AppendStringAlloc(char*& variable, const char* text) {
    if (IsEmptyString(text))
        return true;
    if (!variable) {
        variable = copyOf(text);
        return variable != nullptr;
    }
    const std::size_t oldLength = std::strlen(variable), added = std::strlen(text);
    auto* block = static_cast<char*>(std::malloc(oldLength + added + 1));
    if (!block)
        return false;
    std::memcpy(block, variable, oldLength);
    // Copying added + 1 bytes brings the terminator along. The old block is freed only after both
    // copies, so a variable can be appended to itself.
    std::memcpy(block + oldLength, text, added + 1);
    freeValue(variable);
    variable = block;
    return true;
}

char* DuplicateString(const char* text) {
    return text ? copyOf(text) : nullptr;
}

char* DuplicateStringN(const char* text, std::int32_t length) {
    if (!text)
        return copyOf("");
    // strnlen stops at the terminator, so asking for 10 bytes of "abc" copies 3 and reads nothing
    // beyond the text.
    const std::size_t n =
        length < 0 ? std::strlen(text) : ::strnlen(text, static_cast<std::size_t>(length));
    return copyOf(std::string_view(text, n));
}

bool StringsEqual(const char* a, const char* b, bool ignoreCase) {
    if (!a || !b)
        return false;
    return ignoreCase ? platform::equalsNoCase(a, b) : std::strcmp(a, b) == 0;
}

char* LoadResourceString(std::uint32_t id) {
    const char* text = FindResourceText(id);
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    // calloc supplies the terminator, as only the characters are copied. A text of 10 characters
    // gets 256 bytes, one of 300 gets 301.
    auto* block = static_cast<char*>(std::calloc(std::max<std::size_t>(256, length + 1), 1));
    if (block)
        std::memcpy(block, text, length);
    return block;
}

bool FormatStringV(char* buffer, std::int32_t size, const char* format, va_list args) {
    if (!buffer || size < 1 || !format)
        return false;
    const std::string text = platform::formatCv(format, args);
    const auto limit = static_cast<std::size_t>(size);
    // Strictly less, to leave room for the terminator: with size 8 a text of 7 characters fits,
    // while one of 8 is cut to 7 and gives false.
    if (text.size() < limit) {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return true;
    }
    std::memcpy(buffer, text.data(), limit - 1);
    buffer[limit - 1] = 0;
    return false;
}

bool FormatString(char* buffer, std::int32_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const bool ok = FormatStringV(buffer, size, format, args);
    va_end(args);
    return ok;
}

bool FormatStringAlloc(char*& variable, std::int32_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const bool ok = formatIntoNewBlock(variable, size > 0 ? static_cast<std::size_t>(size) : 1024,
                                       format, args);
    va_end(args);
    return ok;
}

bool FormatResourceStringAlloc(char*& variable, std::uint32_t id, ...) {
    const char* format = FindResourceText(id);
    bool ok = false;
    if (format) {
        va_list args;
        va_start(args, id);
        ok = formatIntoNewBlock(variable, 1024, format, args);
        va_end(args);
    }
    // A text cut at the limit also counts as a failure here, so unlike FormatStringAlloc no
    // shortened text is kept. An id without text frees the earlier value too.
    if (!ok)
        FreeString(variable);
    return ok;
}

bool AppendResourceString(char*& variable, std::uint32_t id) {
    const char* text = FindResourceText(id);
    // An id without text passes null on, which changes nothing and gives true.
    return AppendStringAlloc(variable, text);
}

bool AllocStringBuffer(char*& variable, std::int32_t size) {
    auto* block =
        static_cast<char*>(std::calloc(size > 0 ? static_cast<std::size_t>(size) : 256, 1));
    // On failure the variable keeps its old value, which is released only once the new zero-filled
    // block exists.
    if (!block)
        return false;
    freeValue(variable);
    variable = block;
    return true;
}

std::string AllocSysStringFromAnsi(const char* text) {
    return text ? std::string(text) : std::string();
}

} // namespace ostra
