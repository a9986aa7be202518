// Tick and photon counting over photon words, 512 words at a time where the limit allows.
#include <hardware-control/correlation/photon_counting.h>

#include <platform/correlator/photon_word.h>

namespace mavik {
namespace {
constexpr std::int32_t kBlock = 512;
}

std::int32_t CountTicksUntil(std::int64_t& ticks, const std::uint16_t* words, std::int32_t count,
                             std::int64_t limit) {
    std::int32_t used = 0;
    // Whole blocks while even their last word leaves the sum below the limit.
    while (count - used >= kBlock) {
        std::int64_t sum = 3 * kBlock;
        for (std::int32_t i = 0; i < kBlock; ++i) {
            sum += words[used + i] & 0xFF;
        }
        if (ticks + sum >= limit) {
            break;
        }
        ticks += sum;
        used += kBlock;
    }
    while (used < count && ticks < limit) {
        ticks += platform::photonWordTicks(words[used]);
        ++used;
    }
    return used;
}

void CountPhotons(std::int32_t& count1, std::int32_t& count2, const std::uint16_t* words,
                  std::int32_t count) {
    std::int32_t input1 = 0;
    std::int32_t input2 = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const platform::PhotonPair pair = platform::photonWordCounts(words[i]);
        input1 += pair.input1;
        input2 += pair.input2;
    }
    count1 = input1;
    count2 = input2;
}

} // namespace mavik
