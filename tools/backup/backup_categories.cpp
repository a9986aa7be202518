// Resquire's categories by their flags.
#include <tools/backup/backup_job.h>

namespace resquire {

std::unique_ptr<CBackupCategory> MakeBackupCategory(std::uint32_t /*flag*/, CBackupJob& /*job*/,
                                                    const std::string& /*backupDirectory*/,
                                                    const std::string& /*iniFile*/) {
    return nullptr;
}

} // namespace resquire
