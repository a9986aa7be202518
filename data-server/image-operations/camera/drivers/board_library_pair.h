// CBoardLibraryPair: the two outside libraries a frame-grabber board's driver binds at run time,
// a main library and a second one beside it (the board's system library, the device library).
// Each is found by its base name with the platform's suffix: the main library first in the
// program folder, and when it loads there the second from there too; otherwise both by the
// loader's search order. Every entry point of both tables is bound, or none: a failure unloads
// both and is silent to the user (the loader's text is kept for diagnostics).
//
// States (m_loaded changes): unloaded --Load (both found, every name bound)--> loaded
// --Unload--> unloaded. Not thread-safe: the driver serialises its calls.
#pragma once

#include <platform/base/shared_library.h>

#include <filesystem>
#include <span>
#include <string>

namespace ostra {

class CBoardLibraryPair {
public:
    struct Table {
        const char* baseName;
        std::span<const char* const> names;
        std::span<void*> addresses; // as long as names; null while unloaded
    };

    CBoardLibraryPair() = default;
    ~CBoardLibraryPair() { Unload(); }
    CBoardLibraryPair(const CBoardLibraryPair&) = delete;
    CBoardLibraryPair& operator=(const CBoardLibraryPair&) = delete;

    // Unloads what was loaded, then loads `main` and `second` as above from `folder`.
    bool Load(const std::filesystem::path& folder, Table main, Table second);
    void Unload();
    bool IsLoaded() const { return m_loaded; }
    // Why the last Load failed; empty after success.
    const std::string& GetLoadError() const { return m_error; }

private:
    bool bind(Table& table, platform::SharedLibrary& library);

    platform::SharedLibrary m_main;
    platform::SharedLibrary m_second;
    std::span<void*> m_mainSlots;
    std::span<void*> m_secondSlots;
    bool m_loaded = false;
    std::string m_error;
};

} // namespace ostra
