// The method information text.
#include <data-server/correlation/dialogs/method_info_text.h>

#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_beam_path.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <platform/base/cformat.h>
#include <platform/base/oledate.h>

#include <QDateTime>
#include <QLocale>

#include <cstdint>
#include <functional>
#include <vector>

namespace ostra {

namespace {

using platform::formatC;

// AppendColumn finds the start of the current line by its '\n', so the line end has to finish with
// that character.
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kListSeparator = ", ";
constexpr const char* kMethodInfoTextNoValue = "-";

// Characters of UTF-8 text: every byte but the continuation bytes.
std::size_t CharacterCount(std::string_view text) {
    // The micro sign is the two bytes C2 B5; B5 is a continuation byte and is skipped, so
    // "\xC2\xB5s" counts as 2 characters, not 3.
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U)
            ++n;
    return n;
}

// The pieces of `value` between its line breaks (CR LF, LF CR, a lone CR or LF each one break);
// a break at the very end gives no empty last piece.
std::vector<std::string_view> SplitLines(std::string_view value) {
    // The pieces are views into `value` and copy nothing, so they are valid only as long as its
    // text.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < value.size()) {
        const char c = value[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        pieces.push_back(value.substr(start, i - start));
        const char other = c == '\r' ? '\n' : '\r';
        // Only the opposite character completes a pair: CR LF is one break, while LF LF is two and
        // leaves an empty piece between them.
        i += (i + 1 < value.size() && value[i + 1] == other) ? 2 : 1;
        start = i;
    }
    // An empty value still gives one empty piece. The result is therefore never empty, which
    // AppendColumn needs when it takes the last piece.
    if (start < value.size() || pieces.empty())
        pieces.push_back(value.substr(start));
    return pieces;
}

// The label's padding includes the indent, so values start at column 25 whether the row is
// indented by 0 or 3, as long as the label is shorter than that. The value gets width 0 and so no
// trailing blanks.
void AppendRow(std::string& text, std::size_t indent, std::string_view label,
               std::string_view value) {
    AppendColumn(text, indent, label, kMethodInfoLabelWidth);
    AppendColumn(text, 0, value, 0);
    text += kLineEnd;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string joined;
    for (const std::string& item : items) {
        // The test looks at the text built so far, so empty items at the front would get no
        // separator; the callers here pass only items with text.
        if (!joined.empty())
            joined += kListSeparator;
        joined += item;
    }
    return joined;
}

// The "%ld" formats read a long, whose size differs from std::int32_t on some platforms; passing
// the integer directly would not match there.
long Number(std::int32_t i) {
    return static_cast<long>(i);
}

// ---- the fit table ----

using Cell = std::function<std::string(const CFcsCorrelationEntry&)>;

// A value held at its start value shows; one the fit varies shows "-".
Cell Fixed(const char* format, double CFcsCorrelationEntry::*value,
           std::int32_t CFcsCorrelationEntry::*type, double factor) {
    // Captures by value, because the cell is called after Fixed has returned; `format` is kept as
    // a pointer and must be a lasting string such as a literal. With factor 1e6 a held diffusion
    // time of 0.00005 shows as "50", and with factor 100 a fraction of 0.25 shows as "25".
    return [=](const CFcsCorrelationEntry& entry) {
        return entry.*type == 0 ? formatC(format, entry.*value * factor)
                                : std::string(kMethodInfoTextNoValue);
    };
}

// The offset turns a stored zero-based channel into one counted from 1: with offset 1, a stored 0
// shows as "1".
Cell Always(std::int32_t CFcsCorrelationEntry::*value, std::int32_t offset) {
    return [=](const CFcsCorrelationEntry& entry) {
        return formatC("%ld", Number(entry.*value + offset));
    };
}

// The number of particles of an auto-correlation (`cross` false) or the correlation amplitude
// of a cross-correlation (`cross` true): both are the same stored value.
Cell Particles(bool cross) {
    return [=](const CFcsCorrelationEntry& entry) {
        // channelB is 0 for an auto-correlation. Each correlation thus shows its value in at most
        // one of the two rows made by Particles and "-" in the other; a value the fit varies shows
        // "-" in both.
        const bool isCross = entry.channelB != 0;
        if (isCross != cross || entry.numberParticlesType != 0)
            return std::string(kMethodInfoTextNoValue);
        return formatC("%.3lf", entry.numberParticles);
    };
}

struct FitRow {
    const char* label;
    Cell cell;
};

// The order here is the order of the printed rows. Each fitted value is paired with its own type
// member, so a new row has to name both, along with the factor from the stored unit to the one in
// its label.
std::vector<FitRow> FitRows() {
    using E = CFcsCorrelationEntry;
    const char* micro = "%.0lf";
    return {
        {"Number of Components", Always(&E::numberComponents, 0)},
        {"Diff. Time 1 [\xC2\xB5s]", Fixed(micro, &E::diffusionTime1, &E::diffusionTime1Type, 1e6)},
        {"Diff. Time 2 [\xC2\xB5s]", Fixed(micro, &E::diffusionTime2, &E::diffusionTime2Type, 1e6)},
        {"Diff. Time 3 [\xC2\xB5s]", Fixed(micro, &E::diffusionTime3, &E::diffusionTime3Type, 1e6)},
        {"Fraction 1 [%]", Fixed("%.0lf", &E::fraction1, &E::fraction1Type, 100.0)},
        {"Fraction 2 [%]", Fixed("%.0lf", &E::fraction2, &E::fraction2Type, 100.0)},
        {"Fraction 3 [%]", Fixed("%.0lf", &E::fraction3, &E::fraction3Type, 100.0)},
        {"Number of Particles", Particles(false)},
        {"Correlation", Particles(true)},
        {"Struct. Parameter", Fixed("%.1lf", &E::structureParam, &E::structureParamType, 1.0)},
        {"Triplet Fraction [%]",
         Fixed("%.0lf", &E::tripletFraction, &E::tripletFractionType, 100.0)},
        {"Triplet Time [\xC2\xB5s]",
         Fixed("%.2lf", &E::tripletLifetime, &E::tripletLifetimeType, 1e6)},
        {"Start Channel", Always(&E::skipStartChannels, 1)},
        {"End Channel", Always(&E::skipEndChannels, 1)},
    };
}

void AppendFitTable(std::string& text, const CFcsMeasureParameters& method) {
    const auto& correlations = method.Correlations();
    // Every row, the heading included, goes through this lambda and visits the correlations in the
    // same order. That keeps each correlation in its own column, 15 characters wide; without
    // correlations only the labels remain.
    const auto row = [&](std::size_t indent, const char* label, const Cell& cell) {
        AppendColumn(text, indent, label, kMethodInfoLabelWidth);
        for (std::int32_t i = 0; i < correlations.GetCount(); ++i)
            AppendColumn(text, 0, cell(*correlations.GetAt(i)), kMethodInfoCellWidth);
        text += kLineEnd;
    };
    row(0, "Fit (Fixed Value)", [](const CFcsCorrelationEntry& entry) {
        return entry.channelB <= 0 ? formatC("Channel%ld", Number(entry.channelA))
                                   : std::string("Cross");
    });
    for (const FitRow& fit : FitRows())
        row(3, fit.label, fit.cell);
}

// ---- the beam path ----

void AppendBeamPath(std::string& text, const CFcsMeasureParameters& method,
                    const CFcsBeamPath& beamPath) {
    const auto& detectors = beamPath.Detectors();
    // Calls `item` for each detector and joins the results that are not empty. The index passed is
    // the detector's place in the list, so numbering does not close up when one is left out.
    const auto perDetector =
        [&](const std::function<std::string(std::int32_t, const CFcsDetectorEntry&)>& item) {
            std::vector<std::string> items;
            for (std::int32_t i = 0; i < detectors.GetCount(); ++i) {
                std::string one = item(i, *detectors.GetAt(i));
                if (!one.empty())
                    items.push_back(std::move(one));
            }
            return Joined(items);
        };
    AppendRow(text, 0, "Beam Path", beamPath.HeldName().View());
    // The "Ch1: " prefix keeps the item from being empty, so a detector without a name is still
    // listed.
    AppendRow(text, 3, "Channel Name", perDetector([](std::int32_t i, const CFcsDetectorEntry& d) {
                  return formatC("Ch%ld: ", Number(i + 1)) + std::string(d.name.View());
              }));
    std::vector<std::string> splitters;
    for (std::int32_t i = 0; i < beamPath.BeamSplitters().GetCount(); ++i) {
        const std::string_view filter = beamPath.BeamSplitters().GetAt(i)->filter.View();
        // Splitters without a filter are left out, and as the rest carry no number, the row does
        // not show that.
        if (!filter.empty())
            splitters.emplace_back(filter);
    }
    AppendRow(text, 3, "Beam Splitter", Joined(splitters));
    AppendRow(
        text, 3, "Emission Filter", perDetector([](std::int32_t i, const CFcsDetectorEntry& d) {
            return formatC("Ch%ld: %s", Number(i + 1), std::string(d.filterName.View()).c_str());
        }));
    AppendRow(text, 3, "Pinhole Adjustment", MethodInfoDateText(beamPath.HeldPinholeAdjustment()));
    AppendRow(text, 3, "Pinhole Pos. (X/Y/Z)",
              perDetector([](std::int32_t i, const CFcsDetectorEntry& d) {
                  return formatC("Ch%ld: %.0lf/%.0lf/%.0lf", Number(i + 1), d.pinholePositionX,
                                 d.pinholePositionY, d.pinholePositionZ);
              }));
    const auto& collimators = beamPath.Collimators();
    // Only the first collimator is shown; without one the row stays, with an empty value.
    AppendRow(text, 3, "Collimator",
              collimators.IsEmpty() ? std::string()
                                    : formatC("%ld", Number(collimators.GetAt(0)->position)));
    text += kLineEnd;

    // Each detector keeps its own number, so that a left-out one shows as a gap.
    AppendRow(text, 0, "Pinhole Diameter",
              perDetector([](std::int32_t i, const CFcsDetectorEntry& d) {
                  // Written as a negated comparison so that a NaN is left out along with zero and
                  // negative diameters. Diameters of 0.00009, 0 and 0.00007 give "Ch1: 90 µm, Ch3:
                  // 70 µm".
                  if (!(d.pinholeDiameter > 0.0))
                      return std::string();
                  return formatC("Ch%ld: %.0lf \xC2\xB5m", Number(i + 1), d.pinholeDiameter * 1e6);
              }));
    text += kLineEnd;

    std::vector<std::string> transmissions;
    const auto& attenuators = beamPath.Attenuators();
    for (std::int32_t i = 0; i < attenuators.GetCount(); ++i) {
        const CFcsAttenuatorEntry& a = *attenuators.GetAt(i);
        if (a.acquire == 0)
            continue;
        // Powers below 1 % get one decimal, as they would otherwise round to 0 or 1: 0.004 shows
        // as "0.4 %", 0.25 as "25 %".
        const int decimals = a.relativePower < 0.01 ? 1 : 0;
        transmissions.push_back(
            formatC("%.0lf nm: %.*lf %%", a.wavelength * 1e9, decimals, a.relativePower * 100.0));
    }
    AppendRow(text, 0, "Excitation Transmission", Joined(transmissions));
    const auto& lasers = method.Lasers();
    for (std::int32_t i = 0; i < lasers.GetCount(); ++i) {
        const CFcsLaserEntry& laser = *lasers.GetAt(i);
        // Each laser in use gets a row of its own, unlike the attenuators above, which share one.
        // A relative power of 0.5 with a power of 0.03 reads "50 % of 30.0 mW".
        if (laser.inUse == 0)
            continue;
        AppendRow(
            text, 0, "Excitation Power " + std::string(laser.name.View()),
            formatC("%.0lf %% of %.1lf mW", laser.relativePower * 100.0, laser.power * 1000.0));
    }
    text += kLineEnd;
}

std::string KineticsShape(std::int32_t type) {
    switch (type) {
    case 0:
        return FindResourceText(StringId::kFcsKineticsShapeConst);
    case 1:
        return FindResourceText(StringId::kFcsKineticsShapeLinear);
    case 2:
        return FindResourceText(StringId::kFcsKineticsShapeLog);
    // An unknown type gives an empty text; the "Shape" row is still written.
    default:
        return {};
    }
}

} // namespace

