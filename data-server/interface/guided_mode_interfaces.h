// The dispinterfaces of guided mode as row lists: the method database browser
// (IGuidedModeDatabase) and a dye of the dye database (IOleFlurescence; its collection answers
// the common collection members of the acquisition tree).
#pragma once

#include <data-server/interface/acquisition_interfaces.h>

namespace ostra {

// Describes a dye and the method database browser as constant rows that servers bind and clients
// call by. The dye's rows come from an X list, which the acquisition tree's macro turns into
// constants and kRows. The browser's are written out by hand, since two of its methods take an
// argument and a list entry has no field for one. Names become strings as spelled, so Exitation is
// part of the interface.
#define OSTRA_FLURESCENCE_ROWS(X)                                                                  \
    X(1, Name, P, V::Bstr)                                                                         \
    X(2, Exitation1From, P, V::I4)                                                                 \
    X(3, Exitation1To, P, V::I4)                                                                   \
    X(4, Exitation2From, P, V::I4)                                                                 \
    X(5, Exitation2To, P, V::I4)                                                                   \
    X(6, Emission1From, P, V::I4)                                                                  \
    X(7, Emission1To, P, V::I4)                                                                    \
    X(8, Emission2From, P, V::I4)                                                                  \
    X(9, Emission2To, P, V::I4)

// Nine properties: the name, then four From/To pairs of I4, two for excitation and two for
// emission. Each bound is set by its own call, so a pair can be half updated in between.
struct IOleFlurescence {
    OSTRA_ACQUISITION_ROWS(OSTRA_FLURESCENCE_ROWS)
};

struct IGuidedModeDatabase {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Recording{1, "Recording", platform::kMethod, V::Dispatch};
    // MoveIndex and MoveID both take one I4, so the types do not catch a position passed where a
    // recording's ID is meant.
    static constexpr platform::MemberInfo MoveIndex{
        2, "MoveIndex", platform::kMethod, V::I2, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo MoveID{
        3, "MoveID", platform::kMethod, V::I2, {platform::param("IdRecording", V::I4)}};
    static constexpr platform::MemberInfo GetIDRecording{4, "GetIDRecording", platform::kMethod,
                                                         V::I4};
    static constexpr platform::MemberInfo GetRecordingName{5, "GetRecordingName", platform::kMethod,
                                                           V::Bstr};
    static constexpr platform::MemberInfo GetRecordingDescription{6, "GetRecordingDescription",
                                                                  platform::kMethod, V::Bstr};
    static constexpr platform::MemberInfo GetDatabaseName{7, "GetDatabaseName", platform::kMethod,
                                                          V::Bstr};
    static constexpr platform::MemberInfo DeleteRecording{8, "DeleteRecording", platform::kMethod,
                                                          V::I2};
    // In DISPID order, with the length fixed at 8; a ninth method needs both a new address and a
    // new length.
    static constexpr std::array<const platform::MemberInfo*, 8> kRows{
        &Recording,       &MoveIndex,        &MoveID,
        &GetIDRecording,  &GetRecordingName, &GetRecordingDescription,
        &GetDatabaseName, &DeleteRecording};
};

} // namespace ostra
