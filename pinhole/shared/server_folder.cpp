// A server's folder from its registration, and the read paths of the hardware program's files.
#include <pinhole/shared/server_folder.h>

#include <pinhole/shared/x_reg.h>

#include <hardware-control/interface/mavik_interface.h>

#include <platform/base/paths.h>
#include <platform/base/strings.h>

namespace pinhole {

std::string GetServerPath(std::string_view progId, std::string_view extension,
                          const std::function<void(const std::string&)>& problem) {
    const auto fail = [&](const std::string& text) {
        if (problem)
            problem(text);
        return std::string();
    };
    xReg reg;
    if (!reg.Connect(RootKey::ClassesRoot))
        return fail("Can't access to registry");
    const std::string classKey = std::string(progId) + "\\CLSID";
    if (!reg.OpenKey(classKey.c_str(), KEY_ALL_ACCESS))
        return fail("Server " + std::string(progId) + " not found in registry");
    std::string classId;
    if (!reg.ReadString("", classId) || classId.empty())
        return {};
    const bool executable = platform::toUpperAscii(extension) == "EXE";
    const std::string serverKey =
        "CLSID\\" + classId + (executable ? "\\LocalServer32" : "\\InProcServer32");
    std::string path;
    if (!reg.OpenKey(serverKey.c_str(), KEY_ALL_ACCESS) || !reg.ReadString("", path))
        return {};
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return {};
    // A drive letter names nothing here (and a folder of its own ends with "/" all the same).
    const std::string folder = path.substr(0, separator + 1);
    return platform::pathToStored(platform::pathFromStored(folder));
}

std::string GetHardwareServerFolder() {
    return GetServerPath(mavik::kMavikDocumentProgId, "exe");
}

std::vector<std::filesystem::path> HardwareFileReadPaths(const std::string& hardwareFolder,
                                                         std::string_view relative) {
    std::vector<std::filesystem::path> paths{
        platform::joinPath(platform::userDataFolder(), relative)};
    if (!hardwareFolder.empty())
        paths.push_back(platform::joinPath(platform::pathFromStored(hardwareFolder), relative));
    return paths;
}

std::filesystem::path FindHardwareFile(const std::string& hardwareFolder,
                                       std::string_view relative) {
    for (const std::filesystem::path& path : HardwareFileReadPaths(hardwareFolder, relative)) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return path;
    }
    return {};
}

} // namespace pinhole
