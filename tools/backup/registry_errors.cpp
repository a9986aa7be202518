// The texts of CRegistry's error codes, written once.
#include <tools/backup/registry_errors.h>

#include <cerrno>
#include <string_view>

namespace resquire {

namespace {

// Turns error codes into texts and errno values into error codes, without state or I/O. A caller
// can pass the errno of a failed file operation to registryCodeFromErrno and hand the result to
// registryErrorText, which searches the table built from this struct. Both functions answer for
// any input: a code outside the table gets a numbered text, and an errno without a case becomes
// writeFault.
struct CodeText {
    std::uint32_t code;
    std::string_view text;
};

constexpr CodeText kTexts[] = {
    {registry_code::fileNotFound, "The registry key or value does not exist."},
    {registry_code::pathNotFound, "The folder of the file does not exist."},
    {registry_code::accessDenied, "Access to the file is denied."},
    {registry_code::invalidHandle, "No registry root or key is open for this operation."},
    {registry_code::notEnoughMemory, "The input is too large to be read."},
    {registry_code::invalidData, "A line of the registry file cannot be read."},
    {registry_code::writeFault, "The file could not be written."},
    {registry_code::notSupported, "The request is not supported."},
    {registry_code::badNetPath, "The registry of another computer cannot be reached."},
    {registry_code::invalidParameter, "A name or argument is missing or not allowed."},
    {registry_code::diskFull, "There is not enough space on the disk."},
    {registry_code::moreData, "More data is available than the buffer holds."},
    {registry_code::noMoreItems, "No more data is available."},
    {registry_code::badDatabase, "The registry's files are damaged."},
    {registry_code::ioFailed, "The registry's files could not be read or written."},
    {registry_code::keyDeleted, "The registry key has been deleted."},
    {registry_code::exceptionOccurred, "An unexpected failure occurred in the operation."},
    {registry_code::unsupportedType, "The value has another type than asked for."},
};

} // namespace

std::string registryErrorText(std::uint32_t code) {
    // Success has no entry in the table, so without this test code 0 would come out as "Error 0."
    // instead of an empty text.
    if (code == registry_code::success) {
        return {};
    }
    for (const CodeText& entry : kTexts) {
        if (entry.code == code) {
            return std::string(entry.text);
        }
    }
    // A code outside the table keeps its number: 1234 gives "Error 1234.".
    return "Error " + std::to_string(code) + ".";
}

// An errno of 0 also reaches the default and gives writeFault, so call this only after a failure.
// ENOENT gives pathNotFound, since fileNotFound stands for keys and values.
std::uint32_t registryCodeFromErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return registry_code::pathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return registry_code::accessDenied;
    case ENOSPC:
    case EDQUOT:
        return registry_code::diskFull;
    case ENOMEM:
    case EFBIG:
        return registry_code::notEnoughMemory;
    default:
        return registry_code::writeFault;
    }
}

} // namespace resquire
