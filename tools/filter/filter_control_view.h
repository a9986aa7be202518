// What the start form FilterControlForm shows, control by control: the presenter holds it and
// changes it, the window draws it. Places and sizes are twips.
#pragma once

#include <tools/filter/combo_routines.h>
#include <tools/filter/selectors.h>

#include <array>
#include <string>

namespace filterdb {

struct ControlState {
    bool enabled = true;
    bool visible = true;
};

struct CaptionState : ControlState {
    std::string caption;
};

// A radio of the control pack: selected or not.
struct RadioState : CaptionState {
    bool value = false;
};

struct FrameState {
    bool visible = true;
    int left = 0;
    int top = 0;
};

// One position row: the frame FrmObjective(r) with LbPosition(r), CmbFilter(r) (the filter's
// "ID Potential") and CmbIDPotential(r) (its "Halmo Code No"), the two lists in step.
struct PositionRow {
    bool visible = true;
    ComboList filter;
    ComboList code;
    // A person chose in this row since it was last filled.
    bool chosen = false;
};

// The form's design: where things are before the program moves them.
namespace design {
inline constexpr int kFormWidth = 7240;
inline constexpr int kFormHeight = 10305;
inline constexpr int kFrameLeft = 480;
inline constexpr int kFrameTop = 1320;
inline constexpr int kFrameWidth = 6075;
inline constexpr int kFrameHeight = 8055;
} // namespace design

inline constexpr const char* kFormCaption = "Emission Filter & Beam Splitter Control";
inline constexpr const char* kFormName = "FilterControlForm";
inline constexpr const char* kDesignDatabaseCaption =
    "C:\\Kyr710\\Database\\System_Configurations.mdb";

struct FilterControlView {
    FilterControlView();

    std::string database = kDesignDatabaseCaption; // the label Database
    CaptionState browse;
    CaptionState close;
    CaptionState cmdFile; // "ExcelFile"
    std::array<RadioState, kModeCount> rbMode;
    std::array<FrameState, kModeCount> modeFrame;
    std::array<RadioState, kSelectorCount> cmdNr;
    std::array<CaptionState, kModeCount> cmdEdit;
    std::array<CaptionState, kModeCount> cmdStore;
    // The grey labels: Config(0) in the emission-filter frame, Config(1) in the beam-splitter
    // frame, Stativ in the stand frame.
    std::array<CaptionState, 2> config;
    CaptionState stativ;
    std::array<PositionRow, kRowCount> rows;
    int width = design::kFormWidth;
    int height = design::kFormHeight;
};

} // namespace filterdb
