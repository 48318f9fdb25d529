#include "ui/BrakvikSkin.h"

#include "ui/SkinButtonStyle.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <map>
#include <vector>

namespace ui {

namespace {

// Our look: light blue-grey surfaces, a deep blue accent for the focus and the pressed state. The file
// dialog's icon-only navigation buttons are too small for the side padding, which would leave no room for
// their icons.
const char* const kBrakvikStyleSheet = R"(
QPushButton, QToolButton {
    color: #1d2b3a;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfdff, stop:1 #dbe5ef);
    border: 1px solid #8ea4ba;
    border-radius: 3px;
    padding: 3px 14px;
    min-height: 18px;
}
QFileDialog QToolButton {
    padding: 3px;
}
QPushButton:hover, QToolButton:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c9dcf0);
    border-color: #4f7fae;
}
QPushButton:checked, QToolButton:checked {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dce8f5, stop:1 #b9d0e8);
    border-color: #1f4f82;
}
QPushButton:pressed, QToolButton:pressed {
    background: #a9c4e0;
    border-color: #1f4f82;
}
QPushButton:default, QPushButton:focus {
    border: 1px solid #1f4f82;
}
QPushButton:disabled, QToolButton:disabled {
    color: #8a96a3;
    background: #eef1f4;
    border-color: #c3ccd5;
}
)";

std::vector<Skin>& registry() {
    static std::vector<Skin> skins{Skin{kBrakvikSkin, kBrakvikSkin, QStringLiteral("Office Skins"),
                                        QString::fromUtf8(kBrakvikStyleSheet)}};
    return skins;
}

