/*
 * Builds lists of coded messages and checks which entry is kept, which ranks highest, how a list
 * is copied and how a code becomes readable text. NewPlausibility stores a type, a postfix and
 * texts under a code; AsString later maps that code to a text number, asks the lookup function
 * passed in for the wording and fills in the values. A fixed lookup is used here, so the wording
 * is known in advance.
 */
#include "model/ParameterPlausibility.h"

#include <gtest/gtest.h>

namespace {

// A text service that knows a few numbers.
QString fakeText(int32_t aNumber) {
    switch (aNumber) {
    case 1179:
        return QStringLiteral("Anchor spacing too small");
    case 20001151:
        return QStringLiteral("Ratio between %.1f and %.1f");
    case 20017618:
        return QStringLiteral("Use %s or %s");
    default:
        // Other numbers come back inside the text, so a wrong mapping shows which number was asked
        // for.
        return QStringLiteral("text %1").arg(aNumber);
    }
}

QString text(const TPlausibility& p, bool withPostfix) {
    return p.AsString(withPostfix, fakeText);
}

} // namespace

TEST(PlausibilityList, OneMessagePerCodeTheFirstStays) {
    TPlausibilityList list;
    TPlausibility* first = list.NewPlausibility(507, ptLokalError, QStringLiteral("C1"), QStringLiteral("a"));
    ASSERT_NE(first, nullptr);
    // The repeat differs in type, postfix and text, yet yields nullptr and leaves the stored entry
    // as it was.
    EXPECT_EQ(list.NewPlausibility(507, ptGlobalHinweis, QStringLiteral("C2"), QStringLiteral("b")), nullptr);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->Typ(), ptLokalError);
    EXPECT_EQ(list.Items(0)->Postfix(), QStringLiteral("C1"));
    EXPECT_EQ(list.Items(0)->Parameter().FList, QStringList{QStringLiteral("a")});
    EXPECT_TRUE(list.IsPlausibility(507));
    EXPECT_FALSE(list.IsPlausibility(508));
}

TEST(PlausibilityList, EmptyParametersAreSkipped) {
    TPlausibilityList list;
    // The empty first text leaves no gap, so "two" moves up to index 0.
    EXPECT_EQ(list.NewPlausibility(896, ptLokalHinweis, QString(), QString(), QStringLiteral("two"))
                  ->Parameter()
                  .FList,
              QStringList{QStringLiteral("two")});
    EXPECT_EQ(list.NewPlausibility(897, ptLokalHinweis)->Parameter().Count(), 0);
}

TEST(PlausibilityList, HardestIsTheFirstOfTheHighestType) {
    TPlausibilityList list;
    EXPECT_EQ(list.GetHardestPlausibility(), nullptr);
    list.NewPlausibility(1, ptLokalHinweis);
    list.NewPlausibility(2, ptGlobalError);
    list.NewPlausibility(3, ptLokalError);
    list.NewPlausibility(4, ptGlobalError);
    // Codes 2 and 4 share the highest type and 2 was added first; the ptLokalError of code 3 ranks
    // below them.
    EXPECT_EQ(list.GetHardestPlausibility()->Code(), 2);
}

TEST(PlausibilityList, AssignCopiesDeeply) {
    TPlausibilityList source;
    source.NewPlausibility(552, ptGlobalError, QStringLiteral("M12"), QStringLiteral("x"),
                           QStringLiteral("y"));
    TPlausibilityList copy;
    copy.NewPlausibility(501, ptNone);
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 1);
    // Changing the source after Assign would show up in the copy if the two shared a parameter
    // list.
    source.Items(0)->FParameter->Add(QStringLiteral("z"));
    source.Items(0)->FPostfix.clear();
    EXPECT_EQ(copy.Items(0)->Code(), 552);
    EXPECT_EQ(copy.Items(0)->Postfix(), QStringLiteral("M12"));
    EXPECT_EQ(copy.Items(0)->Parameter().FList, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

TEST(PlausibilityText, TextsByCodeWithPostfixRule) {
    TPlausibilityList list;
    TPlausibility* spacing = list.NewPlausibility(507, ptLokalError, QStringLiteral("(s = 50 mm)"));
    EXPECT_EQ(text(*spacing, false), QStringLiteral("Anchor spacing too small"));
    EXPECT_EQ(text(*spacing, true), QStringLiteral("Anchor spacing too small (s = 50 mm)"));
    spacing->FPostfix.clear();
    EXPECT_EQ(text(*spacing, true), QStringLiteral("Anchor spacing too small"));

    TPlausibility* empty = list.NewPlausibility(501, ptLokalError, QStringLiteral("P"));
    EXPECT_EQ(text(*empty, false), QString());
    // A postfix that is not empty brings its separating space along even with no text in front, so
    // the result starts with a blank.
    EXPECT_EQ(text(*empty, true), QStringLiteral(" P"));
    EXPECT_EQ(text(*list.NewPlausibility(12345, ptLokalError), true), QString());

    struct Case {
        int32_t code;
        int32_t number;
    };
    for (const Case& c : {Case{502, 1178}, Case{595, 1176}, Case{897, 20017619}, Case{566, 20000095},
                          Case{kPlausibilityChannelNotInCatalog, 1195}}) {
        EXPECT_EQ(TPlausibility::TextNumber(c.code), c.number) << c.code;
        // Each code has to be new to this list: a repeat would give nullptr, which the dereference
        // cannot take.
        EXPECT_EQ(text(*list.NewPlausibility(c.code, ptLokalHinweis), false),
                  QStringLiteral("text %1").arg(c.number));
    }
}

TEST(PlausibilityText, FormattedMessages) {
    TPlausibilityList list;
    // No texts are passed for 579; 0.4 and 0.7 are supplied by the formatting for that code.
    EXPECT_EQ(text(*list.NewPlausibility(579, ptLokalHinweis), false),
              QStringLiteral("Ratio between 0.4 and 0.7"));
    EXPECT_EQ(text(*list.NewPlausibility(896, ptLokalHinweis, QString(), QStringLiteral("M10"),
                                         QStringLiteral("M12")),
                   false),
              QStringLiteral("Use M10 or M12"));
    // A message short of its texts formats with empty ones instead of reading past its list.
    TPlausibilityList other;
    // Uses a fresh list because 896 is already taken in the first one and would give nullptr.
    EXPECT_EQ(text(*other.NewPlausibility(896, ptLokalHinweis, QString(), QStringLiteral("M10")), false),
              QStringLiteral("Use M10 or "));
}

TEST(PlausibilityDeclarations, FieldsInStoredOrder) {
    // An empty string means the declared fields match the names given, in that order.
    EXPECT_EQ(persistence::checkDeclaredFields<TPlausibility>({"FCode", "FType", "FPostfix", "FParameter"}),
              QString());
    EXPECT_EQ(persistence::checkDeclaredFields<TStringList>({"FList"}), QString());
}
