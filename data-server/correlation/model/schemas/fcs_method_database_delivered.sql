-- The content of the correlation method database delivered with the system, applied to an
-- empty method database (fcs_method_database.sql): beam paths, demonstration methods and sample
-- carriers. Every beam path has one detector row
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
INSERT INTO [FcsCollimators] ([IDBeamPath], [CollimatorName], [CollimatorPosition]) VALUES ('488/633 Cross', 'FCS_COLL_VIS', 22);

-- The demonstration methods. "MethodUser" is filled with the login name of whoever makes the
-- database. Comment, status and auto-save folder are a single blank.

INSERT INTO [FcsMethods] ([IDMethodName], [IDBeamPath], [MethodComment], [MethodCategory], [MethodStatus], [MethodUser], [MethodDateTime], [WorkingDirection], [Kinetics], [KineticsMeasureDuration], [KineticsCount], [KineticsType], [DisplayCountRate], [DisplayCorrelationCurve], [DisplayCountRateHistogram], [DisplayPulseDensityHistogram], [AutoSave], [AutoSaveDirectory], [AutoSaveCountRate], [AutoSaveCorrelationCurve], [AutoSaveCountRateHistogram], [AutoSavePulseDensityHistogram], [AutoSaveFitResults], [AutoPrintMode], [FitAverageType], [FitOutlierTest], [MeasureTime], [BleachTime], [MeasureRepeatCount], [BaseLineCorrection], [AutoCutPulseDensityDeviationLevel], [AutoCutIntegrationTime]) VALUES
    ('Autocorr Cy5', '633/Cy5', ' ', 'Demonstrations', ' ', ' ', 36406.5, 0, 0, 600, 1, 2, -1, -1, -1, -1, 0, ' ', -1, -1, 0, 0, -1, 0, 1, 0, 10, 0, 1, 0, 0, 0.01);
INSERT INTO [FcsCorrelations] ([IDMethodName], [CorrelationChannelA], [CorrelationChannelB], [FitNumberComponents], [FitDiffusionTime1], [FitDiffusionTime1Type], [FitDiffusionTime2], [FitDiffusionTime2Type], [FitDiffusionTime3], [FitDiffusionTime3Type], [FitFraction1], [FitFraction1Type], [FitFraction2], [FitFraction2Type], [FitFraction3], [FitFraction3Type], [FitNumberParticles], [FitNumberParticlesType], [FitStructureParam], [FitStructureParamType], [FitTripletFraction], [FitTripletFractionType], [FitTripletLifetime], [FitTripletLifetimeType], [FitSkipStartChannels], [FitSkipEndChannels]) VALUES
    ('Autocorr Cy5', 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 6, 0);
INSERT INTO [FcsCorrelations] ([IDMethodName], [CorrelationChannelA], [CorrelationChannelB], [FitNumberComponents], [FitDiffusionTime1], [FitDiffusionTime1Type], [FitDiffusionTime2], [FitDiffusionTime2Type], [FitDiffusionTime3], [FitDiffusionTime3Type], [FitFraction1], [FitFraction1Type], [FitFraction2], [FitFraction2Type], [FitFraction3], [FitFraction3Type], [FitNumberParticles], [FitNumberParticlesType], [FitStructureParam], [FitStructureParamType], [FitTripletFraction], [FitTripletFractionType], [FitTripletLifetime], [FitTripletLifetimeType], [FitSkipStartChannels], [FitSkipEndChannels]) VALUES
    ('Autocorr Cy5', 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 6, 0);
INSERT INTO [FcsCorrelations] ([IDMethodName], [CorrelationChannelA], [CorrelationChannelB], [FitNumberComponents], [FitDiffusionTime1], [FitDiffusionTime1Type], [FitDiffusionTime2], [FitDiffusionTime2Type], [FitDiffusionTime3], [FitDiffusionTime3Type], [FitFraction1], [FitFraction1Type], [FitFraction2], [FitFraction2Type], [FitFraction3], [FitFraction3Type], [FitNumberParticles], [FitNumberParticlesType], [FitStructureParam], [FitStructureParamType], [FitTripletFraction], [FitTripletFractionType], [FitTripletLifetime], [FitTripletLifetimeType], [FitSkipStartChannels], [FitSkipEndChannels]) VALUES
    ('Autocorr Cy5', 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 6, 0);
