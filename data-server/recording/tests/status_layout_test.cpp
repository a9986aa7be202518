// The scan and system information window: its figures as text, the rows a pass lays out for
// the options, the load bars, and the instrument state the poller shares with the UI thread.
#include <data-server/recording/status_figures.h>
#include <data-server/recording/status_hardware_state.h>
#include <data-server/recording/status_layout.h>

#include <platform/automation/variant.h>

#include <gtest/gtest.h>

#include <thread>

namespace ostra {
namespace {

TEST(StatusFigures, AveragingPixelDepthAndSizes) {
    // The three counts are frame sum, frame average and line average, and the first one above 1
    // decides: {4, 8, 2} gives the sum of 4 and ignores the 8 and the 2. The largest 32-bit value
    // reads as continuous, and with no count above 1 the text is plain "1".
    const std::pair<std::array<std::int32_t, 3>, const char*> averages[] = {
        {{2147483647, 1, 1}, "Frame sum continuous"},
        {{4, 8, 2}, "Frame sum 4"},
        {{1, 2147483647, 1}, "Frame continuous"},
        {{1, 3, 2}, "Frame 3"},
        {{0, 1, 2}, "Line 2"},
        {{1, 1, 1}, "1"},
    };
    for (const auto& [n, text] : averages)
        EXPECT_EQ(AverageText(n[0], n[1], n[2]), text);
    EXPECT_EQ(PixelDepthText(2), "12 bit");
    EXPECT_EQ(PixelDepthText(1), "8 bit");
    // The last argument is the number of planes. With a single plane the depth of 9.0 is left out,
    // and with 10 it becomes the third figure.
    EXPECT_EQ(MicrometreSizeText(230.4, 115.2, 9.0, 1), "230.40 \u00b5m  x  115.20 \u00b5m");
    EXPECT_EQ(MicrometreSizeText(230.4, 115.2, 9.0, 10),
              "230.40 \u00b5m  x  115.20 \u00b5m  x  9.00 \u00b5m");
    EXPECT_EQ(PixelSizeText(512, 256, 1), "512  x  256");
    EXPECT_EQ(PixelSizeText(512, 256, 10), "512  x  256  x  10");
}

TEST(StatusFigures, NextScanMegabytesPerScanMode) {
    // 2 bytes per sample summed over the channels, 1024 x 512, 8 planes, 4 time points.
    NextScanSize size{"", 2, 1024, 512, 8, 4};
    // A plane is 1024 x 512 x 2 bytes = 1 MByte, times 4 time points = 4; its 8 planes do not
    // count. A Z-scan is 1024 x 8 x 2 = 16384 bytes, which rounds to 0.0, and four of them,
    // 0.0625, round to 0.1. Only the stack takes all dimensions: 8 and 32 MByte. The mode is
    // matched without regard to case, and the trailing blanks are part of the text.
    const std::pair<const char*, const char*> cases[] = {
        {"Plane", "Plane 1.0 MByte     Time 4.0 MByte     "},
        {"SPOT", "Plane 1.0 MByte     Time 4.0 MByte     "},
        {"line", "Line 0.0 MByte     Time 0.0 MByte     "},
        {"ZScan", "Z-Scan 0.0 MByte     Time 0.1 MByte     "},
        {"STACK", "Stack 8.0 MByte     Time 32.0 MByte "},
    };
    for (const auto& [mode, text] : cases) {
        size.scanMode = mode;
        EXPECT_EQ(NextScanText(size), text) << mode;
    }
}

TEST(StatusFigures, LoadBarsAndTheirPercentages) {
    struct Case {
        double load;
        std::int32_t fill;
        const char* text;
    };
    // The bar stops at its full width while the text goes on: a load of 2.5 fills 100 of 100 and
    // reads "250%". The number is padded to three places.
    const Case cases[] = {
        {0.0, 0, "  0%"},   {1e-11, 0, "  0%"}, {0.5, 50, " 50%"},
        {1.0, 100, "100%"}, {2.5, 100, "250%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadBarFill(c.load, 100), c.fill) << c.load;
        EXPECT_EQ(LoadPercentText(c.load), c.text) << c.load;
    }
}

TEST(StatusFigures, TheStandsStateNamesItsMode) {
    const std::pair<std::int32_t, const char*> cases[] = {{1, "KYR"}, {2, "TCV"}, {3, "VIS"},
                                                          {4, "TV"},  {5, ""},    {0, ""}};
    for (const auto& [state, text] : cases)
        EXPECT_STREQ(MicroscopeModeText(MicroscopeModeOf(true, state)), text) << state;
    // With false as the first argument the state is not used: 3 would otherwise give the VIS mode.
    EXPECT_EQ(MicroscopeModeOf(false, 3), MicroscopeMode::None);
}

// The wavelengths stay empty on purpose of the row text: the row is switched on and has to say
// that none is active. The spacing of 0.2 over 512 samples gives the 102.40 µm in the expected
// text.
StatusFigures AllRows() {
    StatusFigures f;
    f.shown = {true, true, true, true, true, true, true, true, true, true, true, true, true, true};
    f.objective = "Vistrel 63x/1.4 Oil";
    f.grabSampleType = 2;
    f.samples = 512;
    f.lines = 512;
    f.planes = 1;
    f.sampleSpacing = 0.2;
    f.lineSpacing = 0.2;
    f.scanTime = 0.98304;
    f.lasers = {{"Argon/2", 30.0, true}, {"HeNe1", 1.0, false}};
    f.x = 1.5;
    f.y = -2.25;
    f.z = 10.125;
    f.frameSum = 2147483647;
    f.scanMode = "Plane";
    f.nextScan = {"", 1, 1024, 1024, 1, 2};
    f.ram = {"", 812.0, 0.6};
    f.pageFile = {"", 2048.0, 0.1};
    f.disks = {{"/", 12000.0, 0.5}, {"/data", 500.0, 0.9}};
    f.memorySwitchHeight = 24;
    return f;
}

TEST(StatusLayout, EveryRowOnFromAFakeRecording) {
    // Each row has a label cell and a value cell, also where the label is blank, as for the second
    // laser. The cell indexes below depend on this: row n has cells 2n and 2n + 1.
    const StatusLayout layout = LayOutStatus(AllRows());
    EXPECT_EQ(StatusLayoutText(layout),
              "Objective | Vistrel 63x/1.4 Oil\n"
              "Pixel Depth | 12 bit\n"
              "Stack Size [\u00b5m] | 102.40 \u00b5m  x  102.40 \u00b5m\n"
              "              [Pixel] | 512  x  512\n"
              "Scaling | 0.20 \u00b5m  x  0.20 \u00b5m\n"
              "Scan Time | 0.983040 s\n"
              "Laser Units | Argon/2 - 30.00 mW  On\n"
              " | HeNe1 - 1.00 mW  Off\n"
              "Wavelength | No active wavelength\n"
              "Stage Position | X: 1.50 \u00b5m,  Y: -2.25 \u00b5m,  Z: 10.125 \u00b5m  \n"
              "Average | Frame sum continuous\n"
              "Next Scan | Plane 1.0 MByte     Time 2.0 MByte     \n"
              "RAM | 812 MB free\n"
              "Pagefile | 2048 MB free\n"
              "/ | 12000 MB free\n"
              "/data | 500 MB free\n"
              "Image Memory | \n");
    // Eleven scan rows from y 9, 18 pixels apart; 8 more before the memory rows.
    EXPECT_EQ(layout.cells[0].rect, (FrameRect{9, 9, 114, 26}));
    // Rectangle bounds are inclusive: the label ends at 114 and the value starts at 115, and 9 to
    // 26 fills the whole 18-pixel row.
    EXPECT_EQ(layout.cells[1].rect, (FrameRect{115, 9, 345, 26}));
    // Eleven rows of two cells come first, so cell 22 is the label of the twelfth row, Next Scan,
    // at 9 + 198 + 8 = 215.
    const StatusCell& nextScan = layout.cells[22];
    EXPECT_EQ(nextScan.rect.top, 9 + 11 * 18 + 8);
    // The odd indexes are value cells: 25 is RAM, 27 the page file and 29 the first disk, each
    // with a colour of its own.
    EXPECT_EQ(layout.cells[25].colour, 0xFF0000);
    EXPECT_EQ(layout.cells[27].colour, 0x0000FF);
    EXPECT_EQ(layout.cells[29].colour, 0x007F00);
    // The switch row grows to the strip's height; the bottom line starts 9 below it.
    const StatusCell& memorySwitch = layout.cells.back();
    EXPECT_EQ(memorySwitch.rect.Height(), 24);
    const std::int32_t top = memorySwitch.rect.bottom + 1 + 9;
    // The client area ends 9 right of the value column (345); the time field 2 inside it.
    EXPECT_EQ(layout.timeField, (FrameRect{297, top, 352, top + 17}));
    // The bottom fields are laid out from the right, each ending one pixel before the next begins:
    // time from 297, date 241 to 296, and the mode takes what is left from 2 to 240.
    EXPECT_EQ(layout.dateField, (FrameRect{241, top, 296, top + 17}));
    EXPECT_EQ(layout.modeField, (FrameRect{2, top, 240, top + 17}));
    EXPECT_EQ(layout.clientNeeded, (FrameRect{0, 0, 354, top + 19}));
}

TEST(StatusLayout, WavelengthsListEveryChannelAndNoRowsLeaveOnlyTheBottomLine) {
    StatusFigures f;
    f.shown.wavelength = true;
    // A channel that is off is still listed. The power is padded to five places, so 12.5 gets a
    // leading blank and lines up with 100.0.
    f.wavelengths = {{488.0, 12.5, true}, {543.0, 100.0, false}};
    EXPECT_EQ(StatusLayoutText(LayOutStatus(f)), "Wavelength | 488 nm ( 12.5 % Power )   On\n"
                                                 " | 543 nm (100.0 % Power )   Off\n");

    // Without rows the bottom line moves up to 9, where the first row would have been, and the
    // height is that line plus 2 pixels.
    const StatusLayout empty = LayOutStatus(StatusFigures{});
    EXPECT_TRUE(empty.cells.empty());
    EXPECT_EQ(empty.timeField.top, 9);
    EXPECT_EQ(empty.clientNeeded.bottom, 9 + 17 + 2);
}

TEST(StatusHardwareState, EventsSetThePositionsAndAskForTheModeAgain) {
    CStatusHardwareState state;
    // Device names match without regard to case. Stage property 1 is X and 2 is Y, focus property
    // 1 is Z; an integer value such as -3 is accepted as well as a double.
    state.OnHardwarePropertyChanged("STAGE", 1, platform::Variant(12.5));
    state.OnHardwarePropertyChanged("Stage", 2, platform::Variant(std::int32_t{-3}));
    state.OnHardwarePropertyChanged("focus", 1, platform::Variant(7.25));
    state.OnHardwarePropertyChanged("Focus", 2, platform::Variant(99.0));   // not a position
    state.OnHardwarePropertyChanged("Stage", 1, platform::Variant::null()); // no number
    EXPECT_EQ(state.X(), 12.5);
    EXPECT_EQ(state.Y(), -3.0);
    EXPECT_EQ(state.Z(), 7.25);
    EXPECT_FALSE(state.TakeReReadMode());
    state.OnHardwarePropertyChanged("side port slider", 1, platform::Variant(1.0));
    // Taking the request also clears it, so one slider event leads to one new reading of the mode
    // and the second call answers false.
    EXPECT_TRUE(state.TakeReReadMode());
    EXPECT_FALSE(state.TakeReReadMode());

    // The mode field is drawn when the mode changes, not when it is read again unchanged.
    state.SetMode(MicroscopeMode::Vis);
    EXPECT_TRUE(state.TakeModeChanged());
    // The change was taken just above, so a true answer now could only come from this second,
    // identical mode.
    state.SetMode(MicroscopeMode::Vis);
    EXPECT_FALSE(state.TakeModeChanged());
}

TEST(StatusHardwareState, ThePollerReadsWhatTheUiThreadWrites) {
    CStatusHardwareState state;
    std::atomic<bool> done{false};
    std::thread poller([&] {
        double last = 0.0;
        while (!done.load())
            last = state.X() + state.Y() + state.Z();
        (void)last;
    });
    // Even i goes to property 1 and odd i to property 2, so the last values are 1998 for X and
    // 1999 for Y. The poller's sums are not checked, since one sum may mix positions from
    // different events.
    for (int i = 0; i < 2000; ++i)
        state.OnHardwarePropertyChanged("Stage", 1 + i % 2, platform::Variant(double(i)));
    // This has to come before the join; the poller loops until it sees the flag, and join would
    // otherwise never return.
    done = true;
    poller.join();
    EXPECT_EQ(state.X(), 1998.0);
    EXPECT_EQ(state.Y(), 1999.0);
}

} // namespace
} // namespace ostra
