#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

// "换班登录": the next operator logs in; the shift handed over is recorded
// and the new one starts.
class TreloginForm : public QDialog {
    Q_OBJECT
public:
    explicit TreloginForm(QWidget* parent = nullptr);

    // The totals of the shift handed over and its period: as the shift window
    // counted them before, as booked after 登录 (jssj is the end asked for).
    double xjhj = 0, czkhj = 0, zfbhj = 0, wxhj = 0, xykhj = 0, djqhj = 0;
    QString kssj, jssj;

    QComboBox* ComboBox1;  // 操作人员
    QLineEdit* Edit1;      // 用户密码
    QPushButton* BitBtn1;  // 登录
    QPushButton* BitBtn2;  // 取消

    void BitBtn1Click();
};

extern TreloginForm* reloginForm;
