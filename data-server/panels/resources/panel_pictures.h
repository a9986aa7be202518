// The tool bar pictures compiled into the library: PNG files by bitmap resource id.
#pragma once

#include <cstddef>
#include <span>

namespace ostra {

struct PanelPicture {
    int id;
    const unsigned char* png;
    std::size_t size;
};

// Every picture, by ascending id.
std::span<const PanelPicture> PanelPictures();

} // namespace ostra
