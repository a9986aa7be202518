-- System configuration database of the hardware control program: one table per device family plus system tables.
--
-- Conventions kept from the Jet databases of Windows: names keep their spaces and are quoted; text compares
-- without regard to case (COLLATE NOCASE). Yes/no columns are declared YESNO and hold -1 or 0;
-- date/time columns are declared DATETIME and hold OLE dates (days since 30 December 1899; a
-- time of day is the fraction of a day, 00:05:00 = 300 / 86400). The database layer takes the
-- field type from the declared type: a flag or a time declared INTEGER or REAL would read as a
-- plain number, and the yes/no and date readers would give nothing. "ID Available" names a
-- row but is not declared unique where the program lets a later row of the same name replace an
-- earlier one. Rows are read in insertion (rowid) order, so the order of the rows is the boot
-- order of the devices.

-- System description and version ------------------------------------------------------------

-- Systems this database describes; the first row is the installed system. Column order is
-- relied on by readers that take columns by position (0 the name, 6 the channel count).
CREATE TABLE "Available Systems" (
    "ID Available"             TEXT(50) COLLATE NOCASE,
    "ID Laser Module"          TEXT(50) COLLATE NOCASE,
    "ID Stand"                 TEXT(50) COLLATE NOCASE,
    "ID Scan Unit"             TEXT(50) COLLATE NOCASE,
    "ID FCS Unit"              TEXT(50) COLLATE NOCASE,
    "ID Configuration"         TEXT(50) COLLATE NOCASE,
    "Channels"                 INTEGER,
    "f PH"                     REAL,
    "f SC"                     REAL,
    "FCS Calibration Offset X" REAL DEFAULT 0,
    "FCS Calibration Offset Y" REAL DEFAULT 0,
    "FCS Calibration Offset Z" REAL DEFAULT 0
);

-- Version of the database layout; the first row counts ("2.6" reads as 2.6).
CREATE TABLE "System Versions" (
    "Version Name" TEXT(20) COLLATE NOCASE
);

-- The installed system with the database version, as the hardware control program reads it.
CREATE VIEW "Mavik System" AS
    SELECT s.*, v."Version Name" AS "Version Name"
    FROM "Available Systems" AS s, "System Versions" AS v
    WHERE s.rowid = (SELECT min(rowid) FROM "Available Systems")
      AND v.rowid = (SELECT min(rowid) FROM "System Versions");

-- Controller links ----------------------------------------------------------------------------

-- Controller links: CAN controllers, serial ports, the SCSI board, the signal-processor link and the null link.
CREATE TABLE "Mavik Interfaces" (
    "ID Available"  TEXT(50) COLLATE NOCASE,
    "Kind"          TEXT(50) COLLATE NOCASE,
    "Status"        TEXT(50) COLLATE NOCASE,
    "Summary"       TEXT(255) COLLATE NOCASE,
    "Control"       TEXT(50) COLLATE NOCASE,   -- carrier link of a CAN controller
    "Address"       TEXT(20) COLLATE NOCASE,   -- CAN letter, serial port number or SCSI code "0x%x"
    "Version"       TEXT(50) COLLATE NOCASE,   -- expected answer of a CAN controller to its version query
    "Software File" TEXT(255) COLLATE NOCASE,  -- serial-line library
    "Baud Rate"     INTEGER,                   -- serial: baud; SCSI board: memory in MB
    "Byte Size"     INTEGER,
    "Stop Bits"     INTEGER,
    "Parity"        TEXT(10) COLLATE NOCASE,
    "Flow Control"  TEXT(20) COLLATE NOCASE
);

-- Signal-side devices --------------------------------------------------------------------------

-- Status bytes of controller modules, polled for their signal bits.
CREATE TABLE "Mavik Status" (
    "ID Available"       TEXT(50) COLLATE NOCASE,
    "Kind"               TEXT(50) COLLATE NOCASE,
    "Status"             TEXT(50) COLLATE NOCASE,
    "Summary"            TEXT(255) COLLATE NOCASE,
    "Control"            TEXT(50) COLLATE NOCASE,
    "Control Subaddress" TEXT(20) COLLATE NOCASE,
    "Control Manual"     YESNO DEFAULT 0
);

-- The signals of each status byte: "ID Available" is the status item, several rows per item.
CREATE TABLE "Available Status Signals" (
    "ID Available"   TEXT(50) COLLATE NOCASE,
    "BitValue"       TEXT(20) COLLATE NOCASE,   -- mask as a string of 0 and 1 digits
    "Characteristic" TEXT(100) COLLATE NOCASE,
    "Validaty"       TEXT(10) COLLATE NOCASE    -- "FALSE": active when the bit is set
);

