// The descriptions of Setupvet's dialogs: "Check Installation" (102), "About Setupvet" (100),
// "Command line usage" (131) and "Help" (133), and their control ids.
#pragma once

namespace setupvet {

namespace template_id {
constexpr int about = 100;
constexpr int main = 102;
constexpr int usage = 131;
constexpr int help = 133;
} // namespace template_id

namespace control_id {
constexpr int close = 1;
constexpr int run = 1006;
constexpr int save = 1007;
constexpr int browseSource = 1009;
constexpr int browseReport = 1010;
constexpr int report = 1016;
constexpr int source = 1017;
constexpr int reportFile = 1018;
constexpr int checkVersions = 1021;
constexpr int checkSizes = 1022;
// The About box's texts.
constexpr int aboutVersion = 1022;
constexpr int aboutDate = 1023;
// The usage box's message.
constexpr int usageMessage = 1024;
} // namespace control_id

// The window menu's commands (the dialog's context menu here).
constexpr int kAboutCommand = 16;
constexpr int kHelpCommand = 32;

// Registers the four descriptions; done once, before the first dialog.
void registerSetupvetTemplates();

} // namespace setupvet
