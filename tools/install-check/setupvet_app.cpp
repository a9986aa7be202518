// Setupvet's check, recording, report and start.
#include <tools/install-check/setupvet_app.h>

#include <tools/common/file_version.h>
#include <tools/common/profile_ini.h>
#include <tools/install-check/file_access.h>
#include <tools/install-check/setupvet_strings.h>

#include <platform/base/answers.h>
#include <platform/base/codepage.h>
#include <platform/base/paths.h>
#include <platform/base/strings.h>

#include <sys/stat.h>

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace setupvet {

namespace {

using tools_common::ProfileFile;

// Buffers of the check and of the recording.
constexpr std::size_t kCheckNameBuffer = 250;
constexpr std::size_t kCheckValueBuffer = 100;
constexpr std::size_t kRecordNameBuffer = 260;

std::tm localTime(const platform::Clock& clock) {
    const std::time_t seconds = static_cast<std::time_t>(clock.wallMilliseconds() / 1000);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return local;
}

// Line ends of the report file: every "\n" that is not yet part of a CR LF becomes one.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += '\r';
        }
        out += text[i];
    }
    return out;
}

bool canRead(const std::string& path) {
    return !path.empty() && OpenFile::forReading(path, OpenFile::Sharing::Shared).has_value();
}

} // namespace

std::string groupedDigits(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += '.';
        }
        out += digits[i];
    }
    return out;
}

