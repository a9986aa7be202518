/*
 * Converts single curves to JCAMP-DX text and such text back into a data set. Export runs from
 * WriteJcampFile through FormatJcampFile, then through the code page conversion to
 * WriteFileReplacing. ImportJcamp finds the correlation and the count-rate block by their data
 * type lines and lets ReadXYBlock collect the pairs. The scales mirror each other: lag times are
 * multiplied by 1000 on the way out and by 0.001 on the way in, count rates divided and multiplied
 * by 1000. A change to one side has to be made to the other as well.
 */
#include <data-server/correlation/files/jcamp_file.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/files/fcs_data_file.h>
#include <data-server/correlation/model/fcs_beam_path.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_entries.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/model/fcs_sample_carrier.h>

#include <platform/base/cformat.h>
#include <platform/base/codepage.h>
#include <platform/base/oledate.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ostra {

namespace {

// Lag times up to this count as zero. Export puts a zero point before a curve that starts above
// it, and import drops leading points that do not exceed it.
constexpr double kMinLag = 1e-10;

void line(std::string& text, std::string_view content) {
    text += content;
    text += "\r\n";
}

bool startsWith(std::string_view text, std::string_view word) {
    return text.substr(0, word.size()) == word;
}

// The line at `at` (without its break) and where the next one starts; a line ends with CR,
// LF, CR LF or LF CR.
std::string_view lineAt(std::string_view text, std::size_t at, std::size_t& next) {
    // The position must not lie beyond the end of the text, or substr would throw. Inside the text
    // the next position is always greater, so loops over the lines come to an end.
    std::size_t end = at;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
        ++end;
    next = end;
    if (next < text.size()) {
        const char first = text[next++];
        // Only two different break characters form one break. In "a", CR, LF, "b" the next line
        // starts at 3; after "a", LF, LF it starts at 2 and is an empty line.
        if (next < text.size() && (text[next] == '\r' || text[next] == '\n') && text[next] != first)
            ++next;
    }
    return text.substr(at, end - at);
}

// "%lf, %lf" at the start of a line.
bool readPair(std::string_view text, double& x, double& y) {
    // strtod needs a closing zero byte, which a piece of a larger text lacks; the cut at 200
    // characters limits what is copied per line.
    const std::string copy(text.substr(0, 200));
    char* end = nullptr;
    x = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str())
        return false;
    const char* at = end;
    while (*at == ' ' || *at == '\t')
        ++at;
    if (*at != ',')
        return false;
    ++at;
    char* endY = nullptr;
    y = std::strtod(at, &endY);
    // strtod also accepts "inf" and "nan", which are refused here. Text behind the second number
    // is ignored.
    return endY != at && std::isfinite(x) && std::isfinite(y);
}

// "%ld<sep>%ld<sep>%ld" behind `key`.
bool readTriple(std::string_view text, std::string_view key, char separator, long (&v)[3]) {
    // The first occurrence of the key counts, wherever it stands. On failure some of the three
    // values may already be set.
    const auto at = text.find(key);
    if (at == std::string_view::npos)
        return false;
    std::size_t next = 0;
    const std::string value(lineAt(text, at + key.size(), next).substr(0, 64));
    const char* p = value.c_str();
    for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        // Base 10 is given explicitly so that a leading zero, as in "08", is not taken for octal.
        // "24/03/07" gives 24, 3 and 7; the range is left to the caller.
        v[i] = std::strtol(p, &end, 10);
        if (end == p)
            return false;
        p = end;
        if (i < 2) {
            if (*p != separator)
                return false;
            ++p;
        }
    }
    return true;
}

} // namespace

