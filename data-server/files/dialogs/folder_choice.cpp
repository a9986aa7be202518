// The OK rules of the folder-choosing dialog.
#include <data-server/files/dialogs/folder_choice.h>

#include <data-server/core/error_report.h>
#include <data-server/core/working_folder.h>

#include <platform/base/paths.h>

namespace ostra {
namespace {

constexpr ErrorCodeWord kTypedFolderNotValid = 0x150070AD;

std::string WithoutTrailingSeparators(std::string text) {
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

} // namespace

FolderChoice ChooseFolderOnOk(const std::string& typed, const std::string& shown) {
    if (typed.empty())
        return {};
    std::filesystem::path folder = platform::pathFromStored(typed);
    if (!folder.is_absolute())
        folder = std::filesystem::path(shown) / folder;
    folder = folder.lexically_normal();
    if (!IsEnterableDirectory(folder))
        return {};
    const std::string resolved = WithoutTrailingSeparators(folder.string());
    // Folder names differ by case here, so the text is compared as the folder it names.
    const std::string shownFolder =
        WithoutTrailingSeparators(std::filesystem::path(shown).lexically_normal().string());
    if (resolved == shownFolder)
        return {FolderChoice::Step::End, resolved};
    return {FolderChoice::Step::Open, resolved};
}

void ReportInvalidTypedFolder(const std::string& typed) {
    ReportError(kTypedFolderNotValid, typed.c_str());
}

} // namespace ostra
