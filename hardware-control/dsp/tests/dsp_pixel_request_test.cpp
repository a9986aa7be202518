// Tests of the pixel request rules and the unit time.
#include <hardware-control/dsp/dsp_pixel_request.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

// The common starting point of the image cases: a plane of 512 units of 4096 bytes, wholly unread,
// at 1 ms per unit. A case changes just the fields it is about.
DspImageRequestInput activeScan() {
    DspImageRequestInput in;
    in.transferActive = true;
    in.storeBound = true;
    in.unitSize = 4096;
    in.planeSize = 4096 * 512;
    in.restBytes = 4096 * 512;
    in.bufferSize = 266240;
    in.unitTime = 0.001;
    in.boardMemory = 0xF00000;
    return in;
}

TEST(DspPixelRequestTest, ImageRuleFollowsTheCases) {
    struct Case {
        const char* name;
        void (*change)(DspImageRequestInput&);
        DspPixelRequest expected;
    };
    // The base request covers 90 ms. Six waiting units raise 90 to 96, which is 3 sets of 32. At 5
    // ms per unit 18 units would be due, but only 3 are left in the plane. A rest of 100 bytes is
    // less than a unit, so nothing is requested. At a plane end, 1000 bytes of rest and the 4096
    // waiting behind them make 5096.
    const Case cases[] = {
        {"90 ms of 1 ms units: 3 sets of 30", [](DspImageRequestInput&) {}, {30 * 4096, 3}},
        {"limited to the 3 units the plane still misses",
         [](DspImageRequestInput& in) {
             in.restBytes = 3 * 4096;
             in.unitTime = 0.005;
         },
         {3 * 4096, 1}},
        {"waiting bytes add units",
         [](DspImageRequestInput& in) { in.waitingBytes = 6 * 4096; },
         {32 * 4096, 3}},
        {"no transfer wanted", [](DspImageRequestInput& in) { in.transferActive = false; }, {0, 1}},
        {"processor drained", [](DspImageRequestInput& in) { in.cleared = true; }, {0, 1}},
        {"plane complete", [](DspImageRequestInput& in) { in.restBytes = 100; }, {0, 1}},
        {"a tenth of the board memory at most",
         [](DspImageRequestInput& in) { in.boardMemory = 1000000; },
         {30 * 4096, 1}},
        {"plane end: rest plus one whole waiting plane",
         [](DspImageRequestInput& in) {
             in.unitSize = 1000;
             in.planeSize = 4096;
             in.restBytes = 1000;
             in.waitingBytes = 5096;
             in.planeEndProtocol = true;
         },
         {5096, 1}},
        {"plane end: capped at 32 units",
         [](DspImageRequestInput& in) {
             in.unitSize = 1000;
             in.planeSize = 4096;
             in.restBytes = 40000;
             in.waitingBytes = 50000;
             in.planeEndProtocol = true;
         },
         {32000, 1}},
    };
    for (const Case& c : cases) {
        // A fresh input for each case, so no change leaks into the next one.
        DspImageRequestInput in = activeScan();
        c.change(in);
        EXPECT_EQ(ComputeImageRequest(in), c.expected) << c.name;
    }
}

TEST(DspPixelRequestTest, UnitTimeDependsOnDirectionAndMultiplex) {
    DspUnitTimeInput in;
    in.storeBound = true;
    in.pixelClockHz = 100000.0;
    in.positionsPerLine = 600;
    in.lineAverages = 2;
    // Two averages of 1200 positions, 600 there and 600 back, take 24 ms. The input is then
    // changed step by step: using both directions halves this to 12 ms, and a multiplex of 3 on
    // top of that gives 48 ms.
    EXPECT_DOUBLE_EQ(ComputeUnitTime(in), 2.0 * 1200 / 100000.0);
    in.bidirectional = true;
    EXPECT_DOUBLE_EQ(ComputeUnitTime(in), 1200 / 100000.0);
    in.lineMultiplex = 3;
    EXPECT_DOUBLE_EQ(ComputeUnitTime(in), 2.0 * 1200 * 2 / 100000.0);
    // Without a pixel clock there is nothing to divide by, and a fixed 20 ms is returned.
    in.pixelClockHz = 0.0;
    EXPECT_DOUBLE_EQ(ComputeUnitTime(in), 0.02);
}

TEST(DspPixelRequestTest, CorrelationRuleAsksForOneRecordWhenQueuesAreEmpty) {
    DspFcsRequestInput in;
    in.transferRunning = true;
    in.boardMemory = 0xF00000;
    const DspFcsRequest out = ComputeFcsRequest(in, DspFcsRate::kStartRate);
    EXPECT_EQ(out.request, (DspPixelRequest{8192, 1}));
    EXPECT_EQ(out.word2, 100);

    // 26 records do not divide evenly by 7, so the number of sets is rounded up to 4.
    in.waitingBytes = 200000; // 26 records at 7 per set
    const DspFcsRequest many = ComputeFcsRequest(in, DspFcsRate::kStartRate);
    EXPECT_EQ(many.request, (DspPixelRequest{7 * 8192, 4}));
}

TEST(DspPixelRequestTest, RateEstimateDropsToTwiceAMuchSlowerMeasuredRate) {
    DspFcsRate rate;
    rate.rate = 5000;
    // 1 tick per microsecond: 100000 ticks are 100 ms; 30000 bytes in 100 ms = 300 bytes/ms.
    UpdateFcsRate(rate, 100000, 30000, 0, 0, 0.001);
    EXPECT_EQ(rate.rate, 600);
    EXPECT_EQ(rate.previousTime, 100000u);
    // The step up is damped: 600 + (1000 - 600) / 5 = 680. It relies on the time stored by the
    // first call; measured from 0, the interval would be 200 ms and the rate 500.
    UpdateFcsRate(rate, 200000, 100000, 0, 0, 0.001); // 1000 bytes/ms: follows by a fifth
    EXPECT_EQ(rate.rate, 680);
}

} // namespace
} // namespace mavik
