// The members this server calls on each interface of the two servers, as their published lists
// give them: the plain properties and the methods by name, and the telling rows in full (DISPID,
// kind, result and arguments as declared).
#pragma once

namespace kyr7vba::test_support {

// One entry describes a whole face, not a selection. The test joins both strings into one set and
// requires the face to have exactly those names, so a member added to a face has to be added here
// as well, and one removed there has to go here. Only names and kinds are covered by this table;
// DISPIDs and types are checked for the members that also have a row in kListedRows.
struct ListedInterface {
    // Has to match the name of the client face character for character, including case and any
    // prefix, as with IID_IOlePredefinedChannelColors. A name without a face ends the test at that
    // entry, so the entries after it go unchecked in that run.
    const char* name;
    // Each name here must be on the face with exactly the kinds of platform::kProperty and with no
    // parameters. An empty string means the interface has none, as for IHardware. Only blanks
    // separate names, so a comma would become part of the name before it and the lookup would
    // fail.
    const char* properties; // separated by spaces
    // Holds the true methods and also the properties that take arguments, which must be readable
    // and have at least one parameter. The same name can therefore stand on different sides for
    // different interfaces: bSwitchOnManual is a plain property of IFocus, but on IStage it takes
    // bJoystick and is listed here. A property without arguments placed here fails the kind check,
    // and so does a name put in both strings.
    const char* methods;
};

// Describes one way of calling a member, so a property with arguments that is both read and
// written takes two rows with the same DISPID. bChannelOn of ILaserLines has 13 in its get row and
// in its put row, and both are checked against the single row on the face. An entry here doesn't
// make a member expected on its face; that comes from kListedInterfaces, so a member has to appear
// in both tables.
struct ListedRow {
    // Looked up in the same way as ListedInterface::name. Together with the member and the kind it
    // forms the trace of a failure, for example "ILaserLines.bChannelOn (property put with
    // arguments)", which is how a get row and its put twin are told apart in the output.
    const char* interfaceName;
    // The exact name on the face. A missing one ends the test at once, because everything after
    // the lookup reads from the row that was found.
    const char* member;
    // Compared with the id of the face's row. The number identifies a member only within its
    // interface: 13 is TriggerName on IDsp, bChannelOn on ILaserLines and ReadPosition on IStage.
    int dispid;
    // Selects the checks and accepts just three spellings: "method", "property get with arguments"
    // and "property put with arguments". Other text is reported as an unknown kind. A method's row
    // must have that kind alone, while the two property spellings only ask whether the row answers
    // a get or a put, since one row can serve both. Plain properties have no spelling here; their
    // kind is checked through kListedInterfaces.
    const char* kind;
    // Spelled with the words typeOf knows; "none" stands for VarType::Empty, a method that returns
    // nothing. For a put this field is not read: the property's type is taken from the last
    // argument instead. In a get and put pair the get's result and the put's new value are both
    // compared with the same field of the face's row, so they have to agree.
    const char* result;
    // Only the first word of each pair is compared, so the names are there for the reader. A type
    // must be a single word with its star attached: "long* pState" is a long by reference, but
    // "long *pState" would be read as a plain long. For bLineInfo the text yields five parameters:
    // I4 by value, then I4, R8, I2 and Bstr by reference. The single word "none" means no
    // arguments, and a put ends with the new value.
    const char* arguments; // "type name" pairs separated by commas
};

// clang-format off
inline constexpr ListedInterface kListedInterfaces[] = {
    {"IAOMDriver", "LaserWavelength DriverFrequency DriverPower", "strName strStatus strSummary lCount bExists pItem bRebootAll bStore lMaxPower lMinPower dMinFrequency dMaxFrequency lMinimumLaserWavelength lMaximumLaserWavelength CalculateFrqFromWavelength"},
    {"IAmplifier", "dGain dOffset", "lCount bExists pItem strName strStatus strSummary"},
    {"ICollim", "lValue", "lCount bExists pItem strName strStatus strSummary"},
    {"IDsp", "", "lCount pItem lTriggerInCount lTriggerOutCount TriggerName SetPhase GetPhase"},
    {"IFilter", "", "strName strSummary lCenterWavelength lLowerWavelength lUpperWavelength dTransmission lPosition"},
    {"IFiltersets", "", "lCount bExists pItem bRebootAll lGetLastErrorCode strName strStatus strSummary lGetPosition bSetByPosition bSetByFilterID strGetCurrentFilterID bExistsFilter pFilterByPosition lKind bIsManualChangeable"},
    {"IFocus", "dPosition dRefractionCorrection bSwitchOnManual bConnectZdrToFocus", "lCount bExists pItem strStatus strSummary GoToWorkPosition MoveToPositionCorr Zero dMinStackStep"},
    {"IHardware", "", "pFilterSets pObjectiveRevolvers pCollimators pDsps pPinholes pServos pFocus pStage pPhotoDetectors pShutters pScanController pLasers pLaserLines pIntegrators pScanner pAmplifiers pLamps pSystemInfo pHighResFoc pAOMDrivers bGetSystemState bSetSystemState bIsAnyHardwareBusy"},
    {"IHighResFoc", "dCalibrate dStep dPosition", "lCount bExists pItem strStatus strSummary SetPriorityPosition SetCloseCondition dZdrStep dMaxPosition dMinPosition dMaxCalibrate dMinCalibrate bIsManuellCalibratable bIsZSectEnable Leveling dMaxRange"},
    {"IIntegrator", "", "lCount bExists pItem strName strStatus strSummary"},
    {"ILamp", "bOn bRemote b3200K dIntensityPerc dVoltage", "lCount bExists pItem strName strStatus strSummary dMaxVoltageOut dMinVoltageOut dMaxVoltageIn dMinVoltageIn"},
    {"ILaser", "bAllLaserOffOnExit lState dTotalPowerPerc dTotalPowermWatt dPumpPowermWatt", "lCount bExists pItem strName strStatus strSummary lLineCount lWavelength bIsPowerChangeable dTubeCurrent dMaximumPower IsWavelengthChangeable dMinPowerPercent dMinPowermWatt dBandWidth dMinPumpPowermWatt dMaxPumpPowermWatt dActualPumpPowermWatt"},
    {"ILaserLines", "", "lCount bLineInfo bExists bChannelOn dGetChannelPowerPerc bSetChannelPowerPerc bIsLaserOn lGetAttenuatorType"},
    {"IMavik", "", "pHardwareObjects bBootAll"},
    {"IObjRev", "", "lCount pItem strSummary bReboot lPositionCount lGetPosition bSetByPosition bSetByObjectiveID bSetByMagnification strGetCurrentObjectiveID bExistsObjective pObjectiveByPosition pCurrentObjective lKind bExists"},
    {"IObjective", "", "strName strSummary dMagnification dAperture lPosition dFreeWorkingDistance"},
    {"IPhotoDetector", "dVoltage dGain bOn", "lCount bExists pItem strName strStatus strSummary dMinVoltage dMaxVoltage"},
    {"IPinhole", "lValue dDiameter", "lCount bExists pItem strName strSummary lMaxValue lMinValue dMaxDiameter dMinDiameter bMoveToStoredPosition bStoreCurrentPosition dAiryUnits dZResolution"},
    {"IScanController", "", "GetScanfieldHeightZoom1 GetScanfieldWidthZoom1 GetMaxScanfieldHeight GetMaxScanfieldWidth CalculateSampleObservationTime ScanSpeed TotalTimePerFrame RebootDsp Halt IsScanning IsBleaching ArePinholesAdjusted GetScanState Finish SendTriggerOut EnableTriggerInEvent AutoDdsCorrection StartReadBack GetReadBackVector GetSamplesPerLineIncludingDeads GetSpecialScanMode"},
    {"IScanner", "", "lCount bExists pItem ReadSpecialCalibrationFreq WriteSpecialCalibrationFreq WriteSpecialCalibrationFreq2DSP ReadCalibrationTable"},
    {"IServo", "lValue dPosition", "lCount bExists pItem strName strStatus strSummary lMinValue lMaxValue dMinPosition dMaxPosition bIsManualChangeable"},
    {"IShutter", "lValue", "lCount bExists pItem strName strStatus strSummary bIsMotorized bIsManualChangeable"},
    {"IStage", "MinMarkDist lMotorSpeed", "lCount bExists pItem strStatus strSummary ReadPosition MoveToPosition Zero bIsBusy ClearAllMarks ClearMark GetMark MoveToMark lMarkCount lAddMark lAddMarkRelativ lGetIndex bSwitchOnManual ZdrNull lAddMarkZ MoveToMarkZ GetMarkZ"},
    {"ISystemInfo", "", "strSystemVersion strMavikVersion strDBVersion strLaserModule strScanUnit bIsTall strFirmwareVersion strConfiguration strFCSUnit bIsFCS bIsKYR bIsFS bIsVELTAN bIsBrevanto bIsQuintelo bIsVeltanLaserModule bIsSidePort"},
    {"IOstra", "UiVersion", "Login Logout SetParentWindowHandle BootHardware ShutDownHardware Reboot Mavik SetEventHandler ReleaseEventHandler Recording RecordingDocuments ActiveRecordingDocument MRUDatabases StartScan StartContinuousScan ScanPlaneAndSelectHorizontal ScanVerticalPlaneAndSelectRange StartAutoBC StartScanMeanOfRois NewScanWindow OpenRecording SaveRecording SaveRecordingAs OpenDatabase NewDatabase ImportRecording ExportRecording CalculateProjection CalculateDepthCoding CalculateStereoImage CalculateRatio CalculateAdd CalculateSubtract CalculateMultiply CalculateDivide CalculateFilter NewRecordingWithCurrentBandC DuplicateRecordingDocument DisplayChannelCopy CalculateProjectionModlessDialog CalculateDepthCodingModlessDialog CalculateStereoImageModlessDialog CalculateRatioModlessDialog CalculateAddModlessDialog CalculateSubtractModlessDialog CalculateMultiplyModlessDialog CalculateDivideModlessDialog CalculateFilterModlessDialog CalculatePixelShiftModlessDialog InterpolateContrastModlessDialog DisplayChannelCopyModlessDialog TestGrid GetSelectedHorizontalLineX GetSelectedHorizontalLineY GetSelectedUpperPosition SetSelectedUpperPosition GetSelectedLowerPosition SetSelectedLowerPosition GetSelectedCurrentPosition SetSelectedCurrentPosition OptionsDialog FullScreen GuidedModeDatabase ExportToGuidedMode ReuseFromGuidedMode Options CloseAllImageWindows OpenFluorescenceDatabase HorizontalSelectLine CreateBackupRecording PredefinedChannelColors StartInvisibleScan StartInvisibleContinuousScan StartFastScan DefineRoisModlessDialog DefineBleachRoisModlessDialog SetMarker Bleach ShowStatusDialog IsStatusDialogVisible IsValidRoi IsValidBleachRoi MultiImagePrintWindow ImageDatabaseForReadAccess RoiList UpdateRoiDialog OpenGuidedModeDatabase MakeNewImageDocument MakeNewLinescanImageDocument CloseAllDatabaseWindows CloseAllDialogs GetLastScanDestination CameraDialog"},
    {"IOleTrack", "Name TimeBetweenStacks SampleObservationTime SamplingMode SamplingMethod SamplingNumber MultiplexType MultiplexOrder IDAvailableCollimator1 CollimatorPosition1 IDAvailableCollimator2 CollimatorPosition2 Acquire IsBleachTrack IsBleachAfterScanNumber UseBleachParameters BleachScanNumber TriggerIn TriggerOut IsRatioTrack BleachCount", "DetectionChannels IlluminationChannels BeamSplitters DataChannels"},
    {"IOleDetectionChannel", "Name IdAvailablePointDetector DetectorGainFirstImage DetectorGainLastImage IdAvailableAmplifier AmplifierGainFirstImage AmplifierGainLastImage AmplifierOffsetFirstImage AmplifierOffsetLastImage IdAvailablePinhole PinholeDiameter IDAvailableFilterSet IDPotentialFilter IDAvailableFilterSet1 IDPotentialFilter1 IDAvailableIntegrator CountingTrigger IntegratorMode SpecialMode Acquire", ""},
    {"IOleIlluminationChannel", "Name Wavelength Power Acquire DetectionChannelName", ""},
    {"IOleBeamSplitter", "IDPotentialFilter IDAvailableFilterSet Name", ""},
    {"IOleDataChannel", "Name MMFIndex ColorRef BitsPerSample Acquire RatioType RatioTrack1 RatioTrack2 RatioChannel1 RatioChannel2 RatioConstant1 RatioConstant2 RatioConstant3 RatioConstant4", ""},
    {"IOleLaser", "IdAvailableLaser Power Acquire", ""},
    {"IOleTimer", "Name Description TimeInterval TriggerIn TriggerOut ActivationTime ActivationNumber", ""},
    {"IOleMarker", "Name Description TriggerIn TriggerOut", ""},
    {"IOleTracks", "", "Count Item AddNew Remove"},
    {"IOleLasers", "", "Count Item AddNew Remove"},
    {"IOleTimers", "", "Count Item AddNew Remove"},
    {"IOleMarkers", "", "Count Item AddNew Remove"},
    {"IOleDetectionChannels", "", "Count Item AddNew Remove"},
    {"IOleIlluminationChannels", "", "Count Item AddNew Remove"},
    {"IOleBeamSplitters", "", "Count Item AddNew Remove"},
    {"IOleDataChannels", "", "Count Item AddNew Remove"},
    {"IOleOptions", "SavePromptOnCloseWindow ShowChannelsToolbar ShowZoomToolbar ShowSliceToolbar ShowOverlayToolbar StatusDisplayInImageWindow StatusDisplayZoom StatusDisplayVoxelSize StatusDisplayScanField StatusDisplayPinhole StatusDisplayObjective StatusDisplayLasers StatusDisplayScanSpeed StatusDisplayDetectorGain StatusDisplayAmplifierGain StatusDisplayAmplifierOffset StatusDisplayScanMode StatusDisplayBeamSplitters StatusDisplayFilters StatusDisplayProcessingSummary StatusDisplayPosition PrintStatusDisplay StatusPrintZoom StatusPrintVoxelSize StatusPrintScanField StatusPrintPinhole StatusPrintObjective StatusPrintLasers StatusPrintScanSpeed StatusPrintDetectorGain StatusPrintAmplifierGain StatusPrintAmplifierOffset StatusPrintScanMode StatusPrintBeamSplitters StatusPrintFilters StatusPrintProcessingSummary StatusPrintPosition StatusBarImageSize StatusBarNumberChannels StatusBarReconstructed StatusBarBitsPerPixel StatusBarPixelIntensity StatusBarZoom StatusBarPalette DatabaseListAutoArrange DatabaseListName DatabaseListDescription DatabaseListNotes DatabaseListDate DatabaseListType DatabaseListFormat DatabaseListStackSize DatabaseListStackSizeMycrons DatabaseListPosition DatabaseListPixelDistance DatabaseListObjective DatabaseListBeamSplitters DatabaseListLaserLines DatabaseListFilters DatabaseListPinhole DatabaseListProcessingSummary DatabaseListProcessedSize DatabaseListImagePathname DatabaseGalleryName DatabaseGalleryDate DatabaseGalleryType DatabaseGalleryFormat DatabaseGalleryStackSize DatabaseGalleryProcessedSize DatabaseSeparatPath DatabaseReusePath ImportSeparatPath ImportReusePath ExportSeparatPath ExportReusePath DatabaseStartPath ImportStartPath ExportStartPath AutosaveCount UseAutosaveName AutoSaveBaseName AutoSaveDatabaseName WarnOverwriteImageInDatabase ScanInformationObjective ScanInformationPixelDepth ScanInformationStackSize ScanInformationScaling ScanInformationScanTime ScanInformationLaser ScanInformationWavelength ScanInformationPosition BeepBeep ShutdownLaserOffOnExit StartupDontShowLogo StartupConfiguration ReuseEnabled CropEnabled ConfigLoadObjective ConfigLoadFrameSize ConfigLoadSpeed ConfigLoadDataDepth ConfigLoadScanDirection ConfigLoadAverage ConfigLoadPinholeDiameter ConfigLoadDetectorGainAndOffset ConfigLoadZoom ConfigLoadRotationAndOffset TimeIntervalInsteadOfCycleDelay", "Apply IsSaveModelSubdirectory SetSaveModelSubdirectory IsSaveModelSameDirectory SetSaveModelSameDirectory IsSaveModelCreateSubdirectory SetSaveModelCreateSubdirectory IsDatabaseStartViewForm SetDatabaseStartViewForm IsDatabaseStartViewList SetDatabaseStartViewList IsDatabaseStartViewGallery SetDatabaseStartViewGallery IsInitalRecordsetFirst SetInitalRecordsetFirst IsInitalRecordsetMiddle SetInitalRecordsetMiddle IsInitalRecordsetsetLast SetInitalRecordsetLast"},
    {"IID_IOlePredefinedChannelColors", "", "Count Value AddNew Remove ColorDialogBox"},
};

// A selection, unlike the table above. Take the put row of bSwitchOnManual on IStage: "short
// bJoystick, short new value" splits into two pairs, the last one gives I2, which must be the
// row's result type, and is then removed. One argument is left, so the row must have one
// parameter, I2 by value. For Count of IOleTracks, "none" leaves no arguments and the parameter
// count must be 0. A new row needs types that typeOf knows, or the test reports the spelling.
inline constexpr ListedRow kListedRows[] = {
    {"IDsp", "TriggerName", 13, "method", "string", "long lTriggerNo, long lInOrOut"},
    {"IHardware", "bGetSystemState", 29, "method", "short", "long* pState, long* pKind"},
    {"ILaserLines", "bLineInfo", 2, "method", "short", "long lIndex, long* plWavelength, double* pdAttenuation, short* pbOn, BSTR* pstrLaser"},
    {"ILaserLines", "bChannelOn", 13, "property get with arguments", "short", "long lWavelength"},
    {"ILaserLines", "bChannelOn", 13, "property put with arguments", "none", "long lWavelength, short new value"},
    {"IPinhole", "dZResolution", 32, "method", "double", "long lExcLine, long lFluoLine, double dDiameter"},
    {"IScanController", "ArePinholesAdjusted", 69, "method", "string", "short* boAdjusted"},
    {"IScanController", "GetReadBackVector", 96, "method", "VARIANT", "long* NumberGrabPositions"},
    {"IScanner", "ReadSpecialCalibrationFreq", 15, "method", "short", "long lSpreedIndex, long* plPixelClock, long* plCoeffCount, VARIANT* pvFreq, VARIANT* pvAmpl, VARIANT* pvPhase"},
    {"IScanner", "WriteSpecialCalibrationFreq", 16, "method", "short", "long lSpeedIndex, long lPixelClock, long lCoeffCount, VARIANT vFreq, VARIANT vAmpl, VARIANT vPhase"},
    {"IScanner", "WriteSpecialCalibrationFreq2DSP", 17, "method", "short", "long lSpeedIndex, long lPixelClock, long lCoeffCount, VARIANT vFreq, VARIANT vAmpl, VARIANT vPhase"},
    {"IScanner", "ReadCalibrationTable", 18, "method", "short", "long* plCoeffCount, VARIANT* pvFreq, VARIANT* pvAmpl, VARIANT* pvPhase"},
    {"IStage", "ReadPosition", 13, "method", "none", "double* pdXPosition, double* pdYPosition"},
    {"IStage", "GetMark", 19, "method", "short", "long lIndex, double* pdXPosition, double* pdYPosition"},
    {"IStage", "bSwitchOnManual", 32, "property get with arguments", "short", "short bJoystick"},
    {"IStage", "bSwitchOnManual", 32, "property put with arguments", "none", "short bJoystick, short new value"},
    {"IStage", "lAddMarkZ", 28, "method", "long", "double dX, double dY, double dZ"},
    {"IStage", "GetMarkZ", 31, "method", "short", "long lIndex, double* dX, double* dY, double* dZ"},
    {"ISystemInfo", "strFirmwareVersion", 10, "method", "string", "string strUnitName"},
    {"IOleTracks", "Count", 1, "method", "long", "none"},
    {"IOleTracks", "Item", 2, "method", "IDispatch*", "VARIANT Selector"},
    {"IOleTracks", "AddNew", 3, "method", "IDispatch*", "none"},
    {"IOleTracks", "Remove", 4, "method", "short", "long index"},
    {"IOstra", "SetEventHandler", 10, "method", "short", "IDispatch* pDispatchPointer"},
    {"IOstra", "ScanVerticalPlaneAndSelectRange", 19, "method", "IDispatch*", "double InitialUpperPosition, double InitialLowerPosition, double InitialActualPosition"},
    {"IOstra", "MakeNewImageDocument", 114, "method", "IDispatch*", "long DimensionX, long DimensionY, long DimensionZ, long DimensionT, long Channels, long DataType, short Visible"},
    {"IOstra", "MakeNewLinescanImageDocument", 115, "method", "IDispatch*", "long DimensionX, long DimensionZ, long DimensionT, long Channels, long DataType, short Visible"},
    {"IID_IOlePredefinedChannelColors", "Value", 2, "property get with arguments", "long", "long Index"},
    {"IID_IOlePredefinedChannelColors", "Value", 2, "property put with arguments", "none", "long Index, long new value"},
};
// clang-format on

} // namespace kyr7vba::test_support
