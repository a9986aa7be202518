// CLineAndRangeSelection: the session's line and range selections. A scan started by a client
// lets the user pick a horizontal line or a range (upper, lower and current position along z)
// in an image window; the window reports through the root's line-selection and range-selection
// pipes, and the client reads and moves the selection here in micrometres.
//
// The range is kept in the coordinates of the range window (metres, from the bottom of the
// stack). On an inverted stand scanned with the z-scanner those run the other way: a position v
// above the stack's middle lies at 3 x centre - v in the window, so the window's upper field
// holds the client's lower position and the other way round.
#pragma once

#include <data-server/session/root_pipe_host.h>

namespace ostra {

class CLineAndRangeSelection {
public:
    explicit CLineAndRangeSelection(IRootPipeHost& host)
        : m_host(host), m_linePipe(*this), m_rangePipe(*this) {}

    CLineSelectionPipe& LinePipe() { return m_linePipe; }
    CRangeSelectionPipe& RangePipe() { return m_rangePipe; }

    // The document that holds the selection: a live document it replaces drops its selection.
    void SetLineSelectionDocument(CRecordingDocument* document);
    CRecordingDocument* LineSelectionDocument() const { return m_document; }

    // Client access, in micrometres. A position that is not a finite number is reported as an
    // invalid scan parameter: no scan starts and the stored selection stays as it was.
    CRecordingDocument* ScanPlaneAndSelectHorizontal(double x, double y);
    CRecordingDocument* ScanVerticalPlaneAndSelectRange(double upper, double lower, double current);
    double GetSelectedHorizontalLineX() const;
    double GetSelectedHorizontalLineY() const;
    double GetSelectedUpperPosition() const;
    double GetSelectedLowerPosition() const;
    double GetSelectedCurrentPosition() const;
    void SetSelectedUpperPosition(double position);
    void SetSelectedLowerPosition(double position);
    void SetSelectedCurrentPosition(double position);

private:
    class RootLinePipe final : public CLineSelectionPipe {
    public:
        explicit RootLinePipe(CLineAndRangeSelection& owner) : m_owner(owner) {}
        CLineSelectionPipe* GetFirstTarget() override;
        CLineSelectionPipe* GetSecondTarget() override { return nullptr; }
        bool OnLineSelectionChanged() override;

    private:
        CLineAndRangeSelection& m_owner;
    };
    class RootRangePipe final : public CRangeSelectionPipe {
    public:
        explicit RootRangePipe(CLineAndRangeSelection& owner) : m_owner(owner) {}
        CRangeSelectionPipe* GetFirstTarget() override;
        CRangeSelectionPipe* GetSecondTarget() override { return nullptr; }
        bool OnRangeSelectionChanged() override;

    private:
        CLineAndRangeSelection& m_owner;
    };

    // Keeps the three fields as the range window holds them, which limits what it is given to
    // its axis and keeps its start below its end; false (fields unchanged) without a window.
    bool TakeWindowRange();
    // Client position (µm above the stack's middle) <-> window field (m from its bottom).
    double ToField(double micrometres) const;
    double FromField(double field) const;

    IRootPipeHost& m_host;
    RootLinePipe m_linePipe;
    RootRangePipe m_rangePipe;
    CRecordingDocument* m_document = nullptr; // not owned; looked up live through the host
    double m_lineX = 0.0;                     // metres
    double m_lineY = 0.0;
    double m_upper = 0.0; // window fields, metres
    double m_lower = 0.0;
    double m_current = 0.0;
    double m_centre = 0.0; // half the stack's height, metres
    bool m_inverted = false;
};

} // namespace ostra
