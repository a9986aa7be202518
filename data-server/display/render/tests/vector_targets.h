// Runs a check once per instruction set that the vector kernels were built for and the
// processor runs, with dispatch forced to it. The list comes from the kernels' own units, not
// from the test's (which Highway builds for fewer targets), and each forced run asserts that
// the units dispatch to the target forced.
#pragma once

#include <data-server/display/render/vector_targets.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace ostra::testing {

template <class Check>
void ForEveryVectorTarget(Check check) {
    for (const std::int64_t target : RunnableVectorTargets()) {
        ForceVectorTarget(target);
        SCOPED_TRACE(VectorTargetName(target));
        for (const VectorUnit& unit : VectorUnits())
            if ((unit.compiled() & target) != 0) {
                ASSERT_EQ(unit.dispatched(), target)
                    << unit.name << " did not dispatch to " << VectorTargetName(target);
            }
        check();
    }
    ForceVectorTarget(0);
}

} // namespace ostra::testing
