// Device contexts: drawing targets named by handles of the library's table (a picture box's
// persistent image, a memory image of the library's own), drawn with QPainter. A context keeps
// what Windows keeps in one: its background and text colours and the selected font's handle.
#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>
#include <memory>

namespace platform {
class PictureBox;
}

namespace calivox {

class DeviceContext {
public:
    virtual ~DeviceContext() = default;
    // The target's pixels; null once the target went.
    virtual QImage* image() = 0;
    // Called after drawing into image(): a window shows the new pixels.
    virtual void changed() {}
    // Logical dots per inch along y (LOGPIXELSY): the screen's for every target here.
    virtual int logicalDpiY() const;

    QColor backColor{Qt::white};
    QColor textColor{Qt::black};
    std::int32_t font = 0; // the font handle selected into it, 0 for the default font
};

// The context `hdc` names, or null.
std::shared_ptr<DeviceContext> deviceContextOf(std::int32_t hdc);
// The picture box's context: one id for the box's life, over its persistent image.
std::int32_t pictureBoxContext(platform::PictureBox* box);
// A context over an image of its own, until freed (handleTable().free).
std::int32_t createMemoryContext(QImage image);

} // namespace calivox
