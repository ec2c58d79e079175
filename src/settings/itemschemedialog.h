#pragma once
#include <QDialog>
#include <QList>
#include <QString>

// One item of the promotions list ([临时提成项目]): kind, code and list price.
struct PromotionItem {
    QString kind;
    QString code;
    double price = 0;
};

// One sellable item of the commission lists: its kind ([类别]) and code.
struct CommissionItem {
    QString kind;
    QString code;
};

class DataGrid;
class QGroupBox;
class QLabel;

namespace db {
class DataSet;
}

// The scratch tables behind a scheme dialog's per-type list: the window's
// detail and the dialog's working copy of it.
struct SchemeTables {
    db::DataSet* detail = nullptr;
    QString detailTable;
    db::DataSet* working = nullptr;
    QString workingTable;
};

// The shape shared by the scheme dialogs of the promotions and the commission
// strategy windows ("设置方案", "设置提成"). The item box at the top shows the
// code, name, price and remark of the window's current item under the
// captions of its kind. The per-type list DBGrid1 is a working copy of the
// window's detail: the dialog edits the copy and its save writes the rules
// table. Every way of closing the dialog drops the copy.
class ItemSchemeDialog : public QDialog {
    Q_OBJECT
public:
    QGroupBox* GroupBox1; // item box
    QLabel* Label1;
    QLabel* Label5;       // code
    QLabel* Label2;
    QLabel* Label6;       // name
    QLabel* Label3;
    QLabel* Label7;       // price
    QLabel* Label4;
    QLabel* Label8;       // remark
    DataGrid* DBGrid1 = nullptr; // per-type list, placed by the subclass

public slots:
    void done(int r) override;

protected:
    // Builds the item box, the value labels at least valueWidth wide.
    ItemSchemeDialog(const SchemeTables& tables, int valueWidth, QWidget* parent);

    // The item box for the current row of the item list ([临时提成项目]):
    // its values and the captions of its kind.
    void showItem(const db::DataSet& item);
    // Refills the working copy from the window's detail, lays DBGrid1 out
    // with the column widths (the first column hidden) and puts both lists
    // on their first line.
    void copyDetailToWorkingList(const QList<int>& widths);

    db::DataSet& workingList() const;
    bool hasWorkingLines() const;

private:
    SchemeTables m_tables;
};
