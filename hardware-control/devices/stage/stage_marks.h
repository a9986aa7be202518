// The marked specimen positions of the stage family (mark and find): one list for the whole
// program, shared by the collection object and every stage item, kept in memory only.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace mavik {

// One mark: x and y in the stage's raw frame, z in the focus drive's raw frame (micrometres).
struct CMarkAndFind {
    // The z of a mark made without one; any z at or below kNoZLimit counts as none.
    static constexpr double kNoZ = -1e10;
    static constexpr double kNoZLimit = -1e9;

    double x = 0.0;
    double y = 0.0;
    double z = kNoZ;

    bool HasZ() const { return z > kNoZLimit; }
    // Closer than `distance` in x and y (z is not compared); marks exactly that far apart are
    // not near.
    bool IsNear(const CMarkAndFind& other, double distance) const {
        const double dx = x - other.x;
        const double dy = y - other.y;
        return dx * dx + dy * dy < distance * distance;
    }
};

// Marks are numbered from 0 in list order; adding appends, removing moves every later mark one
// index down. Members run on the user-interface thread; the lock only keeps the list whole
// should another thread look.
class StageMarks {
public:
    static StageMarks& Instance();

    std::int32_t Count() const;
    // Appends the candidate unless a mark is near it: the new count, or 0 when refused.
    std::int32_t Add(const CMarkAndFind& candidate, double minDistance);
    // The first mark near the candidate, or -1.
    std::int32_t IndexNear(const CMarkAndFind& candidate, double minDistance) const;
    bool Get(std::int32_t index, CMarkAndFind& mark) const;
    // Every mark, in index order, as one consistent copy.
    std::vector<CMarkAndFind> All() const;
    bool Remove(std::int32_t index);
    void Clear();
    // Adds dz to every mark's z, marks without z included.
    void ShiftZ(double dz);

private:
    mutable std::mutex m_mutex;
    std::vector<CMarkAndFind> m_marks;
};

} // namespace mavik
