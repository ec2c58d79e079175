#pragma once
#include "shared/catalogue.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;
class StockJournalPanel;

// "产品管理": the products on the first tab ("产品基本信息": filtered by
// category, name and the disabled flag; added, modified, deleted, disabled
// and printed) and the stock movement journal on the second ("库存变动明细").
class TcpglForm : public catalogue::SearchListWindow {
    Q_OBJECT
public:
    explicit TcpglForm(QWidget* parent = nullptr);

    // The main window's "产品信息" and "产品管理" (their rights checked
    // there): the preparation and the window.
    static void prepareAndShow();

    db::DataSet* dataSet() const override;
    // The category list, the filters cleared, the products not disabled,
    // today's journal, the first tab.
    void prepare() override;

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QLabel* Label1;
    QComboBox* ComboBox1;       // 产品类别
    QLabel* Label2;             // 产品名称：
    QToolButton* stockButton;   // 库存明细
    StockJournalPanel* journal; // the second tab

public slots:
    void addClicked() override;
    void modifyClicked() override;
    void printClicked() override;
    // 库存明细: the journal tab with the period set to today, not rebuilt.
    void stockClicked();

protected:
    void addOwnConditions(FilterBuilder& f) const override;
    // A set goes with its components, in one unit.
    void deleteCurrent() override;
    void done(int r) override;
};

extern TcpglForm* cpglForm;
