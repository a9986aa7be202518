// A colour of the surface scene: red, green, blue as fractions 0 ... 1, kept as the records keep
// them and read scaled by an intensity or a factor.
#pragma once

namespace ostra {

struct ColourFractions {
    float r, g, b;

    void Set(float red, float green, float blue) {
        r = red;
        g = green;
        b = blue;
    }
    void GetScaled(float factor, float& red, float& green, float& blue) const {
        red = r * factor;
        green = g * factor;
        blue = b * factor;
    }
};

} // namespace ostra
