#pragma once
// Starts the update client when the program starts ("-started") and ends ("-closed").
#include <QString>

// When updates are enabled and the client file exists, the shell starts it with the parameter as its one
// argument (none for an empty text). Nothing else: no result, no message.
void RunUpdateClient(const QString& aParameter);
