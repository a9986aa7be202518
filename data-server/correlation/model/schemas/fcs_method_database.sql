-- The empty correlation method database: the beam paths with their detectors, attenuators,
-- beam splitters and collimators, the sample carriers, and the methods that name a beam path.
-- The method tables add the settings columns of "FcsMethods", its correlations, lasers, pinhole
-- diameters and attenuator powers.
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
CREATE TABLE [FcsMethods] (
    [IDMethodName] VARCHAR(255) COLLATE NOCASE PRIMARY KEY NOT NULL,
    [IDBeamPath] VARCHAR(255) COLLATE NOCASE
        REFERENCES [FcsBeamPath] ([IDBeamPath]) ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE INDEX [FcsMethods_IDBeamPath] ON [FcsMethods] ([IDBeamPath]);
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
