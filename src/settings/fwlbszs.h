#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Takes one new name for the lookup list `jbxxlx` and appends it to the
// list's dataset.
class TfwlbszsForm : public QDialog {
    Q_OBJECT
public:
    explicit TfwlbszsForm(QWidget* parent = nullptr);

    int jbxxlx = 0;

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消

public slots:
    void confirmClicked();
};

extern TfwlbszsForm* fwlbszsForm;
