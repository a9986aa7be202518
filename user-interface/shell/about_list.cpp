// The About window's version lines.
#include <user-interface/shell/about_list.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_info_rows.h>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;

// Collects the version lines as plain strings, in the order in which AboutListLines appends them.
// It asks the system information object for one value after another and joins each to its label
// through AboutLine; the signal processor's text is first split by DspVersionLines. Nothing is
// cached, so every call asks the server again, and an exception outside the guarded FCS block
// discards the lines gathered so far.
constexpr const char* kTabs = "\t\t";
constexpr const char* kDsp = "DSP              ";

// `label` is only shown, while `unit` is the key passed to FirmwareVersion, and the two may
// differ: the line labelled "T-PMT" asks for "DL".
struct FirmwareUnit {
    const char* label;
    const char* unit;
};
constexpr FirmwareUnit kFirmware[] = {
    {"Microscope Stand ", "Stand"},      {"Focus            ", "Focus"},
    {"Laser Modul      ", "LaserModul"}, {"Scan Unit        ", "ScanUnit"},
    {"Scanning Stage   ", "Stage"},      {"XELB1-C44        ", "C44"},
    {"T-PMT            ", "DL"},         {"CAN SCSI         ", "CanScsi"},
};

// The stand after the database version: the fixed stage alone, or each stand that the system
// information names, in this order.
std::string StandNames(const Object& info) {
    if (Call<IKyr7Info::IsFS>(info))
        return " Quintelo FS";
    // Each name brings its own leading blank, so names join without a separator: Brevanto and
    // Quintelo together give " Brevanto 2 MOT Quintelo 2 MOT". With no stand named the result is
    // empty.
    std::string names;
    if (Call<IKyr7Info::IsBrevanto>(info))
        names += " Brevanto 2 MOT";
    if (Call<IKyr7Info::IsTallorin>(info))
        names += " Tallorin 100 M";
    if (Call<IKyr7Info::IsQuintelo>(info))
        names += " Quintelo 2 MOT";
    return names;
}

} // namespace

std::string AboutLine(std::string_view label, std::string_view value) {
    return std::string(label) + kTabs + std::string(value);
}

std::string UserInterfaceVersion(const ProgramVersion& version, std::string_view standSubType) {
    return std::to_string(version.major) + ".0" + std::to_string(version.minor) + "." +
           std::to_string(version.revision) + "   " + std::string(standSubType);
}

std::vector<std::string> DspVersionLines(std::string_view text) {
    std::vector<std::string> lines;
    const auto add = [&](std::string_view line) {
        lines.push_back(lines.empty() ? AboutLine(kDsp, line) : "\t\t\t" + std::string(line));
    };
    // For "A\r\nB\r" the first pass adds "A" and drops three characters; the second adds "B" and
    // drops two, which empties the text and ends the loop. An empty text gives no line at all.
    while (!text.empty()) {
        const std::size_t cr = text.find('\r');
        if (cr == std::string_view::npos) {
            add(text);
            break;
        }
        add(text.substr(0, cr));
        // The CR and the LF of its pair; a CR at the end leaves nothing to read.
        std::size_t next = cr + 1;
        if (next < text.size() && text[next] == '\n')
            ++next;
        text.remove_prefix(next);
    }
    return lines;
}

std::vector<std::string> AboutListLines(const ShellState& state, const ProgramVersion& version) {
    const Object& info = state.kyr7Info;
    std::vector<std::string> lines;
    lines.push_back(AboutLine("Data Server      ", Call<IKyr7Info::VersionOstra>(info)));
    // The question itself stands outside the try, so its failure ends the whole list, while a
    // failing GetVersion or a value that is no string costs only this line.
    if (Call<IKyr7Info::IsFCS>(info) && state.fcs) {
        try {
            const auto fcs = CallByName(state.fcs, "GetVersion").toString();
            if (fcs.ok())
                lines.push_back(AboutLine("FCS Server       ", *fcs));
        } catch (const platform::DispatchException&) {
            // Only the correlation module's line is left out.
        }
    }
    lines.push_back(AboutLine("Control Program  ", Call<IKyr7Info::VersionMavik>(info)));
    lines.push_back(AboutLine("Interface Server ", Call<IKyr7Info::VersionIs>(info)));
    lines.push_back(
        AboutLine("User Interface   ", UserInterfaceVersion(version, state.standSubType)));
    lines.push_back(AboutLine("Control Database ",
                              Call<IKyr7Info::SystemDbVersion>(info) + " - " + StandNames(info)));
    for (const FirmwareUnit& unit : kFirmware)
        lines.push_back(
            AboutLine(unit.label, Call<IKyr7Info::FirmwareVersion>(info, std::string(unit.unit))));
    for (std::string& line :
         DspVersionLines(Call<IKyr7Info::FirmwareVersion>(info, std::string("DSP"))))
        lines.push_back(std::move(line));
    return lines;
}

} // namespace kyr710
