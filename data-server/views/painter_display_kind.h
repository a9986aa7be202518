// IPainterDisplayKind: the display kind and the format values of a view's painter: the 36
// display-kind presets (each keeps the mono bit of the old word and replaces the rest), mono and
// colour, the plane-mode and kind tests, the aspect factors, the fit flag, the zoom exponent,
// the per-channel values and the axis reversal flags. Without a painter every operation does
// nothing and answers 0.
#pragma once

#include <cstdint>
#include <span>

namespace ostra {

class CImagePainter;

// One preset of the display-format word.
struct DisplayKindPreset {
    enum class Kind : std::uint8_t {
        kWord,          // the word as given
        kCutPlane,      // the oblique cut (tilt and rotation given)
        kSingleChannel, // the word, and the channel given becomes the single channel
        kMonoOnly,      // 0x0900 with the mono bit set before, else 0x0100
    };
    std::int32_t word = 0;
    Kind kind = Kind::kWord;
};

// The presets in operation order, 0 ... 35.
std::span<const DisplayKindPreset> DisplayKindPresets();
// The index of the preset that sets exactly `word`; -1 when none does.
int DisplayKindPresetOfWord(std::int32_t word);

class IPainterDisplayKind {
public:
    static constexpr int kPresetCount = 36;

    void Bind(CImagePainter* painter) { m_painter = painter; }

    // Preset `index` (0 ... 35). `channel` is the single channel of presets 6 ... 9; `tilt` and
    // `rotation` (degrees) the cut plane of preset 5. False for an index outside the table.
    bool SetPreset(int index, std::int32_t channel = 0, double tilt = 0.0, double rotation = 0.0);

    void SetMono(bool on);
    void SetColorDisplay(bool on);
    std::int32_t GetFormatWord() const;
    // The low four bits are the plane mode (0 ... 11).
    bool IsPlaneMode(std::int32_t mode) const;
    // Bits 4 ... 10 are the display kind (0x10, 0x20, 0x30).
    bool IsDisplayKind(std::int32_t kind) const;
    void SetAspectZ(double factor);
    void SetAspectT(double factor);
    void SetFitFlag(std::int32_t fit);
    std::int32_t GetFitFlag() const;
    void SetZoomExponent(std::int32_t exponent);
    std::int32_t GetZoomExponent() const;
    bool SetChannelValue(std::int32_t index, std::int32_t value);
    std::int32_t GetChannelValue(std::int32_t index) const;
    std::int32_t GetReverseX() const;
    std::int32_t GetReverseY() const;
    std::int32_t GetReverseZ() const;

private:
    CImagePainter* m_painter = nullptr;
};

} // namespace ostra
