// Compiled by face_compile_check.cmake: as it stands it compiles; each fault it is compiled with
// must not.
#include <pinhole/shared/mavik_faces.h>
#include <pinhole/shared/ostra_faces.h>

namespace pinhole {

#ifdef FAULT_UNPUBLISHED_ROW
// A face naming a pinhole member that the hardware control program does not publish.
struct WrongFace {
    static constexpr const char* kName = "IPinhole";
    static constexpr std::array<const platform::MemberInfo*, 1> kRows{&mavik::IPinhole::lWPosition};
};
#endif

#ifdef FAULT_UNPUBLISHED_SHUTTER_ROW
// The same for a face the program added: no shutter publishes a speed.
struct WrongShutterFace {
    static constexpr const char* kName = "IShutter";
    static constexpr std::array kRows{&mavik::IShutter::dShutterSpeed};
};
#endif

std::int32_t ReadX(const CPinholeDriver& pinhole) {
#ifdef FAULT_ROW_NOT_ON_FACE
    // A published row that the pinhole's face does not carry.
    return pinhole.Call<mavik::IPinhole::lMaxXPosition>();
#else
    return pinhole.Call<mavik::IPinhole::lXPosition>();
#endif
}

void NameChannel(const COleDataChannelDriver& channel) {
#ifdef FAULT_ROW_NOT_ON_DATA_CHANNEL_FACE
    // A published row that the data channel's face does not carry.
    channel.Put<ostra::IOleDataChannel::MMFIndex>(2);
#else
    channel.Put<ostra::IOleDataChannel::Name>("ChD");
#endif
}

} // namespace pinhole
