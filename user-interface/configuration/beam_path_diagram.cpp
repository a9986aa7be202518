// The four prepared beam-path diagrams: where each element stands, in twips of its frame.
//
// The picture runs from the excitation box on the left into the main splitter "HFT", which sends
// the red excitation up to the sample and passes a share straight on to the monitor detector; the
// yellow emission runs down the splitter column, and each secondary splitter (the last detector:
// the column's end) reflects it to the right through an emission filter to a detector. The
// transmission detector takes the light behind the sample.
#include <user-interface/configuration/beam_path_diagram.h>

#include <user-interface/configuration/beam_path_layout.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace kyr710 {
namespace {

using P = DiagramPart;
using K = ElementKind;

constexpr int kSplitterColumn = 1500;
constexpr int kSplitterSize = 495;
constexpr int kHftRow = 1350;
constexpr int kFilterLeft = 2700;
constexpr int kFilterWidth = 240;
constexpr int kFilterHeight = 495;
constexpr int kDetectorLeft = 3750;
constexpr int kDetectorWidth = 975;
constexpr int kDetectorHeight = 675;
constexpr int kDetectorCircle = 480;
constexpr int kDetectorCircleLeft = kDetectorLeft + (kDetectorWidth - kDetectorCircle) / 2;
// A detector's circle stands this far above its row, its name this far below.
constexpr int kDetectorCircleAbove = 240;
constexpr int kBelowRow = 255;
constexpr int kLabelHeight = 195;
constexpr int kSplitterLabelLeft = 100;
constexpr int kSplitterLabelWidth = 1140;
constexpr int kFilterLabelWidth = 1200;
constexpr int kWideLabelLeft = 3600;
constexpr int kWideLabelWidth = 1275;
// Where the splitters a diagram cannot show stand: beyond the frame's width.
constexpr int kParkedLeft = 5640;
constexpr int kMaxRowPitch = 1000;
// The rows below the last detector's: its click area reaches 435 twips down, and a margin.
constexpr int kBelowLastRow = 480;
constexpr int kDesignSplitters = 4;
constexpr BgrColor kSampleGrey = 0x808080;
constexpr BgrColor kBoxFill = 0xE0E0E0;
constexpr BgrColor kMonitorRed = 0x0000FF;
constexpr std::array<const char*, kDesignSplitters> kSplitterCaptions = {"HFT", "NT1", "NT2",
                                                                         "NT3"};

// Sample, transmission detector.
constexpr int kSampleLeft = 900;
constexpr int kSampleWidth = 1200;
constexpr int kSampleBarTop = 600;
constexpr int kSampleBarHeight = 105;
constexpr int kSampleLabelTop = 360;
constexpr int kSampleRow = kSampleBarTop + kSampleBarHeight / 2;
constexpr int kTransmissionBend = 3000;
// Excitation box and monitor detector.
constexpr int kBoxLeft = 150;
constexpr int kBoxWidth = 780;
constexpr int kBoxHeight = 400;
constexpr int kMonitorFilter1Left = 2100;
constexpr int kMonitorFilter2Left = 2900;
constexpr int kMonitorLabelWidth = 780;

int RowPitch(int detectors, int height) {
    const int room = (height - kHftRow - kBelowLastRow) / detectors;
    return std::min(kMaxRowPitch, room - room % 15);
}

DiagramElement Boxed(P part, int index, K kind, TwipsBox box) {
    DiagramElement element;
    element.part = part;
    element.index = index;
    element.kind = kind;
    element.box = box;
    return element;
}

DiagramElement Text(P part, int index, TwipsBox box, std::string caption, LabelAlign align) {
    DiagramElement element = Boxed(part, index, K::Label, box);
    element.caption = std::move(caption);
    element.align = align;
    return element;
}

DiagramElement Segment(P part, int index, TwipsSegment segment, BgrColor color, int width) {
    DiagramElement element;
    element.part = part;
    element.index = index;
    element.kind = K::Line;
    element.segment = segment;
    element.color = color;
    element.lineWidth = width;
    return element;
}

DiagramElement Circle(P part, int index, int top) {
    DiagramElement element =
        Boxed(part, index, K::Circle, {kDetectorCircleLeft, top, kDetectorCircle, kDetectorCircle});
    element.color = kDetectorGrey;
    return element;
}

DiagramElement ClickArea(P part, int index, int top, int tag) {
    DiagramElement element =
        Boxed(part, index, K::ClickArea, {kDetectorLeft, top, kDetectorWidth, kDetectorHeight});
    element.tag = tag;
    return element;
}

bool Contains(const TwipsBox& box, int x, int y) {
    return x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height;
}

} // namespace

