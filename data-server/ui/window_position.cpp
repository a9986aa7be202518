// Window centres in the profile.
#include <data-server/ui/window_position.h>

#include <platform/base/cformat.h>
#include <platform/registry/registry.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ostra {
namespace {

constexpr const char* kProfileRoot = "Software\\Vebo Halmo Moru GmbH\\Ostra";
constexpr std::int32_t kNoPosition = -30000;
constexpr std::int32_t kPositionLimit = 100000;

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

QRect desktopRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

std::int32_t RegistryWindowProfile::GetProfileLong(const std::string& section,
                                                   const std::string& key, std::int32_t fallback,
                                                   std::int32_t minimum, std::int32_t maximum) {
    if (!validSection(section))
        return fallback;
    auto profileKey = platform::RegistryKey::open(
        platform::Hive::CurrentUser, std::string(kProfileRoot) + "\\" + section, false);
    if (!profileKey)
        return fallback;
    auto text = profileKey->queryString(key);
    if (!text)
        return fallback;
    // "%ld" reads a leading number and ignores what follows it.
    std::string digits;
    std::size_t i = text->find_first_not_of(" \t");
    if (i == std::string::npos)
        return fallback;
    if ((*text)[i] == '-' || (*text)[i] == '+')
        digits += (*text)[i++];
    while (i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9')
        digits += (*text)[i++];
    const std::optional<std::int64_t> value = platform::parseInt64(digits);
    if (!value)
        return fallback;
    std::int64_t v = *value;
    v = std::max<std::int64_t>(v, minimum);
    v = std::min<std::int64_t>(v, maximum);
    return std::int32_t(v);
}

void RegistryWindowProfile::WriteProfileLong(const std::string& section, const std::string& key,
                                             std::int32_t value) {
    if (!validSection(section))
        return;
    auto profileKey = platform::RegistryKey::open(platform::Hive::CurrentUser,
                                                  std::string(kProfileRoot) + "\\" + section, true);
    if (!profileKey)
        return;
    (void)profileKey->setString(key, platform::formatC("%ld", long(value)));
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
    if (x < -9999 || y < -9999)
        return false;
    const QRect frame = window->frameGeometry();
    int left = x - frame.width() / 2;
    int top = y - frame.height() / 2;
    const QRect desk = desktopRect();
    const int deskRight = desk.x() + desk.width();
    const int deskBottom = desk.y() + desk.height();
    if (left + frame.width() > deskRight)
        left = deskRight - frame.width();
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
    const QRect frame = window->frameGeometry();
    WindowProfile& profile = windowProfile();
    profile.WriteProfileLong(name, kWindowCenterX, frame.x() + frame.width() / 2);
    profile.WriteProfileLong(name, kWindowCenterY, frame.y() + frame.height() / 2);
}

} // namespace ostra
