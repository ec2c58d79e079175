#pragma once
#include "shared/catalogue.h"

class QLabel;

// "套餐设置": the packages, with a name search and the disabled ones on
// request ("显示禁用项目" drops the name condition); add, modify, delete,
// disable and print.
class TtcszForm : public catalogue::SearchListWindow {
    Q_OBJECT
public:
    explicit TtcszForm(QWidget* parent = nullptr);

    // The preparation and the window (the main menu's command checks the right).
    static void prepareAndShow();

    db::DataSet* dataSet() const override;
    // Resets the filter row and opens the list with "[禁用]=0".
    void prepare() override;

    QLabel* Label1; // 请输入套餐名称：

public slots:
    void addClicked() override;
    void modifyClicked() override;
    void printClicked() override;

protected:
    // The package's lines go with it, in one transaction.
    void deleteCurrent() override;
};

extern TtcszForm* tcszForm;
