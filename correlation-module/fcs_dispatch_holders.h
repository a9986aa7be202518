// The lazy dispatch holders: each stands for the data server's current object of one kind and
// fetches it afresh on every call, so that a dialog never holds a stale method, beam path or
// carrier. A call on a holder resolves the live object through its parent (itself a holder or
// the connection, so that a chain such as the current method's beam path re-resolves every
// link), forwards the call unchanged and lets the live object go again.
//
// Without a live object a holder answers: GetIDsOfNames DISP_E_UNKNOWNNAME, Invoke S_OK with no
// result written (a wrapper then reads 0, "" or null), no type information.
//
// Invariants:
//   1. A holder never keeps a live object beyond one call.
//   2. A holder has no count of its own: its owner (the connection, or the holder that contains
//      it) destroys it; references taken on it keep nothing alive.
//   3. Parents are cleared before any driver of the connection lets its object go.
// User-interface thread only.
#pragma once

#include <correlation-module/fcs_faces.h>

#include <platform/automation/dispatch.h>

namespace fluctor {

class CFcsDataServerParent;

class CFcsDispatchHolder : public platform::IDispatch {
public:
    CFcsDispatchHolder() = default;
    ~CFcsDispatchHolder() override = default;

    // The live object with a reference the caller holds; null when the parent has none (or no
    // parent is set). A failed fetch is the server's error.
    virtual platform::Expected<platform::ComPtr<platform::IDispatch>> Resolve() const = 0;
    // Forgets the parents, and those of the holders it contains.
    virtual void ClearParents() = 0;

    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override;
    const platform::DispatchMap* GetTypeInfo() const override;

    // The holder as the wrapper of its kind calls it.
    template <class Face>
    CDispatchDriver<Face> Self() const {
        return CDispatchDriver<Face>(
            platform::ComPtr<platform::IDispatch>(const_cast<CFcsDispatchHolder*>(this)));
    }

protected:
    // Its owner destroys it.
    void onFinalRelease() override {}
};

// What the holders at the top of the tree fetch their objects from: the data server's session
// root, without a reference of its own.
class CFcsDataServerParent {
public:
    virtual ~CFcsDataServerParent() = default;
    virtual platform::IDispatch* GetOstraDispatch() const = 0;
};

class CFcsMethodDatabaseHolder;
class CFcsMeasureParametersHolder;

class CFcsBeamPathHolder final : public CFcsDispatchHolder {
public:
    CFcsBeamPathHolder(const CFcsMethodDatabaseHolder* database,
                       const CFcsMeasureParametersHolder* parameters)
        : m_database(database), m_parameters(parameters) {}
    platform::Expected<platform::ComPtr<platform::IDispatch>> Resolve() const override;
    void ClearParents() override { m_database = nullptr, m_parameters = nullptr; }
    COleFcsBeamPathDriver Driver() const { return Self<FcsBeamPathFace>(); }

private:
    const CFcsMethodDatabaseHolder* m_database;
    const CFcsMeasureParametersHolder* m_parameters;
};

class CFcsSampleCarrierHolder final : public CFcsDispatchHolder {
public:
    CFcsSampleCarrierHolder(const CFcsMethodDatabaseHolder* database,
                            const CFcsMeasureParametersHolder* parameters)
        : m_database(database), m_parameters(parameters) {}
    platform::Expected<platform::ComPtr<platform::IDispatch>> Resolve() const override;
    void ClearParents() override { m_database = nullptr, m_parameters = nullptr; }
    COleFcsSampleCarrierDriver Driver() const { return Self<FcsSampleCarrierFace>(); }

private:
    const CFcsMethodDatabaseHolder* m_database;
    const CFcsMeasureParametersHolder* m_parameters;
};

// A measurement-parameters holder contains the holders of their own carrier and beam path.
class CFcsMeasureParametersHolder final : public CFcsDispatchHolder {
public:
    CFcsMeasureParametersHolder(const CFcsMethodDatabaseHolder* database,
                                const CFcsDataServerParent* server)
        : m_database(database), m_server(server) {}
    platform::Expected<platform::ComPtr<platform::IDispatch>> Resolve() const override;
    void ClearParents() override;
    COleFcsMeasureParametersDriver Driver() const { return Self<FcsMeasureParametersFace>(); }

    CFcsSampleCarrierHolder& SampleCarrier() { return m_sampleCarrier; }
    CFcsBeamPathHolder& BeamPath() { return m_beamPath; }

private:
    const CFcsMethodDatabaseHolder* m_database;
    const CFcsDataServerParent* m_server;
    CFcsSampleCarrierHolder m_sampleCarrier{nullptr, this};
    CFcsBeamPathHolder m_beamPath{nullptr, this};
};

// The method database holder contains the holders of its current carrier, its current beam
// path and its current method's measurement parameters.
class CFcsMethodDatabaseHolder final : public CFcsDispatchHolder {
public:
    explicit CFcsMethodDatabaseHolder(const CFcsDataServerParent* server) : m_server(server) {}
    platform::Expected<platform::ComPtr<platform::IDispatch>> Resolve() const override;
    void ClearParents() override;
    COleFcsMethodDatabaseDriver Driver() const { return Self<FcsMethodDatabaseFace>(); }

    CFcsSampleCarrierHolder& SampleCarrier() { return m_sampleCarrier; }
    CFcsBeamPathHolder& BeamPath() { return m_beamPath; }
    CFcsMeasureParametersHolder& MeasureParameters() { return m_measureParameters; }

private:
    const CFcsDataServerParent* m_server;
    CFcsSampleCarrierHolder m_sampleCarrier{this, nullptr};
    CFcsBeamPathHolder m_beamPath{this, nullptr};
    CFcsMeasureParametersHolder m_measureParameters{this, nullptr};
};

class CFcsDeviceHolder final : public CFcsDispatchHolder {
public:
    explicit CFcsDeviceHolder(const CFcsDataServerParent* server) : m_server(server) {}
    platform::Expected<platform::ComPtr<platform::IDispatch>> Resolve() const override;
    void ClearParents() override { m_server = nullptr; }
    COleFcsDeviceDriver Driver() const { return Self<FcsDeviceFace>(); }

private:
    const CFcsDataServerParent* m_server;
};

} // namespace fluctor
