/*
 * Serves five name lists with one shared window, taking the dataset, captions and column name for
 * each from a lookup by mode. Opening binds the dataset and records the mode and the drop-down
 * list; the button handlers rely on both. Adding goes through a second dialog that writes to the
 * same dataset, so the grid has the new row without a new query. Confirming copies the names into
 * the drop-down list, and every close shuts all five datasets.
 */
#include "settings/fwlbsz.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "settings/fwlbszs.h"
#include "settings/lookuplists.h"

TfwlbszForm* fwlbszForm = nullptr;

namespace {

using lookuplists::ListTexts;
using lookuplists::textsOf;

// The list texts are kept as UTF-8 char strings and converted where they are used.
QString u8(const char* s) { return QString::fromUtf8(s); }

} // namespace

TfwlbszForm::TfwlbszForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("fwlbszForm"));
    setWindowTitle(QStringLiteral("服务类别设置"));

    BitBtn1 = ui::button(QStringLiteral("添加"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("删除"), QStringLiteral("BitBtn2"), this);
    BitBtn3 = ui::button(QStringLiteral("确定"), QStringLiteral("BitBtn3"), this);
    BitBtn4 = ui::button(QStringLiteral("退出"), QStringLiteral("BitBtn4"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        b->setFixedWidth(66); // four across the grid's width

    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setFixedWidth(280);
    DBGrid1->setMinimumHeight(300);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1);
    // Ties the window to its layout's size, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, &TfwlbszForm::addClicked);
    connect(BitBtn2, &QPushButton::clicked, this, &TfwlbszForm::deleteClicked);
    connect(BitBtn3, &QPushButton::clicked, this, &TfwlbszForm::confirmClicked);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfwlbszForm::confirmClicked);
}

db::DataSet* TfwlbszForm::listDataSet(int mode) {
    return lookuplists::dataSetOf(mode);
}

// An unknown mode gives an empty name instead of a failure.
QString TfwlbszForm::nameColumn(int mode) {
    const ListTexts* t = textsOf(mode);
    return t ? u8(t->nameColumn) : QString();
}

// Returns false without showing anything when the mode has no dataset or the window was not
// created. The mode and served list are set before execDialog, which returns only after the window
// closes.
bool TfwlbszForm::openList(int mode, QComboBox* served) {
    db::DataSet* ds = listDataSet(mode);
    if (!ds || !fwlbszForm)
        return false;
    TfwlbszForm* w = fwlbszForm;
    w->DBGrid1->setDataSet(ds);
    ds->open();
    // The first column is the database's counter.
    w->DBGrid1->hideColumns({0});
    w->DBGrid1->fitColumn(1, 234);
    w->setWindowTitle(u8(textsOf(mode)->caption));
    w->jbxxlx = mode;
    w->servedList = served;
    return ui::execDialog(w) == QDialog::Accepted;
}

// Null for an unknown mode and for a closed or empty dataset, so deleting and confirming do
// nothing when there is no row.
db::DataSet* TfwlbszForm::current() const {
    db::DataSet* ds = listDataSet(jbxxlx);
    return ds && ds->isOpen() && !ds->isEmpty() ? ds : nullptr;
}

void TfwlbszForm::addClicked() {
    const ListTexts* t = textsOf(jbxxlx);
    if (!t || !fwlbszsForm)
        return;
    // The add dialog is shared by the five lists, so caption, label and mode are set anew each
    // time and the previous name is cleared.
    fwlbszsForm->setWindowTitle(u8(t->addCaption));
    fwlbszsForm->Label1->setText(u8(t->addLabel));
    fwlbszsForm->Edit1->clear();
    fwlbszsForm->jbxxlx = jbxxlx;
    fwlbszsForm->Edit1->setFocus();
    ui::execDialog(fwlbszsForm);
}

void TfwlbszForm::deleteClicked() {
    db::DataSet* ds = current();
    if (!ds)
        return;
    if (!ui::confirm(u8(textsOf(jbxxlx)->deleteQuestion), this))
        return;
    ds->deleteRow();
}

void TfwlbszForm::confirmClicked() {
    db::DataSet* ds = current();
    if (!ds)
        return;
    const QString column = nameColumn(jbxxlx);
    // Read before the walk below, which moves the cursor off the chosen row.
    const QString chosen = ds->asString(column);
    QStringList names;
    {
        // The block ends the Walk before the dataset is closed.
        db::DataSet::Walk walk(*ds);
        for (ds->first(); !ds->eof(); ds->next())
            names << ds->asString(column);
    }
    ds->close();
    // The pointer is a QPointer and turns null if the drop-down list was destroyed meanwhile; the
    // choice is then dropped and the window still closes.
    if (servedList) {
        servedList->clear();
        servedList->addItems(names);
        // Selected by text, since the refilled list has new positions. With two equal names the
        // first is selected.
        servedList->setCurrentIndex(servedList->findText(chosen));
    }
    accept();
}

void TfwlbszForm::done(int r) {
    // The loop counts from 1 to 5 and depends on the Mode values staying consecutive.
    for (int mode = ServiceCategories; mode <= CareItems; ++mode)
        if (db::DataSet* ds = listDataSet(mode))
            ds->close();
    QDialog::done(r);
}
