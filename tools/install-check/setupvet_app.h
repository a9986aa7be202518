// CSetupvetApp: Setupvet's application, headless. It checks an installation against the
// reference list Setupvet.ini, records the installed files' versions and sizes into it, writes
// the report file, and starts the program in one of its courses:
//
//   (no switch, or text that begins with neither "-" nor "/")   the "Check Installation" dialog
//   -batch / /batch     checks with both checks on and saves the report under its default name
//   -install            records "FileVersion" and "FileSize" of every listed file
//   -verify             nothing
//   anything else       the usage dialog with "Unrecognized switch <text>"
// The switch is the whole command line after its first character, without regard to case: the
// arguments joined by one blank and trimmed, so "-batch x" is no switch.
//
// Setupvet.ini: "Installed System Files", "Installed VBA Files" and "Installed Kyr Files" hold
// "Number" and the file names "0", "1", ...; each file's own section holds "Path" (relative to
// the program folder, or absolute), "FileVersion" and "FileSize" ("1.234.567").
#pragma once

#include <tools/common/profile_ini.h>
#include <tools/install-check/context_help.h>

#include <platform/base/clock.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace setupvet {

// The windows and boxes a course shows: the program gives Qt ones, tests their own.
class SetupvetWindows {
public:
    virtual ~SetupvetWindows() = default;
    // A message box (MB_OK, MB_YESNO) and its answer (IDOK, IDYES, IDNO).
    virtual int MessageBox(std::string_view text, unsigned type) = 0;
    virtual void RunMainDialog() = 0;
    virtual void RunUsageDialog(const std::string& message) = 0;
};

class CSetupvetApp {
public:
    // `programFolder` is where Setupvet.ini, the default reports and "CSH.so" are; the clock
    // gives the reports' names and headers.
    explicit CSetupvetApp(std::filesystem::path programFolder,
                          platform::Clock& clock = platform::systemClock());

    void SetWindows(SetupvetWindows* windows) { m_windows = windows; }

    // The start with the command line's arguments (after the program's name). The exit code:
    // 0, or 1 when a batch check could not save its report.
    int InitInstance(const std::vector<std::string>& arguments);

    // Records the version and size of every listed file that can be opened; always true.
    bool InitializeIni();
    // Appends the findings for every listed file; false (after line 109) without the ini file.
    bool CheckFiles(std::string& report, bool checkVersions, bool checkSizes);
    // Appends the findings for one file; false (after line 104) when it cannot be opened.
    bool CheckFile(const std::string& fullPath, const std::string& section, std::string& report,
                   bool checkVersion, bool checkSize);
    // The same with the ini file as read once for the whole check.
    bool CheckFile(const std::string& fullPath, const std::string& section, std::string& report,
                   bool checkVersion, bool checkSize, const tools_common::ProfileFile& ini);
    // "1.234.567"; empty when the file cannot be found. 64-bit: files of 4 GiB and more too.
    std::string GetFileSizeText(const std::string& fullPath) const;
    // <program folder>/setupvet_<dd>_<mm>_<yyyy>_<hh>_<mm>.txt at the clock's local time.
    bool DefaultReportPath(std::string& path) const;
    // Writes the header and the report with CR LF line ends; false, after message box 112,
    // when the file cannot be created.
    bool SaveReport(const std::string& path, const std::string& report);

    const std::string& ProgramDirectory() const { return m_programDirectory; }
    const std::string& IniPath() const { return m_iniPath; }
    void SetIniPath(std::string path) { m_iniPath = std::move(path); }
    CContextHelp& ContextHelp() { return m_contextHelp; }
    platform::Clock& Clock() const { return m_clock; }

    // The full path of a listed file from its section's "Path".
    std::string FullPathOf(const std::string& fileName, const std::string& folder) const;

private:
    std::string m_programDirectory; // without a trailing "/"
    std::string m_iniPath;
    CContextHelp m_contextHelp;
    platform::Clock& m_clock;
    SetupvetWindows* m_windows = nullptr;
};

// The digits with a "." before each group of three from the right ("1.000").
std::string groupedDigits(std::uint64_t value);

// The clock's time in local time, formatted with strftime's format.
std::string localTimeText(const platform::Clock& clock, const char* format);
// The clock's time as the user's locale writes a long date and time.
std::string localeDateTime(const platform::Clock& clock);

} // namespace setupvet
