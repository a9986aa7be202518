// What the focus drive asks of the devices around it that other families build: the stage's
// stored marks, the free working distance of the objective in the working position, and
// which way the stand looks at the specimen. Each is looked up at the moment of use.
#pragma once

namespace mavik {

// The stage "Stage" of "Mavik Stage": shifts the z of its stored marks (µm).
class IFocusStageMarks {
public:
    virtual ~IFocusStageMarks() = default;
    virtual void ShiftMarksZ(double dz) = 0;
};

// The objective revolver "OBJREV" of "Mavik ObjectivRevolvers": the "Free Working Distance"
// (mm) of the objective in the working position; false when there is none.
class IFocusObjectiveRevolver {
public:
    virtual ~IFocusObjectiveRevolver() = default;
    virtual bool CurrentFreeWorkingDistance(double& millimetres) = 0;
};

// The root's system information, where it can say that the objectives sit below the
// specimen (a named stand of the tall kind).
class IStandOrientation {
public:
    virtual ~IStandOrientation() = default;
    virtual bool ObjectivesBelowSpecimen() const = 0;
};

// -1 when the objectives sit below the specimen, +1 otherwise: the sign with which a fine z
// offset adds to the focus position.
double FineZSignOfStand();
IFocusStageMarks* FindFocusStageMarks();
IFocusObjectiveRevolver* FindFocusObjectiveRevolver();

} // namespace mavik
