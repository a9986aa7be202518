// CDialogEnrolment: what a server dialog does while its window exists: it keeps its place under
// its name (restored when it opens, saved when it goes) and, when it listens, stands in the
// application's list of event listeners. Close runs once, at the latest with the enrolment. A
// page inside a dialog enrols with an empty name: it keeps no place of its own.
#pragma once

#include <string_view>

class QWidget;

namespace kyr7vba {

class CKyr7VbaApp;
class CSystemEventListener;

class CDialogEnrolment {
public:
    // `listener` null: the dialog only keeps its place.
    CDialogEnrolment(QWidget& window, CSystemEventListener* listener, std::string_view name)
        : m_window(window), m_listener(listener), m_name(name) {}
    ~CDialogEnrolment() { Close(); }
    CDialogEnrolment(const CDialogEnrolment&) = delete;
    CDialogEnrolment& operator=(const CDialogEnrolment&) = delete;

    // Restores the place and enrols; false without the application (nothing done).
    bool Open(CKyr7VbaApp* application);
    // Leaves the list and saves the place; nothing when not open.
    void Close();

private:
    QWidget& m_window;
    CSystemEventListener* m_listener;
    std::string_view m_name;
    CKyr7VbaApp* m_application = nullptr;
};

} // namespace kyr7vba
