// Compiled by face_compile_check.cmake: as it stands it compiles; each fault it is compiled with
// must not.
#include <pinhole/shared/mavik_faces.h>

namespace pinhole {

#ifdef FAULT_UNPUBLISHED_ROW
// A face naming a pinhole member that the hardware control program does not publish.
struct WrongFace {
    static constexpr const char* kName = "IPinhole";
    static constexpr std::array<const platform::MemberInfo*, 1> kRows{&mavik::IPinhole::lWPosition};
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

} // namespace pinhole
