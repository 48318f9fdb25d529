#pragma once
// Hosting one page (a whole form) in a container with a layout, as the backstage view's sheets and the
// navigation groups' controls do.
class QWidget;

namespace kit {

// The page `hosted` leaves (hidden and unparented; its owner keeps it); `page` (may be nullptr) fills the
// container's layout and becomes `hosted`.
void hostPage(QWidget& container, QWidget*& hosted, QWidget* page);

} // namespace kit
