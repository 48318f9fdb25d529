/*
 * Checks the base editor binder TCustomEditoren with real Qt widgets and a small derived binder
 * for one length. Binding sets an edit's tag, format and handlers and fills it from the model;
 * leaving it records the item, writes a changed value and reports it, and the test environment
 * collects the reported ids in delivered. Model access goes through the global dmZRB, so where a
 * test touches the model or the product mode, its PageTestEnvironment has to exist before the
 * first binder window or thickness access. The static helpers for formats, number parsing, units
 * and silent selection are called directly.
 */
#include "input/CustomEditoren.h"
#include "input/tests/support/PageTestSupport.h"
#include "input/tests/support/WidgetTestSupport.h"
#include "model/ParameterGeometry.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Editors.h"
#include "ui/kit/LineEdits.h"

#include "QStringPrinter.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace input;

namespace {

constexpr int kBetonDicke = 2003;

// A page binder for one length: the member thickness.
class LengthBinder : public TCustomEditoren {
public:
    // The base call comes first because it settles the tag: an id of 0 keeps the one the edit
    // already has. The check therefore reads the edit's tag, not aTag, so binding again with 0
    // still formats and fills the length. False for another tag makes InitGrafikEdit refuse and
    // hide the floating editor.
    bool InitValidateEdit(kit::NumericEdit* aEdit, int aTag) override {
        TCustomEditoren::InitValidateEdit(aEdit, aTag);
        if (aEdit->tag() != kBetonDicke) return false;
        // The limits 10 to 5000 are the same numbers in either unit system; just the decimals
        // differ. Typing 10 in imperial mode is thus exactly the minimum and still accepted.
        SetFloatFormat(aEdit, IsMetricMode() ? 0 : 3, 10, 5000, GetEinheitLaenge(false), true, true);
        aEdit->setValueSilently(thickness().GetValue());
        return true;
    }
    // The base records the item before the value is looked at, so leaving an unchanged edit still
    // updates LastChangedItem. A sender that is no NumericEdit, a foreign tag or a value equal to
    // the model's returns early, and SetChanged is not reached.
    void ValidateEditExit(QObject* Sender) override {
        TCustomEditoren::ValidateEditExit(Sender);
        auto* edit = dynamic_cast<kit::NumericEdit*>(Sender);
        if (!edit || edit->tag() != kBetonDicke || edit->value() == thickness().GetValue()) return;
        thickness().SetValueInGlobalUnit(edit->value(), false);
        dmZRB->SetChanged(true);
    }
    void ImageComboBoxChange(QObject*) override { ++imageComboChanges; }
    void CheckBoxClick(QObject* Sender) override {
        TCustomEditoren::CheckBoxClick(Sender);
        ++clicks;
    }
    void RadioButtonClick(QObject* Sender) override {
        TCustomEditoren::RadioButtonClick(Sender);
        ++clicks;
    }
    static LengthRecord& thickness() { return dmZRB->CurrentPosition()->Geometry().FBetonDicke; }

    int imageComboChanges = 0;
    int clicks = 0;
};

// A window with the bound edit and a second edit that takes the focus next.
struct BinderWindow {
    // Declared first because both edits take it as parent: Qt then deletes them with the window.
    // The binder comes last and so is destroyed before the edits it is bound to.
    QWidget window;
    kit::NumericEdit* edit = new kit::NumericEdit(&window);
    kit::NumericEdit* next = new kit::NumericEdit(&window);
    LengthBinder binder;
    BinderWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        // The model is filled before binding, since InitValidateEdit copies the thickness into the
        // edit. The number counts in the display unit, so it is 200 mm or 200 in depending on the
        // mode.
        LengthBinder::thickness().SetValueInGlobalUnit(200, true);
        binder.InitValidateEdit(edit, kBetonDicke);
        showActive(&window);
        edit->setFocus(Qt::TabFocusReason);
    }
    void type(const QString& aText) {
        edit->selectAll();
        QTest::keyClicks(edit, aText);
    }
};

