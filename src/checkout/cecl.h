#pragma once
#include <QDialog>

class QPushButton;
class QRadioButton;

// "差额处理": a tender below the amount due is booked as debt or discount.
class TceclForm : public QDialog {
    Q_OBJECT
public:
    explicit TceclForm(QWidget* parent = nullptr);

    bool qdbz = false; // confirmed
    QRadioButton* RadioButton1; // debt
    QRadioButton* RadioButton2; // discount
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

extern TceclForm* ceclForm;
