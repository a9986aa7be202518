-- The empty correlation method database: the beam paths with their detectors, attenuators,
-- beam splitters and collimators, the sample carriers, and the methods with their correlations,
-- lasers, pinhole diameters and attenuator powers.
--
-- A beam path is named by "IDBeamPath": renaming it renames its detail rows and the methods
-- that use it, deleting it deletes them. Detail rows are numbered by their automatic key, in
-- the order they were added, which is the order of the beam path's lists. Numbers and yes/no
-- columns default to 0, so that a row added with its beam path's name alone reads back as a
-- default entry.
CREATE TABLE [FcsBeamPath] (
    [IDBeamPath] VARCHAR(255) COLLATE NOCASE PRIMARY KEY NOT NULL,
    [PinholeAdjustment] DATETIME
);
CREATE TABLE [FcsDetectors] (
    [IDDetector] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDBeamPath] VARCHAR(255) COLLATE NOCASE
        REFERENCES [FcsBeamPath] ([IDBeamPath]) ON UPDATE CASCADE ON DELETE CASCADE,
    [DetectorName] VARCHAR(255) COLLATE NOCASE,
    [DetectorPinholeName] VARCHAR(255) COLLATE NOCASE,
    [DetectorPinholeDiameter] DOUBLE DEFAULT 0,
    [DetectorPinholePositionX] DOUBLE DEFAULT 0,
    [DetectorPinholePositionY] DOUBLE DEFAULT 0,
    [DetectorPinholePositionZ] DOUBLE DEFAULT 0,
    [DetectorFilterSet] VARCHAR(255) COLLATE NOCASE,
    [DetectorFilterName] VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX [FcsDetectors_IDBeamPath] ON [FcsDetectors] ([IDBeamPath]);
CREATE TABLE [FcsAttenuators] (
    [IDAttenuator] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDBeamPath] VARCHAR(255) COLLATE NOCASE
        REFERENCES [FcsBeamPath] ([IDBeamPath]) ON UPDATE CASCADE ON DELETE CASCADE,
    [AttenuatorWavelength] DOUBLE DEFAULT 0,
    [AttenuatorRelativePower] DOUBLE DEFAULT 0,
    [AttenuatorAcquire] YESNO DEFAULT 0
);
CREATE INDEX [FcsAttenuators_IDBeamPath] ON [FcsAttenuators] ([IDBeamPath]);
CREATE TABLE [FcsBeamSplitters] (
    [IDBeamSplitter] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDBeamPath] VARCHAR(255) COLLATE NOCASE
        REFERENCES [FcsBeamPath] ([IDBeamPath]) ON UPDATE CASCADE ON DELETE CASCADE,
    [BeamSplitterFilterSet] VARCHAR(255) COLLATE NOCASE,
    [BeamSplitterFilter] VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX [FcsBeamSplitters_IDBeamPath] ON [FcsBeamSplitters] ([IDBeamPath]);
