-- The simulated instrument: the model instrument booted as hardware (mode 1) with the simulated
-- scan-controller board. Only the board's link "HCS1" and the signal processor "Dsp1" on it are
-- connected; every other device answers as on the offline instrument. The pinholes' light is
-- that of the board's pinhole light model, with the parameters below.

UPDATE "Mavik Interfaces" SET "Status" = 'Dummy' WHERE "ID Available" <> 'HCS1';
UPDATE "Mavik Status" SET "Status" = 'Dummy';
UPDATE "Mavik Temperature Sensors" SET "Status" = 'Dummy' WHERE "Status" = 'connected';
UPDATE "Mavik Firmware Parameters" SET "Status" = 'Dummy';
UPDATE "Mavik DACs" SET "Status" = 'Dummy';
UPDATE "Mavik DIOs" SET "Status" = 'Dummy';
UPDATE "Mavik High Voltage Supplies" SET "Status" = 'Dummy';
UPDATE "Mavik Point Detectors" SET "Status" = 'Dummy';
UPDATE "Mavik Integrators" SET "Status" = 'Dummy';
UPDATE "Mavik Amplifier" SET "Status" = 'Dummy';
UPDATE "Mavik Scanners" SET "Status" = 'Dummy';
UPDATE "Mavik Servos" SET "Status" = 'Dummy';
UPDATE "Mavik ObjectivRevolvers" SET "Status" = 'Dummy';
UPDATE "Mavik Pinholes" SET "Status" = 'Dummy';
UPDATE "Mavik Collimators" SET "Status" = 'Dummy';
UPDATE "Mavik Shutters" SET "Status" = 'Dummy';
UPDATE "Mavik Switches" SET "Status" = 'Dummy';
UPDATE "Mavik Focus" SET "Status" = 'Dummy';
UPDATE "Mavik ZDR" SET "Status" = 'Dummy';
UPDATE "Mavik Stage" SET "Status" = 'Dummy';
UPDATE "Mavik Lasers" SET "Status" = 'Dummy';
UPDATE "Mavik AOM Drivers" SET "Status" = 'Dummy';
UPDATE "Available FilterSets" SET "Status" = 'Dummy';
UPDATE "Available Attenuator Channels" SET "Status" = 'Dummy';

-- The pinholes' position servos span 0 .. 250 steps, as the adjustment moves them, and each
-- pinhole's spot lies a few steps off their middle.
UPDATE "Mavik Servos" SET "Maximum Input" = 250, "Default Value" = 125, "UpperLimit" = 250.0
    WHERE "ID Available" IN ('PH1X', 'PH1Y', 'PH2X', 'PH2Y', 'PH3X', 'PH3Y', 'PH4X', 'PH4Y');
-- Their size servos too, 4 µm a step: 250 is the open pinhole of 1000 µm.
UPDATE "Mavik Servos" SET "Maximum Input" = 250, "Default Value" = 250, "UpperLimit" = 250.0
    WHERE "ID Available" IN ('PH1D', 'PH2D', 'PH3D', 'PH4D');
UPDATE "Mavik Pinholes" SET "Size Table Description" = '1 to 250 step 4'
    WHERE "ID Available" IN ('PH1', 'PH2', 'PH3', 'PH4');
-- The spot's Rayleigh length is counted in µm of the focus drive: the adjustment looks at a
-- mirror, whose reflection defocuses the returning spot twice as fast as the drive moves, so an
-- objective whose spot keeps its size over 6 µm gives 3 µm of the drive.
UPDATE "Mavik Pinholes" SET "Simulated Brightness" = 400.0, "Simulated X0" = 131.0,
    "Simulated Y0" = 117.0, "Simulated F0" = 2.0, "Simulated Rayleigh Length" = 3.0,
    "Simulated Microns Per Step" = 2.0 WHERE "ID Available" = 'PH1';
UPDATE "Mavik Pinholes" SET "Simulated Brightness" = 300.0, "Simulated X0" = 119.0,
    "Simulated Y0" = 134.0, "Simulated F0" = 2.0, "Simulated Rayleigh Length" = 3.0,
    "Simulated Microns Per Step" = 2.0 WHERE "ID Available" = 'PH2';
UPDATE "Mavik Pinholes" SET "Simulated Brightness" = 350.0, "Simulated X0" = 125.0,
    "Simulated Y0" = 125.0, "Simulated F0" = 2.0, "Simulated Rayleigh Length" = 3.0,
    "Simulated Microns Per Step" = 2.0 WHERE "ID Available" IN ('PH3', 'PH4');

-- The simulated board takes any download; this one is staged beside the program.
UPDATE "Mavik Dsps" SET "Software File" = 'bin/Dsp1Simulated.out' WHERE "ID Available" = 'Dsp1';