void pinDecimalSeparator(QChar aSeparator) {
    platform::FormatSettings settings;
    settings.DecimalSeparator = aSeparator;
    settings.ThousandSeparator = aSeparator == u'.' ? u',' : u'.';
    platform::FormatSettings::setCurrent(settings);
}

// Restores the global format settings at the end of the scope. FSaved is set in the initializer
// list, thus before the constructor body changes the settings; setting it afterwards would save
// the pinned ones.
struct PinnedSeparator {
    explicit PinnedSeparator(QChar aSeparator) : FSaved(platform::FormatSettings::current()) {
        pinDecimalSeparator(aSeparator);
    }
    ~PinnedSeparator() { platform::FormatSettings::setCurrent(FSaved); }
    platform::FormatSettings FSaved;
};

// An image-combo bar item whose edit value setter can be made to throw.
class FakeBarItem : public TBarImageComboItem {
public:
    QObject object;
    int tag = 0;
    QStringList descriptions;
    QList<QVariant> values;
    QString editValue;
    bool throwOnSet = false;

    QObject* Object() override { return &object; }
    int Tag() const override { return tag; }
    void SetTag(int aTag) override { tag = aTag; }
    int Count() const override { return int(descriptions.size()); }
    QString Description(int i) const override { return descriptions.value(i); }
    QVariant Value(int i) const override { return values.value(i); }
    void AddItem(const QString& d, int, const QVariant& v) override {
        descriptions << d;
        values << v;
    }
    QString EditValue() const override { return editValue; }
    // The throw comes after the handler call and before the assignment: a refused text leaves
    // editValue as it was, while an attached handler would already have been counted.
    void SetEditValue(const QString& v) override {
        if (OnChange) OnChange(&object); // a handler still attached would run here
        if (throwOnSet) throw std::runtime_error("refused");
        editValue = v;
    }
    void userPicks(int i) {
        editValue = descriptions.value(i);
        if (OnChange) OnChange(&object);
    }
};

} // namespace

TEST(EditorBinder, ANewLengthLeftWithTabIsWrittenInTheDisplayUnitAndQueuedOnce) {
    struct Case {
        TProductMode mode;
        QString typed;
        double millimetres;
    };
    // 10 typed in imperial mode is 10 in, and 10 * 25.4 = 254 mm. GetValue() still returns the 10
    // as typed; the conversion shows when the value is asked for in lu_mm.
    const Case cases[] = {{pmEurope, QStringLiteral("250"), 250.0},
                          {pmUSA_imperial, QStringLiteral("10"), 254.0}};
    for (const Case& c : cases) {
        PageTestEnvironment env(c.mode);
        BinderWindow w;
        w.type(c.typed);
        QTest::keyClick(w.edit, Qt::Key_Tab);
        EXPECT_TRUE(w.next->hasFocus());
        EXPECT_DOUBLE_EQ(LengthBinder::thickness().GetValue(), c.typed.toDouble()) << "in the display unit";
        EXPECT_NEAR(LengthBinder::thickness().GetValueIn(lu_mm), c.millimetres, 1e-9);
        EXPECT_EQ(env.delivered, std::vector<int>{kBetonDicke});
        EXPECT_EQ(dmZRB->LastChangedItem(), kBetonDicke);
    }
}

TEST(EditorBinder, ALengthLeftUnchangedQueuesNothingButRecordsTheItem) {
    PageTestEnvironment env;
    BinderWindow w;
    const double before = LengthBinder::thickness().GetValue();
    dmZRB->SetLastChangedItem(-1);
    // The current value is typed again as the edit would display it, so the text is edited but the
    // number stays equal to the model's and the exit handler returns early.
    w.type(w.edit->displayText(before));
    QTest::keyClick(w.edit, Qt::Key_Tab);
    EXPECT_TRUE(env.delivered.empty());
    EXPECT_EQ(dmZRB->LastChangedItem(), kBetonDicke);
    EXPECT_DOUBLE_EQ(LengthBinder::thickness().GetValue(), before);
}

