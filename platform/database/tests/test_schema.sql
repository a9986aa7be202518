-- A small database used by the database layer's tests: names with spaces, every field kind,
-- one- and two-column keys, a text of limited size and a cascading relation.
CREATE TABLE [Objectives] (
    [ID] INTEGER PRIMARY KEY,
    [Objective Name] VARCHAR(20) COLLATE NOCASE NOT NULL,
    [Magnification] DOUBLE,
    [Immersion] TEXT(10) COLLATE NOCASE,
    [Corrected] YESNO,
    [Calibrated On] DATETIME,
    [Notes] TEXT COLLATE NOCASE
);
CREATE TABLE [Objects] (
    [OID] INTEGER NOT NULL,
    [Version] INTEGER NOT NULL,
    [Label] VARCHAR(50) COLLATE NOCASE,
    [content] LONGBINARY,
    PRIMARY KEY ([OID], [Version])
);
CREATE TABLE [Names] (
    [Name] VARCHAR(50) COLLATE NOCASE PRIMARY KEY,
    [Rank] INTEGER
);
CREATE TABLE [Beam Paths] (
    [Path Name] VARCHAR(30) COLLATE NOCASE PRIMARY KEY
);
CREATE TABLE [Path Elements] (
    [Element] VARCHAR(30) COLLATE NOCASE,
    [Path Name] VARCHAR(30) COLLATE NOCASE
        REFERENCES [Beam Paths] ([Path Name]) ON DELETE CASCADE ON UPDATE CASCADE
);
