// CFcsMethodDatabase: the automation object FcsMethodDatabase (IID_IOleFcsMethodDatabase), the
// clients' way into the correlation method database. It opens the database file (making it
// from the schema and the delivered content when there is none) and offers three navigators,
// one per table, each a method object bound to its table and standing on a current record: the
// methods (CFcsMeasureParameters over "FcsMethods"), the sample carriers (CFcsSampleCarrier) and
// the beam paths (CFcsBeamPath). It answers which methods use the current beam path and saves
// given measurement settings as a method.
//
// States: closed --first member (Open)--> open --CloseAndRelease / destruction--> closed. A
// failed open leaves it closed and the next member tries again. Each navigator is made on
// first use and kept until CloseAndRelease.
// Invariants:
//  1. The navigators share this object's one database connection and point back to it while
//     they are its own; they are let go (pointers cleared, tables closed) before it goes.
//  2. A file that is not a method database of this schema is never opened for writing nor
//     replaced: the members fail with "Unable to open database." naming it.
//
// Lifetime: one per correlation control, which holds a counted reference until CloseAndRelease;
// clients add theirs. User-interface thread only; no lock.
#pragma once

#include <data-server/core/app_lock.h>
#include <data-server/correlation/model/fcs_beam_path.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/model/fcs_sample_carrier.h>
#include <data-server/database/dao_record_access.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/unknown.h>
#include <platform/base/oledate.h>

#include <cstdint>
#include <string>

namespace ostra {

// What the method database asks of the correlation control that owns it.
class IFcsMethodDatabaseOwner {
public:
    // The sample carrier of the current measurement settings; null when there is none.
    virtual CFcsSampleCarrier* GetCurrentSampleCarrier() = 0;

protected:
    ~IFcsMethodDatabaseOwner() = default;
};

class CFcsMethodDatabase final : public platform::DispatchObject<CFcsMethodDatabase>,
                                 public IFcsCarrierNavigator {
public:
    CFcsMethodDatabase();
    ~CFcsMethodDatabase() override;
    CFcsMethodDatabase(const CFcsMethodDatabase&) = delete;
    CFcsMethodDatabase& operator=(const CFcsMethodDatabase&) = delete;

    static const platform::DispatchMap& dispatchMap();

    void SetOwner(IFcsMethodDatabaseOwner* owner) { m_owner = owner; }

    // TRUE when open; else the file is made when missing, checked and opened. Failures are
    // reported and give FALSE.
    bool Open();
    bool IsOpen() const { return m_database.IsDatabaseOpen(); }
    bool EnsureMethodNavigator();
    bool EnsureSampleCarrierNavigator();
    bool EnsureBeamPathNavigator();
    // The given settings copied into the method navigator and saved as a method under their
    // name (asking before an existing method is replaced).
    bool SaveMeasureParameters(CFcsMeasureParameters* parameters);
    // The carriers in use: the owner's current one (when there is one), then that of the
    // method navigator's current method (when it has one); null beyond them.
    CFcsSampleCarrier* GetCarrierInUse(std::int32_t index) override;
    // Lets the navigators go, closes the database and gives up the owner's reference.
    void CloseAndRelease();
    // Whether methods use the navigator's current beam path. Before the database is open:
    // 32829 and `report`. With `report` the user is told which methods (32831 for one, 32830
    // for several).
    bool IsBeamPathUsed(bool report);
    // The names of the methods using the current beam path, one a line; empty when none, when
    // the database is not open or the beam path has no name.
    std::string ListMethodsUsingBeamPath();

    CDaoRecordAccess& GetDatabase() { return m_database; }
    CFcsMeasureParameters* MethodNavigator() const { return m_methods.get(); }
    CFcsSampleCarrier* SampleCarrierNavigator() const { return m_carriers.get(); }
    CFcsBeamPath* BeamPathNavigator() const { return m_beamPaths.get(); }

    // ---- automation members 1-32 ----
    bool MethodMoveIndex(std::int32_t index);
    bool MethodMove(const std::string& name);
    std::int32_t GetMethodCount();
    std::string GetMethodText(const platform::MemberInfo& setting);
    platform::OleDate MethodDateTime();
    std::string MethodBeamPathName();
    bool MethodAdd();
    bool MethodDelete();
    platform::ComPtr<platform::IDispatch> MethodMeasureParameters();
    bool SampleCarrierMoveIndex(std::int32_t index);
    bool SampleCarrierMove(const std::string& name);
    std::int32_t GetSampleCarrierCount();
    std::string SampleCarrierName();
    bool SampleCarrierAdd();
    bool SampleCarrierDelete();
    platform::ComPtr<platform::IDispatch> SampleCarrierParameters();
    bool BeamPathMoveIndex(std::int32_t index);
    bool BeamPathMove(const std::string& name);
    std::int32_t GetBeamPathCount();
    std::string BeamPathName();
    bool BeamPathAdd();
    bool BeamPathDelete();
    bool IsBeamPathInUse() { return IsBeamPathUsed(true); }
    std::string ListMethodsUsingTheBeamPath() { return ListMethodsUsingBeamPath(); }
    platform::ComPtr<platform::IDispatch> BeamPath();
    std::int32_t GetLastDatabaseError() const { return 0; }

private:
    // The method names of the rows using beam path `name`; false when the query fails.
    bool MethodsUsingBeamPath(const std::string& name, std::vector<std::string>& names);
    void ReleaseNavigators();

    CDaoRecordAccess m_database;
    platform::ComPtr<CFcsMeasureParameters> m_methods; // null until first use
    platform::ComPtr<CFcsSampleCarrier> m_carriers;    // null until first use
    platform::ComPtr<CFcsBeamPath> m_beamPaths;        // null until first use
    IFcsMethodDatabaseOwner* m_owner = nullptr;        // not owned
    CAppLock m_appLock;
};

} // namespace ostra
