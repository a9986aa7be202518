// Speed table, calibration files and correction records of a galvanometer scanner.
#include <hardware-control/scan/scanner_calibration.h>

#include <hardware-control/dsp/dsp_command_codes.h>

#include <platform/base/cformat.h>
#include <platform/base/paths.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>

namespace mavik {
namespace {

// These stand until a log file replaces them. They rise with the index, and GetSpeedFromFrequency
// depends on that order when it looks for the nearest speed.
constexpr std::array<double, CScannerCalibration::kSpeedCount> kDefaultFrequencies{
    4.069010415625, 8.13802083125, 16.2760416625, 32.552083325, 65.10416665,
    130.2083333,    260.4166667,   325.5208333,   520.8333333,  651.0416667};
constexpr const char* kLogFile = "KF_LOG.bin";
constexpr double kScannerCalibrationDegreesToRadians = 0.017453292519944444;

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool isNone(const std::string& name) {
    return upper(name) == CScannerCalibration::kNone;
}

// The lines of a text without their line ends.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Trailing blanks go too, so a line of blanks becomes empty and ends a list of groups in
        // readGroups. Leading blanks stay and are skipped by number().
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines of a text file; nothing when it cannot be read.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& file) {
    // An unreadable file gives nothing, while an empty one gives an empty list; callers can tell
    // the two apart.
    auto text = platform::readWholeFile(file);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

// A line past the end gives nothing, like a line that is no number, so callers can ask for fixed
// positions in a short file without checking its length first.
std::optional<double> number(const std::vector<std::string>& lines, std::size_t i) {
    if (i >= lines.size())
        return std::nullopt;
    std::string_view text = lines[i];
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return platform::parseDouble(text);
}

// The whole part of a number as the 32-bit field it goes into; nothing when the field cannot
// hold it.
std::optional<std::int32_t> toInt32(double value) {
    const double whole = std::trunc(value);
    // The range is tested before the cast, because converting a double outside it is undefined.
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
          whole <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

// The whole part of a count as a loop bound: at most `most`, and -1 for any negative value.
std::int64_t cappedCount(double value, std::int64_t most) {
    // Limiting the value while it is still a double keeps a huge count from overflowing in the
    // cast: 1e20 with a limit of 16 gives 16. Truncation comes first, so -0.5 counts as 0 and -3
    // as -1.
    return static_cast<std::int64_t>(
        std::clamp(std::trunc(value), -1.0, static_cast<double>(most)));
}

// Groups of three lines (frequency, amplitude, phase) from line `first`, until an empty line,
// a line that is no number, the end of the file or `limit` groups. With `refuseZeroAmplitude`
// an amplitude of 0 ends the reading and marks the groups as unusable.
struct Groups {
    std::vector<ScannerCoefficient> values;
    bool zeroAmplitude = false;
};
// A group counts only when all three of its numbers are readable. With seven lines from `first`,
// two groups are returned and the seventh line is dropped; what was read before a bad line is
// kept.
Groups readGroups(const std::vector<std::string>& lines, std::size_t first, std::size_t limit,
                  bool refuseZeroAmplitude) {
    Groups groups;
    for (std::size_t at = first; groups.values.size() < limit; at += 3) {
        if (at >= lines.size() || lines[at].empty())
            break;
        const auto frequency = number(lines, at);
        const auto amplitude = number(lines, at + 1);
        const auto phase = number(lines, at + 2);
        if (!frequency || !amplitude || !phase)
            break;
        // A correction is sent as the inverse of the amplitude, so 0 cannot be used. Callers that
        // pass false here meet the zero later, in AddCoefficient.
        if (refuseZeroAmplitude && *amplitude == 0.0) {
            groups.zeroAmplitude = true;
            break;
        }
        groups.values.push_back({*frequency, *amplitude, *phase});
    }
    return groups;
}

// A coefficient file of the new kind: name line, pixel clock, count, then the groups.
std::string coefficientFileText(char axis, std::int32_t index, std::int32_t pixelClock,
                                const std::vector<ScannerCoefficient>& coefficients) {
    // The layout has to match readCoefficientFile, which takes the pixel clock from the second
    // line, the count from the third and the groups from the fourth on. For axis X and index 4 the
    // first line is "X05" in quotes.
    std::string text = platform::formatC("%c%c%.2d%c\n", '"', axis, index + 1, '"');
    text += platform::formatC("%02d\n%01d\n", pixelClock, static_cast<int>(coefficients.size()));
    for (const ScannerCoefficient& c : coefficients)
        text += platform::formatC("%f\n%f\n%f\n", c.frequency, c.amplitude, c.phase);
    return text;
}

// Whether every group of a coefficient file's text reads back; "%f" writes an amplitude below
// 5e-7 as 0, which no reading accepts.
bool coefficientsReadBack(const std::string& text, std::size_t count) {
    // This reads the text exactly as it will be written, so losses from rounding to six decimals
    // are found before a file exists. The 3 skips the name, clock and count lines.
    const Groups groups = readGroups(splitLines(text), 3, count, true);
    return !groups.zeroAmplitude && groups.values.size() == count;
}

} // namespace

CScannerCalibration::CScannerCalibration(ScannerLimits limits, bool dummy, Reporter report,
                                         Sender send, std::filesystem::path binFolder)
    : m_limits(limits), m_dummy(dummy), m_report(std::move(report)), m_send(std::move(send)),
      m_binFolder(std::move(binFolder)) {
    // Variant 0 holds the frequency that the conversions and the downloads use; the other variants
    // are filled from the log file.
    for (std::int32_t i = 0; i < kSpeedCount; ++i)
        m_speeds[static_cast<std::size_t>(i)].variants[0].frequency =
            kDefaultFrequencies[static_cast<std::size_t>(i)];
    m_highestFrequency = kDefaultFrequencies.back();
}

std::filesystem::path CScannerCalibration::ReadPath(const std::string& fileName) const {
    // A folder passed to the constructor serves reading and writing alike. Without one, the
    // platform chooses the two locations separately.
    if (!m_binFolder.empty())
        return m_binFolder / fileName;
    return platform::readableFileLocation(std::filesystem::path("bin") / fileName);
}

std::filesystem::path CScannerCalibration::WritePath(const std::string& fileName) const {
    if (!m_binFolder.empty())
        return m_binFolder / fileName;
    return platform::writableFileLocation(std::filesystem::path("bin") / fileName);
}

void CScannerCalibration::reportUnableToOpen(const std::filesystem::path& path) const {
    if (m_report)
        m_report(path.string() + " unable to open");
}

void CScannerCalibration::reportWrongValue(const std::filesystem::path& path) const {
    if (m_report)
        m_report(path.string() + " has a wrong value\n");
}

// ---------------------------------------------------------------- conversions

bool CScannerCalibration::ArcToVoltage(double angle, double& volts) const {
    // Beyond the maximum angle the voltage is held at the limit with the angle's sign and the call
    // returns false, yet volts is still set. With limits of 10 degrees and 5 volts, 4 gives 2,
    // while -12 gives -5 and false.
    if (std::abs(angle) > m_limits.maximumAngle) {
        volts = std::copysign(m_limits.maximumInput, angle);
        return false;
    }
    // A maximum angle of 0 lets only angle 0 get this far, and the test keeps it from dividing 0
    // by 0.
    volts =
        m_limits.maximumAngle != 0.0 ? angle * m_limits.maximumInput / m_limits.maximumAngle : 0.0;
    return true;
}

double CScannerCalibration::GetScannerFrequencyFromSpeed(std::int32_t speed) const {
    // Speeds are numbered from 1 while the table starts at 0. Numbers outside the range are moved
    // to the nearest end rather than refused.
    speed = std::clamp(speed, 1, m_speedCount);
    return m_speeds[static_cast<std::size_t>(speed - 1)].variants[0].frequency;
}

std::int32_t CScannerCalibration::GetSpeedFromFrequency(double hz) const {
    // Returns the nearest speed. With the default table, 12 Hz lies 3.86 above speed 2 and 4.28
    // below speed 3, so the loop returns 2. Frequencies above the table fall through to the last
    // speed.
    if (hz < GetScannerFrequencyFromSpeed(1))
        return 1;
    for (std::int32_t speed = 1; speed < m_speedCount; ++speed) {
        // At the midpoint between two speeds the higher one wins.
        const double low = GetScannerFrequencyFromSpeed(speed);
        const double high = GetScannerFrequencyFromSpeed(speed + 1);
        if (hz - low < high - hz)
            return speed;
    }
    return m_speedCount;
}

double CScannerCalibration::GetVariantFrequency(std::int32_t index, std::int32_t variant) const {
    // Unlike the speed conversions, this takes an index from 0 and does not clamp: at() throws for
    // an index or variant out of range.
    return m_speeds.at(static_cast<std::size_t>(index))
        .variants.at(static_cast<std::size_t>(variant))
        .frequency;
}

const std::string& CScannerCalibration::GetVariantName(std::int32_t index,
                                                       std::int32_t variant) const {
    return m_speeds.at(static_cast<std::size_t>(index))
        .variants.at(static_cast<std::size_t>(variant))
        .name;
}

// ---------------------------------------------------------------- records

std::int32_t CScannerCalibration::axisWord() const {
    switch (m_limits.axis) {
    case 'Y':
        return 1;
    case 'Z':
        return 2;
    default:
        return 0;
    }
}

// Prepares a complete set for one speed of this axis. Record 0 takes the base frequency and the
// later ones two harmonics each; the subcode tells the processor which part it receives.
CScannerCalibration::Records CScannerCalibration::BaseRecords(std::int32_t index) const {
    Records records{};
    for (std::uint32_t n = 0; n < records.size(); ++n) {
        records[n] = DspCommand(static_cast<std::uint32_t>(DspCode::ScannerCalibration));
        records[n].SetSubcode(n);
        records[n].SetInt(1, axisWord());
        records[n].SetInt(2, index);
    }
    return records;
}

bool CScannerCalibration::AddCoefficient(Records& records, std::size_t k,
                                         const ScannerCoefficient& c) {
    // Harmonics beyond the last record are ignored and count as success, so a longer list does not
    // fail a download.
    if (k >= kMaxHarmonics)
        return true;
    // The inverse of the amplitude is sent below, so 0 has to be refused before the division.
    if (c.amplitude == 0.0)
        return false;
    if (k == 0) {
        records[0].SetFloat(3, static_cast<float>(c.frequency));
        records[0].SetFloat(4, 1.0f);
    }
    // Coefficient k belongs to the odd harmonic 2k + 1, and two coefficients share a record. For k
    // = 3 this is harmonic 7 in record 2 at words 5 and 6; k = 0 goes to record 1 at words 3 and
    // 4.
    const double harmonic = static_cast<double>(2 * k + 1);
    DspCommand& record = records[1 + k / 2];
    const int word = k % 2 == 0 ? 3 : 5;
    record.SetFloat(word, static_cast<float>(1.0 / c.amplitude));
    // The phase is given in degrees of the harmonic and sent in radians of the fundamental. A
    // phase of 30 degrees at the third harmonic becomes 10 degrees, about 0.1745.
    record.SetFloat(word + 1,
                    static_cast<float>(c.phase * kScannerCalibrationDegreesToRadians / harmonic));
    return true;
}

void CScannerCalibration::download(const Records& records) {
    // A dummy's sender hands the records to the offline processor's scanner model.
    if (!m_send)
        return;
    // The records go out in subcode order. Callers get here only after every coefficient was
    // accepted, so a bad value never leaves the processor with half a set.
    for (const DspCommand& record : records)
        m_send(record);
}

// ---------------------------------------------------------------- files

std::string CScannerCalibration::NewCoefficientFileName(char axis, std::int32_t index) {
    // Index 4 of axis X gives "KFTX05A.BIN". The letter before the dot matters: readLogFile takes
    // the variant from it, and 'A' leads to variant 0, where the coefficient members look.
    return platform::formatC("KFT%c%.2d%c.BIN", axis, index + 1, 'A');
}

std::optional<CScannerCalibration::CoefficientFile>
CScannerCalibration::readCoefficientFile(const std::string& fileName, bool reportMissing,
                                         std::size_t room) const {
    // Nothing is returned for an unreadable file or a zero amplitude. A file with no usable groups
    // still succeeds with an empty list, so callers that need coefficients must test for that.
    const std::filesystem::path path = ReadPath(fileName);
    const auto lines = readLines(path);
    if (!lines) {
        if (reportMissing)
            reportUnableToOpen(path);
        return std::nullopt;
    }
    CoefficientFile file;
    // The clock stays optional, because a download does not need it; GetSpecialCalibrationCoeff is
    // the caller that refuses a file without a usable one.
    file.pixelClock = toInt32(number(*lines, 1).value_or(0.0));
    const auto declared = static_cast<std::size_t>(
        std::max<std::int64_t>(cappedCount(number(*lines, 2).value_or(0.0), kMaxHarmonics), 0));
    // The smallest of the declared count, the caller's room and the number of harmonics limits the
    // reading, so a wrong count in the file cannot make the list longer than the records can take.
    Groups groups = readGroups(*lines, 3, std::min({declared, room, kMaxHarmonics}), true);
    if (groups.zeroAmplitude) {
        reportWrongValue(path);
        return std::nullopt;
    }
    file.coefficients = std::move(groups.values);
    return file;
}

bool CScannerCalibration::downloadFromFile(std::int32_t index, const std::string& fileName,
                                           bool reportMissing) {
    const auto file = readCoefficientFile(fileName, reportMissing, kMaxHarmonics);
    // Returning false here lets StartUp fall back to the response table for this speed.
    if (!file || file->coefficients.empty())
        return false;
    Records records = BaseRecords(index);
    for (std::size_t k = 0; k < file->coefficients.size(); ++k)
        if (!AddCoefficient(records, k, file->coefficients[k]))
            return false;
    download(records);
    return true;
}

// Derives a speed's correction from the measured response when no coefficient file served. It
// works only while the speed's own frequency lies below the last table entry, because values are
// not extended past the end.
bool CScannerCalibration::downloadInterpolated(std::int32_t index) {
    const double f0 = m_speeds[static_cast<std::size_t>(index)].variants[0].frequency;
    if (m_response.empty() || !(f0 < m_response.back().frequency))
        return false;
    Records records = BaseRecords(index);
    for (std::size_t k = 0; k < kMaxHarmonics; ++k) {
        const double e = f0 * static_cast<double>(2 * k + 1);
        // Stops at the first harmonic outside the table. With a speed of 100 Hz and a table ending
        // at 600, the harmonics at 100, 300 and 500 are used and 700 ends the loop.
        if (!(e < m_response.back().frequency))
            break;
        // A harmonic at or below the first entry keeps that entry's amplitude and phase.
        ScannerCoefficient c{e, m_response.front().amplitude, m_response.front().phase};
        if (e > m_response.front().frequency) {
            std::size_t j = 1;
            // The search ends at the last entry at the latest, since the harmonic was just found
            // to lie below its frequency; m_response[j] therefore stays in range.
            while (j < m_response.size() && e > m_response[j].frequency)
                ++j;
            const ScannerCoefficient& a = m_response[j - 1];
            const ScannerCoefficient& b = m_response[j];
            // Linear between the neighbours: 300 Hz between entries at 200 and 400 gives t = 0.5,
            // so amplitudes 0.9 and 0.7 yield 0.8. Two entries with equal frequency give t = 0
            // instead of a division by zero.
            const double t =
                b.frequency != a.frequency ? (e - a.frequency) / (b.frequency - a.frequency) : 0.0;
            c.amplitude = a.amplitude + t * (b.amplitude - a.amplitude);
            c.phase = a.phase + t * (b.phase - a.phase);
        }
        if (k == 0)
            c.frequency = f0;
        // readResponseTable keeps zero amplitudes, so they show up here. One of them cancels the
        // whole speed before anything is sent.
        if (!AddCoefficient(records, k, c)) {
            if (m_report)
                m_report("Calibration table has a wrong value\n");
            return false;
        }
    }
    download(records);
    return true;
}

std::string CScannerCalibration::oldCoefficientFileName(double hz) const {
    // Old files are numbered downwards, so the highest speed has number 1 and the lowest 10. 260.4
    // Hz is index 6 and gives number 4. A frequency more than 10 percent from every speed keeps
    // number 10.
    std::int32_t number = 10;
    for (std::int32_t i = 0; i < kSpeedCount; ++i) {
        const double f = m_speeds[static_cast<std::size_t>(i)].variants[0].frequency;
        if (std::abs(f - hz) <= 0.1 * hz)
            number = kSpeedCount - i; // the higher index wins
    }
    return platform::formatC("KF%c%.2d.BIN", m_limits.axis, number);
}

// Returns whether the log file exists in usable form, which decides between the new and the old
// calibration. Both false returns come before any speed is changed, so the defaults survive for
// the old kind.
bool CScannerCalibration::readLogFile() {
    const auto lines = readLines(ReadPath(kLogFile));
    if (!lines || lines->empty())
        return false;
    // A count beyond the entries present reads what is there.
    const std::int64_t count =
        cappedCount(number(*lines, 0).value_or(-1.0), static_cast<std::int64_t>(lines->size()));
    // A missing or unreadable count arrives here as -1. A count of 0 is accepted and still marks
    // the calibration as the new kind.
    if (count < 0)
        return false;
    std::int32_t highest = -1;
    for (std::int64_t e = 0; e < count; ++e) {
        const std::size_t at = 2 + 4 * static_cast<std::size_t>(e);
        if (at + 3 >= lines->size())
            break;
        const auto index = number(*lines, at);
        const auto frequency = number(*lines, at + 1);
        if (!index || !frequency)
            break;
        const double whole = std::trunc(*index);
        // An index outside the table skips just this entry, since its length is fixed and the next
        // one can still be found.
        if (!(whole >= 0.0 && whole < kSpeedCount))
            continue;
        const auto i = static_cast<std::int32_t>(whole);
        std::string name;
        if (m_limits.axis == 'X')
            name = upper((*lines)[at + 2]);
        else if (m_limits.axis == 'Y')
            name = upper((*lines)[at + 3]);
        std::size_t variant = 0;
        if (name != kNone) {
            const std::size_t dot = name.find('.');
            // Without a dot, or with the dot first, the name counts as the first variant.
            if (dot != std::string::npos && dot > 0) {
                // The low four bits of the character before the dot choose the variant: 'A' gives
                // 1 and variant 0, 'B' gives variant 1, and 'D' variant 3. 'E' gives 5, and the
                // entry is skipped.
                const unsigned selector = static_cast<unsigned char>(name[dot - 1]) & 0x0Fu;
                if (selector > 4)
                    continue;
                variant = selector <= 1 ? 0 : selector - 1;
            }
        }
        // An entry without a file for this axis also lands in variant 0. The speed then takes the
        // logged frequency, and the stored name sends StartUp to the interpolation.
        Variant& v = m_speeds[static_cast<std::size_t>(i)].variants[variant];
        v.frequency = *frequency;
        v.name = name;
        highest = std::max(highest, i);
    }
    m_speeds[static_cast<std::size_t>(highest < 0 ? 1 : highest + 1)].variants[0].frequency = 0.0;
    m_speedCount = kSpeedCount;
    m_highestFrequency = m_speeds[kSpeedCount - 1].variants[0].frequency;
    return true;
}

void CScannerCalibration::readResponseTable() {
    // Cleared first, so after a failed read the table is empty and downloadInterpolated declines
    // every speed.
    m_response.clear();
    const std::filesystem::path path = ReadPath(std::string("FRGA") + m_limits.axis + ".BIN");
    const auto lines = readLines(path);
    if (!lines) {
        reportUnableToOpen(path);
        return;
    }
    // Reading starts at the second line. Zero amplitudes are kept here, so one bad entry does not
    // cost the speeds that never use it.
    m_response = readGroups(*lines, 1, kMaxResponseEntries, false).values;
}

void CScannerCalibration::StartUp() {
    // A dummy reads no files and sends no corrections at start; it runs on the speeds set by the
    // constructor.
    if (m_dummy) {
        m_speedCount = kSpeedCount;
        m_highestFrequency = m_speeds[kSpeedCount - 1].variants[0].frequency;
        m_newKind = false;
        return;
    }
    // The log file comes first because it supplies the frequencies and file names used below. The
    // response table has to be loaded before the loop as well, since it is the fallback for speeds
    // without a working file.
    m_newKind = readLogFile();
    if (!m_newKind) {
        if (m_report)
            m_report("Old Scanner Calibration");
        m_speedCount = kSpeedCount;
        m_highestFrequency = m_speeds[kSpeedCount - 1].variants[0].frequency;
    }
    readResponseTable();
    for (std::int32_t i = 0; i < kSpeedCount; ++i) {
        const Variant& first = m_speeds[static_cast<std::size_t>(i)].variants[0];
        // A speed with frequency 0 is unused and gets no correction.
        if (!(first.frequency > 0.001))
            continue;
        bool done = false;
        if (m_newKind) {
            // A file named by the log is expected to exist, so its absence is reported. The old
            // names are only derived from the frequency, and a missing one passes silently to the
            // interpolation.
            if (!isNone(first.name))
                done = downloadFromFile(i, first.name, true);
        } else {
            done = downloadFromFile(i, oldCoefficientFileName(first.frequency), false);
        }
        // Failure here is accepted: nothing is sent for this speed, and the start goes on with the
        // next.
        if (!done)
            (void)downloadInterpolated(i);
    }
}

// ---------------------------------------------------------------- coefficient members

std::int32_t CScannerCalibration::GetSpecialCalibrationCoeffCount(std::int32_t index) const {
    if (index < 0 || index >= kSpeedCount)
        return 0;
    // A dummy answers from what was stored in memory during this run.
    if (m_dummy)
        return static_cast<std::int32_t>(
            m_dummyStored[static_cast<std::size_t>(index)].coefficients.size());
    const std::filesystem::path path =
        ReadPath(m_speeds[static_cast<std::size_t>(index)].variants[0].name);
    const auto lines = readLines(path);
    if (!lines) {
        reportUnableToOpen(path);
        return 0;
    }
    // This is the count the file declares, neither limited to the harmonics nor compared with the
    // groups that follow. A missing count line reads as 0.
    const std::optional<std::int32_t> count = toInt32(number(*lines, 2).value_or(0.0));
    if (!count) {
        reportWrongValue(path);
        return 0;
    }
    return *count;
}

bool CScannerCalibration::GetSpecialCalibrationCoeff(
    std::int32_t index, std::int32_t& pixelClock, std::int32_t& count,
    std::vector<ScannerCoefficient>& coefficients) const {
    // count brings in the caller's room and takes out the number delivered, so the room is saved
    // before the outputs are cleared. Clearing first means that a false return leaves no old
    // values behind.
    const std::int32_t room = count;
    pixelClock = 0;
    count = 0;
    coefficients.clear();
    if (m_dummy) {
        // What this run stored (nothing at first), kept in memory instead of a file.
        if (index < 0 || index >= kSpeedCount)
            return true;
        const DummyStored& stored = m_dummyStored[static_cast<std::size_t>(index)];
        // Too little room is a failure, not a shortened list; the caller can ask
        // GetSpecialCalibrationCoeffCount for the size first.
        if (static_cast<std::size_t>(std::max(room, 0)) < stored.coefficients.size())
            return false;
        pixelClock = stored.pixelClock;
        coefficients = stored.coefficients;
        count = static_cast<std::int32_t>(coefficients.size());
        return true;
    }
    if (index < 0 || index >= kSpeedCount)
        return false;
    const std::string& name = m_speeds[static_cast<std::size_t>(index)].variants[0].name;
    if (isNone(name))
        return false;
    const std::int32_t declared = GetSpecialCalibrationCoeffCount(index);
    // The room is compared with the declared count even when the file holds fewer groups. A file
    // declaring 5 but holding 3 needs room for 5 and then returns 3.
    if (room < declared)
        return false;
    const auto file = readCoefficientFile(name, true, static_cast<std::size_t>(std::max(room, 0)));
    if (!file)
        return false;
    if (!file->pixelClock) {
        reportWrongValue(ReadPath(name));
        return false;
    }
    pixelClock = *file->pixelClock;
    coefficients = file->coefficients;
    count = static_cast<std::int32_t>(coefficients.size());
    return true;
}

// The log file is shared by the axes, so the present file is read back first and the other axis's
// names are carried over. This axis's names come from m_speeds, which the caller must have updated
// already.
bool CScannerCalibration::rewriteLogFile() {
    struct FileEntry {
        double frequency = 0.0;
        std::string x = kNone;
        std::string y = kNone;
    };
    std::array<FileEntry, kSpeedCount> existing{};
    // Without a readable log the entries keep their defaults, and a new file is written from this
    // axis alone.
    if (const auto lines = readLines(ReadPath(kLogFile))) {
        const std::int64_t count =
            cappedCount(number(*lines, 0).value_or(0.0), static_cast<std::int64_t>(lines->size()));
        for (std::int64_t e = 0; e < count; ++e) {
            const std::size_t at = 2 + 4 * static_cast<std::size_t>(e);
            if (at + 3 >= lines->size())
                break;
            const auto index = number(*lines, at);
            // An entry with an unusable index is left out of the new file; the ones after it are
            // still kept.
            if (!index || *index < 0 || *index >= kSpeedCount)
                continue;
            FileEntry& entry = existing[static_cast<std::size_t>(*index)];
            entry.frequency = number(*lines, at + 1).value_or(0.0);
            entry.x = (*lines)[at + 2];
            entry.y = (*lines)[at + 3];
        }
    }
    const bool isX = m_limits.axis == 'X';
    std::string body;
    int written = 0;
    for (std::int32_t i = 0; i < kSpeedCount; ++i) {
        const Variant& mine = m_speeds[static_cast<std::size_t>(i)].variants[0];
        const FileEntry& file = existing[static_cast<std::size_t>(i)];
        const std::string& other = isX ? file.y : file.x;
        // A speed with a file for this axis is written with this axis's frequency. One that only
        // the other axis uses keeps the frequency from the file, and one that neither uses is
        // dropped.
        if (!isNone(mine.name)) {
            // The order of index, frequency, X name and Y name is what readLogFile expects. Two
            // decimals are stored, so 325.5208333 is read back as 325.52.
            body += platform::formatC("%01d\n%.2f\n", i, mine.frequency);
            body += (isX ? mine.name : file.x) + "\n";
            body += (isX ? file.y : mine.name) + "\n";
        } else if (!isNone(other)) {
            // The other axis keeps its entry; this axis's line says what it holds now.
            body += platform::formatC("%01d\n%.2f\n", i, file.frequency);
            body += (isX ? mine.name : file.x) + "\n";
            body += (isX ? file.y : mine.name) + "\n";
        } else {
            continue;
        }
        ++written;
    }
    // The header needs the number of entries, which is known only after the loop, so the body is
    // built first. Three entries give "03" on both lines.
    const std::string text = platform::formatC("%02d\n%02d\n", written, written) + body;
    const std::filesystem::path path = WritePath(kLogFile);
    if (!platform::writeFileAtomically(path, text).ok()) {
        reportUnableToOpen(path);
        return false;
    }
    return true;
}

bool CScannerCalibration::SetSpecialCalibrationCoeff(
    std::int32_t index, std::int32_t pixelClock,
    const std::vector<ScannerCoefficient>& coefficients) {
    if (m_dummy) {
        // A dummy accepts every index, but stores only those inside the table.
        if (index >= 0 && index < kSpeedCount)
            m_dummyStored[static_cast<std::size_t>(index)] = {pixelClock, coefficients};
        return true;
    }
    if (index < 0 || index >= kSpeedCount)
        return false;
    Variant& first = m_speeds[static_cast<std::size_t>(index)].variants[0];
    // An empty list removes the correction: the log no longer names a file for this axis, while
    // the coefficient file itself is left on disk.
    if (coefficients.empty()) {
        first.name = kNone;
        return rewriteLogFile();
    }
    // Never store what cannot be read: the log would name a file refused on every reading.
    const std::string text = coefficientFileText(m_limits.axis, index, pixelClock, coefficients);
    if (!coefficientsReadBack(text, coefficients.size())) {
        if (m_report)
            m_report("coefficient has a wrong value\n");
        return false;
    }
    // The name has to be in m_speeds before the log is rewritten, because rewriteLogFile takes it
    // from there.
    first.name = NewCoefficientFileName(m_limits.axis, index);
    if (!rewriteLogFile())
        return false;
    const std::filesystem::path path = WritePath(first.name);
    if (!platform::writeFileAtomically(path, text).ok()) {
        reportUnableToOpen(path);
        return false;
    }
    return true;
}

bool CScannerCalibration::SetSpecialCalibrationCoeff2DSP(
    std::int32_t index, const std::vector<ScannerCoefficient>& coefficients) {
    // Sends the coefficients for immediate use and stores nothing: the files and the speed table
    // stay as they are, so the next start loads the earlier correction again.
    Records records = BaseRecords(index);
    for (std::size_t k = 0; k < coefficients.size() && k < kMaxHarmonics; ++k) {
        // Negative amplitudes and NaN are refused along with 0. Since the download comes after the
        // loop, one bad value means that nothing is sent.
        if (!(coefficients[k].amplitude > 0.0)) {
            if (m_report)
                m_report("coefficient has a wrong value\n");
            return false;
        }
        (void)AddCoefficient(records, k, coefficients[k]);
    }
    download(records);
    return true;
}

bool CScannerCalibration::GetCalibrationTable(std::size_t room,
                                              std::vector<ScannerCoefficient>& entries) const {
    entries.clear();
    if (m_dummy)
        return true;
    // The file is read again rather than taken from m_response, so the answer shows what is on
    // disk now and not what was loaded at start.
    const std::filesystem::path path = ReadPath(std::string("FRGA") + m_limits.axis + ".BIN");
    const auto lines = readLines(path);
    if (!lines) {
        reportUnableToOpen(path);
        return false;
    }
    // Reading stops quietly when the room is used up, so a longer table is returned shortened and
    // still counts as success. A zero amplitude among the groups read refuses the table, although
    // the start-up reading accepts it.
    Groups groups = readGroups(*lines, 1, room, true);
    if (groups.zeroAmplitude) {
        reportWrongValue(path);
        return false;
    }
    entries = std::move(groups.values);
    return true;
}

} // namespace mavik
