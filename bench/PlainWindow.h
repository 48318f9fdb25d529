#pragma once
// A plain main window of Qt classes with the shape of one of our windows: the shape (each widget by its
// nearest Qt class, its parent, text, hidden state, layout) read from our window, written to and read from a
// file, and the plain window built from it. Qt only: the anchors of the main window build it.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace benchplain {

// One widget of our window by its nearest Qt class: its parent's index (-1 for the window), its text, whether
// it was hidden or a window of its own, whether its parent lays it out and the direction of its own layout.
struct PlainWidget {
    QString qtClass;
    int parent = -1;
    QString text;
    bool hidden = false;
    bool inLayout = false;
    QBoxLayout::Direction layoutDirection = QBoxLayout::TopToBottom;
    bool hasLayout = false;
    bool window = false;
};

using PlainFactory = std::function<QWidget*(QWidget*)>;

inline const std::map<QString, PlainFactory>& plainFactories() {
    static const std::map<QString, PlainFactory> factories = [] {
        std::map<QString, PlainFactory> f;
        auto add = [&f]<class W>(const char* name, W*) {
            f[QString::fromLatin1(name)] = [](QWidget* p) -> QWidget* { return new W(p); };
        };
#define FASTRION_PLAIN(W) add(#W, static_cast<W*>(nullptr))
        FASTRION_PLAIN(QWidget);
        FASTRION_PLAIN(QFrame);
        FASTRION_PLAIN(QLabel);
        FASTRION_PLAIN(QPushButton);
        FASTRION_PLAIN(QToolButton);
        FASTRION_PLAIN(QCheckBox);
        FASTRION_PLAIN(QRadioButton);
        FASTRION_PLAIN(QLineEdit);
        FASTRION_PLAIN(QComboBox);
        FASTRION_PLAIN(QSpinBox);
        FASTRION_PLAIN(QDoubleSpinBox);
        FASTRION_PLAIN(QDateEdit);
        FASTRION_PLAIN(QPlainTextEdit);
        FASTRION_PLAIN(QTextEdit);
        FASTRION_PLAIN(QTextBrowser);
        FASTRION_PLAIN(QTreeView);
        FASTRION_PLAIN(QTableView);
        FASTRION_PLAIN(QListView);
        FASTRION_PLAIN(QScrollArea);
        FASTRION_PLAIN(QSplitter);
        FASTRION_PLAIN(QStackedWidget);
        FASTRION_PLAIN(QTabWidget);
        FASTRION_PLAIN(QTabBar);
        FASTRION_PLAIN(QGroupBox);
        FASTRION_PLAIN(QStatusBar);
        FASTRION_PLAIN(QMenuBar);
        FASTRION_PLAIN(QToolBar);
        FASTRION_PLAIN(QMenu);
        FASTRION_PLAIN(QProgressBar);
        FASTRION_PLAIN(QSlider);
        FASTRION_PLAIN(QScrollBar);
        FASTRION_PLAIN(QDialogButtonBox);
#undef FASTRION_PLAIN
        return f;
    }();
    return factories;
}

inline QString plainClassOf(const QWidget& widget) {
    for (const QMetaObject* meta = widget.metaObject(); meta; meta = meta->superClass()) {
        const QString name = QString::fromLatin1(meta->className());
        if (plainFactories().count(name)) return name;
    }
    return QStringLiteral("QWidget");
}

// Qt widgets whose children are their own parts (the plain class makes them itself).
inline bool ownsItsParts(const QWidget& widget) {
    return qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QTabBar*>(&widget) || qobject_cast<const QAbstractButton*>(&widget) ||
           qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
           qobject_cast<const QScrollBar*>(&widget) || widget.inherits("QSplitterHandle") ||
           widget.inherits("QOpenGLWidget");
}

// The children of ours below a widget: a scroll area's come from its viewport and a tab widget's from its
// page stack; Qt's own parts (named qt_..., such as the scroll bars' containers) are made by the plain class.
inline std::vector<const QWidget*> ownChildren(const QWidget& widget) {
    const QWidget* holder = &widget;
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(&widget))
        holder = area->viewport();
    else if (auto* tabs = qobject_cast<const QTabWidget*>(&widget))
        holder = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    std::vector<const QWidget*> children;
    if (!holder) return children;
    for (const QObject* child : holder->children())
        if (child->isWidgetType() && !child->objectName().startsWith(QLatin1String("qt_")))
            children.push_back(static_cast<const QWidget*>(child));
    return children;
}

