// The named print settings of each kind of printed item: their sections and slots.
#pragma once

#include <data-server/printing/print_properties.h>

namespace ostra {

// The information block of the print preview: its colour and its font (16 pixels, Arial).
class CInfoPrintProperties : public CPrintProperties {
public:
    CInfoPrintProperties();
};

// The 2.5-D view: a font and a line-width enlargement.
class CPseudo3dPrintProperties : public CPrintProperties {
public:
    CPseudo3dPrintProperties();
};

// The topography diagram: a font enlargement.
class CTopoDiagramPrintProperties : public CPrintProperties {
public:
    CTopoDiagramPrintProperties();
};

// The topography image: the scaling, marker and overlay font enlargements. It shares the
// diagram's section; their keys differ.
class CTopoImagePrintProperties : public CPrintProperties {
public:
    CTopoImagePrintProperties();
};

// The histogram diagram: a font enlargement.
class CHistoDiagramPrintProperties : public CPrintProperties {
public:
    CHistoDiagramPrintProperties();
};

// The histogram scatter diagram: a font enlargement.
class CHistoScatterPrintProperties : public CPrintProperties {
public:
    CHistoScatterPrintProperties();
};

// The intensity profile diagram: the scaling and marker font enlargements.
class CProfileDiagramPrintProperties : public CPrintProperties {
public:
    CProfileDiagramPrintProperties();
};

} // namespace ostra