TEST(EditorBinder, EnterIsSwallowedAndMovesTheFocusWhichCommitsTheValue) {
    PageTestEnvironment env;
    BinderWindow w;
    w.type(QStringLiteral("320"));
    // Sent as an event object of its own instead of with keyClick, so that its accepted flag can
    // be read afterwards.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w.edit, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(w.next->hasFocus());
    EXPECT_DOUBLE_EQ(LengthBinder::thickness().GetValue(), 320.0);
    EXPECT_EQ(env.delivered, std::vector<int>{kBetonDicke});
}

TEST(EditorBinder, BindingWithIdZeroKeepsTheTagAndBindingAgainReplacesTheHandlers) {
    PageTestEnvironment env;
    BinderWindow w;
    w.binder.InitValidateEdit(w.edit, 0);
    EXPECT_EQ(w.edit->tag(), kBetonDicke);
    kit::CheckBox box;
    box.setTag(77);
    w.binder.InitCxCheckBox(&box, 0);
    w.binder.InitCxCheckBox(&box, 0);
    EXPECT_EQ(box.tag(), 77);
    // One click after two bindings has to count 1; handlers that piled up would count 2. The click
    // records 77 but queues nothing, so delivered holds just the length's id below.
    box.click();
    EXPECT_EQ(w.binder.clicks, 1) << "one handler after binding twice";
    EXPECT_EQ(dmZRB->LastChangedItem(), 77);
    w.type(QStringLiteral("400"));
    QTest::keyClick(w.edit, Qt::Key_Tab);
    EXPECT_EQ(env.delivered, std::vector<int>{kBetonDicke}) << "one exit handler after binding twice";
}

TEST(EditorBinder, EqualMinimumAndMaximumEnforceOnlyTheMinimum) {
    PageTestEnvironment env;
    BinderWindow w;
    // Minimum and maximum are both 50, which sets no upper limit: 10 is raised to 50 on commit,
    // while 4000 stays.
    TCustomEditoren::SetFloatFormat(w.edit, 0, 50, 50, QStringLiteral(" mm"), true, true);
    EXPECT_FALSE(w.edit->hasMaximum());
    EXPECT_TRUE(w.edit->hasMinimum());
    TCustomEditoren::SetIntegerFormat(w.next, 5, 5, QString(), true, true);
    EXPECT_FALSE(w.next->hasMaximum());
    w.type(QStringLiteral("10"));
    w.edit->commit();
    EXPECT_DOUBLE_EQ(w.edit->value(), 50.0);
    w.type(QStringLiteral("4000"));
    w.edit->commit();
    EXPECT_DOUBLE_EQ(w.edit->value(), 4000.0);
    TCustomEditoren::SetFloatFormat(w.edit, 1, 10, 100, QString(), true, true);
    EXPECT_TRUE(w.edit->hasMaximum()) << "different limits keep the maximum";
}