// A repeat of -1 selects the average. The text is replaced only after the correlation, its
// parameters and the carrier have been found, so a refused call leaves it as it was.
bool FormatJcampFile(CFcsDataContainer& container, std::int32_t index, std::int32_t repeat,
                     std::string& text) {
    std::int32_t position = 0, kinetics = 0, correlation = 0;
    CFcsDataSet* data = container.LocateCorrelation(index, position, kinetics, correlation);
    if (!data) {
        (void)ReportInternalError(StringId::kFcsInvalidWriteParameter);
        return false;
    }
    CFcsMeasureParameters* method = data->GetMeasureParameters();
    CFcsSampleCarrier* carrier = method ? method->GetSampleCarrierObject() : nullptr;
    if (!method || !carrier)
        return ReportLowMemory();
    const FcsMethodValues& held = method->Held();

    std::vector<double> values, times, rates, rateTimes;
    const std::int32_t n =
        container.GetCurve(FcsCurveKind::Correlation, index, repeat, 0, values, times);
    // Stays 0 when the second channel's number is above 0 or no count-rate channel belongs to the
    // correlation; the block at the end then holds a single zero point.
    std::int32_t m = 0;
    if (container.GetActiveCorrelationChannelB(index, 0) <= 0) {
        const std::int32_t channel = container.GetCountRateChannelIndexOfCorrelation(index, 0);
        if (channel >= 0)
            m = container.GetCurve(FcsCurveKind::CountRate, index, repeat, channel, rates,
                                   rateTimes);
    }
    // Only a curve without correlation values but with at least two count rates is written as a
    // pure count-rate file. With neither, the correlation block is still there, with NPOINTS=0.
    const bool correlogram = !(n == 0 && m >= 2);

    text.clear();
    const platform::CalendarTime date = platform::calendarFromOleDate(held.measureDateTime);
    line(text, "##TITLE=");
    line(text, "##JCAMP-DX=4.24");
    line(text, "##ORIGIN=HALMO Mirovane2 Version 2.50.000");
    // Year first and with two digits: 7 March 2024 becomes 24/03/07. ReadJcampDate relies on this
    // order and puts the century back.
    line(text, platform::formatC("##DATE=%02ld/%02ld/%02ld", long(date.year % 100),
                                 long(date.month), long(date.day)));
    line(text, platform::formatC("##TIME=%02ld:%02ld:%02ld", long(date.hour), long(date.minute),
                                 long(date.second)));
    line(text, correlogram ? kJcampCorrelogram : kJcampCountRates);
    line(text, "User=" + std::string(held.measureUser.View()));
    line(text, "Project=" + std::string(held.methodName.View()));
    line(text, "ExperimentGroup=" + std::string(held.measureTask.View()));
    line(text, platform::formatC("SerialNo=%ld", long(correlation)));
    const std::int32_t row = container.GetPositionRow(index);
    const std::int32_t column = container.GetPositionColumn(index);
    using Length = CFcsSampleCarrier::Length;
    if (row >= 0 && column >= 0) {
        // Row 2 and column 4 on a carrier of 8 rows and 12 columns give C-5/H-12: this well, then
        // the last one.
        line(text,
             platform::formatC("SamplePosition=%c-%ld/%c-%ld", char('A' + row), long(column + 1),
                               char('A' + carrier->HeldRows() - 1), long(carrier->HeldColumns())));
        // The lengths are turned into millimetres: column 4 with a gap of 0.009 and a reference of
        // 0.014 gives 0.05, written as 50.000 mm.
        line(text, platform::formatC("SamplePositionX=%.3lf mm",
                                     (column * carrier->HeldLength(Length::ColumnGap) +
                                      carrier->HeldLength(Length::ReferenceX)) *
                                         1000.0));
        line(text, platform::formatC("SamplePositionY=%.3lf mm",
                                     (row * carrier->HeldLength(Length::RowGap) +
                                      carrier->HeldLength(Length::ReferenceY)) *
                                         1000.0));
    } else {
        // Without a row and column the position comes from the container itself, and there is no
        // SamplePosition line.
        line(text,
             platform::formatC("SamplePositionX=%.3lf mm", container.GetPositionX(index) * 1000.0));
        line(text,
             platform::formatC("SamplePositionY=%.3lf mm", container.GetPositionY(index) * 1000.0));
    }
    CSafeString label;
    (void)container.GetCorrelationName(index, label);
    std::string comment = "Comment=" + std::string(label.View());
    if (!label.View().empty())
        comment += ",";
    comment += held.measureSampleComment.View();
    line(text, comment);
    // Repeats are counted from 1 in the file, so the third of five is 3/5; the average, -1,
    // becomes 0/5.
    line(text, platform::formatC("Repeat=%ld/%ld", long(repeat < 0 ? 0 : repeat + 1),
                                 long(data->GetRepeats())));
    if (correlogram) {
        line(text, platform::formatC("##NPOINTS=%ld", long(n)));
        line(text, "##XYPOINTS=(XY..XY)");
        // The count is tested first, since an empty curve has no times[0].
        if (n > 0 && times[0] > kMinLag)
            line(text, platform::formatC("%.4lf, %.6lf", 0.0, 0.0));
        for (std::int32_t i = 0; i < n; ++i)
            line(text, platform::formatC("%.4lf, %.6lf", times[std::size_t(i)] * 1000.0,
                                         values[std::size_t(i)]));
        // Names the block that follows. A file without correlation values has had this line
        // further up, in place of the correlogram's.
        line(text, kJcampCountRates);
    }
    // A spacing needs two points. It is the mean one: five points from 2.0 to 4.0 give 2.0 / 4 =
    // 0.5.
    if (m >= 2) {
        line(text, platform::formatC("##NPOINTS=%ld", long(m)));
        line(text,
             platform::formatC("##DELTAX=%.6lf",
                               (rateTimes[std::size_t(m - 1)] - rateTimes[0]) / double(m - 1)));
        line(text, "##XYPOINTS=(XY..XY)");
        // Times are written relative to the first one, so the block starts at 0.
        for (std::int32_t i = 0; i < m; ++i)
            line(text, platform::formatC("%.6lf, %.6lf", rateTimes[std::size_t(i)] - rateTimes[0],
                                         rates[std::size_t(i)] / 1000.0));
    } else {
        // Keeps the block readable when there are no rates: ReadXYBlock finds one point of 0 and 0
        // in it.
        line(text, "##NPOINTS=1");
        line(text, platform::formatC("##DELTAX=%.6lf", 0.0));
        line(text, "##XYPOINTS=(XY..XY)");
        line(text, platform::formatC("%.6lf, %.6lf", 0.0, 0.0));
    }
    return true;
}

