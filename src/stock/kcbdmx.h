#pragma once
#include <QDialog>
#include <QString>
#include <QWidget>

#include "shared/periodquery.h"

class DataGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The stock movement journal: one row per line of the stock documents of a
// period, with the quantity it added or removed and the stock before it.
// Each query rebuilds the scratch table [库存变动明细] from [单据汇总] and
// [单据明细]; sales at the checkout write no document and never appear.

// Empties [库存变动明细] and refills it with the document lines of the
// period, by date and product code (one unit: a failure leaves it as it was).
void RebuildStockJournal(const periodquery::Period& period);

// The journal's controls: the period strip with 打印 and 退出, "变动类型："
// and "产品名称：" with 查询, and the grid over ADODS_kcbdmx. The product
// management window shows it on its second tab, TkcbdmxForm alone; each
// host keeps its own stored period.
class StockJournalPanel : public QWidget {
    Q_OBJECT
public:
    explicit StockJournalPanel(QWidget* parent = nullptr);

    // The stored period of the host window.
    QString qsrq;
    QString jsrq;

    periodquery::PeriodPanel* Panel1;
    QComboBox* ComboBox1;  // 变动类型：所有类型, 产品入库, 产品出库
    QLineEdit* Edit1;      // 产品名称：
    QPushButton* BitBtn3;  // 查询
    DataGrid* DBGrid1;

    // 今天 highlighted, the date edits hidden, today stored.
    void preparePeriod();
    // The kind list on 所有类型 and the name empty.
    void resetFilter();
    // Rebuilt for today and opened with the filter (empty: none).
    void openToday(const QString& filter = QString());
    // Rebuilt for the period, then the kind and name filter.
    void runPeriod(const periodquery::Period& period);
    void layoutGrid();
    // Switches the list's filter off and closes it.
    void closeList();

public slots:
    // 变动类型 changed: the kind alone (a name condition of 查询 is dropped).
    void kindChanged();
    void printClicked();

signals:
    // 退出: the host window closes.
    void exitRequested();

private:
    // Rebuilt and opened again (also when the rebuild fails).
    void rebuild(const periodquery::Period& period);
    void applyListFilter(bool withName);
};

// "库存变动明细": the journal of one product, opened from the stock statistics.
class TkcbdmxForm : public QDialog {
    Q_OBJECT
public:
    explicit TkcbdmxForm(QWidget* parent = nullptr);

    StockJournalPanel* journal;

    // Today's movements of the products with that name; the name in the name field.
    void prepare(const QString& productName);

protected:
    void done(int r) override;
};

extern TkcbdmxForm* kcbdmxForm;
