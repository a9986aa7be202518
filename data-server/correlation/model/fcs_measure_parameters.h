// CFcsMeasureParameters: the automation object FcsMeasureParameters
// (IID_IOleFcsMeasureParameters), one correlation method: the timing of a measurement and of a
// kinetic series, the correlations to compute with their fit model, the lasers, attenuator
// powers and pinhole diameters, what to display, save and print automatically, and the beam
// path and sample carrier to use. Bound to the table "FcsMethods" (key "IDMethodName").
//
// One class, three roles, told apart only by what the object is attached to:
//   the current settings (AttachController with the correlation control): every change of a
//     hardware-relevant setting goes to the correlation controller at once, and the object is
//     the data server's gateway for starting, stopping and moving the hardware (the hardware
//     operations below);
//   the method database's method object (opened on "FcsMethods"): every setting read fetches
//     the column of the current record, every write stores it at once;
//   a plain copy (a data set's settings): holds values only.
//
// Invariants:
//  1. The four lists hold 0 .. kFcsMaxElementCount entries; no count from a client or a file
//     beyond that is ever taken.
//  2. No time, power, diameter, wavelength, level or date put by a client that is NaN or
//     infinite is stored or sent to the controller.
//  3. The beam path and the sample carrier, once made, are owned by this object and name it as
//     their owner until it lets them go (clients may keep them longer).
//
// Lifetime: the control outlives its link here (it detaches with AttachController(nullptr)
// before it goes). User-interface thread only; the measurement and evaluation operations read
// the settings and call the hardware operations from theirs.
#pragma once

#include <data-server/correlation/model/fcs_beam_path.h>
#include <data-server/correlation/model/fcs_database_record.h>
#include <data-server/correlation/model/fcs_element_array.h>
#include <data-server/correlation/model/fcs_entries.h>
#include <data-server/correlation/model/fcs_measure_control.h>
#include <data-server/correlation/model/fcs_method_detail_tables.h>
#include <data-server/correlation/model/fcs_method_owner.h>
#include <data-server/correlation/model/fcs_method_settings.h>
#include <data-server/correlation/model/fcs_sample_carrier.h>

#include <platform/automation/unknown.h>
#include <platform/base/clock.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace ostra {

class CPropertyArchive;

class CFcsMeasureParameters final : public CFcsDatabaseRecord, public IFcsMethodOwner {
public:
    static constexpr const char* kBeamPathColumn = "IDBeamPath";
    // What AttachController seeds for every attenuator and pinhole of the device.
    static constexpr double kSeedAttenuatorPower = 0.01;
    static constexpr double kSeedPinholeDiameter = 0.00004; // 40 um
    // Two attenuators of one wavelength: closer than this (m).
    static constexpr double kWavelengthMatch = 5e-10;
    static constexpr std::int32_t kDefaultBufferSize = 500;

    // The defaults of the settings table, MethodDateTime the current local time.
    explicit CFcsMeasureParameters(FcsLocalClock clock = {});
    ~CFcsMeasureParameters() override;

    static const platform::DispatchMap& dispatchMap();

    // ---- roles ----
    // Binds to `control` (null: a plain copy from now on, TRUE). FALSE when the control has no
    // device; TRUE without a controller behind it. With one, the beam path is made and the
    // attenuator powers and pinhole diameters are seeded from the device (0.01 and acquired for
    // every attenuator, 40 um for every channel's pinhole), each sent as it is set.
    bool AttachController(IFcsMeasureControl* control);
    IFcsMeasureControl* GetControl() const { return m_control; }
    CFcsDevice* GetDevice() const { return m_device; }
    CMavikFcsControllerDriver GetController() override;

    // MethodDateTime := now, written at once; FALSE (nothing changes) when the record is not
    // open.
    bool StampMethodDateTime() override;
    // In memory only: MeasureDateTime := now; MeasureUser, MethodUser := the login name.
    void StampMeasureDateTime();
    void StampMeasureUser();
    void StampMethodUser();

    // Made on first use (the beam path opened on the method database when the method record is
    // open) and sent to the controller; FALSE when it cannot be made.
    bool EnsureBeamPath();
    bool EnsureSampleCarrier();
    CFcsBeamPath* GetBeamPathObject() { return EnsureBeamPath() ? m_beamPath.get() : nullptr; }
    CFcsSampleCarrier* GetSampleCarrierObject() {
        return EnsureSampleCarrier() ? m_sampleCarrier.get() : nullptr;
    }
    // The beam path and the carrier that exist, without making one.
    CFcsBeamPath* HeldBeamPath() const { return m_beamPath.get(); }
    CFcsSampleCarrier* HeldSampleCarrier() const { return m_sampleCarrier.get(); }

