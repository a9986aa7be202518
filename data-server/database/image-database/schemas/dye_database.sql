-- The empty dye database: one row per fluorescent dye with its excitation and emission
-- ranges in nanometres. The user interface reads it with queries of its own.
CREATE TABLE [Dyes] (
    [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
    [Name] TEXT COLLATE NOCASE,
    [Excitation 1 from] INTEGER,
    [Excitation 1 to] INTEGER,
    [Excitation 2 from] INTEGER,
    [Excitation 2 to] INTEGER,
    [Emission 1 from] INTEGER,
    [Emission 1 to] INTEGER,
    [Emission 2 from] INTEGER,
    [Emission 2 to] INTEGER
);
-- The dye window of the user interface lists the dyes with this one selection.
CREATE VIEW [Fluorescence] AS SELECT * FROM [Dyes];
