// FcsFitParametersForm: what the fit parameters form of the fit view shows and edits for one
// curve, without its widgets: the number of components, the triplet toggle, the fit range as
// "Start Channel" / "End Channel" (1-based; "End Channel" counts the points left out at the end
// plus one), and ten parameter rows each with a value and a free/fix choice. It loads from and
// stores into a curve's design fit record, exchanges the whole set as property text on the
// clipboard ("Copy All" / "Paste"), and tells which rows are enabled.
//
// Values are held in each parameter's own unit (seconds, fractions); row 6 holds what it shows:
// the particle number N of an auto-correlation, the amplitude 1 + 1/N of a cross-correlation.
#pragma once

#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_fit_parameters.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostra {

class CFcsDataContainer;

inline constexpr int kFcsFitRowCount = 10;
inline constexpr int kFcsFitParticlesRow = 6;

// One row of the form: its texts, its controls' ids, the design record's fields it edits, the
// edit's display settings and its keys in the clipboard text.
struct FcsFitParameterRow {
    std::uint32_t label; // string ids
    std::uint32_t unit;
    unsigned editId;
    unsigned buttonId;
    double FcsFitParameters::*start;
    double FcsFitParameters::*value;
    std::int32_t FcsFitParameters::*type;
    double displayFactor; // shown = value x factor
    double resolution;    // in the value's own unit
    const char* key;      // clipboard key of the value; the type's key adds "Type"
};

// The ten rows in the form's order (row 6: particles, row 8/9: triplet).
const std::array<FcsFitParameterRow, kFcsFitRowCount>& FcsFitParameterRows();

// The limits every value edit keeps (in the value's own unit, row 6 in what it shows).
inline constexpr double kFcsFitValueMinimum = 0.0;
inline constexpr double kFcsFitValueMaximum = 1e6;
// Ceiling of the fit-range edits until a curve gives its point count.
inline constexpr std::int32_t kFcsFitChannelDefaultMaximum = 1000;

// Row 6: what a cross-correlation shows for N (1 + 1/N; 1000 when N is below 1e-20) and back.
double FcsParticlesToAmplitude(double particles);
double FcsAmplitudeToParticles(double amplitude);

// The free/fix choice of a row: the drop-down item chosen, or none (the button reads " Start ").
enum class FcsFitChoice : std::int32_t { None = -1, Free = 0, Fix = 1 };

// Where a paste stopped: every key before it was applied; kComplete when all were.
struct FcsFitPasteResult {
    bool complete = false;
    std::string failedKey; // the key that was missing or refused
};

class FcsFitParametersForm {
public:
    // The controls as the form was made: 1 component, nothing chosen, the fit range (-1, -1).
    FcsFitParametersForm();

    // Loads the design record (UpdateControls); `cross`: the curve is a cross-correlation.
    void Load(const FcsFitParameters& design, bool cross);
    // Stores the controls into the design record (StoreControls): components, triplet, fit
    // range, and every row's type and value (and start value while the type is 2).
    void Store(FcsFitParameters& design) const;
    // Calculate: the ten values only (row 6 converted back), types and range untouched.
    void StoreValues(FcsFitParameters& design) const;

    // The fit-range edits' ceiling (the curve's point count, at least 1); the range is clamped.
    void SetChannelMaximum(std::int32_t maximum);
    std::int32_t ChannelMaximum() const { return m_channelMaximum; }

    // ---- the controls ----
    std::int32_t Components() const { return m_components; }
    void SetComponents(std::int32_t n); // 1 .. 3 (clamped)
    bool Triplet() const { return m_triplet; }
    void SetTriplet(bool on) { m_triplet = on; }
    std::int32_t StartChannel() const { return m_startChannel; }
    std::int32_t EndChannel() const { return m_endChannel; }
    void SetStartChannel(std::int32_t channel);
    void SetEndChannel(std::int32_t channel);
    // The row's value as held (row 6: what it shows), and as typed into its edit (clamped to the
    // edit's limits).
    double Value(int row) const { return m_values[std::size_t(row)]; }
    void SetValue(int row, double value);
    // What the edit shows: value x display factor.
    double DisplayValue(int row) const;
    void SetDisplayValue(int row, double shown);
    FcsFitChoice Choice(int row) const { return m_choices[std::size_t(row)]; }
    void SetChoice(int row, FcsFitChoice choice) { m_choices[std::size_t(row)] = choice; }
    bool IsCrossCorrelation() const { return m_cross; }
    // Row 6's label: "Correlation" for a cross-correlation, else "Number Particles".
    std::uint32_t ParticlesLabel() const;
    // The particle number N behind row 6.
    double Particles() const;

    // Whether a row's button and edit take input: components 2 and 3 by the component count,
    // the triplet rows with the triplet term.
    bool IsRowEnabled(int row) const;

    // ---- the clipboard ----
    // "Copy All": the property text of every control.
    std::string CopyAllText() const;
    // "Paste": reads the keys in the order "Copy All" writes them and applies each as it is
    // read; a missing key, an unreadable or non-finite number, a component count outside 1 .. 3
    // or a choice outside -1 .. 1 ends the paste there. Texts beyond kFcsPasteTextLimit bytes
    // are refused whole.
    FcsFitPasteResult Paste(std::string_view text);

private:
    std::int32_t m_components = 1;
    bool m_triplet = false;
    std::int32_t m_startChannel = -1;
    std::int32_t m_endChannel = -1;
    std::int32_t m_channelMaximum = kFcsFitChannelDefaultMaximum;
    std::array<double, kFcsFitRowCount> m_values{};
    std::array<FcsFitChoice, kFcsFitRowCount> m_choices{};
    bool m_cross = false;
};

inline constexpr std::size_t kFcsPasteTextLimit = 64 * 1024;

// The design record of a curve as one copy, and written back field by field; false when the
// curve does not resolve.
bool ReadDesignFitRecord(CFcsDataContainer& container, std::int32_t gi, std::int32_t repeat,
                         FcsFitParameters& record);
bool WriteDesignFitRecord(CFcsDataContainer& container, std::int32_t gi, std::int32_t repeat,
                          const FcsFitParameters& record);
// "Write to Table": every field of the design record becomes the curve's fit result too.
bool WriteDesignFitToTable(CFcsDataContainer& container, std::int32_t gi, std::int32_t repeat);

} // namespace ostra
