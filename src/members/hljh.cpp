/*
 * Edits single lines of a care plan held in a scratch data set. Adding and modifying share one
 * dialog: each static entry point fills the fields, sets tjbz and runs it modally, and save()
 * reads tjbz to decide between appending a row and changing the current one. Deleting needs no
 * dialog, just a confirmation. The data set's current row is the link between the caller's grid
 * and this code, so it must not move while the dialog is open.
 */
#include "members/hljh.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "members/memberdialogs.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "settings/fwlbsz.h"

ThljhForm* hljhForm = nullptr;

namespace {

// These are columns of the scratch plan; the catalogue read in fillItems() calls its own name
// column 项目名称.
const QString kItemField = QStringLiteral("护理项目名称");
const QString kContentField = QStringLiteral("护理内容");

// The scratch plan when it holds a line to work on.
db::DataSet* currentLine() {
    if (!qmsvkrDMForm)
        return nullptr;
    db::DataSet* plan = qmsvkrDMForm->ADODS_tmphljh;
    return plan->isOpen() && !plan->isEmpty() ? plan : nullptr;
}

} // namespace

ThljhForm::ThljhForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hljhForm"));
    setWindowTitle(QStringLiteral("护理计划"));
    makeFixedDialog(this);

    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    ComboBox1->setFixedWidth(220);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("设置护理项目"));
    SpeedButton1->setFixedSize(24, ComboBox1->sizeHint().height());
    passedByEnter(SpeedButton1);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedSize(320, 140);
    Label1 = ui::buddyLabel(QStringLiteral("项目名称："), ComboBox1, QStringLiteral("Label1"), this);
    Label2 = ui::buddyLabel(QStringLiteral("项目内容："), Memo1, QStringLiteral("Label2"), this);

    QHBoxLayout* buttons = members::confirmCancelRow(this, QStringLiteral("保存"), BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &ThljhForm::save);
    connect(SpeedButton1, &QToolButton::clicked, this, &ThljhForm::editCareItems);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(4);
    fields->setVerticalSpacing(10);
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    auto* item = new QHBoxLayout;
    item->addWidget(ComboBox1);
    item->addWidget(SpeedButton1);
    item->addStretch();
    fields->addLayout(item, 0, 1);
    fields->addWidget(Label2, 1, 0, Qt::AlignRight | Qt::AlignTop);
    fields->addWidget(Memo1, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // SpeedButton1 is left out of this chain, so the fields follow one another without a stop at
    // the lookup button.
    setTabOrder(ComboBox1, Memo1);
    setTabOrder(Memo1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    // KeepsEnter leaves the Enter key to Memo1, so the content can run over several lines.
    NextFieldOnEnter::install(this, NextFieldOnEnter::Memo::KeepsEnter);
    fixSizeAndCentre(this);
}

// Uses the data module without a test, so callers check it first: addLine() directly, modifyLine()
// through currentLine().
void ThljhForm::fillItems() {
    catalogue::fillList(ComboBox1, qmsvkrDMForm->listColumn(QStringLiteral("select [项目名称] from [护理项目]")));
}

void ThljhForm::addLine() {
    if (!hljhForm || !qmsvkrDMForm)
        return;
    hljhForm->fillItems();
    // fillItems() leaves nothing selected. With an empty catalogue the index stays -1, and save()
    // then refuses the line because its item text is empty.
    hljhForm->ComboBox1->setCurrentIndex(hljhForm->ComboBox1->count() > 0 ? 0 : -1);
    hljhForm->Memo1->clear();
    hljhForm->tjbz = true;
    hljhForm->ComboBox1->setFocus();
    ui::execDialog(hljhForm);
}

void ThljhForm::modifyLine() {
    db::DataSet* line = currentLine();
    if (!line || !hljhForm)
        return;
    hljhForm->fillItems();
    // An item since removed from the catalogue cannot be selected, so the user has to pick another
    // before save() accepts the line.
    catalogue::selectItem(hljhForm->ComboBox1, line->asString(kItemField));
    hljhForm->Memo1->setPlainText(line->asString(kContentField));
    hljhForm->tjbz = false;
    hljhForm->ComboBox1->setFocus();
    ui::execDialog(hljhForm);
}

// Works without hljhForm. The line is looked up before the question, so nothing is asked when
// there is nothing to delete.
void ThljhForm::deleteLine(QWidget* parent) {
    db::DataSet* line = currentLine();
    if (!line)
        return;
    if (!ui::confirm(QStringLiteral("是否要删除该计划？"), parent))
        return;
    line->deleteRow();
}

void ThljhForm::save() {
    const QString item = ComboBox1->currentText().trimmed();
    if (item.isEmpty()) {
        ui::error(QStringLiteral("项目名称不能为空！"), this);
        ComboBox1->setFocus();
        return;
    }
    db::DataSet& plan = *qmsvkrDMForm->ADODS_tmphljh;
    // In add mode a closed plan is opened first, as recordCount() and append() need it open. With
    // three lines present the new one gets number 3, and the first line of an empty plan gets 0.
    if (tjbz) {
        if (!plan.isOpen())
            plan.open();
        // The running number is the plan's size before the line: it only
        // orders the scratch rows and is never stored with the member.
        const int number = plan.recordCount();
        plan.append();
        // Column 0 is addressed by position, so the number must stay the first column of the
        // scratch table.
        plan.setValue(0, number);
    } else {
        // A change needs a row to work on. If the plan has been closed or emptied meanwhile, the
        // dialog ends as cancelled.
        if (!plan.isOpen() || plan.isEmpty()) {
            reject();
            return;
        }
        plan.edit();
    }
    // Both branches leave the row in edit state, so the two fields and the post are shared.
    plan.setValue(kItemField, item);
    plan.setValue(kContentField, Memo1->toPlainText().trimmed());
    plan.post();
    accept();
}

// ComboBox1 is handed over so that the lookup window can refill it after the catalogue changes.
void ThljhForm::editCareItems() { TfwlbszForm::openList(TfwlbszForm::CareItems, ComboBox1); }
