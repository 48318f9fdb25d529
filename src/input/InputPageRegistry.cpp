/*
 * Maps class names to functions that create input pages, so that a page can be built from its name
 * alone. RegisterInputPages fills the map and must run before CreateInputPage can find the
 * program's pages. Both kinds of factory are stored in the hosted form, which leaves
 * CreateInputPage a single way to call them. The two functions at the end turn a channel position
 * into a class name for that lookup, so their texts must match the registered ones exactly.
 */
#include "input/InputPageRegistry.h"

#include "input/EingabeBeton.h"
#include "input/EingabeBewehrungFlaeche.h"
#include "input/EingabeBewehrungQuer.h"
#include "input/EingabeBewehrungRegular.h"
#include "input/EingabeBewehrungZug.h"
#include "input/EingabeBewehrungZulage.h"
#include "input/EingabeBracket.h"
#include "input/EingabeLaengszug.h"
#include "input/EingabeProjekt.h"
#include "input/EingabeSchieneDirekt.h"
#include "input/EingabeSchieneSchraube.h"
#include "input/LoadBracket.h"
#include "input/ZRBGeneralBracketSchrauben.h"
#include "input/ZRBSchieneDirektLastenForm.h"

#include <map>

namespace input {

namespace {

// The map is created at the first call, so registering works even while other static objects are
// still being initialised.
std::map<QString, THostedInputPageFactory>& factories() {
    static std::map<QString, THostedInputPageFactory> registry;
    return registry;
}

} // namespace

void RegisterInputPage(const QString& aClassName, TInputPageFactory aFactory) {
    if (aClassName.isEmpty() || !aFactory) return;
    // The wrapper drops the host and calls the plain factory, so both kinds share one map.
    // Assigning through the index operator replaces an earlier entry of the same name.
    factories()[aClassName] = [factory = std::move(aFactory)](QWidget*) { return factory(); };
}

void RegisterInputPage(const QString& aClassName, THostedInputPageFactory aFactory) {
    if (aClassName.isEmpty() || !aFactory) return;
    factories()[aClassName] = std::move(aFactory);
}

// Erasing a name that is not in the map does nothing, so no check is needed before the call.
void UnregisterInputPage(const QString& aClassName) {
    factories().erase(aClassName);
}

bool IsInputPageRegistered(const QString& aClassName) {
    return factories().count(aClassName) > 0;
}

// The names come in the map's sorted order, not in the order of registration.
QStringList RegisteredInputPages() {
    QStringList names;
    for (const auto& [name, factory] : factories())
        names << name;
    return names;
}

TPagePtr<TfrmCustomEingabe> CreateInputPage(const QString& aClassName, QWidget* aHost) {
    // A search with find leaves the map unchanged for an unknown name; the index operator would
    // insert an empty function, and IsInputPageRegistered would then report that name as present.
    const auto found = factories().find(aClassName);
    // Every call runs the factory again, so asking twice for the same name gives two separate
    // pages, each owned by its caller.
    return found == factories().end() ? nullptr : found->second(aHost);
}

// A second call only replaces the entries with equal ones. A name left out here makes
// CreateInputPage return null for it, unless it is registered elsewhere.
void RegisterInputPages() {
    // Each page class adds its line here: RegisterInputPageClass<TfrmEingabe...>("TfrmEingabe...").

    // surface and tension reinforcement
    RegisterInputPageClass<TfrmEingabeBewehrungFlaeche>(QStringLiteral("TfrmEingabeBewehrungFlaeche"));
    RegisterInputPageClass<TfrmEingabeBewehrungZug>(QStringLiteral("TfrmEingabeBewehrungZug"));
    // Channel and bolt, concrete, longitudinal tension.
    RegisterInputPageClass<TfrmEingabeSchieneSchraube>(QStringLiteral("TfrmEingabeSchieneSchraube"));
    RegisterInputPageClass<TfrmEingabeBeton>(QStringLiteral("TfrmEingabeBeton"));
    RegisterInputPageClass<TfrmEingabeLaengszug>(QStringLiteral("TfrmEingabeLaengszug"));

    // edge reinforcement for transverse tension, regular edge and supplementary reinforcement
    RegisterInputPageClass<TfrmEingabeBewehrungQuer>(QStringLiteral("TfrmEingabeBewehrungQuer"));
    RegisterInputPageClass<TfrmEingabeBewehrungQuerUS>(QStringLiteral("TfrmEingabeBewehrungQuerUS"));
    RegisterInputPageClass<TfrmEingabeBewehrungRegular>(QStringLiteral("TfrmEingabeBewehrungRegular"));
    RegisterInputPageClass<TfrmEingabeBewehrungZulage>(QStringLiteral("TfrmEingabeBewehrungZulage"));
    // Loads of a channel without bracket: the settings page and its load grid.
    RegisterInputPageClass<TfrmEingabeSchieneDirekt>(QStringLiteral("TfrmEingabeSchieneDirekt"));
    RegisterInputPageClass<TfrmZRBSchieneDirektLasten>(QStringLiteral("TfrmZRBSchieneDirektLasten"));
    // Bracket positions: the geometry page of each bracket kind, the load pages and the bolt grid.
    RegisterInputPageClass<TfrmEingabeTopOfSlabBracket>(QStringLiteral("TfrmEingabeTopOfSlabBracket"));
    RegisterInputPageClass<TfrmEingabeFrontFaceBracket>(QStringLiteral("TfrmEingabeFrontFaceBracket"));
    RegisterInputPageClass<TfrmEingabeGeneralBracket>(QStringLiteral("TfrmEingabeGeneralBracket"));
    RegisterInputPageClass<TfrmEingabeTwoRailBracket>(QStringLiteral("TfrmEingabeTwoRailBracket"));
    RegisterInputPageClass<TfrmLoadTopOfSlabBracket>(QStringLiteral("TfrmLoadTopOfSlabBracket"));
    RegisterInputPageClass<TfrmLoadFrontFaceBracket>(QStringLiteral("TfrmLoadFrontFaceBracket"));
    RegisterInputPageClass<TfrmLoadGeneralBracket>(QStringLiteral("TfrmLoadGeneralBracket"));
    RegisterInputPageClass<TfrmZRBGeneralBracketSchrauben>(QStringLiteral("TfrmZRBGeneralBracketSchrauben"));
    // The project page (the main window hosts it in the project group).
    RegisterInputPageClass<TfrmEingabeProjekt>(QStringLiteral("TfrmEingabeProjekt"));
}

// The QEV positions share the page of their plain counterpart: cpGeneralBracket and
// cpGeneralBracket_QEV both give TfrmEingabeGeneralBracket. A new bracket position needs a case
// here and in BracketLoadPageClassOf, or it counts as a position without bracket.
QString BracketPageClassOf(TChannelPosition aPosition) {
    switch (aPosition) {
    case cpTopOfSlabBracket:
    case cpTopOfSlabBracket_QEV:
        return QStringLiteral("TfrmEingabeTopOfSlabBracket");
    case cpFrontFaceBracket:
        return QStringLiteral("TfrmEingabeFrontFaceBracket");
    case cpGeneralBracket:
    case cpGeneralBracket_QEV:
        return QStringLiteral("TfrmEingabeGeneralBracket");
    case cpTwoRailsBracket:
        return QStringLiteral("TfrmEingabeTwoRailBracket");
    default:
        // The registry refuses empty names, so passing this result on to CreateInputPage gives
        // null rather than a wrong page.
        return QString();
    }
}

QString BracketLoadPageClassOf(TChannelPosition aPosition) {
    switch (aPosition) {
    case cpTopOfSlabBracket:
    case cpTopOfSlabBracket_QEV:
        return QStringLiteral("TfrmLoadTopOfSlabBracket");
    case cpFrontFaceBracket:
        return QStringLiteral("TfrmLoadFrontFaceBracket");
    case cpGeneralBracket:
    // The two-rail bracket parts from its geometry here: BracketPageClassOf gives it a page of its
    // own, while its loads use the general bracket's page.
    case cpTwoRailsBracket:
    case cpGeneralBracket_QEV:
        return QStringLiteral("TfrmLoadGeneralBracket");
    default:
        return QString();
    }
}

} // namespace input
