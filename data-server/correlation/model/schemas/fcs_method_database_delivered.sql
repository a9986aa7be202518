-- The beam paths of the correlation method database delivered with the system, to be applied
-- to an empty method database (fcs_method_database.sql). Every beam path has one detector row
-- per detection channel (pinhole FCS_PH1 behind filter wheel FCS_EF1, then FCS_PH2 behind
-- FCS_EF2). The row of a channel the beam path does not use holds a blank name and filter, a
-- 40 um pinhole and positions 0. Lengths in metres, relative powers as fractions.

INSERT INTO [FcsBeamPath] ([IDBeamPath], [PinholeAdjustment]) VALUES ('458/BP 475-525', 36378.67523148148);
INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], [DetectorPinholeName], [DetectorPinholeDiameter], [DetectorPinholePositionX], [DetectorPinholePositionY], [DetectorPinholePositionZ], [DetectorFilterSet], [DetectorFilterName]) VALUES
    ('458/BP 475-525', ' ', 'FCS_PH1', 0.000040, 0, 0, 0, 'FCS_EF1', ' ');
INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], [DetectorPinholeName], [DetectorPinholeDiameter], [DetectorPinholePositionX], [DetectorPinholePositionY], [DetectorPinholePositionZ], [DetectorFilterSet], [DetectorFilterName]) VALUES
    ('458/BP 475-525', 'Ch 1', 'FCS_PH2', 0.000040, 248, 248, 98, 'FCS_EF2', 'BP 475-525');
INSERT INTO [FcsAttenuators] ([IDBeamPath], [AttenuatorWavelength], [AttenuatorRelativePower], [AttenuatorAcquire])
    VALUES ('458/BP 475-525', 0.000000458, 0.01, -1);
INSERT INTO [FcsBeamSplitters] ([IDBeamPath], [BeamSplitterFilterSet], [BeamSplitterFilter]) VALUES ('458/BP 475-525', 'FCS_MBS', 'HFT 458');
INSERT INTO [FcsBeamSplitters] ([IDBeamPath], [BeamSplitterFilterSet], [BeamSplitterFilter]) VALUES ('458/BP 475-525', 'FCS_DBS', 'Mirror');
INSERT INTO [FcsCollimators] ([IDBeamPath], [CollimatorName], [CollimatorPosition]) VALUES ('458/BP 475-525', 'FCS_COLL_VIS', 22);

INSERT INTO [FcsBeamPath] ([IDBeamPath], [PinholeAdjustment]) VALUES ('488/FITC', 36378.70814814815);
INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], [DetectorPinholeName], [DetectorPinholeDiameter], [DetectorPinholePositionX], [DetectorPinholePositionY], [DetectorPinholePositionZ], [DetectorFilterSet], [DetectorFilterName]) VALUES
    ('488/FITC', ' ', 'FCS_PH1', 0.000040, 0, 0, 0, 'FCS_EF1', ' ');
INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], [DetectorPinholeName], [DetectorPinholeDiameter], [DetectorPinholePositionX], [DetectorPinholePositionY], [DetectorPinholePositionZ], [DetectorFilterSet], [DetectorFilterName]) VALUES
    ('488/FITC', 'FITC', 'FCS_PH2', 0.000040, 248, 250, 102, 'FCS_EF2', 'BP 505-550');
INSERT INTO [FcsAttenuators] ([IDBeamPath], [AttenuatorWavelength], [AttenuatorRelativePower], [AttenuatorAcquire])
    VALUES ('488/FITC', 0.000000488, 0.01, -1);
INSERT INTO [FcsBeamSplitters] ([IDBeamPath], [BeamSplitterFilterSet], [BeamSplitterFilter]) VALUES ('488/FITC', 'FCS_MBS', 'HFT 488');
INSERT INTO [FcsBeamSplitters] ([IDBeamPath], [BeamSplitterFilterSet], [BeamSplitterFilter]) VALUES ('488/FITC', 'FCS_DBS', 'Mirror');
INSERT INTO [FcsCollimators] ([IDBeamPath], [CollimatorName], [CollimatorPosition]) VALUES ('488/FITC', 'FCS_COLL_VIS', 22);

INSERT INTO [FcsBeamPath] ([IDBeamPath], [PinholeAdjustment]) VALUES ('514/Rh6G', 36391.439884259256);
INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], [DetectorPinholeName], [DetectorPinholeDiameter], [DetectorPinholePositionX], [DetectorPinholePositionY], [DetectorPinholePositionZ], [DetectorFilterSet], [DetectorFilterName]) VALUES
    ('514/Rh6G', ' ', 'FCS_PH1', 0.000040, 0, 0, 0, 'FCS_EF1', ' ');
INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], [DetectorPinholeName], [DetectorPinholeDiameter], [DetectorPinholePositionX], [DetectorPinholePositionY], [DetectorPinholePositionZ], [DetectorFilterSet], [DetectorFilterName]) VALUES
    ('514/Rh6G', 'Rh6G', 'FCS_PH2', 0.000070, 256, 247, 100, 'FCS_EF2', 'BP 530-600');
