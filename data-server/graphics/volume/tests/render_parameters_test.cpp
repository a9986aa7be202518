// The render parameters' channel records: defaults, all-channel setters, means, copies and the
// lock under threads.
#include <data-server/graphics/volume/render_parameters.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace ostra {
namespace {

// Reading is enough to make records: asking a set of 0 records for channel 3 makes channels 0 to
// 3, so the count goes to 4. Code that counts channels must not take a getter for a call without
// effect.
TEST(RenderParameters, AChannelOfAFreshSetHasTheRecordDefaultsAndCreatesTheRecordsBelow) {
    CRender3dParameters p;
    EXPECT_EQ(p.NumberChannels(), 0);
    EXPECT_STREQ(p.name.GetString(), "Default");
    // acos(0) is half of pi, so the light starts at 90 degrees and the projection at 45.
    EXPECT_DOUBLE_EQ(p.lightAzimuth, std::acos(0.0));
    EXPECT_DOUBLE_EQ(p.projectionAngle, std::acos(0.0) / 2);
    EXPECT_EQ(p.GetMaterialAmbient(3), 0.0);
    EXPECT_EQ(p.NumberChannels(), 4);
    EXPECT_EQ(p.GetMaterialSpecular(3), 1.0);
    EXPECT_EQ(p.GetMaterialShininess(3), 0.3);
    EXPECT_EQ(p.GetTransparencyAscent(3), 2.0);
    EXPECT_EQ(p.GetTransparencyOffset(3), -0.25);
    EXPECT_EQ(p.GetTransparencyMaximum(3), 1.0);
    EXPECT_EQ(p.GetSurfaceThreshold(3), 0.2);
    EXPECT_EQ(p.GetMaterialAmbientColor(3), 0xFFFFFFu);
    EXPECT_EQ(p.GetMaterialSpecularColor(3), 0xFFFFFFu);
    EXPECT_EQ(p.NumberChannels(), 4);
    // Making a record needs a real index; a negative one is refused here, although getters and
    // setters take it to mean all channels.
    EXPECT_FALSE(p.EnsureChannel(-1));
}

TEST(RenderParameters, ANegativeChannelSetsEveryRecordAndReadsTheirMean) {
    CRender3dParameters p;
    // With no records: accepted, nothing made, the record default read.
    EXPECT_TRUE(p.SetTransparencyMaximum(-1, 0.5));
    EXPECT_EQ(p.NumberChannels(), 0);
    // The 0.5 set before found no record and is not remembered, so the default of 1.0 is read.
    EXPECT_EQ(p.GetTransparencyMaximum(-1), 1.0);
    EXPECT_EQ(p.GetMaterialSpecularColor(-1), 0xFFFFFFu);

    // Makes record 0 as well, with the default ambient of 0. The mean read below is therefore (0 +
    // 0.25) / 2 = 0.125.
    ASSERT_TRUE(p.SetMaterialAmbient(1, 0.25));
    EXPECT_EQ(p.NumberChannels(), 2);
    EXPECT_TRUE(p.SetMaterialShininess(-1, 0.75));
    EXPECT_EQ(p.NumberChannels(), 2);
    EXPECT_EQ(p.GetMaterialShininess(0), 0.75);
    EXPECT_EQ(p.GetMaterialShininess(1), 0.75);
    EXPECT_DOUBLE_EQ(p.GetMaterialAmbient(-1), 0.125);

    // Each byte averaged and truncated: red (0xFF + 0x01) / 2.
    ASSERT_TRUE(p.SetMaterialAmbientColor(0, 0x0000FF));
    ASSERT_TRUE(p.SetMaterialAmbientColor(1, 0x000001));
    EXPECT_EQ(p.GetMaterialAmbientColor(-1), 0x000080u);
    ASSERT_TRUE(p.SetMaterialAmbientColor(0, 0x03FF10));
    ASSERT_TRUE(p.SetMaterialAmbientColor(1, 0x000111));
    // Byte by byte: (0x03 + 0x00) / 2 is 1.5 and becomes 1, (0xFF + 0x01) / 2 is 0x80, and (0x10 +
    // 0x11) / 2 is 16.5 and becomes 0x10. Averaging the whole number would carry remainders from
    // one colour into the next.
    EXPECT_EQ(p.GetMaterialAmbientColor(-1), 0x018010u);
    EXPECT_EQ(p.NumberChannels(), 2);
}

TEST(RenderParameters, CopyFromCopiesEveryValueIntoRecordsOfItsOwn) {
    CRender3dParameters source;
    source.lightAmbient = 0.4;
    source.backgroundColor = 0x102030;
    source.useChannelColors = 0;
    source.projectionDistance = 2.5;
    ASSERT_TRUE(source.name.Assign("Cells"));
    ASSERT_TRUE(source.fileName.Assign("/m/cells.rnd"));
    ASSERT_TRUE(source.SetSurfaceThreshold(2, 0.6));
    ASSERT_TRUE(source.SetMaterialSpecularColor(0, 0x00FF00));
    CRender3dParameters copy;
    // Gives the target six records beforehand. It must end with the source's three, so copying
    // replaces the records and does not merge them.
    ASSERT_TRUE(copy.SetMaterialAmbient(5, 0.9));
    ASSERT_TRUE(copy.CopyFrom(source));
    EXPECT_EQ(copy.NumberChannels(), 3);
    EXPECT_EQ(copy.lightAmbient, 0.4);
    EXPECT_EQ(copy.backgroundColor, 0x102030u);
    EXPECT_EQ(copy.useChannelColors, 0);
    EXPECT_EQ(copy.projectionDistance, 2.5);
    EXPECT_STREQ(copy.name.GetString(), "Cells");
    EXPECT_STREQ(copy.fileName.GetString(), "/m/cells.rnd");
    EXPECT_EQ(copy.GetSurfaceThreshold(2), 0.6);
    EXPECT_EQ(copy.GetMaterialSpecularColor(0), 0x00FF00u);
    // Changes the source after the copy; records shared by both sets would show 0.1 in the copy as
    // well.
    ASSERT_TRUE(source.SetSurfaceThreshold(2, 0.1));
    EXPECT_EQ(copy.GetSurfaceThreshold(2), 0.6) << "the records are the copy's own";
    source.ClearChannels();
    EXPECT_EQ(source.NumberChannels(), 0);
    EXPECT_EQ(copy.NumberChannels(), 3);
}

// Two threads set and read eight channels while a third copies the set: every value a copy holds
// is one of the two a writer stores, never a mixture of their bytes.
TEST(RenderParameters, CopiesTakenWhileTwoThreadsEditSeeEveryValueWhole) {
    CRender3dParameters shared;
    // Makes all eight records before a thread starts, so each copy must hold exactly eight,
    // whatever the writers are doing.
    ASSERT_TRUE(shared.EnsureChannel(7));
    // The two differ in sign, exponent and fraction, so a value put together from half of each
    // equals neither.
    const double values[2] = {1.0 / 3.0, -7.0 / 9.0};
    std::atomic<bool> stop{false};
    // Atomic because both writers and the copying thread may count at the same time.
    std::atomic<int> torn{0};
    // One thread writes the even channels and the other the odd ones, so each record has a single
    // writer, and the two still meet at the lock of the set.
    const auto writer = [&](int parity) {
        for (int round = 0; !stop.load(); ++round) {
            for (int channel = parity; channel < 8; channel += 2) {
                const double v = values[round & 1];
                (void)shared.SetTransparencyOffset(channel, v);
                (void)shared.SetMaterialAmbientColor(channel, (round & 1) ? 0x123456 : 0xABCDEF);
                // Flipping the lowest bit gives the neighbour that the other thread writes: 4
                // reads 5 and 5 reads 4. Reading its own channel would hardly ever meet a write in
                // progress.
                const double read = shared.GetTransparencyOffset(channel ^ 1);
                // The default of -0.25 is allowed too, since the other thread may not have reached
                // that channel yet. The colours below allow 0xFFFFFF for the same reason.
                if (read != values[0] && read != values[1] && read != -0.25)
                    ++torn;
            }
        }
    };
    std::thread first(writer, 0);
    std::thread second(writer, 1);
    int copies = 0;
    // Bounded by time and not by rounds, on a clock that does not jump when the system time is
    // changed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) {
        CRender3dParameters copy;
        ASSERT_TRUE(copy.CopyFrom(shared));
        ASSERT_EQ(copy.NumberChannels(), 8);
        for (int channel = 0; channel < 8; ++channel) {
            // The copy belongs to this thread alone, so a broken value found in it was already
            // broken when CopyFrom took it.
            const double v = copy.GetTransparencyOffset(channel);
            const std::uint32_t c = copy.GetMaterialAmbientColor(channel);
            if ((v != values[0] && v != values[1] && v != -0.25) ||
                (c != 0x123456 && c != 0xABCDEF && c != 0xFFFFFF))
                ++torn;
        }
        ++copies;
    }
    // Must come before the joins, since the writers loop until they see it.
    stop = true;
    first.join();
    second.join();
    // Read after both joins, when no thread can add to the count any more.
    EXPECT_EQ(torn.load(), 0);
    // Without at least one copy the check above would pass without having tested copying.
    EXPECT_GT(copies, 0);
}

} // namespace
} // namespace ostra
