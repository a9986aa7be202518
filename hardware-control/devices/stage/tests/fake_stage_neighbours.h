// The fine z drive and the focus drive as the stage sees them, for the stage tests: each
// records what it was asked and answers what the test set.
#pragma once

#include <hardware-control/devices/stage/stage_neighbours.h>

#include <hardware-control/core/kyr_object.h>

#include <functional>
#include <mutex>
#include <vector>

namespace mavik::stage_test {

class FakeFineZ : public CKyrObject, public IStageFineZ {
public:
    FakeFineZ() : CKyrObject("FakeFineZ") {}
    double lower = 0.0;
    double upper = 5.0;
    std::vector<double> nulls;
    std::vector<double> calibrations;
    bool GetZdrBorders(double& l, double& u) override {
        l = lower;
        u = upper;
        return true;
    }
    void SetStageNull(double x) override { nulls.push_back(x); }
    bool SetCalibrateFromStage(double x) override {
        std::lock_guard lock(m_mutex);
        calibrations.push_back(x);
        return x >= lower && x <= upper;
    }

private:
    std::mutex m_mutex;
};

class FakeFocus : public CKyrObject, public IStageFocus {
public:
    FakeFocus() : CKyrObject("FakeFocus") {}
    double userOffset = 0.0;
    double position = 0.0;
    std::int32_t workPositionAnswer = 0;
    bool answersWorkPosition = true;
    bool returnsToWork = true;
    std::vector<double> moves;
    // "load" and "work" in the order asked.
    std::vector<std::string> workPositions;
    std::function<void()> onLowered;

    double GetUserOffset() override { return userOffset; }
    double ReadPositionWithoutFineZ() override { return position; }
    bool MoveToPosCorr(double z) override {
        moves.push_back(z);
        return true;
    }
    bool GetFocWorkPos(std::int32_t& answer) override {
        answer = workPositionAnswer;
        return answersWorkPosition;
    }
    bool WorkPosition(bool work) override {
        workPositions.push_back(work ? "work" : "load");
        if (!work && onLowered)
            onLowered();
        return !work || returnsToWork;
    }
};

} // namespace mavik::stage_test
