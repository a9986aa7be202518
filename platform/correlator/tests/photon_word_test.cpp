// Photon word decoding, the count table, event decoding and the encoder round trip.
#include <platform/correlator/photon_events.h>
#include <platform/correlator/photon_word.h>
#include <platform/correlator/photon_word_encoder.h>

#include <gtest/gtest.h>

#include <random>
#include <utility>

namespace platform {
namespace {

TEST(PhotonWord, TicksAndCountsFollowTheBitLayout) {
    struct Case {
        std::uint16_t word;
        std::uint32_t ticks;
        int input1;
        int input2;
    };
    for (const Case& c : {Case{0x0105, 8, 1, 0}, Case{0xFF00, 3, 4, 4}, Case{0x0200, 3, 0, 1},
                          Case{0x5500, 3, 4, 0}, Case{0xAAFF, 258, 0, 4}, Case{0x0000, 3, 0, 0}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(photonWordTicks(c.word), c.ticks);
        EXPECT_EQ(photonWordCounts(c.word).input1, c.input1);
        EXPECT_EQ(photonWordCounts(c.word).input2, c.input2);
    }
}

TEST(PhotonEvents, PhotonsLieAtTheirSlotTicksAfterThePreviousWord) {
    // Word 1: d = 5, photon of input 1 in slot 0 -> tick 4; covers 8 ticks.
    // Word 2: d = 2, input 2 in slot 0 and input 1+2 in slot 3 -> ticks 8+1 = 9 and 12.
    const std::uint16_t words[] = {makePhotonWord(5, 1), makePhotonWord(2, 2, 0, 0, 3)};
    auto events = std::make_unique<PhotonEvents>();
    const std::uint64_t end = events->decode(words, 0);
    EXPECT_EQ(end, 8u + 5u);
    ASSERT_EQ(events->count, 3u);
    EXPECT_EQ(events->ticks[0], 4u);
    EXPECT_EQ(events->inputs[0], 1u);
    EXPECT_EQ(events->ticks[1], 9u);
    EXPECT_EQ(events->inputs[1], 2u);
    EXPECT_EQ(events->ticks[2], 12u);
    EXPECT_EQ(events->inputs[2], 3u);
}

TEST(PhotonWordEncoder, DecodingGivesBackThePhotonsAdded) {
    std::mt19937_64 random(7);
    std::vector<std::pair<std::uint64_t, unsigned>> photons;
    std::uint64_t tick = 0;
    for (int i = 0; i < 3000; ++i) {
        // Gaps from 0 (coincidence merge) through runs within three ticks to long pauses.
        const std::uint64_t gaps[] = {0, 1, 2, 3, 4, 250, 255, 256, 258, 259, 1000, 70000};
        tick += gaps[random() % std::size(gaps)];
        const unsigned inputs = 1 + static_cast<unsigned>(random() % 3);
        if (!photons.empty() && photons.back().first == tick) {
            photons.back().second |= inputs;
        } else {
            photons.emplace_back(tick, inputs);
        }
    }
    std::vector<std::uint16_t> words;
    PhotonWordEncoder encoder;
    for (const auto& [t, inputs] : photons) {
        encoder.add(t, inputs, words);
    }
    encoder.finish(words);

    std::vector<std::pair<std::uint64_t, unsigned>> decoded;
    auto events = std::make_unique<PhotonEvents>();
    std::uint64_t runTicks = 0;
    for (std::size_t at = 0; at < words.size(); at += PhotonEvents::kMaxWords) {
        const std::size_t n = std::min(PhotonEvents::kMaxWords, words.size() - at);
        runTicks = events->decode(std::span(words).subspan(at, n), runTicks);
        for (std::size_t i = 0; i < events->count; ++i) {
            decoded.emplace_back(events->ticks[i], events->inputs[i]);
        }
    }
    EXPECT_EQ(decoded, photons);
    EXPECT_EQ(runTicks, encoder.ticksCovered());
}

} // namespace
} // namespace platform