TEST(EditorBinder, ParsesNumbersOutOfFreeText) {
    struct Case {
        QChar separator;
        QString text;
        bool found;
        int integer;
        double real;
    };
    // Both lie outside the limits 1 to 2000000, so no successful parse can produce them; finding
    // them again proves that a failed parse leaves its output untouched.
    const int keptInt = -7;
    const double keptReal = -7.5;
    // The integer parser reads 1.950 as 1950 under either separator, while the float parser gives
    // 1.95 where the point is the decimal sign and 1950 where it groups thousands. With a point as
    // decimal sign, 1950,5 stops at 1950 because one digit after the comma makes no group of
    // three. Spaces, also the no-break space, join groups of three. A number out of range counts
    // as found and is clamped, even one with 30 digits.
    const Case cases[] = {
        {u'.', QStringLiteral("12 mm"), true, 12, 12.0},
        {u',', QStringLiteral("12 mm"), true, 12, 12.0},
        {u'.', QStringLiteral("1,234.5"), true, 1234, 1234.5},
        {u'.', QStringLiteral("1.950"), true, 1950, 1.95},
        {u',', QStringLiteral("1.950"), true, 1950, 1950.0},
        {u',', QStringLiteral("1950,5"), true, 1950, 1950.5},
        {u'.', QStringLiteral("1950,5"), true, 1950, 1950.0},
        {u'.', QStringLiteral("1950.5"), true, 1950, 1950.5},
        {u'.', QStringLiteral("1 234 567"), true, 1234567, 1234567.0},
        {u'.', QStringLiteral("1\u00A0234"), true, 1234, 1234.0},
        {u'.', QStringLiteral("12,3456"), true, 12, 12.0},  // four digits are no thousands group
        {u'.', QStringLiteral("M12 x 80"), true, 12, 12.0}, // the next run is another number
        {u'.', QStringLiteral("no digits"), false, keptInt, keptReal},
        {u',', QString(), false, keptInt, keptReal},
        {u'.', QStringLiteral("2000001"), true, 2000000, 2000000.0}, // above the maximum
        {u'.', QStringLiteral("0"), true, 1, 1.0},                   // below the minimum
        {u'.', QStringLiteral("123456789012345678901234567890"), true, 2000000, 2000000.0},
    };
    for (const Case& c : cases) {
        PinnedSeparator pinned(c.separator);
        int integer = keptInt;
        double real = keptReal;
        EXPECT_EQ(TCustomEditoren::ParseIntegerText(c.text, integer, 1, 2000000), c.found)
            << c.text.toStdString();
        EXPECT_EQ(integer, c.integer) << c.text.toStdString() << " separator " << char(c.separator.unicode());
        EXPECT_EQ(TCustomEditoren::ParseFloatText(c.text, real, 1, 2000000), c.found) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(real, c.real)
            << c.text.toStdString() << " separator " << char(c.separator.unicode());
    }
}

// A half goes towards plus infinity, as floor(x + 0.5) does: -2.5 + 0.5 = -2, where std::round
// would give -3.
TEST(EditorBinder, RoundFloatTakesHalvesUp) {
    EXPECT_DOUBLE_EQ(TCustomEditoren::RoundFloat(1, 2.25), 2.3);
    EXPECT_DOUBLE_EQ(TCustomEditoren::RoundFloat(0, 2.5), 3.0);
    EXPECT_DOUBLE_EQ(TCustomEditoren::RoundFloat(0, -2.5), -2.0);
    EXPECT_DOUBLE_EQ(TCustomEditoren::RoundFloat(2, 1.004), 1.0);
}

TEST(EditorBinder, MetricModeAndUnitSuffixesFollowTheDesignCode) {
    struct Case {
        TProductMode mode;
        bool metric;
        const char* length;
    };
    // pmEN1992_4 is the odd row: not metric by IsMetricMode, yet with mm as length unit. The unit
    // therefore cannot be derived from IsMetricMode.
    const Case cases[] = {
        {pmEurope, true, "mm"},        {pmUSA_imperial, false, "in"},    {pmUSA_metric, true, "mm"},
        {pmCanada, true, "mm"},        {pmHongKong, true, "mm"},         {pmAustralia, true, "mm"},
        {pmEN1992_4_2018, true, "mm"}, {pmEN1992_4_2018_UK, true, "mm"}, {pmEN1992_4, false, "mm"},
    };
    PageTestEnvironment env;
    for (const Case& c : cases) {
        env.SetProductMode(c.mode);
        EXPECT_EQ(TCustomEditoren::IsMetricMode(), c.metric) << int(c.mode);
        EXPECT_EQ(TCustomEditoren::GetEinheitLaenge(false), QStringLiteral(" ") + QLatin1String(c.length));
        EXPECT_EQ(TCustomEditoren::GetEinheitLaenge(true),
                  QStringLiteral(" [%1]").arg(QLatin1String(c.length)));
    }
    env.SetProductMode(pmEurope);
    EXPECT_EQ(TCustomEditoren::GetEinheitKraft(true), QStringLiteral(" [kN]"));
    EXPECT_EQ(TCustomEditoren::GetEinheitMoment(), QStringLiteral(" kNm"));
}

