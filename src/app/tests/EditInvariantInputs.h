#pragma once
// The table of inputs the edit invariants type into every field, and the typing: how a field is filled, how
// it is left, and how a number is read back from what it shows.
#include <QString>

#include <cstddef>
#include <optional>

class QWidget;

namespace invariants {

enum class Leave { Tab, Enter, Click };

// How a text reads: a number (clamped to the field's limits afterwards), the old value kept, or 0 (the load
// grid's empty text and lone minus).
struct Reading {
    enum Kind { Number, KeepsOld, Zero } kind;
    double number = 0;
};

// One entry of the table. `%d` and `%o` stand for the program's decimal separator and the other one, `%u`
// for the field's own unit and `%w` for another unit of the same kind.
struct Entry {
    const char* Text;
    Reading InEdit;
    Reading InGrid;
};

inline const Entry kEntries[] = {
    {"12", {Reading::Number, 12}, {Reading::Number, 12}},
    {"12%d5", {Reading::Number, 12.5}, {Reading::Number, 12.5}},
    // A single separator that cannot group thousands is the decimal separator meant.
    {"7%o5", {Reading::Number, 7.5}, {Reading::Number, 7.5}},
    // The field's own unit reads as the number, in the edits (their suffix) and in the grid (its header's).
    {"2%d5 %u", {Reading::Number, 2.5}, {Reading::Number, 2.5}},
    {"2%d5 %w", {Reading::KeepsOld}, {Reading::KeepsOld}},
    {"4 1/2", {Reading::KeepsOld}, {Reading::KeepsOld}},
    {"5/8", {Reading::KeepsOld}, {Reading::KeepsOld}},
    {"-3", {Reading::Number, -3}, {Reading::Number, -3}},
    {"0", {Reading::Number, 0}, {Reading::Number, 0}},
    {"987654321", {Reading::Number, 987654321}, {Reading::Number, 987654321}},
    {"abc", {Reading::KeepsOld}, {Reading::KeepsOld}},
    {"", {Reading::KeepsOld}, {Reading::Zero}},
    {"-", {Reading::KeepsOld}, {Reading::Zero}},
    {"9", {Reading::Number, 9}, {Reading::Number, 9}},
};

// The entry's text with its placeholders filled in for a field of that unit.
QString textOf(const char* aEntry, const QString& aUnit);
// The first number of a shown text, read with the program's decimal separator; none without a digit.
std::optional<double> firstNumberOf(const QString& aText);

// Lets queued events run.
void settle();
// Leaves the field by Tab, Enter or a click on aElsewhere.
void leaveBy(Leave aLeave, QWidget* aField, QWidget* aElsewhere);
// Selects the field's text and types the new one over it (an empty one deletes it).
void replaceText(QWidget* aField, const QString& aText);
// The way the entry of that index leaves its field (Tab, Enter and a click in turn).
Leave leaveOf(size_t aEntryIndex);
const char* leaveName(Leave aLeave);
// Shown, enabled and taking the focus.
bool usable(const QWidget* aWidget);

} // namespace invariants
