#include "settings/fwlbszs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "settings/fwlbsz.h"

TfwlbszsForm* fwlbszsForm = nullptr;

TfwlbszsForm::TfwlbszsForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("fwlbszsForm"));
    setWindowTitle(QStringLiteral("添加服务项目类别"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(150);
    Label1 = new QLabel(QStringLiteral("类别名称："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(Edit1);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    auto* field = new QHBoxLayout;
    field->addWidget(Label1);
    field->addWidget(Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(field);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    NextFieldOnEnter::install(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TfwlbszsForm::confirmClicked);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfwlbszsForm::confirmClicked() {
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::error(QStringLiteral("项目名称不能为空！"), this);
        Edit1->setFocus();
        return;
    }
    db::DataSet* ds = TfwlbszForm::listDataSet(jbxxlx);
    if (!ds)
        return;
    // The name is the second column; the first is the database's counter.
    ds->append();
    ds->setValue(1, name);
    try {
        ds->post();
    } catch (...) {
        ds->cancel();
        throw;
    }
    accept();
}
