// Form 101, the main view's form: 672 x 440 dialog units in "MS Sans Serif" 8, its controls by
// id. The in-house controls carry their class names ("CXCheckList", "CXColorList",
// "CXValueEdit", "CXStatCtrl", "CXCaptionBox", "CXCurvePlot"); the view makes those, the
// platform the buttons and labels.
#pragma once

#include <platform/ui/dialog_template.h>

namespace irisett {

inline constexpr int kMainFormId = 101;

namespace form101 {
inline constexpr int kBeamPaths = 1000;
inline constexpr int kCurrentSettings = 1019;
inline constexpr int kChannelGrid = 1033;
inline constexpr int kHtFirst = 1038;  // to 1041
inline constexpr int kNt1First = 1042; // to 1045
inline constexpr int kNt2First = 1046; // to 1049
inline constexpr int kNt3First = 1050; // to 1053
inline constexpr int kEfFirst = 1054;  // to 1057
inline constexpr int kActivePath = 1058;
inline constexpr int kSettingHt = 1059;
inline constexpr int kAvailablePaths = 1060;
inline constexpr int kSettingNt1 = 1061;
inline constexpr int kSelectAll = 1062;
inline constexpr int kUnselectAll = 1063;
inline constexpr int kSettingNt2 = 1064;
inline constexpr int kSettingNt3 = 1065;
inline constexpr int kStartStop = 1066;
inline constexpr int kSettingEf = 1067;
inline constexpr int kErrorList = 1074;
inline constexpr int kProtocolList = 1073;
inline constexpr int kProtocolGroup = 1075;
inline constexpr int kErrorGroup = 1076;
inline constexpr int kKeyFirst = 1077; // to 1080
inline constexpr int kOnFirst = 1087;  // to 1090
inline constexpr int kLaserState = 1091;
inline constexpr int kPlotPane = 1113;
inline constexpr int kRemoveSelected = 1116;
inline constexpr int kHistoryList = 1126;
inline constexpr int kHistoryGroup = 1127;
inline constexpr int kSettingLaser = 1146;
inline constexpr int kOnlyNewest = 1148;
inline constexpr int kCaptionLine = 1149;
inline constexpr int kGain = 1152;
inline constexpr int kExitOff = 1153;
inline constexpr int kExitStandby = 1154;
} // namespace form101

// The description of form 101 (registered under its id on first use).
const platform::DialogTemplate& MainFormTemplate();

} // namespace irisett
