#pragma once
#include <QDialog>
#include <QString>

class DataGrid;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace db {
class DataSet;
}

// One service-item line of a package, edited in the caller's scratch table:
// the package editor's lines ([临时套餐明细]), a renewal's lines
// ([临时套餐续费]) or a package refund's lines ([临时退套餐]). On 确定 the
// dialog writes the line itself and keeps the caller's running totals.
//
// A caller sets the dialog up with one of the setUp… calls (fields, captions
// and mode as that caller shows it), then shows it with ui::execDialog:
//
//   if (tcxftjxmForm->setUpRenewalChange(bcyf, xmhj))
//       ui::execDialog(tcxftjxmForm);
//
// The totals handed to a set-up are written on 确定 of that showing only.
class TtcxftjxmForm : public QDialog {
    Q_OBJECT
public:
    // dkfs: whose lines the dialog edits.
    enum Mode { PackageLines = 1, RenewalLines = 2, RefundLines = 3 };

    explicit TtcxftjxmForm(QWidget* parent = nullptr);

    // --- set-up by the callers --------------------------------------------
    // Package editor 添加: a new line of the package being edited.
    void setUpPackageAdd();
    // Package editor 修改: the current [临时套餐明细] line; false when there is none.
    bool setUpPackageChange();
    // Renewal 添加项目: a new service item; 确定 keeps bcyf and xmhj.
    void setUpRenewalAdd(double& bcyf, double& xmhj);
    // Renewal 续费: the current [临时套餐续费] line; false when there is none.
    bool setUpRenewalChange(double& bcyf, double& xmhj);
    // Refund 退价: the current [临时退套餐] line; 确定 keeps stze and shows it
    // in the refund window's amount edit. False when there is no line.
    bool setUpRefundChange(double& stze, QDoubleSpinBox* refundAmount);

    // The scratch lines of a mode (ADODS_tmptcmx, ADODS_tmptcxf, ADODS_tmpttc).
    static db::DataSet* linesOf(int mode);

    // --- public fields --------------------------------------------------------
    int dkfs = 0;       // Mode
    bool tjbz = false;  // true: adding a line; false: changing the caller's current line
    QString yxmbh;      // 项目编号 of the line
    double yhjje = 0;   // the changed line's old 合计
    double yssje = 0;   // the changed renewal line's old 实收

    // --- controls ---------------------------------------------------------------
    QGroupBox* GroupBox1;          // 服务项目信息
    QLabel* Label1;                // 项目编号：
    QLineEdit* Edit1;              // item code: typing searches the picker
    QToolButton* SpeedButton1;     // opens the picker unfiltered
    QLabel* Label5;                // the code, when Edit1 is hidden
    QLabel* Label2;                // 项目名称：
    QLabel* Label6;                // the item's name
    QLabel* Label3;                // 所属类别：
    QLabel* Label7;                // the item's category
    QLabel* Label4;                // 单    价：
    QLabel* Label8;                // the item's list price
    QGroupBox* GroupBox2;          // 服务次数设置
    QLabel* Label9;                // "服务次数：" or "所退次数："
    QLineEdit* Edit2;              // count
    QLabel* Label10;               // 优惠单价：
    QDoubleSpinBox* CurrencyEdit1; // price per session
    QLabel* Label11;               // "实收金额：" or "合计金额："
    QDoubleSpinBox* CurrencyEdit2; // amount
    QLabel* Label12;               // 护理周期：
    QLineEdit* Edit3;              // care cycle in days
    QLabel* Label13;               // 天
    QLabel* Label14;               // 备注信息：
    QLineEdit* Edit4;              // remark
    QPushButton* BitBtn1;          // 确定
    QPushButton* BitBtn2;          // 取消

    // The item picker, hidden until used: the enabled service items.
    QWidget* Panel1;
    DataGrid* DBGrid1;
    QPushButton* BitBtn3;          // 选中
    QPushButton* BitBtn4;          // 取消

public slots:
    void confirmClicked();
    // A change of the code text typed by the operator.
    void codeEdited(const QString& text);
    // The small button: every enabled item.
    void pickerButtonClicked();
    void pickClicked();
    void pickerCancelClicked();
    // amount := count × price per session.
    void recomputeAmount();

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent* event) override;

signals:
    // A package line was written: added (a new item) or changed; the
    // package's total changed by change.
    void packageLineWritten(bool added, double change);

private:
    // The fields of an add: nothing picked yet.
    void resetForAdd();
    // A change of the mode's current line: the totals of an earlier showing
    // dropped, the fields from the line; nullptr when there is no line.
    db::DataSet* beginChange(Mode mode, const QString& countField, const QString& amountField);
    // The fields from the caller's current line; the code shown as a label.
    void fillFromLine(const db::DataSet& line, const QString& countField, const QString& amountField);
    void setCaptions(const QString& caption, const QString& countCaption, const QString& amountCaption);
    void showPicker(const QString& filterText);
    void closePicker();
    void placePicker();
    void clearTotals();

    // The picked item on a new line: code, name, category and list price.
    void fillPickedItem(db::DataSet& line, double listPrice) const;
    void writePackageLine(int count, double price, double amount, int cycle, const QString& remark);
    void writeRenewalLine(int count, double price, double amount, int cycle, const QString& remark);
    // False when the count exceeds the sessions held (nothing written).
    bool writeRefundLine(int count, double price, double amount, int cycle, const QString& remark);

    double* m_bcyf = nullptr;
    double* m_xmhj = nullptr;
    double* m_stze = nullptr;
    QDoubleSpinBox* m_refundAmount = nullptr;
};

extern TtcxftjxmForm* tcxftjxmForm;