TEST(EditorBinder, SilentImageComboIndexIsClampedAndRunsNoHandler) {
    PageTestEnvironment env;
    LengthBinder binder;
    kit::ImageCombo combo;
    TcxImageComboBoxProxy proxy = binder.InitCxImageComboBox(&combo, 3001);
    for (int i = 0; i < 3; ++i)
        TCustomEditoren::AddCxImageComboboxItem(proxy, QStringLiteral("M%1").arg(10 + 2 * i), -1, 10 + 2 * i);
    EXPECT_EQ(combo.tag(), 3001);
    EXPECT_EQ(TCustomEditoren::GetCxImageComboboxIndex(proxy, 14), 2);
    EXPECT_EQ(TCustomEditoren::GetCxImageComboboxIndex(proxy, 15), -1);
    EXPECT_EQ(proxy.IndexOfValue(QStringLiteral("12")), 1);
    struct Case {
        int index;
        int selected;
    };
    // -5 ends as -1, no selection, and 99 as 2, the last of the three items.
    for (const Case& c : {Case{-5, -1}, Case{99, 2}, Case{1, 1}, Case{-1, -1}, Case{2, 2}}) {
        TCustomEditoren::SilentSetItemIndex_ImageCombo(proxy, c.index);
        EXPECT_EQ(proxy.GetItemIndex(), c.selected) << c.index;
    }
    EXPECT_EQ(binder.imageComboChanges, 0);
    combo.setItemIndexNotifying(0);
    EXPECT_EQ(binder.imageComboChanges, 1) << "a user change still reaches the handler";
}

TEST(EditorBinder, SilentBarItemSelectionRestoresTheHandlerAlsoWhenTheSetterThrows) {
    PageTestEnvironment env;
    LengthBinder binder;
    FakeBarItem item;
    TcxImageComboBoxProxy proxy(&item);
    binder.InitCxImageComboBox(proxy, 7045);
    // The three items share the value 0, so the selection can be told apart by the description
    // alone.
    for (const char* d : {"A", "B", "C"})
        TCustomEditoren::AddCxImageComboboxItem(proxy, QLatin1String(d), -1, 0);
    EXPECT_EQ(item.tag, 7045);
    TCustomEditoren::SilentSetItemIndex_ImageCombo(proxy, 7);
    EXPECT_EQ(item.editValue, QStringLiteral("C"));
    EXPECT_EQ(proxy.GetItemIndex(), 2);
    TCustomEditoren::SilentSetItemIndex_ImageCombo(proxy, -5);
    EXPECT_EQ(item.editValue, QString());
    EXPECT_EQ(proxy.GetItemIndex(), -1);
    // The handler is detached while the setter runs, so an exception from the setter must not skip
    // putting it back. Without that, user choices would no longer reach the binder.
    item.throwOnSet = true;
    EXPECT_THROW(TCustomEditoren::SilentSetItemIndex_ImageCombo(proxy, 1), std::runtime_error);
    EXPECT_EQ(binder.imageComboChanges, 0) << "silent setters run no handler";
    ASSERT_TRUE(item.OnChange) << "restored after the throw";
    item.userPicks(0);
    EXPECT_EQ(binder.imageComboChanges, 1);
}

