// The module `tool`: the command line's modes and the shared database connection.
#include <tools/filter/tool.h>

#include <tools/filter/run_time_error.h>

namespace filterdb {

ProgramMode ModeOfCommandLine(const std::string& commandLine) {
    if (commandLine.empty())
        return ProgramMode::User;
    if (commandLine == "/S" || commandLine == "/s")
        return ProgramMode::Maintenance;
    return ProgramMode::Invalid;
}

platform::Database& Tool::Database() {
    if (!ConfigDatabase || !ConfigDatabase->isOpen())
        throw RunTimeError(91, "Object variable or With block variable not set");
    return *ConfigDatabase;
}

void Tool::CloseDatabase() {
    if (ConfigDatabase)
        ConfigDatabase->close();
    ConfigDatabase.reset();
}

} // namespace filterdb
