// The parameter table's labels, value formats and units.
#include <data-server/analysis/topography/topography_parameter_table.h>

#include <data-server/analysis/topography/topography_value_text.h>
#include <platform/base/cformat.h>

namespace ostra {

namespace {

// UTF-8 bytes; the hex escape ends before the m because m is no hex digit.
constexpr const char* kMicrometre = "\xC2\xB5m";
// Row order must match `roughnessValues` in MakeTopographyParameterTable, which pairs labels and
// values by index alone.
constexpr const char* kRoughnessLabels[kTopographyParameterRows] = {
    "zm :", "Rq : ", "Ra : ", "Rt : ", "Rmax : ", "Rz : "};
// Row order must match the volumeCell indices 0 .. 5 used below.
constexpr const char* kVolumeLabels[kTopographyParameterRows] = {
    "Z : ", "Vu : ", "Vl : ", "Au : ", "tp : ", "Rdr : "};
constexpr const char* kGap = " ";

// 2.5e-7 gives " 0.250 "; the blanks on both sides are part of the cell text.
std::string Micrometres(double metres) {
    return platform::formatC(" %.3lf ", metres * 1e6);
}

// A fraction of 0.5 gives " 50.000 ".
std::string Percent(double fraction) {
    return platform::formatC(" %.3lf ", fraction * 100.0);
}

} // namespace

// Fills every cell whatever the two flags say; they only decide `shown`, so hidden groups still
// hold valid texts.
TopographyParameterTable MakeTopographyParameterTable(const TopographyRoughness& p, double rdr,
                                                      bool roughness, bool volume) {
    TopographyParameterTable t;
    const double roughnessValues[kTopographyParameterRows] = {p.zm, p.Rq, p.Ra, p.Rt, p.Rmax, p.Rz};
    for (int r = 0; r < kTopographyParameterRows; ++r) {
        auto& row = t.cells[std::size_t(r)];
        row[0] = kGap;
        row[1] = kRoughnessLabels[r];
        row[2] = Micrometres(roughnessValues[r]);
        row[3] = kMicrometre;
        row[4] = kGap;
        row[5] = kVolumeLabels[r];
    }
    auto volumeCell = [&t](int r) -> std::array<std::string, 8>& {
        return t.cells[std::size_t(r)];
    };
    // Z has one decimal, unlike the three of the roughness lengths, so it does not go through
    // Micrometres.
    volumeCell(0)[6] = platform::formatC(" %.1lf ", p.Z * 1e6);
    volumeCell(0)[7] = kMicrometre;
    (void)FormatVolumeText(volumeCell(1)[6], volumeCell(1)[7], p.Vu);
    (void)FormatVolumeText(volumeCell(2)[6], volumeCell(2)[7], p.Vl);
    (void)FormatAreaText(volumeCell(3)[6], volumeCell(3)[7], p.Au);
    volumeCell(4)[6] = Percent(p.tp);
    volumeCell(4)[7] = "%";
    volumeCell(5)[6] = Percent(rdr);
    volumeCell(5)[7] = "%";
    // One flag per column, in column order. Roughness alone shows columns 0 to 3, volume alone
    // column 0 and columns 5 to 7.
    t.shown = {roughness || volume, roughness, roughness, roughness,
               roughness && volume, volume,    volume,    volume};
    return t;
}

// Columns 1 and 5 stand for their whole groups, which relies on MakeTopographyParameterTable
// setting each group's flags alike. Cells are copied as they are, with their padding blanks; the
// gap columns are left out.
std::string TopographyParametersText(const TopographyParameterTable& table) {
    const bool roughness = table.shown[1];
    const bool volume = table.shown[5];
    if (!roughness && !volume)
        return {};
    std::string text;
    for (const auto& row : table.cells) {
        if (roughness)
            text += row[1] + '\t' + row[2] + '\t' + row[3];
        if (roughness && volume)
            text += '\t';
        if (volume)
            text += row[5] + '\t' + row[6] + '\t' + row[7];
        text += "\r\n";
    }
    return text;
}

} // namespace ostra