-- Temperature sensors on CAN, on a serial measuring instrument or on an analogue input.
CREATE TABLE "Mavik Temperature Sensors" (
    "ID Available"      TEXT(50) COLLATE NOCASE,
    "Kind"              TEXT(50) COLLATE NOCASE,
    "Status"            TEXT(50) COLLATE NOCASE,
    "Summary"           TEXT(255) COLLATE NOCASE,
    "Control"           TEXT(50) COLLATE NOCASE,
    "Control Manual"    YESNO DEFAULT 0,
    "Temperature Limit" INTEGER,                -- degrees Celsius
    "Update Interval"   DATETIME,               -- time of day: the polling interval
    "a0"                REAL DEFAULT 0,
    "a1"                REAL DEFAULT 0,
    "a2"                REAL DEFAULT 0
);

-- Parameters held in the firmware of stand and laser-module controllers.
CREATE TABLE "Mavik Firmware Parameters" (
    "ID Available"       TEXT(50) COLLATE NOCASE,
    "Kind"               TEXT(50) COLLATE NOCASE,
    "Status"             TEXT(50) COLLATE NOCASE,
    "Summary"            TEXT(255) COLLATE NOCASE,
    "Control"            TEXT(50) COLLATE NOCASE,
    "Control Subaddress" TEXT(20) COLLATE NOCASE,
    "SubBus Delay"       REAL DEFAULT 0,        -- seconds
    "Parameter Number"   INTEGER,
    "Block"              INTEGER,
    "Number Base"        INTEGER,
    "Maximum Value"      INTEGER,
    "Minimum Value"      INTEGER,
    "Default Value"      INTEGER,
    "Digits"             INTEGER
);

-- Analogue outputs (DAC channels) and inputs (ADC channels) of the controllers.
CREATE TABLE "Mavik DACs" (
    "ID Available"                 TEXT(50) COLLATE NOCASE,
    "Kind"                         TEXT(50) COLLATE NOCASE,
    "Status"                       TEXT(50) COLLATE NOCASE,
    "Summary"                      TEXT(255) COLLATE NOCASE,
    "Control Voltage"              TEXT(50) COLLATE NOCASE,  -- link
    "Control Voltage Groupaddress" TEXT(20) COLLATE NOCASE,  -- hexadecimal
    "Control Voltage Subaddress"   TEXT(20) COLLATE NOCASE,
    "Control Reference"            TEXT(20) COLLATE NOCASE,  -- reference voltage as text
    "Resolution"                   INTEGER,                  -- bits
    "Voltage"                      REAL DEFAULT 0,
    "Maximum Input"                INTEGER,
    "Minimum Input"                INTEGER,
    "Maximum Voltage"              REAL,
    "Minimum Voltage"              REAL,
    "a0"                           REAL DEFAULT 0,
    "a1"                           REAL DEFAULT 1,
    "Command Code"                 INTEGER DEFAULT 0,
    "Channel"                      INTEGER DEFAULT 0,
    "Lower Limit"                  REAL DEFAULT 0,
    "Upper Limit"                  REAL DEFAULT 0
);

-- Digital ports of the controllers.
CREATE TABLE "Mavik DIOs" (
    "ID Available"         TEXT(50) COLLATE NOCASE,
    "Kind"                 TEXT(50) COLLATE NOCASE,
    "Status"               TEXT(50) COLLATE NOCASE,
    "Summary"              TEXT(255) COLLATE NOCASE,
    "Control"              TEXT(50) COLLATE NOCASE,
    "Control Groupaddress" TEXT(20) COLLATE NOCASE,
    "Control Subaddress"   TEXT(20) COLLATE NOCASE,
    "Resolution"           INTEGER,
    "Minimum"              INTEGER,
    "Maximum"              INTEGER,
    "Output"               INTEGER DEFAULT 0,
    "Read Write"           TEXT(2) COLLATE NOCASE     -- "R", "W" or "RW"
);

-- High-voltage supplies of the point detectors, each set through a DAC channel.
CREATE TABLE "Mavik High Voltage Supplies" (
    "ID Available"    TEXT(50) COLLATE NOCASE,
    "Kind"            TEXT(50) COLLATE NOCASE,
    "Status"          TEXT(50) COLLATE NOCASE,
    "Summary"         TEXT(255) COLLATE NOCASE,
    "Control Voltage" TEXT(50) COLLATE NOCASE,   -- DAC channel
    "Voltage"         REAL,
    "Maximum Voltage" REAL,
    "Minimum Voltage" REAL,
    "a0"              REAL DEFAULT 0,
    "a1"              REAL DEFAULT 1
);

-- Point detectors (photomultipliers and diodes).
CREATE TABLE "Mavik Point Detectors" (
    "ID Available"               TEXT(50) COLLATE NOCASE,
    "Kind"                       TEXT(50) COLLATE NOCASE,
    "Status"                     TEXT(50) COLLATE NOCASE,
    "Summary"                    TEXT(255) COLLATE NOCASE,
    "Control Gain"               TEXT(50) COLLATE NOCASE,   -- high-voltage supply
    "Gain"                       REAL,
    "Maximum Input High Voltage" REAL,
    "Minimum Input High Voltage" REAL,
    "Alpha"                      REAL,
    "Calibration Gain"           REAL,
    "Maximum High Voltage"       REAL,
    "Next Optical Device"        TEXT(50) COLLATE NOCASE
);