INSERT INTO [FcsLasers] ([IDMethodName], [LaserName], [LaserPower], [LaserAcquire], [LaserTubeCurrent]) VALUES ('Autocorr Cy5', 'HeNe2', 0.005, -1, 1.0);
INSERT INTO [FcsPinholeDiameters] ([IDMethodName], [PinholeName], [PinholeDiameter]) VALUES ('Autocorr Cy5', 'FCS_PH1', 0.000070);
INSERT INTO [FcsPinholeDiameters] ([IDMethodName], [PinholeName], [PinholeDiameter]) VALUES ('Autocorr Cy5', 'FCS_PH2', 0.000040);
INSERT INTO [FcsAttenuatorPowers] ([IDMethodName], [AttenuatorWavelength], [AttenuatorRelativePower], [AttenuatorAcquire]) VALUES ('Autocorr Cy5', 0.000000633, 0.01, -1);

INSERT INTO [FcsMethods] ([IDMethodName], [IDBeamPath], [MethodComment], [MethodCategory], [MethodStatus], [MethodUser], [MethodDateTime], [WorkingDirection], [Kinetics], [KineticsMeasureDuration], [KineticsCount], [KineticsType], [DisplayCountRate], [DisplayCorrelationCurve], [DisplayCountRateHistogram], [DisplayPulseDensityHistogram], [AutoSave], [AutoSaveDirectory], [AutoSaveCountRate], [AutoSaveCorrelationCurve], [AutoSaveCountRateHistogram], [AutoSavePulseDensityHistogram], [AutoSaveFitResults], [AutoPrintMode], [FitAverageType], [FitOutlierTest], [MeasureTime], [BleachTime], [MeasureRepeatCount], [BaseLineCorrection], [AutoCutPulseDensityDeviationLevel], [AutoCutIntegrationTime]) VALUES
    ('Autocorr Rhodamine 6G', '514/Rh6G', ' ', 'Demonstrations', ' ', ' ', 36406.5, 0, -1, 600, 10, 2, -1, -1, 0, 0, 0, ' ', -1, -1, 0, 0, -1, 0, 1, 0, 1, 0, 1, 0, 0, 0.01);
INSERT INTO [FcsCorrelations] ([IDMethodName], [CorrelationChannelA], [CorrelationChannelB], [FitNumberComponents], [FitDiffusionTime1], [FitDiffusionTime1Type], [FitDiffusionTime2], [FitDiffusionTime2Type], [FitDiffusionTime3], [FitDiffusionTime3Type], [FitFraction1], [FitFraction1Type], [FitFraction2], [FitFraction2Type], [FitFraction3], [FitFraction3Type], [FitNumberParticles], [FitNumberParticlesType], [FitStructureParam], [FitStructureParamType], [FitTripletFraction], [FitTripletFractionType], [FitTripletLifetime], [FitTripletLifetimeType], [FitSkipStartChannels], [FitSkipEndChannels]) VALUES
    ('Autocorr Rhodamine 6G', 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 6, 0);
INSERT INTO [FcsCorrelations] ([IDMethodName], [CorrelationChannelA], [CorrelationChannelB], [FitNumberComponents], [FitDiffusionTime1], [FitDiffusionTime1Type], [FitDiffusionTime2], [FitDiffusionTime2Type], [FitDiffusionTime3], [FitDiffusionTime3Type], [FitFraction1], [FitFraction1Type], [FitFraction2], [FitFraction2Type], [FitFraction3], [FitFraction3Type], [FitNumberParticles], [FitNumberParticlesType], [FitStructureParam], [FitStructureParamType], [FitTripletFraction], [FitTripletFractionType], [FitTripletLifetime], [FitTripletLifetimeType], [FitSkipStartChannels], [FitSkipEndChannels]) VALUES
    ('Autocorr Rhodamine 6G', 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 6, 0);
