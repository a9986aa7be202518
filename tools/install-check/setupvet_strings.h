// Setupvet's string table (ids 101 to 124) and the section headers of its report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace setupvet {

namespace string_id {
constexpr int aboutMenu = 101;
constexpr int openSourceTitle = 102;
constexpr int reportFileTitle = 103;
constexpr int fileNotLocated = 104;
constexpr int versionOk = 105;
constexpr int versionWrong = 106;
constexpr int sizeWrong = 107;
constexpr int sizeOk = 108;
constexpr int iniNotLocated = 109;
constexpr int askSave = 111;
constexpr int reportNotCreated = 112;
constexpr int reportHeader = 113;
constexpr int sourceNotOpened = 114;
constexpr int noSource = 115;
constexpr int versionUnreadable = 116;
constexpr int sizeUnknown = 117;
constexpr int noSizeRecorded = 119;
constexpr int noVersionRecorded = 120;
constexpr int iniName = 121;
constexpr int helpFile = 122;
constexpr int unknownSwitch = 123;
constexpr int helpMenu = 124;
} // namespace string_id

// The text of a string id; empty for an id the table lacks.
std::string_view loadString(int id);

// The text with each "%s" replaced by the next argument, in order.
std::string fillText(std::string_view text, const std::vector<std::string>& arguments);
// fillText of the string id.
std::string formatString(int id, const std::vector<std::string>& arguments);

// The three reference lists, in the order they are checked.
inline constexpr std::string_view kListSections[] = {"Installed System Files",
                                                     "Installed VBA Files", "Installed Kyr Files"};
// "--- <section> ---" and CR LF.
std::string sectionHeaderLine(std::string_view section);

} // namespace setupvet
