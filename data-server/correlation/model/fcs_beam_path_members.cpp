// The member table of IID_IOleFcsBeamPath: each indexed member is one field of one entry list,
// bound through the list's field table.
#include <data-server/correlation/model/fcs_beam_path.h>

#include <data-server/interface/ole_fcs_beam_path_interface.h>

#include <platform/automation/dispatch_map.h>

namespace ostra {

namespace {

using platform::DispatchEntry;
using platform::MemberInfo;
using B = CFcsBeamPath;
using I = IOleFcsBeamPath;

template <const MemberInfo& Row, class Entry>
DispatchEntry BindCount() {
    return platform::bindProperty<Row>(
        [](B& path) { return path.GetEntryCount<Entry>(); },
        [](B& path, std::int32_t count) { path.PutEntryCount<Entry>(count); });
}

// The member's type is the field's kind: BSTR a text, R8 a real, I4 a long, BOOL a flag.
template <const MemberInfo& Row, class Entry, std::size_t Field>
DispatchEntry BindField() {
    constexpr FcsFieldKind kind = FcsEntrySchema<Entry>::kFields[Field].kind;
    if constexpr (kind == FcsFieldKind::Text) {
        return platform::bindProperty<Row>(
            [](B& path, std::int32_t index) { return path.GetEntryText<Entry>(index, Field); },
            [](B& path, std::int32_t index, std::string value) {
                path.PutEntryText<Entry>(index, Field, value);
            });
    } else if constexpr (kind == FcsFieldKind::Real) {
        return platform::bindProperty<Row>(
            [](B& path, std::int32_t index) { return path.GetEntryReal<Entry>(index, Field); },
            [](B& path, std::int32_t index, double value) {
                path.PutEntryReal<Entry>(index, Field, value);
            });
    } else if constexpr (kind == FcsFieldKind::Long) {
        return platform::bindProperty<Row>(
            [](B& path, std::int32_t index) { return path.GetEntryInteger<Entry>(index, Field); },
            [](B& path, std::int32_t index, std::int32_t value) {
                path.PutEntryInteger<Entry>(index, Field, value);
            });
    } else {
        return platform::bindProperty<Row>(
            [](B& path, std::int32_t index) {
                return path.GetEntryInteger<Entry>(index, Field) != 0;
            },
            [](B& path, std::int32_t index, bool value) {
                path.PutEntryInteger<Entry>(index, Field, value ? 1 : 0);
            });
    }
}

using Detector = CFcsDetectorEntry;
using Attenuator = CFcsAttenuatorEntry;
using BeamSplitter = CFcsBeamSplitterEntry;
using Collimator = CFcsCollimatorEntry;

} // namespace

const platform::DispatchMap& CFcsBeamPath::dispatchMap() {
    static const platform::DispatchMap map(
        kIOleFcsBeamPathInterfaceName, kIOleFcsBeamPathRows,
        {
            platform::bindProperty<I::Name>(&B::GetName, &B::PutName),
            platform::bindProperty<I::PinholeAdjustment>(&B::GetPinholeAdjustment,
                                                         &B::PutPinholeAdjustment),
            BindCount<I::DetectorCount, Detector>(),
            BindField<I::DetectorName, Detector, 0>(),
            BindField<I::DetectorPinholeName, Detector, 1>(),
            BindField<I::DetectorPinholeDiameter, Detector, 2>(),
            BindField<I::DetectorPinholePositionX, Detector, 3>(),
            BindField<I::DetectorPinholePositionY, Detector, 4>(),
            BindField<I::DetectorPinholePositionZ, Detector, 5>(),
            BindField<I::DetectorFilterSet, Detector, 6>(),
            BindField<I::DetectorFilterName, Detector, 7>(),
            BindCount<I::AttenuatorCount, Attenuator>(),
            BindField<I::AttenuatorWavelength, Attenuator, 0>(),
            BindField<I::AttenuatorRelativePower, Attenuator, 1>(),
            BindField<I::AttenuatorAcquire, Attenuator, 2>(),
            BindCount<I::BeamSplitterCount, BeamSplitter>(),
            BindField<I::BeamSplitterFilterSet, BeamSplitter, 0>(),
            BindField<I::BeamSplitterFilterName, BeamSplitter, 1>(),
            BindCount<I::CollimatorCount, Collimator>(),
            BindField<I::CollimatorName, Collimator, 0>(),
            BindField<I::CollimatorPosition, Collimator, 1>(),
        });
    return map;
}

} // namespace ostra
