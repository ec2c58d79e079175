#pragma once
#include <QDialog>
#include <QString>
#include <QVariantMap>

class DataGrid;
class DatePresetStrip;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// "会员回访": the follow-ups that checkouts left due, by the day of the
// consumption (first tab), recorded through "消费回访"; and free follow-up
// notes about any member (second tab), added through "自定义回访" and
// deleted here. Both lists print.
class ThyhfForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyhfForm(QWidget* parent = nullptr);

    // The main window's "会员回访" (its right is checked by the command).
    static void openFromMain();
    // Today's follow-ups and notes, both strips on 今天, the searches empty,
    // the first tab.
    void prepare();

    // The period stored by either strip ('yyyy-MM-dd'), one pair for both tabs.
    QString qsrq;
    QString jsrq;

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;

    // --- 会员消费回访 -----------------------------------------------------------
    DatePresetStrip* Strip1;    // Image1, DateEdit1, DateEdit2
    QToolButton* SpeedButton1;  // 打印
    QToolButton* SpeedButton3;  // 退出
    QLabel* Label2;
    QComboBox* ComboBox1;       // 状态
    QLabel* Label3;
    QLineEdit* Edit1;           // 会员姓名
    QPushButton* BitBtn1;       // 查询
    QPushButton* BitBtn2;       // 回访
    DataGrid* DBGrid1;

    // --- 自定义回访 -------------------------------------------------------------
    DatePresetStrip* Strip2;    // Image2, DateEdit3, DateEdit4
    QToolButton* SpeedButton4;  // 打印
    QToolButton* SpeedButton6;  // 退出
    QLabel* Label5;
    QLineEdit* Edit2;           // 会员姓名
    QPushButton* BitBtn3;       // 查询
    QPushButton* BitBtn4;       // 添加回访
    QPushButton* BitBtn5;       // 删除回访
    DataGrid* DBGrid2;

    // Re-opens the follow-ups over DateEdit1..DateEdit2, their filter kept
    // (after a follow-up was recorded).
    void reloadFollowUps();
    // Re-opens the notes over DateEdit3..DateEdit4 (after a note was added).
    void reloadNotes();

    void statusChanged();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void SpeedButton4Click();

    // Every way of closing: filters off, both lists closed.
    void done(int r) override;

private:
    QWidget* buildFollowUpTab();
    QWidget* buildNotesTab();
    void openFollowUps(const QVariantMap& times);
    void openNotes(const QVariantMap& times);
    // The filter of the status list ("" for 全部).
    QString statusFilter() const;
};

extern ThyhfForm* hyhfForm;
