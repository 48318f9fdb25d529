#pragma once
// Fixtures of the ribbon form tests: a main window that records its hooks, a ribbon form with a tab of two
// groups whose buttons run its actions, the machine root of a test and the grab of a form to a PNG file.
#include "shell/BrakvikCustomRibbonMainForm.h"
#include "shell/CustomRibbonForm.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Ribbon.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

class RecordingMain : public shell::TfrmBrakvikCustomRibbonMain {
public:
    void BeforeCreate() override {
        TfrmBrakvikCustomRibbonMain::BeforeCreate();
        log << QStringLiteral("BeforeCreate");
    }
    void InitComponents() override {
        TfrmBrakvikCustomRibbonMain::InitComponents();
        log << QStringLiteral("InitComponents");
        resize(1100, 800); // not seen by FormResize: the events are not wired yet
    }
    void Init() override {
        TfrmBrakvikCustomRibbonMain::Init();
        log << QStringLiteral("Init");
    }
    void FormShow(QObject* sender) override {
        TfrmBrakvikCustomRibbonMain::FormShow(sender);
        log << QStringLiteral("FormShow");
    }
    void FormResize(QObject* sender) override {
        TfrmBrakvikCustomRibbonMain::FormResize(sender);
        log << QStringLiteral("FormResize");
    }
    void FormCloseQuery(QObject* sender, bool& canClose) override {
        TfrmBrakvikCustomRibbonMain::FormCloseQuery(sender, canClose);
        canClose = allowClose;
    }
    void FormKeyDown(QObject* sender, quint16& key, Qt::KeyboardModifiers shift) override {
        TfrmBrakvikCustomRibbonMain::FormKeyDown(sender, key, shift);
        keys.push_back(key);
        if (key == 27) key = 0;
    }
    void FormMouseWheel(QObject* sender, Qt::KeyboardModifiers shift, int delta, QPoint position,
                        bool& handled) override {
        TfrmBrakvikCustomRibbonMain::FormMouseWheel(sender, shift, delta, position, handled);
        wheelDeltas.push_back(delta);
        handled = handleWheel;
    }
    void RestoreWindowState() override { log << QStringLiteral("RestoreWindowState"); }
    void DroppedFile(const QString& fileName) override { dropped << fileName; }

    QStringList log;
    QStringList dropped;
    bool allowClose = true;
    bool handleWheel = true;
    std::vector<int> keys;
    std::vector<int> wheelDeltas;
};

// A form carrying a tab for merging: group "Calculation" (a large button of actCalculate and a combo,
// restriction NoCollapse) and the hidden group "Edges" (two small check buttons).
class StartForm : public shell::TfrmCustomRibbon {
public:
    StartForm() {
        actCalculate = alMain->add(QStringLiteral("actCalculate"), 7, QStringLiteral("Calculate"));
        actLeft = alMain->add(QStringLiteral("actLeft"), 8, QStringLiteral("Left edge"));
        actRight = alMain->add(QStringLiteral("actRight"), 9, QStringLiteral("Right edge"));
        kit::Toolbar* calculation = bmMain->addToolbar(QStringLiteral("tbCalculation"));
        calculation->setCaption(QStringLiteral("Calculation"));
        auto* calculate = bmMain->add<kit::BarButton>(QStringLiteral("btnCalculate"));
        calculate->setAction(actCalculate);
        calculate->setSize(kit::BarButton::Size::Large);
        calculation->addItem(calculate);
        code = bmMain->add<kit::BarEditItem>(QStringLiteral("beiCode"), kit::BarEditItem::Kind::Combo);
        calculation->addItem(code);
        kit::Toolbar* edges = bmMain->addToolbar(QStringLiteral("tbEdges"));
        edges->setCaption(QStringLiteral("Edges"));
        edges->setVisible(false);
        for (kit::Action* action : {actLeft, actRight}) {
            auto* button = bmMain->add<kit::BarButton>(action->objectName() + QStringLiteral("Button"));
            button->setAction(action);
            button->setStyle(kit::BarButton::Style::Check);
            edges->addItem(button);
        }
        rtMain->addGroup(calculation, kit::GroupSizeRestriction::NoCollapse);
        rtMain->addGroup(edges, kit::GroupSizeRestriction::Collapsed);
    }
    void ActButtonExecute(QObject* sender) override {
        executed.push_back(static_cast<kit::Action*>(sender)->tag());
    }

    kit::Action* actCalculate;
    kit::Action* actLeft;
    kit::Action* actRight;
    kit::BarEditItem* code;
    std::vector<int> executed;
};

// The machine root for the test's lifetime (named apart from the update tests' own, which makes a folder).
class ScopedMachineRootAt {
public:
    explicit ScopedMachineRootAt(const QString& root) : FSaved(qgetenv("FASTRION_MACHINE_ROOT")) {
        qputenv("FASTRION_MACHINE_ROOT", root.toLocal8Bit());
    }
    ~ScopedMachineRootAt() { qputenv("FASTRION_MACHINE_ROOT", FSaved); }

private:
    QByteArray FSaved;
};

// Grabs the widget to /tmp/shots/<folder>/<name>.png; false when the picture is blank (fewer than 8 colours).
inline bool grabNotBlank(QWidget& widget, const QString& name,
                         const QString& folder = QStringLiteral("i43")) {
    const QImage image = widget.grab().toImage();
    const QString shots = QStringLiteral("/tmp/shots/") + folder;
    QDir().mkpath(shots);
    image.save(QStringLiteral("%1/%2.png").arg(shots, name));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size() >= 8;
}
