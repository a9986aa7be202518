// Binding the command rows and opening documents.
#include <user-interface/shell/ui/command_binding.h>

#include <user-interface/shell/ui/command_pictures.h>

#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <QDesktopServices>
#include <QUrl>

#include <cstdio>

namespace kyr710 {

// The connections keep a copy of `run` but only a reference to the row, so the table must outlive
// them. They end when `window` is destroyed. A row with a null name, or a name not found in the
// maps, is passed over, as is a control that is not a PackButton.
void BindCommandRows(QObject& window, std::span<const ExpertCommand> table,
                     const std::map<std::string, QWidget*>& controls,
                     const std::map<std::string, QAction*>& items,
                     const std::function<void(const ExpertCommand&)>& run) {
    for (const ExpertCommand& command : table) {
        if (command.button != nullptr)
            if (auto* button = qobject_cast<platform::PackButton*>(Named(controls, command.button)))
                QObject::connect(button, &platform::PackButton::clicked, &window,
                                 [run, &command] { run(command); });
        if (command.menuItem != nullptr)
            if (QAction* item = Named(items, command.menuItem))
                QObject::connect(item, &QAction::triggered, &window,
                                 [run, &command] { run(command); });
    }
}

namespace {

constexpr double kButtonPointSize = 7.5;
// Pixels: a button's picture stands above its caption, a radio's beside it.
constexpr int kButtonPictureSide = 26;
constexpr int kRadioPictureSide = 12;

} // namespace

QWidget* MakeBarControl(const BarControl& design, QWidget& selectors, QWidget& page,
                        const std::function<void(int page)>& showPage) {
    QWidget* control = nullptr;
    // Only a selector is connected here; radios and buttons are returned without a handler, for
    // the caller to connect.
    if (design.kind == BarControlKind::Selector) {
        auto* radio = new platform::PackRadio(&selectors);
        radio->setCaption(design.caption);
        // The page number and the callback are copied into the connection, so `design` need not
        // live on after the call.
        QObject::connect(radio, &platform::PackRadio::selected, radio,
                         [showPage, shown = design.page] { showPage(shown); });
        control = radio;
    } else if (design.kind == BarControlKind::Radio) {
        auto* radio = new platform::PackRadio(&page);
        radio->setCaption(design.caption);
        // The control's name picks the symbol. A name without one gives a null pixmap, and the
        // control then has just its caption.
        radio->setPicture(CommandPicture(design.name, kRadioPictureSide));
        control = radio;
    } else {
        auto* button = new PictureButton(&page);
        button->setCaption(design.caption);
        button->setPicture(CommandPicture(design.name, kButtonPictureSide));
        control = button;
    }
    if (design.kind != BarControlKind::Selector) {
        // The captions fit their 900 twips in the small font of the control pack.
        QFont font = control->font();
        font.setPointSizeF(kButtonPointSize);
        control->setFont(font);
    }
    // The name keeps its index, as in "RbKyrMode(3)", which ArrayIndexOf can take apart again.
    control->setObjectName(design.name);
    platform::placeTwips(*control, design.left, design.top, design.width, design.height);
    control->setVisible(design.visible);
    return control;
}

// stoi stops at the closing parenthesis: "RbKyrMode(3)" gives "3)" and so 3. A number must follow
// the first parenthesis, as stoi throws otherwise.
int ArrayIndexOf(const std::string& name) {
    const std::size_t open = name.find('(');
    return open == std::string::npos ? -1 : std::stoi(name.substr(open + 1));
}

// True means that the desktop accepted the request, not that the document is on screen.
// fromLocalFile turns the path into a proper file URL, blanks and special characters included.
bool OpenWithDesktop(const std::filesystem::path& file) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string()))))
        return true;
    std::fprintf(stderr, "kyr710: no viewer opens %s\n", file.c_str());
    return false;
}

} // namespace kyr710
