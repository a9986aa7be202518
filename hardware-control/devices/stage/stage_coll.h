// The collection of motorised xy stages, one per row of "Mavik Stage", and the members every
// object of the family shares: the mark list, the minimum mark distance and the user offset.
#pragma once

#include <hardware-control/core/kyr_collection.h>
#include <hardware-control/devices/focus/focus_neighbours.h>

#include <platform/base/clock.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace mavik {

extern const FamilyDescriptor kStageFamily;

class IStageFocus;

// The stage operations. Positions are micrometres in the stage's raw frame (the controller's
// steps times step size and direction) unless said otherwise; automation members speak user
// coordinates (raw + user offset). On the collection object each operation reports that it was
// not overridden.
//
// Every object of the family (collection and items) has its own minimum mark distance and user
// offset; the marks themselves are one list for the whole program (stage_marks.h).
class CStageColl : public CKyrCollection, public IFocusStageMarks {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Stage);
    static constexpr double kDefaultMarkDistance = 1000.0;

    MAVIK_FAMILY_OPERATION(bool, GetStagePosition, (double& x, double& y), x, y)
    MAVIK_FAMILY_OPERATION(bool, GetStagePositionfromMemory, (double& x, double& y), x, y)
    MAVIK_FAMILY_OPERATION(bool, MoveToPosXY, (std::int32_t /*steps*/, bool /*xAxis*/))
    MAVIK_FAMILY_OPERATION(bool, WaitForStop, ())
    MAVIK_FAMILY_OPERATION(bool, ZeroPosition, ())
    MAVIK_FAMILY_OPERATION(bool, GetStageMode, (std::int16_t & mode, std::int32_t /*code*/), mode)
    MAVIK_FAMILY_OPERATION(bool, SetStageMode, (std::int32_t /*mode*/, std::int32_t /*code*/))
    MAVIK_FAMILY_OPERATION(bool, IsBusy, ())
    MAVIK_FAMILY_OPERATION(bool, MoveToPositionThread, (double /*x*/, double /*y*/))
    MAVIK_FAMILY_OPERATION(bool, SetMotorSpeedIndex, (std::int32_t /*index*/))
    MAVIK_FAMILY_OPERATION(std::int32_t, GetMotorSpeedIndex, ())
    MAVIK_FAMILY_OPERATION(double, GetMotorSpeed, (std::int32_t /*index*/))
    MAVIK_FAMILY_OPERATION(bool, GetUpperLimit, (std::int32_t /*axis*/, double& value), value)
    MAVIK_FAMILY_OPERATION(bool, GetLowerLimit, (std::int32_t /*axis*/, double& value), value)
    MAVIK_FAMILY_OPERATION(bool, SetUpperLimit, (std::int32_t /*axis*/, double /*value*/))
    MAVIK_FAMILY_OPERATION(bool, SetLowerLimit, (std::int32_t /*axis*/, double /*value*/))
    MAVIK_FAMILY_OPERATION(void, SetZdrNull, ())
    MAVIK_FAMILY_OPERATION(bool, FindLowerLimit, (std::int32_t & x, std::int32_t& y), x, y)
    MAVIK_FAMILY_OPERATION(void, AbortFindLimit, ())
    MAVIK_FAMILY_OPERATION(bool, bFindLowerLimitRawCoords, (double* /*x*/, double* /*y*/))
    MAVIK_FAMILY_OPERATION(void, SendMarkEvent, ())

    // ---- the automation members of position, zero and marks (user coordinates) ----
    double GetMinMarkDist() const { return m_minMarkDistance; }
    // Only a distance above 0 is taken.
    void SetMinMarkDist(double distance);
    double GetUserOffsetX() const { return m_userOffsetX; }
    double GetUserOffsetY() const { return m_userOffsetY; }
    // The present position becomes the user origin.
    void Zero();
    void ClearAllMarks();
    bool ClearMark(std::int32_t index);
    // Outputs untouched for an index without a mark.
    bool GetMark(std::int32_t index, double& x, double& y);
    bool GetMarkZ(std::int32_t index, double& x, double& y, double& z);
    // x0, y0, x1, y1, … of every mark, as GetMark gives each.
    std::vector<double> MarkPositions() const;
    void MoveToMark(std::int32_t index);
    void MoveToMarkZ(std::int32_t index);
    std::int32_t MarkCount() const;
    // The new mark count, or 0 when a mark lies nearer than the minimum distance.
    std::int32_t AddMark(double x, double y);
    std::int32_t AddMarkZ(double x, double y, double z);
    // The present position plus the distances (and the focus position plus dz).
    std::int32_t AddMarkRelative(double dx, double dy);
    std::int32_t AddMarkZRelative(double dx, double dy, double dz);
    // The first mark near the user position, or -1.
    std::int32_t GetIndex(double x, double y) const;

    // ---- for the focus drive ----
    // Adds dz to the z of every mark, so that they keep pointing at the same physical height
    // when the focus takes a new zero.
    void ShiftMarksZ(double dz) override;
    // Every mark, without an event (shut-down).
    static void DeleteAllMarks();

    void DeleteCollection() override;

protected:
    explicit CStageColl(const char* className) : CKyrCollection(className, kStageFamily) {}

    // The focus drive an item works with; none on the collection object.
    virtual IStageFocus* FocusDrive() { return nullptr; }

    double m_minMarkDistance = kDefaultMarkDistance;
    // Written by Zero on the user-interface thread, read by the move and update threads.
    std::atomic<double> m_userOffsetX{0.0};
    std::atomic<double> m_userOffsetY{0.0};

private:
    std::int32_t addRawMark(double x, double y, double z);
};

} // namespace mavik
