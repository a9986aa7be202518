// One filter, beam splitter, mirror or plate on a filter wheel, read from its row of
// "Mavik Filters".
#pragma once

#include <hardware-control/devices/filter_set/filter_optics.h>

#include <hardware-control/core/kyr_object.h>

#include <cstdint>
#include <string>

namespace mavik {

class CFilterRevolver;

// The data never change after the filter was read; the wheel rebuilds its filters instead and
// detaches the old ones, so that a filter a client kept answers bIsActive with FALSE.
class CFilterOle : public CKyrObject {
public:
    static constexpr const char* kTable = "Mavik Filters";

    // Reads the current row of the shared recordset.
    explicit CFilterOle(CFilterRevolver* wheel);
    static const platform::DispatchMap& dispatchMap();

    virtual std::int32_t GetLogicalPosition() { return m_logical; }
    virtual std::int32_t GetPhysicalPosition() { return m_physical; }
    virtual std::int32_t GetCenterWavelength() { return m_center; }
    virtual std::int32_t GetLowerWavelength() { return m_lower; }
    virtual std::int32_t GetUpperWavelength() { return m_upper; }
    virtual double GetAverageTransmission() { return m_transmission; }
    virtual std::string GetFilterType() { return m_type; }

    const std::string& GetWheelName() const { return m_wheelName; }
    filter_optics::FilterData Data() const;
    bool IsActive() const;
    void Detach() { m_wheel = nullptr; }

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }

private:
    CFilterRevolver* m_wheel;
    std::string m_wheelName;
    std::int32_t m_logical = 0;
    std::int32_t m_physical = 0;
    std::int32_t m_center = 0;
    double m_transmission = 1.0;
    std::int32_t m_lower = 0;
    std::int32_t m_upper = 0;
    std::string m_orderNumber;
    std::string m_type;
};

} // namespace mavik
