// The main window's construction and first show (stand-in pages and drawing) beside the catalog load alone,
// and the same construction and show against a plain main window holding the same widgets by Qt class.
#include "Anchor.h"
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "foundation/GetResources.h"
#include "input/CustomEingabe.h"
#include "input/InputPageRegistry.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/SettingsStore.h"
#include "shell/FastriMain.h"
#include "shell/ZRBResultForm.h"
#include "ui/CustomForm.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Actions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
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

#include <algorithm>
#include <functional>
#include <map>
#include <typeinfo>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

void freshDataModule() {
    dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                     std::make_shared<TPreCalculationBoltLengthServices>());
}

void BM_LoadDatabases(benchmark::State& state) {
    freshDataModule();
    for (auto _ : state)
        dmZRB->LoadDatabases();
    dmZRB.reset();
}
BENCHMARK(BM_LoadDatabases)->Unit(benchmark::kMillisecond);

// A new data module and the main window on it, created and shown (of aSize where one is given).
std::unique_ptr<shell::TFastriMainForm> shownMainWindow(QSize aSize = QSize()) {
    freshDataModule();
    auto form = ui::createForm<shell::TFastriMainForm>();
    if (aSize.isValid()) form->resize(aSize);
    form->show();
    QApplication::processEvents();
    return form;
}

void closeMainWindow(std::unique_ptr<shell::TFastriMainForm>& aForm) {
    aForm->Destroy();
    aForm.reset();
    dmZRB.reset();
}

void BM_MainWindowCreateAndShow(benchmark::State& state) {
    for (auto _ : state) {
        auto form = shownMainWindow();
        state.PauseTiming();
        closeMainWindow(form);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowCreateAndShow)->Unit(benchmark::kMillisecond);

// ---- the plain main window ----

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

const std::map<QString, PlainFactory>& plainFactories() {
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

QString plainClassOf(const QWidget& widget) {
    for (const QMetaObject* meta = widget.metaObject(); meta; meta = meta->superClass()) {
        const QString name = QString::fromLatin1(meta->className());
        if (plainFactories().count(name)) return name;
    }
    return QStringLiteral("QWidget");
}

// Qt widgets whose children are their own parts (the plain class makes them itself).
bool ownsItsParts(const QWidget& widget) {
    return qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QTabBar*>(&widget) || qobject_cast<const QAbstractButton*>(&widget) ||
           qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
           qobject_cast<const QScrollBar*>(&widget) || widget.inherits("QSplitterHandle") ||
           widget.inherits("QOpenGLWidget");
}

// The children of ours below a widget: a scroll area's come from its viewport and a tab widget's from its
// page stack; Qt's own parts (named qt_..., such as the scroll bars' containers) are made by the plain class.
std::vector<const QWidget*> ownChildren(const QWidget& widget) {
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

void recordPlain(const QWidget& widget, int parent, std::vector<PlainWidget>& shape) {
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

std::vector<PlainWidget> plainShapeOf(const QWidget& window) {
    std::vector<PlainWidget> shape;
    for (const QWidget* child : ownChildren(window))
        recordPlain(*child, -1, shape);
    return shape;
}

void setPlainText(QWidget& widget, const QString& text) {
    if (text.isEmpty()) return;
    if (auto* label = qobject_cast<QLabel*>(&widget)) label->setText(text);
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) button->setText(text);
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) edit->setText(text);
}

// A plain main window with the shape's widgets: each of its Qt class, with its text, under its parent
// (a scroll area's content set as its widget, a tab widget's pages as tabs), in a box layout where ours has
// one, hidden where ours is hidden, a window where ours is one.
std::unique_ptr<QMainWindow> plainWindow(const std::vector<PlainWidget>& shape, QSize size) {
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

// Ours as BM_MainWindowCreateAndShow times it, against the plain window of its widgets built and shown the
// same way (the shape is read from one window of ours before the pairs).
void BM_MainWindowVsPlainWindow(benchmark::State& state) {
    std::vector<PlainWidget> shape;
    QSize size;
    {
        auto form = shownMainWindow();
        shape = plainShapeOf(*form);
        size = form->size();
        closeMainWindow(form);
    }
    std::unique_ptr<shell::TFastriMainForm> form;
    std::unique_ptr<QMainWindow> plain;
    benchanchor::RunPair(
        state, [&] { form = shownMainWindow(); },
        [&] {
            plain = plainWindow(shape, size);
            plain->show();
            QApplication::processEvents();
        },
        [&] {
            closeMainWindow(form);
            plain.reset();
        });
    state.counters["widgets"] = double(shape.size());
}
BENCHMARK(BM_MainWindowVsPlainWindow)->Apply(benchanchor::AnchorPair);

// The shown main window with the program's pages (not the stand-ins of the benchmarks) and every page (the
// forms of ours, hosted or not) as PNG files in aFolder, named by class, object name and size, so that two
// builds can be compared picture for picture (bench/compare-grabs.sh).
int writeGrabs(const QString& aFolder) {
    QDir().mkpath(aFolder);
    input::RegisterInputPages();
    shell::RegisterShellPages();
    auto form = shownMainWindow(QSize(1200, 900));
    std::vector<std::pair<QString, QWidget*>> pages;
    for (QWidget* widget : QApplication::allWidgets())
        if (dynamic_cast<ui::TfrmCustom*>(widget) || dynamic_cast<input::TfrmCustomEingabe*>(widget))
            pages.emplace_back(QStringLiteral("%1-%2-%3x%4")
                                   .arg(QString::fromLatin1(typeid(*widget).name()), widget->objectName())
                                   .arg(widget->width())
                                   .arg(widget->height()),
                               widget);
    std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    pages.insert(pages.begin(), {QStringLiteral("0-main-window"), form.get()});
    int failures = 0;
    QString previous;
    int repeat = 0;
    for (const auto& [name, widget] : pages) {
        repeat = name == previous ? repeat + 1 : 0;
        previous = name;
        const QString file = QStringLiteral("%1/%2-%3.png").arg(aFolder, name).arg(repeat);
        if (!widget->grab().save(file)) ++failures;
    }
    closeMainWindow(form);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RegisterPositionTypes();
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::inMemory());
    // The first start asks for the privacy consent; agreeing once keeps it from every later show.
    ui::ScopedModalRunner agree([](QWidget& form) {
        if (auto* action = form.findChild<kit::Action*>(QStringLiteral("actAgree"))) action->execute();
    });
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--grab"))
        return writeGrabs(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
