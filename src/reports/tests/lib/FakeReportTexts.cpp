// A stand-in language library for the report tests: «id» for every id, and a pattern for the ids that the
// reports fill with values.
#include "platform/SysString.h"

#include <cstdint>
#include <string>

#define EXPORT extern "C" __attribute__((visibility("default")))

// The caller passes *text zero-initialised and frees the string it receives.
EXPORT void GetWRes(int32_t id, SysChar** text) {
    std::u16string answer = u"«";
    for (char c : std::to_string(id))
        answer += char16_t(c);
    answer += u"»";
    switch (id) {
    case 1325:
        answer += u" %s %d";
        break; // the governing anchor: marker and number
    case 1326:
        answer += u" {x} %s";
        break; // a note filled with a raised marker
    case 20000798:
        answer += u" %s %d";
        break; // the governing rail of the bracket note: marker and number
    case 1726:
        answer += u" %s %s %s";
        break; // the bracket note: shift, tolerance, pressure
    case 1586:
    case 1626:
        answer += u" %2f%%";
        break; // the maximum utilisation of the summary
    case 20007801:
        answer += u" %.1f";
        break; // the QEV note of the North-American input data: the tension in lbs
    case 20000023:
        answer += u" %d";
        break; // the fire note: the catalog's value a
    case 20000445:
        answer += u" %s";
        break; // the rebar-tail gradation note: the step with its unit
    case 1431:
        answer += u" {a}\\b";
        break; // a word filled into formula cells: braces and a backslash must stay text
    case 1163:
        answer = u"Fastrion® Designer®";
        break;
    default:
        break;
    }
    *text = SysAllocStringLen(answer.data(), uint32_t(answer.size()));
}
