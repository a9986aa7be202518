// CFcsDataServer: the module's connection to the data server, built by the document from the
// automation server's root. It owns the references to the data server's session root and to the
// root, the tree of lazy holders (the method database with its current carrier, beam path and
// method parameters; the current measurement parameters with their carrier and beam path; the
// correlation device), the list of open dialogs that system and module events are broadcast
// to, and the operations several dialogs share.
//
// A wrapper call whose server fails throws platform::DispatchException; this layer catches
// nothing, so the member of the document that called reports it.
//
// Invariants:
//   1. The dialog list keeps registration order and holds each dialog once; it owns none.
//   2. On destruction every holder loses its parents before any reference is let go.
// User-interface thread only.
#pragma once

#include <correlation-module/carrier_map.h>
#include <correlation-module/fcs_dispatch_holders.h>
#include <correlation-module/fcs_faces.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fluctor {

class IFcsModuleDialog;

class CFcsDataServer : public CFcsDataServerParent {
public:
    // Takes over the reference to `ostra`; adds one of its own to `kyr`.
    CFcsDataServer(platform::ComPtr<platform::IDispatch> ostra,
                   platform::ComPtr<platform::IDispatch> kyr);
    ~CFcsDataServer() override;
    CFcsDataServer(const CFcsDataServer&) = delete;
    CFcsDataServer& operator=(const CFcsDataServer&) = delete;

    // The session root, without a reference of its own.
    platform::IDispatch* GetOstraDispatch() const override { return m_ostra.GetDispatch().get(); }
    const COstraDriver& Ostra() const { return m_ostra; }

    CFcsMethodDatabaseHolder& MethodDatabase() { return m_methodDatabase; }
    CFcsMeasureParametersHolder& MeasureParameters() { return m_measureParameters; }
    CFcsDeviceHolder& Device() { return m_device; }

    // ---- the dialogs ----
    // True when the dialog is in the list (also when it was already); false when the list
    // cannot grow.
    bool RegisterDialog(IFcsModuleDialog* dialog);
    void UnregisterDialog(IFcsModuleDialog* dialog);
    std::size_t DialogCount() const { return m_dialogs.size(); }
    // Every registered dialog whose window exists, in registration order; one that registers
    // during the walk is reached too.
    void BroadcastEvent(std::int32_t event, const platform::Variant* value);
    void BroadcastPropertyEvent(std::int32_t event, const std::string& objectName,
                                std::int32_t property, const platform::Variant* value);

    // ---- selections into the current measurement parameters ----
    bool LoadMethod(const std::string& name);
    bool SelectBeamPath(const std::string& name);
    bool SelectSampleCarrier(const std::string& name);

    // ---- checks ----
    // An adjustment date, and every used detector (one with a filter) at positive pinhole
    // positions.
    bool IsBeamPathAdjusted(const CFcsBeamPathHolder& beamPath) const;
    // An expected position of 0 or less is not compared.
    static bool BeamPathCollimatorsMatch(const CFcsBeamPathHolder& beamPath, std::int32_t visible,
                                         std::int32_t ultraviolet);
    // The database's current beam path against the device's default collimator positions; a
    // device without a collimator expects position 0.
    bool IsCollimatorCurrent();
    // The device's default positions of its visible and ultraviolet collimators; 0 for one it
    // does not have.
    void CollimatorDefaults(std::int32_t& visible, std::int32_t& ultraviolet);
    static bool IsCarrierOrientated(const CFcsSampleCarrierHolder& carrier);
    // The carrier's grid and reference as the database holds them (metres).
    static CarrierGeometry ReadCarrierGeometry(const CFcsSampleCarrierHolder& carrier);
    // The first attenuator power whose wavelength equals `wavelength` exactly; -1 for none.
    static std::int32_t FindAttenuatorPower(const CFcsMeasureParametersHolder& parameters,
                                            double wavelength);

    // ---- the sample distribution: one 32-bit integer per chamber, non-zero when measured ----
    // Nothing when the carrier's value is not a byte array of whole integers based at 0.
    static std::optional<std::vector<std::uint8_t>>
    ReadSampleDistribution(const CFcsSampleCarrierHolder& carrier);
    static bool WriteSampleDistribution(const CFcsSampleCarrierHolder& carrier,
                                        std::span<const std::int32_t> chambers);

    // ---- the count-rate displays of channels 0 and 1 ----
    int GetCountRateDisplayMask() const;
    void SetCountRateDisplayMask(int mask, bool activate) const;
    void HideCountRateDisplays() const;

private:
    COstraDriver m_ostra;
    CDispatchDriver<Kyr7Face> m_kyr;
    std::vector<IFcsModuleDialog*> m_dialogs;
    CFcsMethodDatabaseHolder m_methodDatabase{this};
    CFcsMeasureParametersHolder m_measureParameters{nullptr, this};
    CFcsDeviceHolder m_device{this};
};

} // namespace fluctor
