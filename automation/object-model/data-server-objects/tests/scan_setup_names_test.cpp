// The device and channel names made from numbers, at the ends of each range.
#include <automation/object-model/data-server-objects/scan_setup_names.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kyr7vba {
namespace {

TEST(ScanSetupNames, NamesFromNumbers) {
    using Maker = std::function<std::string(std::int32_t)>;
    // Most makers answer an empty name outside their range, and the rows sit on both sides of
    // those limits. Pmt, integrator and channel names use digits from 1 to 4, then M for 5 and D
    // for 6, while pinholes and amplifiers end at 4. The beam splitter turns 1 into "HT" and
    // counts on from there, so 4 gives "NT3". The monitor filter set has no empty answer: 1 gives
    // "EF6", and both 0 and 7 give "EF5".
    const struct {
        const char* maker;
        // One function type lets the differently named makers share a single table and loop.
        Maker make;
        std::int32_t number;
        const char* name;
    } cases[] = {
        {"filter set", MakeFilterSetName, 12, "EF12"},
        {"filter set", MakeFilterSetName, 0, "EF0"},
        {"monitor filter set", MakeMonitorFilterSetName, 1, "EF6"},
        {"monitor filter set", MakeMonitorFilterSetName, 0, "EF5"},
        {"monitor filter set", MakeMonitorFilterSetName, 7, "EF5"},
        {"pmt", MakePmtName, 1, "Pmt1"},
        {"pmt", MakePmtName, 4, "Pmt4"},
        {"pmt", MakePmtName, 5, "PmtM"},
        {"pmt", MakePmtName, 6, "PmtD"},
        {"pmt", MakePmtName, 0, ""},
        {"pmt", MakePmtName, 7, ""},
        {"pinhole", MakePinholeName, 4, "PH4"},
        {"pinhole", MakePinholeName, 5, ""},
        {"amplifier", MakeAmplifierName, 1, "Amplifier1"},
        {"amplifier", MakeAmplifierName, 5, ""},
        {"integrator", MakeIntegratorName, 2, "Integrator2"},
        {"integrator", MakeIntegratorName, 5, "IntegratorM"},
        {"integrator", MakeIntegratorName, 6, "IntegratorD"},
        {"integrator", MakeIntegratorName, -1, ""},
        {"beam splitter", MakeBeamSplitterName, 1, "HT"},
        {"beam splitter", MakeBeamSplitterName, 2, "NT1"},
        {"beam splitter", MakeBeamSplitterName, 4, "NT3"},
        {"beam splitter", MakeBeamSplitterName, 5, ""},
        {"beam splitter", MakeBeamSplitterName, 0, ""},
        {"channel", MakeChannelName, 3, "Ch3"},
        {"channel", MakeChannelName, 5, "ChM"},
        {"channel", MakeChannelName, 6, "ChD"},
        {"channel", MakeChannelName, 7, ""},
        {"marker", MakeMarkerName, 7, "Marker7"},
        {"timer", MakeTimerName, 1, "Timer1"},
        {"scan mode", MakeScanModeName, 0, "Point"},
        {"scan mode", MakeScanModeName, 2, "LineSelect"},
        {"scan mode", MakeScanModeName, 3, "Plane"},
        {"scan mode", MakeScanModeName, 5, "ZScan"},
        {"scan mode", MakeScanModeName, 6, ""},
        {"scan mode", MakeScanModeName, -1, ""},
        {"special scan mode", MakeSpecialScanModeName, 0, "NoSpecialMode"},
        {"special scan mode", MakeSpecialScanModeName, 1, "FocusStep"},
        {"special scan mode", MakeSpecialScanModeName, 2, "OnTheFly"},
        {"special scan mode", MakeSpecialScanModeName, 3, "ZScanner"},
        {"special scan mode", MakeSpecialScanModeName, 4, "ZScanner"},
        {"special scan mode", MakeSpecialScanModeName, 5, ""},
        {"special scan mode", MakeSpecialScanModeName, -1, ""},
    };
    // All rows fail on the same line, so the message adds the maker and the number to tell them
    // apart.
    for (const auto& c : cases)
        EXPECT_EQ(c.make(c.number), c.name) << c.maker << " " << c.number;
}

// Goes the other way, from name to number, with 0 for a name that stands for no channel. "ChM" and
// "PmtM" style names share their numbers, M being 5 and D being 6, and a lone "D" is enough for 6.
// A trailing digit alone does not suffice: "NT5" gives 0, while "Pmt3" gives 3.
TEST(ScanSetupNames, ChannelNumbersFromNames) {
    const struct {
        const char* name;
        std::int32_t number;
    } cases[] = {{"ChD", 6}, {"PmtM", 5}, {"Pmt3", 3}, {"Ch1", 1}, {"HT", 0},
                 {"NT5", 0}, {"Ch0", 0},  {"", 0},     {"D", 6}};
    // The quotes in the message keep the empty name visible when its row fails.
    for (const auto& c : cases)
        EXPECT_EQ(ChannelNumberFromName(c.name), c.number) << '"' << c.name << '"';
}

} // namespace
} // namespace kyr7vba
