// CPlacedWidget: a Qt window as the server's stored window positions see it (its frame in screen
// pixels, its screen and a move), so that the host's windows keep their places under their names;
// and the first place of a host window that has none stored yet.
#pragma once

#include <automation/object-model/common/server_ui.h>

#include <string_view>

class QWidget;

namespace kyr7vba {

class CTools;

class CPlacedWidget final : public IPlacedWindow {
public:
    // The widget must outlive this object.
    explicit CPlacedWidget(QWidget& window) : m_window(window) {}

    std::int32_t Top() const override;
    std::int32_t Left() const override;
    Size WindowSize() const override;
    bool ScreenSize(Size& size) const override;
    void MoveTo(std::int32_t left, std::int32_t top) override;

private:
    QWidget& m_window;
};

// Whether nothing is stored yet under the window's name (both values 0, as a new user has them).
bool HasNoStoredPlace(const CTools& tools, std::string_view name);

// The first place of a host window: moved down below every shown window of the program that
// begins at or above it and that it would cover (the user interface's main window with its menus
// and selectors at the top of the screen), made lower when it may be and the room below is too
// small.
void PlaceClearOfProgramWindows(QWidget& window);

} // namespace kyr7vba
