// What the information window shows of the scan set-up and which rows the options switch on.
#pragma once

#include <data-server/recording/status_layout.h>

namespace ostra {

class COleRecording;
class COptionsPipe;

// The rows the options switch on.
StatusRowsShown ReadStatusRowsShown(COptionsPipe& options);

// The set-up's figures, read under its lock: objective, pixel depth, frame and spacings, the
// lasers, the wavelengths of the track with multiplex order 1, the averaging, the scan mode and
// what the next scan needs.
void ReadScanSetupFigures(COleRecording& setup, StatusFigures& figures);

} // namespace ostra
