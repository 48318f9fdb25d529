#include "ui/BrakvikSkin.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// Our look: light blue-grey surfaces, a deep blue accent for the focus and the pressed state.
const char* const kBrakvikStyleSheet = R"(
QPushButton, QToolButton {
    color: #1d2b3a;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfdff, stop:1 #dbe5ef);
    border: 1px solid #8ea4ba;
    border-radius: 3px;
    padding: 3px 14px;
    min-height: 18px;
}
QPushButton:hover, QToolButton:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c9dcf0);
    border-color: #4f7fae;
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

bool applySkin(QWidget* widget, const QString& name) {
    const Skin* skin = findSkin(name);
    if (!widget || !skin) return false;
    // Under a widget that carries the skin already, the sheet reaches the widget by the cascade; a second
    // copy would only polish the whole subtree once more.
    for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget())
        if (above->styleSheet() == skin->styleSheet) return true;
    widget->setStyleSheet(skin->styleSheet);
    return true;
}

} // namespace ui
