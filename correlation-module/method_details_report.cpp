#include <correlation-module/method_details_report.h>

#include <correlation-module/dialog_input.h>
#include <correlation-module/fcs_data_server.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace fluctor {
namespace {

using BeamPath = ostra::IOleFcsBeamPath;
using Parameters = ostra::IOleFcsMeasureParameters;

constexpr const char* kLineEnd = "\r\n";

template <class... A>
std::string MethodDetailsReportPrintf(const char* format, A... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// "%d" of a double: truncated toward zero, limited to the int range.
int Truncated(double value) {
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

// Characters, not bytes: a "µ" takes one column of the report.
std::size_t Columns(const std::string& text) {
    std::size_t columns = 0;
    for (const char c : text)
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return columns;
}

std::string Padded(std::string text, std::size_t width) {
    const std::size_t columns = Columns(text);
    if (columns < width)
        text.append(width - columns, ' ');
    return text;
}

class Report {
public:
    void Line(const std::string& label, const std::string& content = {}) {
        AddLine(Padded(label, kReportLabelWidth) + content);
    }
    void Empty() { m_text += kLineEnd; }
    void AddLine(std::string line) {
        m_text += WithoutTrailingBlanks(line);
        m_text += kLineEnd;
    }
    std::string Take() { return std::move(m_text); }

private:
    std::string m_text;
};

void Append(std::string& list, const std::string& entry) {
    if (!list.empty())
        list += ", ";
    list += entry;
}

struct FitColumn {
    std::int32_t channelA, channelB;
    const char* head;
};
constexpr std::array<FitColumn, 3> kFitColumns{
    {{1, 0, "Channel 1"}, {2, 0, "Channel 2"}, {1, 2, "Cross"}}};
constexpr int kMethodDetailsReportCrossColumn = 2;

// A fitted value of column j: shown when fixed in the fit (its type 0), else "-".
template <const platform::MemberInfo& Value, const platform::MemberInfo& Type>
std::string FixedCell(const COleFcsMeasureParametersDriver& method, int j, const char* format,
                      double scale) {
    if (method.Call<Type>(std::int32_t{j}) != 0)
        return "-";
    return MethodDetailsReportPrintf(format, method.Call<Value>(std::int32_t{j}) * scale);
}

} // namespace

std::string BuildMethodDetailsReport(CFcsDataServer& server, const MethodRow& row,
                                     const DateText& dateText) {
    const auto method = server.MethodDatabase().MeasureParameters().Driver();
    const auto path = server.MethodDatabase().BeamPath().Driver();
    Report report;

    report.Line("Method", row.name);
    std::string comment = method.Call<Parameters::MethodComment>();
    for (std::size_t at = comment.find("\r\n"); at != std::string::npos;
         at = comment.find("\r\n", at + 2 + kReportLabelWidth))
        comment.insert(at + 2, kReportLabelWidth, ' ');
    report.Line("   Method Comment", WithoutTrailingBlanks(comment));
    report.Line("   Modified", dateText(row.modified));
    report.Line("   Category", row.category);
    report.Line("   User", row.user);
    report.Empty();

    const std::array<bool, 2> used{
        !WithoutTrailingBlanks(path.Call<BeamPath::DetectorFilterName>(std::int32_t{0})).empty(),
        !WithoutTrailingBlanks(path.Call<BeamPath::DetectorFilterName>(std::int32_t{1})).empty()};
    report.Line("Beam Path", row.beamPath);
    std::string names, filters, positions;
    for (std::int32_t c = 0; c < 2; ++c) {
        if (!used[static_cast<std::size_t>(c)])
            continue;
        const std::string channel = "Ch" + std::to_string(c + 1) + ": ";
        std::string name = WithoutTrailingBlanks(path.Call<BeamPath::DetectorName>(c));
        Append(names, channel + (name.empty() ? "-" : name));
        Append(filters,
               channel + WithoutTrailingBlanks(path.Call<BeamPath::DetectorFilterName>(c)));
        Append(
            positions,
            MethodDetailsReportPrintf("Ch%d: %d/", c + 1,
                                      Truncated(path.Call<BeamPath::DetectorPinholePositionX>(c))) +
                MethodDetailsReportPrintf(
                    "%d/", Truncated(path.Call<BeamPath::DetectorPinholePositionY>(c))) +
                MethodDetailsReportPrintf(
                    "%d", Truncated(path.Call<BeamPath::DetectorPinholePositionZ>(c))));
    }
    report.Line("   Channel Name", names);
    report.Line("   Beam Splitter",
                path.Call<BeamPath::BeamSplitterFilterName>(std::int32_t{0}) + ", " +
                    path.Call<BeamPath::BeamSplitterFilterName>(std::int32_t{1}));
    report.Line("   Emission Filter", filters);
    const platform::OleDate adjusted = path.Call<BeamPath::PinholeAdjustment>();
    report.Line("   Pinhole Adjustment",
                adjusted.value != 0.0 ? dateText(adjusted) : "not adjusted");
    if (adjusted.value != 0.0)
        report.Line("   Pinhole Pos. (x/y/z)", positions);
    report.Line("   Collimator",
                path.Call<BeamPath::CollimatorCount>() > 0
                    ? MethodDetailsReportPrintf(
                          "%d", path.Call<BeamPath::CollimatorPosition>(std::int32_t{0}))
                    : std::string());
    report.Empty();

    std::string diameters;
    const std::int32_t diameterCount = method.Call<Parameters::PinholeDiametersCount>();
    const auto bounded = [](std::int32_t count) { return std::min(count, kMostReportEntries); };
    for (std::int32_t i = 0; i < 2 && i < diameterCount; ++i) {
        if (!used[static_cast<std::size_t>(i)])
            continue;
        const std::string name = method.Call<Parameters::PinholeDiametersName>(i);
        Append(diameters,
               "Ch" + (name.empty() ? std::string() : name.substr(name.size() - 1)) +
                   MethodDetailsReportPrintf(
                       ": %d µm",
                       Truncated(method.Call<Parameters::PinholeDiametersDiameter>(i) * 1e6)));
    }
    report.Line("Pinhole Diameter", diameters);
    report.Empty();

    std::string transmission;
    const std::int32_t powers = bounded(method.Call<Parameters::AttenuatorPowersCount>());
    for (std::int32_t i = 0; i < powers; ++i) {
        if (!method.Call<Parameters::AttenuatorPowersAcquire>(i))
            continue;
        const double percent = method.Call<Parameters::AttenuatorPowersPower>(i) * 100.0;
        Append(transmission,
               MethodDetailsReportPrintf(
                   "%d nm: %.*f %%",
                   Truncated(method.Call<Parameters::AttenuatorPowersWavelength>(i) * 1e9),
                   percent < 1.0 ? 1 : 0, percent));
    }
    report.Line("Excitation Transmission", transmission);
    const std::int32_t lasers = bounded(method.Call<Parameters::LaserCount>());
    for (std::int32_t i = 0; i < lasers; ++i)
        report.Line("Excitation Power " + method.Call<Parameters::LaserName>(i),
                    MethodDetailsReportPrintf(
                        "%d %% of %.1f mW",
                        Truncated(method.Call<Parameters::LaserRelativePower>(i) * 100.0),
                        method.Call<Parameters::LaserPower>(i) * 1000.0));
    report.Empty();

    report.Line("Times");
    report.Line("   Bleach Time", MethodDetailsReportPrintf(
                                      "%d s", Truncated(method.Call<Parameters::BleachTime>())));
    report.Line("   Measure Time", MethodDetailsReportPrintf(
                                       "%d s", Truncated(method.Call<Parameters::MeasureTime>())));
    report.Line("   Repeat Count",
                MethodDetailsReportPrintf("%d", method.Call<Parameters::MeasureRepeatCount>()));
    report.Empty();

    const bool kinetics = method.Call<Parameters::Kinetics>();
    report.Line("Kinetics", kinetics ? "" : "No");
    if (kinetics) {
        report.Line(
            "   Duration",
            MethodDetailsReportPrintf(
                "%d min",
                Truncated((method.Call<Parameters::KineticsMeasureDuration>() + 0.5) / 60.0)));
        report.Line("   Number",
                    MethodDetailsReportPrintf("%d", method.Call<Parameters::KineticsCount>()));
        const std::int32_t shape = method.Call<Parameters::KineticsType>();
        report.Line("   Shape", shape == 0 ? "const" : (shape == 1 ? "lin" : "log"));
    }
    report.Empty();

    // The fit table.
    const std::int32_t correlations = bounded(method.Call<Parameters::CorrelationCount>());
    std::vector<int> shown;
    for (int j = 0; j < static_cast<int>(kFitColumns.size()) && j < correlations; ++j)
        for (std::int32_t k = 0; k < correlations; ++k)
            if (method.Call<Parameters::CorrelationChannelA>(k) == kFitColumns[j].channelA &&
                method.Call<Parameters::CorrelationChannelB>(k) == kFitColumns[j].channelB) {
                shown.push_back(j);
                break;
            }
    const auto tableLine = [&](const std::string& label, const auto& cell) {
        std::string line = label;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            line = Padded(std::move(line), kReportLabelWidth + kReportColumnWidth * k);
            line += cell(shown[k]);
        }
        report.AddLine(std::move(line));
    };
    tableLine("Fit (Fixed Values)", [](int j) { return std::string(kFitColumns[j].head); });
    tableLine("   Number of Components", [&](int j) {
        return MethodDetailsReportPrintf(
            "%d", method.Call<Parameters::FitNumberComponents>(std::int32_t{j}));
    });
    tableLine("   Diff. Time 1 [µs]", [&](int j) {
        return FixedCell<Parameters::FitDiffusionTime1, Parameters::FitDiffusionTime1Type>(
            method, j, "%.0f", 1e6);
    });
    tableLine("   Diff. Time 2 [µs]", [&](int j) {
        return FixedCell<Parameters::FitDiffusionTime2, Parameters::FitDiffusionTime2Type>(
            method, j, "%.0f", 1e6);
    });
    tableLine("   Diff. Time 3 [µs]", [&](int j) {
        return FixedCell<Parameters::FitDiffusionTime3, Parameters::FitDiffusionTime3Type>(
            method, j, "%.0f", 1e6);
    });
    tableLine("   Fraction 1 [%]", [&](int j) {
        return FixedCell<Parameters::FitFraction1, Parameters::FitFraction1Type>(method, j, "%.0f",
                                                                                 100.0);
    });
    tableLine("   Fraction 2 [%]", [&](int j) {
        return FixedCell<Parameters::FitFraction2, Parameters::FitFraction2Type>(method, j, "%.0f",
                                                                                 100.0);
    });
    tableLine("   Fraction 3 [%]", [&](int j) {
        return FixedCell<Parameters::FitFraction3, Parameters::FitFraction3Type>(method, j, "%.0f",
                                                                                 100.0);
    });
    const auto particles = [&](int j) {
        return FixedCell<Parameters::FitNumberParticles, Parameters::FitNumberParticlesType>(
            method, j, "%.3f", 1.0);
    };
    tableLine("   Number of Particles", [&](int j) {
        return j == kMethodDetailsReportCrossColumn ? std::string("-") : particles(j);
    });
    tableLine("   Correlation", [&](int j) {
        return j == kMethodDetailsReportCrossColumn ? particles(j) : std::string("-");
    });
    tableLine("   Struct. Parameter", [&](int j) {
        return FixedCell<Parameters::FitStructureParam, Parameters::FitStructureParamType>(
            method, j, "%.1f", 1.0);
    });
    tableLine("   Triplet Fraction [%]", [&](int j) {
        return FixedCell<Parameters::FitTripletFraction, Parameters::FitTripletFractionType>(
            method, j, "%.0f", 100.0);
    });
    tableLine("   Triplet Time [µs]", [&](int j) {
        return FixedCell<Parameters::FitTripletLifetime, Parameters::FitTripletLifetimeType>(
            method, j, "%.2f", 1e6);
    });
    tableLine("   Start Channel", [&](int j) {
        return MethodDetailsReportPrintf(
            "%d", method.Call<Parameters::FitSkipStartChannels>(std::int32_t{j}) + 1);
    });
    tableLine("   End Channel", [&](int j) {
        return MethodDetailsReportPrintf(
            "%d", method.Call<Parameters::FitSkipEndChannels>(std::int32_t{j}) + 1);
    });
    return report.Take();
}

} // namespace fluctor
