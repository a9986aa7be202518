// The axis presets: units fixed for seconds, minutes, hours, micrometres, integers, areas and
// lengths. They add no members; only their constructors differ.
#pragma once

#include <data-server/printing/chart/diagram_axis.h>

namespace ostra {

// Data in seconds.
class CDiagramAxisSeconds : public CDiagramAxis {
public:
    CDiagramAxisSeconds();
};
// Data in seconds, shown in minutes.
class CDiagramAxisMinutes : public CDiagramAxis {
public:
    CDiagramAxisMinutes();
};
// Data in seconds, shown in hours.
class CDiagramAxisHours : public CDiagramAxis {
public:
    CDiagramAxisHours();
};
// Data in metres, shown in micrometres.
class CDiagramAxisMicrometers : public CDiagramAxis {
public:
    CDiagramAxisMicrometers();
};
// Ticks on whole numbers only.
class CDiagramAxisInteger : public CDiagramAxis {
public:
    CDiagramAxisInteger();
};
// Data in square metres, shown in m², mm² or µm² by magnitude.
class CDiagramAxisArea : public CDiagramAxis {
public:
    CDiagramAxisArea();
};
// Data in metres, shown in m, mm or µm by magnitude.
class CDiagramAxisLength : public CDiagramAxis {
public:
    CDiagramAxisLength();
};

} // namespace ostra