INSERT INTO [FcsCorrelations] ([IDMethodName], [CorrelationChannelA], [CorrelationChannelB], [FitNumberComponents], [FitDiffusionTime1], [FitDiffusionTime1Type], [FitDiffusionTime2], [FitDiffusionTime2Type], [FitDiffusionTime3], [FitDiffusionTime3Type], [FitFraction1], [FitFraction1Type], [FitFraction2], [FitFraction2Type], [FitFraction3], [FitFraction3Type], [FitNumberParticles], [FitNumberParticlesType], [FitStructureParam], [FitStructureParamType], [FitTripletFraction], [FitTripletFractionType], [FitTripletLifetime], [FitTripletLifetimeType], [FitSkipStartChannels], [FitSkipEndChannels]) VALUES
    ('Autocorr Rhodamine 6G', 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 6, 0);
INSERT INTO [FcsLasers] ([IDMethodName], [LaserName], [LaserPower], [LaserAcquire], [LaserTubeCurrent]) VALUES ('Autocorr Rhodamine 6G', 'Argon', 0.015, -1, 0.25);
INSERT INTO [FcsPinholeDiameters] ([IDMethodName], [PinholeName], [PinholeDiameter]) VALUES ('Autocorr Rhodamine 6G', 'FCS_PH1', 0.000040);
INSERT INTO [FcsPinholeDiameters] ([IDMethodName], [PinholeName], [PinholeDiameter]) VALUES ('Autocorr Rhodamine 6G', 'FCS_PH2', 0.000040);
INSERT INTO [FcsAttenuatorPowers] ([IDMethodName], [AttenuatorWavelength], [AttenuatorRelativePower], [AttenuatorAcquire]) VALUES ('Autocorr Rhodamine 6G', 0.000000514, 0.01, -1);

INSERT INTO [FcsMethods] ([IDMethodName], [IDBeamPath], [MethodComment], [MethodCategory], [MethodStatus], [MethodUser], [MethodDateTime], [WorkingDirection], [Kinetics], [KineticsMeasureDuration], [KineticsCount], [KineticsType], [DisplayCountRate], [DisplayCorrelationCurve], [DisplayCountRateHistogram], [DisplayPulseDensityHistogram], [AutoSave], [AutoSaveDirectory], [AutoSaveCountRate], [AutoSaveCorrelationCurve], [AutoSaveCountRateHistogram], [AutoSavePulseDensityHistogram], [AutoSaveFitResults], [AutoPrintMode], [FitAverageType], [FitOutlierTest], [MeasureTime], [BleachTime], [MeasureRepeatCount], [BaseLineCorrection], [AutoCutPulseDensityDeviationLevel], [AutoCutIntegrationTime]) VALUES
    ('Cross Correlation RhGreen/Cy5', '488/633 Cross', ' ', 'Demonstrations', ' ', ' ', 36406.5, 0, 0, 0, 1, 0, -1, -1, 0, 0, 0, ' ', -1, -1, 0, 0, -1, 0, 1, 0, 1, 0, 1, 0, 0, 0.01);
INSERT INTO [FcsCorrelations] ([IDMethodName], [CorrelationChannelA], [CorrelationChannelB], [FitNumberComponents], [FitDiffusionTime1], [FitDiffusionTime1Type], [FitDiffusionTime2], [FitDiffusionTime2Type], [FitDiffusionTime3], [FitDiffusionTime3Type], [FitFraction1], [FitFraction1Type], [FitFraction2], [FitFraction2Type], [FitFraction3], [FitFraction3Type], [FitNumberParticles], [FitNumberParticlesType], [FitStructureParam], [FitStructureParamType], [FitTripletFraction], [FitTripletFractionType], [FitTripletLifetime], [FitTripletLifetimeType], [FitSkipStartChannels], [FitSkipEndChannels]) VALUES
    ('Cross Correlation RhGreen/Cy5', 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 6, 0);
INSERT INTO [FcsCorrelations] ([IDMethodName], [CorrelationChannelA], [CorrelationChannelB], [FitNumberComponents], [FitDiffusionTime1], [FitDiffusionTime1Type], [FitDiffusionTime2], [FitDiffusionTime2Type], [FitDiffusionTime3], [FitDiffusionTime3Type], [FitFraction1], [FitFraction1Type], [FitFraction2], [FitFraction2Type], [FitFraction3], [FitFraction3Type], [FitNumberParticles], [FitNumberParticlesType], [FitStructureParam], [FitStructureParamType], [FitTripletFraction], [FitTripletFractionType], [FitTripletLifetime], [FitTripletLifetimeType], [FitSkipStartChannels], [FitSkipEndChannels]) VALUES
    ('Cross Correlation RhGreen/Cy5', 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 6, 0);
