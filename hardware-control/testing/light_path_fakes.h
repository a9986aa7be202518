// Stand-ins for the objective revolver, the filter wheels and the laser lines as the pinholes
// and collimators read them; a test files them with its root under their table and name.
#pragma once

#include <hardware-control/devices/pinhole/light_path_devices.h>
#include <hardware-control/testing/role_stubs.h>

#include <hardware-control/core/kyr_object.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mavik::test_support {

// Supplies light-path state that a test sets through public fields and the overrides read at each
// call, so a change shows at the next read. Each fake joins CKyrObject with a role stub, and
// whatever it does not override keeps the stub's inert answer. A lookup without a match returns
// false and leaves its output arguments untouched. Nothing is locked, so do not change the fields
// while another thread reads them.
class FakeRevolver : public CKyrObject, public ObjectiveRevolverStub {
public:
    std::optional<ObjectiveOptics> current;
    std::vector<std::optional<ObjectiveOptics>> mounted;

    bool CurrentObjective(ObjectiveOptics& objective) override {
        if (!current)
            return false;
        objective = *current;
        return true;
    }
    std::vector<std::optional<ObjectiveOptics>> Objectives() override { return mounted; }
};

// Filters by name; the current filter is the one at the wheel's logical position.
class FakeFilterSet : public CKyrObject, public FilterSetStub {
public:
    std::int32_t position = 1;
    std::map<std::string, FilterOptics> filters;

    void Add(const std::string& name, std::int32_t logicalPosition, std::int32_t lower = 0,
             std::int32_t upper = 0) {
        FilterOptics filter;
        filter.name = name;
        filter.logicalPosition = logicalPosition;
        filter.lowerWavelength = lower;
        filter.upperWavelength = upper;
        // Integer division rounds the centre down: 505 and 550 give 527.
        filter.centerWavelength = (lower + upper) / 2;
        // Adding a name again replaces the earlier filter.
        filters[name] = filter;
    }
    bool ReadLogPosition(std::int32_t& logicalPosition) override {
        logicalPosition = position;
        return true;
    }
    bool FindFilter(const std::string& name, FilterOptics& filter) override {
        auto found = filters.find(name);
        if (found == filters.end())
            return false;
        filter = found->second;
        return true;
    }
    bool CurrentFilter(FilterOptics& filter) override {
        // Goes through the map in name order, so if two filters share the position, the one whose
        // name sorts first wins.
        for (const auto& [name, candidate] : filters)
            if (candidate.logicalPosition == position) {
                filter = candidate;
                return true;
            }
        return false;
    }
};

// The two flags are independent: GetLineInfo reports `on` and IsLaserOn reports `laserOn`. A
// default line is off while its laser is on.
struct FakeLaserLine {
    std::int32_t wavelength = 0;
    double attenuation = 0.0;
    bool on = false;
    bool laserOn = true;
};

class FakeLaserLines : public CKyrObject, public LaserLinesStub {
public:
    std::vector<FakeLaserLine> lines;
    using LaserLinesStub::GetLineInfo;

    std::int32_t GetLineCount() override { return static_cast<std::int32_t>(lines.size()); }
    // Overrides the bool overload only. The using-declaration keeps the five-argument overload
    // visible, which this one would otherwise hide; that one still answers false.
    bool GetLineInfo(std::int32_t index, std::int32_t& wavelength, double& attenuation,
                     bool& on) override {
        // The qualified name bypasses virtual dispatch, so the bound is the size of `lines` even
        // if a derived fake overrides the count. With three lines, index 3 is refused.
        if (index < 0 || index >= FakeLaserLines::GetLineCount())
            return false;
        const FakeLaserLine& line = lines[static_cast<std::size_t>(index)];
        wavelength = line.wavelength;
        attenuation = line.attenuation;
        on = line.on;
        return true;
    }
    // The first line with this wavelength decides; an unknown wavelength counts as off.
    bool IsLaserOn(std::int32_t wavelength) override {
        for (const FakeLaserLine& line : lines)
            if (line.wavelength == wavelength)
                return line.laserOn;
        return false;
    }
};

} // namespace mavik::test_support