TEST(EditorBinder, SilentCheckSettersRunNoHandler) {
    PageTestEnvironment env;
    LengthBinder binder;
    kit::CheckBox box;
    kit::RadioButton radio;
    binder.InitCxCheckBox(&box, 8001);
    binder.InitCxRadioButton(&radio, 8002);
    // The repeated true covers setting a state that is already there. The list ends with false, so
    // both controls are unchecked when the real clicks follow.
    for (bool value : {true, true, false}) {
        TCustomEditoren::SilentCheck_Box(&box, value);
        TCustomEditoren::SilentCheck_Radio(&radio, value);
        EXPECT_EQ(box.isChecked(), value);
        EXPECT_EQ(radio.isChecked(), value);
    }
    EXPECT_EQ(binder.clicks, 0);
    box.click();
    radio.click();
    EXPECT_EQ(binder.clicks, 2);
    EXPECT_EQ(dmZRB->LastChangedItem(), 8002);
}

TEST(EditorBinder, TheFloatingEditorWritesThroughThePageBinderAndHidesWhenLeft) {
    PageTestEnvironment env;
    LengthBinder::thickness().SetValueInGlobalUnit(200, true);
    LengthBinder binder;
    QWidget parent;
    auto* other = new kit::NumericEdit(&parent);
    parent.resize(300, 200);
    showActive(&parent);
    // InitGrafikEdit binds through the overridden InitValidateEdit, so the editor is filled with
    // 200; as its text is selected, the typed 275 replaces it rather than being appended.
    ASSERT_TRUE(binder.InitGrafikEdit(kBetonDicke, &parent));
    kit::NumericEdit* edit = binder.GrafikEdit();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text()) << "its text is selected";
    QTest::keyClicks(edit, QStringLiteral("275"));
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_DOUBLE_EQ(LengthBinder::thickness().GetValue(), 275.0);
    EXPECT_EQ(env.delivered, std::vector<int>{kBetonDicke});
    EXPECT_FALSE(edit->isVisible());
}

TEST(EditorBinder, SpinEditStepsAndExitsRecordTheItem) {
    PageTestEnvironment env;
    LengthBinder binder;
    QWidget window;
    auto* spin = new kit::SpinEdit(&window);
    auto* next = new kit::NumericEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(spin);
    window.layout()->addWidget(next);
    binder.InitSpinEdit(spin, 1050);
    showActive(&window);
    // Reset before the step and again before the focus change, so that each of the two has to
    // record 1050 itself.
    dmZRB->SetLastChangedItem(-1);
    spin->stepBy(1);
    EXPECT_EQ(dmZRB->LastChangedItem(), 1050) << "the up button";
    dmZRB->SetLastChangedItem(-1);
    spin->setFocus(Qt::TabFocusReason);
    next->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dmZRB->LastChangedItem(), 1050) << "leaving the edit";
    EXPECT_TRUE(env.delivered.empty()) << "the base only records";
}

TEST(EditorBinder, TheFloatingEditorIsHiddenWhenTheBinderRefusesTheSortOrder) {
    PageTestEnvironment env;
    LengthBinder binder;
    QWidget parent;
    parent.resize(300, 200);
    showActive(&parent);
    // LengthBinder answers false for 524, so the editor stays hidden. The later call with 2003
    // shows it, so a refusal does not block further use.
    EXPECT_FALSE(binder.InitGrafikEdit(524, &parent));
    EXPECT_FALSE(binder.GrafikEdit()->isVisible());
    EXPECT_TRUE(binder.InitGrafikEdit(kBetonDicke, &parent));
    EXPECT_TRUE(binder.GrafikEdit()->isVisible());
    EXPECT_EQ(binder.GrafikEdit()->width(), 75);
    EXPECT_EQ(binder.GrafikEdit()->parentWidget(), &parent);
    binder.HideGrafikEditNoOnExit();
    EXPECT_FALSE(binder.GrafikEdit()->isVisible());
    EXPECT_TRUE(env.delivered.empty()) << "hidden without its exit handler";
}