void AppendColumn(std::string& text, std::size_t indent, std::string_view value,
                  std::size_t width) {
    text.append(indent, ' ');
    // The column is measured after the indent and before the value is added, so it includes
    // earlier columns of the same line. With "Method Comment" indented by 3, the label fills 17
    // characters and gets 8 blanks; a comment of two lines then starts both at column 25.
    const std::size_t lastBreak = text.rfind('\n');
    const std::size_t column = CharacterCount(lastBreak == std::string::npos
                                                  ? std::string_view(text)
                                                  : std::string_view(text).substr(lastBreak + 1));
    const std::vector<std::string_view> pieces = SplitLines(value);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            text += kLineEnd;
            text.append(column, ' ');
        }
        text += pieces[i];
    }
    // Further lines start at the same column as the first, so the last piece alone decides how
    // much padding is left.
    const std::size_t used = indent + CharacterCount(pieces.back());
    // The comparison also keeps the unsigned subtraction from wrapping round; a value wider than
    // the column is kept whole, without a blank after it.
    if (used < width)
        text.append(width - used, ' ');
}

std::string MethodInfoDateText(double oleDate) {
    // Zero stands for no date; converted, it would show as a day in 1899.
    if (oleDate == 0.0)
        return {};
    const platform::CalendarTime t = platform::calendarFromOleDate(oleDate);
    const QDateTime when(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    return QLocale::system().toString(when, QLocale::ShortFormat).toStdString();
}

std::string BuildMethodInformationText(const CFcsMeasureParameters& method,
                                       const CFcsBeamPath* beamPath) {
    using platform::formatC;
    const FcsMethodValues& values = method.Held();
    std::string text;
    AppendRow(text, 0, "Method", values.methodName.View());
    AppendRow(text, 3, "Method Comment", values.methodComment.View());
    AppendRow(text, 3, "Modified", MethodInfoDateText(values.methodDateTime));
    AppendRow(text, 3, "Category", values.methodCategory.View());
    AppendRow(text, 3, "User", values.methodUser.View());
    text += kLineEnd;

    // Without a beam path the pinhole, transmission and laser rows are missing too, although the
    // lasers belong to the method.
    if (beamPath)
        AppendBeamPath(text, method, *beamPath);

    text += "Times";
    text += kLineEnd;
    AppendRow(text, 3, "Bleach Time", formatC("%.0lf s", values.bleachTime));
    AppendRow(text, 3, "Measure Time", formatC("%.0lf s", values.measureTime));
    AppendRow(text, 3, "Repeat Count", formatC("%ld", Number(values.measureRepeatCount)));
    text += kLineEnd;

    if (values.kinetics == 0) {
        AppendRow(text, 0, "Kinetics", "No");
    } else {
        AppendRow(text, 0, "Kinetics", "");
        // Whole minutes, cut off rather than rounded; the half second only lifts durations just
        // short of a full minute. 119.8 s gives 120.3 / 60 and so 2 min, while 90 s gives 1 min.
        const auto minutes = static_cast<long>((values.kineticsMeasureDuration + 0.5) / 60.0);
        AppendRow(text, 3, "Duration", formatC("%ld min", minutes));
        AppendRow(text, 3, "Number", formatC("%ld", Number(values.kineticsCount)));
        AppendRow(text, 3, "Shape", KineticsShape(values.kineticsType));
    }
    text += kLineEnd;

    AppendFitTable(text, method);
    return text;
}

} // namespace ostra
