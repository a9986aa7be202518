// CKyrMavik: the root's binding of the hardware control program: its document (IMavik), its
// hardware tree (IHardware) and one binding helper per device kind. The system link only reads
// the system facts of the configured instrument (ConnectSystem); the hardware link binds every
// helper to the tree that the data server booted at login (Attach).
//
// A wrapper that holds no object answers every call with zero, so a link that failed to bind
// leaves its helpers unbound and their members quietly at their defaults.
#pragma once

#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/kyr_base.h>
#include <automation/object-model/connections/mavik_system.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <cstdint>

namespace kyr7vba {

inline constexpr const char* kMavikDocumentProgId = "MAVIK.DOCUMENT";
// IMavik bBootAll: only the configuration database and the system information.
inline constexpr std::int32_t kBootSystemInformation = 3;

class CKyrMavik : public CKyrBase {
public:
    CKyrMavik() { Reset(); }
    ~CKyrMavik() override { Release(); }

    void Reset() override;

    // Opens the hardware control program, boots only its system information and binds it.
    // Marks the link bound whatever the outcome; the result says whether the facts can be read.
    bool ConnectSystem();
    // Binds the tree of the program the data server holds. True also when the data server has
    // none (the helpers stay unbound). The scan controller is bound only on an instrument with
    // a scanning unit.
    bool Attach(const CDispatchDriver<OstraFace>* ostra, bool hasScanningUnit);
    void Release();

    std::int16_t GetSystemState(std::int32_t& state, std::int32_t& kind) const;
    std::int16_t SetSystemState(std::int32_t state) const;

    const CDispatchDriver<MavikFace>& Mavik() const { return m_mavik; }
    const CDispatchDriver<HardwareFace>& Hardware() const { return m_hardware; }

    CMavikFilterSets m_filterSets;
    CMavikObjectives m_objectives;
    CMavikAmplifiers m_amplifiers;
    CMavikIntegrators m_integrators;
    CMavikCollimators m_collimators;
    CMavikFocus m_focus;
    CMavikLamps m_lamps;
    CMavikLasers m_lasers;
    CMavikLaserLines m_laserLines;
    CMavikPinholes m_pinholes;
    CMavikPmts m_pmts;
    CMavikServos m_servos;
    CMavikShutters m_shutters;
    CMavikStage m_stage;
    CMavikScancontrol m_scanControl;
    CMavikSystem m_system;
    CMavikTriggers m_triggers;
    CMavikZdr m_zdr;
    CMavikAomDrv m_aomDrivers;
    CMavikScanner m_scanner;
    CMavikDSPs m_dsps;

private:
    CDispatchDriver<MavikFace> m_mavik;
    CDispatchDriver<HardwareFace> m_hardware;
};

} // namespace kyr7vba
