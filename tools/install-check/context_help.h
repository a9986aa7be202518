// CContextHelp: the context-help library "CSH" when it is delivered. It is looked for only as
// "CSH.so" in the program folder, by its absolute path and never along the library search path,
// so that no other file of that name is loaded. None is delivered: without it the program runs
// without context help.
#pragma once

#include <platform/base/shared_library.h>

#include <filesystem>
#include <string>

namespace setupvet {

class CContextHelp {
public:
    CContextHelp() = default;
    ~CContextHelp() { Unload(); }
    CContextHelp(const CContextHelp&) = delete;
    CContextHelp& operator=(const CContextHelp&) = delete;

    // Loads "CSH.so" of `programFolder` with both of its entry points; false (and nothing
    // loaded) when the file or an entry point is missing.
    bool Load(const std::filesystem::path& programFolder);
    // CSHInitialize's result; 0 when the library is not loaded.
    int Initialize(const std::string& helpFile, int flags);
    void Unload();
    bool IsLoaded() const { return m_library.isOpen(); }

private:
    using InitializeEntry = int (*)(const char*, int);
    using RegisterDialogEntry = int (*)(void*);

    platform::SharedLibrary m_library;
    InitializeEntry m_initialize = nullptr;
    RegisterDialogEntry m_registerDialog = nullptr;
};

} // namespace setupvet
