#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>

#include "settings/itemruleswindow.h"
#include "settings/itemschemedialog.h"

class DataGrid;
class DatePresetStrip;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class DataSet;
}

// "促销方案管理": item by item, the promotion of every card type (first tab
// "折扣促销方案设置", the detail DBGrid2), and the schemes saved within a
// period (second tab "折扣促销方案查询"). The rules are written by the scheme
// dialog "设置方案" (BitBtn2).
class TcxfaglForm : public ItemRulesWindow {
    Q_OBJECT
public:
    explicit TcxfaglForm(QWidget* parent = nullptr);

    // The preparation and the window (the main menu's command checks the right).
    static void prepareAndShow();
    // Rebuilds the item list, shows the first item's detail, queries today's
    // schemes and resets both query bars; the window is then shown.
    void prepare();

    // Refills [临时促销设置1] with one line per card type for the item (or
    // for none: every card type at price 0) and lays DBGrid2 out.
    void FillTypePromotions(const std::optional<PromotionItem>& item);
    // The scheme dialog saved the item's promotions.
    void promotionsSaved(const PromotionItem& item) { FillTypePromotions(item); }
    // The row under the cursor of the item list; none when closed or empty.
    std::optional<PromotionItem> currentItem() const;

    // The stored range of the period strip ('yyyy-MM-dd').
    QString ksrq;
    QString jsrq;

    // --- second tab ------------------------------------------------------
    DatePresetStrip* Strip1;
    QPushButton* BitBtn4; // 打印
    QPushButton* BitBtn5; // 退出
    QLabel* Label6;
    QLineEdit* Edit2;     // 编号或名称
    QPushButton* BitBtn6; // 查询
    DataGrid* DBGrid3;    // saved schemes

public slots:
    // The strip's query: the stored range.
    void runStoredQuery();
    // 查询 of the second tab: the typed dates.
    void runTypedQuery();
    void printClicked();
    // Every way of closing: filters off, the datasets closed.
    void done(int r) override;

protected:
    void fillItemList() override;
    void fillDetail() override;
    void openRulesDialog() override;

private:
    QWidget* buildQueryTab();
    void runSchemeQuery(const QVariantMap& times);
};

extern TcxfaglForm* cxfaglForm;
