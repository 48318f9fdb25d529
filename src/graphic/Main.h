#pragma once
// The engine host of a drawing: a plain object (no widget of its own) that owns the CAD document and
// makes its view. Shown, the view fills the parent widget the caller passes (a panel of the drawing form);
// without a parent the view is the off-screen form (report pictures, tests), never a hidden widget.
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;
class TCAD_Document;

class TCADMainForm {
public:
    enum TCloseAction { caNone, caHide, caFree, caMinimize };
    using TFormCloseEvent = std::function<void(const void* Sender, TCloseAction& Action)>;

    // The form's name, caption and the name of the shown view's panel.
    static inline const QString Name = QStringLiteral("CADMainForm");
    static inline const QString Caption = QStringLiteral("Planvex");
    static inline const QString ViewPanelName = QStringLiteral("CADViewPanel");

    // No document yet; aParentPanel (may be none) receives the view.
    explicit TCADMainForm(QWidget* aParentPanel);
    // Frees the document under the process-wide lock.
    ~TCADMainForm();
    TCADMainForm(const TCADMainForm&) = delete;
    TCADMainForm& operator=(const TCADMainForm&) = delete;

    TCAD_Document* Document() const { return FDocument.get(); }
    // The parent the view fills; none for a drawing that is never shown (or once the panel is gone).
    QWidget* ParentPanel() const;
    bool IsShown() const;

    // Creates the document when there is none, initialises its view in the parent and starts a new drawing
    // with the standard floor, group and construction; then the visible zoom buttons (bit set of the view),
    // a white background and the scroll bars.
    void ChangeToPlanvex(bool ScrollsVisible_, int BtnVisible_);
    // The same with the zoom buttons 29 (zoom all, window, larger, smaller) and scroll bars shown, the
    // background left as it is. readonly_ has no effect.
    void ChangeToDrawing(bool readonly_);
    // Forwards to OnFormClose when set.
    void FormClose(const void* Sender, TCloseAction& Action);

    TFormCloseEvent OnFormClose;

private:
    void PrepareDocument(bool ScrollsVisible_, int BtnVisible_);
    void FreeDocument();

    QPointer<QObject> FParentPanel;
    bool FHasParent = false;
    std::unique_ptr<TCAD_Document> FDocument;
};
