// The colour routines of the windows layer (mWinAPI): hue, lightness and saturation of an RGB
// colour and back, in 32-bit reals as the drawing code computes them, and the lighter (or, for
// near-white, darker) shade the menus draw with, remembered for the last colour of the thread.
//
// Hue is in sixths of the colour circle, from -1 to 5 (not brought into 0 to 6); saturation and
// luminance lie from 0 to 1.
#pragma once

#include <cstdint>

namespace calivox::mWinAPI {

float MaxOf3(float a, float b, float c);
float MinOf3(float a, float b, float c);
void RGBToHLS(int r, int g, int b, float& hue, float& saturation, float& luminance);
// Each channel 0 to 255, rounded half to even.
void HLSToRGB(float hue, float saturation, float luminance, int& r, int& g, int& b);

// The shade of a COLORREF: luminance times 1.25 (at most 1), or times 0.8 above 0.99. The last
// colour asked for on this thread is answered without computing it again.
std::int32_t ShadeOfColorRef(std::int32_t colorRef);
// How many shades this thread computed (the cache's misses), for tests.
int ShadesComputed();

} // namespace calivox::mWinAPI
