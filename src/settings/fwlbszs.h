#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}

// Takes one new name for the lookup list `jbxxlx` and appends it to the
// list's dataset, which the list window gives it (list).
class TfwlbszsForm : public QDialog {
    Q_OBJECT
public:
    explicit TfwlbszsForm(QWidget* parent = nullptr);

    int jbxxlx = 0;
    db::DataSet* list = nullptr;

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消

public slots:
    void confirmClicked();
};

extern TfwlbszsForm* fwlbszsForm;
