// A sample form with each of the program's in-house controls, for the widget tests, the look
// program under Xvfb and the benchmark: a textured form with a group header, a transparent
// label, value fields in both colour modes, the three lamps, a coloured list, a history list, a
// check list and a status bar.
#pragma once

#include <pinhole/program/controls/ui/cx_caption_box.h>
#include <pinhole/program/controls/ui/cx_check_list.h>
#include <pinhole/program/controls/ui/cx_color_list.h>
#include <pinhole/program/controls/ui/cx_form_view.h>
#include <pinhole/program/controls/ui/cx_stat_ctrl.h>
#include <pinhole/program/controls/ui/cx_status_bar.h>
#include <pinhole/program/controls/ui/cx_value_edit.h>

#include <QLabel>

#include <array>

namespace irisett::test_support {

struct SampleForm {
    SampleForm();

    CXFormView form;
    CXCaptionBox* caption = nullptr;
    QLabel* label = nullptr;
    CXValueEdit* red = nullptr;   // mode 0
    CXValueEdit* black = nullptr; // mode 1
    std::array<CXStatCtrl*, 3> lamps{};
    CXColorList* protocol = nullptr;
    CXColorList* history = nullptr;
    CXCheckList* beamPaths = nullptr;
    CXStatusBar* status = nullptr;
};

} // namespace irisett::test_support
