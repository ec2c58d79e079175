#pragma once
#include <QDialog>

class QLabel;

// The small borderless window shown, without blocking, while the database is
// compacted or cleaned. The user sets caption and panel text, then shows it.
class TysgcForm : public QDialog {
    Q_OBJECT
public:
    explicit TysgcForm(QWidget* parent = nullptr);

    QLabel* Panel1;

    // Caption and text, shown at once and painted before the work starts.
    void showProgress(const QString& caption, const QString& text);
};

extern TysgcForm* ysgcForm;
