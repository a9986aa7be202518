// The settings of a correlation method, written once: the values a method holds
// (FcsMethodValues) and, per automation member 1-35, its kind, the column of "FcsMethods" that
// stores it, the correlation controller's property that receives it, whether changing it renews
// the method's time stamp, and its key in the method block (the member's name) with the text
// form's decimals, scale and unit. The members, the record reads, the copies, the controller
// sends and the method block all walk kFcsMethodSettings.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/hardware/fcs_controller_client.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace ostra {

// Holds a method's values in one plain struct and describes them in a compile-time table whose
// rows reach the values through member pointers. Code that reads, writes or sends settings loops
// over the table and applies each row's pointer to a FcsMethodValues, choosing the pointer by the
// row's kind. The Setting overloads build the rows, picked by the type of the field. A row's
// position is its DISPID less one; SettingIndex relies on that, and a static_assert keeps it true
// when the table changes.
struct FcsMethodValues {
    CSafeString methodName;
    CSafeString methodComment;
    CSafeString methodCategory;
    CSafeString methodStatus;
    CSafeString methodUser;
    // Days since 30 December 1899 with the time of day as the fraction, so 1.5 is noon on 31
    // December 1899. SaveMethod sets it to the current time just before it writes the row.
    double methodDateTime = 0.0; // OLE date
    // This field and the next three have no column in kFcsMethodSettings, so reading and saving a
    // method record pass them by.
    CSafeString measureTask;
    CSafeString measureSampleComment;
    CSafeString measureUser;
    double measureDateTime = 0.0;
    std::int32_t workingDirection = 0;
    // Flags are held as 32-bit integers so that Bool and Long settings can share one member
    // pointer type; WriteMethodRow stores a flag as its value != 0.
    std::int32_t kinetics = 0;            // BOOL, 1 or 0
    double kineticsMeasureDuration = 0.0; // s
    std::int32_t kineticsCount = 0;
    std::int32_t kineticsType = 0; // 0 constant, 1 linear, 2 logarithmic
    // From here down to autoPrintMode the settings are stored with the method, but no controller
    // property receives them and changing them does not renew the time stamp.
    std::int32_t displayCountRate = 1;
    std::int32_t displayCorrelationCurve = 1;
    std::int32_t displayCountRateHistogram = 0;
    std::int32_t displayPulseDensityHistogram = 0;
    std::int32_t autoSave = 0;
    CSafeString autoSaveDirectory;
    std::int32_t autoSaveCountRate = 1;
    std::int32_t autoSaveCorrelationCurve = 1;
    std::int32_t autoSaveCountRateHistogram = 0;
    std::int32_t autoSavePulseDensityHistogram = 0;
    std::int32_t autoSaveFitResults = 1;
    std::int32_t autoPrintMode = 0;
    // The two fit settings renew the time stamp although no controller property receives them;
    // every other setting that renews it has one.
    std::int32_t fitAverageType = 0;
    std::int32_t fitOutlierTest = 0;
    double measureTime = 1.0; // s per measurement
    // The text form gives the times three decimals, so 0.2 reads as 0.200 s.
    double bleachTime = 0.2;  // s
    std::int32_t measureRepeatCount = 1;
    std::int32_t baseLineCorrection = 0;
    // The three names differ: the column spells out "DeviationLevel" and the controller's property
    // shortens it to AutoCutPulseDensDevLevel, so one cannot be derived from another.
    double autoCutPulseDensityDevLevel = 0.8;
    // Held in seconds but shown in milliseconds in the text form: 0.01 times the scale 1e3 gives
    // 10.000 ms.
    double autoCutIntegrationTime = 0.01; // s
};

// The kind decides both the record call and the member pointer: Text goes with text, Date and Real
// with real, Long and Bool with integer. A new kind needs a case in WriteMethodRow, which
// otherwise throws for its column, and in ReadMethodRecord, whose switch would pass over it
// silently.
enum class FcsSettingKind : std::uint8_t { Text, Date, Long, Bool, Real };

