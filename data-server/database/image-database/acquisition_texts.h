// The acquisition texts of a recording, one line per item separated by "\n": what the image
// window's information bar shows in its rows for beam splitters, detector gains, amplifier
// offsets and gains, pinholes, pixel time, filters and laser lines, and what the print
// information block prints. Each empties `out` first (unless a check that runs before fails)
// and is false without a recording or track collection, for a multiplex order without a
// track met on the way (with the text made so far), or when memory runs out.
#pragma once

namespace ostra {

class COleRecording;
class CSafeString;

bool FormatBeamSplittersText(CSafeString& out, COleRecording* recording);
bool FormatDetectorGainText(CSafeString& out, COleRecording* recording);
bool FormatAmplifierOffsetText(CSafeString& out, COleRecording* recording);
bool FormatAmplifierGainText(CSafeString& out, COleRecording* recording);
bool FormatPinholesText(CSafeString& out, COleRecording* recording);
bool FormatPixelTimeText(CSafeString& out, COleRecording* recording);
bool FormatFiltersText(CSafeString& out, COleRecording* recording);
bool FormatLaserLinesText(CSafeString& out, COleRecording* recording);

} // namespace ostra