    // Another method's settings, lists, beam path and (without a controller) sample carrier.
    // With a controller the pinholes and attenuators are merged instead of copied, so that the
    // current settings keep the device's. FALSE for null or when a part cannot be copied (what
    // was copied stays).
    bool CopyFrom(CFcsMeasureParameters* source);
    // Every hardware-relevant setting, the correlations, the beam path and the carrier to the
    // controller; FALSE without one or when a part cannot be sent.
    bool SendToController();
    // The source's diameter for each own pinhole of the same name (exact); 32866 for a source
    // name the device does not have. FALSE when a name cannot be fetched.
    bool MergePinholeDiameters(CFcsMeasureParameters& source);
    // The source's power and acquire flag for each own attenuator within kWavelengthMatch; 32844
    // for a source wavelength the device does not have. Always TRUE.
    bool MergeAttenuatorPowers(CFcsMeasureParameters& source);
    // Correlations whose channel A is above 0, and the channels they use.
    std::int32_t CountActiveCorrelations();
    std::int32_t CountUsedChannels();

    // "IDBeamPath" of the current record when it is open (empty by default); else `out` stays.
    bool GetBeamPathName(CSafeString& out);
    bool GetMeasureTaskText(CSafeString& out) const;

    // After every repositioning: the beam path and the carrier are let go and the lists
    // emptied, so that the next access loads those of the new current method. The result is
    // whether the record is open.
    bool ReadFields() override;
    bool ReleaseDetails() { return ReadFields(); }
    // ---- the method tables (fcs_method_details.cpp) ----
    // Makes the four lists hold the detail rows of the current method: each list whose table
    // is not loaded is read again (lasers, correlations, pinhole diameters, attenuator powers;
    // with a controller the correlation channels and, after pinholes or attenuators, the beam
    // path go to it). FALSE when not open, so that a method held in memory serves its lists;
    // FALSE, every list emptied, when a table cannot be opened (32806) or a row read.
    bool LoadDetails();
    // Makes the loaded rows of the current method in one detail table exactly n long: rows
    // from index n on are deleted, new rows carry the method's name alone and take the
    // table's defaults. FALSE (28762) when a row cannot be deleted or added; the table then
    // loads afresh on the next access.
    bool ResizeDetailTable(FcsMethodTable table, std::int32_t n);
    // Every stored column of the current record into the members, then its details, its
    // beam path (the record's "IDBeamPath" made current) and a sample carrier; FALSE when not
    // open or a part fails.
    bool ReadMethodRecord();
    // Writes the whole object as the method named MethodName, in one transaction: asks 645
    // before it replaces an existing method (any answer but Yes: FALSE, nothing written);
    // pinhole diameters are kept only for pinholes of the beam path's detectors, attenuator
    // powers only for its attenuators' wavelengths. A failing row (32806, 32832, a text too
    // long for its column) cancels the whole save: FALSE and the database as it was. On
    // success the record access stands on the saved method.
    bool SaveMethod();

    // The method block "MeasureParameters" with its lists, beam path and sample carrier, in
    // memory only. FALSE at the first failing key, for a count beyond the limit or a number
    // that is not finite.
    bool Exchange(CPropertyArchive& archive);

    // What the object holds, without reading the database.
    const FcsMethodValues& Held() const { return m_values; }
    const CFcsElementArray<CFcsCorrelationEntry>& Correlations() const { return m_correlations; }
    const CFcsElementArray<CFcsLaserEntry>& Lasers() const { return m_lasers; }
    const CFcsElementArray<CFcsPinholeDiameterEntry>& PinholeDiameters() const {
        return m_pinholeDiameters;
    }
    const CFcsElementArray<CFcsAttenuatorPowerEntry>& AttenuatorPowers() const {
        return m_attenuatorPowers;
    }
    // Points of the count-rate trace, the count-rate histogram and the pulse-density histogram
    // that a measurement allocates; kept in the method block only.
    std::int32_t GetSizeCountRate() const { return m_sizeCountRate; }
    std::int32_t GetSizeCrHistogram() const { return m_sizeCrHistogram; }
    std::int32_t GetSizePdHistogram() const { return m_sizePdHistogram; }
    void SetBufferSizes(std::int32_t countRate, std::int32_t crHistogram, std::int32_t pdHistogram);

    // ---- automation members 1-35, by their index in kFcsMethodSettings ----
    std::string GetText(std::size_t setting);
    void PutText(std::size_t setting, std::string_view value);
    double GetReal(std::size_t setting); // Real and Date
    void PutReal(std::size_t setting, double value);
    std::int32_t GetInteger(std::size_t setting); // Long, and Bool as 1 or 0
    void PutInteger(std::size_t setting, std::int32_t value);

