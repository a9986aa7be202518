// mObjMarks: new object identifiers, version-4 GUIDs in their 38-character registry form
// ("{" 8-4-4-4-12 upper-case hexadecimal digits "}"), drawn from a generator a test can seed.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace calivox {

class OidGenerator {
public:
    // Seeded from the system's entropy.
    OidGenerator();
    explicit OidGenerator(std::uint64_t seed) : m_random(seed) {}

    std::string NewOID();

private:
    std::mt19937_64 m_random;
};

} // namespace calivox
