// The guided-mode database as the method windows use it: moving to a method by its row or its
// ID, the selected method's ID, name, description and notes, and the database file's path. The
// program's goes to the automation server's IOstraGuidedModeDatabase by name; tests give a table.
// A failed call raises platform::DispatchException, as any late-bound call does.
#pragma once

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr710 {

struct MethodEntry {
    std::int32_t id = 0;
    std::string name;
};

class IMethodDatabase {
public:
    virtual ~IMethodDatabase() = default;
    // Every method in the database's order; leaves no selection. This one walks the rows
    // with MoveIndex.
    virtual std::vector<MethodEntry> ListMethods();
    // Select the method; false (no selection) when there is none.
    virtual bool MoveIndex(std::int32_t index) = 0;
    virtual bool MoveID(std::int32_t id) = 0;
    // Of the selected method.
    virtual std::int32_t IDRecording() = 0;
    virtual std::string RecordingName() = 0;
    virtual std::string Description() = 0;
    virtual std::string Notes() = 0;
    virtual std::string DatabaseName() = 0;
};

// Over the server's guided-mode database object (IKyr7.GuidedModeDatabase).
class LateMethodDatabase : public IMethodDatabase {
public:
    explicit LateMethodDatabase(platform::ComPtr<platform::IDispatch> database)
        : m_database(std::move(database)) {}

    bool MoveIndex(std::int32_t index) override;
    bool MoveID(std::int32_t id) override;
    std::int32_t IDRecording() override;
    std::string RecordingName() override;
    std::string Description() override;
    std::string Notes() override;
    std::string DatabaseName() override;

private:
    platform::ComPtr<platform::IDispatch> m_database;
};

} // namespace kyr710
