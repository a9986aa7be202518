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

struct FcsMethodValues {
    CSafeString methodName;
    CSafeString methodComment;
    CSafeString methodCategory;
    CSafeString methodStatus;
    CSafeString methodUser;
    double methodDateTime = 0.0; // OLE date
    CSafeString measureTask;
    CSafeString measureSampleComment;
    CSafeString measureUser;
    double measureDateTime = 0.0;
    std::int32_t workingDirection = 0;
    std::int32_t kinetics = 0;            // BOOL, 1 or 0
    double kineticsMeasureDuration = 0.0; // s
    std::int32_t kineticsCount = 0;
    std::int32_t kineticsType = 0; // 0 constant, 1 linear, 2 logarithmic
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
    std::int32_t fitAverageType = 0;
    std::int32_t fitOutlierTest = 0;
    double measureTime = 1.0; // s per measurement
    double bleachTime = 0.2;  // s
    std::int32_t measureRepeatCount = 1;
    std::int32_t baseLineCorrection = 0;
    double autoCutPulseDensityDevLevel = 0.8;
    double autoCutIntegrationTime = 0.01; // s
};

enum class FcsSettingKind : std::uint8_t { Text, Date, Long, Bool, Real };

struct FcsMethodSetting {
    const platform::MemberInfo* row = nullptr;
    FcsSettingKind kind = FcsSettingKind::Text;
    // Null: a plain member, not stored in the method's record.
    const char* column = nullptr;
    CSafeString FcsMethodValues::*text = nullptr;
    double FcsMethodValues::*real = nullptr;          // Real and Date
    std::int32_t FcsMethodValues::*integer = nullptr; // Long and Bool
    const platform::MemberInfo* controller = nullptr;
    bool stampsMethod = false;
    std::int32_t digits = 0;
    double scale = 1.0;
    const char* unit = nullptr;
};

