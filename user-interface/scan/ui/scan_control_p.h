// What the Scan Control form's source files share: the page's width, the guard of the form's own
// refreshes, the forms' rule that a failed call ends a procedure silently, and placing helpers.
#pragma once

#include <platform/automation/dispatch_client.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/twips.h>

#include <QString>
#include <QWidget>

namespace kyr710::internal {

inline constexpr int kPageWidth = 5400;
inline constexpr int kPageHeight = 8400;
// The height of a page's caption: the channel page's controls stand below it.
inline constexpr int kPageCaption = 240;
// Where the zoom frame stands on the raster page.
inline constexpr int kZoomFrameTop = 4920;

// Counts the form's own refreshes for their length: the change events of the controls they set
// are not the user's.
class Refreshing {
public:
    explicit Refreshing(int& depth) : m_depth(depth) { ++m_depth; }
    ~Refreshing() { --m_depth; }
    Refreshing(const Refreshing&) = delete;
    Refreshing& operator=(const Refreshing&) = delete;

private:
    int& m_depth;
};

// The convention of the scan forms: a procedure whose call fails ends silently.
template <class Action>
void Silently(const Action& action) {
    try {
        action();
    } catch (const platform::DispatchException&) {
    }
}

// A frame's caption shown as written: its "&" joins two words, it marks no access key.
inline QString Literal(const char* caption) {
    return QString::fromUtf8(caption).replace("&", "&&");
}

// A label with its caption at a place in twips.
inline platform::Label* AddLabel(QWidget* parent, const char* caption, QRect twips) {
    auto* label = new platform::Label(parent, QString::fromUtf8(caption));
    platform::placeTwips(*label, twips.left(), twips.top(), twips.width(), twips.height());
    return label;
}

inline void Place(QWidget& control, int left, int top) {
    const QRect now = platform::twipsGeometry(control);
    platform::placeTwips(control, left, top, now.width(), now.height());
}

} // namespace kyr710::internal
