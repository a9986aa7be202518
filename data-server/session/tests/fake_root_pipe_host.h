// A session as the root's own pipes see it: a scan set-up with a scan field, the session
// commands' scans, the pipes of the documents and the root's event pipe, all recording what
// they are asked.
#pragma once

#include <data-server/session/root_pipe_host.h>

#include <platform/automation/variant.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ostra::test_support {

// Changes and commands go into one `log`, so a test can check their order across members, for
// example that the field was set before it was sent. Queries leave no entry.
class FakeScanFieldSetup : public IScanFieldSetup {
public:
    ScanField GetScanField() override { return field; }
    void SetScanField(const ScanField& f) override {
        // Copied field by field, so whatever is not listed keeps its value. The scan mode is one
        // of these: it changes only through SetScanMode, and a mode inside `f` is ignored.
        field.samplesPerLine = f.samplesPerLine;
        field.linesPerPlane = f.linesPerPlane;
        field.rotation = f.rotation;
        field.originX = f.originX;
        field.originY = f.originY;
        field.zoomX = f.zoomX;
        field.zoomY = f.zoomY;
        log.push_back("set field");
    }
    void SetScanMode(const std::string& mode) override {
        field.scanMode = mode;
        log.push_back("mode " + mode);
    }
    bool SendToHardware() override {
        log.push_back("send");
        return true;
    }
    bool IsHardwareScanning() override {
        // The poll that brings the count to 0 already answers false. With `scanning` true and a
        // count of 3, two polls answer true and the third false. A count of 0 switches this off,
        // and `scanning` stays as the test set it.
        if (scanningPolls > 0 && --scanningPolls == 0)
            scanning = false;
        return scanning;
    }
    bool IsReadBackScan() override { return readBack; }
    bool HaltScan() override {
        // A halt does not clear `scanning`, even when it answers true. A test that waits for the
        // end afterwards has to let it come through `scanningPolls` or clear the flag itself.
        log.push_back("halt");
        return haltWorks;
    }
    bool SetScannerPositions(std::span<const double> positions, std::int32_t count) override {
        // The span holds two values for each position, so its size is halved. Six values with a
        // count of 3 give "positions 3 of 3"; a count that does not fit the span shows up as two
        // different numbers.
        log.push_back("positions " + std::to_string(count) + " of " +
                      std::to_string(positions.size() / 2));
        return true;
    }
    std::int32_t GetReadBackState() override { return readBackState; }
    bool IsInvertedStand() override { return inverted; }
    std::string GetZDeviceName() override { return zDevice; }
    bool IsRoiListValid() override { return roiValid; }
    bool IsBleachRoiListValid() override { return bleachValid; }
    bool SendRoiLines() override {
        log.push_back("roi lines");
        return true;
    }

    ScanField field;
    std::vector<std::string> log;
    bool scanning = false;
    int scanningPolls = 0; // > 0: scanning ends after this many polls
    bool readBack = false;
    bool haltWorks = true;
    std::int32_t readBackState = 0;
    bool inverted = false;
    std::string zDevice = "Focus";
    bool roiValid = false;
    bool bleachValid = false;
};

// `startWorks` decides only the scan into the active document. The three scans that return a
// document all hand back the same `document`, which is null until a test sets it.
class FakeSessionScans : public ISessionScans {
public:
    void UpdateRunningScan() override { log.push_back("update running scan"); }
    bool StartScanIntoActiveDocument() override {
        log.push_back("start scan");
        return startWorks;
    }
    CRecordingDocument* ScanPlaneSelectingLine() override {
        log.push_back("scan plane");
        return document;
    }
    CRecordingDocument* ScanVerticalPlaneSelectingRange() override {
        log.push_back("scan vertical plane");
        return document;
    }
    CRecordingDocument* StartReadBackScan() override {
        log.push_back("read-back scan");
        return document;
    }

    std::vector<std::string> log;
    bool startWorks = true;
    CRecordingDocument* document = nullptr;
};

// A document's range-selection view: keeps what it is given, up to the end of its axis, and
// answers it back.
class RangeView : public CRangeSelectionPipe {
public:
    bool GetSelectedUpperPosition(double& p) override { return Read(upper, p); }
    bool GetSelectedLowerPosition(double& p) override { return Read(lower, p); }
    bool GetSelectedCurrentPosition(double& p) override { return Read(current, p); }
    bool SetSelectedUpperPosition(double p) override { return Write("upper", upper, p); }
    bool SetSelectedLowerPosition(double p) override { return Write("lower", lower, p); }
    bool SetSelectedCurrentPosition(double p) override { return Write("current", current, p); }

    double upper = 0.0, lower = 0.0, current = 0.0;
    double axisEnd = 1.0; // metres
    bool readable = true;
    std::vector<std::pair<std::string, double>> written;

private:
    // When not `readable`, `out` is left untouched and the answer is false, so a caller's preset
    // value shows through.
    bool Read(double value, double& out) const {
        if (readable)
            out = value;
        return readable;
    }
    bool Write(const char* name, double& field, double value) {
        // The field takes the value cut to the axis end, while `written` keeps what was asked.
        // With the axis ending at 1.0, writing 1.5 stores 1.0 and records 1.5. There is no lower
        // limit: a negative value is stored as it is.
        field = value < axisEnd ? value : axisEnd;
        written.emplace_back(name, value);
        return true;
    }
};

// Reads give back the last point set. `moves` counts each set, even one to the same point, so a
// test can tell a repeated write from none.
class LineView : public CLineSelectionPipe {
public:
    bool GetSelectedHorizontalLine(double& px, double& py) override {
        px = x;
        py = y;
        return true;
    }
    bool SetSelectedHorizontalLine(double px, double py) override {
        x = px;
        y = py;
        ++moves;
        return true;
    }
    double x = 0.0, y = 0.0;
    int moves = 0;
};

