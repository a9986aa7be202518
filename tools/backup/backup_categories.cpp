// Resquire's categories by their flags, and the short names of the registry roots in its ini.
#include <tools/backup/backup_categories.h>

#include <tools/backup/backup_job.h>
#include <tools/backup/command_line.h>

namespace resquire {

namespace {

struct ShortName {
    std::string_view name;
    RootKey root;
};

constexpr ShortName kShortNames[] = {
    {"CLASSES_ROOT", RootKey::ClassesRoot},
    {"CURRENT_CONFIG", RootKey::CurrentConfig},
    {"CURRENT_USER", RootKey::CurrentUser},
    {"LOCAL_MACHINE", RootKey::LocalMachine},
    {"USERS", RootKey::Users},
};

} // namespace

std::optional<RootKey> rootKeyFromShortName(std::string_view name) {
    for (const ShortName& entry : kShortNames) {
        if (entry.name == name) {
            return entry.root;
        }
    }
    return std::nullopt;
}

std::unique_ptr<CBackupCategory> MakeBackupCategory(std::uint32_t flag, CBackupJob& job,
                                                    const std::string& backupDirectory,
                                                    const std::string& iniFile) {
    switch (flag) {
    case job_flag::registry:
        return std::make_unique<CRegistryEntriesCategory>(job, backupDirectory, iniFile);
    case job_flag::database:
        return std::make_unique<CDatabaseCategory>(job, backupDirectory, iniFile);
    case job_flag::macros:
        return std::make_unique<CMacroFilesCategory>(job, backupDirectory, iniFile);
    case job_flag::scanner:
        return std::make_unique<CScannerFilesCategory>(job, backupDirectory, iniFile);
    case job_flag::pinhole:
        return std::make_unique<CPinholeFilesCategory>(job, backupDirectory, iniFile);
    case job_flag::fcsMethods:
        return std::make_unique<CFcsMethodsCategory>(job, backupDirectory, iniFile);
    case job_flag::firmware:
        return std::make_unique<CFirmwareParameterCategory>(job, backupDirectory, iniFile);
    default:
        return nullptr;
    }
}

} // namespace resquire
