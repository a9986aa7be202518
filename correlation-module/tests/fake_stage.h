// A scripted stage, focus drive and camera mirror behind the data server's root for the module's
// tests: moves succeed at once unless a test makes them fail, reads answer the last position
// (or fail, or answer a value that is not a number), and every unlock, move and mirror switch
// is kept in order. Positions are metres, as the root speaks them.
#pragma once

#include <correlation-module/tests/fake_fcs_objects.h>

#include <data-server/interface/iostra_interface.h>

#include <utility>
#include <vector>

namespace fluctor::test_support {

struct FakeStage {
    using Variant = platform::Variant;
    using Ostra = ostra::IOstra;

    bool initialised = true;
    bool readFails = false;
    bool moveFails = false;
    bool focusReadFails = false;
    bool focusMoveFails = false;
    bool stageBusy = false;
    bool focusBusy = false;
    double x = 0.001, y = -0.002, z = 0.0015;
    std::vector<bool> unlocks; // the argument of every FcsUnlockStageDrives
    std::vector<std::pair<double, double>> moves;
    std::vector<double> focusMoves;
    std::vector<int> mirror;

    static Variant Bool(bool value) { return Variant(static_cast<std::int16_t>(value ? -1 : 0)); }

    void Install(FakeObject& ostra) {
        ostra.methods[Ostra::FcsCheckStageInitialization.id] = [this](std::span<Variant>) {
            return Bool(initialised);
        };
        ostra.methods[Ostra::FcsGetCurrentStagePosition.id] = [this](std::span<Variant> args) {
            if (readFails)
                return Bool(false);
            args[0].deref() = Variant(x);
            args[1].deref() = Variant(y);
            return Bool(true);
        };
        ostra.methods[Ostra::FcsMoveStageToPosition.id] = [this](std::span<Variant> args) {
            moves.emplace_back(args[0].deref().toR8().valueOr(-1),
                               args[1].deref().toR8().valueOr(-1));
            if (moveFails)
                return Bool(false);
            x = moves.back().first;
            y = moves.back().second;
            return Bool(true);
        };
        ostra.methods[Ostra::FcsUnlockStageDrives.id] = [this](std::span<Variant> args) {
            unlocks.push_back(args[0].deref().toI4().valueOr(0) != 0);
            return Bool(true);
        };
        ostra.methods[Ostra::FcsIsStageBusy.id] = [this](std::span<Variant>) {
            return Bool(stageBusy);
        };
        ostra.methods[Ostra::FcsGetCurrentFocusPosition.id] = [this](std::span<Variant> args) {
            if (focusReadFails)
                return Bool(false);
            args[0].deref() = Variant(z);
            return Bool(true);
        };
        ostra.methods[Ostra::FcsMoveFocusToPosition.id] = [this](std::span<Variant> args) {
            focusMoves.push_back(args[0].deref().toR8().valueOr(-1));
            if (focusMoveFails)
                return Bool(false);
            z = focusMoves.back();
            return Bool(true);
        };
        ostra.methods[Ostra::FcsIsFocusBusy.id] = [this](std::span<Variant>) {
            return Bool(focusBusy);
        };
        ostra.methods[Ostra::FcsSwitchCameraMirror.id] = [this](std::span<Variant> args) {
            mirror.push_back(args[0].deref().toI4().valueOr(-1));
            return Bool(true);
        };
        ostra.methods[Ostra::FcsFocusToWorkPosition.id] = [](std::span<Variant>) {
            return Bool(true);
        };
        ostra.methods[Ostra::FcsFocusToLoadPosition.id] = [](std::span<Variant>) {
            return Bool(true);
        };
    }
};

} // namespace fluctor::test_support
