-- Model instrument of the offline boot: a scanning head with four confocal channels and a correlation unit.
--
-- Rows are inserted in boot order. Every name that one device uses to reach another (link,
-- DAC channel, supply, servo, filter wheel, laser, attenuator) names a row below. The
-- correlation unit's wheels, pinholes and collimators carry the fixed names "FCS_..." by which
-- the correlation controller's beam path and the data server's correlation device reach them. The lamp is
-- marked "Dummy" and the ALMEMO room sensor "Do not use", so both kinds of rows are exercised.

-- System ---------------------------------------------------------------------------------------

INSERT INTO "Available Systems" ("ID Available", "ID Laser Module", "ID Stand", "ID Scan Unit", "ID FCS Unit",
        "ID Configuration", "Channels", "f PH", "f SC",
        "FCS Calibration Offset X", "FCS Calibration Offset Y", "FCS Calibration Offset Z") VALUES
    ('KYR710', 'VIS/UV Laser Module', 'Brevanto', 'KYR710 Scan Head', 'Mirovane',
        'KYR710 & Mirovane', 4, 160.0, 45.0, 0.0, 0.0, 0.0);

-- Above 2.5, so the temperature sensors' limits, intervals and calibrations are read.
INSERT INTO "System Versions" ("Version Name") VALUES ('2.6');

-- Links: COM1 carries the CAN controllers, whose address is the letter after "CAN" --------------

INSERT INTO "Mavik Interfaces" ("ID Available", "Kind", "Status", "Summary", "Control", "Address", "Version",
        "Software File", "Baud Rate", "Byte Size", "Stop Bits", "Parity", "Flow Control") VALUES
    ('COM1', 'SerialPort', 'connected', 'Carrier of the CAN controllers', '', '1', '', 'V24.DLL', 19200, 8, 1, 'n', 'RTSCTS'),
    ('CANH', 'CanBusMk1', 'connected', 'Stand controller', 'COM1', 'H', 'PHBR 2.10', '', 0, 0, 0, '', ''),
    ('CANF', 'CanBusMk1', 'connected', 'Focus controller', 'COM1', 'F', 'PHFO 1.40', '', 0, 0, 0, '', ''),
    ('CANI', 'CanBusMk1', 'connected', 'Scan unit controller', 'COM1', 'I', 'PHSU 3.02', '', 0, 0, 0, '', ''),
    ('CANJ', 'CanBusMk1', 'connected', 'Laser module controller', 'COM1', 'J', 'PHLM 1.21', '', 0, 0, 0, '', ''),
    ('CANK', 'CanBusMk1', 'connected', 'Transmitted-light detector controller', 'COM1', 'K', 'PHDL 1.00', '', 0, 0, 0, '', ''),
    ('CANN', 'CanBusMk1', 'connected', 'Stage controller', 'COM1', 'N', 'PHST 1.12', '', 0, 0, 0, '', ''),
    ('CANO', 'CanBusMk1', 'connected', 'Correlation unit controller', 'COM1', 'O', 'PHFC 1.05', '', 0, 0, 0, '', ''),
    ('COM2', 'SerialPort', 'connected', 'UV laser', '', '2', '', 'V24.DLL', 9600, 8, 1, 'n', 'XONXOFF'),
    ('COM3', 'SerialPort', 'connected', 'AOM driver of the short-pulse laser', '', '3', '', 'V24.DLL', 9600, 8, 1, 'n', ''),
    ('COM4', 'SerialPort', 'connected', 'Room temperature instrument', '', '4', '', 'V24.DLL', 9600, 8, 1, 'n', ''),
    ('HCS1', 'Scsi Device', 'connected', 'Scan-controller board', '', '0x20', '', '', 64, 0, 0, '', ''),
    ('Dsp', 'Dsp', 'connected', 'Signal processor of the scan-controller board', '', '', '', '', 0, 0, 0, '', ''),
    ('NULL', 'Null', 'connected', 'Accepts every command', '', '', '', '', 0, 0, 0, '', '');

-- Status signals ---------------------------------------------------------------------------------

INSERT INTO "Mavik Status" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Subaddress", "Control Manual") VALUES
    ('StatusZ1', 'Status', 'connected', 'Stand status byte', 'CANH', '1', 0);

INSERT INTO "Available Status Signals" ("ID Available", "BitValue", "Characteristic", "Validaty") VALUES
    ('StatusZ1', '0000 0001', 'Halogen lamp on', 'FALSE'),
    ('StatusZ1', '0000 0010', 'Reflected-light shutter open', 'FALSE'),
    ('StatusZ1', '0000 0100', 'Transmitted-light shutter open', 'FALSE'),
    ('StatusZ1', '1000 0000', 'Stand ready', 'TRUE');

-- Temperature sensors: interval 00:05:00 as an OLE time ---------------------------------------

INSERT INTO "Mavik Temperature Sensors" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Manual",
        "Temperature Limit", "Update Interval", "a0", "a1", "a2") VALUES
    ('FCS Temperature Sensor', 'APD Temperature Sensor', 'connected', 'Avalanche photodiodes of the correlation unit', 'CANO', 0,
        40, 0.003472222222222222, 25.0, 4.0, 0.0),
    ('Room Temperature', 'ALMEMO Sensor', 'Do not use', 'Room temperature, instrument not fitted', 'COM4', 0,
        35, 0.003472222222222222, 0.0, 1.0, 0.0);

-- Firmware parameters of the stand: focus step factors and parfocal corrections per turret position

INSERT INTO "Mavik Firmware Parameters" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Subaddress",
        "SubBus Delay", "Parameter Number", "Block", "Number Base", "Maximum Value", "Minimum Value", "Default Value", "Digits") VALUES
    ('Wheel Factor 1', 'Firmware Parameter Stativ', 'connected', 'Focus step factor, position 1', 'CANH', '0', 0.0, 1, 1, 16, 255, 1, 128, 2),
    ('Wheel Factor 2', 'Firmware Parameter Stativ', 'connected', 'Focus step factor, position 2', 'CANH', '0', 0.0, 2, 1, 16, 255, 1, 128, 2),
    ('Wheel Factor 3', 'Firmware Parameter Stativ', 'connected', 'Focus step factor, position 3', 'CANH', '0', 0.0, 3, 1, 16, 255, 1, 128, 2),
    ('Wheel Factor 4', 'Firmware Parameter Stativ', 'connected', 'Focus step factor, position 4', 'CANH', '0', 0.0, 4, 1, 16, 255, 1, 128, 2),
    ('Wheel Factor 5', 'Firmware Parameter Stativ', 'connected', 'Focus step factor, position 5', 'CANH', '0', 0.0, 5, 1, 16, 255, 1, 128, 2),
    ('Parfocal Value 1', 'Firmware Parameter Stativ', 'connected', 'Parfocal correction, position 1', 'CANH', '0', 0.0, 1, 2, 16, 255, 0, 0, 2),
    ('Parfocal Value 2', 'Firmware Parameter Stativ', 'connected', 'Parfocal correction, position 2', 'CANH', '0', 0.0, 2, 2, 16, 255, 0, 0, 2),
    ('Parfocal Value 3', 'Firmware Parameter Stativ', 'connected', 'Parfocal correction, position 3', 'CANH', '0', 0.0, 3, 2, 16, 255, 0, 0, 2),
    ('Parfocal Value 4', 'Firmware Parameter Stativ', 'connected', 'Parfocal correction, position 4', 'CANH', '0', 0.0, 4, 2, 16, 255, 0, 0, 2),
    ('Parfocal Value 5', 'Firmware Parameter Stativ', 'connected', 'Parfocal correction, position 5', 'CANH', '0', 0.0, 5, 2, 16, 255, 0, 0, 2),
    ('Parfocal Sign 1', 'Firmware Parameter Stativ', 'connected', 'Parfocal sign, position 1', 'CANH', '0', 0.0, 11, 2, 16, 1, 0, 0, 2),
    ('Parfocal Sign 2', 'Firmware Parameter Stativ', 'connected', 'Parfocal sign, position 2', 'CANH', '0', 0.0, 12, 2, 16, 1, 0, 0, 2),
    ('Parfocal Sign 3', 'Firmware Parameter Stativ', 'connected', 'Parfocal sign, position 3', 'CANH', '0', 0.0, 13, 2, 16, 1, 0, 0, 2),
    ('Parfocal Sign 4', 'Firmware Parameter Stativ', 'connected', 'Parfocal sign, position 4', 'CANH', '0', 0.0, 14, 2, 16, 1, 0, 0, 2),
    ('Parfocal Sign 5', 'Firmware Parameter Stativ', 'connected', 'Parfocal sign, position 5', 'CANH', '0', 0.0, 15, 2, 16, 1, 0, 0, 2),
    ('Parfocal Enable Flag', 'Firmware Parameter Stativ', 'connected', 'Parfocal correction on (255) or off (0)', 'CANH', '0', 0.0, 20, 2, 16, 255, 0, 0, 2);

