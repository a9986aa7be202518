// BeamPathDiagram: the beam-path picture of "Configuration Control" as a description, for an
// instrument with k = 1 to 4 normal detectors: every element of the prepared diagram with its
// control-array index (10k + n), its place in twips of the diagram's frame, its colour, caption,
// visibility and enabled state. The drawing routines (beam_path_drawing_model.h) change the
// states; the window paints the description and hands clicks back by HitTest.
//
// Elements of the diagram for k detectors, base = 10k:
//   PicBeamSplitter, BeamSplitterTxt (base + j − 1), j = 1 "HFT", 2 to 4 "NT1" to "NT3": the
//     splitters a diagram cannot show stand outside the frame's area;
//   PicFilter, FilterName, PicPmt (Tag n), PPmt, PmtName (base + n), n = 1 to k;
//   LineF11 to LineF41, index k: the light path from filter n to detector n;
//   PicPmtM, PPmtM, PmtNameM, PicFilterM1, FilterM1, PicFilterM2, FilterM2 (base), LineM (base to
//     base + 2): the monitor detector;
//   PicPmtTD, PPmtTD, PmtNameTD (base), PmtDTLine (base, base + 1): the transmission detector;
//   PicLight over Shape5 "Excitation" (base);
//   and the fixed drawing: "Sample" over its bar, the red excitation path and the yellow emission
//   path.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kyr710 {

// A colour as the forms and the automation server give it: 0x00BBGGRR.
using BgrColor = std::uint32_t;

// Twips to whole pixels, 15 to a pixel, halves away from zero: where the colour picker opens.
inline constexpr int kTwipsPerPixel = 15;
constexpr int WholePixels(int twips) {
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}

inline constexpr BgrColor kDetectorGrey = 0xC0C0C0;
inline constexpr BgrColor kExcitationRed = 0x0000FF;
inline constexpr BgrColor kEmissionYellow = 0x80FFFF;

enum class DiagramPart : std::uint8_t {
    PicBeamSplitter,
    BeamSplitterTxt,
    PicFilter,
    FilterName,
    LineF11,
    LineF21,
    LineF31,
    LineF41,
    PicPmt,
    PPmt,
    PmtName,
    PicPmtM,
    PPmtM,
    PmtNameM,
    PicFilterM1,
    FilterM1,
    PicFilterM2,
    FilterM2,
    LineM,
    PicPmtTD,
    PPmtTD,
    PmtNameTD,
    PmtDTLine,
    PicLight,
    Shape5,
    LabelExcitation,
    LabelSample,
    SampleBar,
    ExcitationPath,
    EmissionPath,
};

// How an element is painted.
enum class ElementKind : std::uint8_t {
    SplitterPicture,
    FilterPicture,
    Label,
    // A transparent area that takes the clicks for what lies under it.
    ClickArea,
    Circle,
    Box,
    Line,
};

enum class LabelAlign : std::uint8_t { Left, Centre, Right };

struct TwipsBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsBox&) const = default;
};

struct TwipsSegment {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool operator==(const TwipsSegment&) const = default;
};

struct DiagramElement {
    DiagramPart part = DiagramPart::LabelSample;
    int index = 0;
    ElementKind kind = ElementKind::Label;
    // Every kind but lines.
    TwipsBox box;
    // Lines.
    TwipsSegment segment;
    // The detection channel of a detector's click area.
    int tag = 0;
    // Fill of circles, boxes and bars; colour of lines; text colour of labels.
    BgrColor color = 0x000000;
    std::string caption;
    LabelAlign align = LabelAlign::Left;
    bool bold = false;
    // Lines in pixels.
    int lineWidth = 3;
    bool visible = true;
    bool enabled = true;
    bool operator==(const DiagramElement&) const = default;
};

// The light path from filter n to detector n: LineF11, LineF21, LineF31, LineF41 (n = 1 to 4).
inline constexpr std::array<DiagramPart, 4> kEmissionLines = {
    DiagramPart::LineF11, DiagramPart::LineF21, DiagramPart::LineF31, DiagramPart::LineF41};

// Elements a click reaches: the pictures, the click areas and the splitter captions.
bool IsClickable(DiagramPart part);

class BeamPathDiagram {
public:
    // The prepared diagram for `pmtCount` normal detectors, a count outside 1 to 4 taking the
    // nearest one, as designed: every element visible and enabled, the circles grey.
    static BeamPathDiagram Design(std::int32_t pmtCount);

    int DetectorCount() const { return m_detectors; }
    int Base() const { return 10 * m_detectors; }
    int Width() const;
    int Height() const;

    // In painting order: later elements lie over earlier ones.
    const std::vector<DiagramElement>& Elements() const { return m_elements; }
    // The element, or nullptr when the diagram has none of that part and index.
    const DiagramElement* Find(DiagramPart part, int index) const;
    // The element; a part and index the diagram does not have is a run-time error
    // (std::out_of_range), as a control-array index that does not exist.
    DiagramElement& At(DiagramPart part, int index);
    const DiagramElement& At(DiagramPart part, int index) const;
    // The topmost clickable element that is visible and enabled at (x, y) in twips of the frame;
    // nullptr for none. The frame's own area bounds what can be hit.
    const DiagramElement* HitTest(int x, int y) const;

private:
    explicit BeamPathDiagram(int detectors) : m_detectors(detectors) {}
    DiagramElement& Add(DiagramElement element);
    template <class Self>
    static auto FindIn(Self& self, DiagramPart part, int index) -> decltype(&self.m_elements[0]);
    [[noreturn]] void ThrowMissing(DiagramPart part, int index) const;

    int m_detectors = 1;
    std::vector<DiagramElement> m_elements;
};

} // namespace kyr710
