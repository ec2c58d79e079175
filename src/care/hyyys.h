#pragma once
#include <QDialog>
#include <QString>
#include <QTime>

class DataGrid;
class MaskTimeEdit;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class DataSet;
}

// "会员预约": adds or changes one appointment of the member shown in the
// appointment window (ThyyyForm), which opens it. Saving announces it
// (saved()), so that window shows the member's appointments and both its
// boards again, and sends the member the appointment notice after a new one.
class ThyyysForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyyysForm(QWidget* parent = nullptr);

    // The member's texts as the appointment window shows them.
    struct Member {
        QString card, name, type, phone, remark;
    };
    // "添加预约": a new appointment of the member, proposed from `now`.
    void prepareNew(const Member& member, const QTime& now = QTime::currentTime());
    // "修改预约": the appointment of the member list's current row
    // (ADOQ_hyyyxx); false, and nothing prepared, when there is none.
    bool prepareChange(const Member& member, const db::DataSet& listRow);

    // --- public fields ----------------------------------------------------------
    bool tjbz = false;   // true: adds an appointment; false: changes yybh
    qint64 yybh = 0;     // [编号] of the appointment changed
    QString yyxmbh;      // 项目编号 of the item picked
    QString yyjsbh;      // 员工编号 of the technician picked

    // --- controls -------------------------------------------------------------------
    QGroupBox* GroupBox1;      // 会员基本信息
    QLabel* Label1;            // 会员卡号：
    QLabel* Label2;            // 会员姓名：
    QLabel* Label3;            // 会员类型：
    QLabel* Label4;            // 联系电话：
    QLabel* Label5;            // 备注信息：
    QLabel* Label6;            // card number (red)
    QLabel* Label7;            // name
    QLabel* Label8;            // card type
    QLabel* Label9;            // phone
    QLabel* Label10;           // remark
    QGroupBox* GroupBox2;      // 预约的项目
    QLabel* Label11;           // 预约日期：
    QDateEdit* DateEdit1;
    QLabel* Label12;           // 预约项目：
    QLineEdit* Edit1;          // item name; typing searches the item picker
    QToolButton* SpeedButton1; // 选择服务项目
    QLabel* Label13;           // 开始时间：
    MaskTimeEdit* MaskEdit1;
    QLabel* Label14;           // 结束时间：
    MaskTimeEdit* MaskEdit2;
    QLabel* Label16;           // "共N分钟"
    QLabel* Label15;           // 预约说明：
    QLineEdit* Edit2;
    QGroupBox* GroupBox3;      // 预约技术及床位
    QLabel* Label17;           // 预约技师：
    QLineEdit* Edit3;          // technician's name; typing searches the technician picker
    QToolButton* SpeedButton2; // 选择技师
    QLabel* Label18;           // 预约床位：
    QComboBox* ComboBox1;      // the beds
    QLabel* Label19;           // 备注信息：
    QLineEdit* Edit4;
    QPushButton* BitBtn1;      // 保存预约
    QPushButton* BitBtn2;      // 取消

    // The technician picker over ADODS_xzjs.
    QWidget* Panel1;
    DataGrid* DBGrid1;
    QPushButton* BitBtn3;      // 选中
    QPushButton* BitBtn4;      // 取消
    // The item picker over ADODS_xzfwxm.
    QWidget* Panel2;
    DataGrid* DBGrid2;
    QPushButton* BitBtn5;      // 选中
    QPushButton* BitBtn6;      // 取消

public slots:
    void BitBtn1Click();               // 保存预约
    void itemTextEdited(const QString& text);
    void technicianTextEdited(const QString& text);
    void SpeedButton1Click();          // every item
    void SpeedButton2Click();          // every technician
    void pickItem();
    void pickTechnician();
    void cancelItemPicker();
    void cancelTechnicianPicker();
    // Label16 from the two time edits (leaving either).
    void showDuration();

signals:
    // The appointment was written.
    void saved();

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillMember(const Member& member);
    void fillBeds();
    void showItemPicker(const QString& text);
    void showTechnicianPicker(const QString& text);
    void closeItemPicker();
    void closeTechnicianPicker();
    void placePickers();
};

extern ThyyysForm* hyyysForm;