bool IsClickable(DiagramPart part) {
    switch (part) {
    case P::PicBeamSplitter:
    case P::BeamSplitterTxt:
    case P::PicFilter:
    case P::PicPmt:
    case P::PicPmtM:
    case P::PicFilterM1:
    case P::PicFilterM2:
    case P::PicPmtTD:
    case P::PicLight:
        return true;
    case P::FilterName:
    case P::LineF11:
    case P::LineF21:
    case P::LineF31:
    case P::LineF41:
    case P::PPmt:
    case P::PmtName:
    case P::PPmtM:
    case P::PmtNameM:
    case P::FilterM1:
    case P::FilterM2:
    case P::LineM:
    case P::PPmtTD:
    case P::PmtNameTD:
    case P::PmtDTLine:
    case P::Shape5:
    case P::LabelExcitation:
    case P::LabelSample:
    case P::SampleBar:
    case P::ExcitationPath:
    case P::EmissionPath:
        return false;
    }
    return false;
}

DiagramElement& BeamPathDiagram::Add(DiagramElement element) {
    m_elements.push_back(std::move(element));
    return m_elements.back();
}

int BeamPathDiagram::Width() const {
    return beam_path_geometry::kFrameWidth;
}

int BeamPathDiagram::Height() const {
    return DiagramHeightFor(m_detectors);
}

BeamPathDiagram BeamPathDiagram::Design(std::int32_t pmtCount) {
    BeamPathDiagram d(DiagramIndexFor(pmtCount) + 1);
    const int k = d.m_detectors;
    const int base = d.Base();
    const int pitch = RowPitch(k, d.Height());
    const auto row = [&](int n) { return kHftRow + n * pitch; };
    const int boxTop = kHftRow - kBoxHeight / 2;

    // The light paths, under everything else.
    d.Add(Segment(P::EmissionPath, 0, {kSplitterColumn, kHftRow, kSplitterColumn, row(k)},
                  kEmissionYellow, 3));
    for (int n = 1; n <= k; ++n)
        d.Add(Segment(P::EmissionPath, n, {kSplitterColumn, row(n), kFilterLeft, row(n)},
                      kEmissionYellow, 3));
    d.Add(Segment(P::ExcitationPath, 0, {kBoxLeft + kBoxWidth, kHftRow, kSplitterColumn, kHftRow},
                  kExcitationRed, 3));
    d.Add(Segment(P::ExcitationPath, 1,
                  {kSplitterColumn, kHftRow, kSplitterColumn, kSampleBarTop + kSampleBarHeight},
                  kExcitationRed, 3));
    d.Add(Segment(P::LineM, base, {kSplitterColumn, kHftRow, kMonitorFilter1Left, kHftRow},
                  kMonitorRed, 2));
    d.Add(Segment(P::LineM, base + 1,
                  {kMonitorFilter1Left + kFilterWidth, kHftRow, kMonitorFilter2Left, kHftRow},
                  kMonitorRed, 2));
    d.Add(Segment(P::LineM, base + 2,
                  {kMonitorFilter2Left + kFilterWidth, kHftRow, kDetectorCircleLeft, kHftRow},
                  kMonitorRed, 2));
    d.Add(Segment(P::PmtDTLine, base,
                  {kSampleLeft + kSampleWidth, kSampleRow, kTransmissionBend, kSampleRow},
                  kExcitationRed, 2));
    d.Add(Segment(P::PmtDTLine, base + 1,
                  {kTransmissionBend, kSampleRow, kDetectorCircleLeft, kSampleRow}, kExcitationRed,
                  2));
    for (int n = 1; n <= k; ++n)
        d.Add(Segment(kEmissionLines[static_cast<std::size_t>(n - 1)], k,
                      {kFilterLeft + kFilterWidth, row(n), kDetectorCircleLeft, row(n)},
                      kEmissionYellow, 3));

    // The sample and the excitation box.
    DiagramElement& bar = d.Add(Boxed(
        P::SampleBar, base, K::Box, {kSampleLeft, kSampleBarTop, kSampleWidth, kSampleBarHeight}));
    bar.color = kSampleGrey;
    DiagramElement& sample =
        d.Add(Text(P::LabelSample, base, {kSampleLeft, kSampleLabelTop, kSampleWidth, 240},
                   "Sample", LabelAlign::Centre));
    sample.bold = true;
    DiagramElement& box =
        d.Add(Boxed(P::Shape5, base, K::Box, {kBoxLeft, boxTop, kBoxWidth, kBoxHeight}));
    box.color = kBoxFill;
    d.Add(Text(P::LabelExcitation, base,
               {kBoxLeft, kHftRow - kLabelHeight / 2, kBoxWidth, kLabelHeight}, "Excitation",
               LabelAlign::Centre));

    // The splitters: the main one on the excitation's row, NT n on detector n's row.
    for (int j = 1; j <= kDesignSplitters; ++j) {
        const int index = base + j - 1;
        const bool shown = j == 1 || j - 1 < k;
        const int y = j == 1 ? kHftRow : row(j - 1);
        const int left = shown ? kSplitterColumn - kSplitterSize / 2 : kParkedLeft;
        const int top = shown ? y - kSplitterSize / 2 : 300 * j;
        d.Add(Boxed(P::PicBeamSplitter, index, K::SplitterPicture,
                    {left, top, kSplitterSize, kSplitterSize}));
        // The main splitter's name stands below the excitation box, the others beside theirs.
        const int labelTop = j == 1 ? boxTop + kBoxHeight + 30 : y - kLabelHeight / 2;
        d.Add(Text(P::BeamSplitterTxt, index,
                   {shown ? kSplitterLabelLeft : kParkedLeft, shown ? labelTop : top,
                    kSplitterLabelWidth, kLabelHeight},
                   kSplitterCaptions[static_cast<std::size_t>(j - 1)], LabelAlign::Right));
    }

    // The normal detectors with their filters.
    for (int n = 1; n <= k; ++n) {
        const int y = row(n);
        d.Add(Boxed(P::PicFilter, base + n, K::FilterPicture,
                    {kFilterLeft, y - kFilterHeight / 2, kFilterWidth, kFilterHeight}));
        d.Add(Text(P::FilterName, base + n,
                   {kFilterLeft + kFilterWidth / 2 - kFilterLabelWidth / 2, y + kBelowRow,
                    kFilterLabelWidth, kLabelHeight},
                   "", LabelAlign::Centre));
        d.Add(Circle(P::PPmt, base + n, y - kDetectorCircleAbove));
        d.Add(Text(P::PmtName, base + n,
                   {kDetectorLeft, y + kBelowRow, kDetectorWidth, kLabelHeight},
                   "Ch " + std::to_string(n), LabelAlign::Centre));
    }

    // The monitor detector, its two filters hidden until drawn.
    const auto monitorFilter = [&](P picture, P label, int left) {
        DiagramElement& filter =
            d.Add(Boxed(picture, base, K::FilterPicture,
                        {left, kHftRow - kFilterHeight / 2, kFilterWidth, kFilterHeight}));
        filter.visible = false;
        DiagramElement& name =
            d.Add(Text(label, base,
                       {left + kFilterWidth / 2 - kMonitorLabelWidth / 2,
                        kHftRow + kFilterHeight / 2 + 15, kMonitorLabelWidth, kLabelHeight},
                       "", LabelAlign::Centre));
        name.visible = false;
    };
    monitorFilter(P::PicFilterM1, P::FilterM1, kMonitorFilter1Left);
    monitorFilter(P::PicFilterM2, P::FilterM2, kMonitorFilter2Left);
    d.Add(Circle(P::PPmtM, base, kHftRow - kDetectorCircleAbove));
    d.Add(Text(P::PmtNameM, base,
               {kWideLabelLeft, kHftRow + kBelowRow, kWideLabelWidth, kLabelHeight},
               "Monitor Diode", LabelAlign::Centre));

    // The transmission detector.
    d.Add(Circle(P::PPmtTD, base, kSampleRow - kDetectorCircleAbove));
    d.Add(Text(P::PmtNameTD, base,
               {kWideLabelLeft, kSampleRow + kBelowRow, kWideLabelWidth, kLabelHeight},
               "Transmission", LabelAlign::Centre));

    // The click areas, over everything.
    for (int n = 1; n <= k; ++n)
        d.Add(ClickArea(P::PicPmt, base + n, row(n) - kDetectorCircleAbove, n));
    d.Add(ClickArea(P::PicPmtM, base, kHftRow - kDetectorCircleAbove, 5));
    d.Add(ClickArea(P::PicPmtTD, base, kSampleRow - kDetectorCircleAbove, 6));
    d.Add(Boxed(P::PicLight, base, K::ClickArea, {kBoxLeft, boxTop, kBoxWidth, kBoxHeight}));
    return d;
}

