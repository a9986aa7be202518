// The beam paths of the user interface's stored settings: read with their channels, keys and
// laser lines, checked, listed with the date of their latest adjustment, and deleted.
#include <pinhole/program/shell/doc.h>

#include <pinhole/shared/x_reg.h>

#include <platform/base/answers.h>
#include <platform/base/paths.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace irisett {

namespace {

// Loads the beam paths from the registry, turns each channel's splitter texts into a decimal key,
// and uses that key to find the latest adjustment in the history. GetRegistryPack collects the
// names first, then for each path calls ReadBeamPath, which computes the keys, and
// MarkSystemChannels, which blanks what the system does not have. It then chooses the laser
// wavelength, and CheckBeamPaths fills the view's list. The engine and the placement table must
// exist beforehand, since channel count, edition and wheel positions shape the keys. The view's
// lines and m_BeamPaths share one index, which DeleteBeamPath relies on and preserves.
constexpr const char* kRegistryPackCaller = "CDoc::GetRegistryPack ()";
constexpr std::int32_t kLaserSlots = 8;
constexpr std::int32_t kIlluminationChannels = 8;

std::string SubKey(const std::string& path, std::string_view below) {
    return path + "\\" + std::string(below);
}

// The "Filter" of the splitter's key, when it can be read.
bool ReadFilter(pinhole::xReg& reg, const std::string& path, const char* splitter,
                std::string& filter) {
    // A missing key and a missing value both give false; the callers treat them alike.
    return reg.OpenKey(SubKey(path, splitter).c_str(), pinhole::KEY_ALL_ACCESS) &&
           reg.ReadString("Filter", filter);
}

// 1 January 1971, 00:00 local time: no adjustment yet.
std::time_t NoAdjustmentTime() {
    // The year counts from 1900 and the month stays 0 for January; -1 lets mktime work out
    // daylight saving time. CheckBeamPaths uses the result as its "no adjustment" mark.
    std::tm local{};
    local.tm_year = 71;
    local.tm_mday = 1;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::string DateText(std::time_t time) {
    std::tm local{};
    ::localtime_r(&time, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

} // namespace

// Gives 0 without an engine, so CheckBeamPaths then looks up no channel's history.
std::int32_t CDoc::Channels() const {
    return m_pEngine ? m_pEngine->m_nChannels : 0;
}

bool CDoc::Veltan() const {
    return m_pEngine && m_pEngine->m_bVeltan;
}

bool CDoc::GetRegistryPack() {
    // Without an engine the channel count and the edition are not known: nothing to read for.
    if (!m_pEngine)
        return false;
    if (!m_pPlacement) {
        Report(LineList::Error, "Can't adjust : No Filter Data", kMaroon);
        return false;
    }
    Report(LineList::Protocol, "Load Beam Paths from Registry", kNavy);
    WaitCursorScope wait(m_view);
    pinhole::xReg reg;
    // Here and at the enumeration below, a failure is carried past only when FatalSystemError
    // returns true.
    if (!reg.Connect(pinhole::RootKey::CurrentUser) && !FatalSystemError(kRegistryPackCaller))
        return false;
    if (!reg.OpenKey(kSettingsKey, pinhole::KEY_ALL_ACCESS)) {
        Report(LineList::Error, "Can't adjust : Settings Key in Registry not found", kMaroon);
        return false;
    }
    const std::uint32_t count = reg.GetSubkeyCount();
    // Returns before the list is cleared, so an empty settings key leaves the paths read earlier
    // in place.
    if (count == 0)
        return false;
    m_view.StartProgress("Read Beam Paths in Registry", static_cast<std::int32_t>(count));
    m_BeamPaths.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        auto path = std::make_unique<CBeamPath>();
        std::string keyClass;
        if (!reg.EnumKey(i, path->m_strName, keyClass) && !FatalSystemError(kRegistryPackCaller))
            return false;
        m_BeamPaths.push_back(std::move(path));
    }

    std::array<std::int32_t, kLaserSlots> distinct{};
    // Each illumination channel that is on adds to the sum, in each path, so a line used by many
    // paths pulls the average towards itself.
    std::int64_t wavelengthSum = 0;
    std::int32_t wavelengthCount = 0;
    std::int32_t step = 0;
    for (const auto& path : m_BeamPaths) {
        // This order matters: the keys are computed from the texts as read, and MarkSystemChannels
        // afterwards overwrites some of them with "Not Used" and drops the keys of absent
        // channels.
        ReadBeamPath(*path, distinct, wavelengthSum, wavelengthCount);
        MarkSystemChannels(*path);
        m_view.SetProgress(++step, path->m_strName);
    }

    // Stays 0 when no path has an illumination channel switched on.
    m_nWavelength = 0;
    if (wavelengthCount > 0) {
        // The average need not be a real laser line, so the nearest stored one is taken. With 488,
        // 543 and 633 counted once each, 1664 / 3 truncates to 554; the distances are 66, 11 and
        // 79, and 543 is chosen. On equal distances the earlier slot stays.
        const auto average = static_cast<std::int32_t>(wavelengthSum / wavelengthCount);
        std::int32_t closest = std::numeric_limits<std::int32_t>::max();
        for (const std::int32_t slot : distinct) {
            const std::int32_t distance = std::abs(slot - average);
            if (distance < closest && distance < 1000) {
                closest = distance;
                m_nWavelength = slot;
            }
        }
    }
    m_view.EndProgress();
    CheckBeamPaths();
    return true;
}

// Uses its own registry connection; if that fails, the path keeps only its name and the
// constructor's flags. The sums and the distinct lines are shared by all paths and grow from call
// to call.
void CDoc::ReadBeamPath(CBeamPath& path, std::array<std::int32_t, 8>& distinct,
                        std::int64_t& wavelengthSum, std::int32_t& wavelengthCount) {
    pinhole::xReg reg;
    if (!reg.Connect(pinhole::RootKey::CurrentUser))
        return;
    const std::string key = SubKey(kSettingsKey, path.m_strName);
    const std::int32_t channels = Channels();
    const bool veltan = Veltan();
    const auto missing = [&](const char* splitter) {
        Report(LineList::Error, path.m_strName + ": for " + splitter + " no registry entry found",
               kMaroon);
    };

    for (std::int32_t n = 1; n <= kIlluminationChannels; ++n) {
        std::uint32_t onOff = 0;
        std::uint32_t wavelength = 0;
        // The user interface stores the data server's truth (-1): any non-zero value is on.
        if (!reg.OpenKey(SubKey(key, "ICh" + std::to_string(n)).c_str(), pinhole::KEY_ALL_ACCESS) ||
            !reg.ReadDword("OnOff", onOff) || onOff == 0 ||
            !reg.ReadDword("WaveLength", wavelength))
            continue;
        const auto nanometres = static_cast<std::int32_t>(wavelength);
        (void)AddDistinct(distinct.data(), kLaserSlots, nanometres);
        wavelengthSum += nanometres;
        ++wavelengthCount;
    }

    std::string text;
    if (ReadFilter(reg, key, "HT", text))
        path.SetAll(PathText::HT, text);
    // SetAll gives the channels the same text, so looking at channel 0 is enough. An entry that is
    // present but empty is reported as missing too.
    if (path.Text(0, PathText::HT).empty())
        missing("HT");
    text.clear();
    if (ReadFilter(reg, key, "NT1", text))
        path.SetAll(PathText::NT1, text);
    if (path.Text(0, PathText::NT1).empty())
        missing("NT1");

    text.clear();
    // With two channels outside the Veltan edition, NT2 is fixed to "Mirror" without reading the
    // registry, so it is never reported as missing.
    if (channels == 2 && !veltan)
        text = kMirror;
    else if (!ReadFilter(reg, key, "NT2", text))
        text.clear();
    path.SetAll(PathText::NT2, text);
    if (text.empty() && !veltan)
        missing("NT2");

    if (!ReadFilter(reg, key, "NT3", text))
        text.clear();
    // On three channels a missing NT3 is derived from NT1: "None" gives "None", and a real
    // splitter gives "Plate". For "Mirror", "Plate" or an empty NT1... an empty name counts as a
    // splitter here and gives "Plate" too, while the first two leave NT3 empty and reported.
    if (text.empty() && channels == 3) {
        const std::string& nt1 = path.Text(0, PathText::NT1);
        if (nt1 == kNone)
            text = kNone;
        else if (!IsNonSplitter(nt1))
            text = kPlate;
    }
    // On the Veltan edition any text read for NT3 is dropped, and its absence is not reported.
    if (veltan)
        text.clear();
    path.SetAll(PathText::NT3, text);
    if (text.empty() && !veltan)
        missing("NT3");

    // Has to follow the splitter texts, because ComputeChannelKey reads them. Registry keys count
    // from 1, the arrays from 0.
    for (std::int32_t c = 0; c < static_cast<std::int32_t>(kPathChannels); ++c) {
        const std::string number = std::to_string(c + 1);
        std::string filter;
        // The "DCh" key is tried first and "Pmt" only when that gives no "Filter1". The channel is
        // on as soon as one of them can be read, whatever the text says.
        const bool read =
            (reg.OpenKey(SubKey(key, "DCh" + number).c_str(), pinhole::KEY_ALL_ACCESS) &&
             reg.ReadString("Filter1", filter)) ||
            (reg.OpenKey(SubKey(key, "Pmt" + number).c_str(), pinhole::KEY_ALL_ACCESS) &&
             reg.ReadString("Filter1", filter));
        if (!read)
            continue;
        const auto index = static_cast<std::size_t>(c);
        path.m_bOn[index] = true;
        path.Text(index, PathText::EF) = filter;
        ComputeChannelKey(path, c);
    }
}

// Adapts a path to the channels present. Switching a channel off also empties its key, which makes
// CheckBeamPaths pass over it in the history.
void CDoc::MarkSystemChannels(CBeamPath& path) const {
    const auto off = [&](std::size_t channel) {
        path.m_bOn[channel] = false;
        path.m_strKey[channel].clear();
    };
    const auto notUsed = [&](std::size_t channel, PathText text, bool found) {
        path.Text(channel, text) = kNotUsed;
        if (found)
            path.Found(channel, text) = true;
    };
    if (Veltan()) {
        if (Channels() < 2)
            off(0);
        off(2);
        off(3);
        for (const std::size_t channel : {0u, 1u}) {
            notUsed(channel, PathText::NT2, true);
            notUsed(channel, PathText::NT3, true);
        }
    } else if (Channels() > 2) {
        // With more than two channels, channels 0 and 3 use NT3 and channels 1 and 2 use NT2, the
        // same split as in ComputeChannelKey; the other text of each is marked unused.
        notUsed(0, PathText::NT2, false);
        notUsed(3, PathText::NT2, false);
        notUsed(1, PathText::NT3, false);
        notUsed(2, PathText::NT3, false);
    }
}

// Packs wheel positions into decimal digits that must match the m_lKey of the history entries. A
// change to these formulas would separate the paths from their recorded adjustments.
void CDoc::ComputeChannelKey(CBeamPath& path, std::int32_t channel) {
    const auto c = static_cast<std::size_t>(channel);
    const bool veltan = Veltan();
    // A 0 position marks the text as not found, except on the Veltan edition.
    const auto position = [&](PathText text) {
        const std::int32_t found =
            FindPlacementIndex(path, channel, static_cast<std::int32_t>(text));
        if (found == 0 && !veltan)
            path.Found(c, text) = false;
        return found;
    };
    const std::int32_t channels = Channels();
    std::int32_t key = 0;
    if (veltan) {
        // The HT position fills the three lower digits and the channel plays no part: position 3
        // gives 1000 + 333 = 1333.
        key = 1000 + 111 * position(PathText::HT);
    } else if (channels == 2) {
        // NT1 fills both hundreds and tens: channel index 1 with NT1 at 2 and HT at 4 gives 2000 +
        // 220 + 4 = 2224.
        key = (channel + 1) * 1000 + 110 * position(PathText::NT1) + position(PathText::HT);
    } else if (channels > 2) {
        const PathText outer = channel == 1 || channel == 2 ? PathText::NT2 : PathText::NT3;
        const std::string& outerText = path.Text(c, outer);
        // An unused or empty outer splitter counts as 0 without a lookup, so its found flag is not
        // cleared.
        const std::int32_t outerPosition =
            outerText.empty() || outerText == kNotUsed ? 0 : position(outer);
        // Channel index 1 with NT2 at 3, NT1 at 2 and HT at 4 gives 2000 + 300 + 20 + 4 = 2324.
        key = (channel + 1) * 1000 + 100 * outerPosition + 10 * position(PathText::NT1) +
              position(PathText::HT);
    } else {
        key = (channel + 1) * 1000 + 100 * position(PathText::NT2) + 100 * position(PathText::NT3) +
              10 * position(PathText::NT1) + position(PathText::HT);
    }
    path.m_strKey[c] = std::to_string(key);
}

// Positions count from 1, which leaves 0 for "not found", an empty text, an absent table or an
// index out of range. Columns 0 to 3 are the wheels; the emission filter has none and is refused.
// The comparison is exact, and the first match wins.
std::int32_t CDoc::FindPlacementIndex(const CBeamPath& path, std::int32_t channel,
                                      std::int32_t column) const {
    if (!m_pPlacement || channel < 0 || channel >= static_cast<std::int32_t>(kPathChannels) ||
        column < 0 || column > 3)
        return 0;
    const std::string& text =
        path.m_strText[static_cast<std::size_t>(channel)][static_cast<std::size_t>(column)];
    if (text.empty())
        return 0;
    const auto wheel = static_cast<Wheel>(column);
    for (std::int32_t position = 1; position <= m_pPlacement->Count(wheel); ++position)
        if (m_pPlacement->Name(wheel, position) == text)
            return position;
    return 0;
}

void CDoc::CheckBeamPaths() {
    Report(LineList::Protocol, "Check Beam Paths", kNavy);
    m_view.SetBeamPathRedraw(false);
    m_view.ClearBeamPathList();
    const std::time_t none = NoAdjustmentTime();
    // Limited to 4, the size of a path's channel arrays, whatever count the engine reports.
    const auto channels = static_cast<std::size_t>(std::max(0, std::min(Channels(), 4)));
    for (const auto& path : m_BeamPaths) {
        m_view.SetPane("Check Beam Path " + path->m_strName);
        const bool valid = CheckSplitters(*path);
        // Starts from the mark for no adjustment, so only a later entry replaces it; if none does,
        // the line shows "unknown".
        std::time_t latest = none;
        for (std::size_t c = 0; c < channels && !m_History.empty(); ++c) {
            if (path->m_strKey[c].empty())
                continue;
            const std::int32_t key = std::atoi(path->m_strKey[c].c_str());
            for (const auto& entry : m_History)
                if (entry->m_lKey == key && entry->m_Time > latest)
                    latest = entry->m_Time;
        }
        const std::string line =
            path->m_strName + "\t" + (latest == none ? std::string("unknown") : DateText(latest));
        // One line is added per path, invalid ones included, so that a line number is also the
        // index into m_BeamPaths. The adjustment run uses this when it replaces a line by path
        // index.
        m_view.AddBeamPathLine(line, valid ? kValidPathColour : kInvalidPathColour, valid);
    }
    m_view.SetLaserWavelength(633);
    m_view.SelectBeamPathLine(0);
    m_view.SetBeamPathRedraw(true);
    m_view.SetPane("Ready for Adjustment");
}

void CDoc::DeleteBeamPath() {
    const std::int32_t line = m_view.SelectedBeamPathLine();
    if (line < 0 || line >= static_cast<std::int32_t>(m_BeamPaths.size())) {
        (void)m_view.MessageBox("No Beam Path Selected", "", platform::MB_OK);
        return;
    }
    // A copy, because the path is erased before the final report names it.
    const std::string name = m_BeamPaths[static_cast<std::size_t>(line)]->m_strName;
    if (m_view.MessageBox("Beam path " + name + " shall be deleted.\n\nAre you sure ?", "",
                          platform::MB_YESNO | platform::MB_ICONERROR) != platform::IDYES)
        return;
    WaitCursorScope wait(m_view);
    // A name that is no plain key name would delete another key (or the whole settings).
    if (const platform::Status plain = platform::checkPlainName(name); !plain) {
        Report(LineList::Error, "Can't delete beam path : " + plain.error().message, kGrey);
        return;
    }
    pinhole::xReg reg;
    if (!reg.Connect(pinhole::RootKey::CurrentUser) && !FatalSystemError(kRegistryPackCaller))
        return;
    if (!reg.OpenKey(kSettingsKey, pinhole::KEY_ALL_ACCESS)) {
        Report(LineList::Error, "Can't delete beam path : Settings Key in Registry not found",
               kGrey);
        return;
    }
    // The registry goes first: if the deletion fails, the list and m_BeamPaths still show the path
    // that exists.
    if (!reg.DeleteKey(name.c_str())) {
        Report(LineList::Error,
               "Can't delete beam path : " + name + " (error " +
                   std::to_string(reg.GetErrorCode()) + ")",
               kGrey);
        return;
    }
    // The line and the path are removed at the same index, which keeps the later ones aligned.
    m_view.RemoveBeamPathLine(line);
    m_BeamPaths.erase(m_BeamPaths.begin() + line);
    Report(LineList::Protocol, "Beam Path " + name + " deleted from Registry", kBlue);
}

} // namespace irisett