-- Settling times of a detector's high voltage from one 100 V class to another.
CREATE TABLE "Calibration PmtTime" (
    "U1"   INTEGER,   -- start voltage
    "U2"   INTEGER,   -- target voltage
    "Time" INTEGER    -- milliseconds
);

-- Integrating detector electronics: mode bits on a DIO port, trigger level on a DAC channel.
CREATE TABLE "Mavik Integrators" (
    "ID Available"  TEXT(50) COLLATE NOCASE,
    "Kind"          TEXT(50) COLLATE NOCASE,
    "Status"        TEXT(50) COLLATE NOCASE,
    "Summary"       TEXT(255) COLLATE NOCASE,
    "Control DIO"   TEXT(50) COLLATE NOCASE,
    "Control DAC"   TEXT(50) COLLATE NOCASE,
    "Default Mode"  INTEGER,
    "Trigger Value" REAL,
    "a0" REAL DEFAULT 0, "a1" REAL DEFAULT 0, "a2" REAL DEFAULT 0, "a3" REAL DEFAULT 0,
    "b0" REAL DEFAULT 0, "b1" REAL DEFAULT 0, "b2" REAL DEFAULT 0, "b3" REAL DEFAULT 0,
    "s0" REAL DEFAULT 0
);

-- Detector amplifiers: offset and gain DAC channels and a signal-processor channel.
CREATE TABLE "Mavik Amplifier" (
    "ID Available"   TEXT(50) COLLATE NOCASE,
    "Kind"           TEXT(50) COLLATE NOCASE,
    "Status"         TEXT(50) COLLATE NOCASE,
    "Summary"        TEXT(255) COLLATE NOCASE,
    "Control Offset" TEXT(50) COLLATE NOCASE,
    "Control Gain"   TEXT(50) COLLATE NOCASE,
    "Channel"        INTEGER,                   -- counted from 1
    "Gain"           REAL,
    "Offset"         REAL,
    "Minimum Offset" REAL,
    "Maximum Offset" REAL,
    "Minimum Gain"   REAL,
    "Maximum Gain"   REAL
);

-- Scan controller board ------------------------------------------------------------------------

-- Signal processors of the scan-controller board.
CREATE TABLE "Mavik Dsps" (
    "ID Available"           TEXT(50) COLLATE NOCASE,
    "Kind"                   TEXT(50) COLLATE NOCASE,
    "Status"                 TEXT(50) COLLATE NOCASE,
    "Summary"                TEXT(255) COLLATE NOCASE,
    "Control"                TEXT(50) COLLATE NOCASE,    -- SCSI board link
    "Software File"          TEXT(255) COLLATE NOCASE,   -- processor program, below the program folder
    "Clock"                  REAL,                       -- MHz
    "Mask Roi"               YESNO DEFAULT 0,
    "Irisett Adjust Message" INTEGER DEFAULT 0,
    "Simulaton Frequency A"  REAL DEFAULT 750000,        -- Hz
    "Simulaton Frequency B"  REAL DEFAULT 250000
);

-- Galvanometer scanners, driven through the signal-processor link.
CREATE TABLE "Mavik Scanners" (
    "ID Available"   TEXT(50) COLLATE NOCASE,
    "Kind"           TEXT(50) COLLATE NOCASE,
    "Status"         TEXT(50) COLLATE NOCASE,
    "Summary"        TEXT(255) COLLATE NOCASE,
    "Control"        TEXT(50) COLLATE NOCASE,
    "Control DAC"    TEXT(50) COLLATE NOCASE,
    "Maximum Input"  REAL,    -- volts at the maximum angle
    "Minimum Input"  REAL,
    "Maximum Angle"  REAL,    -- degrees
    "Usable Angle"   REAL,
    "Axis"           TEXT(1) COLLATE NOCASE,
    "Dead Positions" INTEGER,
    "Dead Line Time" REAL,
    -- How the offline instrument's scanner follows its drive (0: unchanged).
    "Simulated Resonance" REAL DEFAULT 0,   -- Hz
    "Simulated Damping"   REAL DEFAULT 0,
    "Simulated Delay"     REAL DEFAULT 0    -- microseconds
);

-- Optical devices ------------------------------------------------------------------------------

