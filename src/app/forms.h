#pragma once
#include <QList>
#include <QStringList>

class QWidget;

// The window registry: every window of the program is created once at
// start-up, hidden, in one fixed order, and reached through its global
// pointer until the end.

// The class names of all windows, in creation order.
QStringList formClassNames();
// Creates every window that the program has, hidden, in creation order.
void createAllForms();
// Frees them in reverse order and clears their global pointers.
void destroyAllForms();
// The windows created so far, in creation order.
QList<QWidget*> createdForms();