// Describes a setting without holding its value. In a table row exactly one of the three member
// pointers is set, the one its Setting overload fills. It has to fit kind, because WriteMethodRow
// follows the pointer that kind names without testing it for null.
struct FcsMethodSetting {
    // The address itself matters: WriteMethodRow recognises the method name by comparing this
    // pointer with the address of IOleFcsMeasureParameters::MethodName.
    const platform::MemberInfo* row = nullptr;
    FcsSettingKind kind = FcsSettingKind::Text;
    // Null: a plain member, not stored in the method's record.
    const char* column = nullptr;
    CSafeString FcsMethodValues::*text = nullptr;
    double FcsMethodValues::*real = nullptr;          // Real and Date
    std::int32_t FcsMethodValues::*integer = nullptr; // Long and Bool
    // Null for a setting that the controller does not receive. In the table, each setting with a
    // controller property also has stampsMethod set.
    const platform::MemberInfo* controller = nullptr;
    // False for MethodDateTime, the stamp itself, and for the name, comment and other texts.
    bool stampsMethod = false;
    // Digits, scale and unit are filled for Real and Date rows only; texts and integers keep these
    // defaults whatever their table row passes.
    std::int32_t digits = 0;
    double scale = 1.0;
    // Null for a value without a unit, such as the auto-cut deviation level, which still has three
    // decimals.
    const char* unit = nullptr;
};

namespace method_settings_detail {
using I = IOleFcsMeasureParameters;
using C = IFcsController;
using K = FcsSettingKind;
using V = FcsMethodValues;

// The three overloads differ in the type of the member pointer, so naming a field in a table row
// is enough for the compiler to fill text, real or integer. The last three parameters are unnamed
// because a text has no use for them; they let all rows be written with the same argument list.
constexpr FcsMethodSetting Setting(const platform::MemberInfo& row, K kind, const char* column,
                                   CSafeString V::*member, const platform::MemberInfo* controller,
                                   bool stamps, std::int32_t, double, const char*) {
    FcsMethodSetting s;
    // The address is kept, so row has to refer to an object with static storage; a constexpr table
    // cannot hold a pointer to a temporary or a local.
    s.row = &row;
    s.kind = kind;
    s.column = column;
    s.text = member;
    s.controller = controller;
    s.stampsMethod = stamps;
    return s;
}
// Serves Date and Real alike and is the one overload that takes over digits, scale and unit. The
// date rows pass 0, 1.0 and null, which equal the defaults.
constexpr FcsMethodSetting Setting(const platform::MemberInfo& row, K kind, const char* column,
                                   double V::*member, const platform::MemberInfo* controller,
                                   bool stamps, std::int32_t digits, double scale,
                                   const char* unit) {
    FcsMethodSetting s;
    s.row = &row;
    s.kind = kind;
    s.column = column;
    s.real = member;
    s.controller = controller;
    s.stampsMethod = stamps;
    s.digits = digits;
    s.scale = scale;
    s.unit = unit;
    return s;
}
// Serves Long and Bool, both held as std::int32_t. The field's type cannot tell them apart, so the
// kind given in the row alone decides between SetLong and SetBool in WriteMethodRow.
constexpr FcsMethodSetting Setting(const platform::MemberInfo& row, K kind, const char* column,
                                   std::int32_t V::*member, const platform::MemberInfo* controller,
                                   bool stamps, std::int32_t, double, const char*) {
    FcsMethodSetting s;
    s.row = &row;
    s.kind = kind;
    s.column = column;
    s.integer = member;
    s.controller = controller;
    s.stampsMethod = stamps;
    return s;
}
} // namespace method_settings_detail

