// CBackupCategory: one kind of configuration item that the backup job saves into the backup
// directory, restores from it and measures. The job creates one object per category flag of the
// command line and calls the three operations on each in turn.
#pragma once

#include <cstdint>
#include <string>

namespace resquire {

class CBackupJob;

class CBackupCategory {
public:
    CBackupCategory(CBackupJob& job, std::string backupDirectory, std::string iniFile)
        : m_backupDirectory(std::move(backupDirectory)), m_iniFile(std::move(iniFile)),
          m_job(&job) {}
    virtual ~CBackupCategory() = default;
    CBackupCategory(const CBackupCategory&) = delete;
    CBackupCategory& operator=(const CBackupCategory&) = delete;

    // Each returns 0, or the category's code when it cannot do its work at all; single items
    // that fail are counted in `errors` (set to 0 first) and shown as copy lines.
    virtual std::uint32_t Save(std::uint32_t& errors) {
        errors = 0;
        return 0;
    }
    virtual std::uint32_t Restore(std::uint32_t& errors) {
        errors = 0;
        return 0;
    }
    // The bytes a save would copy. Sizes are 64-bit, so that a database of several gigabytes
    // is measured whole.
    virtual std::uint32_t RequiredSpace(std::uint64_t& bytes) {
        bytes = 0;
        return 0;
    }
    // The category's own code (its message's), which ends the run when the category counted
    // errors and returned 0.
    virtual std::uint32_t CategoryCode() const { return 0; }

    const std::string& BackupDirectory() const { return m_backupDirectory; }
    const std::string& IniFile() const { return m_iniFile; }

protected:
    CBackupJob& Job() const { return *m_job; }

private:
    std::string m_backupDirectory;
    std::string m_iniFile;
    CBackupJob* m_job; // not owned: the job outlives its categories
};

} // namespace resquire
