// The fit parameters form without its widgets.
#include <data-server/correlation/presentation/fcs_fit_parameters_form.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>
#include <data-server/correlation/model/fcs_data_container.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ostra {

namespace {

using P = FcsFitParameters;
namespace S = StringId;

// Below this, a particle number or an amplitude's excess over 1 counts as zero, which keeps both
// conversions from dividing by zero.
constexpr double kSmallestParticles = 1e-20;
constexpr double kAmplitudeForNoParticles = 1000.0;
constexpr std::int32_t kClipboardDigits = 9;
// These are the numbers in the design record, and they differ from the numbers of FcsFitChoice:
// free is 1 here but 0 there, fix is 0 here but 1 there. Convert with the two functions below; a
// plain cast would swap the two.
constexpr std::int32_t kTypeFree = 1;
constexpr std::int32_t kTypeFix = 0;
constexpr std::int32_t kTypeStart = 2;

// The order in which the rows are stored back: component by component, then the particles, the
// structure parameter and the triplet term. The clipboard takes them in the rows' order.
constexpr std::array<int, kFcsFitRowCount> kStoreOrder = {0, 3, 1, 4, 2, 5, 6, 7, 8, 9};

// Every type other than 1 becomes Fix, type 2 included. None therefore never comes from a loaded
// record, only from the constructor, SetChoice or a paste.
FcsFitChoice ChoiceOfType(std::int32_t type) {
    return type == kTypeFree ? FcsFitChoice::Free : FcsFitChoice::Fix;
}

// None falls out of the switch to type 2, the type for which Store also sets the row's start
// value.
std::int32_t TypeOfChoice(FcsFitChoice choice) {
    switch (choice) {
    case FcsFitChoice::Free:
        return kTypeFree;
    case FcsFitChoice::Fix:
        return kTypeFix;
    case FcsFitChoice::None:
        break;
    }
    return kTypeStart;
}

double ClampValue(double value) {
    // Comparisons with NaN are false, so the clamp below could not bring it into range. Infinities
    // need no such test: they end at 0 or 1e6.
    if (std::isnan(value))
        return kFcsFitValueMinimum;
    return std::clamp(value, kFcsFitValueMinimum, kFcsFitValueMaximum);
}

} // namespace

// The table is built on the first call and shared by reference afterwards. A row's position is its
// identity: the value and choice arrays, kStoreOrder, kFcsFitParticlesRow and the cases of
// IsRowEnabled all count on it, so moving a row means changing them too. The display factor turns
// the held unit into the shown one, for example 0.00005 s x 1e6 = 50 microseconds.
const std::array<FcsFitParameterRow, kFcsFitRowCount>& FcsFitParameterRows() {
    static const std::array<FcsFitParameterRow, kFcsFitRowCount> rows = {{
        {S::kFcsFitDiffusionTime1Label, S::kFcsFitMicrosecondUnit, 1434, 1424,
         &P::FitStartDiffusionTime1, &P::FitDiffusionTime1, &P::FitDiffusionTime1Type, 1e6, 1.01e-7,
         "DiffusionTime1"},
        {S::kFcsFitDiffusionTime2Label, S::kFcsFitMicrosecondUnit, 1435, 1425,
         &P::FitStartDiffusionTime2, &P::FitDiffusionTime2, &P::FitDiffusionTime2Type, 1e6, 1.01e-7,
         "DiffusionTime2"},
        {S::kFcsFitDiffusionTime3Label, S::kFcsFitMicrosecondUnit, 1436, 1426,
         &P::FitStartDiffusionTime3, &P::FitDiffusionTime3, &P::FitDiffusionTime3Type, 1e6, 1.01e-7,
         "DiffusionTime3"},
        {S::kFcsFitFraction1Label, S::kFcsFitPercentUnit, 1437, 1427, &P::FitStartFraction1,
         &P::FitFraction1, &P::FitFraction1Type, 100, 0.001, "Fraction1"},
        {S::kFcsFitFraction2Label, S::kFcsFitPercentUnit, 1438, 1428, &P::FitStartFraction2,
         &P::FitFraction2, &P::FitFraction2Type, 100, 0.001, "Fraction2"},
        {S::kFcsFitFraction3Label, S::kFcsFitPercentUnit, 1439, 1429, &P::FitStartFraction3,
         &P::FitFraction3, &P::FitFraction3Type, 100, 0.001, "Fraction3"},
        {S::kFcsFitNumberParticlesLabel, S::kFcsFitNoUnit, 1440, 1430, &P::FitStartNumberParticles,
         &P::FitNumberParticles, &P::FitNumberParticlesType, 1, 0.001, "Particles"},
        {S::kFcsFitStructureParameterLabel, S::kFcsFitNoUnit, 1441, 1431,
         &P::FitStartStructureParam, &P::FitStructureParam, &P::FitStructureParamType, 1, 0.1,
         "StructureParameter"},
        {S::kFcsFitTripletFractionLabel, S::kFcsFitPercentUnit, 1442, 1432,
         &P::FitStartTripletFraction, &P::FitTripletFraction, &P::FitTripletFractionType, 100,
         0.001, "TripletFraction"},
        {S::kFcsFitTripletTimeLabel, S::kFcsFitMicrosecondUnit, 1443, 1433,
         &P::FitStartTripletLifetime, &P::FitTripletLifetime, &P::FitTripletLifetimeType, 1e6, 1e-8,
         "TripletTime"},
    }};
    return rows;
}

