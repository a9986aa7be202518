// Setupvet's dialog descriptions, in dialog units.
#include <tools/install-check/ui/dialog_templates.h>

#include <platform/ui/dialog_template.h>

namespace setupvet {

namespace {

using platform::DialogItem;
using platform::DialogTemplate;
using platform::kButtonClass;
using platform::kEditClass;
using platform::kStaticClass;

// Describes Setupvet's main, about, usage and help dialogs as data and registers each under its
// template id. registerSetupvetTemplates builds them one after another from item() calls, which
// give the class, text, id, place, size and style of each control. Controls with an id from
// control_id can be addressed by name elsewhere, while fixed labels have -1 or a plain number. The
// registration is done once, and later calls return at once.
constexpr std::uint32_t kVisible = platform::WS_CHILD | platform::WS_VISIBLE;
// For the edit fields and buttons, which the keyboard must reach; labels, icons and the group box
// take kVisible alone.
constexpr std::uint32_t kTab = kVisible | platform::WS_TABSTOP;
// Static items that show the program's icons: their windows are filled by the dialogs.
constexpr int kProgramIcon = 129;
// Used by the usage dialog alone; the about and help dialogs share kProgramIcon.
constexpr int kUsageIcon = 132;

// Fills the last two fields of DialogItem, 0 and empty, which are the same for each control here.
// The values go in by position, so they must keep the order of its members; swapped coordinates
// would still compile.
DialogItem item(const char* windowClass, const char* title, int id, int x, int y, int cx, int cy,
                std::uint32_t style) {
    return DialogItem{windowClass, title, id, x, y, cx, cy, style, 0, {}};
}

} // namespace

void registerSetupvetTemplates() {
    // A plain flag without a lock, so calls must not come from several threads at once.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;

    DialogTemplate main;
    main.cx = 392;
    main.cy = 254;
    main.title = "Check Installation";
    // The order of the items is the tab order of a dialog template, so Save comes last although it
    // stands at the far left. The check boxes, x 301 to 378 and y 31 to 61, lie inside their group
    // box, x 293 to 385 and y 13 to 72; moving one means moving the other. Close, not Run, is the
    // default button.
    main.items = {
        item(kStaticClass, "Source File (will be taken as a basis for the check):", -1, 7, 13, 197,
             8, kVisible),
        item(kEditClass, "", control_id::source, 7, 23, 216, 14, kTab),
        item(kButtonClass, "Browse", control_id::browseSource, 230, 23, 50, 14, kTab),
        item(kStaticClass, "Target File (for saving the report listed below):", -1, 7, 47, 196, 8,
             kVisible),
        item(kEditClass, "", control_id::reportFile, 7, 57, 216, 14, kTab),
        item(kButtonClass, "Browse", control_id::browseReport, 230, 57, 50, 14, kTab),
        item(kButtonClass, "Check for:", -1, 293, 13, 92, 59, kVisible | platform::BS_GROUPBOX),
        item(kButtonClass, "File version", control_id::checkVersions, 301, 31, 77, 10,
             kTab | platform::BS_AUTOCHECKBOX),
        item(kButtonClass, "File size", control_id::checkSizes, 301, 51, 77, 10,
             kTab | platform::BS_AUTOCHECKBOX),
        item(kEditClass, "", control_id::report, 7, 81, 378, 143,
             kTab | platform::ES_MULTILINE | platform::ES_AUTOVSCROLL),
        item(kButtonClass, "Run", control_id::run, 160, 235, 67, 14, kTab),
        item(kButtonClass, "Close", control_id::close, 318, 233, 67, 14,
             kTab | platform::BS_DEFPUSHBUTTON),
        item(kButtonClass, "Save", control_id::save, 10, 235, 67, 14, kTab),
    };
    platform::registerDialogTemplate(template_id::main, main);

    DialogTemplate about;
    about.cx = 217;
    about.cy = 76;
    about.title = "About Setupvet";
    // The version and the date have ids of their own, apart from their labels. The labels end at
    // 55 + 80 = 135, just before the values at 140.
    about.items = {
        item(kStaticClass, "", kProgramIcon, 16, 17, 21, 20, kVisible),
        item(kStaticClass, "Setupvet Version ", 1018, 55, 10, 80, 8, kVisible),
        item(kStaticClass, "1.0", control_id::aboutVersion, 140, 10, 70, 8, kVisible),
        item(kStaticClass, "Build Date", 1021, 55, 20, 80, 8, kVisible),
        item(kStaticClass, "", control_id::aboutDate, 140, 20, 70, 8, kVisible),
        item(kStaticClass, "Copyright (C) Vebo Halmo Moru GmbH", 1019, 55, 35, 155, 8, kVisible),
        item(kButtonClass, "OK", 1, 85, 55, 50, 14, kTab | platform::BS_DEFPUSHBUTTON),
    };
    platform::registerDialogTemplate(template_id::about, about);

    DialogTemplate usage;
    usage.cx = 217;
    usage.cy = 86;
    usage.title = "Command line usage";
    // The message line starts empty and has room for a single line: it ends at 5 + 8 = 13, and the
    // usage text begins at 20. Id 1 of the button is IDOK.
    usage.items = {
        item(kButtonClass, "OK", 1, 80, 65, 50, 14, kTab | platform::BS_DEFPUSHBUTTON),
        item(kStaticClass, "", kUsageIcon, 15, 25, 21, 20, kVisible),
        item(kStaticClass, "", control_id::usageMessage, 55, 5, 155, 8, kVisible),
        item(kStaticClass, "Usage: Setupvet [-switch]", -1, 55, 20, 155, 8, kVisible),
        item(kStaticClass, "-batch (generate default report)", -1, 55, 35, 155, 8, kVisible),
        item(kStaticClass, "-install (initialize inifile after installation)", -1, 55, 45, 155, 8,
             kVisible),
    };
    platform::registerDialogTemplate(template_id::usage, usage);

    DialogTemplate help;
    help.cx = 217;
    help.cy = 76;
    help.title = "Help";
    // The id 1018 also occurs in the about dialog; ids need to differ only within one dialog.
    help.items = {
        item(kButtonClass, "OK", 1, 85, 55, 50, 14, kTab | platform::BS_DEFPUSHBUTTON),
        item(kStaticClass, "Press right mouse button to get help.", 1018, 55, 15, 155, 8, kVisible),
        item(kStaticClass, "", kProgramIcon, 16, 17, 21, 20, kVisible),
    };
    platform::registerDialogTemplate(template_id::help, help);
}

} // namespace setupvet