CREATE TABLE [FcsCollimators] (
    [IDCollimator] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDBeamPath] VARCHAR(255) COLLATE NOCASE
        REFERENCES [FcsBeamPath] ([IDBeamPath]) ON UPDATE CASCADE ON DELETE CASCADE,
    [CollimatorName] VARCHAR(255) COLLATE NOCASE,
    [CollimatorPosition] INTEGER DEFAULT 0
);
CREATE INDEX [FcsCollimators_IDBeamPath] ON [FcsCollimators] ([IDBeamPath]);
-- A method is named by "IDMethodName" and names its beam path; texts hold at most the length of
-- their column ("AutoSaveDirectory" 50 characters). Its correlations, lasers, pinhole diameters
-- and attenuator powers are rows naming the method: renaming the method renames them, deleting
-- it deletes them. The rows of one method, taken by their automatic key, are its lists in order.
-- A correlation row added with the method's name alone reads back as a default entry: every
-- number 0 apart from the six channels skipped at the start.
CREATE TABLE [FcsMethods] (
    [IDMethodName] VARCHAR(255) COLLATE NOCASE PRIMARY KEY NOT NULL,
    [IDBeamPath] VARCHAR(255) COLLATE NOCASE
        REFERENCES [FcsBeamPath] ([IDBeamPath]) ON UPDATE CASCADE ON DELETE CASCADE,
    [MethodComment] TEXT COLLATE NOCASE,
    [MethodCategory] VARCHAR(255) COLLATE NOCASE,
    [MethodStatus] TEXT COLLATE NOCASE,
    [MethodUser] VARCHAR(255) COLLATE NOCASE,
    [MethodDateTime] DATETIME,
    [WorkingDirection] INTEGER DEFAULT 0,
    [Kinetics] YESNO DEFAULT 0,
    [KineticsMeasureDuration] DOUBLE DEFAULT 0,
    [KineticsCount] INTEGER DEFAULT 0,
    [KineticsType] INTEGER DEFAULT 0,
    [DisplayCountRate] YESNO DEFAULT 0,
    [DisplayCorrelationCurve] YESNO DEFAULT 0,
    [DisplayCountRateHistogram] YESNO DEFAULT 0,
    [DisplayPulseDensityHistogram] YESNO DEFAULT 0,
    [AutoSave] YESNO DEFAULT 0,
    [AutoSaveDirectory] VARCHAR(50) COLLATE NOCASE,
    [AutoSaveCountRate] YESNO DEFAULT 0,
    [AutoSaveCorrelationCurve] YESNO DEFAULT 0,
    [AutoSaveCountRateHistogram] YESNO DEFAULT 0,
    [AutoSavePulseDensityHistogram] YESNO DEFAULT 0,
    [AutoSaveFitResults] YESNO DEFAULT 0,
    [AutoPrintMode] INTEGER DEFAULT 0,
    [FitAverageType] INTEGER DEFAULT 0,
    [FitOutlierTest] INTEGER DEFAULT 0,
    [MeasureTime] DOUBLE DEFAULT 0,
    [BleachTime] DOUBLE DEFAULT 0,
    [MeasureRepeatCount] INTEGER DEFAULT 0,
    [BaseLineCorrection] YESNO DEFAULT 0,
    [AutoCutPulseDensityDeviationLevel] DOUBLE DEFAULT 0,
    [AutoCutIntegrationTime] DOUBLE DEFAULT 0
);
CREATE INDEX [FcsMethods_IDBeamPath] ON [FcsMethods] ([IDBeamPath]);
CREATE TABLE [FcsCorrelations] (
    [IDCorrelation] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDMethodName] VARCHAR(255) COLLATE NOCASE
        REFERENCES [FcsMethods] ([IDMethodName]) ON UPDATE CASCADE ON DELETE CASCADE,
    [CorrelationChannelA] INTEGER DEFAULT 0,
    [CorrelationChannelB] INTEGER DEFAULT 0,
    [FitNumberComponents] INTEGER DEFAULT 0,
    [FitDiffusionTime1] DOUBLE DEFAULT 0,
    [FitDiffusionTime1Type] INTEGER DEFAULT 0,
    [FitDiffusionTime2] DOUBLE DEFAULT 0,
    [FitDiffusionTime2Type] INTEGER DEFAULT 0,
    [FitDiffusionTime3] DOUBLE DEFAULT 0,
    [FitDiffusionTime3Type] INTEGER DEFAULT 0,
    [FitFraction1] DOUBLE DEFAULT 0,
    [FitFraction1Type] INTEGER DEFAULT 0,
    [FitFraction2] DOUBLE DEFAULT 0,
    [FitFraction2Type] INTEGER DEFAULT 0,
    [FitFraction3] DOUBLE DEFAULT 0,
    [FitFraction3Type] INTEGER DEFAULT 0,
    [FitNumberParticles] DOUBLE DEFAULT 0,
    [FitNumberParticlesType] INTEGER DEFAULT 0,
    [FitStructureParam] DOUBLE DEFAULT 0,
    [FitStructureParamType] DOUBLE DEFAULT 0,
    [FitTripletFraction] DOUBLE DEFAULT 0,
    [FitTripletFractionType] INTEGER DEFAULT 0,
    [FitTripletLifetime] DOUBLE DEFAULT 0,
    [FitTripletLifetimeType] INTEGER DEFAULT 0,
    [FitSkipStartChannels] INTEGER DEFAULT 6,
    [FitSkipEndChannels] INTEGER DEFAULT 0
);
CREATE INDEX [FcsCorrelations_IDMethodName] ON [FcsCorrelations] ([IDMethodName]);
CREATE TABLE [FcsLasers] (
    [IDLaser] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDMethodName] VARCHAR(255) COLLATE NOCASE
        REFERENCES [FcsMethods] ([IDMethodName]) ON UPDATE CASCADE ON DELETE CASCADE,
    [LaserName] VARCHAR(255) COLLATE NOCASE,
    [LaserPower] DOUBLE DEFAULT 0,
    [LaserAcquire] YESNO DEFAULT 0,
    [LaserTubeCurrent] DOUBLE DEFAULT 0
);
CREATE INDEX [FcsLasers_IDMethodName] ON [FcsLasers] ([IDMethodName]);
CREATE TABLE [FcsPinholeDiameters] (
    [IDPinholeDiameter] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDMethodName] VARCHAR(255) COLLATE NOCASE
        REFERENCES [FcsMethods] ([IDMethodName]) ON UPDATE CASCADE ON DELETE CASCADE,
    [PinholeName] VARCHAR(255) COLLATE NOCASE,
    [PinholeDiameter] DOUBLE DEFAULT 0
);
CREATE INDEX [FcsPinholeDiameters_IDMethodName] ON [FcsPinholeDiameters] ([IDMethodName]);
CREATE TABLE [FcsAttenuatorPowers] (
    [IDAttenuatorPower] INTEGER PRIMARY KEY AUTOINCREMENT,
    [IDMethodName] VARCHAR(255) COLLATE NOCASE
        REFERENCES [FcsMethods] ([IDMethodName]) ON UPDATE CASCADE ON DELETE CASCADE,
    [AttenuatorWavelength] DOUBLE DEFAULT 0,
    [AttenuatorRelativePower] DOUBLE DEFAULT 0,
    [AttenuatorAcquire] YESNO DEFAULT 0
);
CREATE INDEX [FcsAttenuatorPowers_IDMethodName] ON [FcsAttenuatorPowers] ([IDMethodName]);
-- A sample carrier is named by "IDSampleCarrier"; no other table refers to it. Lengths are
-- metres, a reference position of -1 is not yet orientated. "SampleDistribution" holds one
-- byte per grid cell (1: the cell holds a sample), row after row, and a zero byte after them;
-- the positions columns are kept for the files of earlier versions and not read.
CREATE TABLE [FcsSampleCarriers] (
    [IDSampleCarrier] VARCHAR(255) COLLATE NOCASE PRIMARY KEY NOT NULL,
    [ReferencePositionX] DOUBLE DEFAULT -1,
    [ReferencePositionY] DOUBLE DEFAULT -1,
    [Rows] INTEGER DEFAULT 0,
    [Columns] INTEGER DEFAULT 0,
    [RowGap] DOUBLE DEFAULT 0,
    [ColumnGap] DOUBLE DEFAULT 0,
    [NumberSamplePositions] INTEGER DEFAULT 0,
    [SamplePositions] LONGBINARY,
    [SampleDistribution] LONGBINARY
);
CREATE INDEX [FcsSampleCarriers_NumberSamplePositions] ON [FcsSampleCarriers] ([NumberSamplePositions])