INSERT INTO [FcsCorrelations] ([IDMethodName], [CorrelationChannelA], [CorrelationChannelB], [FitNumberComponents], [FitDiffusionTime1], [FitDiffusionTime1Type], [FitDiffusionTime2], [FitDiffusionTime2Type], [FitDiffusionTime3], [FitDiffusionTime3Type], [FitFraction1], [FitFraction1Type], [FitFraction2], [FitFraction2Type], [FitFraction3], [FitFraction3Type], [FitNumberParticles], [FitNumberParticlesType], [FitStructureParam], [FitStructureParamType], [FitTripletFraction], [FitTripletFractionType], [FitTripletLifetime], [FitTripletLifetimeType], [FitSkipStartChannels], [FitSkipEndChannels]) VALUES
    ('Cross Correlation RhGreen/Cy5', 1, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 6, 0);
INSERT INTO [FcsLasers] ([IDMethodName], [LaserName], [LaserPower], [LaserAcquire], [LaserTubeCurrent]) VALUES ('Cross Correlation RhGreen/Cy5', 'HeNe2', 0.005, -1, 1.0);
INSERT INTO [FcsLasers] ([IDMethodName], [LaserName], [LaserPower], [LaserAcquire], [LaserTubeCurrent]) VALUES ('Cross Correlation RhGreen/Cy5', 'Argon', 0.015, -1, 0.25);
INSERT INTO [FcsPinholeDiameters] ([IDMethodName], [PinholeName], [PinholeDiameter]) VALUES ('Cross Correlation RhGreen/Cy5', 'FCS_PH1', 0.000040);
INSERT INTO [FcsPinholeDiameters] ([IDMethodName], [PinholeName], [PinholeDiameter]) VALUES ('Cross Correlation RhGreen/Cy5', 'FCS_PH2', 0.000040);
INSERT INTO [FcsAttenuatorPowers] ([IDMethodName], [AttenuatorWavelength], [AttenuatorRelativePower], [AttenuatorAcquire]) VALUES ('Cross Correlation RhGreen/Cy5', 0.000000633, 0.01, -1);
INSERT INTO [FcsAttenuatorPowers] ([IDMethodName], [AttenuatorWavelength], [AttenuatorRelativePower], [AttenuatorAcquire]) VALUES ('Cross Correlation RhGreen/Cy5', 0.000000488, 0.01, -1);

-- The sample carriers: lengths in metres, a reference of -1 not yet orientated. The
-- distribution holds one byte per cell, row after row (1: the cell holds a sample), then a
-- zero byte.
INSERT INTO [FcsSampleCarriers] ([IDSampleCarrier], [ReferencePositionX], [ReferencePositionY], [Rows], [Columns], [RowGap], [ColumnGap], [NumberSamplePositions], [SampleDistribution]) VALUES
    ('8 NUNC', -1, -1, 2, 4, 0.011, 0.011, 0, X'000000000000000000');
INSERT INTO [FcsSampleCarriers] ([IDSampleCarrier], [ReferencePositionX], [ReferencePositionY], [Rows], [Columns], [RowGap], [ColumnGap], [NumberSamplePositions], [SampleDistribution]) VALUES
    ('96 well MTP', -1, -1, 8, 12, 0.0048, 0.0048, 0, X'01000000000000000000000001000000000000000000000001000000000000000000000001000000000000000000000001000000000000000000000001000000000000000000000001000000000000000000000001000000000000000000000000');
INSERT INTO [FcsSampleCarriers] ([IDSampleCarrier], [ReferencePositionX], [ReferencePositionY], [Rows], [Columns], [RowGap], [ColumnGap], [NumberSamplePositions], [SampleDistribution]) VALUES
    ('single coverslip', 4e-17, 4e-16, 1, 1, 0.01, 0.01, 0, X'0000');