// In DISPID order: entry i is the member with DISPID i + 1.
inline constexpr std::array<FcsMethodSetting, 35> kFcsMethodSettings{
    method_settings_detail::Setting(IOleFcsMeasureParameters::MethodName, FcsSettingKind::Text,
                                    "IDMethodName", &FcsMethodValues::methodName, nullptr, false, 0,
                                    1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::MethodComment, FcsSettingKind::Text,
                                    "MethodComment", &FcsMethodValues::methodComment, nullptr,
                                    false, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::MethodCategory, FcsSettingKind::Text,
                                    "MethodCategory", &FcsMethodValues::methodCategory, nullptr,
                                    false, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::MethodStatus, FcsSettingKind::Text,
                                    "MethodStatus", &FcsMethodValues::methodStatus, nullptr, false,
                                    0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::MethodUser, FcsSettingKind::Text,
                                    "MethodUser", &FcsMethodValues::methodUser, nullptr, false, 0,
                                    1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::MethodDateTime, FcsSettingKind::Date,
                                    "MethodDateTime", &FcsMethodValues::methodDateTime, nullptr,
                                    false, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::MeasureTask, FcsSettingKind::Text,
                                    nullptr, &FcsMethodValues::measureTask, nullptr, false, 0, 1.0,
                                    nullptr),
    method_settings_detail::Setting(
        IOleFcsMeasureParameters::MeasureSampleComment, FcsSettingKind::Text, nullptr,
        &FcsMethodValues::measureSampleComment, nullptr, false, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::MeasureUser, FcsSettingKind::Text,
                                    nullptr, &FcsMethodValues::measureUser, nullptr, false, 0, 1.0,
                                    nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::MeasureDateTime, FcsSettingKind::Date,
                                    nullptr, &FcsMethodValues::measureDateTime, nullptr, false, 0,
                                    1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::WorkingDirection,
                                    FcsSettingKind::Long, "WorkingDirection",
                                    &FcsMethodValues::workingDirection,
                                    &IFcsController::WorkingDirection, true, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::Kinetics, FcsSettingKind::Bool,
                                    "Kinetics", &FcsMethodValues::kinetics,
                                    &IFcsController::Kinetics, true, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::KineticsMeasureDuration,
                                    FcsSettingKind::Real, "KineticsMeasureDuration",
                                    &FcsMethodValues::kineticsMeasureDuration,
                                    &IFcsController::KineticsMeasureDuration, true, 3, 1.0, "s"),
    method_settings_detail::Setting(IOleFcsMeasureParameters::KineticsCount, FcsSettingKind::Long,
                                    "KineticsCount", &FcsMethodValues::kineticsCount,
                                    &IFcsController::KineticsCount, true, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::KineticsType, FcsSettingKind::Long,
                                    "KineticsType", &FcsMethodValues::kineticsType,
                                    &IFcsController::KineticsType, true, 0, 1.0, nullptr),
    method_settings_detail::Setting(
        IOleFcsMeasureParameters::DisplayCountRate, FcsSettingKind::Bool, "DisplayCountRate",
        &FcsMethodValues::displayCountRate, nullptr, false, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::DisplayCorrelationCurve,
                                    FcsSettingKind::Bool, "DisplayCorrelationCurve",
                                    &FcsMethodValues::displayCorrelationCurve, nullptr, false, 0,
                                    1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::DisplayCountRateHistogram,
                                    FcsSettingKind::Bool, "DisplayCountRateHistogram",
                                    &FcsMethodValues::displayCountRateHistogram, nullptr, false, 0,
                                    1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::DisplayPulseDensityHistogram,
                                    FcsSettingKind::Bool, "DisplayPulseDensityHistogram",
                                    &FcsMethodValues::displayPulseDensityHistogram, nullptr, false,
                                    0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::AutoSave, FcsSettingKind::Bool,
                                    "AutoSave", &FcsMethodValues::autoSave, nullptr, false, 0, 1.0,
                                    nullptr),
    method_settings_detail::Setting(
        IOleFcsMeasureParameters::AutoSaveDirectory, FcsSettingKind::Text, "AutoSaveDirectory",
        &FcsMethodValues::autoSaveDirectory, nullptr, false, 0, 1.0, nullptr),
    method_settings_detail::Setting(
        IOleFcsMeasureParameters::AutoSaveCountRate, FcsSettingKind::Bool, "AutoSaveCountRate",
        &FcsMethodValues::autoSaveCountRate, nullptr, false, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::AutoSaveCorrelationCurve,
                                    FcsSettingKind::Bool, "AutoSaveCorrelationCurve",
                                    &FcsMethodValues::autoSaveCorrelationCurve, nullptr, false, 0,
                                    1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::AutoSaveCountRateHistogram,
                                    FcsSettingKind::Bool, "AutoSaveCountRateHistogram",
                                    &FcsMethodValues::autoSaveCountRateHistogram, nullptr, false, 0,
                                    1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::AutoSavePulseDensityHistogram,
                                    FcsSettingKind::Bool, "AutoSavePulseDensityHistogram",
                                    &FcsMethodValues::autoSavePulseDensityHistogram, nullptr, false,
                                    0, 1.0, nullptr),
    method_settings_detail::Setting(
        IOleFcsMeasureParameters::AutoSaveFitResults, FcsSettingKind::Bool, "AutoSaveFitResults",
        &FcsMethodValues::autoSaveFitResults, nullptr, false, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::AutoPrintMode, FcsSettingKind::Long,
                                    "AutoPrintMode", &FcsMethodValues::autoPrintMode, nullptr,
                                    false, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::FitAverageType, FcsSettingKind::Long,
                                    "FitAverageType", &FcsMethodValues::fitAverageType, nullptr,
                                    true, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::FitOutlierTest, FcsSettingKind::Long,
                                    "FitOutlierTest", &FcsMethodValues::fitOutlierTest, nullptr,
                                    true, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::MeasureTime, FcsSettingKind::Real,
                                    "MeasureTime", &FcsMethodValues::measureTime,
                                    &IFcsController::MeasureTime, true, 3, 1.0, "s"),
    method_settings_detail::Setting(IOleFcsMeasureParameters::BleachTime, FcsSettingKind::Real,
                                    "BleachTime", &FcsMethodValues::bleachTime,
                                    &IFcsController::BleachTime, true, 3, 1.0, "s"),
    method_settings_detail::Setting(IOleFcsMeasureParameters::MeasureRepeatCount,
                                    FcsSettingKind::Long, "MeasureRepeatCount",
                                    &FcsMethodValues::measureRepeatCount,
                                    &IFcsController::MeasureRepeatCount, true, 0, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::BaseLineCorrection,
                                    FcsSettingKind::Bool, "BaseLineCorrection",
                                    &FcsMethodValues::baseLineCorrection,
                                    &IFcsController::BaseLineCorrection, true, 0, 1.0, nullptr),
    method_settings_detail::Setting(
        IOleFcsMeasureParameters::AutoCutPulseDensityDevLevel, FcsSettingKind::Real,
        "AutoCutPulseDensityDeviationLevel", &FcsMethodValues::autoCutPulseDensityDevLevel,
        &IFcsController::AutoCutPulseDensDevLevel, true, 3, 1.0, nullptr),
    method_settings_detail::Setting(IOleFcsMeasureParameters::AutoCutIntegrationTime,
                                    FcsSettingKind::Real, "AutoCutIntegrationTime",
                                    &FcsMethodValues::autoCutIntegrationTime,
                                    &IFcsController::AutoCutIntegrationTime, true, 3, 1e3, "ms"),
};

