// Restoring and storing window positions.
#include <user-interface/shell/window_pos.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_tools_rows.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Tools;

// Saving and restoring share these value names; changing one would orphan the positions users have
// stored.
constexpr const char* kLeft = "Left";
constexpr const char* kTop = "Top";
constexpr const char* kCornerWindow = "ExpertMainFrm";
// A window's top-left corner stays this far inside the screen's right and bottom edges.
constexpr int kInsideScreen = 1000;
constexpr TwipsPoint kDefaultPlace{1, 2000};

} // namespace

TwipsPoint RestoredPosition(const std::string& name, TwipsPoint stored, int screenWidth,
                            int screenHeight) {
    TwipsPoint place = stored;
    // Zero and negative values both become 0 before the corner test, so a stored -5, 0 counts as
    // the corner too.
    if (place.left < 1)
        place.left = 0;
    if (place.top < 1)
        place.top = 0;
    // Windows other than the expert main window get the default place here, without the screen
    // limits below.
    if (name != kCornerWindow && place == TwipsPoint{})
        return kDefaultPlace;
    // On a screen 20000 twips wide, a stored left of 19500 becomes 19000.
    if (place.left > screenWidth - kInsideScreen)
        place.left = screenWidth - kInsideScreen;
    if (place.top > screenHeight - kInsideScreen)
        place.top = screenHeight - kInsideScreen;
    return place;
}

std::int16_t StoredCoordinate(double twips) {
    // The limits are doubles so that the value is held in range before the cast; converting a
    // double that does not fit the integer type is undefined.
    constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
    // NaN is caught first, because clamping would pass it on to the cast.
    if (std::isnan(twips))
        return 0;
    // The default rounding mode rounds halves to even.
    const double nearest = std::nearbyint(twips);
    // 2.5 is stored as 2, 3.5 as 4 and 40000 as 32767.
    return static_cast<std::int16_t>(std::clamp(nearest, kLowest, kHighest));
}

std::string WindowPos::SubKeyOf(const std::string& name) const {
    return Call<IKyr7Tools::GetWindowPositionKey>(m_state.kyr7Tools) + "\\" + name;
}

TwipsPoint WindowPos::RestoreFormPosition(const std::string& name, int screenWidth,
                                          int screenHeight) const {
    // The key is asked for once and serves both reads.
    const std::string key = SubKeyOf(name);
    const TwipsPoint stored{Call<IKyr7Tools::RegLongValue>(m_state.kyr7Tools, key, kLeft),
                            Call<IKyr7Tools::RegLongValue>(m_state.kyr7Tools, key, kTop)};
    return RestoredPosition(name, stored, screenWidth, screenHeight);
}

void WindowPos::SaveFormPosition(const std::string& name, double left, double top,
                                 bool normalState) const {
    // Outside the normal state the coordinates are not the place to reopen at, so the stored ones
    // stay untouched.
    if (!normalState)
        return;
    const std::string key = SubKeyOf(name);
    Put<IKyr7Tools::RegLongValue>(m_state.kyr7Tools, key, kLeft,
                                  std::int32_t{StoredCoordinate(left)});
    Put<IKyr7Tools::RegLongValue>(m_state.kyr7Tools, key, kTop,
                                  std::int32_t{StoredCoordinate(top)});
}

} // namespace kyr710