-- Servo motors: actuators of pinholes, diaphragms, collimators and servo attenuators.
CREATE TABLE "Mavik Servos" (
    "ID Available"           TEXT(50) COLLATE NOCASE,
    "Kind"                   TEXT(50) COLLATE NOCASE,
    "Status"                 TEXT(50) COLLATE NOCASE,
    "Summary"                TEXT(255) COLLATE NOCASE,
    "Control"                TEXT(50) COLLATE NOCASE,
    "Control Subaddress"     TEXT(20) COLLATE NOCASE,
    "Control Manual"         YESNO DEFAULT 0,
    "SubBus Delay"           REAL DEFAULT 0,
    "Maximum Input"          INTEGER,
    "Minimum Input"          INTEGER,
    "Default Value"          INTEGER,
    "Max Positioning Time"   INTEGER,               -- milliseconds
    "ID Potential"           TEXT(50) COLLATE NOCASE,  -- servo type: "ServoF", "ServoKyr", "ServoQuintelo"
    "UpperLimit"             REAL,
    "LowerLimit"             REAL,
    "a0"                     REAL DEFAULT 0,
    "a1"                     REAL DEFAULT 1,
    "Loose"                  INTEGER DEFAULT 0,
    "Control FirmwareOffset" TEXT(50) COLLATE NOCASE
);

-- Filter and beam-splitter wheels; the filter database program maintains the same rows.
CREATE TABLE "Available FilterSets" (
    "ID Available"                TEXT(50) COLLATE NOCASE,
    "Kind"                        TEXT(50) COLLATE NOCASE,
    "Status"                      TEXT(50) COLLATE NOCASE,
    "Summary"                     TEXT(255) COLLATE NOCASE,
    "Control Position"            TEXT(50) COLLATE NOCASE,
    "Control Position Subaddress" TEXT(20) COLLATE NOCASE,
    "Control Manual"              YESNO DEFAULT 0,
    "SubBus Delay"                REAL DEFAULT 0,
    "Positions"                   INTEGER,
    "Position"                    INTEGER,
    "Motorization"                TEXT(20) COLLATE NOCASE,  -- "manual", "coded", "motorized", "fixed"
    "Busy Question"               TEXT(2) COLLATE NOCASE,   -- "Cr" or "Cc"
    "Next Optical Device"         TEXT(50) COLLATE NOCASE
);

-- Catalogue of every filter and beam splitter the system may carry.
CREATE TABLE "Potential Filters" (
    "ID Potential"         TEXT(50) COLLATE NOCASE,
    "Type"                 TEXT(10) COLLATE NOCASE,  -- "BP", "LP", "KP", "NF", "NFT", "HFT", ...
    "Halmo Code No"        TEXT(50) COLLATE NOCASE,
    "Summary"              TEXT(255) COLLATE NOCASE,
    "Lower Wavelength"     INTEGER,
    "Center Wavelength"    INTEGER,
    "Upper Wavelength"     INTEGER,
    "Opaque for"           INTEGER,
    "Average Transmission" REAL DEFAULT 1.0,
    "Producer"             TEXT(100) COLLATE NOCASE,
    "Customer Added"       YESNO DEFAULT 0
);

-- Which filter sits at which position of which wheel.
CREATE TABLE "Available FilterPlacement" (
    "ID Available"    TEXT(50) COLLATE NOCASE,   -- wheel
    "Position"        INTEGER,                   -- logical position, 1 to 8
    "ID Potential"    TEXT(50) COLLATE NOCASE,   -- filter; "None" for an empty position
    "Output Position" INTEGER                    -- physical position on the wheel
);

-- Filters offered to the user when a wheel is set up.
CREATE TABLE "Favourite Filters" (
    "ID Potential" TEXT COLLATE NOCASE,
    "Type"         TEXT COLLATE NOCASE
);

-- The wheels as the hardware control program reads them.
CREATE VIEW "Mavik Filtersets" AS
    SELECT * FROM "Available FilterSets" ORDER BY rowid;

-- The filters of every wheel: placement joined with the catalogue.
CREATE VIEW "Mavik Filters" AS
    SELECT p."ID Available"         AS "ID Available",
           p."ID Potential"         AS "ID Potential",
           p."Position"             AS "Position",
           f."Summary"              AS "Summary",
           p."Output Position"      AS "Output Position",
           f."Center Wavelength"    AS "Center Wavelength",
           f."Average Transmission" AS "Average Transmission",
           f."Lower Wavelength"     AS "Lower Wavelength",
           f."Upper Wavelength"     AS "Upper Wavelength",
           f."Halmo Code No"        AS "Halmo Code No",
           f."Type"                 AS "Type"
    FROM "Available FilterPlacement" AS p
    JOIN "Potential Filters" AS f ON f."ID Potential" = p."ID Potential"
    ORDER BY p.rowid;

