// Rotation, naming, folder check and the open/write/close rules of the raw data files.
#include <hardware-control/correlation/correlation_raw_file.h>

#include <platform/base/paths.h>

#include <cstdio>
#include <system_error>

namespace mavik {
namespace {

namespace fs = std::filesystem;

// True when `path` is `folder` or lies below it (both canonical).
bool isWithin(const fs::path& path, const fs::path& folder) {
    // Whole components are compared, not characters, so /data/raw2 is not within /data/raw
    // although its text starts the same.
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) {
            continue; // a trailing separator of the folder
        }
        if (p == path.end() || *p != *f) {
            return false;
        }
    }
    return true;
}

// A folder that does not exist yet still resolves; an error gives an empty path, which the callers
// treat as no folder.
fs::path canonicalOf(const fs::path& path) {
    std::error_code error;
    fs::path result = fs::weakly_canonical(path, error);
    return error ? fs::path() : result;
}

} // namespace

FcsRawDataFile::FcsRawDataFile(platform::CriticalSection& lock, Reporter report)
    : m_lock(lock), m_report(std::move(report)) {}

// An empty or unresolvable folder leaves m_allowed empty, and resolve then refuses each file until
// a folder is set.
void FcsRawDataFile::SetAllowedFolder(const std::string& storedFolder) {
    platform::CriticalSectionLock guard(m_lock);
    m_allowed =
        storedFolder.empty() ? fs::path() : canonicalOf(platform::pathFromStored(storedFolder));
}

// Takes effect at the next OpenRawDataFile; a file already open goes on receiving words.
void FcsRawDataFile::SetRawDataSaveParams(std::int32_t files, const std::string& baseFileName,
                                          const std::string& directory) {
    platform::CriticalSectionLock guard(m_lock);
    m_files = files;
    m_baseName = baseFileName;
    m_directory = directory;
}

// With directory C:\raw, base name fcs and index 0 the result is C:\raw\fcs.001. Three digits are
// a minimum, so index 999 gives .1000.
std::string FcsRawDataFile::FileName(std::int32_t index) {
    platform::CriticalSectionLock guard(m_lock);
    std::string name = m_directory;
    if (name.empty() || name.back() != '\\') {
        name += '\\';
    }
    char extension[16];
    std::snprintf(extension, sizeof extension, ".%03ld", static_cast<long>(index) + 1);
    return name + m_baseName + extension;
}

// Reads m_allowed without locking, so the caller must hold the lock.
fs::path FcsRawDataFile::resolve(const std::string& storedDirectory,
                                 const std::string& fileName) const {
    if (m_allowed.empty() || !platform::checkPlainName(fileName).ok()) {
        return {};
    }
    fs::path directory = platform::pathFromStored(storedDirectory);
    // A relative directory counts from the allowed folder: day1 becomes a subfolder of it, while
    // ../other leaves it and is refused below.
    if (directory.is_relative()) {
        directory = m_allowed / directory;
    }
    // Resolving comes before the check, since .. or a symbolic link can lead outside from a path
    // that looks inside.
    directory = canonicalOf(directory);
    if (directory.empty() || !isWithin(directory, m_allowed)) {
        return {};
    }
    return directory;
}

fs::path FcsRawDataFile::ResolveFileName(const std::string& storedName) {
    platform::CriticalSectionLock guard(m_lock);
    const std::string fileName = platform::storedFileNamePart(storedName);
    const fs::path directory = resolve(platform::storedFolderPart(storedName), fileName);
    return directory.empty() ? fs::path() : directory / fileName;
}

void FcsRawDataFile::OpenRawDataFile() {
    platform::CriticalSectionLock guard(m_lock);
    if (m_files <= 0) {
        return;
    }
    // The previous repeat's file closes first, so after a failed open no file is left to take this
    // repeat's words. The call takes the lock again, so the lock must be re-enterable on one
    // thread.
    CloseRawDataFile();
    // The count may have been lowered since the last open: index 5 with 3 files starts again at 0.
    if (m_index >= m_files) {
        m_index = 0;
    }
    const std::string stored = FileName(m_index);
    const fs::path directory = resolve(m_directory, m_baseName);
    if (directory.empty()) {
        m_report("Can not open the raw data file");
        return;
    }
    const fs::path path = directory / platform::storedFileNamePart(stored);
    const platform::Status status = m_file.open(path);
    if (!status.ok()) {
        switch (static_cast<platform::RawPhotonFileError>(status.code())) {
        case platform::RawPhotonFileError::CannotOpen:
            m_report("Can not open the raw data file");
            break;
        case platform::RawPhotonFileError::WrongId:
            m_report("Open raw data file exists but has wrong ID");
            break;
        case platform::RawPhotonFileError::CannotWrite:
            m_report("Can not write to raw data file");
            break;
        }
        return;
    }
    // Only a successful open advances the index, so a refused name is tried again. With 3 files it
    // runs 0, 1, 2, 0 and names the next file, not the open one.
    m_index = m_index + 1 >= m_files ? 0 : m_index + 1;
}

void FcsRawDataFile::WriteRawData(const void* bytes, std::int32_t byteCount) {
    platform::CriticalSectionLock guard(m_lock);
    // The sign is tested before the cast below, where a negative count would become a huge size.
    if (!m_file.isOpen() || bytes == nullptr || byteCount <= 0) {
        return;
    }
    const auto* data = static_cast<const std::byte*>(bytes);
    if (!m_file.append({data, static_cast<std::size_t>(byteCount)}).ok()) {
        m_file.close(); // the rest of the repeat is not recorded
    }
}

void FcsRawDataFile::CloseRawDataFile() {
    platform::CriticalSectionLock guard(m_lock);
    m_file.close();
}

bool FcsRawDataFile::IsOpen() {
    platform::CriticalSectionLock guard(m_lock);
    return m_file.isOpen();
}

std::int32_t FcsRawDataFile::RotatingIndex() {
    platform::CriticalSectionLock guard(m_lock);
    return m_index;
}

} // namespace mavik
