// The collimator optimisation data.
#include <hardware-control/devices/collimator/collimator_optimisation_data.h>

#include <charconv>
#include <cmath>

namespace mavik {

namespace {

// Turns the text of the optimisation file into one record per objective, with tables that hold a
// line value and a band value for each whole wavelength. LoadCollimatorOptimisation looks up the
// section named after the objective's id, has its lines parsed into entries and interpolates
// linearly between neighbouring entries. LineValue, BandValue and BandMean then read the tables
// and return nothing outside the range from first up to, but not including, last. An objective
// without a section is skipped, whereas a section with unusable data ends the whole load.
constexpr std::size_t kShortestPotentialId = 6;

// The lines are views into text, which must outlive them. "a\r\n\nb\n" gives "a", "" and "b":
// empty lines are kept, but a final line break adds none.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool isSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t';
}

// The fields of a data line; missing ones are 0, unreadable ones too.
CollimatorOptimisationRecord::Entry parseEntry(std::string_view line) {
    std::string_view fields[3];
    std::size_t at = 0;
    for (auto& field : fields) {
        // A run of separators counts as one, so a column can't be left empty: "488, 1.5,0.2" gives
        // 488, 1.5 and 0.2, while "488,,0.2" puts 0.2 into line and leaves band at 0.
        while (at < line.size() && isSeparator(line[at]))
            ++at;
        std::size_t end = at;
        while (end < line.size() && !isSeparator(line[end]))
            ++end;
        field = line.substr(at, end - at);
        at = end;
    }
    auto number = [](std::string_view text) {
        // std::from_chars doesn't accept a leading plus sign, so it is taken off first.
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        double value = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // std::from_chars also accepts "inf" and "nan"; these become 0 here so that they can't
        // spread through the interpolation. Text after a valid number is ignored.
        return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
    };
    CollimatorOptimisationRecord::Entry entry;
    std::string_view w = fields[0];
    if (!w.empty() && w.front() == '+')
        w.remove_prefix(1);
    (void)std::from_chars(w.data(), w.data() + w.size(), entry.wavelength);
    entry.line = number(fields[1]);
    entry.band = number(fields[2]);
    return entry;
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

std::optional<double> CollimatorOptimisationRecord::LineValue(std::int32_t w) const {
    // last itself is excluded, as the tables end one short of it: with entries from 400 to 700,
    // 699 has a value and 700 has none. The check for negative w must precede the cast to an
    // unsigned index.
    if (w < first || w >= last || w < 0 || static_cast<std::size_t>(w) >= lineTable.size())
        return std::nullopt;
    return lineTable[static_cast<std::size_t>(w)];
}

std::optional<double> CollimatorOptimisationRecord::BandValue(std::int32_t w) const {
    if (w < first || w >= last || w < 0 || static_cast<std::size_t>(w) >= bandTable.size())
        return std::nullopt;
    return bandTable[static_cast<std::size_t>(w)];
}

std::optional<double> CollimatorOptimisationRecord::BandMean(std::int32_t lower,
                                                             std::int32_t upper) const {
    // Checking both ends is enough, since every wavelength between two covered ones is covered
    // too. The band is half open: 500 to 503 averages the values at 500, 501 and 502 and divides
    // by 3.
    if (lower >= upper || !BandValue(lower) || !BandValue(upper - 1))
        return std::nullopt;
    double sum = 0.0;
    for (std::int32_t k = lower; k < upper; ++k)
        sum += bandTable[static_cast<std::size_t>(k)];
    return sum / (upper - lower);
}

std::optional<std::vector<CollimatorOptimisationRecord::Entry>>
ReadOptimisationSection(std::string_view text, std::string_view sectionText) {
    const auto lines = linesOf(text);
    std::size_t i = 0;
    // The name may stand anywhere in a line; the brackets in sectionText keep an id from matching
    // as part of a longer one.
    while (i < lines.size() && lines[i].find(sectionText) == std::string_view::npos)
        ++i;
    if (i == lines.size())
        return std::nullopt;
    std::vector<CollimatorOptimisationRecord::Entry> entries;
    // The section runs to the next line containing "[" or to the end of the text. A section that
    // is there but has no data gives an empty list, unlike a missing one, which gives nothing.
    for (++i; i < lines.size() && lines[i].find('[') == std::string_view::npos; ++i)
        if (!isBlank(lines[i]))
            entries.push_back(parseEntry(lines[i]));
    return entries;
}

CollimatorOptimisationLoad
LoadCollimatorOptimisation(std::string_view text,
                           const std::vector<std::optional<ObjectiveOptics>>& objectives,
                           const std::function<void(std::string_view)>& report) {
    CollimatorOptimisationLoad load;
    // Records finished before the failure stay in the returned load; only ok tells the caller that
    // the rest is missing.
    auto fail = [&](std::string_view message) {
        if (report)
            report(message);
        load.ok = false;
        return load;
    };
    for (const auto& objective : objectives) {
        if (!objective) {
            if (report)
                report("No pointer to objective data");
            continue;
        }
        if (objective->potentialId.size() < kShortestPotentialId)
            continue;
        CollimatorOptimisationRecord record;
        record.section = "[" + objective->potentialId + "]";
        auto entries = ReadOptimisationSection(text, record.section);
        if (!entries)
            continue;
        // Interpolation needs two entries at least.
        if (entries->size() < 2)
            return fail("No base data for collimator optimization");
        record.entries = std::move(*entries);
        record.first = record.entries.front().wavelength;
        record.last = record.entries.back().wavelength;
        // Wavelengths index the tables: negative or absurdly long ones are corrupt data. The
        // span is taken in 64 bits, as any two longs may stand in the file.
        if (std::int64_t{record.last} - record.first < 1 || record.first < 0 ||
            record.last > kLongestOptimisationWavelength)
            return fail("Base data for collimator optimization corrupt");
        // Indexed directly by wavelength, so the elements below first exist but stay 0 and are
        // kept from callers by the range check in LineValue and BandValue.
        record.lineTable.assign(static_cast<std::size_t>(record.last), 0.0);
        record.bandTable.assign(static_cast<std::size_t>(record.last), 0.0);
        for (std::size_t e = 0; e + 1 < record.entries.size(); ++e) {
            const auto& from = record.entries[e];
            const auto& to = record.entries[e + 1];
            // Pairs that don't ascend are passed over, which also keeps span above zero for the
            // division below. Wavelengths covered by no ascending pair keep the value 0.
            if (!(from.wavelength < to.wavelength) || from.wavelength < 0)
                continue;
            const double span = to.wavelength - from.wavelength;
            for (std::int32_t k = from.wavelength; k < to.wavelength && k < record.last; ++k) {
                const double t = (k - from.wavelength) / span;
                record.lineTable[static_cast<std::size_t>(k)] =
                    from.line + t * (to.line - from.line);
                record.bandTable[static_cast<std::size_t>(k)] =
                    from.band + t * (to.band - from.band);
            }
        }
        load.records.push_back(std::move(record));
    }
    return load;
}

} // namespace mavik
