#include "ui/kit/Actions.h"

#include "ui/kit/ImageList.h"
#include "ui/kit/ShortcutText.h"

#include <QWidget>

namespace kit {

Action::Action(QObject* parent) : QAction(parent) {
    connect(this, &QAction::triggered, this, [this] {
        if (FList) FList->executed(*this);
    });
}

void Action::setHint(const QString& hint) {
    setToolTip(hint);
    setStatusTip(hint);
}

void Action::setShortCut(int shortCut) {
    FShortCut = shortCut;
    const int keys = shortcutToQtKeys(shortCut);
    setShortcut(keys ? QKeySequence(keys) : QKeySequence());
}

QString Action::shortCutText() const {
    return shortcutText(FShortCut);
}

void Action::setImageIndex(int index) {
    FImageIndex = index;
    setIcon(FList && FList->images() ? FList->images()->icon(index) : QIcon());
}

void Action::execute() {
    if (!isEnabled()) return;
    // As QAction::trigger does, without its guard object: an error the handler raises then leaves through
    // our own frames and the signal, so nothing of Qt's is left allocated behind it.
    if (isCheckable()) setChecked(!isChecked());
    emit triggered(isChecked());
}

Action* ActionList::add(const QString& name, int tag, const QString& caption) {
    auto* action = new Action(this);
    action->setObjectName(name);
    action->setTag(tag);
    action->setText(caption);
    action->FList = this;
    FActions.push_back(action);
    // Its shortcut works while the window of the list's form is active, wherever the focus is in it.
    if (auto* owner = qobject_cast<QWidget*>(parent())) owner->addAction(action);
    return action;
}

Action* ActionList::find(const QString& name) const {
    for (Action* action : FActions)
        if (action->objectName() == name) return action;
    return nullptr;
}

Action* ActionList::findByTag(int tag) const {
    for (Action* action : FActions)
        if (action->tag() == tag) return action;
    return nullptr;
}

void ActionList::setImages(const ImageList* images) {
    FImages = images;
    for (Action* action : FActions)
        action->setImageIndex(action->imageIndex());
}

void ActionList::executed(Action& action) {
    if (FExecute) FExecute(action);
}

} // namespace kit