// Evaluated by the compiler in the assertion below. The array has a fixed size of 35, so leaving
// out a row would leave a default one at the end with a null row pointer, and following that in a
// constant expression does not compile either.
constexpr bool SettingsInDispIdOrder() {
    // The id has to be the position plus one: entry 0 is DISPID 1 and entry 34 is DISPID 35.
    for (std::size_t i = 0; i < kFcsMethodSettings.size(); ++i)
        if (kFcsMethodSettings[i].row->id != static_cast<platform::DispId>(i + 1))
            return false;
    return true;
}
// Two swapped rows would otherwise compile and make SettingIndex lead to another setting's value
// and column, with no error at run time. A new setting goes at the end with the next DISPID, and
// the size in the array's type has to be raised with it.
static_assert(SettingsInDispIdOrder(), "kFcsMethodSettings is indexed by DISPID - 1");

// The index of a setting in kFcsMethodSettings.
constexpr std::size_t SettingIndex(const platform::MemberInfo& row) {
    // The ids start at 1, so MeasureTime with DISPID 30 has index 29. The argument has to be one
    // of the 35 members in the table: id 0 would give -1, which becomes a huge std::size_t, and an
    // id above 35 lies past the end. Only the id is used, so a member of another interface such as
    // IFcsController would yield an index too, but for an unrelated setting.
    return static_cast<std::size_t>(row.id - 1);
}

} // namespace ostra