// N = 4 gives 1 + 1/4 = 1.25. Zero and negative numbers take the fixed amplitude of 1000.
double FcsParticlesToAmplitude(double particles) {
    return particles < kSmallestParticles ? kAmplitudeForNoParticles : 1.0 + 1.0 / particles;
}

// The inverse: 1.25 has an excess of 0.25 and gives N = 4. An amplitude of 1 or less has no
// positive excess and takes the fixed value 1000.
double FcsAmplitudeToParticles(double amplitude) {
    const double excess = amplitude - 1.0;
    return excess < kSmallestParticles ? kAmplitudeForNoParticles : 1.0 / excess;
}

FcsFitParametersForm::FcsFitParametersForm() {
    // Filled directly, because SetValue would raise -1 to the minimum of 0.
    m_values.fill(-1.0);
    m_choices.fill(FcsFitChoice::None);
}

// Call SetChannelMaximum first when the curve may have more than 1000 points. The range is clamped
// to the ceiling in force during the load, so with the default ceiling a SkipStart of 1500 becomes
// channel 1000, and raising the ceiling later does not bring 1501 back.
void FcsFitParametersForm::Load(const FcsFitParameters& design, bool cross) {
    m_cross = cross;
    SetComponents(design.FitNumberComponents);
    m_triplet = design.UseTriplet != 0;
    // The record counts points left out, the form counts from 1: a SkipStart of 0 is start channel
    // 1, and a SkipEnd of 0 is end channel 1. Store subtracts the 1 again.
    SetStartChannel(design.SkipStart + 1);
    SetEndChannel(design.SkipEnd + 1);
    const auto& rows = FcsFitParameterRows();
    for (int row = 0; row < kFcsFitRowCount; ++row) {
        const FcsFitParameterRow& r = rows[std::size_t(row)];
        m_choices[std::size_t(row)] = ChoiceOfType(design.*r.type);
        double value = design.*r.value;
        // The record holds N for both kinds of curve. Only the form's row 6 turns into an
        // amplitude, and it does so before SetValue, so the limits apply to the amplitude: N =
        // 1e-7 would give about 1e7 and is held as 1e6.
        if (row == kFcsFitParticlesRow && cross)
            value = FcsParticlesToAmplitude(value);
        SetValue(row, value);
    }
}

// Disabled rows are stored as well; IsRowEnabled is not consulted here.
void FcsFitParametersForm::Store(FcsFitParameters& design) const {
    design.FitNumberComponents = m_components;
    design.UseTriplet = m_triplet ? 1 : 0;
    design.SkipStart = m_startChannel - 1;
    design.SkipEnd = m_endChannel - 1;
    const auto& rows = FcsFitParameterRows();
    // Each row writes only its own fields, so this order does not alter what the record holds at
    // the end.
    for (const int row : kStoreOrder) {
        const FcsFitParameterRow& r = rows[std::size_t(row)];
        const std::int32_t type = TypeOfChoice(m_choices[std::size_t(row)]);
        design.*r.type = type;
        design.*r.value = row == kFcsFitParticlesRow ? Particles() : Value(row);
        // Free and fixed rows leave the record's start value as it was.
        if (type == kTypeStart)
            design.*r.start = design.*r.value;
    }
}

// Uses the same conversion of row 6 as Store, so the record receives N and never an amplitude.
void FcsFitParametersForm::StoreValues(FcsFitParameters& design) const {
    const auto& rows = FcsFitParameterRows();
    for (const int row : kStoreOrder)
        design.*rows[std::size_t(row)].value =
            row == kFcsFitParticlesRow ? Particles() : Value(row);
}

