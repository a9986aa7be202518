// The renderers' text through Qt: labels measured and drawn black on white into an image, in the
// DejaVu Sans face at a height of 1.6 f and a mean glyph width of 0.8 f, without smoothing, so
// that each pixel is covered or not. Safe on worker threads (one text at a time).
#pragma once

#include <data-server/image-operations/renderers/text_rasteriser.h>

#include <mutex>

namespace ostra {

class CQtTextRasteriser : public CTextRasteriser {
public:
    bool Measure(std::string_view text, std::int32_t fontSize, TextExtent& extent) override;
    bool Render(std::string_view text, std::int32_t fontSize, TextMask& mask) override;

private:
    std::mutex m_lock;
};

// The one the job's renderers draw with.
CTextRasteriser& SharedTextRasteriser();

} // namespace ostra
