#pragma once
#include <QDialog>
#include <QSize>
#include <QString>
#include <QStringList>

class DataGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace db {
class DataSet;
}

// What the item tab of a rules window shows and says.
struct ItemTabShape {
    QString tabTitle;
    QString kindCaption; // the caption of the kind list
    // The kind list after "所有类型", and the [类别] each entry stands for.
    QStringList kindTexts;
    QStringList kinds;
    int kindWidth = 120;
    QString setText;       // the button that opens the item's rules dialog
    QString detailCaption; // the caption above the detail
    QSize listSize;
    QSize detailSize;
    // 设置… on an item priced 0.
    QString zeroPriceWarning;
};

// The shape shared by the promotions and the commission strategy windows.
// The first tab lists the enabled items of [临时提成项目] (ADODS_tmptcxm) with
// a kind filter and a name search, and under the list the current item's
// rules per card or employee type, the detail. Each window adds its second
// tab and says how its item list and detail are filled and which dialog
// sets an item's rules.
//
// The item list's dataset is shared by both windows: only the window that
// is open follows its moves.
class ItemRulesWindow : public QDialog {
    Q_OBJECT
public:
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2 = nullptr; // the subclass's own tab

    // --- first tab -------------------------------------------------------
    QLabel* Label1;
    QComboBox* ComboBox1; // the kind
    QLabel* Label3;
    QLineEdit* Edit1;     // 查询名称
    QPushButton* BitBtn1; // 查询
    QPushButton* BitBtn2; // opens the item's rules dialog
    QPushButton* BitBtn3; // 退出
    DataGrid* DBGrid1;    // items
    QLabel* Label4;       // the detail's caption
    QLabel* Label2;       // the current item's name, red
    DataGrid* DBGrid2;    // the detail

public slots:
    void kindChanged();
    void queryClicked();
    // Label2 and the detail follow the current item.
    void refreshDetail();
    // BitBtn2 or a double click on the list: the rules dialog of the
    // current item, which must have a price.
    void setRulesClicked();
    // Every way of closing: the list's filter off, the list and the detail
    // closed; a subclass closes its own datasets and then calls this.
    void done(int r) override;

protected:
    // The first tab is built here; the subclass adds its own with addOwnTab.
    ItemRulesWindow(const ItemTabShape& shape, db::DataSet* detail, QWidget* parent);
    void addOwnTab(QWidget* tab, const QString& title);

    // From here to the closing the window follows the list: rebuilds the
    // item list, shows the first item's detail, sets the kind back to
    // "所有类型" (the list is unfiltered already), clears the name and shows
    // the first tab.
    void prepareItems();

    // Fills [临时提成项目] with the window's kinds.
    virtual void fillItemList() = 0;
    // Refills the detail for the current item (none when the list is empty).
    virtual void fillDetail() = 0;
    // Shows the rules dialog of the current item.
    virtual void openRulesDialog() = 0;

    db::DataSet& items() const;
    bool hasItems() const;

private:
    void layoutItemGrid();
    // The kind condition of the list ("" for 所有类型).
    QString kindCondition() const;

    ItemTabShape m_shape;
    db::DataSet* m_detail;
    // Set while the window itself moves or refilters the list, which then
    // refreshes the detail once at the end instead of at every row.
    bool m_loading = false;
    // From the preparation to the closing.
    bool m_open = false;
};
