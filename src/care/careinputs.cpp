/*
 * Builds and reads the editable number lists and formats their two-digit entries, so what
 * selectItem() looks for must be padded as twoDigits() does it.
 */
#include "care/careinputs.h"

#include <QComboBox>

#include "platform/input/inputrules.h"

namespace care {

QComboBox* numberCombo(const QString& objectName, QWidget* parent, int last) {
    auto* c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= last; ++i)
        c->addItem(twoDigits(i));
    c->setFixedWidth(52);
    DigitKeyFilter::install(c);
    return c;
}

int comboNumber(const QComboBox* combo) {
    bool ok = false;
    const int n = combo->currentText().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void selectItem(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text, Qt::MatchExactly);
    combo->setCurrentIndex(i);
    // Setting index -1 when it is already -1 leaves typed text standing, so the text is cleared
    // separately.
    if (i < 0)
        combo->setEditText(QString());
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace care
