#pragma once
#include "shared/catalogue.h"

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "添加套餐" / "修改套餐": one package with its item lines. The lines are
// edited in [临时套餐明细] through the item-line dialog; 保存 writes the
// package and its lines in one go.
class TtcxxForm : public catalogue::EditDialog {
    Q_OBJECT
public:
    explicit TtcxxForm(QWidget* parent = nullptr);

    // The list's 添加: a new package under the proposed code.
    void prepareAdd(const QString& proposedCode);
    // The list's 修改: the package of the list's current row with its lines.
    void prepareModify(const db::DataSet& package);

    // Number of lines and their total value, kept by the item-line dialog.
    int xmsl = 0;
    double zjz = 0;

    // The summary under the lines, from xmsl and zjz.
    void showSummary();
    // The text the summary shows for a count and a total.
    static QString summaryText(int lines, double total);
    // The name a line shows when its service item no longer exists.
    static const QString kDeletedItemName;

    QGroupBox* GroupBox1;          // 套餐基本信息
    QLineEdit* Edit1;              // 套餐编号
    QLineEdit* Edit2;              // 套餐名称
    QDoubleSpinBox* CurrencyEdit1; // 售价
    QLineEdit* Edit3;              // 有效期 in days
    QLineEdit* Edit4;              // 备注信息
    QGroupBox* GroupBox2;          // 套餐包含服务项目列表
    QPushButton* BitBtn3;          // 添加
    QPushButton* BitBtn4;          // 修改
    QPushButton* BitBtn5;          // 删除
    DataGrid* DBGrid1;             // the lines
    QLabel* Panel1;                // the summary
    QCheckBox* CheckBox1;          // 保存后继续添加

public slots:
    void save() override;
    void addLine();
    void modifyLine();
    void deleteLine();
    // The line dialog wrote a line: the count and the total follow.
    void lineWritten(bool added, double change);

protected:
    void done(int r) override;

private:
    // Listens to the line dialog (made after this window) once it exists.
    void followLineDialog();
    db::DataSet* lines() const;
    bool hasLines() const;
    // Empties [临时套餐明细] and reopens it with its layout.
    void emptyLines();
    // Fills [临时套餐明细] with the package's lines, also those whose item is gone.
    void loadLines(const QString& packageCode);
    void layoutLines();
    // The statements of a save, in one transaction, between closing and
    // reopening the package list.
    void writePackage(const QString& code, int days);
    void clearForNext();
};

extern TtcxxForm* tcxxForm;
