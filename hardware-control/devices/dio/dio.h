// A digital port of "Mavik DIOs": a value range, a read/write mode and a cached value.
#pragma once

#include <hardware-control/devices/dio/dio_ole.h>

#include <platform/automation/unknown.h>

#include <cstdint>

namespace mavik {

class CCmdDIO;

// One row of "Mavik DIOs".
//
// Invariants:
//  1. The cached value follows every write (also a failed one) and every read that delivered
//     a value; bit writes keep it to 16 bits.
//  2. The last value written is what WriteValue last handed on, -1 before the first write.
//
// Threads: the port state is guarded by the item lock; Init and Reboot run on the
// user-interface thread.
class CDIO : public CDIOOle {
public:
    // Bits of the "Read Write" column.
    enum Mode : std::int32_t { kNone = 0, kRead = 1, kWrite = 2, kReadWrite = 3 };

    CDIO();
    ~CDIO() override;

    void ReadFieldsData() override;
    bool Init() override;
    bool Reboot() override { return RebootFromRow(); }

    std::int32_t ReadMaxValue() override { return m_maximum; }
    std::int32_t ReadMinValue() override { return m_minimum; }
    bool WriteValue(std::int32_t value) override;
    bool WriteBits(std::int32_t bits, std::int32_t mask) override;
    bool ReadValue(std::int32_t& value) override;
    std::int32_t GetDioValue() override;
    CCmdDIO* GetCommandSet() override { return m_commandSet.get(); }

    std::int32_t GetMode() const { return m_mode; }

private:
    void ReleaseCommandSet() override;
    bool CanRead() const { return (m_mode & kRead) != 0; }
    bool CanWrite() const { return (m_mode & kWrite) != 0; }

    std::int32_t m_groupAddress = 0;
    std::int32_t m_deviceAddress = 0;
    std::int32_t m_bits = 0;
    std::int32_t m_minimum = 0;
    std::int32_t m_maximum = 0;
    std::int32_t m_portValue = 0; // the row's "Output", then the cached value
    std::int32_t m_mode = kNone;
    std::int32_t m_lastWritten = -1;

    platform::ComPtr<CCmdDIO> m_commandSet;
};

} // namespace mavik
