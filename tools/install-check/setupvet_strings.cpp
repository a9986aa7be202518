// Setupvet's texts, each written once.
#include <tools/install-check/setupvet_strings.h>

namespace setupvet {

namespace {

struct StringEntry {
    int id;
    std::string_view text;
};

constexpr StringEntry kStrings[] = {
    {string_id::aboutMenu, "&About Setupvet..."},
    {string_id::openSourceTitle, "Open Source File"},
    {string_id::reportFileTitle, "Define Report File"},
    {string_id::fileNotLocated, "%s\tError. File could not be located.\r\n"},
    {string_id::versionOk, "%s\tFile Version OK.\r\n"},
    {string_id::versionWrong,
     "%s\tFile Version Number is wrong. (Version Number is: %s --- Should be: %s)\r\n"},
    {string_id::sizeWrong,
     "%s\tFile Size is wrong. (Size is: %s bytes --- Should be: %s bytes)\r\n"},
    {string_id::sizeOk, "%s\tFile Size OK.\r\n"},
    {string_id::iniNotLocated, "%s\tSetupvet Inifile could not be located.\r\n"},
    {string_id::askSave, "Do you want to save the generated report?"},
    {string_id::reportNotCreated, "File could not be created:\n\n%s"},
    {string_id::reportHeader, "******************************************\n"
                              "*** Result of checked Kyr installation ***\n"
                              "******************************************\n"
                              "*** Created on %s ***\n"
                              "*** Source file: %s ***\n\n"},
    {string_id::sourceNotOpened, "File could not be opened:\n\n%s"},
    {string_id::noSource,
     "No source file selected!\nPlease use the Browse button next to the edit box."},
    {string_id::versionUnreadable, "%s\tError. Version number could not be read.\r\n"},
    {string_id::sizeUnknown, "%s\tError. File size could not be determined.\r\n"},
    {string_id::noSizeRecorded, "%s\tError. No size information available in %s.\r\n"},
    {string_id::noVersionRecorded, "%s\tError. No version information available in %s.\r\n"},
    {string_id::iniName, "Setupvet.ini"},
    {string_id::helpFile, "Setupvet.hlp"},
    {string_id::unknownSwitch, "Unrecognized switch "},
    {string_id::helpMenu, "&Help"},
};

} // namespace

std::string_view loadString(int id) {
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return {};
}

std::string fillText(std::string_view text, const std::vector<std::string>& arguments) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && at + 1 < text.size() && text[at + 1] == 's') {
            if (next < arguments.size()) {
                out += arguments[next];
            }
            ++next;
            ++at;
            continue;
        }
        out += text[at];
    }
    return out;
}

std::string formatString(int id, const std::vector<std::string>& arguments) {
    return fillText(loadString(id), arguments);
}

std::string sectionHeaderLine(std::string_view section) {
    return "--- " + std::string(section) + " ---\r\n";
}

} // namespace setupvet
