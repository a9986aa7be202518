// The registration of local servers in the registry store, kept where installation tools and
// other programs look for it:
//   HKEY_LOCAL_MACHINE\Software\Classes\<ProgID>\CLSID                (default) = "{GUID}"
//   HKEY_LOCAL_MACHINE\Software\Classes\CLSID\{GUID}\LocalServer32    (default) = executable
//   HKEY_LOCAL_MACHINE\Software\Classes\CLSID\{GUID}\ProgID           (default) = ProgID
// and of in-process servers (libraries), which write their own entries:
//   HKEY_LOCAL_MACHINE\Software\Classes\CLSID\{GUID}                  (default) = type name
//   HKEY_LOCAL_MACHINE\Software\Classes\CLSID\{GUID}\ProgID           (default) = ProgID
//   HKEY_LOCAL_MACHINE\Software\Classes\CLSID\{GUID}\InprocServer32   (default) = library
#pragma once

#include <platform/base/result.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::remote {

struct LocalServerEntry {
    std::string classId; // normalised "{...}"
    std::filesystem::path executable;
};

// The executable must be an absolute path (it is started later without a shell).
Status registerLocalServer(std::string_view progId, std::string_view classId,
                           const std::filesystem::path& executable);
Status unregisterLocalServer(std::string_view progId, std::string_view classId);

// The entries of an in-process server, as its library's DllRegisterServer writes them: the
// ProgID's class ID, the class's type name, ProgID and library (an absolute path).
Status registerInprocServer(std::string_view progId, std::string_view classId,
                            std::string_view typeName, const std::filesystem::path& library);
// Removes the ProgID's key and the class's key with all below them; nothing to remove is no
// failure.
Status unregisterInprocServer(std::string_view progId, std::string_view classId);

// The class ID a ProgID is registered with (or the class ID itself, normalised).
Expected<std::string> registeredClassId(std::string_view progIdOrClassId);
// REGDB_E_CLASSNOTREG when no local server is registered for the class.
Expected<LocalServerEntry> findLocalServer(std::string_view progIdOrClassId);

struct InprocServerEntry {
    std::string classId; // normalised "{...}"
    std::filesystem::path library;
};

// REGDB_E_CLASSNOTREG when no in-process server is registered for the class.
Expected<InprocServerEntry> findInprocServer(std::string_view progIdOrClassId);

} // namespace platform::remote
