// The palette and shading-model folders.
#include <data-server/panels/dialogs/display_dialog_files.h>

#include <data-server/core/error_report.h>
#include <data-server/core/file_queries.h>
#include <data-server/core/safe_string.h>
#include <data-server/panels/dialogs/display_dialog_texts.h>

#include <platform/base/paths.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <strings.h>
#include <utility>

namespace ostra {

namespace {

// The folder's regular files with the extension (any case), sorted by name. The names are
// taken once and compared as strings: a listing of a thousand files spends no time on path
// objects made again at every comparison.
std::vector<std::filesystem::path> SortedFiles(const std::filesystem::path& folder,
                                               const char* extension) {
    std::vector<std::pair<std::string, std::filesystem::path>> found;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::path& file = it->path();
        std::string name = file.filename().string();
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || dot == 0 || strcasecmp(name.c_str() + dot, extension) != 0)
            continue;
        std::error_code kind;
        if (it->is_regular_file(kind))
            found.emplace_back(std::move(name), file);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::filesystem::path> files;
    files.reserve(found.size());
    for (auto& entry : found)
        files.push_back(std::move(entry.second));
    return files;
}

} // namespace

std::vector<std::string> ListDialogFolderFiles(const char* folder, const char* extension) {
    std::vector<std::string> files;
    std::set<std::string> names;
    for (const std::filesystem::path& root :
         {platform::userDataFolder(), platform::programFolder()}) {
        for (const std::filesystem::path& file : SortedFiles(root / folder, extension)) {
            if (names.insert(file.filename().string()).second)
                files.push_back(file.string());
        }
    }
    return files;
}

bool MakeNewDialogFileName(const char* folder, const char* extension, const std::string& name,
                           ErrorCodeWord failure, std::string& path) {
    // The name becomes a file name: nothing that leaves the folder or hides in it.
    if (const platform::Status plain = platform::checkPlainName(name); !plain) {
        ShowErrorText(DisplayDialogError::kInvalidName, plain.message() + ".");
        return false;
    }
    const std::string pattern =
        (platform::writableFileLocation(folder) / ("*" + std::string(extension))).string();
    CSafeString unique;
    if (!MakeUniqueFileName(unique, pattern.c_str(), extension, name.c_str()))
        return ReportDisplayDialogError(failure);
    path = unique.GetString();
    return true;
}

} // namespace ostra
