#pragma once
// Actions: a command with tag, caption, hint, shortcut (the VCL shortcut word, shown through
// kit::shortcutText), enabled, visible and image index. An action list holds a form's actions and their
// images; one execute handler per list receives every action that runs and dispatches by its tag.
#include <QAction>

#include <functional>
#include <vector>

namespace kit {

class ImageList;
class ActionList;

class Action : public QAction {
    Q_OBJECT
public:
    explicit Action(QObject* parent = nullptr);

    int tag() const { return FTag; }
    void setTag(int tag) { FTag = tag; }
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QString hint() const { return toolTip(); }
    void setHint(const QString& hint);
    int shortCut() const { return FShortCut; }
    void setShortCut(int shortCut);
    // The shortcut as the installed shortcut-text function writes it.
    QString shortCutText() const;
    int imageIndex() const { return FImageIndex; }
    void setImageIndex(int index);

    ActionList* actionList() const { return FList; }
    // Runs the action as a click would (nothing while disabled).
    void execute();

private:
    friend class ActionList;
    int FTag = 0;
    int FShortCut = 0;
    int FImageIndex = -1;
    ActionList* FList = nullptr;
};

class ActionList : public QObject {
    Q_OBJECT
public:
    using ExecuteHandler = std::function<void(Action& action)>;

    explicit ActionList(QObject* parent = nullptr) : QObject(parent) {}

    // A new action of this list, owned by it.
    Action* add(const QString& name, int tag = 0, const QString& caption = QString());
    const std::vector<Action*>& actions() const { return FActions; }
    Action* find(const QString& name) const;
    Action* findByTag(int tag) const;

    void setImages(const ImageList* images);
    const ImageList* images() const { return FImages; }
    void setExecuteHandler(ExecuteHandler handler) { FExecute = std::move(handler); }

private:
    friend class Action;
    void executed(Action& action);

    std::vector<Action*> FActions;
    const ImageList* FImages = nullptr;
    ExecuteHandler FExecute;
};

} // namespace kit
