// A program folder of its own for each Setupvet test, with its Setupvet.ini, a clock the test
// sets, and windows that record what they were asked to show.
#pragma once

#include <tools/install-check/setupvet_app.h>
#include <tools/testing/elf_fixture.h>
#include <tools/testing/tool_fixture.h>

#include <platform/base/answers.h>

#include <gtest/gtest.h>

#include <ctime>
#include <deque>

namespace setupvet::test_support {

// Gives each Setupvet test a temporary program folder, a clock that stands still until moved, and
// an app whose windows are only recorded. RecordingWindows keeps the box texts and takes its
// answers from a queue; with the queue empty it answers No to a yes/no box and OK to others, so
// nothing is agreed to unless a test asks for it. SetupvetTest joins these parts and adds helpers
// that place a list or a stamped file in the folder and return the report of a check.
class RecordingWindows : public SetupvetWindows {
public:
    int MessageBox(std::string_view text, unsigned type) override {
        boxes.emplace_back(text);
        if (answers.empty()) {
            // The mask drops the icon and default-button bits, so a yes/no box is recognised
            // whatever else its type holds.
            return (type & platform::MB_TYPEMASK) == platform::MB_YESNO ? platform::IDNO
                                                                        : platform::IDOK;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void RunMainDialog() override { ++mainDialogs; }
    void RunUsageDialog(const std::string& message) override { usages.push_back(message); }

    std::vector<std::string> boxes;
    std::deque<int> answers;
    int mainDialogs = 0;
    std::vector<std::string> usages;
};

// Milliseconds since 1970 of a local time.
inline std::int64_t localMs(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: March 2005 becomes 105 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

class SetupvetTest : public ::testing::Test {
protected:
    SetupvetTest() { m_app.SetWindows(&m_windows); }

    std::string path(const std::string& name) const { return (m_folder / name).string(); }
    std::string ini() const { return path("Setupvet.ini"); }
    void writeIni(const std::string& text) {
        tools_testing::writeFile(ini(), text);
        m_app.SetIniPath(ini());
    }
    // A file with a version stamp of its own.
    void stamped(const std::string& name, const std::string& version) {
        tools_testing::Elf elf;
        elf.stamp = "KYRVERSION " + version;
        const std::vector<std::uint8_t> bytes = elf.bytes();
        // The length is passed explicitly because the bytes of an ELF file contain zeros, at which
        // a plain C string would end.
        tools_testing::writeFile(
            m_folder / name,
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    std::string check(bool versions = true, bool sizes = true) {
        std::string report;
        (void)m_app.CheckFiles(report, versions, sizes);
        return report;
    }

    // Members are built in this order: the app takes the folder and the clock, so both must stand
    // before it.
    tools_testing::TempFolder m_folder;
    platform::ManualClock m_clock{localMs(2005, 3, 3, 14, 5)};
    CSetupvetApp m_app{m_folder.path(), m_clock};
    RecordingWindows m_windows;
};

} // namespace setupvet::test_support
