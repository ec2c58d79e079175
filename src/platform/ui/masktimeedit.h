#pragma once
#include <QLineEdit>

// A time-of-day edit with the mask 99:99:99: two digits each for hours,
// minutes and seconds, the colons kept. A digit position left blank reads as
// "0", so the text is always 'HH:mm:ss' in form (whether it names a real
// time is for the caller to check).
class MaskTimeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskTimeEdit(const QString& objectName, QWidget* parent = nullptr);

    // The time as typed, blanks as "0".
    QString timeText() const;
    // Sets a time given with one or two digits a part ("9:0:00" -> "09:00:00").
    void setTimeText(const QString& text);
};