inline void recordPlain(const QWidget& widget, int parent, std::vector<PlainWidget>& shape) {
    PlainWidget w;
    w.qtClass = plainClassOf(widget);
    w.parent = parent;
    if (auto* label = qobject_cast<const QLabel*>(&widget)) w.text = label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) w.text = button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget)) w.text = edit->text();
    w.hidden = widget.isHidden();
    w.window = widget.isWindow();
    const QWidget* above = widget.parentWidget();
    w.inLayout = above && above->layout() && above->layout()->indexOf(&widget) >= 0;
    if (auto* box = qobject_cast<const QBoxLayout*>(widget.layout())) {
        w.hasLayout = true;
        w.layoutDirection = box->direction();
    } else {
        w.hasLayout = widget.layout() != nullptr;
    }
    const int here = int(shape.size());
    shape.push_back(w);
    if (ownsItsParts(widget)) return;
    for (const QWidget* child : ownChildren(widget))
        recordPlain(*child, here, shape);
}

inline std::vector<PlainWidget> plainShapeOf(const QWidget& window) {
    std::vector<PlainWidget> shape;
    for (const QWidget* child : ownChildren(window))
        recordPlain(*child, -1, shape);
    return shape;
}

inline void setPlainText(QWidget& widget, const QString& text) {
    if (text.isEmpty()) return;
    if (auto* label = qobject_cast<QLabel*>(&widget)) label->setText(text);
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) button->setText(text);
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) edit->setText(text);
}

// A plain main window with the shape's widgets: each of its Qt class, with its text, under its parent
// (a scroll area's content set as its widget, a tab widget's pages as tabs), in a box layout where ours has
// one, hidden where ours is hidden, a window where ours is one.
inline std::unique_ptr<QMainWindow> plainWindow(const std::vector<PlainWidget>& shape, QSize size) {
    auto window = std::make_unique<QMainWindow>();
    auto* central = new QWidget;
    auto* centralLayout = new QVBoxLayout(central);
    window->setCentralWidget(central);
    std::vector<QWidget*> made(shape.size(), nullptr);
    for (size_t i = 0; i < shape.size(); ++i) {
        const PlainWidget& w = shape[i];
        QWidget* parent = w.parent < 0 ? central : made[size_t(w.parent)];
        auto* scroll = qobject_cast<QScrollArea*>(parent);
        auto* tabs = qobject_cast<QTabWidget*>(parent);
        QWidget* widget = plainFactories().at(w.qtClass)(scroll || tabs ? nullptr : parent);
        made[i] = widget;
        setPlainText(*widget, w.text);
        if (w.hasLayout) new QBoxLayout(w.layoutDirection, widget);
        if (scroll)
            scroll->setWidget(widget);
        else if (tabs)
            tabs->addTab(widget, w.text);
        else if (auto* statusBar = qobject_cast<QStatusBar*>(widget); statusBar && w.parent < 0)
            window->setStatusBar(statusBar);
        else if (w.parent < 0 && w.inLayout)
            centralLayout->addWidget(widget);
        else if (w.inLayout && parent->layout())
            parent->layout()->addWidget(widget);
        if (w.window && !widget->isWindow()) widget->setWindowFlag(Qt::Window);
        if (w.hidden) widget->hide();
    }
    window->resize(size);
    return window;
}

// The shape as a file (QDataStream); false when it cannot be written or read.
inline bool writeShape(const QString& file, const std::vector<PlainWidget>& shape) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QDataStream stream(&out);
    stream << qint32(shape.size());
    for (const PlainWidget& w : shape)
        stream << w.qtClass << qint32(w.parent) << w.text << w.hidden << w.inLayout << qint32(w.layoutDirection)
               << w.hasLayout << w.window;
    return stream.status() == QDataStream::Ok;
}

inline bool readShape(const QString& file, std::vector<PlainWidget>& shape) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QDataStream stream(&in);
    qint32 count = 0;
    stream >> count;
    shape.clear();
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        PlainWidget w;
        qint32 parent = -1, direction = 0;
        stream >> w.qtClass >> parent >> w.text >> w.hidden >> w.inLayout >> direction >> w.hasLayout >> w.window;
        w.parent = parent;
        w.layoutDirection = QBoxLayout::Direction(direction);
        if (w.parent >= i || !plainFactories().count(w.qtClass)) return false;
        shape.push_back(w);
    }
    return stream.status() == QDataStream::Ok && qint32(shape.size()) == count;
}

} // namespace benchplain
