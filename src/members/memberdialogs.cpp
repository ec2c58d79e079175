/*
 * Small factories that create a control, apply the member windows' settings and return it; the
 * parent passed in owns the bold label.
 */
#include "members/memberdialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "platform/input/inputrules.h"

#include "platform/db/dataset.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

namespace members {

QComboBox* fixedList(const QString& objectName, QWidget* parent, int width) {
    QComboBox* c = ui::dropDownList(objectName, parent);
    c->setFixedWidth(width);
    return c;
}

QToolButton* speedButton(QWidget* bar, QHBoxLayout* row, const QString& objectName, const QString& text,
                         QStyle::StandardPixmap icon, int minimumWidth) {
    QToolButton* b = ui::speedButton(objectName, text, icon, bar, minimumWidth);
    // Only the row decides where the button appears; bar is handed to the factory separately, so
    // row should be the layout of that same bar.
    row->addWidget(b);
    return b;
}

QLabel* boldValue(const QString& objectName, QWidget* parent, int minimumWidth) {
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    // Zero, the default, leaves the width to the layout.
    if (minimumWidth > 0)
        l->setMinimumWidth(minimumWidth);
    // Works on a copy of the label's font, so family and size are kept and only the weight
    // changes; setFont is needed to apply it.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}


} // namespace members
