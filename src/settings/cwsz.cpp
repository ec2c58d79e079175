/*
 * Lists the beds and opens the edit dialog to add or change one. The list behaviour comes from
 * catalogue::ListWindow, which is given its texts and columns by shape() and its rows by
 * dataSet(). Both handlers share the single cwxxForm, which keeps its state between uses, so each
 * must set every field, flag and title before execDialog.
 */
#include "settings/cwsz.h"

#include <QCheckBox>
#include <QLineEdit>

#include "shared/qmsvkrDM.h"
#include "platform/ui/messages.h"
#include "settings/cwxx.h"
#include "shared/opening.h"

TcwszForm* cwszForm = nullptr;

namespace {

catalogue::ListShape shape() {
    catalogue::ListShape s;
    s.caption = QStringLiteral("床位设置");
    s.addText = QStringLiteral("增加");
    s.menuTexts = {QStringLiteral("添加座位"), QStringLiteral("修改座位"), QStringLiteral("删除座位")};
    s.deleteQuestion = QStringLiteral("是否要删除该座位？");
    s.columns = {{QStringLiteral("座号"), 144}, {QStringLiteral("备注"), 400}};
    s.size = QSize(620, 420);
    return s;
}

} // namespace

TcwszForm::TcwszForm(QWidget* parent) : catalogue::ListWindow(shape(), parent) {
    setObjectName(QStringLiteral("cwszForm"));
}

void TcwszForm::prepareAndShow() { showPrepared(cwszForm); }

// Null while the data module does not exist.
db::DataSet* TcwszForm::dataSet() const { return qmsvkrDMForm ? qmsvkrDMForm->ADODS_cwxx : nullptr; }

void TcwszForm::prepare() { openList(); }

void TcwszForm::addClicked() {
    TcwxxForm* d = cwxxForm;
    if (!d)
        return;
    d->Edit1->clear();
    d->Edit2->clear();
    d->CheckBox1->setVisible(true);
    d->Edit1->setEnabled(true);
    // Makes the dialog's save insert a row; false makes it update one.
    d->tjbz = true;
    d->setWindowTitle(QStringLiteral("添加座位"));
    d->Edit1->setFocus();
    follow(d);
    ui::execDialog(d);
}

void TcwszForm::modifyClicked() {
    TcwxxForm* d = cwxxForm;
    if (!d || !hasRows())
        return;
    d->Edit1->setText(dataSet()->asString(QStringLiteral("座号")));
    // The number is the key by which the update finds its row, so it is shown but locked.
    d->Edit1->setEnabled(false);
    d->Edit2->setText(dataSet()->asString(QStringLiteral("备注")));
    d->CheckBox1->setVisible(false);
    d->tjbz = false;
    d->setWindowTitle(QStringLiteral("修改座位"));
    d->Edit2->setFocus();
    follow(d);
    ui::execDialog(d);
}
