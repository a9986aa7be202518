// CBackupJob: one run of Resquire. It reads the command line, opens the log file, finds the ini
// file and runs one mode over the categories the flags choose: `-save` copies the items into
// the backup directory, `-restore` copies them back, `-space` compares the room a save needs
// with the free disk space. Its output goes to the console (and the log file) line by line; it
// finds the installation through the registration of "Mavik.Document".
//
// Exit codes: 0 after the usage, or when a mode's categories returned 0 and counted no error;
// 2 a wrong command line; 6 no ini file; 21 no log file; a mode's own failures 3, 4, 8, 22, 23;
// otherwise the last non-zero code a category returned, or, when all returned 0 but some
// counted errors, the code of the last category that counted one.
#pragma once

#include <tools/backup/backup_category.h>
#include <tools/backup/command_line.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace resquire {

// Where the job's lines go: the console, or a test's record of them.
class JobConsole {
public:
    virtual ~JobConsole() = default;
    // One line, without its end.
    virtual void WriteLine(std::string_view text) = 0;
};

// The standard output, flushed after every line.
class StandardOutput : public JobConsole {
public:
    void WriteLine(std::string_view text) override;
};

// The category object for one category flag (job_flag::database ... fcsMethods), or null.
using CategoryFactory = std::function<std::unique_ptr<CBackupCategory>(
    std::uint32_t flag, CBackupJob& job, const std::string& backupDirectory,
    const std::string& iniFile)>;

class CBackupJob {
public:
    // `arguments` are those after the program's own name. The program directory is the
    // program folder ($KYR_HOME or the executable's folder), the module path the executable.
    CBackupJob(std::vector<std::string> arguments, JobConsole& console);
    ~CBackupJob();
    CBackupJob(const CBackupJob&) = delete;
    CBackupJob& operator=(const CBackupJob&) = delete;

    // The categories Run makes; by default Resquire's seven.
    void SetCategoryFactory(CategoryFactory factory) { m_factory = std::move(factory); }

    // The whole run; its result is the exit code.
    std::uint32_t Execute();

    bool ParseCommandLine();
    // Makes the category objects of the set category flags, in the order the job runs them:
    // registry, database, macros, scanner, pinhole, correlation methods, firmware.
    bool Run();
    void ClearCategories();
    std::uint32_t Save(std::uint32_t& errors);
    std::uint32_t Restore(std::uint32_t& errors);
    std::uint32_t Space(std::uint32_t& errors);

    // Output (banner and usage on the console only, the others in the log file too).
    void ShowBanner();
    void ShowUsage();
    void ShowErrorMessage(std::uint32_t code);
    void ReportCopy(std::string_view source, std::string_view destination, int status);
    void ReportDiskSpace(std::uint64_t available, std::uint64_t requested);
    void ReportErrorCount(std::uint32_t count);
    bool OpenLogFile(const std::string& path);
    bool WriteLogLine(std::string_view text);
    void CloseLogFile();

    // Look-ups. CheckPath walks the path's levels ("/a", "/a/b", ...), with `create` making the
    // missing ones; the path becomes the last level that exists (empty when none does).
    bool CheckPath(std::string& path, bool create);
    bool GetFreeDiskSpace(const std::string& path, std::uint64_t& bytes);
    // The folder of the registered "Mavik.Document" server with its "/".
    bool GetInstallDirectory(std::string& directory);
    // The program folder with its "/".
    std::string GetProgramDirectory() const;

    const CommandLine& Options() const { return m_options; }
    const std::string& BackupDirectory() const { return m_backupDirectory; }
    const std::string& IniFile() const { return m_iniFile; }
    const std::vector<std::unique_ptr<CBackupCategory>>& Categories() const { return m_categories; }

private:
    // Installation directory, backup directory and category list at the start of a mode;
    // false (with its message, one error and `result`) when one cannot be had.
    bool StartMode(std::uint32_t& errors, std::uint32_t& result);
    void FormBackupDirectory(const std::string& installDirectory);
    // The sum of the categories' sizes and the exit code of measuring them.
    std::uint64_t RequiredBytes(std::uint32_t& code);
    std::uint32_t SaveCategories(std::uint32_t& errors);
    using CategoryOperation = std::uint32_t (CBackupCategory::*)(std::uint32_t&);
    // The operation on every category in order, their counts added to `errors`; the result.
    std::uint32_t RunCategories(CategoryOperation operation, std::uint32_t& errors);
    void WriteReport(const std::string& line);

    std::vector<std::string> m_arguments;
    JobConsole& m_console;
    CategoryFactory m_factory;
    CommandLine m_options;
    std::string m_backupDirectory;
    std::string m_installDirectory;
    std::string m_iniFile;
    std::string m_logFile;
    int m_logHandle = -1; // the log file, open and locked; -1 when none
    std::vector<std::unique_ptr<CBackupCategory>> m_categories;
};

// The exit code of a mode from its categories' codes and counts, in the order they ran.
class ResultOfCategories {
public:
    void Add(std::uint32_t code, std::uint32_t errors, std::uint32_t categoryCode);
    std::uint32_t Result() const { return m_lastCode != 0 ? m_lastCode : m_lastCountingCode; }

private:
    std::uint32_t m_lastCode = 0;
    std::uint32_t m_lastCountingCode = 0;
};

// The server path registered for the class of `progId` (its class ID's "LocalServer32").
bool GetLocalServerPath(std::string_view progId, std::string& path);

// Resquire's seven categories by flag (the default factory).
std::unique_ptr<CBackupCategory> MakeBackupCategory(std::uint32_t flag, CBackupJob& job,
                                                    const std::string& backupDirectory,
                                                    const std::string& iniFile);

} // namespace resquire