-- Objective revolvers.
CREATE TABLE "Mavik ObjectivRevolvers" (
    "ID Available"                TEXT(50) COLLATE NOCASE,
    "Kind"                        TEXT(50) COLLATE NOCASE,
    "Status"                      TEXT(50) COLLATE NOCASE,
    "Summary"                     TEXT(255) COLLATE NOCASE,
    "Control Position"            TEXT(50) COLLATE NOCASE,
    "Control Position Subaddress" TEXT(20) COLLATE NOCASE,
    "Control Manual"              YESNO DEFAULT 0,
    "SubBus Delay"                REAL DEFAULT 0,
    "Positions"                   INTEGER,
    "Position"                    INTEGER,
    "Move Load Position"          YESNO DEFAULT 0,
    "Motorization"                TEXT(20) COLLATE NOCASE,  -- "manual", "coded", "motorized"
    "Next Optical Device"         TEXT(50) COLLATE NOCASE
);

-- Catalogue of every objective the system may carry, keyed by catalogue number.
CREATE TABLE "Potential Objective Lenses" (
    "ID Potential"                      TEXT(50) COLLATE NOCASE,
    "Summary"                           TEXT(255) COLLATE NOCASE,
    "Producer"                          TEXT(100) COLLATE NOCASE,
    "Magnification"                     REAL,
    "Numerical Aperture"                REAL,
    "Immersion Medium Refractive Index" REAL,
    "Free Working Distance"             REAL,     -- millimetres
    "Coverglass Thickness Maximum"      REAL,     -- millimetres
    "UVFitness"                         INTEGER DEFAULT 0,
    "ScanFitness"                       INTEGER DEFAULT 0,
    "Customer Added"                    YESNO DEFAULT 0
);

-- The objective mounted at each turret position.
CREATE TABLE "Available Objective Lenses" (
    "ID Available"         TEXT(100) COLLATE NOCASE,  -- objective name
    "ID Revolver"          TEXT(50) COLLATE NOCASE,
    "Revolver Position"    INTEGER,
    "ID Potential"         TEXT(50) COLLATE NOCASE,
    "Magnification"        REAL,
    "Numerical Aperture"   REAL,
    "Focus Speed"          INTEGER,  -- the offline stand's focus step factor of the position
    "Coverglass Thickness" REAL
);

-- The user's list of preferred objectives, by catalogue number.
CREATE TABLE "Favourite Objective Lenses" (
    "ID Potential" TEXT(50) COLLATE NOCASE,
    "Focus Speed"  INTEGER DEFAULT 1
);

-- Mounted objectives with their catalogue data.
CREATE VIEW "Mavik Objectives" AS
    SELECT o."ID Available"                      AS "ID Available",
           o."ID Revolver"                       AS "ID Revolver",
           o."Revolver Position"                 AS "Revolver Position",
           o."Magnification"                     AS "Magnification",
           o."Numerical Aperture"                AS "Numerical Aperture",
           p."Immersion Medium Refractive Index" AS "Immersion Medium Refractive Index",
           p."Summary"                           AS "Summary",
           p."Free Working Distance"             AS "Free Working Distance",
           o."ID Potential"                      AS "ID Potential",
           p."UVFitness"                         AS "UVFitness",
           p."ScanFitness"                       AS "ScanFitness"
    FROM "Available Objective Lenses" AS o
    LEFT JOIN "Potential Objective Lenses" AS p ON p."ID Potential" = o."ID Potential"
    ORDER BY o.rowid;

-- Favourite objectives with their catalogue data; a favourite missing from the catalogue is not shown.
CREATE VIEW "Mavik Favourite Objectives" AS
    SELECT f."ID Potential"                   AS "ID Potential",
           p."Summary"                        AS "Summary",
           p."Magnification"                  AS "Magnification",
           p."Numerical Aperture"             AS "Numerical Aperture",
           p."Coverglass Thickness Maximum"   AS "Coverglass Thickness Maximum",
           f."Focus Speed"                    AS "Focus Speed"
    FROM "Favourite Objective Lenses" AS f
    JOIN "Potential Objective Lenses" AS p ON p."ID Potential" = f."ID Potential"
    ORDER BY f.rowid;

-- Pinholes: size and position servos, the filter wheels of the light path, lens focal lengths.
CREATE TABLE "Mavik Pinholes" (
    "ID Available"           TEXT(50) COLLATE NOCASE,
    "Kind"                   TEXT(50) COLLATE NOCASE,
    "Status"                 TEXT(50) COLLATE NOCASE,
    "Summary"                TEXT(255) COLLATE NOCASE,
    "Control Size"           TEXT(50) COLLATE NOCASE,
    "Control X"              TEXT(50) COLLATE NOCASE,
    "Control Y"              TEXT(50) COLLATE NOCASE,
    "Control Z"              TEXT(50) COLLATE NOCASE,
    "Control HT"             TEXT(50) COLLATE NOCASE,
    "Control NT1"            TEXT(50) COLLATE NOCASE,
    "Control NT2"            TEXT(50) COLLATE NOCASE,
    "Control EF"             TEXT(50) COLLATE NOCASE,
    "Control Chan"           INTEGER,
    "f PH"                   REAL,
    "f SC"                   REAL,
    "Minimum Size"           REAL,
    "Minimum Size Short"     REAL,
    "Size Table Description" TEXT COLLATE NOCASE,   -- empty: no size table
    "Next Optical Device"    TEXT(50) COLLATE NOCASE,
    -- The simulated instrument's light through this pinhole (empty: the model's defaults).
    "Simulated Brightness"       REAL,  -- k: sample value per gain at full transmission
    "Simulated X0"               REAL,  -- servo values of the spot's centre
    "Simulated Y0"               REAL,
    "Simulated F0"               REAL,  -- focus position of the sharpest spot, µm
    "Simulated Rayleigh Length"  REAL,  -- µm
    "Simulated Microns Per Step" REAL   -- µm of spot offset per servo step
);

