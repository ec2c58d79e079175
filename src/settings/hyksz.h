#pragma once
#include "shared/catalogue.h"

// "设置会员卡信息": the card types, disabled ones and the system type
// "意向会员" included.
class ThykszForm : public catalogue::ListWindow {
    Q_OBJECT
public:
    explicit ThykszForm(QWidget* parent = nullptr);

    // The preparation and the window (the main menu's command checks the right).
    static void prepareAndShow();

    db::DataSet* dataSet() const override;
    void prepare() override;

public slots:
    void addClicked() override;
    void modifyClicked() override;
    // Refuses the system type and a type that members hold; otherwise asks
    // and removes the type together with the promotion and commission rules
    // kept for it, so that a later type of the same name starts clean.
    void deleteCardType();
};

extern ThykszForm* hykszForm;