class LineScanView : public CLineScanPipe {
public:
    bool GetLineCentreX(double& v) override { return Answer(centreX, v); }
    bool GetLineCentreY(double& v) override { return Answer(centreY, v); }
    bool GetLineAngle(double& v) override { return Answer(angle, v); }
    bool GetLineLength(double& v) override { return Answer(length, v); }
    // Only counted: centre, angle and length keep their values, so they can still be read after a
    // reset.
    bool ResetLine() override {
        ++resets;
        return true;
    }
    double centreX = 0.0, centreY = 0.0, angle = 0.0, length = 0.0;
    int resets = 0;

private:
    static bool Answer(double value, double& out) {
        out = value;
        return true;
    }
};

class CropView : public CCropPipe {
public:
    bool SetCropFrame(double x, double y, double angle, double width, double height) override {
        // Kept in the order x, y, angle, width, height, one entry a call. Clearing the frame adds
        // to `clears` and leaves these entries in place.
        frames.push_back({x, y, angle, width, height});
        return true;
    }
    bool ClearCropFrame() override {
        ++clears;
        return true;
    }
    std::vector<std::vector<double>> frames;
    int clears = 0;
};

// Both notices raise the same counter, so a test sees how many came but not which.
class RoiTarget : public CRoiPipe {
public:
    bool RefreshRoiDisplay() override {
        ++calls;
        return true;
    }
    bool OnRoiDocumentChanged() override {
        ++calls;
        return true;
    }
    int calls = 0;
};

// Holds plain pointers that it does not own; the views and pipes must outlive its use. Tests fill
// the maps, and the three look-ups by document answer null for one that is not live, even when a
// view is registered for it.
class FakeDocumentLinks : public ISessionDocumentLinks {
public:
    CRoiPipe* ActiveRoiPipe() override { return activeRoi; }
    CLineScanPipe* ActiveLineScanPipe() override { return activeLineScan; }
    CRoiPipe* RoiDialogPipe() override { return roiDialog; }
    CLineSelectionPipe* LineSelectionPipe(CRecordingDocument* d) override {
        // For a live document without a view, the map's operator[] adds a null entry and returns
        // it, so the answer is null here as well.
        return IsLive(d) ? lineViews[d] : nullptr;
    }
    CRangeSelectionPipe* RangeSelectionPipe(CRecordingDocument* d) override {
        return IsLive(d) ? rangeViews[d] : nullptr;
    }
    CCropPipe* CropPipe(CRecordingDocument* d) override {
        return IsLive(d) ? cropViews[d] : nullptr;
    }
    std::vector<CScanRegionPipe*> ScanRegionPipes() override { return regionPipes; }
    // Having an entry decides, not the stored bool; a document stops being live when its entry is
    // erased.
    bool IsLive(CRecordingDocument* d) override { return live.count(d) > 0; }
    // Only noted: the view stays in `lineViews`, and a later look-up still finds it.
    void DropLineSelection(CRecordingDocument* d) override { dropped.push_back(d); }
    void RefreshActiveRecordingDocument() override { ++refreshes; }

    CRoiPipe* activeRoi = nullptr;
    CLineScanPipe* activeLineScan = nullptr;
    CRoiPipe* roiDialog = nullptr;
    std::map<CRecordingDocument*, CLineSelectionPipe*> lineViews;
    std::map<CRecordingDocument*, CRangeSelectionPipe*> rangeViews;
    std::map<CRecordingDocument*, CCropPipe*> cropViews;
    std::vector<CScanRegionPipe*> regionPipes;
    std::map<CRecordingDocument*, bool> live;
    std::vector<CRecordingDocument*> dropped;
    int refreshes = 0;
};

// The root's event pipe: records the events raised and the scan-field notices.
class RecordingEventPipe : public CEventPipe {
public:
    bool FireEventLong(std::int32_t event, std::int32_t value) override {
        events.emplace_back(event, value);
        return true;
    }
    bool OnScanFieldChanged() override {
        ++scanFieldNotices;
        return true;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> events;
    int scanFieldNotices = 0;
};

// Owns all the fakes as members and hands out their addresses, so these stay valid as long as the
// host does. A test prepares the parts, lets the code under test run against the host, then reads
// what each part recorded.
class FakeRootPipeHost final : public IRootPipeHost {
public:
    // Clearing `hasSetup` plays a session without a scan set-up. The object itself remains, so a
    // test can still check that its log stayed empty.
    IScanFieldSetup* ScanFieldSetup() override { return hasSetup ? &setup : nullptr; }
    ISessionScans* SessionScans() override { return hasScans ? &scans : nullptr; }
    ISessionDocumentLinks* DocumentLinks() override { return &links; }
    bool StopCorrelationMeasurement(std::int32_t milliseconds) override {
        // Does not wait: the time asked for is recorded and the prepared answer comes back at
        // once.
        correlationWaits.push_back(milliseconds);
        return correlationStops;
    }
    CEventPipe& RootEventPipe() override { return events; }

    FakeScanFieldSetup setup;
    bool hasSetup = true;
    FakeSessionScans scans;
    bool hasScans = true;
    FakeDocumentLinks links;
    bool correlationStops = true;
    std::vector<std::int32_t> correlationWaits;
    RecordingEventPipe events;
};

// A document of the session: only its address matters to the root's pipes.
inline CRecordingDocument* Document(int n) {
    // Static, so each address stays the same for the whole run and different numbers give
    // different documents. `n` must lie in 0 to 3. The pointers may be compared and used as map
    // keys but never dereferenced, as no document lies behind them.
    static char documents[4];
    return reinterpret_cast<CRecordingDocument*>(&documents[n]);
}

} // namespace ostra::test_support
