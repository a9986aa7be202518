// The screen as forms see it (its size in twips, the program's mouse pointer) and DoEvents.
#pragma once

class QWidget;

namespace platform {

// The pointer values that forms set.
enum class MousePointer { Default = 0, Arrow = 1, Hourglass = 11 };

class Screen {
public:
    static int twipsPerPixelX();
    static int twipsPerPixelY();
    // The first screen's size in twips; 0 without a screen.
    static int widthTwips();
    static int heightTwips();
    // The desktop that all screens make up together, in twips; 0 without a screen.
    static int virtualWidthTwips();
    static int virtualHeightTwips();
    // The pointer over every window of the program; Default gives each window its own back.
    static MousePointer mousePointer();
    static void setMousePointer(MousePointer pointer);
    // The window that is active now, or null.
    static QWidget* activeWindow();
};

// Shows the hourglass over the whole program for the life of the object, and the pointer it
// had before afterwards.
class HourglassPointer {
public:
    HourglassPointer();
    ~HourglassPointer();
    HourglassPointer(const HourglassPointer&) = delete;
    HourglassPointer& operator=(const HourglassPointer&) = delete;

private:
    MousePointer m_before;
};

// Handles every pending event and posted message once, then returns.
void doEvents();

} // namespace platform
