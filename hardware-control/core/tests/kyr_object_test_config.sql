-- A small configuration database for the hardware-object tests: one device-family table whose
-- rows cover skipped, simulated, unknown, duplicate and quoted entries.
CREATE TABLE "Test Devices" (
    "ID Available"       TEXT(50) COLLATE NOCASE,
    "Status"             TEXT(50) COLLATE NOCASE,
    "Kind"               TEXT(50) COLLATE NOCASE,
    "Summary"            TEXT(255) COLLATE NOCASE,
    "Control"            TEXT(50) COLLATE NOCASE,
    "Control Subaddress" TEXT(10) COLLATE NOCASE,
    "SubBus Delay"       REAL,
    "Value"              INTEGER,
    "Calibrated"         YESNO
);
INSERT INTO "Test Devices" VALUES ('Alpha', 'OK', 'Shutter', 'first', 'CAN1', '3', 0.05, 7, -1);
INSERT INTO "Test Devices" VALUES ('Beta', 'DUMMY', 'Slider', 'second', 'CAN1', 'x4', 0, NULL, 0);
INSERT INTO "Test Devices" VALUES ('Gamma', 'do NOT use', 'Shutter', 'skipped', 'CAN1', '5', 0, 1, 0);
INSERT INTO "Test Devices" VALUES ('Delta', '', 'shutter', 'wrong case', 'CAN1', '6', 0, 1, 0);
INSERT INTO "Test Devices" VALUES ('Epsilon', '', 'Servo', 'other family', 'CAN1', '7', 0, 1, 0);
INSERT INTO "Test Devices" VALUES ('Alpha', '', 'Shutter', 'replacement', 'CAN1', '8', 0, 9, 0);
INSERT INTO "Test Devices" VALUES ('O''Brien', '', 'Shutter', 'quoted', 'NOLINK', '9', 0, 11, 0);
