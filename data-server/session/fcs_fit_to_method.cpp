// A curve's fit settings written back into a correlation method.
#include <data-server/session/fcs_fit_to_method.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <string_view>

namespace ostra {

namespace {

using C = CFcsDataContainer;
using Entry = CFcsCorrelationEntry;

// A method field and the design getter of the curve that fills it.
struct RealCopy {
    // Points at a string literal in the tables below, so the text outlives every use.
    std::string_view field;
    // Both getter types take the curve's index first and its repeat second; the loops at the end
    // pass them in that order.
    double (C::*design)(std::int32_t, std::int32_t);
};
struct IntegerCopy {
    std::string_view field;
    std::int32_t (C::*design)(std::int32_t, std::int32_t);
};

// The names are looked up by exact text in the correlation entry's schema, so a row here has to
// follow a schema key when that key is renamed. The value type decides the table: doubles go
// through PutEntryReal, integers through PutEntryInteger.
constexpr RealCopy kReals[] = {
    {"FitDiffusionTime1", &C::GetDesignFitDiffusionTime1},
    {"FitDiffusionTime2", &C::GetDesignFitDiffusionTime2},
    {"FitDiffusionTime3", &C::GetDesignFitDiffusionTime3},
    {"FitFraction1", &C::GetDesignFitFraction1},
    {"FitFraction2", &C::GetDesignFitFraction2},
    {"FitFraction3", &C::GetDesignFitFraction3},
    {"FitNumberParticles", &C::GetDesignFitNumberParticles},
    {"FitStructureParam", &C::GetDesignFitStructureParam},
    {"FitTripletFraction", &C::GetDesignFitTripletFraction},
    {"FitTripletLifetime", &C::GetDesignFitTripletLifetime},
};
// The last two rows show why getters are listed instead of derived from the field name:
// "FitSkipStartChannels" is filled by GetDesignSkipStart.
constexpr IntegerCopy kIntegers[] = {
    {"FitNumberComponents", &C::GetDesignFitNumberComponents},
    {"FitDiffusionTime1Type", &C::GetDesignFitDiffusionTime1Type},
    {"FitDiffusionTime2Type", &C::GetDesignFitDiffusionTime2Type},
    {"FitDiffusionTime3Type", &C::GetDesignFitDiffusionTime3Type},
    {"FitFraction1Type", &C::GetDesignFitFraction1Type},
    {"FitFraction2Type", &C::GetDesignFitFraction2Type},
    {"FitFraction3Type", &C::GetDesignFitFraction3Type},
    {"FitNumberParticlesType", &C::GetDesignFitNumberParticlesType},
    {"FitStructureParamType", &C::GetDesignFitStructureParamType},
    {"FitTripletFractionType", &C::GetDesignFitTripletFractionType},
    {"FitTripletLifetimeType", &C::GetDesignFitTripletLifetimeType},
    {"FitSkipStartChannels", &C::GetDesignSkipStart},
    {"FitSkipEndChannels", &C::GetDesignSkipEnd},
};

// The position of a correlation field in its entry's fields.
std::size_t FieldOf(std::string_view key) {
    const auto& fields = FcsEntrySchema<Entry>::kFields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (key == fields[i].key)
            return i;
    // No match gives the number of fields, one past the last valid position.
    return fields.size();
}

} // namespace

bool WriteFitParametersToMethod(CFcsMeasureParameters* method, CFcsDataContainer* container,
                                std::int32_t index, std::int32_t repeat) {
    if (!method || !container)
        return ReportInternalError(ErrorCode::kBoxOk | StringId::kFcsWriteFitInvalidParameter);
    // The channel pair is read with 0 as second argument, while the settings further down are read
    // for `repeat`.
    const std::int32_t channelA = container->GetActiveCorrelationChannelA(index, 0);
    const std::int32_t channelB = container->GetActiveCorrelationChannelB(index, 0);
    const auto& correlations = method->Correlations();
    std::int32_t target = -1;
    // `target` is both result and stop flag: the loop ends at the first match. With entries (1,1),
    // (1,2), (1,2) and a curve of channels 1 and 2, it stops with target 1 and the third entry is
    // not touched.
    for (std::int32_t i = 0; i < correlations.GetCount() && target < 0; ++i) {
        const Entry& entry = *correlations.GetAt(i);
        // The order of the pair counts: a curve of channels 1 and 2 does not match an entry with A
        // = 2 and B = 1.
        if (entry.channelA == channelA && entry.channelB == channelB)
            target = i;
    }
    // Nothing has been written up to here, so a refused call leaves the method as it was.
    if (target < 0)
        return ReportUserInputError(ErrorCode::kBoxOk | StringId::kFcsCorrelationNotInMethod);
    for (const IntegerCopy& copy : kIntegers)
        method->PutEntryInteger<Entry>(target, FieldOf(copy.field),
                                       (container->*copy.design)(index, repeat));
    for (const RealCopy& copy : kReals)
        method->PutEntryReal<Entry>(target, FieldOf(copy.field),
                                    (container->*copy.design)(index, repeat));
    return true;
}

} // namespace ostra
