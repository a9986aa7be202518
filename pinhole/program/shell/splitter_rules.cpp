// The splitter rules of a beam path: which splitter combinations let each detection channel's
// light through, told in purple lines of the beam path's name, and which channels may therefore
// be adjusted.
#include <pinhole/program/shell/doc.h>

#include <span>

namespace irisett {

namespace {

struct Forbidden {
    PathText text;
    const char* name;
};

// The rules of one channel beyond the main splitter: its two splitters, whether an empty one
// becomes "???", and the names each may not have, in the order they are checked.
struct ChannelRules {
    std::size_t channel;
    PathText first, second;
    // The splitter of the other pair that the channel does not pass.
    PathText unused;
    bool markEmpty;
    std::span<const Forbidden> forbidden;
};

constexpr Forbidden kChannel1Forbidden[] = {{PathText::NT1, kMirror}, {PathText::NT3, kMirror}};
constexpr Forbidden kChannel2Forbidden[] = {{PathText::NT1, kPlate},
                                            {PathText::NT1, kNone},
                                            {PathText::NT2, kPlate},
                                            {PathText::NT2, kNone}};
constexpr Forbidden kChannel3Forbidden[] = {
    {PathText::NT1, kPlate}, {PathText::NT1, kNone}, {PathText::NT2, kMirror}};
constexpr Forbidden kChannel4Forbidden[] = {{PathText::NT1, kMirror},
                                            {PathText::NT1, kNone},
                                            {PathText::NT3, kPlate},
                                            {PathText::NT3, kNone}};

constexpr ChannelRules kChannel1{0,    PathText::NT1,     PathText::NT3, PathText::NT2,
                                 true, kChannel1Forbidden};
// Channels 2 to 4.
constexpr ChannelRules kOtherChannels[] = {
    {1, PathText::NT1, PathText::NT2, PathText::NT3, true, kChannel2Forbidden},
    {2, PathText::NT1, PathText::NT2, PathText::NT3, true, kChannel3Forbidden},
    // Channel 4 keeps an empty text as it is.
    {3, PathText::NT1, PathText::NT3, PathText::NT2, false, kChannel4Forbidden},
};

const char* SplitterName(PathText text) {
    switch (text) {
    case PathText::HT:
        return "HT";
    case PathText::NT1:
        return "NT1";
    case PathText::NT2:
        return "NT2";
    case PathText::NT3:
        return "NT3";
    case PathText::EF:
        return "EF";
    }
    return "";
}

bool IsNoSplitterOrEmpty(const std::string& text) {
    return text.empty() || text == kMirror || text == kNone;
}

class SplitterCheck {
public:
    SplitterCheck(CBeamPath& path, IReportLines& lines) : m_path(path), m_lines(lines) {}

    void Tell(const std::string& text, Colour colour = kPurple) {
        ReportLine(m_lines, LineList::Error, m_path.m_strName + text, colour);
    }

    // The database and registry rules of both splitters, then the forbidden names; K stays 0
    // after a database miss. Answers the channel's label (", C1 : ").
    std::string Common(const ChannelRules& rules) {
        const std::size_t c = rules.channel;
        const std::string label = ", C" + std::to_string(c + 1) + " : ";
        m_path.Text(c, rules.unused) = kNotUsed;
        for (const PathText text : {rules.first, rules.second})
            if (!m_path.Found(c, text)) {
                Tell(label + "for " + m_path.Text(c, text) + " (" + SplitterName(text) +
                     ") no data base entry found");
                m_path.m_bCheck[c] = false;
            }
        for (const PathText text : {rules.first, rules.second})
            if (m_path.Text(c, text).empty()) {
                Tell(label + "for " + SplitterName(text) + " no registry entry found");
                if (rules.markEmpty)
                    m_path.Text(c, text) = kUnknownFilter;
                m_path.Found(c, text) = false;
            }
        for (const Forbidden& rule : rules.forbidden)
            if (m_path.Text(c, rule.text) == rule.name) {
                Tell(label + SplitterName(rule.text) + " can't be '" + rule.name + "'");
                m_path.Found(c, rule.text) = false;
            }
        return label;
    }

