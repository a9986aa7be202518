// The header and the fit results of a report block, each a list of labelled lines.
#include <data-server/correlation/presentation/fcs_report_texts.h>

#include <data-server/core/ostra_exception.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_beam_path.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_entries.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/presentation/fcs_curve_facts.h>
#include <data-server/correlation/presentation/fcs_table_dialog_bar.h>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <optional>
#include <vector>

namespace ostra {

namespace {

// Report lines are short: a value longer than the buffer is cut, never overrun.
[[gnu::format(printf, 1, 2)]] std::string FcsReportTextsPrinted(const char* format, ...) {
    // Holds at most 255 characters plus the terminating zero. Callers that join several pieces
    // format each one separately, so the limit applies to a piece and not to the joined line.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// An id without a text yields an empty label, so the line is still written with its value.
std::string Label(std::uint32_t id) {
    const char* text = FindResourceText(id);
    return text ? text : "";
}

std::string Text(const CSafeString& text) {
    return std::string(text.View());
}

// Date and time in the user's locale; empty for no date.
std::string LocalDateTime(double oleDate) {
    // Zero stands for "no date", and a non-finite number cannot be converted; both leave the value
    // empty while the label stays.
    if (oleDate == 0.0 || !std::isfinite(oleDate))
        return {};
    return QLocale().toString(FcsLocalDateTime(oleDate), QLocale::ShortFormat).toStdString();
}

// Joins what `part` returns for each entry with ", ". `part` gets the position counted from 1 and
// may return nullopt to drop an entry together with its separator. Positions are not renumbered:
// if the second of three detectors is dropped, the result still names Ch1 and Ch3.
template <class Entry, class Part>
std::string Joined(const CFcsElementArray<Entry>& entries, Part part) {
    std::string joined;
    for (std::int32_t i = 0; i < entries.GetCount(); ++i) {
        const std::optional<std::string> piece = part(i + 1, *entries.GetAt(i));
        if (!piece)
            continue;
        if (!joined.empty())
            joined += ", ";
        joined += *piece;
    }
    return joined;
}

struct Line {
    std::string label;
    std::string value;
};

// Counts with size(), the same measure AppendLabelledLine pads by, so the two agree on where the
// value column lies.
std::size_t LongestLabel(const std::vector<Line>& lines) {
    std::size_t longest = 0;
    for (const Line& line : lines)
        longest = std::max(longest, line.label.size());
    return longest;
}

// Turns the false of AppendLabelledLine into an exception, so that the formatters can write line
// after line and handle failure in their one catch block.
bool Append(std::string& text, std::size_t indent, const Line& line, std::size_t width) {
    if (!AppendLabelledLine(text, indent, line.label, width, line.value))
        throw CLowOnMemoryError();
    return true;
}

// Limits the excitation power lines of the header. Lasers not in use are skipped before they
// count.
constexpr std::size_t kMaxPowerLines = 10;

} // namespace

bool AppendLabelledLine(std::string& text, std::size_t indent, std::string_view label,
                        std::size_t width, std::string_view value) {
    try {
        // The line is built apart and added to `text` in one step at the end, so a failed
        // allocation leaves `text` as it was.
        std::string line(indent, ' ');
        line += label;
        // Pads up to indent + width. With indent 4, width 10 and a label of 5 characters the line
        // is 9 long, gets 5 blanks, and the value starts at column 14. A label longer than the
        // width is not cut; its value follows directly, further right.
        if (line.size() < indent + width)
            line.append(indent + width - line.size(), ' ');
        const std::size_t column = line.size();
        for (std::size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            // CR LF, a lone CR and a lone LF each count as one break and are written as CR LF. The
            // continuation is indented to the value column, so a comment of several lines stays a
            // block beside its label.
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                    ++i;
                line += "\r\n";
                line.append(column, ' ');
            } else {
                line += c;
            }
        }
        line += "\r\n";
        text += line;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Collects the values of the full header first and then writes either all of them or the four
// lines of the standard form. Returns false with an empty text when the curve has no measurement
// parameters. The table bar's settings are not consulted here; its presence alone decides whether
// the standard form gets a header.
bool FormatMeasurementHeader(CFcsDataContainer& data, const CFcsTableDialogBar* bar, bool full,
                             std::int32_t index, std::int32_t repeat, std::string& text) {
    text.clear();
    try {
        CFcsMeasureParameters* method = data.GetMeasureParameters(index);
        if (!method)
            return false;
        const FcsMethodValues& v = method->Held();
        const CFcsBeamPath* path = method->HeldBeamPath();
        const auto line = [](std::uint32_t id, std::string value) {
            return Line{Label(id), std::move(value)};
        };
        namespace S = StringId;
        const Line task = line(S::kFcsReportTaskLabel, Text(v.measureTask));
        const Line comment = line(S::kFcsReportSampleCommentLabel, Text(v.measureSampleComment));
        const Line measured =
            line(S::kFcsReportMeasuredLabel, LocalDateTime(data.GetMeasureDate(index, repeat)));
        const Line methodName = line(S::kFcsReportMethodLabel, Text(v.methodName));

        // The beam path's lines, empty without one.
        std::string name, channels, splitters, filters, pinholes, transmission;
        // Without a beam path these strings and the power list stay empty: the full form then
        // prints the path's labels with no values, and no power lines.
        std::vector<Line> powers;
        if (path) {
            name = Text(path->HeldName());
            channels = Joined(path->Detectors(), [](std::int32_t j, const CFcsDetectorEntry& e) {
                return std::optional(FcsReportTextsPrinted("Ch%ld: ", long(j)) + Text(e.name));
            });
            splitters =
                Joined(path->BeamSplitters(), [](std::int32_t, const CFcsBeamSplitterEntry& e) {
                    return e.filter.View().empty() ? std::nullopt : std::optional(Text(e.filter));
                });
            // Unlike splitters and pinholes, a detector without a filter name is kept, so each
            // channel appears in the list.
            filters = Joined(path->Detectors(), [](std::int32_t j, const CFcsDetectorEntry& e) {
                return std::optional(
                    FcsReportTextsPrinted("Ch%ld: %s", long(j), Text(e.filterName).c_str()));
            });
            // The diameter is held in metres: 0.00007 prints as 70 µm. A diameter of zero or less
            // drops the channel from the list.
            pinholes = Joined(path->Detectors(), [](std::int32_t j, const CFcsDetectorEntry& e) {
                return e.pinholeDiameter > 0
                           ? std::optional(FcsReportTextsPrinted("Ch%ld: %.0lf \xC2\xB5m", long(j),
                                                                 e.pinholeDiameter * 1e6))
                           : std::nullopt;
            });
            // Lists the attenuators marked for acquisition. Shares below 1 % get one decimal, as
            // they would otherwise round to 0 or 1: 0.005 prints as "0.5 %", 0.25 as "25 %". The
            // wavelength goes from metres to nanometres.
            transmission =
                Joined(path->Attenuators(), [](std::int32_t, const CFcsAttenuatorEntry& e) {
                    return e.acquire ? std::optional(FcsReportTextsPrinted(
                                           "%.0lf nm: %.*lf %%", e.wavelength * 1e9,
                                           e.relativePower < 0.01 ? 1 : 0, e.relativePower * 100))
                                     : std::nullopt;
                });
            // The lasers come from the method and not from the beam path, yet they are listed when
            // there is a path.
            const CFcsElementArray<CFcsLaserEntry>& lasers = method->Lasers();
            for (std::int32_t k = 0; k < lasers.GetCount() && powers.size() < kMaxPowerLines; ++k) {
                const CFcsLaserEntry& laser = *lasers.GetAt(k);
                if (!laser.inUse)
                    continue;
                // One line per laser in use, with its name as part of the label. A relative power
                // of 0.5 and a power of 0.03 W print as "50 % of 30.0 mW".
                powers.push_back(
                    {Label(S::kFcsReportExcitationPowerLabel) + " " + Text(laser.name),
                     FcsReportTextsPrinted("%.0lf %% of %.1lf mW", laser.relativePower * 100,
                                           laser.power * 1000)});
            }
        }
        // In the full form's order; "in" lines are indented under the "out" ones.
        struct Placed {
            Line line;
            bool in;
        };
        // The order here is the print order. The standard form does not read this list for its
        // lines but uses the named Line objects above, which are copied in, so a change to one of
        // those shows in both forms.
        std::vector<Placed> all{
            {task, false},
            {comment, true},
            {measured, true},
            {line(S::kFcsReportUserLabel, Text(v.measureUser)), true},
            {methodName, false},
            {line(S::kFcsReportMethodCommentLabel, Text(v.methodComment)), true},
            {line(S::kFcsReportModifiedLabel, LocalDateTime(v.methodDateTime)), true},
            {line(S::kFcsReportCategoryLabel, Text(v.methodCategory)), true},
            {line(S::kFcsReportBeamPathLabel, name), false},
            {line(S::kFcsReportChannelNameLabel, channels), true},
            {line(S::kFcsReportBeamSplittersLabel, splitters), true},
            {line(S::kFcsReportEmissionFilterLabel, filters), true},
            {line(S::kFcsReportPinholeDiameterLabel, pinholes), false},
            {line(S::kFcsReportTransmissionLabel, transmission), false},
        };
        // The power lines go between transmission and times, which is why the times line is added
        // after this loop and not in the list above.
        for (Line& power : powers)
            all.push_back({std::move(power), false});
        all.push_back({line(S::kFcsReportTimesLabel,
                            FcsReportTextsPrinted("%.0lf s / %.0lf s / %ld", v.bleachTime,
                                                  v.measureTime, long(v.measureRepeatCount))),
                       false});
        // Taken over the full list, power lines included, even when the standard form prints four
        // of them. The value column of the standard form can therefore be wider than its own
        // labels need.
        std::size_t w = 0;
        for (const Placed& placed : all)
            w = std::max(w, placed.line.label.size());

        if (full) {
            // Both kinds of line put the value at column w + 7: an indented one at 4 + (w + 3),
            // the other at 0 + (w + 7). With a longest label of 20 that is column 27. Changing the
            // indent means changing one of the widths too.
            for (const Placed& placed : all)
                Append(text, placed.in ? 4 : 0, placed.line, placed.in ? w + 3 : w + 7);
        } else if (bar) {
            // Nothing is indented in the standard form, so w + 3 leaves at least three blanks
            // after each label.
            for (const Line* shortLine : {&task, &comment, &measured, &methodName})
                Append(text, 0, *shortLine, w + 3);
        }
        return true;
    } catch (...) {
        // Drops the lines already written, so the caller does not get half a header.
        text.clear();
        return ReportCaughtException();
    }
}

// Gathers every line as a Row with the table column that governs it, and filters at the end. The
// full report writes all rows; the standard report writes those whose column the table bar shows.
bool FormatFitResults(CFcsDataContainer& data, const CFcsTableDialogBar* bar, bool full,
                      std::int32_t index, std::int32_t repeat, std::string& text) {
    text.clear();
    // A standard report without a table bar has no results block, which counts as success with an
    // empty text. From here on the bar is non-null whenever `full` is false, and the filter at the
    // end relies on that.
    if (!full && !bar)
        return true;
    try {
        namespace S = StringId;
        using C = FcsColumn;
        // May be null here, unlike in the header: the kinetics line is then left out and the rest
        // is still written.
        CFcsMeasureParameters* method = data.GetMeasureParameters(index);
        // State 1 is a successful fit, 0 not fitted yet and 2 an unsuccessful one. Any other state
        // gives the fit line an empty value.
        const std::int32_t state = data.GetFitState(index, repeat);
        const bool fitted = state == 1;
        const std::int32_t n = data.GetFitNumberComponents(index, repeat);
        const std::string fixed = Label(S::kFcsReportFixedSuffix);
        // Parameter type 0 marks a value that was held fixed in the fit; the suffix says so behind
        // the number.
        const auto suffix = [&](std::int32_t type) { return type == 0 ? fixed : std::string(); };

        // Each line with the table column that shows it in the standard report (none: always).
        struct Row {
            Line line;
            std::optional<C> column;
        };
        const auto row = [](std::uint32_t id, std::string value, std::optional<C> column) {
            return Row{{Label(id), std::move(value)}, column};
        };
        // Turns an index from 0 into a number for the reader, so 0 prints as "1". A negative index
        // means there is none and gives an empty value.
        const auto counted = [](std::int32_t value) {
            return value >= 0 ? FcsReportTextsPrinted("%ld", long(value) + 1) : std::string();
        };
        // Rates are held in hertz: 84600 prints as "85 kHz". Zero, negative and NaN all fail the
        // comparison and give an empty value.
        const auto kiloHertz = [](double value) {
            return value > 0 ? FcsReportTextsPrinted("%.0lf kHz", value * 0.001) : std::string();
        };

        std::vector<Row> rows;
        rows.push_back(
            row(S::kFcsReportCarrierLabel, counted(data.GetDataSetIndex(index)), C::Carrier));
        const std::int32_t cell = data.GetPositionCell(index);
        const std::int32_t chamberRow = data.GetPositionRow(index);
        const std::int32_t chamberColumn = data.GetPositionColumn(index);
        // A chamber is named when cell, row and column are all known; otherwise the line shows the
        // position list number. Either line depends on the table's Chamber column. Row 1 with
        // column 2 prints as "B/3"; from row 26 on the letters run out, so row 26 prints as
        // "27/3".
        if (cell >= 0 && chamberRow >= 0 && chamberColumn >= 0) {
            const std::string chamber =
                chamberRow < 26 ? FcsReportTextsPrinted("%c/%ld", char('A' + chamberRow),
                                                        long(chamberColumn) + 1)
                                : FcsReportTextsPrinted("%ld/%ld", long(chamberRow) + 1,
                                                        long(chamberColumn) + 1);
            rows.push_back(row(S::kFcsReportChamberLabel, chamber, C::Chamber));
        } else {
            rows.push_back(row(S::kFcsReportPositionLabel,
                               counted(data.GetPositionListIndex(index)), C::Chamber));
        }
        if (method && method->Held().kinetics)
            rows.push_back(row(S::kFcsReportKineticsLabel, counted(data.GetKineticsIndex(index)),
                               C::Kinetics));
        CSafeString name;
        rows.push_back(row(S::kFcsReportChannelLabel,
                           data.GetCorrelationName(index, name) ? Text(name) : std::string(),
                           C::CorrelationType));
        // The line is written for single repeats too, with an empty value; an average carries its
        // text.
        rows.push_back(row(S::kFcsReportResultTypeLabel,
                           data.IsAverageCorrelation(index, repeat) ? Label(S::kFcsTableAverageText)
                                                                    : std::string(),
                           C::ResultType));
        rows.push_back(row(S::kFcsReportCountsPerMoleculeLabel,
                           kiloHertz(data.GetCountsPerMolecule(index, repeat)),
                           C::CountsPerMolecule));
        rows.push_back(row(S::kFcsReportCountRateLabel,
                           kiloHertz(data.GetMeanCountRate(index, repeat)), C::CountRate));
        // Without a successful fit one line gives the reason in place of the parameters. It has no
        // table column, so the standard report writes it whatever the bar shows.
        if (!fitted) {
            const std::uint32_t stateText = state == 0   ? S::kFcsNotFittedYet
                                            : state == 2 ? S::kFcsUnsuccessfulFit
                                                         : 0;
            rows.push_back(
                row(S::kFcsReportFitLabel, stateText ? Label(stateText) : "", std::nullopt));
        } else {
            rows.push_back(row(S::kFcsReportComponentsLabel,
                               n >= 0 ? FcsReportTextsPrinted("%ld", long(n)) : std::string(),
                               C::Components));
            // Values, types and columns of all three components are read up front, whatever n is;
            // the loops below decide which are printed. Keep label, value, type and column of one
            // entry on the same component, as nothing checks that they match.
            const struct {
                std::uint32_t label;
                double value;
                std::int32_t type;
                C column;
            } times[] = {{S::kFcsReportDiffusionTime1Label,
                          data.GetFitDiffusionTime1(index, repeat),
                          data.GetFitDiffusionTime1Type(index, repeat), C::DiffusionTime1},
                         {S::kFcsReportDiffusionTime2Label,
                          data.GetFitDiffusionTime2(index, repeat),
                          data.GetFitDiffusionTime2Type(index, repeat), C::DiffusionTime2},
                         {S::kFcsReportDiffusionTime3Label,
                          data.GetFitDiffusionTime3(index, repeat),
                          data.GetFitDiffusionTime3Type(index, repeat), C::DiffusionTime3}},
              fractions[] = {{S::kFcsReportFraction1Label, data.GetFitFraction1(index, repeat),
                              data.GetFitFraction1Type(index, repeat), C::Particles1},
                             {S::kFcsReportFraction2Label, data.GetFitFraction2(index, repeat),
                              data.GetFitFraction2Type(index, repeat), C::Particles2},
                             {S::kFcsReportFraction3Label, data.GetFitFraction3(index, repeat),
                              data.GetFitFraction3Type(index, repeat), C::Particles3}};
            // Component j is listed from the first on, up to the number of components.
            for (std::int32_t j = 0; j < 3; ++j)
                if (j == 0 || n > j)
                    rows.push_back(
                        row(times[j].label,
                            n > j ? FcsReportTextsPrinted("%.0lf \xC2\xB5s", times[j].value * 1e6) +
                                        suffix(times[j].type)
                                  : std::string(),
                            times[j].column));
            // A second loop, so all times come before all fractions: with two components the order
            // is time 1, time 2, fraction 1, fraction 2. With n at 0 or below, the first line of
            // each group stands with an empty value. A fraction of 0.25 prints as "25.0 %".
            for (std::int32_t j = 0; j < 3; ++j)
                if (j == 0 || n > j)
                    rows.push_back(
                        row(fractions[j].label,
                            n > j ? FcsReportTextsPrinted("%.1lf %%", fractions[j].value * 100) +
                                        suffix(fractions[j].type)
                                  : std::string(),
                            fractions[j].column));
        }
        // A cross-correlation's particles carry both labels; that number needs no fit state.
        std::string particles;
        if (IsFcsCrossCorrelation(data, index)) {
            const double both =
                FcsCrossParticleNumber(data, index, repeat, FcsAutoCorrelationMatch::Last);
            // NaN means that no number could be worked out, and the value then stays empty.
            if (!std::isnan(both))
                particles = FcsReportTextsPrinted("%.3lf", both);
        } else if (fitted) {
            // Taken straight from the fit, so it can carry the fixed suffix; the cross-correlation
            // number is calculated and has none.
            particles = FcsReportTextsPrinted("%.3lf", data.GetFitNumberParticles(index, repeat)) +
                        suffix(data.GetFitNumberParticlesType(index, repeat));
        }
        if (fitted) {
            rows.push_back(row(S::kFcsReportParticlesLabel, particles, C::NumberParticles));
            rows.push_back(
                row(S::kFcsReportStructureLabel,
                    FcsReportTextsPrinted("%.1lf", data.GetFitStructureParam(index, repeat)) +
                        suffix(data.GetFitStructureParamType(index, repeat)),
                    C::StructureParameter));
            // The triplet values are listed when the fit used a triplet term. The fraction is held
            // as a share and the lifetime in seconds: 0.12 prints as "12 %" and 0.0000025 as "2.50
            // µs".
            if (data.GetUseTriplet(index, repeat)) {
                rows.push_back(
                    row(S::kFcsReportTripletFractionLabel,
                        FcsReportTextsPrinted("%.0lf %%",
                                              data.GetFitTripletFraction(index, repeat) * 100) +
                            suffix(data.GetFitTripletFractionType(index, repeat)),
                        C::TripletFraction));
                rows.push_back(
                    row(S::kFcsReportTripletTimeLabel,
                        FcsReportTextsPrinted("%.2lf \xC2\xB5s",
                                              data.GetFitTripletLifetime(index, repeat) * 1e6) +
                            suffix(data.GetFitTripletLifetimeType(index, repeat)),
                        C::TripletTime));
            }
        }

        // Every value starts in one column, whichever lines are written.
        static const std::vector<Line> kLabels = [] {
            // Built at the first call and kept for the life of the program, so the value column is
            // the same for every curve. It must name each label used by the rows above: a missing
            // one that is longer than the rest would push its value out of the column.
            std::vector<Line> labels;
            for (const std::uint32_t id : {S::kFcsReportCarrierLabel,
                                           S::kFcsReportChamberLabel,
                                           S::kFcsReportPositionLabel,
                                           S::kFcsReportKineticsLabel,
                                           S::kFcsReportChannelLabel,
                                           S::kFcsReportResultTypeLabel,
                                           S::kFcsReportCountsPerMoleculeLabel,
                                           S::kFcsReportCountRateLabel,
                                           S::kFcsReportFitLabel,
                                           S::kFcsReportComponentsLabel,
                                           S::kFcsReportDiffusionTime1Label,
                                           S::kFcsReportDiffusionTime2Label,
                                           S::kFcsReportDiffusionTime3Label,
                                           S::kFcsReportFraction1Label,
                                           S::kFcsReportFraction2Label,
                                           S::kFcsReportFraction3Label,
                                           S::kFcsReportParticlesLabel,
                                           S::kFcsReportStructureLabel,
                                           S::kFcsReportTripletFractionLabel,
                                           S::kFcsReportTripletTimeLabel})
                labels.push_back({Label(id), {}});
            return labels;
        }();
        // Three blanks follow the longest label. If that has 22 characters, the width is 25 and
        // values start at column 29, behind the indent of 4.
        const std::size_t width = LongestLabel(kLabels) + 3;
        // The heading is written before filtering, so it appears even when the bar shows none of
        // the columns.
        text = Label(S::kFcsReportResultsHeading) + "\r\n";
        // The order of the tests matters: `full` comes first because `bar` may be null in a full
        // report, and a row without a column must not be dereferenced.
        for (const Row& r : rows)
            if (full || !r.column || bar->IsColumnShown(*r.column) != 0)
                Append(text, 4, r.line, width);
        return true;
    } catch (...) {
        // As in the header, a failure leaves no partial text behind.
        text.clear();
        return ReportCaughtException();
    }
}

} // namespace ostra
