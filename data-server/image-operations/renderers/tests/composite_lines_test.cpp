// The vector maximum against the plain one on every target the processor runs.
#include <data-server/image-operations/kernels/kernel_vector_targets.h>
#include <data-server/image-operations/renderers/composite_lines.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace ostra {
namespace {

template <class T>
void ExpectMaximaOfEveryLength(std::mt19937& random, const char* target) {
    std::uniform_int_distribution<int> value(0, sizeof(T) == 1 ? 255 : 4095);
    for (std::size_t n = 0; n <= 130; ++n)
        for (const std::size_t shift : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            std::vector<T> accumulated(n + shift + 8);
            std::vector<T> line(n + shift);
            for (T& v : accumulated)
                v = static_cast<T>(value(random));
            for (T& v : line)
                v = static_cast<T>(value(random));
            std::vector<T> expected = accumulated;
            for (std::size_t i = 0; i < n; ++i)
                expected[i + shift] = std::max(expected[i + shift], line[i + shift]);
            MaximumInto(accumulated.data() + shift, line.data() + shift, n);
            ASSERT_EQ(accumulated, expected) << target << " n " << n << " shift " << shift;
        }
}

TEST(CompositeLines, VectorMaximumEqualsThePlainOneOnEveryTarget) {
    const std::vector<std::int64_t> targets = RunnableTargetsOf(CompiledCompositeTargets());
    ASSERT_FALSE(targets.empty());
    std::mt19937 random(11);
    for (const std::int64_t target : targets) {
        ForceKernelTarget(target);
        ASSERT_EQ(DispatchedCompositeTarget(), target) << KernelTargetName(target);
        ExpectMaximaOfEveryLength<std::uint8_t>(random, KernelTargetName(target));
        ExpectMaximaOfEveryLength<std::uint16_t>(random, KernelTargetName(target));
    }
    ForceKernelTarget(0);
}

} // namespace
} // namespace ostra
