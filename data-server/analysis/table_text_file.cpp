// Writing a table's text file beside the chosen one and renaming it over.
#include <data-server/analysis/table_text_file.h>

#include <data-server/core/error_report.h>
#include <data-server/recording/recording_errors.h>
#include <data-server/recording/temp_file_mapping.h>

#include <platform/base/codepage.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace ostra {

namespace {

// A name beside `target` that no file has yet; empty when none of the tries is free.
std::string FreeNameBeside(const std::filesystem::path& target) {
    constexpr int kTries = 100;
    // For target "a.txt" and process 42 the first candidate is ".a.txt.saving-42-0". Sharing the
    // target's directory lets the later rename replace it without crossing file systems.
    const std::string stem = "." + target.filename().string() + ".saving-" +
                             std::to_string(static_cast<long>(::getpid())) + "-";
    for (int i = 0; i < kTries; ++i) {
        std::filesystem::path candidate = target.parent_path() / (stem + std::to_string(i));
        std::error_code error;
        // symlink_status does not follow links, so a dangling link counts as taken; so does a name
        // whose status cannot be read.
        if (std::filesystem::symlink_status(candidate, error).type() ==
            std::filesystem::file_type::not_found)
            return candidate.string();
    }
    return {};
}

} // namespace

bool SaveTableTextFile(const std::string& path, std::string_view utf8) {
    // Sizes below come from the converted bytes, since a character such as "é" shrinks from two
    // bytes to one.
    const std::string bytes = platform::utf8ToCp1252(utf8);
    const std::filesystem::path target(path);
    const std::string beside = FreeNameBeside(target);
    if (beside.empty()) {
        // No failed call supplies a reason here, so one is set before reporting.
        errno = EEXIST;
        ReportError(RecordingError::kCannotOpenFile, path.c_str());
        return false;
    }
    {
        CTempFileMapping file;
        std::byte* data =
            file.Open(beside.c_str(), false, true, false, false, 0, bytes.size() + 1, false);
        if (!data) {
            std::error_code ignored;
            std::filesystem::remove(beside, ignored);
            return false;
        }
        std::memcpy(data, bytes.data(), bytes.size());
        data[bytes.size()] = std::byte{0};
        // The mapping is closed before the rename, so the finished file is what takes the target's
        // name.
        file.Close();
    }
    if (std::rename(beside.c_str(), path.c_str()) != 0) {
        // Removing the new file may change errno, so the rename's reason is kept and restored for
        // the report.
        const int error = errno;
        std::error_code ignored;
        std::filesystem::remove(beside, ignored);
        errno = error;
        ReportError(RecordingError::kCannotOpenFile, path.c_str());
        return false;
    }
    return true;
}

} // namespace ostra
