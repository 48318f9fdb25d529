#pragma once
// The page registry: each page class registers a creating function under its class name; the main window
// creates its pages by name from here. RegisterInputPages registers the program's pages (called at start).
#include "input/CustomEingabe.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace input {

using TInputPageFactory = std::function<TPagePtr<TfrmCustomEingabe>()>;
// A creating function that builds the page under its host (the widget the page will fill, may be nullptr).
using THostedInputPageFactory = std::function<TPagePtr<TfrmCustomEingabe>(QWidget* aHost)>;

// Registers (or replaces) the creating function of a class name; an empty name or function registers nothing.
// A page of a plain factory is built without a parent and moves to its host afterwards.
void RegisterInputPage(const QString& aClassName, TInputPageFactory aFactory);
void RegisterInputPage(const QString& aClassName, THostedInputPageFactory aFactory);
template <class Page> void RegisterInputPageClass(const QString& aClassName) {
    RegisterInputPage(aClassName, THostedInputPageFactory([](QWidget* aHost) {
                          return TPagePtr<TfrmCustomEingabe>(createPage<Page>(aHost).release());
                      }));
}
void UnregisterInputPage(const QString& aClassName);
bool IsInputPageRegistered(const QString& aClassName);
QStringList RegisteredInputPages();
// A new page of the class (AfterCreate has run), built under aHost where its factory can; null for a name
// nobody registered.
TPagePtr<TfrmCustomEingabe> CreateInputPage(const QString& aClassName, QWidget* aHost = nullptr);

// The program's pages, one line per page class.
void RegisterInputPages();

// The class names of a bracket position's pages: its bracket geometry page and its load page (the general
// load page serves the two-rail bracket too); empty for a channel position without bracket. The main window
// calls InitValues of the load page before that of the geometry page, whose defaults win.
QString BracketPageClassOf(TChannelPosition aPosition);
QString BracketLoadPageClassOf(TChannelPosition aPosition);

} // namespace input
