// The automation face of the objective catalogue, IPotentialObjOle, which the collection
// object and every entry serve. Its type library lists no members: clients call them by name.
#pragma once

#include <hardware-control/devices/objective/potential_obj_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

class CPotentialObjOle : public CPotentialObjColl {
public:
    CPotentialObjOle();
    static const platform::DispatchMap& dispatchMap();

protected:
    using CPotentialObjColl::CPotentialObjColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

// One catalogue entry; its name is its catalogue number.
class CPotentialObjective : public CPotentialObjOle {
public:
    static constexpr const char* kIdPotential = "ID Potential";

    // Reads the current row of the shared recordset.
    explicit CPotentialObjective(std::shared_ptr<CatalogueOwner> owner);

    bool Init() override { return true; }

    std::string ReadSummary() override { return m_summary; }
    double ReadMagnification() override { return m_magnification; }
    double ReadAperture() override { return m_aperture; }
    double ReadImmersionRefraction() override { return m_immersionRefraction; }
    double ReadMaximumFreeWorkingDistance() override { return m_freeWorkingDistance; }
    std::int32_t ReadUVFitness() override { return m_uvFitness; }
    std::int32_t ReadScanFitness() override { return m_scanFitness; }
    bool ReadCustomerAdded() override { return m_customerAdded; }
    std::string ReadProducer() override { return m_producer; }

    bool WriteMagnification(double value) override;
    bool WriteAperture(double value) override;
    bool WriteImmersionRefraction(double value) override;
    bool WriteMaximumFreeWorkingDistance(double value) override;
    bool WriteUVFitness(std::int32_t value) override;
    bool WriteScanFitness(std::int32_t value) override;
    bool WriteCustomerAdded(bool value) override;
    bool WriteSummary(const std::string& value) override;
    bool WriteProducer(const std::string& value) override;

private:
    // Finds the entry's row, writes the column and then the field; false without a row.
    template <class T>
    bool writeColumn(const char* column, const T& value, T& field);

    double m_magnification = 0.0;
    double m_aperture = 0.0;
    double m_immersionRefraction = 0.0;
    std::string m_producer;
    double m_freeWorkingDistance = 0.0;
    std::int32_t m_uvFitness = 0;
    std::int32_t m_scanFitness = 0;
    bool m_customerAdded = false;
};

} // namespace mavik
