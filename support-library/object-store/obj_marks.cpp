// New object identifiers.
#include <support-library/object-store/obj_marks.h>

#include <array>
#include <cstdio>

namespace calivox {

// Seeds a 64-bit generator from two 32-bit draws, one shifted into the upper half, from which
// NewOID builds identifiers; uniqueness rests on chance, as nothing compares them with earlier
// ones.
OidGenerator::OidGenerator() {
    std::random_device entropy;
    m_random.seed((std::uint64_t{entropy()} << 32) ^ entropy());
}

std::string OidGenerator::NewOID() {
    std::array<std::uint8_t, 16> b{};
    const std::uint64_t high = m_random();
    const std::uint64_t low = m_random();
    for (std::size_t i = 0; i < 8; ++i) {
        b[i] = static_cast<std::uint8_t>(high >> (8 * i));
        b[8 + i] = static_cast<std::uint8_t>(low >> (8 * i));
    }
    // The masks keep the random low bits: 0xAB becomes 0x4B here, and 0xFF becomes 0xBF below.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80); // the RFC 4122 variant
    // Room for 38 characters and the terminating null.
    char text[40];
    std::snprintf(text, sizeof text,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

} // namespace calivox
