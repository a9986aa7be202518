// IKyr7Constants: the program's fixed values (stand codes, scan set-up limits, the text of an
// empty choice), read-only, shared by the serving class and its clients.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

inline constexpr const char* kKyr7ConstantsHelp = "program constants";

struct IKyr7Constants {
    using V = platform::VarType;
    static constexpr auto G = platform::kPropertyGet;
    static constexpr platform::MemberInfo StandBrev{1, "StandBrev", G, V::Bstr};
    static constexpr platform::MemberInfo StandTall{2, "StandTall", G, V::Bstr};
    static constexpr platform::MemberInfo SubStandBaseport{3, "SubStandBaseport", G, V::Bstr};
    static constexpr platform::MemberInfo SubStandSideport{4, "SubStandSideport", G, V::Bstr};
    static constexpr platform::MemberInfo MaxActiveChannelsPerTrack{5, "MaxActiveChannelsPerTrack",
                                                                    G, V::I4};
    static constexpr platform::MemberInfo MaxActiveChannels{6, "MaxActiveChannels", G, V::I4};
    static constexpr platform::MemberInfo MaxTracks{7, "MaxTracks", G, V::I4};
    static constexpr platform::MemberInfo MaxBleachTracks{8, "MaxBleachTracks", G, V::I4};
    // "Get the string for nothing is selected."
    static constexpr platform::MemberInfo GetNothingString{9, "GetNothingString", platform::kMethod,
                                                           V::Bstr};

    // In DISPID order, the base member last.
    static constexpr std::array<const platform::MemberInfo*, 10> kRows{&StandBrev,
                                                                       &StandTall,
                                                                       &SubStandBaseport,
                                                                       &SubStandSideport,
                                                                       &MaxActiveChannelsPerTrack,
                                                                       &MaxActiveChannels,
                                                                       &MaxTracks,
                                                                       &MaxBleachTracks,
                                                                       &GetNothingString,
                                                                       &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
