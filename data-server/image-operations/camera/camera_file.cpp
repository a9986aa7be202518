// The CAMERA folder of the camera settings files, its listing, and reading a file whole.
#include <data-server/image-operations/camera/camera_file.h>

#include <data-server/core/file_queries.h>
#include <data-server/core/safe_string.h>

#include <platform/base/paths.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <strings.h>
#include <unistd.h>

namespace ostra {

namespace fs = std::filesystem;

std::string CameraFolderPattern() {
    return platform::pathToStored(platform::writableFileLocation(kCameraFolder) /
                                  ("*" + std::string(kCameraExtension)));
}

std::vector<std::string> ListCameraFiles() {
    // emplace keeps the entry already there, so going through the user's folder first lets its
    // copy win. The extension is matched in any case, but the keys are not: "A.ccf" and "a.ccf"
    // are two files, and capitals sort before small letters.
    std::map<std::string, fs::path> files; // by file name, the user's copy first
    for (const fs::path& folder :
         {platform::userDataFolder() / kCameraFolder, platform::programFolder() / kCameraFolder}) {
        // Each folder has its own error code, so a folder that does not exist adds nothing and the
        // other is still listed.
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            if (::strcasecmp(it->path().extension().c_str(), kCameraExtension) == 0 &&
                it->is_regular_file(error))
                files.emplace(it->path().filename().string(), it->path());
    }
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const auto& entry : files)
        paths.push_back(platform::pathToStored(entry.second));
    return paths;
}

std::optional<std::string> ReadCameraFile(const char* path, CameraFileFault& fault) {
    return ReadWholeRegularFile(path, kMostCameraFileBytes, fault);
}

bool MakeCameraFileName(CSafeString& out, const std::string& pattern, std::string_view name,
                        std::string& refused) {
    // The name is checked before it becomes part of a path. `refused` is emptied once it passes,
    // so a false result with an empty message means that no new file name could be made.
    if (const platform::Status plain = platform::checkPlainName(name); !plain) {
        refused = plain.message() + ".";
        return false;
    }
    refused.clear();
    const std::string base(name);
    return MakeUniqueFileName(out, pattern.c_str(), kCameraExtension, base.c_str());
}

std::uint32_t LoadU32(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the higher
    // ones. The bytes 78 56 34 12 give 0x12345678 on any host.
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}

// The inverse of LoadU32: the lowest byte is appended first.
void AppendU32(std::string& out, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace ostra
