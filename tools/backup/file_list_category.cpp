// The four lists of named files: scanner calibration, pinhole, correlation-method and firmware
// parameter files.
#include <tools/backup/backup_categories.h>

#include <tools/backup/backup_job.h>
#include <tools/backup/category_copy.h>
#include <tools/backup/job_messages.h>
#include <tools/common/profile_ini.h>

#include <platform/base/paths.h>

#include <filesystem>

namespace resquire {

// Saves, restores and measures files that an ini section names one by one. The four derived
// classes supply only a section and an error code; the work is done in CFileListCategory. Each
// operation first resolves the section's folder and then reads its list, and if either fails it
// returns m_code before any file is touched. Save and Restore then send each name through
// copyListed with the two folders swapped, while RequiredSpace adds up the lengths.
CFileListCategory::CFileListCategory(CBackupJob& job, std::string backupDirectory,
                                     std::string iniFile, std::string section, std::uint32_t code)
    : CBackupCategory(job, std::move(backupDirectory), std::move(iniFile)),
      m_section(std::move(section)), m_code(code) {}

// The section text is the ini heading from which FilePath, Number and the numbered entries are
// read.
CScannerFilesCategory::CScannerFilesCategory(CBackupJob& job, std::string backupDirectory,
                                             std::string iniFile)
    : CFileListCategory(job, std::move(backupDirectory), std::move(iniFile), "Scanner Files",
                        job_code::scannerFilesNotFound) {}

CPinholeFilesCategory::CPinholeFilesCategory(CBackupJob& job, std::string backupDirectory,
                                             std::string iniFile)
    : CFileListCategory(job, std::move(backupDirectory), std::move(iniFile), "Pinhole Files",
                        job_code::pinholeFilesNotFound) {}

CFcsMethodsCategory::CFcsMethodsCategory(CBackupJob& job, std::string backupDirectory,
                                         std::string iniFile)
    : CFileListCategory(job, std::move(backupDirectory), std::move(iniFile), "FCS Methods Files",
                        job_code::fcsMethodsNotFound) {}

CFirmwareParameterCategory::CFirmwareParameterCategory(CBackupJob& job, std::string backupDirectory,
                                                       std::string iniFile)
    : CFileListCategory(job, std::move(backupDirectory), std::move(iniFile), "Firmware Parameter",
                        job_code::firmwareFilesNotFound) {}

bool CFileListCategory::GetFileDirectory(std::string& directory, bool create) {
    // Without a FilePath entry the folder is "bin" below the installation. The result is empty
    // when the installation is not found, which is why both tests below check for that.
    directory = iniFolder(Job(), iniText(IniFile(), m_section, "FilePath", "\\bin", kPathBuffer));
    std::error_code failed;
    // The overload with an error code returns false instead of throwing, so a folder that cannot
    // be examined is treated like a missing one.
    if (!directory.empty() && std::filesystem::is_directory(directory, failed)) {
        return true;
    }
    // CheckPath works on a copy, so the caller gets the folder as the ini gives it.
    std::string made = directory;
    return create && !directory.empty() && Job().CheckPath(made, true);
}

bool CFileListCategory::ReadFileList(std::vector<std::string>& names) {
    std::int32_t number = 0;
    // The number is dropped here, so a missing Number and Number=0 both come out as an empty list
    // that was read successfully.
    return readNumberedList(IniFile(), m_section, names, number);
}

namespace {

// One listed file from `from` into `to`: "file not exist" when the source is missing, "error"
// when the name would leave its folder, else the copy step.
void copyListed(CBackupJob& job, const std::string& name, const std::string& from,
                const std::string& to, std::uint32_t& errors) {
    const std::string source = inFolder(from, name);
    const std::string destination = inFolder(to, name);
    // The name is judged before the file system is asked about it. Both paths are built earlier
    // because the copy line shows them even for a refused name.
    if (!staysInside(name)) {
        job.ReportCopy(source, destination, static_cast<int>(CopyStatus::Error));
        ++errors;
        return;
    }
    std::error_code failed;
    // A directory under the listed name is no regular file either and is reported as "file not
    // exist".
    if (!std::filesystem::is_regular_file(source, failed)) {
        job.ReportCopy(source, destination, static_cast<int>(CopyStatus::FileNotExist));
        ++errors;
        return;
    }
    (void)copyItem(job, source, destination, errors);
}

} // namespace

std::uint32_t CFileListCategory::Save(std::uint32_t& errors) {
    errors = 0;
    std::string folder;
    std::vector<std::string> names;
    if (!GetFileDirectory(folder, false) || !ReadFileList(names)) {
        // errors is still 0 on this exit; the returned code alone tells of the failure.
        return m_code;
    }
    for (const std::string& name : names) {
        // A file that fails is counted and the loop goes on, so with three names and one missing,
        // two are copied, errors is 1 and the return value is 0.
        copyListed(Job(), name, folder, BackupDirectory(), errors);
    }
    return 0;
}

std::uint32_t CFileListCategory::Restore(std::uint32_t& errors) {
    errors = 0;
    std::string folder;
    std::vector<std::string> names;
    // The folder may be created here, since it is the destination. The names still come from the
    // ini, not from what the backup holds, so a listed file absent from the backup counts as an
    // error.
    if (!GetFileDirectory(folder, true) || !ReadFileList(names)) {
        return m_code;
    }
    for (const std::string& name : names) {
        copyListed(Job(), name, BackupDirectory(), folder, errors);
    }
    return 0;
}

std::uint32_t CFileListCategory::RequiredSpace(std::uint64_t& bytes) {
    bytes = 0;
    std::string folder;
    std::vector<std::string> names;
    if (!GetFileDirectory(folder, false) || !ReadFileList(names)) {
        return m_code;
    }
    std::uint32_t code = 0;
    for (const std::string& name : names) {
        // A name that would leave the folder is never opened and is treated like a file without a
        // length.
        const auto length =
            staysInside(name) ? readableFileLength(inFolder(folder, name)) : std::nullopt;
        if (length) {
            bytes += *length;
        } else {
            // The sum goes on after a failure: lengths of 100, none and 50 give 150 bytes together
            // with m_code.
            code = m_code;
        }
    }
    return code;
}

} // namespace resquire
