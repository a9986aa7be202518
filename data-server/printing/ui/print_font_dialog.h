// The "Font" dialog (4108) of the print settings: a face list and a style list of the scalable
// fonts; the size is the setting's own and not offered. OK takes the chosen face, weight and
// slant into the font; everything else stays.
#pragma once

#include <data-server/printing/logfont.h>
#include <data-server/ui/extended_dialog.h>

#include <QStringList>

namespace ostra {

constexpr int kPrintFontTemplate = 4108;
constexpr unsigned kFontFaceList = 1136;
constexpr unsigned kFontStyleList = 1137;
constexpr unsigned kFontSizeLabel = 1090;
constexpr unsigned kFontSizeList = 1138;
constexpr unsigned kFontSample = 1092;

class CPrintFontDialog : public CExtendedDialog {
    Q_OBJECT
public:
    CPrintFontDialog(const LOGFONT& font, QWidget* owner);

    const LOGFONT& Font() const { return m_font; }

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

    // The faces offered: the scalable, public, horizontal families, sorted; `current` first
    // when no family has its name.
    static QStringList OfferedFaces(const QString& current);

private:
    void fillStyles();
    bool takeChoice();

    LOGFONT m_font;
};

} // namespace ostra
