-- The object store's table, as a client creates its database for the support library (the
-- library creates no table): one row per stored version of a persistent object. Mirror tables
-- of the client's classes come beside it, each with its identifier field as primary key.
CREATE TABLE [Objects] (
    [OID] TEXT COLLATE NOCASE NOT NULL,
    [Version] BYTE NOT NULL CHECK ([Version] BETWEEN 0 AND 255),
    [content] LONGBINARY,
    CONSTRAINT [PrimaryKey] PRIMARY KEY ([OID], [Version])
);
