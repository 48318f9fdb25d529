#include "ui/kit/WrapLabel.h"

#include <QFont>

#include <functional>

#include <gtest/gtest.h>

using kit::WrapLabel;

namespace {

// The same change made to a WrapLabel and to a word-wrapped QLabel: after each, both give the same height
// for each width, asked twice so that the second answer comes from what the WrapLabel remembered.
TEST(WrapLabel, GivesQLabelsHeightForEveryWidthAfterEachChange) {
    const QString sentence =
        QStringLiteral("Denne indtastningsside findes ikke i denne udgave af programmet.");
    struct Change {
        const char* what;
        std::function<void(QLabel&)> apply;
    };
    const Change changes[] = {
        {"text",
         [&](QLabel& l) { l.setText(sentence + QStringLiteral(" Endnu en sætning, der bryder linjen.")); }},
        {"font",
         [](QLabel& l) {
             QFont big = l.font();
             big.setPointSize(big.pointSize() + 6);
             l.setFont(big);
         }},
        {"margin", [](QLabel& l) { l.setMargin(9); }},
        {"indent", [](QLabel& l) { l.setIndent(20); }},
        {"contents margins", [](QLabel& l) { l.setContentsMargins(5, 7, 30, 2); }},
        {"minimum width", [](QLabel& l) { l.setMinimumWidth(260); }},
        {"frame",
         [](QLabel& l) {
             l.setFrameStyle(QFrame::Box | QFrame::Plain);
             l.setLineWidth(4);
         }},
        {"style sheet", [](QLabel& l) { l.setStyleSheet(QStringLiteral("padding: 11px; font-size: 15px")); }},
        {"word wrap off", [](QLabel& l) { l.setWordWrap(false); }},
        {"word wrap on", [](QLabel& l) { l.setWordWrap(true); }},
        {"rich text",
         [](QLabel& l) {
             l.setText(QStringLiteral("<b>Fed</b> og <i>kursiv</i> tekst, der bryder linjen igen."));
         }},
        {"plain format", [](QLabel& l) { l.setTextFormat(Qt::PlainText); }},
        {"empty", [](QLabel& l) { l.clear(); }},
    };
    WrapLabel wrap;
    QLabel plain;
    plain.setWordWrap(true);
    wrap.setText(sentence);
    plain.setText(sentence);
    // No more widths than the label remembers, so that a height kept from before a change would be answered.
    const int widths[] = {85, 217, 326};
    for (const Change& change : changes) {
        change.apply(wrap);
        change.apply(plain);
        for (int round = 0; round < 2; ++round)
            for (int width : widths)
                EXPECT_EQ(wrap.heightForWidth(width), plain.heightForWidth(width))
                    << "after the " << change.what << ", width " << width << ", round " << round;
    }
}

} // namespace
