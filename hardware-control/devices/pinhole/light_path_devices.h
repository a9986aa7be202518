// What pinholes and collimators read of the objectives, filter wheels, laser lines and system
// that other families build: small roles their objects implement, found through the root by
// table and name at the moment of use.
#pragma once

#include <platform/automation/unknown.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavik {

class CKyrObject;

// An objective as the optical computations need it.
struct ObjectiveOptics {
    std::string name;        // "ID Available"
    std::string potentialId; // "ID Potential": the catalogue number
    double magnification = 0.0;
    double aperture = 0.0;
    double immersionRefraction = 0.0;
};

// An objective revolver of "Mavik ObjectivRevolvers".
class ILightPathRevolver {
public:
    virtual ~ILightPathRevolver() = default;
    // False when no objective stands in the beam.
    virtual bool CurrentObjective(ObjectiveOptics& objective) = 0;
    // The mounted objectives in list order; an entry whose data are missing is empty.
    virtual std::vector<std::optional<ObjectiveOptics>> Objectives() = 0;
};

// A filter as the optical computations need it; wavelengths in nm.
struct FilterOptics {
    std::string name; // "ID Potential"
    std::int32_t logicalPosition = 0;
    std::int32_t lowerWavelength = 0;
    std::int32_t centerWavelength = 0;
    std::int32_t upperWavelength = 0;
};

// A filter wheel or beam-splitter set of "Mavik Filtersets".
class ILightPathFilterSet {
public:
    virtual ~ILightPathFilterSet() = default;
    virtual bool ReadLogPosition(std::int32_t& position) = 0;
    // The filter of that name in the wheel; false when there is none.
    virtual bool FindFilter(const std::string& name, FilterOptics& filter) = 0;
    // The filter in the beam; false when there is none or the wheel cannot say.
    virtual bool CurrentFilter(FilterOptics& filter) = 0;
};

// The laser lines of the system ("Laserlines").
class ILightPathLaserLines {
public:
    virtual ~ILightPathLaserLines() = default;
    virtual std::int32_t GetLineCount() = 0;
    // Wavelength in nm, attenuation as transmission in percent, whether the line is switched on.
    virtual bool GetLineInfo(std::int32_t index, std::int32_t& wavelength, double& attenuation,
                             bool& on) = 0;
    virtual bool IsLaserOn(std::int32_t wavelength) = 0;
};

// A system information that knows the number of detection channels; the program's own is
// asked directly, a test's may implement this.
class ISystemChannelCount {
public:
    virtual ~ISystemChannelCount() = default;
    virtual std::int32_t GetChannels() const = 0;
};

// An object found through the root, held while it is used.
template <class Role>
struct FoundDevice {
    platform::ComPtr<CKyrObject> object;
    Role* role = nullptr;
    explicit operator bool() const { return role != nullptr; }
    Role* operator->() const { return role; }
};

// The object `name` of table `table` when it plays `Role`; empty otherwise.
CKyrObject* FindLightPathObject(std::string_view table, std::string_view name);
template <class Role>
FoundDevice<Role> FindLightPathDevice(std::string_view table, std::string_view name) {
    FoundDevice<Role> found;
    found.object = platform::ComPtr<CKyrObject>(FindLightPathObject(table, name));
    found.role = dynamic_cast<Role*>(found.object.get());
    if (!found.role)
        found.object = nullptr;
    return found;
}

// The objective revolver "OBJREV".
FoundDevice<ILightPathRevolver> FindObjectiveRevolver();
// The laser lines object of the current root.
FoundDevice<ILightPathLaserLines> FindLaserLines();
// The system's number of detection channels; 0 without a root or system information.
std::int32_t CurrentChannelCount();

} // namespace mavik