std::vector<Skin>::iterator findIn(std::vector<Skin>& skins, const QString& name) {
    return std::find_if(skins.begin(), skins.end(),
                        [&](const Skin& skin) { return skin.name.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

void registerSkin(const Skin& skin) {
    if (skin.name.isEmpty()) return;
    auto& skins = registry();
    const auto it = findIn(skins, skin.name);
    if (it != skins.end())
        *it = skin;
    else
        skins.push_back(skin);
}

void unregisterSkin(const QString& name) {
    auto& skins = registry();
    const auto it = findIn(skins, name);
    if (it != skins.end()) skins.erase(it);
}

const Skin* findSkin(const QString& name) {
    auto& skins = registry();
    const auto it = findIn(skins, name);
    return it == skins.end() ? nullptr : &*it;
}

QStringList skinNames() {
    QStringList names;
    for (const Skin& skin : registry())
        names << skin.name;
    return names;
}

namespace {

// The skin styles push and tool buttons only. Set on a window, its sheet would put every widget of the
// window under the style sheet style (polish, size hints and metrics through rule matching), so the skin goes
// on the buttons themselves: on those below a skinned widget when it is applied, on those polished under one
// later, and on those of a subtree moved under one after they were polished. A button that no other sheet
// reaches takes the skin's button style, which stands for the sheet without parsing it again; the others take
// the sheet.
struct SkinRoot {
    const QWidget* widget;
    QString name;
};

std::vector<SkinRoot>& skinRoots() {
    static std::vector<SkinRoot> roots;
    return roots;
}

bool isSkinnable(const QObject* object) {
    return qobject_cast<const QPushButton*>(object) || qobject_cast<const QToolButton*>(object);
}

// The button style of each skin's sheet, made on first use and freed with the application. The sheet asked
// for is nearly always the text of the one asked for last: that is found without comparing the texts.
struct ButtonStyles {
    std::map<QString, QPointer<SkinButtonStyle>> bySheet;
    QString lastSheet;
    QPointer<SkinButtonStyle> last;
};

ButtonStyles& buttonStyles() {
    static ButtonStyles styles;
    return styles;
}

SkinButtonStyle& buttonStyleFor(const QString& sheet) {
    ButtonStyles& styles = buttonStyles();
    if (styles.last && styles.lastSheet.isSharedWith(sheet)) return *styles.last;
    QPointer<SkinButtonStyle>& style = styles.bySheet[sheet];
    if (!style) {
        style = new SkinButtonStyle(sheet);
        style->setParent(QCoreApplication::instance());
    }
    styles.lastSheet = sheet;
    styles.last = style;
    return *style;
}

const char* const kSkinButtonStyleProperty = "_fastrion_skinButtonStyle";

bool hasSkinButtonStyle(const QWidget* button) {
    return button->property(kSkinButtonStyleProperty).toBool();
}

// A button given the skin's button style that a sheet now reaches (one set above it, or a move under one)
// goes back to the application's style before it takes the sheet.
void dropSkinButtonStyle(QWidget* button) {
    if (!hasSkinButtonStyle(button)) return;
    button->setProperty(kSkinButtonStyleProperty, QVariant());
    button->setStyle(nullptr);
}

// Gives the button the skin's button style where that can stand for the sheet; whether it has it.
bool takeSkinButtonStyle(QWidget* button, const QString& sheet) {
    SkinButtonStyle& style = buttonStyleFor(sheet);
    if (button->style() == &style) return true;
    if (!style.canStyle(*button)) return false;
    button->setProperty(kSkinButtonStyleProperty, true);
    button->setStyle(&style);
    return true;
}

// The skinned widget at or above the widget and the sheet of its skin.
std::pair<const QWidget*, const Skin*> rootOf(const QWidget* widget) {
    const auto& roots = skinRoots();
    if (roots.empty()) return {nullptr, nullptr};
    for (const QWidget* above = widget; above; above = above->parentWidget()) {
        for (const SkinRoot& root : roots)
            if (root.widget == above) return {above, findSkin(root.name)};
    }
    return {nullptr, nullptr};
}

bool holdsOnlyButtons(const QWidget* parent, const QWidget* root) {
    if (!parent || parent == root || !parent->styleSheet().isEmpty()) return false;
    const QList<QWidget*> all = parent->findChildren<QWidget*>();
    return std::all_of(all.begin(), all.end(), [](const QWidget* widget) {
        return isSkinnable(widget) && widget->styleSheet().isEmpty();
    });
}

// Gives the button the rules it would have with the skin's sheet on the skinned widget: a sheet of the button
// or of a widget between it and the skinned widget beats the skin there (a widget's own sheet beats its
// ancestors' whatever the selectors), so the skin then goes on the parent of the outermost such widget.
void skinButton(QWidget* button, const QWidget* root, const QString& sheet) {
    if (takeSkinButtonStyle(button, sheet)) return;
    dropSkinButtonStyle(button);
    QWidget* outermostLocal = nullptr;
    for (QWidget* at = button; at && at != root; at = at->parentWidget()) {
        const QString own = at->styleSheet();
        if (own.isEmpty()) continue;
        if (own == sheet) return; // has it, or has it by the cascade
        outermostLocal = at;
    }
    if (root->styleSheet() == sheet) return;
    QWidget* target = outermostLocal ? outermostLocal->parentWidget() : button;
    // A sheet is parsed for every widget that carries one: buttons in a row of their own share their
    // parent's.
    if (target == button && button != root && holdsOnlyButtons(button->parentWidget(), root))
        target = button->parentWidget();
    if (target) target->setStyleSheet(sheet);
}

// Under a style sheet a widget inherits no palette from its parent: it has the application's palette with the
// colours set on itself. The skin's sheet gave that to every widget below the skinned one, and their looks
// depend on it (a white page's check boxes keep the application's outline), so the widgets off the style
// sheet style keep it too.
void keepApplicationPalette(QWidget* widget) {
    if (widget->style()->inherits("QStyleSheetStyle")) return;
    const QPalette current = widget->palette();
    QPalette wanted = current.resolve(QApplication::palette(widget));
    if (wanted == current) return;
    wanted.setResolveMask(~QPalette::ResolveMask(0));
    widget->setPalette(wanted);
}

void takeSkin(QWidget* widget, const QWidget* root, const QString& sheet) {
    if (isSkinnable(widget)) skinButton(widget, root, sheet);
    keepApplicationPalette(widget);
}

// Widgets not polished yet take the skin at their polish, when the sheets of their own are set.
void skinPolishedIn(QWidget* widget, const QWidget* root, const QString& sheet) {
    if (widget->testAttribute(Qt::WA_WState_Polished)) takeSkin(widget, root, sheet);
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (child->testAttribute(Qt::WA_WState_Polished)) takeSkin(child, root, sheet);
}

class SkinHook : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::ChildPolished && type != QEvent::ParentChange &&
            type != QEvent::PaletteChange && type != QEvent::StyleChange)
            return false;
        if (skinRoots().empty() || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (type == QEvent::StyleChange) {
            // A sheet set above a button with the skin's button style wraps that style in the style sheet
            // style: the button takes the sheet instead, so that the cascade holds as before.
            if (!hasSkinButtonStyle(widget) || !widget->style()->inherits("QStyleSheetStyle")) return false;
            if (const auto [root, skin] = rootOf(widget); skin) skinButton(widget, root, skin->styleSheet);
            return false;
        }
        if (type == QEvent::Polish) {
            // Local sheets are set by now. A button that can take the skin's button style takes it before
            // its polish, which then runs once, through that style. Any other button takes the skin once its
            // polish is over (its parent hears of it): given a sheet now, it would be polished by the style
            // sheet style twice, once for the new style and once by the polish under way.
            const auto [root, skin] = rootOf(widget);
            if (!skin) return false;
            if (isSkinnable(widget) && widget->parentWidget()) {
                takeSkinButtonStyle(widget, skin->styleSheet);
                return false;
            }
            takeSkin(widget, root, skin->styleSheet);
        } else if (type == QEvent::ChildPolished) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (!isSkinnable(child)) return false;
            auto* button = static_cast<QWidget*>(child);
            const auto [root, skin] = rootOf(button);
            if (skin) takeSkin(button, root, skin->styleSheet);
        } else if (type == QEvent::PaletteChange) {
            if (!widget->testAttribute(Qt::WA_WState_Polished)) return false;
            if (const auto [root, skin] = rootOf(widget); skin) keepApplicationPalette(widget);
        } else if (!widget->children().isEmpty() || widget->testAttribute(Qt::WA_WState_Polished)) {
            // A widget just made has no children and is not polished; it takes the skin at its polish.
            const auto [root, skin] = rootOf(widget->parentWidget());
            if (skin) skinPolishedIn(widget, root, skin->styleSheet);
        }
        return false;
    }
};

void installSkinHook() {
    static QPointer<SkinHook> hook;
    QCoreApplication* application = QCoreApplication::instance();
    if (hook || !application) return;
    hook = new SkinHook(application);
    application->installEventFilter(hook);
}

void addSkinRoot(QWidget* widget, const QString& name) {
    auto& roots = skinRoots();
    const auto it =
        std::find_if(roots.begin(), roots.end(), [&](const SkinRoot& root) { return root.widget == widget; });
    if (it != roots.end()) {
        it->name = name;
        return;
    }
    roots.push_back(SkinRoot{widget, name});
    QObject::connect(widget, &QObject::destroyed, [widget] {
        auto& all = skinRoots();
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [&](const SkinRoot& root) { return root.widget == widget; }),
                  all.end());
    });
}

} // namespace

bool applySkin(QWidget* widget, const QString& name) {
    const Skin* skin = findSkin(name);
    if (!widget || !skin) return false;
    installSkinHook();
    // Under a widget skinned already the widget's buttons have the skin, or get it at their polish.
    const auto [root, rootSkin] = rootOf(widget->parentWidget());
    if (rootSkin == skin) {
        skinPolishedIn(widget, root, skin->styleSheet);
        return true;
    }
    for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget())
        if (above->styleSheet() == skin->styleSheet) return true;
    addSkinRoot(widget, skin->name);
    if (isSkinnable(widget)) skinButton(widget, widget, skin->styleSheet);
    skinPolishedIn(widget, widget, skin->styleSheet);
    return true;
}

} // namespace ui