-- Servos: pinhole diameter and position, collimator lenses, stand diaphragms, servo attenuator --

INSERT INTO "Mavik Servos" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Subaddress", "Control Manual",
        "SubBus Delay", "Maximum Input", "Minimum Input", "Default Value", "Max Positioning Time", "ID Potential",
        "UpperLimit", "LowerLimit", "a0", "a1", "Loose", "Control FirmwareOffset") VALUES
    ('PH1D', 'Servo', 'connected', 'Pinhole 1 diameter', 'CANI', '11', 0, 0.0, 1000, 0, 100, 5000, 'ServoKyr', 1000.0, 0.0, 0.0, 1.0, 0, ''),
    ('PH1X', 'Servo', 'connected', 'Pinhole 1 x position', 'CANI', '12', 0, 0.0, 4095, 0, 2048, 5000, 'ServoKyr', 4095.0, 0.0, 0.0, 1.0, 10, ''),
    ('PH1Y', 'Servo', 'connected', 'Pinhole 1 y position', 'CANI', '13', 0, 0.0, 4095, 0, 2048, 5000, 'ServoKyr', 4095.0, 0.0, 0.0, 1.0, 10, ''),
    ('PH1Z', 'Servo', 'connected', 'Pinhole 1 z position', 'CANI', '14', 0, 0.0, 1000, 0, 500, 5000, 'ServoKyr', 1000.0, 0.0, 0.0, 1.0, 0, ''),
    ('PH2D', 'Servo', 'connected', 'Pinhole 2 diameter', 'CANI', '21', 0, 0.0, 1000, 0, 100, 5000, 'ServoKyr', 1000.0, 0.0, 0.0, 1.0, 0, ''),
    ('PH2X', 'Servo', 'connected', 'Pinhole 2 x position', 'CANI', '22', 0, 0.0, 4095, 0, 2048, 5000, 'ServoKyr', 4095.0, 0.0, 0.0, 1.0, 10, ''),
    ('PH2Y', 'Servo', 'connected', 'Pinhole 2 y position', 'CANI', '23', 0, 0.0, 4095, 0, 2048, 5000, 'ServoKyr', 4095.0, 0.0, 0.0, 1.0, 10, ''),
    ('PH3D', 'Servo', 'connected', 'Pinhole 3 diameter', 'CANI', '31', 0, 0.0, 1000, 0, 100, 5000, 'ServoKyr', 1000.0, 0.0, 0.0, 1.0, 0, ''),
    ('PH3X', 'Servo', 'connected', 'Pinhole 3 x position', 'CANI', '32', 0, 0.0, 4095, 0, 2048, 5000, 'ServoKyr', 4095.0, 0.0, 0.0, 1.0, 10, ''),
    ('PH3Y', 'Servo', 'connected', 'Pinhole 3 y position', 'CANI', '33', 0, 0.0, 4095, 0, 2048, 5000, 'ServoKyr', 4095.0, 0.0, 0.0, 1.0, 10, ''),
    ('PH4D', 'Servo', 'connected', 'Pinhole 4 diameter', 'CANI', '41', 0, 0.0, 1000, 0, 100, 5000, 'ServoKyr', 1000.0, 0.0, 0.0, 1.0, 0, ''),
    ('PH4X', 'Servo', 'connected', 'Pinhole 4 x position', 'CANI', '42', 0, 0.0, 4095, 0, 2048, 5000, 'ServoKyr', 4095.0, 0.0, 0.0, 1.0, 10, ''),
    ('PH4Y', 'Servo', 'connected', 'Pinhole 4 y position', 'CANI', '43', 0, 0.0, 4095, 0, 2048, 5000, 'ServoKyr', 4095.0, 0.0, 0.0, 1.0, 10, ''),
    ('COLL1', 'Servo', 'connected', 'Collimator lens, visible light', 'CANI', '51', 0, 0.0, 1000, 0, 500, 5000, 'ServoKyr', 1000.0, 0.0, 0.0, 1.0, 0, ''),
    ('COLL2', 'Servo', 'connected', 'Collimator lens, UV light', 'CANI', '52', 0, 0.0, 1000, 0, 500, 5000, 'ServoKyr', 1000.0, 0.0, 0.0, 1.0, 0, ''),
    ('KAB1', 'Servo', 'connected', 'Condenser aperture diaphragm', 'CANH', '61', 0, 0.0, 255, 0, 128, 5000, 'ServoF', 255.0, 0.0, 0.0, 1.0, 0, ''),
    ('LFB1', 'Servo', 'connected', 'Luminous-field diaphragm, transmitted light', 'CANH', '62', 0, 0.0, 255, 0, 128, 5000, 'ServoF', 255.0, 0.0, 0.0, 1.0, 0, ''),
    ('RAB1', 'Servo', 'connected', 'Aperture diaphragm, reflected light', 'CANH', '63', 0, 0.0, 255, 0, 128, 5000, 'ServoF', 255.0, 0.0, 0.0, 1.0, 0, ''),
    ('ATT800', 'Servo', 'connected', 'Attenuator of the short-pulse line', 'CANJ', '71', 0, 0.0, 1000, 0, 0, 5000, 'ServoKyr', 1000.0, 0.0, 0.0, 1.0, 0, ''),
    ('POL1', 'Servo', 'connected', 'Analyser of the transmitted-light path', 'CANH', '64', 0, 0.0, 255, 0, 0, 5000, 'ServoKyr', 255.0, 0.0, 0.0, 1.0, 0, ''),
    ('FCSPH1D', 'Servo', 'connected', 'Correlation pinhole 1 diameter', 'CANO', '11', 0, 0.0, 200, 10, 100, 5000, 'ServoKyr', 200.0, 10.0, 0.0, 1.0, 0, ''),
    ('FCSPH1X', 'Servo', 'connected', 'Correlation pinhole 1 x position', 'CANO', '12', 0, 0.0, 500, 0, 250, 5000, 'ServoKyr', 500.0, 0.0, 0.0, 1.0, 0, ''),
    ('FCSPH1Y', 'Servo', 'connected', 'Correlation pinhole 1 y position', 'CANO', '13', 0, 0.0, 500, 0, 250, 5000, 'ServoKyr', 500.0, 0.0, 0.0, 1.0, 0, ''),
    ('FCSPH1Z', 'Servo', 'connected', 'Correlation pinhole 1 z position', 'CANO', '14', 0, 0.0, 300, 0, 100, 5000, 'ServoKyr', 300.0, 0.0, 0.0, 1.0, 0, ''),
    ('FCSPH2D', 'Servo', 'connected', 'Correlation pinhole 2 diameter', 'CANO', '21', 0, 0.0, 250, 10, 100, 5000, 'ServoKyr', 250.0, 10.0, 0.0, 1.0, 0, ''),
    ('FCSPH2X', 'Servo', 'connected', 'Correlation pinhole 2 x position', 'CANO', '22', 0, 0.0, 480, 0, 248, 5000, 'ServoKyr', 480.0, 0.0, 0.0, 1.0, 0, ''),
    ('FCSPH2Y', 'Servo', 'connected', 'Correlation pinhole 2 y position', 'CANO', '23', 0, 0.0, 470, 0, 250, 5000, 'ServoKyr', 470.0, 0.0, 0.0, 1.0, 0, ''),
    ('FCSPH2Z', 'Servo', 'connected', 'Correlation pinhole 2 z position', 'CANO', '24', 0, 0.0, 280, 0, 102, 5000, 'ServoKyr', 280.0, 0.0, 0.0, 1.0, 0, ''),
    ('FCSCOLL1', 'Servo', 'connected', 'Collimator lens of the correlation unit, visible light', 'CANO', '31', 0, 0.0, 100, 0, 22, 5000, 'ServoKyr', 100.0, 0.0, 0.0, 1.0, 0, ''),
    ('FCSCOLL2', 'Servo', 'connected', 'Collimator lens of the correlation unit, UV light', 'CANO', '32', 0, 0.0, 120, 0, 30, 5000, 'ServoKyr', 120.0, 0.0, 0.0, 1.0, 0, '');

