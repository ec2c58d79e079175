#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "软件简介": a fixed introduction of the product.
class TxtjsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;  // 关闭
};

extern TxtjsForm* xtjsForm;