INSERT INTO [FcsAttenuators] ([IDBeamPath], [AttenuatorWavelength], [AttenuatorRelativePower], [AttenuatorAcquire])
    VALUES ('514/Rh6G', 0.000000514, 0.01, -1);
INSERT INTO [FcsBeamSplitters] ([IDBeamPath], [BeamSplitterFilterSet], [BeamSplitterFilter]) VALUES ('514/Rh6G', 'FCS_MBS', 'HFT 514');
INSERT INTO [FcsBeamSplitters] ([IDBeamPath], [BeamSplitterFilterSet], [BeamSplitterFilter]) VALUES ('514/Rh6G', 'FCS_DBS', 'Mirror');
INSERT INTO [FcsCollimators] ([IDBeamPath], [CollimatorName], [CollimatorPosition]) VALUES ('514/Rh6G', 'FCS_COLL_VIS', 22);

INSERT INTO [FcsBeamPath] ([IDBeamPath], [PinholeAdjustment]) VALUES ('633/Cy5', 36406.41946759259);
INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], [DetectorPinholeName], [DetectorPinholeDiameter], [DetectorPinholePositionX], [DetectorPinholePositionY], [DetectorPinholePositionZ], [DetectorFilterSet], [DetectorFilterName]) VALUES
    ('633/Cy5', 'Cy5', 'FCS_PH1', 0.000090, 250, 249, 99, 'FCS_EF1', 'LP 650');
INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], [DetectorPinholeName], [DetectorPinholeDiameter], [DetectorPinholePositionX], [DetectorPinholePositionY], [DetectorPinholePositionZ], [DetectorFilterSet], [DetectorFilterName]) VALUES
    ('633/Cy5', ' ', 'FCS_PH2', 0.000040, 0, 0, 0, 'FCS_EF2', ' ');
INSERT INTO [FcsAttenuators] ([IDBeamPath], [AttenuatorWavelength], [AttenuatorRelativePower], [AttenuatorAcquire])
    VALUES ('633/Cy5', 0.000000633, 0.01, -1);
INSERT INTO [FcsBeamSplitters] ([IDBeamPath], [BeamSplitterFilterSet], [BeamSplitterFilter]) VALUES ('633/Cy5', 'FCS_MBS', 'HFT 633');
INSERT INTO [FcsBeamSplitters] ([IDBeamPath], [BeamSplitterFilterSet], [BeamSplitterFilter]) VALUES ('633/Cy5', 'FCS_DBS', 'Plate');
INSERT INTO [FcsCollimators] ([IDBeamPath], [CollimatorName], [CollimatorPosition]) VALUES ('633/Cy5', 'FCS_COLL_VIS', 22);

INSERT INTO [FcsBeamPath] ([IDBeamPath], [PinholeAdjustment]) VALUES ('488/633 Cross', 36406.52396990741);
INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], [DetectorPinholeName], [DetectorPinholeDiameter], [DetectorPinholePositionX], [DetectorPinholePositionY], [DetectorPinholePositionZ], [DetectorFilterSet], [DetectorFilterName]) VALUES
    ('488/633 Cross', 'Cy 5', 'FCS_PH1', 0.000040, 250, 249, 100, 'FCS_EF1', 'LP 650');
INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], [DetectorPinholeName], [DetectorPinholeDiameter], [DetectorPinholePositionX], [DetectorPinholePositionY], [DetectorPinholePositionZ], [DetectorFilterSet], [DetectorFilterName]) VALUES
    ('488/633 Cross', 'Rh Green', 'FCS_PH2', 0.000040, 250, 249, 99, 'FCS_EF2', 'BP 505-550');
INSERT INTO [FcsAttenuators] ([IDBeamPath], [AttenuatorWavelength], [AttenuatorRelativePower], [AttenuatorAcquire])
    VALUES ('488/633 Cross', 0.000000633, 0.01, -1);
INSERT INTO [FcsAttenuators] ([IDBeamPath], [AttenuatorWavelength], [AttenuatorRelativePower], [AttenuatorAcquire])
    VALUES ('488/633 Cross', 0.000000488, 0.01, -1);
INSERT INTO [FcsBeamSplitters] ([IDBeamPath], [BeamSplitterFilterSet], [BeamSplitterFilter]) VALUES ('488/633 Cross', 'FCS_MBS', 'HFT 488/633');
INSERT INTO [FcsBeamSplitters] ([IDBeamPath], [BeamSplitterFilterSet], [BeamSplitterFilter]) VALUES ('488/633 Cross', 'FCS_DBS', 'NFT 635');
INSERT INTO [FcsCollimators] ([IDBeamPath], [CollimatorName], [CollimatorPosition]) VALUES ('488/633 Cross', 'FCS_COLL_VIS', 22)