-- Collimators, each moved by one servo.
CREATE TABLE "Mavik Collimators" (
    "ID Available" TEXT(50) COLLATE NOCASE,
    "Kind"         TEXT(50) COLLATE NOCASE,
    "Status"       TEXT(50) COLLATE NOCASE,
    "Summary"      TEXT(255) COLLATE NOCASE,
    "Control"      TEXT(50) COLLATE NOCASE,    -- servo
    "FileName"     TEXT(255) COLLATE NOCASE,   -- optimisation data below the program folder; empty: none
    "f Coll"       REAL,                       -- millimetres
    "Default"      INTEGER                     -- servo value of the standard position
);

-- Shutters and sliders of the stand and the scan head.
CREATE TABLE "Mavik Shutters" (
    "ID Available"                TEXT(50) COLLATE NOCASE,
    "Kind"                        TEXT(50) COLLATE NOCASE,
    "Status"                      TEXT(50) COLLATE NOCASE,
    "Summary"                     TEXT(255) COLLATE NOCASE,
    "Control Position"            TEXT(50) COLLATE NOCASE,
    "Control Position Subaddress" TEXT(20) COLLATE NOCASE,
    "Control Manual"              YESNO DEFAULT 0,
    "SubBus Delay"                REAL DEFAULT 0,
    "Open"                        INTEGER DEFAULT 1,
    "Positions"                   INTEGER
);

-- Switches: relays on CAN modules and switches realised by a servo.
CREATE TABLE "Mavik Switches" (
    "ID Available"                TEXT(50) COLLATE NOCASE,
    "Kind"                        TEXT(50) COLLATE NOCASE,
    "Status"                      TEXT(50) COLLATE NOCASE,
    "Summary"                     TEXT(255) COLLATE NOCASE,
    "Control Position"            TEXT(50) COLLATE NOCASE,  -- link, or the servo of a servo switch
    "Control Position Subaddress" TEXT(20) COLLATE NOCASE,
    "Control Manual"              YESNO DEFAULT 0,
    "Open"                        INTEGER DEFAULT 0,
    "Close"                       INTEGER DEFAULT 0,
    "Initial Position"            TEXT(10) COLLATE NOCASE   -- "on", "off" or empty
);

-- Motion devices -------------------------------------------------------------------------------

-- Focus drive of the stand.
CREATE TABLE "Mavik Focus" (
    "ID Available"           TEXT(50) COLLATE NOCASE,
    "Kind"                   TEXT(50) COLLATE NOCASE,
    "Status"                 TEXT(50) COLLATE NOCASE,
    "Summary"                TEXT(255) COLLATE NOCASE,
    "Control"                TEXT(50) COLLATE NOCASE,
    "Control Subaddress"     TEXT(20) COLLATE NOCASE,
    "Control Manual"         YESNO DEFAULT 0,
    "SubBus Delay"           REAL DEFAULT 0,
    "Step Size"              REAL,      -- micrometres per motor step
    "Speed"                  REAL,      -- micrometres per second
    "Motor Acceleration"     INTEGER,
    "Motor Pol"              INTEGER,
    "Motor Gain"             INTEGER,
    "Motor Zero"             INTEGER,
    "Min Speed"              REAL,
    "Minimal StackStep Size" REAL
);

-- Fine z drive on the stage, driven through the signal processor.
CREATE TABLE "Mavik ZDR" (
    "ID Available"          TEXT(50) COLLATE NOCASE,
    "Kind"                  TEXT(50) COLLATE NOCASE,
    "Status"                TEXT(50) COLLATE NOCASE,
    "Summary"               TEXT(255) COLLATE NOCASE,
    "Control"               TEXT(50) COLLATE NOCASE,
    "Control Manual"        YESNO DEFAULT 0,
    "Linear Upper Limit"    REAL,
    "Linear Lower Limit"    REAL,
    "Upper Limit"           REAL,
    "Lower Limit"           REAL,
    "Max Calibration Value" REAL,    -- millimetres
    "Min Calibration Value" REAL,
    "Stage-Null"            REAL,
    "Stage-Base"            REAL,
    "Null-Position"         REAL,
    "Correction Geometry"   REAL,
    "Leveling"              REAL,
    "Acceleration"          REAL,
    "Retardation"           REAL
);

