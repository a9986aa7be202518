// PaintedThumbnails: the previews the own image file stores beside each image, drawn by an image
// painter in the container's channel colours and display factors, as red, green and blue planes.
#pragma once

#include <data-server/display/render/image_painter.h>

#include <cstdint>

namespace ostra {

class CImageContainer;

class PaintedThumbnails {
public:
    // Sets the painter up for the container and fits its picture into the box; false when the
    // painter cannot draw the container (the file then samples the channels itself).
    bool Prepare(CImageContainer& container, std::int32_t boxWidth, std::int32_t boxHeight);
    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }

    // Draws the picture at `plane` of `stack` and splits it into the red, green and blue planes
    // (Width() x Height() bytes each, rows top to bottom); false when drawing fails.
    bool Render(std::int64_t stack, std::int64_t plane, std::uint8_t* red, std::uint8_t* green,
                std::uint8_t* blue);

private:
    CImagePainter m_painter;
    CImageContainer* m_container = nullptr;
    std::int32_t m_boxWidth = 0;
    std::int32_t m_boxHeight = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
};

} // namespace ostra