// With `told` given, a text that does not fit the code page is reported once for all calls that
// share the flag; without it, once per file.
bool WriteJcampFile(CFcsDataContainer& container, std::int32_t index, std::int32_t repeat,
                    const std::string& path, bool* told) {
    std::string text;
    if (!FormatJcampFile(container, index, repeat, text))
        return false;
    std::string file = platform::utf8ToCp1252(text);
    // Converting to the code page and back shows whether a character was lost. Once the user has
    // been told, this comparison is skipped.
    if ((!told || !*told) && platform::cp1252ToUtf8(file) != text) {
        // The first line that does not come back as it was.
        for (std::size_t at = 0, next = 0; at < text.size(); at = next) {
            // Without a further line feed this lands one past the end; substr cuts the piece to
            // what is there, and the loop stops.
            next = std::min(text.find('\n', at), text.size()) + 1;
            const std::string_view current = std::string_view(text).substr(at, next - at);
            if (platform::cp1252ToUtf8(platform::utf8ToCp1252(current)) != current) {
                ReportUnstorableText(path, current.substr(0, current.find_first_of("\r\n")));
                break;
            }
        }
        if (told)
            *told = true;
    }
    file += '\0';
    return WriteFileReplacing(path, file);
}

// `start` is the position of the data type line. Points are collected from the XYPOINTS label up
// to the next line that begins with "#"; lines that hold no pair are passed over. x and y always
// have the same length, and finding no point at all is a failure.
bool ReadXYBlock(std::string_view text, std::size_t start, double xScale, double yScale,
                 JcampPoints& points) {
    points = {};
    std::size_t at = start, next = 0;
    (void)lineAt(text, at, next); // the line that names the block
    at = next;
    bool data = false;
    while (at < text.size()) {
        const std::string_view current = lineAt(text, at, next);
        at = next;
        if (!data) {
            // The announced count is not used; the number of points is what the lines really
            // deliver.
            if (startsWith(current, "##NPOINTS="))
                continue;
            if (startsWith(current, "##XYPOINTS=(XY..XY)")) {
                data = true;
                continue;
            }
            // A second data type before any XYPOINTS means this block has no data; going on would
            // take the points of the next block for it.
            if (startsWith(current, "##DATA TYPE"))
                return false;
            continue;
        }
        if (startsWith(current, "#"))
            break;
        double x = 0, y = 0;
        if (readPair(current, x, y)) {
            points.x.push_back(x * xScale);
            points.y.push_back(y * yScale);
        }
    }
    return !points.x.empty();
}

// Gives 0.0 when the date is missing or when a field of date or time is out of range. A missing
// time alone means midnight.
double ReadJcampDate(std::string_view text) {
    long date[3] = {};
    if (!readTriple(text, "##DATE=", '/', date))
        return 0.0;
    long time[3] = {};
    if (!readTriple(text, "##TIME=", ':', time))
        time[0] = time[1] = time[2] = 0;
    // The fields are checked before anything is computed from them: they may be any number.
    if (date[0] < 0 || date[0] > 99 || date[1] < 1 || date[1] > 12 || date[2] < 1 || date[2] > 31 ||
        time[0] < 0 || time[0] > 23 || time[1] < 0 || time[1] > 59 || time[2] < 0 || time[2] > 59)
        return 0.0;
    platform::CalendarTime calendar;
    // Two digits above 79 belong to the 1900s: 80 is 1980, while 79 is 2079 and 24 is 2024.
    calendar.year = int(date[0] > 79 ? 1900 + date[0] : 2000 + date[0]);
    calendar.month = int(date[1]);
    calendar.day = int(date[2]);
    calendar.hour = int(time[0]);
    calendar.minute = int(time[1]);
    calendar.second = int(time[2]);
    return platform::oleDateFromCalendar(calendar);
}

