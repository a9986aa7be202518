-- The examination methods delivered with the program in the guided-mode database of every
-- hardware configuration, one Recordings row each with its tracks and channels. The methods 1 to
-- 5 are the ones step 0 offers as standard methods before a user has chosen any; 6 and 7 are
-- there to be added to the user-method pool. Their thumbnails are drawn from these rows when the
-- program is built. Tracks are numbered from 1 in multiplex order; times are in microseconds,
-- lengths in micrometres, yes/no as -1/0.
INSERT INTO [Recordings] ([IDRecording], [RecordingName], [Description], [Notes], [SampleData],
        [SamplesPerLine], [LinesPerPlane], [PlanesPerStack], [StacksPerRecord], [SpacingSample],
        [SpacingLine], [SpacingPlane], [Rotation], [Sample0X], [Sample0Y], [Sample0Z], [ZoomX],
        [ZoomY], [ZoomZ], [IsOriginalScanData], [ScanMode], [SpecialScanMode], [Timeseries],
        [ScanDirection], [UseROIs], [ReducedMemoryForROIs]) VALUES
    (1, 'Single image', 'One frame of 512 x 512 pixels in one channel, excited at 488 nm.',
        'Start here: set the focus and the brightness in the image setup, then scan once.', '',
        512, 512, 1, 1, 0.4, 0.4, 1.0, 0, 0, 0, 0, 1, 1, 1, 0, 'Plane', 'NoSpecialMode', 0, 0, 0, 0),
    (2, 'Two colours', 'One frame in two channels at once: 488 nm into channel 1, 543 nm into channel 2.',
        'Both dyes are excited together; check for bleed-through with one dye alone.', '',
        512, 512, 1, 1, 0.4, 0.4, 1.0, 0, 0, 0, 0, 1, 1, 1, 0, 'Plane', 'NoSpecialMode', 0, 0, 0, 0),
    (3, 'Image stack', 'A stack of 20 frames, 0.5 um apart, in one channel.',
        'Choose the top and the bottom of the specimen in the image stack setup.', '',
        512, 512, 20, 1, 0.4, 0.4, 0.5, 0, 0, 0, 0, 1, 1, 1, 0, 'Stack', 'NoSpecialMode', 0, 0, 0, 0),
    (4, 'Time series', 'One frame repeated 10 times in one channel.',
        'Set the interval between the frames in the time setup.', '',
        512, 512, 1, 10, 0.4, 0.4, 1.0, 0, 0, 0, 0, 1, 1, 1, 0, 'Plane', 'NoSpecialMode', -1, 0, 0, 0),
    (5, 'Stack over time', 'A stack of 10 frames, 1 um apart, repeated 5 times.',
        'Keep the stack small: every repetition scans all of it.', '',
        256, 256, 10, 5, 0.8, 0.8, 1.0, 0, 0, 0, 0, 1, 1, 1, 0, 'Stack', 'NoSpecialMode', -1, 0, 0, 0),
    (6, 'Line over time', 'One line of 512 pixels scanned 1000 times in one channel.',
        'Place the line across the structure in the image setup.', '',
        512, 1, 1, 1000, 0.4, 0.4, 1.0, 0, 0, 0, 0, 1, 1, 1, 0, 'Line', 'NoSpecialMode', -1, 0, 0, 0),
    (7, 'Two colours, one after the other', 'One frame in two tracks: 488 nm into channel 1, then 633 nm into channel 3.',
        'Slower than excitation at once, without bleed-through between the dyes.', '',
        512, 512, 1, 1, 0.4, 0.4, 1.0, 0, 0, 0, 0, 2, 2, 1, 0, 'Plane', 'NoSpecialMode', 0, 0, 0, 0);

INSERT INTO [Tracks] ([IDTrack], [IDRecording], [TrackName], [MultiplexType], [MultiplexOrder],
        [SamplingMode], [SamplingMethod], [SamplingNumber], [SampleObservationTime],
        [TimeBetweenStacks], [Acquire], [IsBleachTrack], [IsBleachAfterScanNumber],
        [BleachScanNumber], [IsRatioTrack], [BleachCount]) VALUES
    (1, 1, 'Track1', 1, 1, 3, 1, 1, 1.6, -1, -1, 0, 0, 0, 0, 1),
    (2, 2, 'Track1', 1, 1, 3, 1, 1, 1.6, -1, -1, 0, 0, 0, 0, 1),
    (3, 3, 'Track1', 1, 1, 3, 1, 1, 1.6, -1, -1, 0, 0, 0, 0, 1),
    (4, 4, 'Track1', 1, 1, 3, 1, 1, 1.6, 5000000, -1, 0, 0, 0, 0, 1),
    (5, 5, 'Track1', 1, 1, 3, 1, 1, 1.6, 30000000, -1, 0, 0, 0, 0, 1),
    (6, 6, 'Track1', 1, 1, 3, 1, 1, 1.6, 0, -1, 0, 0, 0, 0, 1),
    (7, 7, 'Track1', 1, 1, 3, 1, 1, 1.6, -1, -1, 0, 0, 0, 0, 1),
    (8, 7, 'Track2', 1, 2, 3, 1, 1, 1.6, -1, -1, 0, 0, 0, 0, 1);

