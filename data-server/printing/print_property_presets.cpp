// The presets' sections and slots.
#include <data-server/printing/print_property_presets.h>

#include <data-server/printing/print_texts.h>

#include <initializer_list>

namespace ostra {
namespace {

// The set's section and its font factor slots from 0 on.
void Name(CPrintProperties& set, const char* section,
          std::initializer_list<std::int32_t> fontScaleLabels) {
    (void)set.SectionName.Assign(section);
    // Labels take slots 0, 1, 2 in list order; an empty list leaves the font factors unused. The
    // list may hold at most kSlots labels, as the index is not checked.
    std::size_t slot = 0;
    for (const std::int32_t label : fontScaleLabels)
        set.FontScaleLabels[slot++] = label;
}

} // namespace

CInfoPrintProperties::CInfoPrintProperties() {
    Name(*this, "InfoPrintProperties", {});
    ColorLabels[0] = PrintStringId::kColorLabel;
    Colors[0] = 0;
    FontLabels[0] = PrintStringId::kFontLabel;
    // In a LOGFONT, a negative height asks for a character height, here 16, and not a cell height;
    // width 0 leaves the width to the font mapper.
    SetFont(0, -16, 0);
}

CPseudo3dPrintProperties::CPseudo3dPrintProperties() {
    Name(*this, "Pseudo3DPrintProperties", {PrintStringId::kFontEnlargementLabel});
    // Slot 0 again: the four kinds of value have separate arrays, so equal slot numbers do not
    // collide.
    LineScaleLabels[0] = PrintStringId::kLineWidthEnlargementLabel;
}

CTopoDiagramPrintProperties::CTopoDiagramPrintProperties() {
    Name(*this, "TopoDiagramPrintProperties", {PrintStringId::kFontEnlargementLabel});
}

// A save writes the set's own keys and removes none, so the diagram's factor in the same section
// survives it.
CTopoImagePrintProperties::CTopoImagePrintProperties() {
    Name(*this, "TopoDiagramPrintProperties",
         {PrintStringId::kScalingFontEnlargementLabel, PrintStringId::kMarkerFontEnlargementLabel,
          PrintStringId::kOverlayFontEnlargementLabel});
}

CHistoDiagramPrintProperties::CHistoDiagramPrintProperties() {
    Name(*this, "HistoDiagramPrintProperties", {PrintStringId::kFontEnlargementLabel});
}

CHistoScatterPrintProperties::CHistoScatterPrintProperties() {
    Name(*this, "HistoScatterPrintProperties", {PrintStringId::kFontEnlargementLabel});
}

// Scaling is slot 0 and marker slot 1, as in the topography image.
CProfileDiagramPrintProperties::CProfileDiagramPrintProperties() {
    Name(*this, "ProfileDiagramPrintProperties",
         {PrintStringId::kScalingFontEnlargementLabel, PrintStringId::kMarkerFontEnlargementLabel});
}

} // namespace ostra
