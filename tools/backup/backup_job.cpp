// The run of Resquire and its three modes.
#include <tools/backup/backup_job.h>

#include <tools/backup/job_messages.h>

#include <platform/base/paths.h>

#include <filesystem>
#include <new>

namespace resquire {

namespace {

// The order in which the job runs the categories.
constexpr std::uint32_t kCategoryOrder[] = {
    job_flag::registry, job_flag::database,   job_flag::macros,   job_flag::scanner,
    job_flag::pinhole,  job_flag::fcsMethods, job_flag::firmware,
};

bool endsWithSeparator(std::string_view path) {
    return path.ends_with('/') || path.ends_with('\\');
}

} // namespace

void ResultOfCategories::Add(std::uint32_t code, std::uint32_t errors, std::uint32_t categoryCode) {
    if (code != 0) {
        m_lastCode = code;
    }
    if (errors != 0) {
        m_lastCountingCode = categoryCode;
    }
}

CBackupJob::CBackupJob(std::vector<std::string> arguments, JobConsole& console)
    : m_arguments(std::move(arguments)), m_console(console), m_factory(MakeBackupCategory) {}

CBackupJob::~CBackupJob() {
    ClearCategories();
    CloseLogFile();
}

std::uint32_t CBackupJob::Execute() {
    ShowBanner();
    if (!ParseCommandLine()) {
        ShowUsage();
        return job_code::commandLine;
    }
    if ((m_options.flags & job_flag::logFile) != 0) {
        m_logFile = m_options.logFile;
        if (m_logFile.empty()) {
            m_logFile = GetProgramDirectory() + "Resquire.log";
        } else if (endsWithSeparator(m_logFile)) {
            m_logFile += "Resquire.log";
        }
        if (!OpenLogFile(m_logFile)) {
            ShowErrorMessage(job_code::cannotCreateLog);
            return job_code::cannotCreateLog;
        }
    }
    m_iniFile = (m_options.flags & job_flag::iniFileGiven) != 0
                    ? m_options.iniFile
                    : GetProgramDirectory() + "Resquire.ini";
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(m_iniFile, ignored)) {
        ShowErrorMessage(job_code::iniFileMissing);
        return job_code::iniFileMissing;
    }
    std::uint32_t errors = 0;
    std::uint32_t code = 0;
    switch (m_options.mode) {
    case JobMode::Save:
        code = Save(errors);
        break;
    case JobMode::Restore:
        code = Restore(errors);
        break;
    case JobMode::Space:
        code = Space(errors);
        break;
    case JobMode::None:
    case JobMode::Help:
        ShowUsage();
        return job_code::success;
    }
    ReportErrorCount(errors);
    return code;
}

bool CBackupJob::ParseCommandLine() {
    const auto line = parseCommandLine(m_arguments);
    if (!line) {
        m_options = CommandLine{};
        return false;
    }
    m_options = *line;
    m_backupDirectory = m_options.backupDirectory;
    return true;
}

bool CBackupJob::Run() {
    try {
        for (std::uint32_t flag : kCategoryOrder) {
            if ((m_options.flags & flag) == 0) {
                continue;
            }
            if (auto category = m_factory(flag, *this, m_backupDirectory, m_iniFile)) {
                m_categories.push_back(std::move(category));
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CBackupJob::ClearCategories() {
    m_categories.clear();
}

void CBackupJob::FormBackupDirectory(const std::string& installDirectory) {
    if ((m_options.flags & job_flag::backupDirectoryGiven) == 0) {
        m_backupDirectory = installDirectory + "Resquire";
    } else if (endsWithSeparator(m_options.backupDirectory)) {
        m_backupDirectory = m_options.backupDirectory + "Resquire";
    } else {
        m_backupDirectory = m_options.backupDirectory;
    }
}

bool CBackupJob::StartMode(std::uint32_t& errors, std::uint32_t& result) {
    const auto fail = [&](std::uint32_t code) {
        ShowErrorMessage(code);
        errors = 1;
        result = code;
        return false;
    };
    if (!GetInstallDirectory(m_installDirectory)) {
        return fail(job_code::installationNotFound);
    }
    FormBackupDirectory(m_installDirectory);
    if (!Run()) {
        return fail(job_code::noMemory);
    }
    return true;
}

std::uint64_t CBackupJob::RequiredBytes(std::uint32_t& code) {
    std::uint64_t required = 0;
    ResultOfCategories result;
    for (const auto& category : m_categories) {
        std::uint64_t bytes = 0;
        const std::uint32_t measured = category->RequiredSpace(bytes);
        if (measured == 0) {
            required += bytes;
        }
        result.Add(measured, 0, category->CategoryCode());
    }
    code = result.Result();
    return required;
}

std::uint32_t CBackupJob::RunCategories(CategoryOperation operation, std::uint32_t& errors) {
    ResultOfCategories outcome;
    for (const auto& category : m_categories) {
        std::uint32_t count = 0;
        const std::uint32_t code = ((*category).*operation)(count);
        if (code != 0) {
            ShowErrorMessage(code);
        }
        errors += count;
        outcome.Add(code, count, category->CategoryCode());
    }
    return outcome.Result();
}

std::uint32_t CBackupJob::SaveCategories(std::uint32_t& errors) {
    const auto fail = [&](std::uint32_t code) {
        ShowErrorMessage(code);
        errors = 1;
        return code;
    };
    std::string deepest = m_backupDirectory;
    if (!CheckPath(deepest, false)) {
        return fail(job_code::invalidBackupPath);
    }
    std::uint64_t available = 0;
    (void)GetFreeDiskSpace(deepest, available);
    std::uint32_t measured = 0;
    const std::uint64_t required = RequiredBytes(measured);
    if (!m_categories.empty() && available < required) {
        ReportDiskSpace(available, required);
        return fail(job_code::diskTooSmall);
    }
    std::string whole = m_backupDirectory;
    if (!CheckPath(whole, true)) {
        return fail(job_code::cannotCreateBackup);
    }
    return RunCategories(&CBackupCategory::Save, errors);
}

std::uint32_t CBackupJob::Save(std::uint32_t& errors) {
    errors = 0;
    std::uint32_t result = 0;
    if (StartMode(errors, result)) {
        result = SaveCategories(errors);
    }
    ClearCategories();
    return result;
}

std::uint32_t CBackupJob::Restore(std::uint32_t& errors) {
    errors = 0;
    std::uint32_t result = 0;
    if (StartMode(errors, result)) {
        result = RunCategories(&CBackupCategory::Restore, errors);
    }
    ClearCategories();
    return result;
}

std::uint32_t CBackupJob::Space(std::uint32_t& errors) {
    errors = 0;
    std::uint32_t result = 0;
    if (StartMode(errors, result)) {
        std::string deepest = m_backupDirectory;
        if (!CheckPath(deepest, false)) {
            ShowErrorMessage(job_code::invalidBackupPath);
            errors = 1;
            result = job_code::invalidBackupPath;
        } else {
            std::uint64_t available = 0;
            (void)GetFreeDiskSpace(deepest, available);
            const std::uint64_t required = RequiredBytes(result);
            ReportDiskSpace(available, required);
        }
    }
    ClearCategories();
    return result;
}

} // namespace resquire