-- Motorised xy stage.
CREATE TABLE "Mavik Stage" (
    "ID Available"         TEXT(50) COLLATE NOCASE,
    "Kind"                 TEXT(50) COLLATE NOCASE,
    "Status"               TEXT(50) COLLATE NOCASE,
    "Summary"              TEXT(255) COLLATE NOCASE,
    "Control"              TEXT(50) COLLATE NOCASE,
    "Control Manual"       YESNO DEFAULT 0,
    "X Step Size"          REAL,    -- micrometres per step
    "Y Step Size"          REAL,
    "X Dir"                INTEGER,
    "Y Dir"                INTEGER,
    "X Speed"              REAL,    -- micrometres per second
    "Y Speed"              REAL,
    "Motor X Acceleration" INTEGER,
    "Motor Y Acceleration" INTEGER,
    "Motor X Pol"          INTEGER,
    "Motor Y Pol"          INTEGER,
    "Motor X Gain"         INTEGER,
    "Motor Y Gain"         INTEGER,
    "Motor X Zero"         INTEGER,
    "Motor Y Zero"         INTEGER,
    "Min X Speed"          REAL,
    "Min Y Speed"          REAL,
    "Max X Speed"          REAL,
    "Max Y Speed"          REAL,
    "Frequency"            REAL,    -- controller clock, Hz
    "Speed 0"              REAL,
    "Speed 1"              REAL,
    "Speed 2"              REAL,
    "Mark Distance"        REAL     -- micrometres
);

-- Light sources ----------------------------------------------------------------------------------

-- Lasers and their links, relays, DACs and LED ports.
CREATE TABLE "Mavik Lasers" (
    "ID Available"        TEXT(50) COLLATE NOCASE,
    "Kind"                TEXT(50) COLLATE NOCASE,
    "Status"              TEXT(50) COLLATE NOCASE,
    "Summary"             TEXT(255) COLLATE NOCASE,
    "Control"             TEXT(50) COLLATE NOCASE,   -- link, or the power relay and control port
    "Control Power"       TEXT(50) COLLATE NOCASE,
    "Control Beamlock"    TEXT(50) COLLATE NOCASE,
    "Control LED"         TEXT(100) COLLATE NOCASE,  -- one DIO port, or two separated by a comma
    "Control Status"      TEXT(50) COLLATE NOCASE,
    "Control ReadCurrent" TEXT(50) COLLATE NOCASE,
    "Control Manual"      YESNO DEFAULT 0,
    "Laser Off On Exit"   YESNO DEFAULT -1,
    "Power on delay"      INTEGER DEFAULT 0,         -- seconds
    "Power off delay"     INTEGER DEFAULT 0,
    "Version"             TEXT(50) COLLATE NOCASE,
    "Maximum Power"       REAL,                      -- mW
    "Minimum Power"       INTEGER DEFAULT 0,         -- per cent
    "Regulation Value"    INTEGER,
    "a0"                  REAL DEFAULT 0,
    "a1"                  REAL DEFAULT 1,
    "a2"                  REAL DEFAULT 0,
    "Maximum Voltage"     REAL DEFAULT 0,
    "Beamlock"            YESNO DEFAULT -1
);

-- The lines of each laser: "ID Available" is the laser, one row per line.
CREATE TABLE "Available Laser Wavelength" (
    "ID Available" TEXT(50) COLLATE NOCASE,
    "Wavelength"   INTEGER,                   -- nm
    "Color"        TEXT(50) COLLATE NOCASE
);

-- The laser of every line, for lasers that are in use.
CREATE VIEW "Mavik Wavelength" AS
    SELECT w."ID Available" AS "ID Available",
           w."Wavelength"   AS "Wavelength",
           w."Color"        AS "Color"
    FROM "Available Laser Wavelength" AS w
    WHERE EXISTS (SELECT 1 FROM "Mavik Lasers" AS l
                  WHERE l."ID Available" = w."ID Available"
                    AND coalesce(l."Status", '') <> 'Do not use')
    ORDER BY w.rowid;

-- Attenuator channels, one per laser line: AOTF channels, attenuation filter wheels and servo attenuators.
CREATE TABLE "Available Attenuator Channels" (
    "ID Available"        TEXT(50) COLLATE NOCASE,   -- channel number as text
    "Kind"                TEXT(50) COLLATE NOCASE,
    "Status"              TEXT(50) COLLATE NOCASE,
    "Wavelength"          INTEGER,                   -- nm: the line served
    "Control Attenuation" TEXT(50) COLLATE NOCASE,   -- DAC, filter wheel or servo
    "Control Power"       TEXT(50) COLLATE NOCASE,   -- RF power relay of an AOTF
    "Control OnOff"       TEXT(50) COLLATE NOCASE,   -- signal processor of an AOTF
    "On"                  YESNO DEFAULT 0,
    "Attenuation"         REAL,                      -- per cent
    "Maximum Attenuation" REAL,
    "Minimum Attenuation" REAL
);