// Fills data set `set`, which must already exist; Open adds one for each JCAMP-DX file. The two
// blocks are independent: one without points is reported and the other is still tried, and one of
// them is enough for success. A curve without a positive lag time or a failure to store ends the
// import at once.
bool ImportJcamp(CFcsDataContainer& container, std::int32_t set, const std::string& path,
                 std::string_view text) {
    const double date = ReadJcampDate(text);
    bool found = false;
    if (const auto at = text.find(kJcampCorrelogram); at != std::string_view::npos) {
        JcampPoints points;
        if (!ReadXYBlock(text, at, 0.001, 1.0, points)) {
            (void)ReportError(ErrorCode::kUserInput | StringId::kFcsNoCorrelationData,
                              path.c_str());
        } else {
            // Only leading points are dropped. Lag times of 0, 0.0002 and 0.0004 in the file give
            // first = 1 and leave two points.
            std::size_t first = 0;
            while (first < points.x.size() && points.x[first] <= kMinLag)
                ++first;
            if (first == points.x.size()) {
                // No lag time above 0: nothing of the curve could be shown. Said with the line
                // of the block, and the file is not opened.
                const std::string_view before = text.substr(0, text.find("##XYPOINTS", at));
                const auto line = long(std::count(before.begin(), before.end(), '\n') + 1);
                (void)ReportError(ErrorCode::kUserInput | StringId::kFcsNoPositiveLagTime,
                                  path.c_str(), line, long(points.x.size()));
                return false;
            }
            const auto count = std::int32_t(points.x.size() - first);
            if (!container.AllocateBuffers(set, std::max(count, 1), -1, -1, -1))
                return ReportLowMemory();
            // Both arrays start at the same offset, so each value keeps its lag time.
            if (count > 0 && container.SetCorrelationArray(set, 0, 0, 0, 0, points.x.data() + first,
                                                           points.y.data() + first, count) != count)
                return false;
            CFcsDataSet* data = container.GetDataSet(set);
            CFcsMeasureParameters* method = data ? data->GetMeasureParameters() : nullptr;
            if (!method)
                return ReportLowMemory();
            // State 2 is what ExportJcamp asks for, so an imported curve can be exported again.
            if (!container.SetCorrelationDataState(set, 0, 0, 0, 0, 2) ||
                !container.SetMeasureDateInSet(set, 0, 0, 0, 0, date))
                return false;
            // One auto-correlation of channel 1, seen by the beam path's one detector.
            method->PutEntryCount<CFcsCorrelationEntry>(1);
            method->PutEntryInteger<CFcsCorrelationEntry>(0, 0, 1);
            CFcsBeamPath* beamPath = method->GetBeamPathObject();
            if (!beamPath || !beamPath->SetHeldEntryCount<CFcsDetectorEntry>(1))
                return ReportLowMemory();
            found = true;
        }
    }
    if (const auto at = text.find(kJcampCountRates); at != std::string_view::npos) {
        JcampPoints points;
        if (!ReadXYBlock(text, at, 1.0, 1000.0, points)) {
            (void)ReportError(ErrorCode::kUserInput | StringId::kFcsNoCountRateData, path.c_str());
        } else {
            const auto count = std::int32_t(points.x.size());
            if (!container.AllocateBuffers(set, -1, count, -1, -1) ||
                container.SetCountRateArray(set, 0, 0, 0, 0, points.x.data(), points.y.data(),
                                            count) != count)
                return ReportLowMemory();
            found = true;
        }
    }
    return found;
}

// Only the part behind the last separator is split, so a dot in a folder name is not taken for the
// start of an extension.
std::string MakeNumberedName(const std::string& path, std::int32_t n, std::int32_t count) {
    const auto separator = path.find_last_of("\\/:");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::string folder = path.substr(0, nameStart);
    std::string name = path.substr(nameStart);
    std::string extension;
    // The last dot counts: "a.b.dx" is split into "a.b" and ".dx".
    if (const auto dot = name.rfind('.'); dot != std::string::npos) {
        extension = name.substr(dot);
        name.resize(dot);
    }
    if (count > 1000) {
        const int width = int(std::log2(double(count) + 1.0) * std::log10(2.0));
        name += platform::formatC("%0*ld", width, long(n));
    } else if (!extension.empty()) {
        // There are at most 1000 files here, so n ends at 999 and three digits hold it. "run.dx"
        // with n = 7 becomes "run007.dx".
        name += platform::formatC("%03ld", long(n));
    } else {
        // A name without an extension gets the number as one: "run" becomes "run.007".
        extension = platform::formatC(".%03ld", long(n));
    }
    return folder + name + extension;
}

} // namespace ostra
