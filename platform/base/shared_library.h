// SharedLibrary: an outside library (a device maker's shared object) loaded at run time, its
// entry points resolved by name, and closed again.
//
// A library is opened by path; a name without a folder goes by the loader's own search order
// (LD_LIBRARY_PATH, the cache, the system folders). A table of entry points is resolved as a
// whole: every name or none, so that a driver never runs on half a library. What went wrong is
// kept as text (the loader's own message, with the path or the name that failed).
//
// States (m_handle changes): closed --open--> open --close / destruction--> closed.
// Not thread-safe: one owner opens, resolves and closes; resolved pointers may be called from any
// thread while the library stays open.
#pragma once

#include <platform/base/result.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The shared-object suffix of this platform (".so").
extern const char* const kSharedObjectSuffix;

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // `baseName` with the platform's suffix: "cooledcamera" -> "cooledcamera.so".
    static std::string fileNameFor(std::string_view baseName);

    // Opens `path` (closing what was open before). A bare file name goes by the loader's search
    // order. Fails with the loader's message, which names the path.
    Status open(const std::filesystem::path& path);
    // The library file of `baseName` (fileNameFor), first in `folder`, then by the loader's
    // search order. The message of a failure tells of both tries.
    Status openFromFolderOrSearchPath(std::string_view baseName,
                                      const std::filesystem::path& folder);
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    // The path it was opened with; empty while closed.
    const std::string& path() const { return m_path; }

    // One entry point; null (and the message in lastError) when the library lacks it or is
    // closed.
    void* resolve(const char* name);
    // Every name of `names` into the slot of the same index of `slots` (which must be as long),
    // or none: on failure every slot is null and the message names the first name missing.
    Status resolveAll(std::span<const char* const> names, std::span<void*> slots);

    // The text of the last failure of open, resolve or close; empty when the last call went well.
    const std::string& lastError() const { return m_error; }

private:
    void* m_handle = nullptr;
    std::string m_path;
    std::string m_error;
};

} // namespace platform
