// The hardware control program's folder from its registration.
#include <pinhole/library/hardware_server_folder.h>

#include <pinhole/shared/x_reg.h>

#include <hardware-control/interface/mavik_interface.h>

namespace tolven {

// Follows default values under the classes root: the program id's CLSID key gives the class id,
// whose LocalServer32 key gives the command. A step that fails ends the search with an empty
// string.
std::string GetHardwareServerFolder() {
    pinhole::xReg reg;
    if (!reg.Connect(pinhole::RootKey::ClassesRoot))
        return {};
    const std::string classKey = std::string(mavik::kMavikDocumentProgId) + "\\CLSID";
    if (!reg.OpenKey(classKey.c_str(), pinhole::KEY_ALL_ACCESS))
        return {};
    std::string classId;
    if (!reg.ReadString("", classId))
        return {};
    const std::string serverKey = "CLSID\\" + classId + "\\LocalServer32";
    std::string command;
    if (!reg.OpenKey(serverKey.c_str(), pinhole::KEY_ALL_ACCESS) || !reg.ReadString("", command))
        return {};
    // For C:\Bin\Server.exe the last separator is at index 6, so seven characters stay: C:\Bin\.
    const std::size_t separator = command.find_last_of("/\\");
    if (separator == std::string::npos)
        return {};
    return command.substr(0, separator + 1);
}

} // namespace tolven