-- Filter wheels of the scan head, filters by position, and the catalogue -------------------------

INSERT INTO "Available FilterSets" ("ID Available", "Kind", "Status", "Summary", "Control Position",
        "Control Position Subaddress", "Control Manual", "SubBus Delay", "Positions", "Position",
        "Motorization", "Busy Question", "Next Optical Device") VALUES
    ('HT', 'Filterwheel', 'connected', 'Main beam splitter', 'CANI', '1', 0, 0.0, 4, 1, 'motorized', 'Cr', 'NT1'),
    ('NT1', 'Filterwheel', 'connected', 'Secondary beam splitter 1', 'CANI', '2', 0, 0.0, 4, 1, 'motorized', 'Cr', 'NT2'),
    ('NT2', 'Filterwheel', 'connected', 'Secondary beam splitter 2', 'CANI', '3', 0, 0.0, 4, 1, 'motorized', 'Cr', 'EF1'),
    ('EF1', 'Filterwheel', 'connected', 'Emission filters, channel 1', 'CANI', '4', 0, 0.0, 4, 1, 'motorized', 'Cr', 'PH1'),
    ('EF2', 'Filterwheel', 'connected', 'Emission filters, channel 2', 'CANI', '5', 0, 0.0, 4, 1, 'motorized', 'Cr', 'PH2'),
    ('EF3', 'Filterwheel', 'connected', 'Emission filters, channel 3', 'CANI', '6', 0, 0.0, 4, 1, 'motorized', 'Cr', 'PH3'),
    ('EF4', 'Filterwheel', 'connected', 'Emission filters, channel 4', 'CANI', '7', 0, 0.0, 4, 1, 'motorized', 'Cr', 'PH4'),
    ('UVAtt', 'Filterwheel', 'connected', 'Neutral-density wheel of the UV line', 'CANJ', '8', 0, 0.0, 4, 1, 'motorized', 'Cr', 'HT'),
    ('FCS_MBS', 'Filterwheel', 'connected', 'Main beam splitter of the correlation unit', 'CANO', '3', 0, 0.0, 5, 1, 'motorized', 'Cr', 'FCS_DBS'),
    ('FCS_DBS', 'Filterwheel', 'connected', 'Dichroic splitter between the correlation channels', 'CANO', '4', 0, 0.0, 4, 1, 'motorized', 'Cr', 'FCS_EF1'),
    ('FCS_EF1', 'Filterwheel', 'connected', 'Emission filters, correlation channel 1', 'CANO', '5', 0, 0.0, 8, 1, 'motorized', 'Cr', 'FCS_PH1'),
    ('FCS_EF2', 'Filterwheel', 'connected', 'Emission filters, correlation channel 2', 'CANO', '6', 0, 0.0, 8, 1, 'motorized', 'Cr', 'FCS_PH2');

