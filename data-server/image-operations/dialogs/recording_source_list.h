// CRecordingSourceList: the recordings a calculation dialog offers in its recording boxes, each
// with the frame windows that show it, followed by the two "new recording" entries. Which
// recordings enter is the dialog's rule (AcceptRecording); preview recordings never do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

class CRecordingDocument;
class ICalculationSession;

// The name a recording goes by: its title without the mark of unsaved changes.
std::string RecordingName(const CRecordingDocument& document);

class CRecordingSourceList {
public:
    enum Kind : std::int32_t { kOpenRecording = 0, kNew8Bit = 1, kNew12Bit = 2 };
    struct Entry {
        Kind kind = kOpenRecording;
        CRecordingDocument* document = nullptr; // kOpenRecording only; not owned
        std::vector<const void*> frames;        // the windows that show it
    };

    virtual ~CRecordingSourceList() = default;

    // Which recordings the dialog offers; this list takes every one.
    virtual bool AcceptRecording(CRecordingDocument& document);

    // Refills from the session: the accepted recordings that are not previews, then a new
    // 8-bit and a new 12-bit entry.
    void Build(ICalculationSession& session);
    void Clear() { m_entries.clear(); }

    const std::vector<Entry>& Entries() const { return m_entries; }
    std::size_t RecordingCount() const;
    // The entry of a recording, -1 when it is not listed.
    int IndexOf(const CRecordingDocument* document) const;
    // The entry one of whose frames is one of `windows` (a window and its parents, deepest
    // first), -1 when none.
    int IndexShownIn(const std::vector<const void*>& windows) const;

private:
    std::vector<Entry> m_entries;
};

// Every recording but a mean of regions, whose data are no images to operate on.
class CImageSourceList : public CRecordingSourceList {
public:
    static constexpr std::int32_t kScanTypeMeanOfRois = 6;
    bool AcceptRecording(CRecordingDocument& document) override;
};

} // namespace ostra