void FcsFitParametersForm::SetChannelMaximum(std::int32_t maximum) {
    // The lower bound of 1 keeps the clamps in the two setters valid, since std::clamp requires
    // its low limit not to exceed its high one. A curve with no points thus gets the range 1 to 1.
    m_channelMaximum = std::max(1, maximum);
    // Running the held channels through their setters applies the new ceiling: a start channel of
    // 250 becomes 200 when the maximum drops to 200.
    SetStartChannel(m_startChannel);
    SetEndChannel(m_endChannel);
}

void FcsFitParametersForm::SetComponents(std::int32_t n) {
    m_components = std::clamp(n, 1, 3);
}

void FcsFitParametersForm::SetStartChannel(std::int32_t channel) {
    m_startChannel = std::clamp(channel, 1, m_channelMaximum);
}

void FcsFitParametersForm::SetEndChannel(std::int32_t channel) {
    m_endChannel = std::clamp(channel, 1, m_channelMaximum);
}

// Load, SetDisplayValue and Paste all store through here, which keeps the limits in one place. The
// row is not checked and must lie in 0 to 9.
void FcsFitParametersForm::SetValue(int row, double value) {
    m_values[std::size_t(row)] = ClampValue(value);
}

double FcsFitParametersForm::DisplayValue(int row) const {
    return Value(row) * FcsFitParameterRows()[std::size_t(row)].displayFactor;
}

// The limits apply after the division, in the held unit: 50 typed in a percent row is held as 0.5.
void FcsFitParametersForm::SetDisplayValue(int row, double shown) {
    SetValue(row, shown / FcsFitParameterRows()[std::size_t(row)].displayFactor);
}

// Row 6 takes its label from here for a cross-correlation, because the row table knows only the
// particle label.
std::uint32_t FcsFitParametersForm::ParticlesLabel() const {
    return m_cross ? StringId::kFcsFitCorrelationLabel : StringId::kFcsFitNumberParticlesLabel;
}

double FcsFitParametersForm::Particles() const {
    const double shown = Value(kFcsFitParticlesRow);
    return m_cross ? FcsAmplitudeToParticles(shown) : shown;
}

// Rows 1 and 4 belong to the second component, 2 and 5 to the third, 8 and 9 to the triplet term.
// The first component, the particles and the structure parameter stay enabled.
bool FcsFitParametersForm::IsRowEnabled(int row) const {
    switch (row) {
    case 1:
    case 4:
        return m_components >= 2;
    case 2:
    case 5:
        return m_components == 3;
    case 8:
    case 9:
        return m_triplet;
    default:
        return true;
    }
}

