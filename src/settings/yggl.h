#pragma once
#include "shared/catalogue.h"

class QLabel;

// "员工管理": the employees with a name search and the disabled ones on
// demand ("显示禁用员工" drops the name condition).
class TygglForm : public catalogue::SearchListWindow {
    Q_OBJECT
public:
    explicit TygglForm(QWidget* parent = nullptr);

    // The preparation and the window (the main menu's command checks the right).
    static void prepareAndShow();

    db::DataSet* dataSet() const override;
    // Opens the list with "[禁用]=0" and resets the filter bar.
    void prepare() override;

    QLabel* Label1; // 请输入员工姓名：

public slots:
    void addClicked() override;
    void modifyClicked() override;
};

extern TygglForm* ygglForm;
