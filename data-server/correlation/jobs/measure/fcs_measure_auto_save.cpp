/*
 * Finds out before a measurement starts whether its automatic save can write its file, and asks
 * the user where a choice is open. CheckAutoSave goes from the task name to the directory, then to
 * the joined path and last to the file on disk, and ends at the first step that fails. Paths are
 * compared as normalised text, while the probes open or create real files. Nothing is kept between
 * calls, so an answer holds for the moment of the check.
 */
#include <data-server/correlation/jobs/measure/fcs_measure_auto_save.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>

#include <platform/base/answers.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace ostra {

namespace {

namespace fs = std::filesystem;

// Reported through ReportInternalError / ReportUserInputError, which add the category.
constexpr ErrorCodeWord kAutoSaveInvalidParameter = 0x806F;
constexpr ErrorCodeWord kInvalidFileName = 0x70FA;
constexpr ErrorCodeWord kCannotCreateDirectory = 0x7067;
// The two questions go straight to ReportError, so they carry their category and Yes/No box
// themselves.
constexpr ErrorCodeWord kCreateDirectoryQuestion =
    ErrorCode::kUserInput | ErrorCode::kBoxYesNo | 0x70FB;
constexpr ErrorCodeWord kOverwriteQuestion = ErrorCode::kUserInput | ErrorCode::kBoxYesNo | 752;

std::string absoluteForm(const std::string& directory) {
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(directory), error);
    return (error ? fs::path(directory) : absolute).lexically_normal().string();
}

bool isDirectory(const std::string& directory) {
    std::error_code error;
    return fs::is_directory(fs::path(directory), error);
}

// The file's path, or empty when it would not lie in the directory.
std::string filePathIn(const std::string& directory, const std::string& task) {
    fs::path folder = fs::path(directory).lexically_normal();
    // Normalising keeps a trailing separator, and "/data/fcs/" would not equal the parent of
    // "/data/fcs/run.fcs" in the test below.
    if (folder.filename().empty() && folder.has_parent_path())
        folder = folder.parent_path(); // "dir/" names "dir"
    const fs::path file = (folder / (task + std::string(kFcsFileExtension))).lexically_normal();
    if (file.parent_path() != folder)
        return {};
    return file.string();
}

bool fileExists(const std::string& path) {
    // A file that is there but cannot be read counts as absent; canCreate then fails on it through
    // O_EXCL, so it is not replaced unasked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    (void)::close(fd);
    return true;
}

// Creates the file for reading and writing and removes it again: nothing remains.
bool canCreate(const std::string& path) {
    // O_EXCL makes an existing file an error, so the unlink is reached only for a file this call
    // has made.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    (void)::close(fd);
    (void)::unlink(path.c_str());
    return true;
}

} // namespace

bool IsValidMeasureTask(std::string_view task) {
    if (task.empty() || task == "." || task.find("..") != std::string_view::npos)
        return false;
    for (const char c : task) {
        // Plain char may be signed: a UTF-8 byte such as 0xC3 would then be negative, fall below
        // 0x20 and be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

std::string AutoSaveFilePath(const std::string& directory, const std::string& task) {
    if (directory.empty() || !IsValidMeasureTask(task))
        return {};
    return filePathIn(absoluteForm(directory), task);
}

bool EnsureAutoSaveDirectory(std::string& directory) {
    if (directory.empty())
        return false;
    if (isDirectory(directory)) {
        directory = absoluteForm(directory);
        return true;
    }
    if (ReportError(kCreateDirectoryQuestion, directory.c_str()) != platform::IDYES) {
        directory = absoluteForm(directory);
        return true;
    }
    // The result is false also when the directory appeared in the meantime, so the error and a
    // fresh look at the disk decide instead.
    std::error_code error;
    (void)fs::create_directories(fs::path(directory), error);
    if (error || !isDirectory(directory))
        return ReportUserInputError(kCannotCreateDirectory, directory.c_str());
    directory = absoluteForm(directory);
    return true;
}

bool CheckAutoSave(const FcsAutoSaveSettings* settings, std::string* path) {
    if (!settings)
        return ReportInternalError(kAutoSaveInvalidParameter);
    if (!settings->autoSave)
        return true;
    // Tested before the directory, so a bad task neither raises the question nor creates folders.
    if (!IsValidMeasureTask(settings->task))
        return ReportUserInputError(kInvalidFileName, settings->task.c_str());
    std::string directory = settings->directory;
    if (!EnsureAutoSaveDirectory(directory))
        return false;
    const std::string file = filePathIn(directory, settings->task);
    if (file.empty())
        return ReportUserInputError(kInvalidFileName, settings->task.c_str());
    if (fileExists(file)) {
        if (ReportError(kOverwriteQuestion, file.c_str()) != platform::IDYES)
            return false;
    } else if (!canCreate(file)) {
        // A directory the user declined to create ends here, because open makes no parent folders.
        // canCreate returns right after the failed open, so errno still holds the cause.
        return ReportUserInputError(kInvalidFileName | ErrorCode::kSystemText, file.c_str());
    }
    if (path)
        *path = file;
    return true;
}

} // namespace ostra
