// The configuration window's model on the fake track server (track_server_shell.h): ServerFixture
// holds the server and the shell; ModelFixture adds the model with a recorder of its drawing
// steps.
#pragma once

#include <user-interface/configuration/beam_path_control_model.h>
#include <user-interface/configuration/tests/track_server_shell.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kyr710::test_support {

class ServerFixture : public testing::Test, public TrackServerShell {
protected:
    int Beeps() const {
        return static_cast<int>(std::count(ui.shown.begin(), ui.shown.end(), "beep"));
    }
};

class ModelFixture : public ServerFixture {
protected:
    // Load and the first mode, as the window opens.
    void Open() {
        model.Load();
        model.Opened();
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const TrackRow& row : model.TrackRows())
            names.push_back(row.name);
        return names;
    }
    std::vector<bool> RowsActive() const {
        std::vector<bool> active;
        for (const TrackRow& row : model.TrackRows())
            active.push_back(row.active);
        return active;
    }
    // The server reports a property change of its own.
    void ServerEvent(const std::string& name) { model.Update({33, name, 1, Variant()}); }

    DrawingLog drawing;
    BeamPathControlModel model{state, shellTools, scanFkt, drawing};
};

} // namespace kyr710::test_support
