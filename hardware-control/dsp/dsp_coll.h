// The collection of the signal processors ("Mavik Dsps") and the operations every signal
// processor answers.
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace mavik {

// The family's own operations; on the collection object (and on CDspOle) each reports the
// misuse and answers 0, 0.0 or, for GetTotalPosPerLine, 1.
class CDspColl : public CKyrCollection {
public:
    static constexpr const char* kTable = "Mavik Dsps";

    virtual double SetScanSpeed(double lineRate);
    virtual double GetSampleObservationTime();
    virtual std::int32_t GetTotalPosPerLine();
    virtual bool IsBiDirectional();
    virtual bool SetBiDirShift(float x, float y);
    virtual bool TestCmd(std::int32_t type, std::int32_t value);
    virtual double _GetSystemLoad();
    virtual double _GetIQueueLoad();
    virtual double _GetOQueueLoad();
    virtual std::int32_t _GetUserADCValue();
    virtual bool SetUserDac(std::int32_t value);
    virtual double GetPossiblePixelClock(double requestedHz);
    virtual double GetBidirectionalShiftCorrectionX();
    virtual double GetBidirectionalShiftCorrectionY();
    virtual bool SetTriggerOutSpecific(std::int32_t index, float seconds);
    // The mean pixel value of the first channel over the last grab.
    virtual double GetMeanPixelValue();

    bool Reboot() override;

protected:
    explicit CDspColl(const char* className = "CDspColl");

    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType) override;
};

} // namespace mavik