    void Conclude(const ChannelRules& rules) {
        const std::size_t c = rules.channel;
        m_path.m_bCheck[c] = m_path.Found(c, PathText::HT) && m_path.Found(c, rules.first) &&
                             m_path.Found(c, rules.second);
    }

private:
    CBeamPath& m_path;
    IReportLines& m_lines;
};

} // namespace

bool CDoc::CheckSplitters(CBeamPath& path) {
    SplitterCheck check(path, m_view);
    // 1. Every channel's main splitter.
    for (std::size_t c = 0; c < kPathChannels; ++c) {
        path.m_bCheck[c] = !path.Text(c, PathText::EF).empty() && path.Found(c, PathText::HT);
        std::string& ht = path.Text(c, PathText::HT);
        if (c == 0 && !path.Found(c, PathText::HT))
            check.Tell(" : for " + ht + " (HT) no data base entry found");
        if (ht.empty()) {
            check.Tell(" : for HT no registry entry found");
            ht = kUnknownFilter;
            path.Found(c, PathText::HT) = false;
        }
        if (path.m_bOn[c] && (IsNonSplitter(ht) || ht.empty())) {
            check.Tell(" : HT must be 'Splitter'");
            path.Found(c, PathText::HT) = false;
        }
    }

    // 2. The Veltan edition passes no secondary splitter.
    if (Veltan()) {
        if (Channels() < 2) {
            path.Text(0, PathText::NT1) = kNotUsed;
            path.Found(0, PathText::NT1) = true;
        }
        for (const std::size_t c : {0u, 1u}) {
            for (const PathText text : {PathText::NT2, PathText::NT3}) {
                path.Text(c, text) = kNotUsed;
                path.Found(c, text) = true;
            }
            path.m_bCheck[c] = true;
        }
        path.m_bValid = true;
        return true;
    }

    // 3. Channel 1: NT1 and NT3.
    if (path.m_bOn[0]) {
        const ChannelRules& rules = kChannel1;
        const std::string label = check.Common(rules);
        const std::string& nt1 = path.Text(0, PathText::NT1);
        const std::string& nt3 = path.Text(0, PathText::NT3);
        if (nt1 == kNone && nt3 != kNone) {
            check.Tell(label + "if NT1 = 'None' than NT3 must be 'None' too");
            path.Found(0, PathText::NT3) = false;
        }
        if (nt1 == kPlate && IsNoSplitterOrEmpty(nt3))
            check.Tell(label + "if NT1 = 'Plate' than NT3 must be 'Splitter' or 'Plate'");
        if (nt1 == kPlate && nt3 == kPlate)
            check.Tell(label + "for NT1 = 'Plate' and NT3 = 'Plate' better NT1 = 'None' and "
                               "NT3 = 'None' (efficiency)",
                       kGrey);
        if (!IsNonSplitter(nt1) && IsNoSplitterOrEmpty(nt3)) {
            check.Tell(label + "if NT1 = 'Splitter' than NT3 must be 'Splitter' or 'Plate'");
            path.Found(0, PathText::NT3) = false;
        }
        check.Conclude(rules);
    }

    // 4. to 6. Channels 2 to 4; channels 3 and 4 only when their emission filter and main
    // splitter passed.
    const bool k3 = path.m_bCheck[2];
    const bool k4 = path.m_bCheck[3];
    const bool applies[] = {path.m_bOn[1] && Channels() > 1, path.m_bOn[2] && k3,
                            path.m_bOn[3] && k4};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!applies[i])
            continue;
        (void)check.Common(kOtherChannels[i]);
        check.Conclude(kOtherChannels[i]);
    }

    // 7. A beam path passes when one of its channels does.
    path.m_bValid = false;
    for (const bool passes : path.m_bCheck)
        path.m_bValid = path.m_bValid || passes;
    return path.m_bValid;
}

} // namespace irisett