std::string localTimeText(const platform::Clock& clock, const char* format) {
    const std::tm local = localTime(clock);
    char text[256];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

std::string localeDateTime(const platform::Clock& clock) {
    const std::tm local = localTime(clock);
    std::ostringstream text;
    try {
        text.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        // An environment that names no locale of this machine: the classic one.
    }
    text << std::put_time(&local, "%c");
    return text.str();
}

CSetupvetApp::CSetupvetApp(std::filesystem::path programFolder, platform::Clock& clock)
    : m_programDirectory(platform::pathToStored(programFolder)), m_clock(clock) {
    while (m_programDirectory.size() > 1 && m_programDirectory.ends_with('/')) {
        m_programDirectory.pop_back();
    }
}

std::string CSetupvetApp::FullPathOf(const std::string& fileName, const std::string& folder) const {
    const std::string path = platform::toForwardSlashes(folder);
    if (path.empty()) {
        return "/" + fileName;
    }
    const std::filesystem::path base = path.starts_with('/')
                                           ? std::filesystem::path(path)
                                           : std::filesystem::path(m_programDirectory) / path;
    return (base / fileName).lexically_normal().string();
}

int CSetupvetApp::InitInstance(const std::vector<std::string>& arguments) {
    if (m_contextHelp.Load(m_programDirectory)) {
        (void)m_contextHelp.Initialize(std::string(loadString(string_id::helpFile)), 1);
    }
    m_iniPath = m_programDirectory + "/" + std::string(loadString(string_id::iniName));
    if (!canRead(m_iniPath)) {
        m_iniPath.clear();
    }
    const std::string line(platform::trim(platform::joinStrings(arguments, " ")));
    if (line.empty() || (line.front() != '-' && line.front() != '/')) {
        if (m_windows != nullptr) {
            m_windows->RunMainDialog();
        }
        return 0;
    }
    const std::string_view word = std::string_view(line).substr(1);
    if (platform::equalsNoCase(word, "batch")) {
        std::string report;
        (void)CheckFiles(report, true, true);
        std::string path;
        (void)DefaultReportPath(path);
        return SaveReport(path, report) ? 0 : 1;
    }
    if (platform::equalsNoCase(word, "verify")) {
        return 0;
    }
    if (platform::equalsNoCase(word, "install")) {
        (void)InitializeIni();
        return 0;
    }
    if (m_windows != nullptr) {
        m_windows->RunUsageDialog(std::string(loadString(string_id::unknownSwitch)) + line);
    }
    return 0;
}

bool CSetupvetApp::InitializeIni() {
    if (m_iniPath.empty()) {
        return true;
    }
    struct Recorded {
        std::string section;
        std::string version;
        std::string size;
    };
    std::vector<Recorded> recorded;
    const ProfileFile profile = ProfileFile::read(m_iniPath);
    for (std::string_view list : kListSections) {
        const std::int32_t number = profile.number(list, "Number", 0);
        for (std::int32_t i = 0; i < number; ++i) {
            const std::string name = profile.text(list, std::to_string(i), "", kRecordNameBuffer);
            const std::string full =
                FullPathOf(name, profile.text(name, "Path", "", kRecordNameBuffer));
            if (name.empty() || !canRead(full)) {
                continue; // passed over: its recorded values stay
            }
            recorded.push_back({name, tools_common::GetFileVersion(full), GetFileSizeText(full)});
        }
    }
    // Held while it is written, so that a check meanwhile does not read half of it.
    const auto held = OpenFile::forReading(m_iniPath, OpenFile::Sharing::Exclusive);
    (void)tools_common::updateProfile(m_iniPath, [&](ProfileFile& file) {
        for (const Recorded& entry : recorded) {
            file.setValue(entry.section, "FileVersion", entry.version);
            file.setValue(entry.section, "FileSize", entry.size);
        }
    });
    return true;
}

bool CSetupvetApp::CheckFiles(std::string& report, bool checkVersions, bool checkSizes) {
    if (!canRead(m_iniPath)) {
        report += formatString(string_id::iniNotLocated, {m_iniPath});
        return false;
    }
    const ProfileFile profile = ProfileFile::read(m_iniPath);
    for (std::string_view list : kListSections) {
        const std::int32_t number = profile.number(list, "Number", 0);
        if (number != 0) {
            report += sectionHeaderLine(list);
        }
        for (std::int32_t i = 0; i < number; ++i) {
            const std::string name = profile.text(list, std::to_string(i), "", kCheckNameBuffer);
            const std::string full =
                FullPathOf(name, profile.text(name, "Path", "", kCheckNameBuffer));
            (void)CheckFile(full, name, report, checkVersions, checkSizes, profile);
        }
    }
    return true;
}

bool CSetupvetApp::CheckFile(const std::string& fullPath, const std::string& section,
                             std::string& report, bool checkVersion, bool checkSize) {
    return CheckFile(fullPath, section, report, checkVersion, checkSize,
                     ProfileFile::read(m_iniPath));
}

bool CSetupvetApp::CheckFile(const std::string& fullPath, const std::string& section,
                             std::string& report, bool checkVersion, bool checkSize,
                             const ProfileFile& profile) {
    if (!canRead(fullPath)) {
        report += formatString(string_id::fileNotLocated, {fullPath});
        return false;
    }
    if (checkVersion) {
        const std::string recorded = profile.text(section, "FileVersion", "", kCheckValueBuffer);
        const std::string current =
            recorded.empty() ? std::string() : tools_common::GetFileVersion(fullPath);
        if (recorded.empty()) {
            report += formatString(string_id::noVersionRecorded, {fullPath, m_iniPath});
        } else if (current.empty()) {
            report += formatString(string_id::versionUnreadable, {fullPath});
        } else if (current == recorded) {
            report += formatString(string_id::versionOk, {fullPath});
        } else {
            report += formatString(string_id::versionWrong, {fullPath, current, recorded});
        }
    }
    if (checkSize) {
        const std::string recorded = profile.text(section, "FileSize", "", kCheckValueBuffer);
        const std::string current = recorded.empty() ? std::string() : GetFileSizeText(fullPath);
        if (recorded.empty()) {
            report += formatString(string_id::noSizeRecorded, {fullPath, m_iniPath});
        } else if (current.empty()) {
            report += formatString(string_id::sizeUnknown, {fullPath});
        } else if (current == recorded) {
            report += formatString(string_id::sizeOk, {fullPath});
        } else {
            report += formatString(string_id::sizeWrong, {fullPath, current, recorded});
        }
    }
    return true;
}

std::string CSetupvetApp::GetFileSizeText(const std::string& fullPath) const {
    struct stat info {};
    if (::stat(fullPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    return groupedDigits(static_cast<std::uint64_t>(info.st_size));
}

bool CSetupvetApp::DefaultReportPath(std::string& path) const {
    path = m_programDirectory + "/" + localTimeText(m_clock, "setupvet_%d_%m_%Y_%H_%M.txt");
    return true;
}

bool CSetupvetApp::SaveReport(const std::string& path, const std::string& report) {
    auto file = OpenFile::forWriting(path);
    if (!file) {
        if (m_windows != nullptr) {
            (void)m_windows->MessageBox(formatString(string_id::reportNotCreated, {path}),
                                        platform::MB_OK);
        }
        return false;
    }
    const std::string text =
        formatString(string_id::reportHeader, {localeDateTime(m_clock), m_iniPath}) + report;
    const bool written = file->write(platform::utf8ToCp1252(withCrLf(text)));
    return file->close() && written;
}

} // namespace setupvet
