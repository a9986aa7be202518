// Window centres in the profile.
#include <data-server/ui/window_position.h>

#include <data-server/core/profile.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ostra {
namespace {

// Stores a window's centre in a profile section and later moves the window back to it, pushed
// inside the desktop. Saving and restoring both take the section from sectionFor and the profile
// from windowProfile(), so they meet only if the section name, or the title standing in for it, is
// the same both times.
constexpr std::int32_t kNoPosition = -30000;
constexpr std::int32_t kPositionLimit = 100000;

// Not owned: an installed profile has to stay alive until another one, or null for the registry
// profile, is set.
WindowProfile* g_profile = nullptr;

bool validSection(const std::string& section) {
    // A section is one key below the profile's root.
    return !section.empty() && section.find('\\') == std::string::npos &&
           section.find('/') == std::string::npos;
}

std::string sectionFor(QWidget* window, const char* section) {
    if (section)
        return section;
    return window->windowTitle().toStdString();
}

// The virtual geometry spans the screens of the whole desktop, so its origin can be negative. The
// fixed rectangle serves when there is no screen.
QRect desktopRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

// The data server's own profile functions, for one key below the profile's root only.
std::int32_t RegistryWindowProfile::GetProfileLong(const std::string& section,
                                                   const std::string& key, std::int32_t fallback,
                                                   std::int32_t minimum, std::int32_t maximum) {
    // For a title such as "A/B" the fallback comes back, so restoring finds no position, and
    // saving writes nothing.
    if (!validSection(section))
        return fallback;
    return ostra::GetProfileLong(section.c_str(), key.c_str(), fallback, minimum, maximum);
}

void RegistryWindowProfile::WriteProfileLong(const std::string& section, const std::string& key,
                                             std::int32_t value) {
    if (validSection(section))
        (void)ostra::WriteProfileLong(section.c_str(), key.c_str(), value);
}

WindowProfile& windowProfile() {
    static RegistryWindowProfile registryProfile;
    return g_profile ? *g_profile : registryProfile;
}

void setWindowProfile(WindowProfile* profile) {
    g_profile = profile;
}

bool RestoreWindowPosition(QWidget* window, const char* section) {
    if (!window)
        return false;
    const std::string name = sectionFor(window, section);
    if (name.empty())
        return false;
    WindowProfile& profile = windowProfile();
    const std::int32_t x =
        profile.GetProfileLong(name, kWindowCenterX, kNoPosition, -kPositionLimit, kPositionLimit);
    const std::int32_t y =
        profile.GetProfileLong(name, kWindowCenterY, kNoPosition, -kPositionLimit, kPositionLimit);
    // A missing value arrives as the unclamped fallback -30000. A stored coordinate below -9999
    // counts as not saved too, and one bad axis is enough to leave the window where it is.
    if (x < -9999 || y < -9999)
        return false;
    const QRect frame = window->frameGeometry();
    // With a saved centre of (1000, 700), a 400 x 300 frame and a 1024 x 768 desktop at the
    // origin, this gives (800, 550), which the checks below push back to (624, 468).
    int left = x - frame.width() / 2;
    int top = y - frame.height() / 2;
    const QRect desk = desktopRect();
    const int deskRight = desk.x() + desk.width();
    const int deskBottom = desk.y() + desk.height();
    if (left + frame.width() > deskRight)
        left = deskRight - frame.width();
    // The left edge is checked after the right, as the top is after the bottom, so a window larger
    // than the desktop keeps its top left corner visible.
    if (left < desk.x())
        left = desk.x();
    if (top + frame.height() > deskBottom)
        top = deskBottom - frame.height();
    if (top < desk.y())
        top = desk.y();
    window->move(left, top);
    window->update();
    return true;
}

void SaveWindowPosition(QWidget* window, const char* section) {
    if (!window)
        return;
    const std::string name = sectionFor(window, section);
    if (name.empty())
        return;
    // The frame, not the client area, is measured because move() places the frame. Restoring
    // halves the size the same way: a width of 401 adds 200 here and subtracts 200 there, so
    // rounding causes no drift.
    const QRect frame = window->frameGeometry();
    WindowProfile& profile = windowProfile();
    profile.WriteProfileLong(name, kWindowCenterX, frame.x() + frame.width() / 2);
    profile.WriteProfileLong(name, kWindowCenterY, frame.y() + frame.height() / 2);
}

} // namespace ostra