    // ---- the lists (Entry: correlation, laser, pinhole diameter, attenuator power) ----
    template <class Entry>
    std::int32_t GetEntryCount();
    template <class Entry>
    void PutEntryCount(std::int32_t count);
    // Field `field` of FcsEntrySchema<Entry>::kFields of entry `index`; outside the list 32809
    // and the empty value.
    template <class Entry>
    std::string GetEntryText(std::int32_t index, std::size_t field);
    template <class Entry>
    double GetEntryReal(std::int32_t index, std::size_t field);
    template <class Entry>
    std::int32_t GetEntryInteger(std::int32_t index, std::size_t field);
    template <class Entry>
    void PutEntryText(std::int32_t index, std::size_t field, std::string_view value);
    template <class Entry>
    void PutEntryReal(std::int32_t index, std::size_t field, double value);
    template <class Entry>
    void PutEntryInteger(std::int32_t index, std::size_t field, std::int32_t value);

    // Members 72-76.
    platform::ComPtr<platform::IDispatch> GetBeamPathDispatch();
    platform::ComPtr<platform::IDispatch> GetSampleCarrierDispatch();
    std::int16_t Copy(const platform::ComPtr<platform::IDispatch>& source);
    std::int16_t SetBeamPath(const platform::ComPtr<platform::IDispatch>& beamPath);
    std::int16_t SetSampleCarrier(const platform::ComPtr<platform::IDispatch>& sampleCarrier);

    // ---- hardware operations: calls on the controller (fcs_measure_parameters_hardware.cpp)
    // Pass-through: the controller's answer, or the result given without a controller (0 or
    // FALSE; those marked "28791" report "No connection to hardware !" as well).
    std::int16_t IsMeasureRunning();
    bool StopMeasure();
    std::int32_t GetCorrelationBufferSize();
    std::int16_t SetCountRateBuffer(std::int32_t channels, std::int32_t positions,
                                    std::int32_t repeatCount, std::int32_t size,
                                    std::string_view timeFile, std::string_view valueFile,
                                    std::string_view usageFile);
    std::int16_t SetCountRateHistogramBuffer(std::int32_t channels, std::int32_t positions,
                                             std::int32_t repeatCount, std::int32_t size,
                                             std::string_view timeFile, std::string_view valueFile,
                                             std::string_view usageFile);
    std::int16_t SetPulseDensityHistogramBuffer(std::int32_t channels, std::int32_t positions,
                                                std::int32_t repeatCount, std::int32_t size,
                                                std::string_view timeFile,
                                                std::string_view valueFile,
                                                std::string_view usageFile);
    std::int16_t SetCorrelationBuffer(std::int32_t correlations, std::int32_t positions,
                                      std::int32_t repeatCount, std::int32_t size,
                                      std::string_view timeFile, std::string_view valueFile,
                                      std::string_view usageFile);
    bool SetRawDataSaveParams(std::int32_t files, std::string_view baseFileName,
                              std::string_view directory);
    bool MoveDuringMeasure(bool move, std::int32_t speedIndex, double distance, bool moveInY);
    std::int16_t IsStageOrFocusBusy();
    std::int16_t IsStageInitialized();
    std::int16_t IsFocusInitialized();
    std::int16_t StartInitializeStage();
    std::int16_t StartInitializeFocus();
    std::int16_t GetCurrentStagePosition(double& x, double& y);   // 28791
    std::int16_t MoveStageToPosition(double x, double y);         // 28791
    std::int16_t UnlockStageDrives(bool unlock);                  // 28791
    std::int16_t IsStageBusy();                                   // 28791
    double GetStageSpeed(std::int32_t index);                     // 28791, -1.0
    std::int16_t GetCurrentFocusPosition(double& z);              // 28791
    std::int16_t MoveFocusToPosition(double z);                   // 28791
    std::int16_t FocusToWorkPosition();                           // 28791
    std::int16_t FocusToLoadPosition();                           // 28791
    std::int16_t IsFocusBusy();                                   // 28791
    std::int16_t SwitchCameraMirror(std::int16_t cameraPosition); // 28791
    // The controller's system state is the correlation unit's (2); 28791.
    bool IsCorrelationSystemState();