std::string FcsFitParametersForm::CopyAllText() const {
    CPropertyArchive archive;
    archive.SetTextMode(true);
    archive.SetStoring();
    // The exchange calls take their value by reference and serve both directions, so this const
    // method hands them local copies.
    std::int32_t components = m_components;
    std::int32_t triplet = m_triplet ? 1 : 0;
    std::int32_t start = m_startChannel;
    std::int32_t end = m_endChannel;
    (void)archive.ExchangeLong("NumbeComponents", components);
    (void)archive.ExchangeLong("Triplet", triplet);
    (void)archive.ExchangeLong("StartChannel", start);
    (void)archive.ExchangeLong("EndChannel", end);
    const auto& rows = FcsFitParameterRows();
    for (int row = 0; row < kFcsFitRowCount; ++row) {
        const std::string key = rows[std::size_t(row)].key;
        // The choice is written with the enum's numbers, -1 to 1, not the record's types; Paste
        // checks for that same range.
        std::int32_t choice = static_cast<std::int32_t>(m_choices[std::size_t(row)]);
        // The text carries N even for a cross-correlation, so a set copied from one kind of curve
        // can be pasted into the other.
        double value = row == kFcsFitParticlesRow ? Particles() : Value(row);
        (void)archive.ExchangeLong((key + "Type").c_str(), choice);
        (void)archive.ExchangeDouble(key.c_str(), value, kClipboardDigits, 1.0);
    }
    const std::vector<std::uint8_t> bytes = archive.GetBufferCopy();
    std::string text(bytes.begin(), bytes.end());
    // Zero bytes at the end of the archive's buffer are not part of the text.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

// There is no rollback: what was applied before a failing key stays in the form, and the caller
// learns the key from the result. The key spellings are the clipboard format and must match those
// in CopyAllText letter for letter.
FcsFitPasteResult FcsFitParametersForm::Paste(std::string_view text) {
    FcsFitPasteResult result;
    // Checked before the archive copies the text, so an oversized one costs no allocation. The
    // first key is reported, as nothing was applied.
    if (text.size() > kFcsPasteTextLimit) {
        result.failedKey = "NumbeComponents";
        return result;
    }
    CPropertyArchive archive;
    archive.SetTextMode(true);
    if (!archive.AttachCopy(text.data(), text.size())) {
        result.failedKey = "NumbeComponents";
        return result;
    }
    archive.SetLoading();
    const auto readLong = [&](const char* key, std::int32_t low, std::int32_t high,
                              std::int32_t& value) {
        // A value out of range fails just like a missing key. The shared variable may have changed
        // by then, but callers return without applying it.
        if (archive.ExchangeLong(key, value) && value >= low && value <= high)
            return true;
        result.failedKey = key;
        return false;
    };
    std::int32_t value = 0;
    if (!readLong("NumbeComponents", 1, 3, value))
        return result;
    SetComponents(value);
    if (!readLong("Triplet", INT32_MIN, INT32_MAX, value))
        return result;
    m_triplet = value != 0;
    // Any integer is accepted here, because the setter clamps it to this curve's ceiling; a range
    // copied from a longer curve is cut rather than refused.
    if (!readLong("StartChannel", INT32_MIN, INT32_MAX, value))
        return result;
    SetStartChannel(value);
    if (!readLong("EndChannel", INT32_MIN, INT32_MAX, value))
        return result;
    SetEndChannel(value);
    const auto& rows = FcsFitParameterRows();
    for (int row = 0; row < kFcsFitRowCount; ++row) {
        const std::string key = rows[std::size_t(row)].key;
        const std::string typeKey = key + "Type";
        if (!readLong(typeKey.c_str(), -1, 1, value))
            return result;
        // The range check above makes sure the cast yields one of the three named choices. It is
        // applied before the number is read, so a bad number leaves the row with its new choice
        // and its old value.
        m_choices[std::size_t(row)] = static_cast<FcsFitChoice>(value);
        double number = 0;
        if (!archive.ExchangeDouble(key.c_str(), number, kClipboardDigits, 1.0) ||
            !std::isfinite(number)) {
            result.failedKey = key;
            return result;
        }
        // What matters is the kind of curve now loaded, not the one copied from: a pasted N = 4 is
        // held as 1.25 for a cross-correlation.
        if (row == kFcsFitParticlesRow && m_cross)
            number = FcsParticlesToAmplitude(number);
        SetValue(row, number);
    }
    result.complete = true;
    return result;
}

bool ReadDesignFitRecord(CFcsDataContainer& container, std::int32_t gi, std::int32_t repeat,
                         FcsFitParameters& record) {
    // Tested before the first getter, so an unresolved curve leaves the caller's record untouched.
    if (container.GetDataSetIndex(gi) < 0)
        return false;
// The included list expands this macro once per field, and here only the member and its getter
// `dg` are used. A field added to the list is thus read, written and copied to the table without a
// change here.
#define FCS_FIT_FIELD(T, member, name, pg, ps, dg, ds) record.member = container.dg(gi, repeat);
#include <data-server/correlation/model/fcs_fit_fields.def>
#undef FCS_FIT_FIELD
    CSafeString state;
    // A failure here does not fail the read: the record keeps the string it came with.
    if (container.GetDesignFitStateString(gi, repeat, state))
        (void)record.FitStateString.Assign(state.GetString());
    record.CorrelationChannelA = container.GetActiveCorrelationChannelA(gi, 0);
    record.CorrelationChannelB = container.GetActiveCorrelationChannelB(gi, 0);
    return true;
}

bool WriteDesignFitRecord(CFcsDataContainer& container, std::int32_t gi, std::int32_t repeat,
                          const FcsFitParameters& record) {
    bool written = container.GetDataSetIndex(gi) >= 0;
// Once a setter fails, the && skips the remaining ones. Fields set before it keep their new
// values, so false can mean a partly written record.
#define FCS_FIT_FIELD(T, member, name, pg, ps, dg, ds)                                             \
    written = written && container.ds(gi, repeat, static_cast<T>(record.member));
#include <data-server/correlation/model/fcs_fit_fields.def>
#undef FCS_FIT_FIELD
    return written;
}

// Goes through a local copy of the design record: `dg` getters fill it, then the `ps` setters pass
// each field on.
bool WriteDesignFitToTable(CFcsDataContainer& container, std::int32_t gi, std::int32_t repeat) {
    FcsFitParameters design;
    if (!ReadDesignFitRecord(container, gi, repeat, design))
        return false;
    bool written = true;
#define FCS_FIT_FIELD(T, member, name, pg, ps, dg, ds)                                             \
    written = written && container.ps(gi, repeat, static_cast<T>(design.member));
#include <data-server/correlation/model/fcs_fit_fields.def>
#undef FCS_FIT_FIELD
    // The state string follows only when every field was accepted.
    return written && container.SetFitStateString(gi, repeat, design.FitStateString.GetString());
}

} // namespace ostra
