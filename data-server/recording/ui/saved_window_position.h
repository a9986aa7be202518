// CSavedWindowPosition: where a modeless window of the session reopens. Its first show centres
// it on the centre saved under its section (pushed inside the desktop); closing it, or its
// end with the session, saves its centre there again.
#pragma once

#include <string>

class QWidget;

namespace ostra {

class CSavedWindowPosition {
public:
    CSavedWindowPosition(QWidget& window, std::string section)
        : m_window(window), m_section(std::move(section)) {}

    // From the window's show event.
    void OnShow();
    // From its close event and its destructor; a window never shown saves nothing.
    void Save();

private:
    QWidget& m_window;
    std::string m_section;
    bool m_shown = false;
};

} // namespace ostra
