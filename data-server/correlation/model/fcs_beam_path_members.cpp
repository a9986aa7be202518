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
using FcsBeamPathMembersI = IOleFcsBeamPath;

template <const MemberInfo& Row, class Entry>
DispatchEntry FcsBeamPathMembersBindCount() {
    return platform::bindProperty<Row>(
        [](B& path) { return path.GetEntryCount<Entry>(); },
        [](B& path, std::int32_t count) { path.PutEntryCount<Entry>(count); });
}

// The member's type is the field's kind: BSTR a text, R8 a real, I4 a long, BOOL a flag.
template <const MemberInfo& Row, class Entry, std::size_t Field>
DispatchEntry FcsBeamPathMembersBindField() {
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
            platform::bindProperty<FcsBeamPathMembersI::Name>(&B::GetName, &B::PutName),
            platform::bindProperty<FcsBeamPathMembersI::PinholeAdjustment>(
                &B::GetPinholeAdjustment, &B::PutPinholeAdjustment),
            FcsBeamPathMembersBindCount<FcsBeamPathMembersI::DetectorCount, Detector>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::DetectorName, Detector, 0>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::DetectorPinholeName, Detector, 1>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::DetectorPinholeDiameter, Detector,
                                        2>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::DetectorPinholePositionX, Detector,
                                        3>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::DetectorPinholePositionY, Detector,
                                        4>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::DetectorPinholePositionZ, Detector,
                                        5>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::DetectorFilterSet, Detector, 6>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::DetectorFilterName, Detector, 7>(),
            FcsBeamPathMembersBindCount<FcsBeamPathMembersI::AttenuatorCount, Attenuator>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::AttenuatorWavelength, Attenuator, 0>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::AttenuatorRelativePower, Attenuator,
                                        1>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::AttenuatorAcquire, Attenuator, 2>(),
            FcsBeamPathMembersBindCount<FcsBeamPathMembersI::BeamSplitterCount, BeamSplitter>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::BeamSplitterFilterSet, BeamSplitter,
                                        0>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::BeamSplitterFilterName, BeamSplitter,
                                        1>(),
            FcsBeamPathMembersBindCount<FcsBeamPathMembersI::CollimatorCount, Collimator>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::CollimatorName, Collimator, 0>(),
            FcsBeamPathMembersBindField<FcsBeamPathMembersI::CollimatorPosition, Collimator, 1>(),
        });
    return map;
}

} // namespace ostra
