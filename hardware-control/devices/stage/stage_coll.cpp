// The members every object of the stage family shares: zero, marks and mark distance.
#include <hardware-control/devices/stage/stage_coll.h>

#include <hardware-control/devices/stage/stage_marks.h>
#include <hardware-control/devices/stage/stage_neighbours.h>

#include <cmath>

namespace mavik {

// Translates between the user coordinates callers speak and the raw frame in which marks are
// stored: adding subtracts the user offset, reading adds it back. With an offset of -2000, a mark
// added at user x 500 is stored as raw 2500 and read back as 500. The list is shared through
// StageMarks, while offset and minimum distance belong to the object that is called.
void CStageColl::SetMinMarkDist(double distance) {
    // An infinite distance would make every position near every mark.
    if (distance > 0.0 && std::isfinite(distance))
        m_minMarkDistance = distance;
}

void CStageColl::Zero() {
    double x = 0.0;
    double y = 0.0;
    (void)GetStagePosition(x, y);
    // At raw 1500 the offset becomes -1500, so that raw plus offset gives user 0.
    m_userOffsetX = -x;
    m_userOffsetY = -y;
    (void)ZeroPosition();
}

// ---- marks ----

void CStageColl::DeleteAllMarks() {
    StageMarks::Instance().Clear();
}

void CStageColl::DeleteCollection() {
    // An item going away must leave the shared list to the others.
    if (IsCollectionObject())
        DeleteAllMarks();
    CKyrCollection::DeleteCollection();
}

void CStageColl::ClearAllMarks() {
    DeleteAllMarks();
    SendMarkEvent();
}

bool CStageColl::ClearMark(std::int32_t index) {
    if (!StageMarks::Instance().Remove(index))
        return false;
    SendMarkEvent();
    return true;
}

bool CStageColl::GetMark(std::int32_t index, double& x, double& y) {
    double z = 0.0;
    return GetMarkZ(index, x, y, z);
}

bool CStageColl::GetMarkZ(std::int32_t index, double& x, double& y, double& z) {
    CMarkAndFind mark;
    if (!StageMarks::Instance().Get(index, mark))
        return false;
    x = mark.x + m_userOffsetX;
    y = mark.y + m_userOffsetY;
    z = mark.z;
    return true;
}

std::vector<double> CStageColl::MarkPositions() const {
    std::vector<double> positions;
    // Size and loop both work on this one copy, so n marks give exactly 2n values.
    const std::vector<CMarkAndFind> marks = StageMarks::Instance().All();
    positions.reserve(2 * marks.size());
    for (const CMarkAndFind& mark : marks) {
        positions.push_back(mark.x + m_userOffsetX);
        positions.push_back(mark.y + m_userOffsetY);
    }
    return positions;
}

void CStageColl::MoveToMark(std::int32_t index) {
    CMarkAndFind mark;
    // No offset is applied: marks and the targets of MoveToPositionThread are both raw.
    if (StageMarks::Instance().Get(index, mark))
        (void)MoveToPositionThread(mark.x, mark.y);
}

void CStageColl::MoveToMarkZ(std::int32_t index) {
    CMarkAndFind mark;
    if (!StageMarks::Instance().Get(index, mark))
        return;
    (void)MoveToPositionThread(mark.x, mark.y);
    // The xy target is only queued, so the focus move is requested without waiting for the stage
    // to arrive.
    if (IStageFocus* focus = FocusDrive(); focus && mark.HasZ())
        (void)focus->MoveToPosCorr(mark.z);
}

std::int32_t CStageColl::MarkCount() const {
    return StageMarks::Instance().Count();
}

std::int32_t CStageColl::addRawMark(double x, double y, double z) {
    // Add answers 0 when it refuses the mark; the list is then unchanged and no event goes out.
    const std::int32_t count = StageMarks::Instance().Add({x, y, z}, m_minMarkDistance);
    if (count != 0)
        SendMarkEvent();
    return count;
}

std::int32_t CStageColl::AddMark(double x, double y) {
    return addRawMark(x - m_userOffsetX, y - m_userOffsetY, CMarkAndFind::kNoZ);
}

std::int32_t CStageColl::AddMarkZ(double x, double y, double z) {
    if (IStageFocus* focus = FocusDrive())
        z -= focus->GetUserOffset();
    return addRawMark(x - m_userOffsetX, y - m_userOffsetY, z);
}

std::int32_t CStageColl::AddMarkRelative(double dx, double dy) {
    double x = 0.0;
    double y = 0.0;
    (void)GetStagePosition(x, y);
    // The position read is already raw, so subtracting the user offset as AddMark does would
    // misplace the mark.
    return addRawMark(x + dx, y + dy, CMarkAndFind::kNoZ);
}

std::int32_t CStageColl::AddMarkZRelative(double dx, double dy, double dz) {
    double x = 0.0;
    double y = 0.0;
    (void)GetStagePosition(x, y);
    IStageFocus* focus = FocusDrive();
    // Without a focus drive, dz alone becomes the z of the mark.
    const double z = (focus ? focus->ReadPositionWithoutFineZ() : 0.0) + dz;
    return addRawMark(x + dx, y + dy, z);
}

std::int32_t CStageColl::GetIndex(double x, double y) const {
    return StageMarks::Instance().IndexNear({x - m_userOffsetX, y - m_userOffsetY},
                                            m_minMarkDistance);
}

void CStageColl::ShiftMarksZ(double dz) {
    StageMarks::Instance().ShiftZ(dz);
    SendMarkEvent();
}

} // namespace mavik
