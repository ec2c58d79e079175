/*
 * Appends one name to the lookup list selected by jbxxlx, which the opener sets along with the
 * caption and label. The row goes into the dataset the list window shows, and the dialog closes
 * only once it has been posted.
 */
#include "settings/fwlbszs.h"
#include "settings/lookuplists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

TfwlbszsForm* fwlbszsForm = nullptr;

TfwlbszsForm::TfwlbszsForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("fwlbszsForm"));
    setWindowTitle(QStringLiteral("添加服务项目类别"));

    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 150);
    Label1 = ui::buddyLabel(QStringLiteral("类别名称："), Edit1, QStringLiteral("Label1"), this);
    BitBtn1 = ui::button(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* field = new QHBoxLayout;
    field->addWidget(Label1);
    field->addWidget(Edit1);
    QHBoxLayout* buttons = ui::buttonRow({BitBtn1, BitBtn2});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(field);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The size follows the layout, because the label text changes from list to list.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    NextFieldOnEnter::install(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TfwlbszsForm::confirmClicked);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfwlbszsForm::confirmClicked() {
    // Surrounding blanks are cut, so a name of blanks alone counts as empty and is refused.
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::error(QStringLiteral("项目名称不能为空！"), this);
        Edit1->setFocus();
        return;
    }
    db::DataSet* ds = lookuplists::dataSetOf(jbxxlx);
    // Without a dataset for the mode nothing is added and the dialog stays open.
    if (!ds)
        return;
    // The name is the second column; the first is the database's counter.
    ds->append();
    ds->setValue(1, name);
    try {
        ds->post();
    } catch (...) {
        // Drops the half-added row; it would otherwise remain pending in the dataset that the list
        // window is showing. The error then goes on to the caller, and the typed name is kept.
        ds->cancel();
        throw;
    }
    accept();
}