INSERT INTO [DetectionChannels] ([IDTrack], [Name], [IDAvailablePointDetector],
        [IDAvailableAmplifier], [IDAvailablePinhole], [PinholeDiameter], [DetectorGainFirstImage],
        [DetectorGainLastImage], [AmplifierGainFirstImage], [AmplifierGainLastImage],
        [AmplifierOffsetFirstImage], [AmplifierOffsetLastImage], [Acquire]) VALUES
    (1, 'Ch1', 'Pmt1', 'Amplifier1', 'PH1', 100, 650, 650, 1, 1, 0, 0, -1),
    (2, 'Ch1', 'Pmt1', 'Amplifier1', 'PH1', 100, 650, 650, 1, 1, 0, 0, -1),
    (2, 'Ch2', 'Pmt2', 'Amplifier2', 'PH2', 100, 700, 700, 1, 1, 0, 0, -1),
    (3, 'Ch1', 'Pmt1', 'Amplifier1', 'PH1', 100, 650, 650, 1, 1, 0, 0, -1),
    (4, 'Ch1', 'Pmt1', 'Amplifier1', 'PH1', 100, 650, 650, 1, 1, 0, 0, -1),
    (5, 'Ch1', 'Pmt1', 'Amplifier1', 'PH1', 150, 650, 650, 1, 1, 0, 0, -1),
    (6, 'Ch1', 'Pmt1', 'Amplifier1', 'PH1', 100, 650, 650, 1, 1, 0, 0, -1),
    (7, 'Ch1', 'Pmt1', 'Amplifier1', 'PH1', 100, 650, 650, 1, 1, 0, 0, -1),
    (8, 'Ch3', 'Pmt3', 'Amplifier3', 'PH3', 100, 700, 700, 1, 1, 0, 0, -1);

INSERT INTO [IlluminationChannels] ([IDTrack], [Name], [Wavelength], [Power], [Acquire]) VALUES
    (1, 'L1', 488, 10, -1),
    (2, 'L1', 488, 10, -1),
    (2, 'L2', 543, 50, -1),
    (3, 'L1', 488, 10, -1),
    (4, 'L1', 488, 5, -1),
    (5, 'L1', 488, 5, -1),
    (6, 'L1', 488, 10, -1),
    (7, 'L1', 488, 10, -1),
    (8, 'L1', 633, 50, -1);

-- ColorRef is &H00BBGGRR: green 0x0000FF00, red 0x000000FF.
INSERT INTO [DataChannels] ([IDTrack], [IDRecording], [MMF Index], [ColorRef], [Name],
        [SampleType], [BitsPerSample], [Acquire]) VALUES
    (1, 1, 0, 65280, 'Ch1', 1, 8, -1),
    (2, 2, 0, 65280, 'Ch1', 1, 8, -1),
    (2, 2, 1, 255, 'Ch2', 1, 8, -1),
    (3, 3, 0, 65280, 'Ch1', 1, 8, -1),
    (4, 4, 0, 65280, 'Ch1', 1, 8, -1),
    (5, 5, 0, 65280, 'Ch1', 1, 8, -1),
    (6, 6, 0, 65280, 'Ch1', 1, 8, -1),
    (7, 7, 0, 65280, 'Ch1', 1, 8, -1),
    (8, 7, 1, 255, 'Ch3', 1, 8, -1);

-- The lasers each method needs switched on; a power of -1 leaves the laser's power as it is.
INSERT INTO [Lasers] ([IDRecording], [IdAvailableLaser], [Power], [Acquire]) VALUES
    (1, 'Argon', -1, -1),
    (2, 'Argon', -1, -1),
    (2, 'HeNe1', -1, -1),
    (3, 'Argon', -1, -1),
    (4, 'Argon', -1, -1),
    (5, 'Argon', -1, -1),
    (6, 'Argon', -1, -1),
    (7, 'Argon', -1, -1),
    (7, 'HeNe2', -1, -1);
