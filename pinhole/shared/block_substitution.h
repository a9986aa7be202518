// The two substitutions of the band smoother for a series cut into eight blocks, all eight side
// by side in the widest vector instructions the processor has (chosen at run time). Every target
// does the same operations on each block in the same order, without fused multiply-adds, so all
// of them give the same bits.
#pragma once

#include <cstdint>
#include <vector>

namespace pinhole {

// The tables of one series of 8 L points, in rows of eight values, value k for block k: the
// first factors c and second factors e (rows 0 .. L + 1, row r for point r - 2 of a block), and
// the inverse pivots, the weights, the forward homogeneous solutions from start values (1, 0)
// and (0, 1) and the backward ones from end values (1, 0) and (0, 1) (rows 0 .. L - 1); `work`
// holds L rows that the substitution writes.
struct BlockTables {
    static constexpr std::int32_t kBlocks = 8;
    std::int32_t length = 0; // L
    bool unitWeights = false;
    const double* c = nullptr;
    const double* e = nullptr;
    const double* inverse = nullptr;
    const double* weight = nullptr;
    const double* forward1 = nullptr;
    const double* forward2 = nullptr;
    const double* backward1 = nullptr;
    const double* backward2 = nullptr;
    double* work = nullptr;
};

// z1[0 .. 8 L - 1] for y1[0 .. 8 L - 1]: each block substituted forward from zero start values,
// corrected by its homogeneous solutions times the last two values of the block before, then
// backward from zero end values and corrected in the same way by the block after.
void SubstituteBlocks(const BlockTables& tables, const double* y1, double* z1);

// The HWY_* targets the unit was built for that the processor runs, best first; forcing one (0:
// back to the best) for the whole process; and the target the dispatch picks now.
std::vector<std::int64_t> RunnableSubstitutionTargets();
void ForceSubstitutionTarget(std::int64_t target);
std::int64_t DispatchedSubstitutionTarget();

} // namespace pinhole
