/*
 * A time edit that keeps its mask filled: reading turns blanks into zeros, and setting pads each
 * part to two digits.
 */
#include "platform/ui/masktimeedit.h"

#include <QStringList>

namespace {
const QChar kBlank = u'_';
}

MaskTimeEdit::MaskTimeEdit(const QString& objectName, QWidget* parent) : QLineEdit(parent) {
    setObjectName(objectName);
    setInputMask(QStringLiteral("99:99:99;") + kBlank);
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00:000")) + 16);
}

QString MaskTimeEdit::timeText() const {
    // text() would drop the blanks and shift the digits; displayText() keeps each position.
    QString text = displayText();
    text.replace(kBlank, u'0');
    return text;
}

void MaskTimeEdit::setTimeText(const QString& text) {
    QStringList parts = text.split(u':');
    while (parts.size() < 3)
        parts << QString();
    QString digits;
    for (int i = 0; i < 3; ++i)
        digits += parts.at(i).trimmed().right(2).rightJustified(2, u'0');
    // "9:5" gives the parts "9", "5" and "", the digits "090500" and the text "09:05:00".
    setText(digits.left(2) + u':' + digits.mid(2, 2) + u':' + digits.mid(4, 2));
}
