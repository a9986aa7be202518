// CStoredStepSize: a step size the hardware program does not hold (the focus drive's z step,
// the stage's XY step): one value for the whole module, shared by every focus or stage object
// and the instrument dialogs, kept in the user's settings between runs.
//
// A helper that keeps one resets it to 10.0 when constructed and loads it on every attach that
// is given a hardware tree (0.0 when the settings hold no value); every accepted change is
// saved at once, as "%le" text.
#pragma once

#include <memory>

namespace kyr7vba {

class CTools;

class CStoredStepSize {
public:
    explicit constexpr CStoredStepSize(const char* valueName) : m_valueName(valueName) {}

    double Get() const { return m_value; }
    void Reset() { m_value = kInitial; }
    void Load();
    void Set(double value);

private:
    static constexpr double kInitial = 10.0;
    const char* m_valueName;
    double m_value = kInitial;
};

// The stored z step size of the focus drives and the XY step size of the stages.
CStoredStepSize& StoredZStepSize();
CStoredStepSize& StoredXYStepSize();

// The settings the step sizes live in: the user's registry below the server's settings root
// unless replaced (tests, or a root with settings of its own). Null restores the default.
void SetStepSizeSettings(std::shared_ptr<const CTools> tools);

} // namespace kyr7vba
