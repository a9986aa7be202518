// Saved window positions: a window's centre kept per section in the data server's profile
// ("WindowCenterX", "WindowCenterY"), restored inside the desktop.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace ostra {

// The two profile functions the positions need, so the data server's own profile can stand
// behind them.
class WindowProfile {
public:
    virtual ~WindowProfile() = default;
    // The stored number, clamped to [minimum, maximum]; `fallback` (unclamped) when the value
    // is missing or no number.
    virtual std::int32_t GetProfileLong(const std::string& section, const std::string& key,
                                        std::int32_t fallback, std::int32_t minimum,
                                        std::int32_t maximum) = 0;
    virtual void WriteProfileLong(const std::string& section, const std::string& key,
                                  std::int32_t value) = 0;
};

// The data server's per-user profile (its profile functions): HKEY_CURRENT_USER, key
// "Software\Vebo Halmo Moru GmbH\Ostra\<section>", every value a string.
class RegistryWindowProfile : public WindowProfile {
public:
    std::int32_t GetProfileLong(const std::string& section, const std::string& key,
                                std::int32_t fallback, std::int32_t minimum,
                                std::int32_t maximum) override;
    void WriteProfileLong(const std::string& section, const std::string& key,
                          std::int32_t value) override;
};

// The profile used by the functions below (the registry profile unless one is installed).
WindowProfile& windowProfile();
void setWindowProfile(WindowProfile* profile);

inline constexpr const char* kWindowCenterX = "WindowCenterX";
inline constexpr const char* kWindowCenterY = "WindowCenterY";

// Section: the given name, else the window's title (an empty title → false). False when no
// position was saved; otherwise the window is centred on the saved point and pushed back inside
// the desktop (right edge, left edge, bottom, top in that order).
bool RestoreWindowPosition(QWidget* window, const char* section);
void SaveWindowPosition(QWidget* window, const char* section);

} // namespace ostra
