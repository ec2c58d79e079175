#pragma once
#include <QDialog>
#include <QUrl>

class QLabel;
class QPlainTextEdit;

// "版权信息": the publisher, his addresses and the terms of use; fixed texts
// of the installation.
class TbqxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TbqxxForm(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;  // publisher
    QLabel* Label2;  // address
    QLabel* Label3;  // telephone
    QLabel* Label4;  // web address (click opens it)
    QLabel* Label5;  // service mail (click writes to it)
    QLabel* Label6;  // sales mail (click writes to it)
    QPlainTextEdit* Memo1;

    // What a click on a link label opens; empty for the other labels.
    static QUrl linkOf(const QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TbqxxForm* bqxxForm;