-- Calibration polynomials of each attenuator channel: a (output to attenuation), b (attenuation to output).
CREATE TABLE "Calibration AOM Channels" (
    "Channel" TEXT(50) COLLATE NOCASE,   -- "ID Available" of the attenuator channel
    "a0" REAL DEFAULT 0, "a1" REAL DEFAULT 0, "a2" REAL DEFAULT 0, "a3" REAL DEFAULT 0,
    "a4" REAL DEFAULT 0, "a5" REAL DEFAULT 0, "a6" REAL DEFAULT 0, "a7" REAL DEFAULT 0,
    "a8" REAL DEFAULT 0, "a9" REAL DEFAULT 0, "a10" REAL DEFAULT 0,
    "b0" REAL DEFAULT 0, "b1" REAL DEFAULT 0, "b2" REAL DEFAULT 0, "b3" REAL DEFAULT 0,
    "b4" REAL DEFAULT 0, "b5" REAL DEFAULT 0, "b6" REAL DEFAULT 0, "b7" REAL DEFAULT 0,
    "b8" REAL DEFAULT 0, "b9" REAL DEFAULT 0, "b10" REAL DEFAULT 0
);

-- Attenuator channels with their calibration and their laser. The name and the laser keep the
-- table-qualified column names a join of two "ID Available" columns gives; "ID Available" is
-- repeated unqualified so that rows can be named and selected like those of every other family.
CREATE VIEW "Mavik Attenuators" AS
    SELECT a."ID Available"        AS "Available Attenuator Channels.ID Available",
           a."ID Available"        AS "ID Available",
           a."Kind"                AS "Kind",
           a."Status"              AS "Status",
           ''                      AS "Summary",      -- the channels carry no description
           a."Wavelength"          AS "Wavelength",
           a."Control Attenuation" AS "Control Attenuation",
           a."Control Power"       AS "Control Power",
           a."Control OnOff"       AS "Control OnOff",
           a."On"                  AS "On",
           a."Attenuation"         AS "Attenuation",
           a."Maximum Attenuation" AS "Maximum Attenuation",
           a."Minimum Attenuation" AS "Minimum Attenuation",
           c."a0" AS "a0", c."a1" AS "a1", c."a2" AS "a2", c."a3" AS "a3", c."a4" AS "a4",
           c."a5" AS "a5", c."a6" AS "a6", c."a7" AS "a7", c."a8" AS "a8", c."a9" AS "a9",
           c."a10" AS "a10",
           c."b0" AS "b0", c."b1" AS "b1", c."b2" AS "b2", c."b3" AS "b3", c."b4" AS "b4",
           c."b5" AS "b5", c."b6" AS "b6", c."b7" AS "b7", c."b8" AS "b8", c."b9" AS "b9",
           c."b10" AS "b10",
           w."Color"               AS "Color",
           w."ID Available"        AS "Mavik Wavelength.ID Available"
    FROM "Available Attenuator Channels" AS a
    LEFT JOIN "Calibration AOM Channels" AS c ON c."Channel" = a."ID Available"
    LEFT JOIN "Mavik Wavelength" AS w ON w."Wavelength" = a."Wavelength"
    ORDER BY a.rowid;

-- Acousto-optic modulator drivers that select the line of a tunable laser.
CREATE TABLE "Mavik AOM Drivers" (
    "ID Available"      TEXT(50) COLLATE NOCASE,
    "Kind"              TEXT(50) COLLATE NOCASE,
    "Status"            TEXT(50) COLLATE NOCASE,
    "Summary"           TEXT(255) COLLATE NOCASE,
    "Control"           TEXT(50) COLLATE NOCASE,
    "Minimum Frequency" REAL,     -- MHz
    "Maximum Frequency" REAL,
    "Minimum Power"     INTEGER,
    "Maximum Power"     INTEGER,
    "Reset Time"        INTEGER,  -- milliseconds
    "NLO Laser"         TEXT(50) COLLATE NOCASE,
    "AOM Channel"       TEXT(50) COLLATE NOCASE,
    "Upper Wavelength"  INTEGER,  -- nm
    "Lower Wavelength"  INTEGER
);

-- Halogen lamps of the stand.
CREATE TABLE "Mavik Lamps" (
    "ID Available"    TEXT(50) COLLATE NOCASE,
    "Kind"            TEXT(50) COLLATE NOCASE,
    "Status"          TEXT(50) COLLATE NOCASE,
    "Summary"         TEXT(255) COLLATE NOCASE,
    "Control"         TEXT(50) COLLATE NOCASE,
    "Control Manual"  YESNO DEFAULT 0,
    "MinValue_Input"  REAL,   -- volts of the read-back scale
    "MaxValue_Input"  REAL,
    "MinValue_Output" REAL,   -- volts of the set-point scale
    "MaxValue_Output" REAL
);
