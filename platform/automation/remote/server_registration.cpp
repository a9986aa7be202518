// Reading and writing the registration of local and in-process servers in the registry store.
#include <platform/automation/remote/server_registration.h>

#include <platform/automation/class_registry.h>
#include <platform/base/strings.h>
#include <platform/registry/registry.h>

#include <utility>

namespace platform::remote {

namespace {

const std::string kClasses = "Software\\Classes\\";

// A ProgID names a key beside "CLSID": no separator, and not that key itself.
bool validProgId(std::string_view progId) {
    return !progId.empty() && progId.find('\\') == std::string_view::npos &&
           progId.find('/') == std::string_view::npos && !looksLikeClassId(progId) &&
           !equalsNoCase(progId, "CLSID");
}

Error serverRegistrationNotRegistered(std::string_view name, const std::string& why) {
    return automationError(REGDB_E_CLASSNOTREG,
                           "Class not registered: " + std::string(name) + " (" + why + ")");
}

} // namespace

Status registerLocalServer(std::string_view progId, std::string_view classId,
                           const std::filesystem::path& executable) {
    auto id = normalizeClassId(classId);
    if (!id) {
        return id.error();
    }
    if (!validProgId(progId) || !executable.is_absolute()) {
        return automationError(E_INVALIDARG, "A local server needs a ProgID and an absolute "
                                             "executable path: " +
                                                 std::string(progId) + " " + executable.string());
    }
    auto progKey =
        RegistryKey::open(Hive::LocalMachine, kClasses + std::string(progId) + "\\CLSID", true);
    if (!progKey) {
        return progKey.error();
    }
    if (Status s = progKey->setString("", *id); !s) {
        return s;
    }
    auto serverKey =
        RegistryKey::open(Hive::LocalMachine, kClasses + "CLSID\\" + *id + "\\LocalServer32", true);
    if (!serverKey) {
        return serverKey.error();
    }
    if (Status s = serverKey->setString("", executable.string()); !s) {
        return s;
    }
    auto progIdKey =
        RegistryKey::open(Hive::LocalMachine, kClasses + "CLSID\\" + *id + "\\ProgID", true);
    if (!progIdKey) {
        return progIdKey.error();
    }
    return progIdKey->setString("", progId);
}

Status registerInprocServer(std::string_view progId, std::string_view classId,
                            std::string_view typeName, const std::filesystem::path& library) {
    auto id = normalizeClassId(classId);
    if (!id) {
        return id.error();
    }
    if (!validProgId(progId) || !library.is_absolute()) {
        return automationError(E_INVALIDARG, "An in-process server needs a ProgID and an "
                                             "absolute library path: " +
                                                 std::string(progId) + " " + library.string());
    }
    const std::string classKey = kClasses + "CLSID\\" + *id;
    const std::pair<std::string, std::string> entries[] = {
        {kClasses + std::string(progId) + "\\CLSID", *id},
        {classKey, std::string(typeName)},
        {classKey + "\\ProgID", std::string(progId)},
        {classKey + "\\InprocServer32", library.string()},
    };
    for (const auto& [path, value] : entries) {
        auto key = RegistryKey::open(Hive::LocalMachine, path, true);
        if (!key) {
            return key.error();
        }
        if (Status s = key->setString("", value); !s) {
            return s;
        }
    }
    return {};
}

Status unregisterInprocServer(std::string_view progId, std::string_view classId) {
    return unregisterLocalServer(progId, classId);
}

Status unregisterLocalServer(std::string_view progId, std::string_view classId) {
    auto id = normalizeClassId(classId);
    if (!id) {
        return id.error();
    }
    if (!validProgId(progId)) {
        return automationError(E_INVALIDARG, "Invalid ProgID: " + std::string(progId));
    }
    Status a = deleteKeyTree(Hive::LocalMachine, kClasses + std::string(progId));
    Status b = deleteKeyTree(Hive::LocalMachine, kClasses + "CLSID\\" + *id);
    return !a && a.code() != 2 ? a : !b && b.code() != 2 ? b : Status();
}

Expected<std::string> registeredClassId(std::string_view progIdOrClassId) {
    if (auto id = normalizeClassId(progIdOrClassId)) {
        return id;
    }
    if (!validProgId(progIdOrClassId)) {
        return serverRegistrationNotRegistered(progIdOrClassId, "not a ProgID");
    }
    auto key = RegistryKey::open(Hive::LocalMachine,
                                 kClasses + std::string(progIdOrClassId) + "\\CLSID", false);
    if (!key) {
        return serverRegistrationNotRegistered(progIdOrClassId, key.error().message);
    }
    auto text = key->queryString("");
    if (!text) {
        return serverRegistrationNotRegistered(progIdOrClassId, text.error().message);
    }
    auto id = normalizeClassId(*text);
    if (!id) {
        return serverRegistrationNotRegistered(progIdOrClassId, "malformed class ID " + *text);
    }
    return id;
}

namespace {

// The file registered for the class under `kind` ("LocalServer32", "InprocServer32").
Expected<std::pair<std::string, std::filesystem::path>>
findServerFile(std::string_view progIdOrClassId, const char* kind, const char* server,
               const char* file) {
    auto id = registeredClassId(progIdOrClassId);
    if (!id) {
        return id.error();
    }
    auto key =
        RegistryKey::open(Hive::LocalMachine, kClasses + "CLSID\\" + *id + "\\" + kind, false);
    if (!key) {
        return serverRegistrationNotRegistered(progIdOrClassId,
                                               std::string("no ") + server + " for " + *id);
    }
    auto path = key->queryString("");
    if (!path || path->empty()) {
        return serverRegistrationNotRegistered(progIdOrClassId,
                                               std::string("no ") + file + " for " + *id);
    }
    return std::make_pair(*id, std::filesystem::path(*path));
}

} // namespace

Expected<LocalServerEntry> findLocalServer(std::string_view progIdOrClassId) {
    auto found = findServerFile(progIdOrClassId, "LocalServer32", "local server", "executable");
    if (!found) {
        return found.error();
    }
    return LocalServerEntry{found->first, found->second};
}

Expected<InprocServerEntry> findInprocServer(std::string_view progIdOrClassId) {
    auto found = findServerFile(progIdOrClassId, "InprocServer32", "in-process server", "library");
    if (!found) {
        return found.error();
    }
    return InprocServerEntry{found->first, found->second};
}

} // namespace platform::remote