namespace method_settings_detail {
using I = IOleFcsMeasureParameters;
using C = IFcsController;
using K = FcsSettingKind;
using V = FcsMethodValues;

constexpr FcsMethodSetting Setting(const platform::MemberInfo& row, K kind, const char* column,
                                   CSafeString V::*member, const platform::MemberInfo* controller,
                                   bool stamps, std::int32_t, double, const char*) {
    FcsMethodSetting s;
    s.row = &row;
    s.kind = kind;
    s.column = column;
    s.text = member;
    s.controller = controller;
    s.stampsMethod = stamps;
    return s;
}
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
inline constexpr std::array<FcsMethodSetting, 35> kFcsMethodSettings = [] {
    using namespace method_settings_detail;
    return std::array<FcsMethodSetting, 35>{
        Setting(I::MethodName, K::Text, "IDMethodName", &V::methodName, nullptr, false, 0, 1.0,
                nullptr),
        Setting(I::MethodComment, K::Text, "MethodComment", &V::methodComment, nullptr, false, 0,
                1.0, nullptr),
        Setting(I::MethodCategory, K::Text, "MethodCategory", &V::methodCategory, nullptr, false, 0,
                1.0, nullptr),
        Setting(I::MethodStatus, K::Text, "MethodStatus", &V::methodStatus, nullptr, false, 0, 1.0,
                nullptr),
        Setting(I::MethodUser, K::Text, "MethodUser", &V::methodUser, nullptr, false, 0, 1.0,
                nullptr),
        Setting(I::MethodDateTime, K::Date, "MethodDateTime", &V::methodDateTime, nullptr, false, 0,
                1.0, nullptr),
        Setting(I::MeasureTask, K::Text, nullptr, &V::measureTask, nullptr, false, 0, 1.0, nullptr),
        Setting(I::MeasureSampleComment, K::Text, nullptr, &V::measureSampleComment, nullptr, false,
                0, 1.0, nullptr),
        Setting(I::MeasureUser, K::Text, nullptr, &V::measureUser, nullptr, false, 0, 1.0, nullptr),
        Setting(I::MeasureDateTime, K::Date, nullptr, &V::measureDateTime, nullptr, false, 0, 1.0,
                nullptr),
        Setting(I::WorkingDirection, K::Long, "WorkingDirection", &V::workingDirection,
                &C::WorkingDirection, true, 0, 1.0, nullptr),
        Setting(I::Kinetics, K::Bool, "Kinetics", &V::kinetics, &C::Kinetics, true, 0, 1.0,
                nullptr),
        Setting(I::KineticsMeasureDuration, K::Real, "KineticsMeasureDuration",
                &V::kineticsMeasureDuration, &C::KineticsMeasureDuration, true, 3, 1.0, "s"),
        Setting(I::KineticsCount, K::Long, "KineticsCount", &V::kineticsCount, &C::KineticsCount,
                true, 0, 1.0, nullptr),
        Setting(I::KineticsType, K::Long, "KineticsType", &V::kineticsType, &C::KineticsType, true,
                0, 1.0, nullptr),
        Setting(I::DisplayCountRate, K::Bool, "DisplayCountRate", &V::displayCountRate, nullptr,
                false, 0, 1.0, nullptr),
        Setting(I::DisplayCorrelationCurve, K::Bool, "DisplayCorrelationCurve",
                &V::displayCorrelationCurve, nullptr, false, 0, 1.0, nullptr),
        Setting(I::DisplayCountRateHistogram, K::Bool, "DisplayCountRateHistogram",
                &V::displayCountRateHistogram, nullptr, false, 0, 1.0, nullptr),
        Setting(I::DisplayPulseDensityHistogram, K::Bool, "DisplayPulseDensityHistogram",
                &V::displayPulseDensityHistogram, nullptr, false, 0, 1.0, nullptr),
        Setting(I::AutoSave, K::Bool, "AutoSave", &V::autoSave, nullptr, false, 0, 1.0, nullptr),
        Setting(I::AutoSaveDirectory, K::Text, "AutoSaveDirectory", &V::autoSaveDirectory, nullptr,
                false, 0, 1.0, nullptr),
        Setting(I::AutoSaveCountRate, K::Bool, "AutoSaveCountRate", &V::autoSaveCountRate, nullptr,
                false, 0, 1.0, nullptr),
        Setting(I::AutoSaveCorrelationCurve, K::Bool, "AutoSaveCorrelationCurve",
                &V::autoSaveCorrelationCurve, nullptr, false, 0, 1.0, nullptr),
        Setting(I::AutoSaveCountRateHistogram, K::Bool, "AutoSaveCountRateHistogram",
                &V::autoSaveCountRateHistogram, nullptr, false, 0, 1.0, nullptr),
        Setting(I::AutoSavePulseDensityHistogram, K::Bool, "AutoSavePulseDensityHistogram",
                &V::autoSavePulseDensityHistogram, nullptr, false, 0, 1.0, nullptr),
        Setting(I::AutoSaveFitResults, K::Bool, "AutoSaveFitResults", &V::autoSaveFitResults,
                nullptr, false, 0, 1.0, nullptr),
        Setting(I::AutoPrintMode, K::Long, "AutoPrintMode", &V::autoPrintMode, nullptr, false, 0,
                1.0, nullptr),
        Setting(I::FitAverageType, K::Long, "FitAverageType", &V::fitAverageType, nullptr, true, 0,
                1.0, nullptr),
        Setting(I::FitOutlierTest, K::Long, "FitOutlierTest", &V::fitOutlierTest, nullptr, true, 0,
                1.0, nullptr),
        Setting(I::MeasureTime, K::Real, "MeasureTime", &V::measureTime, &C::MeasureTime, true, 3,
                1.0, "s"),
        Setting(I::BleachTime, K::Real, "BleachTime", &V::bleachTime, &C::BleachTime, true, 3, 1.0,
                "s"),
        Setting(I::MeasureRepeatCount, K::Long, "MeasureRepeatCount", &V::measureRepeatCount,
                &C::MeasureRepeatCount, true, 0, 1.0, nullptr),
        Setting(I::BaseLineCorrection, K::Bool, "BaseLineCorrection", &V::baseLineCorrection,
                &C::BaseLineCorrection, true, 0, 1.0, nullptr),
        Setting(I::AutoCutPulseDensityDevLevel, K::Real, "AutoCutPulseDensityDeviationLevel",
                &V::autoCutPulseDensityDevLevel, &C::AutoCutPulseDensDevLevel, true, 3, 1.0,
                nullptr),
        Setting(I::AutoCutIntegrationTime, K::Real, "AutoCutIntegrationTime",
                &V::autoCutIntegrationTime, &C::AutoCutIntegrationTime, true, 3, 1e3, "ms"),
    };
}();

constexpr bool SettingsInDispIdOrder() {
    for (std::size_t i = 0; i < kFcsMethodSettings.size(); ++i)
        if (kFcsMethodSettings[i].row->id != static_cast<platform::DispId>(i + 1))
            return false;
    return true;
}
static_assert(SettingsInDispIdOrder(), "kFcsMethodSettings is indexed by DISPID - 1");

// The index of a setting in kFcsMethodSettings.
constexpr std::size_t SettingIndex(const platform::MemberInfo& row) {
    return static_cast<std::size_t>(row.id - 1);
}

} // namespace ostra
