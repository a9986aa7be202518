// A guided-mode database from a table of methods, for the tests of the method windows: moves
// select by row or by ID, and a database told to fail raises on every call, as a server that
// cannot be reached does.
#pragma once

#include <user-interface/guided/method_database.h>

#include <platform/automation/hresult.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr710::test_support {

struct TableMethod {
    std::int32_t id;
    std::string name;
    std::string description;
    std::string notes;
};

class TableMethodDatabase final : public IMethodDatabase {
public:
    explicit TableMethodDatabase(std::vector<TableMethod> methods = {})
        : methods(std::move(methods)) {}

    bool MoveIndex(std::int32_t index) override {
        Reachable();
        m_selected = index >= 0 && static_cast<std::size_t>(index) < methods.size()
                         ? &methods[static_cast<std::size_t>(index)]
                         : nullptr;
        return m_selected != nullptr;
    }
    bool MoveID(std::int32_t id) override {
        Reachable();
        m_selected = nullptr;
        for (TableMethod& method : methods)
            if (method.id == id)
                m_selected = &method;
        return m_selected != nullptr;
    }
    std::int32_t IDRecording() override { return Selected().id; }
    std::string RecordingName() override { return Selected().name; }
    std::string Description() override { return Selected().description; }
    std::string Notes() override { return Selected().notes; }
    std::string DatabaseName() override {
        Reachable();
        return path;
    }

    std::vector<TableMethod> methods;
    std::string path = "methods.gdb";
    bool failing = false;

private:
    void Reachable() const {
        if (failing)
            throw platform::DispatchException(platform::RPC_E_DISCONNECTED, "the database is gone");
    }
    TableMethod& Selected() const {
        Reachable();
        if (m_selected == nullptr)
            throw platform::DispatchException(platform::DISP_E_EXCEPTION, "no selection");
        return *m_selected;
    }
    TableMethod* m_selected = nullptr;
};

} // namespace kyr710::test_support
