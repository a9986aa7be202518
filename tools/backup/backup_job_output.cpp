// The backup job's console lines and its log file.
#include <tools/backup/backup_job.h>

#include <tools/backup/job_messages.h>
#include <tools/common/file_version.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace resquire {

void StandardOutput::WriteLine(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void CBackupJob::ShowBanner() {
    const std::filesystem::path self = tools_common::GetModulePath();
    m_console.WriteLine(
        bannerLine(tools_common::GetFileVersion(self), tools_common::GetFileDate(self)));
}

void CBackupJob::ShowUsage() {
    for (const std::string& line : usageLines(tools_common::GetModulePath().filename().string())) {
        m_console.WriteLine(line);
    }
}

void CBackupJob::WriteReport(const std::string& line) {
    m_console.WriteLine(line);
    (void)WriteLogLine(line);
}

void CBackupJob::ShowErrorMessage(std::uint32_t code) {
    WriteReport(std::string(errorMessage(code)));
}

void CBackupJob::ReportCopy(std::string_view source, std::string_view destination, int status) {
    WriteReport(copyLine(source, destination, status));
}

void CBackupJob::ReportDiskSpace(std::uint64_t available, std::uint64_t requested) {
    WriteReport(diskSpaceLine(available, requested));
}

void CBackupJob::ReportErrorCount(std::uint32_t count) {
    WriteReport(errorCountLine(count));
}

bool CBackupJob::OpenLogFile(const std::string& path) {
    CloseLogFile();
    const std::size_t cut = path.find_last_of("/\\");
    if (cut != std::string::npos && cut > 0) {
        std::string folder = path.substr(0, cut);
        if (!CheckPath(folder, true)) {
            return false;
        }
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // Locked before it is emptied, so that a second run naming the file leaves the first's log.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    m_logHandle = fd;
    return true;
}

bool CBackupJob::WriteLogLine(std::string_view text) {
    if (m_logHandle < 0) {
        return false;
    }
    std::string line(text);
    line += "\r\n";
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t written = ::write(m_logHandle, rest.data(), rest.size());
        if (written <= 0) {
            return false; // the line is lost; the run goes on
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void CBackupJob::CloseLogFile() {
    if (m_logHandle >= 0) {
        ::close(m_logHandle);
        m_logHandle = -1;
    }
}

} // namespace resquire