INSERT INTO "Potential Filters" ("ID Potential", "Type", "Halmo Code No", "Summary", "Lower Wavelength",
        "Center Wavelength", "Upper Wavelength", "Opaque for", "Average Transmission", "Producer", "Customer Added") VALUES
    ('None', 'NF', '', 'Empty position', 0, 0, 0, 0, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('HFT 488', 'HFT', '000000-1001', 'Main splitter for 488 nm', 0, 488, 0, 0, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('HFT 488/543', 'HFT', '000000-1002', 'Main splitter for 488 and 543 nm', 488, 543, 0, 0, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('HFT UV/488/543/633', 'HFT', '000000-1003', 'Main splitter for 364, 488, 543 and 633 nm', 364, 543, 633, 0, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('NFT 545', 'NFT', '000000-2001', 'Secondary splitter at 545 nm', 0, 545, 0, 545, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('NFT 635', 'NFT', '000000-2002', 'Secondary splitter at 635 nm', 0, 635, 0, 635, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('BP 505-530', 'BP', '000000-3001', 'Band pass 505 to 530 nm', 505, 518, 530, 0, 0.9, 'Vebo Halmo Moru GmbH', 0),
    ('BP 585-615', 'BP', '000000-3002', 'Band pass 585 to 615 nm', 585, 600, 615, 0, 0.9, 'Vebo Halmo Moru GmbH', 0),
    ('LP 560', 'LP', '000000-3003', 'Long pass from 560 nm', 560, 0, 1000, 0, 0.95, 'Vebo Halmo Moru GmbH', 0),
    ('LP 650', 'LP', '000000-3004', 'Long pass from 650 nm', 650, 0, 1000, 0, 0.95, 'Vebo Halmo Moru GmbH', 0),
    ('KP 685', 'KP', '000000-3005', 'Short pass up to 685 nm', 200, 0, 685, 0, 0.95, 'Vebo Halmo Moru GmbH', 0),
    ('BP 385-470', 'BP', '000000-3006', 'Band pass 385 to 470 nm', 385, 428, 470, 0, 0.9, 'Vebo Halmo Moru GmbH', 0),
    ('ND 50', 'NF', '000000-4001', 'Neutral density, 50 %', 0, 0, 0, 0, 0.5, 'Vebo Halmo Moru GmbH', 0),
    ('ND 10', 'NF', '000000-4002', 'Neutral density, 10 %', 0, 0, 0, 0, 0.1, 'Vebo Halmo Moru GmbH', 0),
    ('ND 1', 'NF', '000000-4003', 'Neutral density, 1 %', 0, 0, 0, 0, 0.01, 'Vebo Halmo Moru GmbH', 0),
    ('HFT 458', 'HFT', '000000-5001', 'Correlation main splitter for 458 nm', 0, 458, 0, 0, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('HFT 514', 'HFT', '000000-5002', 'Correlation main splitter for 514 nm', 0, 514, 0, 0, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('HFT 633', 'HFT', '000000-5003', 'Correlation main splitter for 633 nm', 0, 633, 0, 0, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('HFT 488/633', 'HFT', '000000-5004', 'Correlation main splitter for 488 and 633 nm', 488, 633, 0, 0, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('Mirror', 'NFT', '000000-5005', 'Mirror: all light to correlation channel 2', 0, 0, 0, 0, 0.0, 'Vebo Halmo Moru GmbH', 0),
    ('Plate', 'NFT', '000000-5006', 'Glass plate: all light to correlation channel 1', 0, 0, 0, 0, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('BP 475-525', 'BP', '000000-5007', 'Band pass 475 to 525 nm', 475, 500, 525, 0, 0.9, 'Vebo Halmo Moru GmbH', 0),
    ('BP 505-550', 'BP', '000000-5008', 'Band pass 505 to 550 nm', 505, 528, 550, 0, 0.9, 'Vebo Halmo Moru GmbH', 0),
    ('BP 530-600', 'BP', '000000-5009', 'Band pass 530 to 600 nm', 530, 565, 600, 0, 0.9, 'Vebo Halmo Moru GmbH', 0);

INSERT INTO "Available FilterPlacement" ("ID Available", "Position", "ID Potential", "Output Position") VALUES
    ('HT', 1, 'HFT 488', 1), ('HT', 2, 'HFT 488/543', 2), ('HT', 3, 'HFT UV/488/543/633', 3), ('HT', 4, 'None', 4),
    ('NT1', 1, 'NFT 545', 1), ('NT1', 2, 'NFT 635', 2), ('NT1', 3, 'None', 3), ('NT1', 4, 'None', 4),
    ('NT2', 1, 'NFT 635', 1), ('NT2', 2, 'NFT 545', 2), ('NT2', 3, 'None', 3), ('NT2', 4, 'None', 4),
    ('EF1', 1, 'BP 505-530', 1), ('EF1', 2, 'BP 385-470', 2), ('EF1', 3, 'LP 560', 3), ('EF1', 4, 'None', 4),
    ('EF2', 1, 'LP 560', 1), ('EF2', 2, 'BP 585-615', 2), ('EF2', 3, 'BP 505-530', 3), ('EF2', 4, 'None', 4),
    ('EF3', 1, 'LP 650', 1), ('EF3', 2, 'BP 585-615', 2), ('EF3', 3, 'KP 685', 3), ('EF3', 4, 'None', 4),
    ('EF4', 1, 'BP 505-530', 1), ('EF4', 2, 'LP 560', 2), ('EF4', 3, 'LP 650', 3), ('EF4', 4, 'None', 4),
    ('UVAtt', 1, 'None', 1), ('UVAtt', 2, 'ND 50', 2), ('UVAtt', 3, 'ND 10', 3), ('UVAtt', 4, 'ND 1', 4),
    ('FCS_MBS', 1, 'HFT 458', 1), ('FCS_MBS', 2, 'HFT 488', 2), ('FCS_MBS', 3, 'HFT 514', 3), ('FCS_MBS', 4, 'HFT 633', 4),
    ('FCS_MBS', 5, 'HFT 488/633', 5),
    ('FCS_DBS', 1, 'Mirror', 1), ('FCS_DBS', 2, 'Plate', 2), ('FCS_DBS', 3, 'NFT 635', 3), ('FCS_DBS', 4, 'None', 4),
    -- The correlation channels' emission wheels carry a dark place between every two filters, where
    -- an unused channel is blocked.
    ('FCS_EF1', 1, 'LP 650', 1), ('FCS_EF1', 2, 'BP 505-550', 3), ('FCS_EF1', 3, 'BP 530-600', 5), ('FCS_EF1', 4, 'None', 7),
    ('FCS_EF2', 1, 'BP 475-525', 1), ('FCS_EF2', 2, 'BP 505-550', 3), ('FCS_EF2', 3, 'BP 530-600', 5), ('FCS_EF2', 4, 'LP 650', 7);

INSERT INTO "Favourite Filters" ("ID Potential", "Type") VALUES
    ('None', ' '), ('BP 505-530', 'BP'), ('LP 560', 'LP'), ('HFT 488/543', 'HFT');

-- Objective revolver and objectives ---------------------------------------------------------------

INSERT INTO "Mavik ObjectivRevolvers" ("ID Available", "Kind", "Status", "Summary", "Control Position",
        "Control Position Subaddress", "Control Manual", "SubBus Delay", "Positions", "Position",
        "Move Load Position", "Motorization", "Next Optical Device") VALUES
    ('OBJREV', 'ObjectivRevolver', 'connected', 'Motorised objective turret', 'CANH', '4', 0, 0.0, 5, 1, -1, 'motorized', 'HT');

INSERT INTO "Potential Objective Lenses" ("ID Potential", "Summary", "Producer", "Magnification", "Numerical Aperture",
        "Immersion Medium Refractive Index", "Free Working Distance", "Coverglass Thickness Maximum",
        "UVFitness", "ScanFitness", "Customer Added") VALUES
    ('OBJ-0010-030', 'Plan 10x/0.30', 'Vebo Halmo Moru GmbH', 10.0, 0.30, 1.0, 5.2, 0.17, 1, 1, 0),
    ('OBJ-0020-050', 'Plan 20x/0.50', 'Vebo Halmo Moru GmbH', 20.0, 0.50, 1.0, 2.0, 0.17, 1, 1, 0),
    ('OBJ-0040-120', 'Apo 40x/1.20 W', 'Vebo Halmo Moru GmbH', 40.0, 1.20, 1.33, 0.28, 0.19, 1, 1, 0),
    ('OBJ-0063-140', 'Plan 63x/1.40 Oil', 'Vebo Halmo Moru GmbH', 63.0, 1.40, 1.518, 0.19, 0.17, 0, 1, 0),
    ('OBJ-0100-130', 'Plan 100x/1.30 Oil', 'Vebo Halmo Moru GmbH', 100.0, 1.30, 1.518, 0.2, 0.17, 0, 1, 0),
    ('OBJ-0005-015', 'Plan 5x/0.15', 'Vebo Halmo Moru GmbH', 5.0, 0.15, 1.0, 13.6, 0.17, 1, 1, 0),
    ('OBJ-0040-130', 'Plan 40x/1.30 Oil', 'Vebo Halmo Moru GmbH', 40.0, 1.30, 1.518, 0.2, 0.17, 0, 1, 0),
    -- The empty position: what a turret position holds when its objective was taken off.
    ('0', 'no objective', 'Vebo Halmo Moru GmbH', 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0);

INSERT INTO "Available Objective Lenses" ("ID Available", "ID Revolver", "Revolver Position", "ID Potential",
        "Magnification", "Numerical Aperture", "Coverglass Thickness") VALUES
    ('Plan 10x/0.30', 'OBJREV', 1, 'OBJ-0010-030', 10.0, 0.30, 0.17),
    ('Plan 20x/0.50', 'OBJREV', 2, 'OBJ-0020-050', 20.0, 0.50, 0.17),
    ('Apo 40x/1.20 W', 'OBJREV', 3, 'OBJ-0040-120', 40.0, 1.20, 0.19),
    ('Plan 63x/1.40 Oil', 'OBJREV', 4, 'OBJ-0063-140', 63.0, 1.40, 0.17),
    ('Plan 100x/1.30 Oil', 'OBJREV', 5, 'OBJ-0100-130', 100.0, 1.30, 0.17);

INSERT INTO "Favourite Objective Lenses" ("ID Potential", "Focus Speed") VALUES
    ('OBJ-0010-030', 1), ('OBJ-0040-120', 1), ('OBJ-0063-140', 1), ('0', 1);

-- Signal processor and the DIO ports and DAC channels behind it --------------------------------

INSERT INTO "Mavik Dsps" ("ID Available", "Kind", "Status", "Summary", "Control", "Software File", "Clock",
        "Mask Roi", "Irisett Adjust Message", "Simulaton Frequency A", "Simulaton Frequency B") VALUES
    ('Dsp1', 'C40', 'connected', 'Signal processor of the scan-controller board', 'HCS1', 'bin/Dsp1.out', 50.0,
        -1, 0, 750000.0, 250000.0);

-- DAC group 3: 10-17 amplifiers, 20-23 high voltage, 30-33 integrator triggers, 40-44 AOTF lines,
-- 50/51 and 60/61 zoom and offset of the x and y scanners.
INSERT INTO "Mavik DACs" ("ID Available", "Kind", "Status", "Summary", "Control Voltage", "Control Voltage Groupaddress",
        "Control Voltage Subaddress", "Control Reference", "Resolution", "Voltage", "Maximum Input", "Minimum Input",
        "Maximum Voltage", "Minimum Voltage", "a0", "a1", "Command Code", "Channel", "Lower Limit", "Upper Limit") VALUES
    ('DAC310', 'unipolar', 'connected', 'Offset, amplifier 1', 'Dsp', '3', '10', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC311', 'unipolar', 'connected', 'Offset, amplifier 2', 'Dsp', '3', '11', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC312', 'unipolar', 'connected', 'Offset, amplifier 3', 'Dsp', '3', '12', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC313', 'unipolar', 'connected', 'Offset, amplifier 4', 'Dsp', '3', '13', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC314', 'unipolar', 'connected', 'Gain, amplifier 1', 'Dsp', '3', '14', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC315', 'unipolar', 'connected', 'Gain, amplifier 2', 'Dsp', '3', '15', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC316', 'unipolar', 'connected', 'Gain, amplifier 3', 'Dsp', '3', '16', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC317', 'unipolar', 'connected', 'Gain, amplifier 4', 'Dsp', '3', '17', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC320', 'unipolar', 'connected', 'High voltage, detector 1', 'Dsp', '3', '20', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC321', 'unipolar', 'connected', 'High voltage, detector 2', 'Dsp', '3', '21', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC322', 'unipolar', 'connected', 'High voltage, detector 3', 'Dsp', '3', '22', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC323', 'unipolar', 'connected', 'High voltage, detector 4', 'Dsp', '3', '23', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC330', 'unipolar', 'connected', 'Trigger level, integrator 1', 'Dsp', '3', '30', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC331', 'unipolar', 'connected', 'Trigger level, integrator 2', 'Dsp', '3', '31', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC332', 'unipolar', 'connected', 'Trigger level, integrator 3', 'Dsp', '3', '32', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC333', 'unipolar', 'connected', 'Trigger level, integrator 4', 'Dsp', '3', '33', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC340', 'unipolar', 'connected', 'AOTF channel 1, 458 nm', 'Dsp', '3', '40', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC341', 'unipolar', 'connected', 'AOTF channel 2, 488 nm', 'Dsp', '3', '41', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC342', 'unipolar', 'connected', 'AOTF channel 3, 514 nm', 'Dsp', '3', '42', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC343', 'unipolar', 'connected', 'AOTF channel 4, 543 nm', 'Dsp', '3', '43', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC344', 'unipolar', 'connected', 'AOTF channel 5, 633 nm', 'Dsp', '3', '44', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC350', 'unipolar', 'connected', 'Zoom, x scanner', 'Dsp', '3', '50', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC351', 'unipolar', 'connected', 'Offset, x scanner', 'Dsp', '3', '51', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC360', 'unipolar', 'connected', 'Zoom, y scanner', 'Dsp', '3', '60', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('DAC361', 'unipolar', 'connected', 'Offset, y scanner', 'Dsp', '3', '61', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0),
    ('ADC1', 'ADC', 'connected', 'Analogue input of the user port', 'Dsp', '3', '0', '10.0', 12, 0.0, 4095, 0, 10.0, 0.0, 0.0, 1.0, 0, 0, 0.0, 0.0);

INSERT INTO "Mavik DIOs" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Groupaddress",
        "Control Subaddress", "Resolution", "Minimum", "Maximum", "Output", "Read Write") VALUES
    ('REG360', 'DIO', 'connected', 'Output port of the signal processor', 'Dsp', '0', '0', 8, 0, 255, 0, 'W'),
    ('REG370', 'DIO', 'connected', 'Input port of the signal processor', 'Dsp', '0', '0', 8, 0, 255, 0, 'R'),
    ('DIO401', 'DIO', 'connected', 'Mode bits, integrator 1', 'Dsp', '4', '1', 4, 0, 15, 8, 'W'),
    ('DIO402', 'DIO', 'connected', 'Mode bits, integrator 2', 'Dsp', '4', '2', 4, 0, 15, 8, 'W'),
    ('DIO403', 'DIO', 'connected', 'Mode bits, integrator 3', 'Dsp', '4', '3', 4, 0, 15, 8, 'W'),
    ('DIO404', 'DIO', 'connected', 'Mode bits, integrator 4', 'Dsp', '4', '4', 4, 0, 15, 8, 'W'),
    ('LED Lasers', 'DIO', 'connected', 'Laser-on indicator of the laser module', 'CANJ', '0', '5', 8, 0, 255, 0, 'W');

-- Detection: supplies, detectors, settling times, integrators, amplifiers -------------------------

INSERT INTO "Mavik High Voltage Supplies" ("ID Available", "Kind", "Status", "Summary", "Control Voltage",
        "Voltage", "Maximum Voltage", "Minimum Voltage", "a0", "a1") VALUES
    ('HV1', 'HVModule1', 'connected', 'High voltage, detector 1', 'DAC320', 500.0, 1250.0, 0.0, 0.0, 125.0),
    ('HV2', 'HVModule1', 'connected', 'High voltage, detector 2', 'DAC321', 500.0, 1250.0, 0.0, 0.0, 125.0),
    ('HV3', 'HVModule1', 'connected', 'High voltage, detector 3', 'DAC322', 500.0, 1250.0, 0.0, 0.0, 125.0),
    ('HV4', 'HVModule1', 'connected', 'High voltage, detector 4', 'DAC323', 500.0, 1250.0, 0.0, 0.0, 125.0);

INSERT INTO "Mavik Point Detectors" ("ID Available", "Kind", "Status", "Summary", "Control Gain", "Gain",
        "Maximum Input High Voltage", "Minimum Input High Voltage", "Alpha", "Calibration Gain",
        "Maximum High Voltage", "Next Optical Device") VALUES
    ('Pmt1', 'PMT Side On', 'connected', 'Confocal channel 1', 'HV1', 1.0, 1250.0, 0.0, 7.0, 500.0, 1250.0, ''),
    ('Pmt2', 'PMT Side On', 'connected', 'Confocal channel 2', 'HV2', 1.0, 1250.0, 0.0, 7.0, 500.0, 1250.0, ''),
    ('Pmt3', 'PMT Side On', 'connected', 'Confocal channel 3', 'HV3', 1.0, 1250.0, 0.0, 7.0, 500.0, 1250.0, ''),
    ('Pmt4', 'PMT Side On', 'connected', 'Confocal channel 4', 'HV4', 1.0, 1250.0, 0.0, 7.0, 500.0, 1250.0, '');

INSERT INTO "Calibration PmtTime" ("U1", "U2", "Time") VALUES
    (100, 1000, 200), (1000, 100, 500), (500, 1000, 100), (1000, 500, 300);

INSERT INTO "Mavik Integrators" ("ID Available", "Kind", "Status", "Summary", "Control DIO", "Control DAC",
        "Default Mode", "Trigger Value", "a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3", "s0") VALUES
    ('Integrator1', 'Integrator', 'connected', 'Integrator, channel 1', 'DIO401', 'DAC330', 8, 0.5, 3.6, 9.92, 32.6, 97.68, 0.0, 0.0, 0.0, 0.0, 1.0),
    ('Integrator2', 'Integrator', 'connected', 'Integrator, channel 2', 'DIO402', 'DAC331', 8, 0.5, 3.6, 9.92, 32.6, 97.68, 0.0, 0.0, 0.0, 0.0, 1.0),
    ('Integrator3', 'Integrator', 'connected', 'Integrator, channel 3', 'DIO403', 'DAC332', 8, 0.5, 3.6, 9.92, 32.6, 97.68, 0.0, 0.0, 0.0, 0.0, 1.0),
    ('Integrator4', 'Integrator', 'connected', 'Integrator, channel 4', 'DIO404', 'DAC333', 8, 0.5, 3.6, 9.92, 32.6, 97.68, 0.0, 0.0, 0.0, 0.0, 1.0);

INSERT INTO "Mavik Amplifier" ("ID Available", "Kind", "Status", "Summary", "Control Offset", "Control Gain", "Channel",
        "Gain", "Offset", "Minimum Offset", "Maximum Offset", "Minimum Gain", "Maximum Gain") VALUES
    ('Amplifier1', 'Amplifier', 'connected', 'Amplifier, channel 1', 'DAC310', 'DAC314', 1, 1.0, 0.0, -1.0, 1.0, 1.0, 4.0),
    ('Amplifier2', 'Amplifier', 'connected', 'Amplifier, channel 2', 'DAC311', 'DAC315', 2, 1.0, 0.0, -1.0, 1.0, 1.0, 4.0),
    ('Amplifier3', 'Amplifier', 'connected', 'Amplifier, channel 3', 'DAC312', 'DAC316', 3, 1.0, 0.0, -1.0, 1.0, 1.0, 4.0),
    ('Amplifier4', 'Amplifier', 'connected', 'Amplifier, channel 4', 'DAC313', 'DAC317', 4, 1.0, 0.0, -1.0, 1.0, 1.0, 4.0);

-- Motion: fine z drive, focus, stage --------------------------------------------------------------

INSERT INTO "Mavik ZDR" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Manual",
        "Linear Upper Limit", "Linear Lower Limit", "Upper Limit", "Lower Limit", "Max Calibration Value",
        "Min Calibration Value", "Stage-Null", "Stage-Base", "Null-Position", "Correction Geometry",
        "Leveling", "Acceleration", "Retardation") VALUES
    ('ZDR', 'ZDR', 'connected', 'Fine z drive on the stage', 'Dsp', 0,
        200.0, -200.0, 250.0, -250.0, 5.0, -5.0, 0.0, 161.0, 61.0, 1.0, 0.5, 1.0, 1.0);

INSERT INTO "Mavik Focus" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Subaddress", "Control Manual",
        "SubBus Delay", "Step Size", "Speed", "Motor Acceleration", "Motor Pol", "Motor Gain", "Motor Zero",
        "Min Speed", "Minimal StackStep Size") VALUES
    ('Focus', 'Focus', 'connected', 'Motor focus of the stand', 'CANF', '0', -1, 0.0, 0.05, 500.0, 50, 100, 100, 100, 10.0, 0.1);

INSERT INTO "Mavik Stage" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Manual",
        "X Step Size", "Y Step Size", "X Dir", "Y Dir", "X Speed", "Y Speed",
        "Motor X Acceleration", "Motor Y Acceleration", "Motor X Pol", "Motor Y Pol", "Motor X Gain", "Motor Y Gain",
        "Motor X Zero", "Motor Y Zero", "Min X Speed", "Min Y Speed", "Max X Speed", "Max Y Speed",
        "Frequency", "Speed 0", "Speed 1", "Speed 2", "Mark Distance") VALUES
    ('Stage', 'Stage', 'connected', 'Motorised xy stage', 'CANN', 0,
        0.25, 0.25, 1, 1, 1000.0, 1000.0, 100, 100, 100, 100, 100, 100, 100, 100,
        10.0, 10.0, 5000.0, 5000.0, 40000.0, 100.0, 500.0, 1000.0, 1000.0);

-- Shutters, sliders and switches ------------------------------------------------------------------

INSERT INTO "Mavik Shutters" ("ID Available", "Kind", "Status", "Summary", "Control Position",
        "Control Position Subaddress", "Control Manual", "SubBus Delay", "Open", "Positions") VALUES
    ('Tubus Slider', 'Slider', 'connected', 'Tube slider: eyepiece, camera, scan head', 'CANH', '3', 0, 0.0, 1, 3),
    ('Reflector Shutter', 'Shutter', 'connected', 'Shutter of the reflected-light lamp', 'CANH', '5', 0, 0.0, 1, 2);

INSERT INTO "Mavik Switches" ("ID Available", "Kind", "Status", "Summary", "Control Position",
        "Control Position Subaddress", "Control Manual", "Open", "Close", "Initial Position") VALUES
    ('MainShutter1', 'Relais', 'connected', 'Main shutter, visible lines', 'CANI', '1', 0, 0, 0, 'off'),
    ('MainShutter2', 'Relais', 'connected', 'Main shutter, UV and IR lines', 'CANI', '2', 0, 0, 0, 'off'),
    ('Argon Power', 'Relais', 'connected', 'Power of the argon laser', 'CANJ', '1', 0, 0, 0, ''),
    ('HeNe1 Power', 'Relais', 'connected', 'Power of the 543 nm helium-neon laser', 'CANJ', '2', 0, 0, 0, ''),
    ('HeNe2 Power', 'Relais', 'connected', 'Power of the 633 nm helium-neon laser', 'CANJ', '3', 0, 0, 0, ''),
    ('AOTF Power', 'Relais', 'connected', 'RF power of the AOTF', 'CANJ', '4', 0, 0, 0, 'on'),
    ('FCS_BMIR', 'Relais', 'connected', 'Laser-module mirror: scan head or correlation unit', 'CANO', '1', 0, 0, 0, ''),
    ('FCS_CMIR', 'Relais', 'connected', 'Camera mirror of the correlation unit', 'CANO', '2', 0, 0, 0, 'off'),
    ('Analyser', 'Servo', 'connected', 'Analyser in (servo at 200) or out (at 0)', 'POL1', '', 0, 200, 0, 'off');

-- Scanners ----------------------------------------------------------------------------------------

INSERT INTO "Mavik Scanners" ("ID Available", "Kind", "Status", "Summary", "Control", "Control DAC",
        "Maximum Input", "Minimum Input", "Maximum Angle", "Usable Angle", "Axis", "Dead Positions", "Dead Line Time",
        "Simulated Resonance", "Simulated Damping", "Simulated Delay") VALUES
    ('ScannerX', 'Galvo', 'connected', 'Galvanometer scanner, x axis', 'Dsp', 'DAC350', 10.0, -10.0, 20.0, 16.0, 'X', 44, 15.0,
        1450.0, 0.4, 20.0),
    ('ScannerY', 'Galvo', 'connected', 'Galvanometer scanner, y axis', 'Dsp', 'DAC360', 10.0, -10.0, 20.0, 16.0, 'Y', 44, 15.0,
        1350.0, 0.45, 22.0);

-- Lasers, their lines and attenuators ---------------------------------------------------------------

INSERT INTO "Mavik Lasers" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Power", "Control Beamlock",
        "Control LED", "Control Status", "Control ReadCurrent", "Control Manual", "Laser Off On Exit",
        "Power on delay", "Power off delay", "Version", "Maximum Power", "Minimum Power", "Regulation Value",
        "a0", "a1", "a2", "Maximum Voltage", "Beamlock") VALUES
    ('Argon', 'Laser Argon', 'connected', 'Argon laser', 'Argon Power', '', '', 'LED Lasers', '', '', 0, -1,
        0, 0, '', 25.0, 0, 4095, 0.0, 1.0, 0.0, 0.0, -1),
    ('HeNe1', 'Laser Helium/Neon', 'connected', 'Helium-neon laser', 'HeNe1 Power', '', '', 'LED Lasers', '', '', 0, -1,
        0, 0, '', 1.0, 0, 4095, 0.0, 1.0, 0.0, 0.0, -1),
    ('HeNe2', 'Laser Helium/Neon', 'connected', 'Helium-neon laser', 'HeNe2 Power', '', '', 'LED Lasers', '', '', 0, -1,
        0, 0, '', 5.0, 0, 4095, 0.0, 1.0, 0.0, 0.0, -1),
    ('Enterprise', 'Laser Enterprise', 'connected', 'UV laser', 'COM2', '', '', 'LED Lasers', '', '', 0, -1,
        0, 0, 'ENT 2.0', 80.0, 0, 4095, 0.0, 1.0, 0.0, 0.0, -1),
    ('Short-Pulse Laser', 'Laser Titan/Saphir', 'connected', 'Tunable short-pulse laser', 'CANJ', '', '', 'LED Lasers', '', '', 0, -1,
        0, 0, '', 1000.0, 0, 4095, 0.0, 1.0, 0.0, 0.0, -1);

INSERT INTO "Available Laser Wavelength" ("ID Available", "Wavelength", "Color") VALUES
    ('Argon', 458, 'Blue'),
    ('Argon', 488, 'Blue'),
    ('Argon', 514, 'Green'),
    ('HeNe1', 543, 'Green'),
    ('HeNe2', 633, 'Red'),
    ('Enterprise', 364, 'UV'),
    ('Short-Pulse Laser', 800, 'IR');

INSERT INTO "Available Attenuator Channels" ("ID Available", "Kind", "Status", "Wavelength", "Control Attenuation",
        "Control Power", "Control OnOff", "On", "Attenuation", "Maximum Attenuation", "Minimum Attenuation") VALUES
    ('1', 'AOTF.nC', 'connected', 458, 'DAC340', 'AOTF Power', 'Dsp1', 0, 10.0, 100.0, 0.0),
    ('2', 'AOTF.nC', 'connected', 488, 'DAC341', 'AOTF Power', 'Dsp1', 0, 10.0, 100.0, 0.0),
    ('3', 'AOTF.nC', 'connected', 514, 'DAC342', 'AOTF Power', 'Dsp1', 0, 10.0, 100.0, 0.0),
    ('4', 'AOTF.nC', 'connected', 543, 'DAC343', 'AOTF Power', 'Dsp1', 0, 10.0, 100.0, 0.0),
    ('5', 'AOTF.nC', 'connected', 633, 'DAC344', 'AOTF Power', 'Dsp1', 0, 10.0, 100.0, 0.0),
    ('6', 'Filterwheel', 'connected', 364, 'UVAtt', '', '', 0, 10.0, 100.0, 1.0),
    ('7', 'Servo', 'connected', 800, 'ATT800', '', '', 0, 10.0, 100.0, 0.0);

-- AOTF lines: 0-10 V for 0-100 %; servo line: positions 200-1000 for 0-100 %; the UV wheel needs none.
INSERT INTO "Calibration AOM Channels" ("Channel", "a0", "a1", "b0", "b1") VALUES
    ('1', 0.0, 0.1, 0.0, 10.0),
    ('2', 0.0, 0.1, 0.0, 10.0),
    ('3', 0.0, 0.1, 0.0, 10.0),
    ('4', 0.0, 0.1, 0.0, 10.0),
    ('5', 0.0, 0.1, 0.0, 10.0),
    ('6', 0.0, 0.0, 0.0, 0.0),
    ('7', -0.25, 0.00125, 200.0, 800.0);

INSERT INTO "Mavik AOM Drivers" ("ID Available", "Kind", "Status", "Summary", "Control", "Minimum Frequency",
        "Maximum Frequency", "Minimum Power", "Maximum Power", "Reset Time", "NLO Laser", "AOM Channel",
        "Upper Wavelength", "Lower Wavelength") VALUES
    ('AOM1', 'AA.MOD.1C 90 - 130 MHz', 'connected', 'Line selector of the short-pulse laser', 'COM3',
        90.0, 130.0, 0, 100, 1000, 'Short-Pulse Laser', '7', 1000, 700);

-- Lamps -------------------------------------------------------------------------------------------

INSERT INTO "Mavik Lamps" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Manual",
        "MinValue_Input", "MaxValue_Input", "MinValue_Output", "MaxValue_Output") VALUES
    ('Halogen', 'Lamp', 'Dummy', 'Halogen lamp of the stand, always simulated', 'CANH', 0, 0.0, 12.0, 0.0, 12.0);

-- Pinholes and collimators ------------------------------------------------------------------------

INSERT INTO "Mavik Pinholes" ("ID Available", "Kind", "Status", "Summary", "Control Size", "Control X", "Control Y",
        "Control Z", "Control HT", "Control NT1", "Control NT2", "Control EF", "Control Chan", "f PH", "f SC",
        "Minimum Size", "Minimum Size Short", "Size Table Description", "Next Optical Device") VALUES
    ('PH1', 'Pinhole', 'connected', 'Pinhole, channel 1', 'PH1D', 'PH1X', 'PH1Y', 'PH1Z', 'HT', 'NT1', 'NT2', 'EF1', 1, 160.0, 45.0, 0.0, 0.0, '', 'Pmt1'),
    ('PH2', 'Pinhole', 'connected', 'Pinhole, channel 2', 'PH2D', 'PH2X', 'PH2Y', '', 'HT', 'NT1', 'NT2', 'EF2', 2, 160.0, 45.0, 0.0, 0.0, '', 'Pmt2'),
    ('PH3', 'Pinhole', 'connected', 'Pinhole, channel 3', 'PH3D', 'PH3X', 'PH3Y', '', 'HT', 'NT1', 'NT2', 'EF3', 3, 160.0, 45.0, 0.0, 0.0, '', 'Pmt3'),
    ('PH4', 'Pinhole', 'connected', 'Pinhole, channel 4', 'PH4D', 'PH4X', 'PH4Y', '', 'HT', 'NT1', 'NT2', 'EF4', 4, 160.0, 45.0, 0.0, 0.0, '', 'Pmt4'),
    ('FCS_PH1', 'Pinhole', 'connected', 'Pinhole, correlation channel 1', 'FCSPH1D', 'FCSPH1X', 'FCSPH1Y', 'FCSPH1Z', 'FCS_MBS', 'FCS_DBS', 'FCS_DBS', 'FCS_EF1', 1, 160.0, 45.0, 0.0, 0.0, '', ''),
    ('FCS_PH2', 'Pinhole', 'connected', 'Pinhole, correlation channel 2', 'FCSPH2D', 'FCSPH2X', 'FCSPH2Y', 'FCSPH2Z', 'FCS_MBS', 'FCS_DBS', 'FCS_DBS', 'FCS_EF2', 2, 160.0, 45.0, 0.0, 0.0, '', '');

INSERT INTO "Mavik Collimators" ("ID Available", "Kind", "Status", "Summary", "Control", "FileName", "f Coll", "Default") VALUES
    ('CollVIS', 'Collimator VIS', 'connected', 'Collimator of the visible lines', 'COLL1', 'bin\collim.bin', 40.0, 500),
    ('CollUV', 'Collimator UV', 'connected', 'Collimator of the UV line', 'COLL2', 'bin\collim.bin', 40.0, 500),
    ('FCS_COLL_VIS', 'Collimator VIS', 'connected', 'Collimator of the correlation unit, visible lines', 'FCSCOLL1', 'bin\collim.bin', 40.0, 22),
    ('FCS_COLL_UV', 'Collimator UV', 'connected', 'Collimator of the correlation unit, UV line', 'FCSCOLL2', 'bin\collim.bin', 40.0, 30);

-- The upright stand's motorised parts: reflector and condenser turrets, the two attenuating ----
-- wheels of the transmitted-light path (transmissions 1, 0.5, 0.25, 0.1), the halogen lamp, ------
-- the condenser front lens and the reflected-light shutter -----------------------------------------

INSERT INTO "Potential Filters" ("ID Potential", "Type", "Halmo Code No", "Summary", "Lower Wavelength",
        "Center Wavelength", "Upper Wavelength", "Opaque for", "Average Transmission", "Producer", "Customer Added") VALUES
    ('ND 25', 'NF', '000000-4004', 'Neutral density, 25 %', 0, 0, 0, 0, 0.25, 'Vebo Halmo Moru GmbH', 0),
    ('Refl BP 450-490', 'BP', '000000-6001', 'Reflector cube, blue excitation', 450, 470, 490, 0, 0.9, 'Vebo Halmo Moru GmbH', 0),
    ('Refl BP 515-560', 'BP', '000000-6002', 'Reflector cube, green excitation', 515, 538, 560, 0, 0.9, 'Vebo Halmo Moru GmbH', 0),
    ('BF', 'NF', '000000-6005', 'Condenser bright-field position', 0, 0, 0, 0, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('Cond DF', 'NF', '000000-6003', 'Condenser dark-field stop', 0, 0, 0, 0, 1.0, 'Vebo Halmo Moru GmbH', 0),
    ('Cond Ph2', 'NF', '000000-6004', 'Condenser phase ring 2', 0, 0, 0, 0, 1.0, 'Vebo Halmo Moru GmbH', 0);

INSERT INTO "Available FilterSets" ("ID Available", "Kind", "Status", "Summary", "Control Position",
        "Control Position Subaddress", "Control Manual", "SubBus Delay", "Positions", "Position",
        "Motorization", "Busy Question", "Next Optical Device") VALUES
    ('FW1', 'Filterwheel', 'connected', 'Reflector turret of the stand', 'CANH', '21', 0, 0.0, 3, 1, 'motorized', 'Cr', ''),
    ('FW2', 'Filterwheel', 'connected', 'Condenser turret', 'CANH', '22', 0, 0.0, 3, 1, 'motorized', 'Cr', ''),
    ('FW3', 'Filterwheel', 'connected', 'Back attenuating wheel, transmitted light', 'CANH', '23', 0, 0.0, 4, 1, 'motorized', 'Cr', ''),
    ('FW4', 'Filterwheel', 'connected', 'Front attenuating wheel, transmitted light', 'CANH', '24', 0, 0.0, 4, 1, 'motorized', 'Cr', '');

INSERT INTO "Available FilterPlacement" ("ID Available", "Position", "ID Potential", "Output Position") VALUES
    ('FW1', 1, 'None', 1), ('FW1', 2, 'Refl BP 450-490', 2), ('FW1', 3, 'Refl BP 515-560', 3),
    -- The condenser's bright-field place is the one the light path to the instrument chooses.
    ('FW2', 1, 'BF', 1), ('FW2', 2, 'Cond DF', 2), ('FW2', 3, 'Cond Ph2', 3),
    ('FW3', 1, 'None', 1), ('FW3', 2, 'ND 50', 2), ('FW3', 3, 'ND 25', 3), ('FW3', 4, 'ND 10', 4),
    ('FW4', 1, 'None', 1), ('FW4', 2, 'ND 50', 2), ('FW4', 3, 'ND 25', 3), ('FW4', 4, 'ND 10', 4);

INSERT INTO "Mavik Shutters" ("ID Available", "Kind", "Status", "Summary", "Control Position",
        "Control Position Subaddress", "Control Manual", "SubBus Delay", "Open", "Positions") VALUES
    ('Kondensor Frontlinse', 'Shutter', 'connected', 'Condenser front lens: in (1) or out (2)', 'CANH', '25', 0, 0.0, 1, 2),
    ('Shutter Auflicht', 'Shutter', 'connected', 'Reflected-light shutter: open (1) or closed (2)', 'CANH', '26', 0, 0.0, 1, 2);

INSERT INTO "Mavik Lamps" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Manual",
        "MinValue_Input", "MaxValue_Input", "MinValue_Output", "MaxValue_Output") VALUES
    ('HAL', 'Lamp', 'connected', 'Halogen lamp of the transmitted-light path', 'CANH', 0, 0.0, 12.0, 0.0, 12.0);