template <class Self>
auto BeamPathDiagram::FindIn(Self& self, DiagramPart part, int index)
    -> decltype(&self.m_elements[0]) {
    const auto it = std::find_if(self.m_elements.begin(), self.m_elements.end(),
                                 [&](const auto& e) { return e.part == part && e.index == index; });
    return it == self.m_elements.end() ? nullptr : &*it;
}

const DiagramElement* BeamPathDiagram::Find(DiagramPart part, int index) const {
    return FindIn(*this, part, index);
}

void BeamPathDiagram::ThrowMissing(DiagramPart part, int index) const {
    throw std::out_of_range("the diagram for " + std::to_string(m_detectors) +
                            " detectors has no element " + std::to_string(static_cast<int>(part)) +
                            "(" + std::to_string(index) + ")");
}

const DiagramElement& BeamPathDiagram::At(DiagramPart part, int index) const {
    const DiagramElement* element = FindIn(*this, part, index);
    if (element == nullptr)
        ThrowMissing(part, index);
    return *element;
}

DiagramElement& BeamPathDiagram::At(DiagramPart part, int index) {
    DiagramElement* element = FindIn(*this, part, index);
    if (element == nullptr)
        ThrowMissing(part, index);
    return *element;
}

const DiagramElement* BeamPathDiagram::HitTest(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return nullptr;
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
        if (IsClickable(it->part) && it->visible && it->enabled && Contains(it->box, x, y))
            return &*it;
    return nullptr;
}

} // namespace kyr710
