// A tiny library for the loader's tests: two entry points of C linkage.
#include <cstdint>

#define KYR_FIXTURE_EXPORT extern "C" __attribute__((visibility("default")))

KYR_FIXTURE_EXPORT std::int32_t LoaderFixtureAnswer() {
    return 42;
}
KYR_FIXTURE_EXPORT std::int32_t LoaderFixtureTwice(std::int32_t value) {
    return 2 * value;
}