    // A start over all positions: FALSE without a controller; a hardware fault shows 32888 and
    // starts nothing; the drives are initialised first when needed.
    bool StartMeasure();
    // The same for one position; FALSE, without a message, when the method has no sample
    // carrier.
    bool StartMeasureOnePosition(std::int32_t position);
    bool MoveToMeasurePosition(std::int32_t position);
    // The stage (always) and the focus (unless the carrier's NumberSamplePositions is negative)
    // must be initialised; the drives that are not are initialised under the stage-and-focus
    // warning, after which both initialisations are aborted whatever the outcome. TRUE when
    // none was needed or the user continued.
    bool EnsureDrivesInitialized();
    // The same for the drives asked for.
    bool CheckStageInitialization(bool stage, bool focus);
    // The controller's DisableLighting, then the mouse input waiting for the calling thread's
    // windows is dropped; 28791 and FALSE without a controller.
    std::int16_t DisableLighting(bool disable);
    // Polls every 100 ms, with the windows kept responsive, for at most `timeoutMs`; TRUE as soon
    // as the pinhole adjustment no longer runs; 28791 and FALSE without a controller.
    bool WaitForPinholeAdjustEnd(std::int32_t timeoutMs);
    // Stopped: not running and in the ready state. Sends StopMeasure once unless stopped, then
    // polls as above; TRUE once stopped, FALSE at the time-out; 28791 and FALSE without a
    // controller.
    bool StopMeasureAndWait(std::int32_t timeoutMs);
    // Asks `done` every 100 ms, pausing through the hardware UI in between, until it holds or
    // `timeoutMs` has passed on the tick clock; its last answer.
    bool WaitFor(std::int32_t timeoutMs, const std::function<bool()>& done);
    // The tick clock of the waits (the system's by default).
    void SetTickClock(platform::Clock& clock) { m_ticks = &clock; }

protected:
    const platform::DispatchMap& MemberTable() const override { return dispatchMap(); }

private:
    template <class Entry>
    CFcsElementArray<Entry>& EntriesOf() {
        if constexpr (std::is_same_v<Entry, CFcsCorrelationEntry>)
            return m_correlations;
        else if constexpr (std::is_same_v<Entry, CFcsLaserEntry>)
            return m_lasers;
        else if constexpr (std::is_same_v<Entry, CFcsPinholeDiameterEntry>)
            return m_pinholeDiameters;
        else
            return m_attenuatorPowers;
    }
    // LoadDetails, then entry `index`; null (reported as 32809) outside the list.
    template <class Entry>
    Entry* EntryAt(std::int32_t index);
    template <class Entry>
    void AfterEntryPut(std::int32_t index, const FcsEntryField<Entry>& field,
                       const platform::Variant& value);
    template <class Entry>
    bool CopyList(const CFcsElementArray<Entry>& from);
    // The setting's value as the controller takes it (a flag as -1 or 0).
    platform::Variant ControllerValue(const FcsMethodSetting& setting) const;
    void SendSetting(const CMavikFcsControllerDriver& controller,
                     const FcsMethodSetting& setting) const;
    void ReleaseBeamPath();
    void ReleaseSampleCarrier();
    // The detail tables: list i in load order (lasers, correlations, pinholes, attenuators).
    void CloseDetailTables();
    bool IsDetailLoaded(std::size_t list) const { return m_detailLoaded[list]; }
    template <class Entry>
    void LoadDetailList(const CMavikFcsControllerDriver& controller);
    // The field of entry `index` into its row, when the list stands for detail rows.
    template <class Entry>
    void WriteEntryColumn(std::int32_t index, const FcsEntryField<Entry>& field);
    void WriteMethodRow(const char* beamPathName);
    template <class Entry>
    void WriteDetailRows(bool existed, const std::function<bool(const Entry&)>& keep);
    IFcsHardwareUi& HardwareUi() const;

    platform::ComPtr<CFcsBeamPath> m_beamPath;           // null until first use
    platform::ComPtr<CFcsSampleCarrier> m_sampleCarrier; // null until first use
    IFcsMeasureControl* m_control = nullptr;             // not owned
    CFcsDevice* m_device = nullptr;                      // not owned; the control's
    platform::Clock* m_ticks = &platform::systemClock();
    FcsMethodValues m_values;
    std::int32_t m_sizeCountRate = kDefaultBufferSize;
    std::int32_t m_sizeCrHistogram = kDefaultBufferSize;
    std::int32_t m_sizePdHistogram = kDefaultBufferSize;
    CFcsElementArray<CFcsLaserEntry> m_lasers;
    CFcsElementArray<CFcsCorrelationEntry> m_correlations;
    CFcsElementArray<CFcsPinholeDiameterEntry> m_pinholeDiameters;
    CFcsElementArray<CFcsAttenuatorPowerEntry> m_attenuatorPowers;
    // Open on the current method's rows while a list is loaded from them.
    std::array<CDaoRecordAccess, kFcsMethodDetailLists> m_detailRows;
    std::array<bool, kFcsMethodDetailLists> m_detailLoaded{};
};

} // namespace ostra
