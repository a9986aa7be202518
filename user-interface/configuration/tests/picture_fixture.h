// The configuration window's model with its drawing model and the headless laser-line panel, on
// the fake track server: three normal detectors (diagram elements 31 to 33), a monitor and a
// transmission detector, 12 bits per sample, and the filter sets a test fills.
#pragma once

#include <user-interface/configuration/beam_path_drawing_model.h>
#include <user-interface/configuration/tests/model_fixture.h>
#include <user-interface/scan/mavik_aom_model.h>

namespace kyr710::test_support {

class PictureFixture : public ServerFixture {
protected:
    static constexpr int kBase = 30;

    PictureFixture() { state.scan.bitsPerSample = 12; }

    // Load and the first mode, as the window opens.
    void Open() {
        model.Load();
        model.Opened();
    }
    const DiagramElement& Shown(DiagramPart part, int index) {
        return picture.Diagram().At(part, index);
    }
    // The SwitchDetectionChannel calls `track` received: channel, state, colour, bits.
    static std::vector<std::vector<std::int32_t>> Switches(const FakeTrack& track) {
        std::vector<std::vector<std::int32_t>> switches;
        for (const auto& call : track.callsTo())
            if (call.id == kyr7vba::IOstraTrack::SwitchDetectionChannel.id) {
                std::vector<std::int32_t> args;
                for (const Variant& arg : call.args)
                    args.push_back(arg.type() == platform::VarType::Bool
                                       ? (arg.toBool().valueOr(false) ? 1 : 0)
                                       : arg.toI4().valueOr(-99));
                switches.push_back(args);
            }
        return switches;
    }

    MavikAomModel panel{state};
    // The two models hold each other; neither uses the other while it is made.
    BeamPathDrawingModel picture{state, shellTools, scanFkt, model, panel};
    BeamPathControlModel model{state, shellTools, scanFkt, picture};
};

} // namespace kyr710::test_support
