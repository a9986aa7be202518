// The version number of the configuration database, as the system information reads it.
#pragma once

namespace mavik {

class ISystemInformation;

// A system information that knows the database version; the program's CSystemInfo is asked
// directly, a system information of a test may implement this.
class IDatabaseVersion {
public:
    virtual ~IDatabaseVersion() = default;
    virtual double GetDbVersionNumber() const = 0;
};

// The current root's database version; false without a root or system information.
bool CurrentDatabaseVersion(double& version);

} // namespace mavik
