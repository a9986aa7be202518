// The collection of the digital ports ("Mavik DIOs") and the operations every port answers.
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace mavik {

class CCmdDIO;

// The port operations; the collection object answers each with the misuse report.
class CDIOsColl : public CKyrCollection {
public:
    static constexpr const char* kTable = "Mavik DIOs";

    virtual std::int32_t ReadMaxValue();
    virtual std::int32_t ReadMinValue();
    virtual bool WriteValue(std::int32_t value);
    virtual bool WriteBits(std::int32_t bits, std::int32_t mask);
    virtual bool ReadValue(std::int32_t& value);
    virtual std::int32_t GetDioValue();
    virtual CCmdDIO* GetCommandSet();

protected:
    explicit CDIOsColl(const char* className = "CDIOsColl");

    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType) override;
};

} // namespace mavik
