-- The empty image database of the current format (2.4): the recordings with their parameter
-- trees. New user databases and upgraded ones start from it, and so do the guided-mode
-- databases of every hardware configuration. Deleting a recording deletes its tracks, lasers,
-- timers and markers, and a track its channels and beam splitters.
CREATE TABLE [Version] (
    [Version Major] INTEGER,
    [Version Minor] INTEGER
);
INSERT INTO [Version] ([Version Major], [Version Minor]) VALUES (2, 4);
CREATE TABLE [Recordings] (
    [IDRecording] INTEGER PRIMARY KEY AUTOINCREMENT,
    [RecordingName] TEXT COLLATE NOCASE,
    [Description] TEXT COLLATE NOCASE,
    [Notes] TEXT COLLATE NOCASE,
    [User] TEXT COLLATE NOCASE,
    [SampleData] TEXT COLLATE NOCASE,
    [SamplesPerLine] INTEGER,
    [LinesPerPlane] INTEGER,
    [PlanesPerStack] INTEGER,
    [StacksPerRecord] INTEGER,
    [SpacingSample] DOUBLE,
    [SpacingLine] DOUBLE,
    [SpacingPlane] DOUBLE,
    [Rotation] DOUBLE,
    [Nutation] DOUBLE,
    [Precession] DOUBLE,
    [Sample0X] DOUBLE,
    [Sample0Y] DOUBLE,
    [Sample0Z] DOUBLE,
    [Sample0Time] DATETIME,
    [IDAvailableObjective] TEXT COLLATE NOCASE,
    [ZoomX] DOUBLE,
    [ZoomY] DOUBLE,
    [ZoomZ] DOUBLE,
    [IsOriginalScanData] YESNO,
    [ProcessingSummary] TEXT COLLATE NOCASE,
    [ImagesWidth] INTEGER,
    [ImagesHeight] INTEGER,
    [ImagesNumberPlanes] INTEGER,
    [ImagesNumberStacks] INTEGER,
    [ImagesNumberChannels] INTEGER,
    [Thumbnail] LONGBINARY,
    [ScanMode] TEXT COLLATE NOCASE,
    [ScanType] TEXT COLLATE NOCASE,
    [StartScanTriggerIn] TEXT COLLATE NOCASE,
    [StopScanTriggerIn] TEXT COLLATE NOCASE,
    [StartScanTriggerOut] TEXT COLLATE NOCASE,
    [StopScanTriggerOut] TEXT COLLATE NOCASE,
    [StartScanEvent] INTEGER,
    [StopScanEvent] INTEGER,
    [StartScanTime] DATETIME,
    [StopScanTime] DATETIME,
    [UseROIs] YESNO,
    [ReducedMemoryForROIs] YESNO,
    [Timeseries] YESNO,
    [SpecialScanMode] TEXT COLLATE NOCASE,
    [ScanDirection] INTEGER,
    [FastViewInformation] LONGBINARY
);
CREATE TABLE [Tracks] (
    [IDTrack] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDRecording] INTEGER REFERENCES [Recordings] ([IDRecording]) ON DELETE CASCADE,
    [TrackName] TEXT COLLATE NOCASE,
    [MultiplexType] INTEGER,
    [MultiplexOrder] INTEGER,
    [SamplingMode] INTEGER,
    [SamplingMethod] INTEGER,
    [SamplingNumber] INTEGER,
    [SampleObservationTime] DOUBLE,
    [TimeBetweenStacks] DOUBLE,
    [IDAvailableCollimator1] TEXT COLLATE NOCASE,
    [IDAvailableCollimator2] TEXT COLLATE NOCASE,
    [CollimatorPosition1] INTEGER,
    [CollimatorPosition2] INTEGER,
    [Acquire] YESNO,
    [IsBleachTrack] YESNO,
    [IsBleachAfterScanNumber] YESNO,
    [BleachScanNumber] INTEGER,
    [TriggerIn] TEXT COLLATE NOCASE,
    [TriggerOut] TEXT COLLATE NOCASE,
    [IsRatioTrack] YESNO,
    [BleachCount] INTEGER
);
CREATE TABLE [DetectionChannels] (
    [IDDetectionChannel] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDTrack] INTEGER REFERENCES [Tracks] ([IDTrack]) ON DELETE CASCADE,
    [IDAvailablePointDetector] TEXT COLLATE NOCASE,
    [IDAvailableAmplifier] TEXT COLLATE NOCASE,
    [IDAvailablePinhole] TEXT COLLATE NOCASE,
    [IDAvailableFilterSet] TEXT COLLATE NOCASE,
    [IDPotentialFilter] TEXT COLLATE NOCASE,
    [IDAvailableFilterSet1] TEXT COLLATE NOCASE,
    [IDPotentialFilter1] TEXT COLLATE NOCASE,
    [Name] TEXT COLLATE NOCASE,
    [PinholeDiameter] DOUBLE,
    [IDAvailableIntegrator] TEXT COLLATE NOCASE,
    [DetectorGainFirstImage] DOUBLE,
    [DetectorGainLastImage] DOUBLE,
    [AmplifierGainFirstImage] DOUBLE,
    [AmplifierGainLastImage] DOUBLE,
    [AmplifierOffsetFirstImage] DOUBLE,
    [AmplifierOffsetLastImage] DOUBLE,
    [CountingTrigger] DOUBLE,
    [IntegratorMode] INTEGER,
    [Acquire] YESNO
);
CREATE TABLE [IlluminationChannels] (
    [IDIlluminationChannel] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDTrack] INTEGER REFERENCES [Tracks] ([IDTrack]) ON DELETE CASCADE,
    [Power] DOUBLE,
    [Wavelength] DOUBLE,
    [Name] TEXT COLLATE NOCASE,
    [Acquire] YESNO,
    [DetectionChannelName] TEXT COLLATE NOCASE
);
CREATE TABLE [DataChannels] (
    [IDDataChannel] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDTrack] INTEGER REFERENCES [Tracks] ([IDTrack]) ON DELETE CASCADE,
    [IDRecording] INTEGER,
    [MMF Index] INTEGER,
    [ColorRef] INTEGER,
    [Name] TEXT COLLATE NOCASE,
    [SampleType] INTEGER,
    [BitsPerSample] INTEGER,
    [Acquire] YESNO,
    [RatioType] INTEGER,
    [RatioTrack1] INTEGER,
    [RatioTrack2] INTEGER,
    [RatioChannel1] TEXT COLLATE NOCASE,
    [RatioChannel2] TEXT COLLATE NOCASE,
    [RatioConstant1] DOUBLE,
    [RatioConstant2] DOUBLE,
    [RatioConstant3] DOUBLE,
    [RatioConstant4] DOUBLE
);
CREATE TABLE [BeamSplitters] (
    [IDBeamSplitter] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDTrack] INTEGER REFERENCES [Tracks] ([IDTrack]) ON DELETE CASCADE,
    [IDAvailableFilterSet] TEXT COLLATE NOCASE,
    [IDPotentialFilter] TEXT COLLATE NOCASE,
    [Name] TEXT COLLATE NOCASE
);
CREATE TABLE [Lasers] (
    [IDLaser] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDRecording] INTEGER REFERENCES [Recordings] ([IDRecording]) ON DELETE CASCADE,
    [IdAvailableLaser] TEXT COLLATE NOCASE,
    [Power] DOUBLE,
    [Acquire] YESNO
);
CREATE TABLE [Timers] (
    [IDTimer] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDRecording] INTEGER REFERENCES [Recordings] ([IDRecording]) ON DELETE CASCADE,
    [Name] TEXT COLLATE NOCASE,
    [Description] TEXT COLLATE NOCASE,
    [TimeInterval] DOUBLE,
    [TriggerIn] TEXT COLLATE NOCASE,
    [TriggerOut] TEXT COLLATE NOCASE,
    [ActivationTime] DOUBLE,
    [ActivationNumber] INTEGER
);
CREATE TABLE [Markers] (
    [IDMarker] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDRecording] INTEGER REFERENCES [Recordings] ([IDRecording]) ON DELETE CASCADE,
    [Name] TEXT COLLATE NOCASE,
    [Description] TEXT COLLATE NOCASE,
    [TriggerIn] TEXT COLLATE NOCASE,
    [TriggerOut] TEXT COLLATE NOCASE
)
