// The raw data files of correlation measurements: the photon words of each repeat in a file of
// its own, the names used in rotation.
#pragma once

#include <platform/correlator/raw_photon_file.h>
#include <platform/sync/critical_section.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace mavik {

// File names: the directory, a "\" unless it already ends with one, the base name and the
// extension ".%03d" of rotating index + 1 (index 0 gives ".001"). The file format is that of
// platform::RawPhotonFile.
//
// Files are only written at or below the raw data folder the data server's settings name
// (SetAllowedFolder); a directory outside it, a base name with a path in it, or no allowed
// folder at all refuse the file with "Can not open the raw data file". A file of that name
// that is not a raw data file is never changed. The measurement component's temporary raw
// data file obeys the same folder (ResolveFileName).
//
// Every member takes the controller's lock: opening runs on the measurement worker, writing
// on the grab thread, closing on either.
class FcsRawDataFile {
public:
    using Reporter = std::function<void(const std::string&)>;

    FcsRawDataFile(platform::CriticalSection& lock, Reporter report);

    void SetAllowedFolder(const std::string& storedFolder);
    // Stores the three values; the rotating index keeps its value. Files <= 0 disables.
    void SetRawDataSaveParams(std::int32_t files, const std::string& baseFileName,
                              const std::string& directory);

    void OpenRawDataFile();
    void WriteRawData(const void* bytes, std::int32_t byteCount);
    void CloseRawDataFile();

    bool IsOpen();
    std::int32_t RotatingIndex();
    // The name as stored (Windows separators) of the file with rotating index `index`.
    std::string FileName(std::int32_t index);
    // The file a stored file name (folder and name) names, by the same rule as the raw data
    // files; empty when it lies outside the allowed folder or has no plain file name.
    std::filesystem::path ResolveFileName(const std::string& storedName);

private:
    // The folder a stored directory names, or empty when it lies outside the allowed folder or
    // `fileName` is no plain name.
    std::filesystem::path resolve(const std::string& storedDirectory,
                                  const std::string& fileName) const;

    platform::CriticalSection& m_lock;
    Reporter m_report;
    std::filesystem::path m_allowed;
    std::int32_t m_files = 0;
    std::string m_baseName;
    std::string m_directory;
    std::int32_t m_index = 0;
    platform::RawPhotonFile m_file;
};

} // namespace mavik
