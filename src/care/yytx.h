#pragma once
#include <QDateTime>
#include <QDialog>

class DataGrid;
class QPushButton;

// "预约提醒": the appointments that begin within the next
// [提醒设置].[会员预约提醒] minutes (ADOQ_yytx), whatever their state; one of
// them may be cancelled. Opened by the appointment window's "预约提醒".
class TyytxForm : public QDialog {
    Q_OBJECT
public:
    explicit TyytxForm(QWidget* parent = nullptr);

    // Lists the appointments due from `now`; with none, says so and shows nothing.
    static void openFromAppointments(const QDateTime& now = QDateTime::currentDateTime());

    DataGrid* DBGrid1;
    QPushButton* BitBtn1; // 取消预约
    QPushButton* BitBtn2; // 关闭

public slots:
    void BitBtn1Click();

signals:
    // An appointment was cancelled (deleted).
    void cancelled();

protected:
    void done(int r) override;
};

extern TyytxForm* yytxForm;
