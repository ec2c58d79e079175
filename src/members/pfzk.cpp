/*
 * Offers six groups of options and turns the ticked ones and a note into text for a memo. The
 * constructor builds the controls once, hidden; prepare reads the lists and showOptions hands the
 * options out to these fixed controls, again whenever the list editor saves. Each control carries
 * its option as a property, from which composedText builds the lines that save writes to target.
 * groupControls maps a list number to its controls for both directions, so filling and reading
 * always agree.
 */
#include "members/pfzk.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "members/memberdialogs.h"
#include "shared/qmsvkrDM.h"
#include "members/pflx.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

TpfzkForm* pfzkForm = nullptr;

namespace {

// The option a control stands for (its caption shows it with '&' escaped).
const char* const kOptionProperty = "option";
// Serves both as the label beside Edit1 and as the start of the note's line, so the two read
// alike.
const QString kNoteLine = QStringLiteral("其它说明：");
const QString kTick = QStringLiteral("；");

// The group's controls stand in a grid of this many columns, all as wide.
const int kColumns[] = {7, 5, 5, 4, 4, 4};
const int kGroupWidth = 492;

// The first check box of each list after the radio buttons of list 1.
int firstCheckBox(int lbbh) {
    // Adds up the controls of lists 2 to lbbh - 1. For list 2 the loop does not run and the result
    // is 0; for list 4 it is the controls of lists 2 and 3 together. CheckBox must be large enough
    // for the sum over lists 2 to 6.
    int first = 0;
    for (int l = 2; l < lbbh; ++l)
        first += bodyoptions::optionLists()[size_t(l - 1)].controls;
    return first;
}

void untick(QAbstractButton* b) {
    // An exclusive radio button cannot be unticked by itself.
    const bool exclusive = b->autoExclusive();
    // The former setting is put back afterwards, so radio buttons exclude each other again and
    // check boxes stay independent.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(exclusive);
}

} // namespace

TpfzkForm::TpfzkForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("pfzkForm"));
    setWindowTitle(QStringLiteral("编辑身体状况"));
    makeFixedDialog(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    // The list numbers start at 1 and the arrays at 0, hence the - 1. A further list would need
    // its own entry in kColumns.
    for (const OptionList& list : bodyoptions::optionLists())
        layout->addWidget(buildGroup(list, kColumns[list.lbbh - 1]));

    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Label1 = ui::buddyLabel(kNoteLine, Edit1, QStringLiteral("Label1"), this);
    auto* note = new QHBoxLayout;
    note->addWidget(Label1);
    note->addWidget(Edit1, 1);
    layout->addLayout(note);

    QHBoxLayout* buttons = members::confirmCancelRow(this, QStringLiteral("保存"), BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TpfzkForm::save);
    layout->addLayout(buttons);

    NextFieldOnEnter::install(this);
    fixSizeAndCentre(this);
}

QGroupBox* TpfzkForm::buildGroup(const OptionList& list, int columns) {
    const int g = list.lbbh - 1;
    auto* box = new QGroupBox(QString::fromUtf8(list.caption), this);
    box->setObjectName(QStringLiteral("GroupBox%1").arg(list.lbbh));
    GroupBox[size_t(g)] = box;

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(2);
    // Whole-number division: 7 columns give 492 / 7 = 70 pixels a control, 5 give 98 and 4 give
    // 123.
    const int width = kGroupWidth / columns;
    const int first = firstCheckBox(list.lbbh);
    for (int k = 0; k < list.controls; ++k) {
        QAbstractButton* b;
        // Radio buttons with the same parent exclude each other, so list 1 allows one choice; the
        // check boxes of the other lists allow several.
        if (list.lbbh == 1) {
            auto* r = new QRadioButton(box);
            r->setObjectName(QStringLiteral("RadioButton%1").arg(k + 1));
            RadioButton[size_t(k)] = r;
            b = r;
        } else {
            auto* c = new QCheckBox(box);
            // Names count from 1 and the array from 0: with first = 7 and k = 0, CheckBox8 is
            // stored at index 7.
            c->setObjectName(QStringLiteral("CheckBox%1").arg(first + k + 1));
            CheckBox[size_t(first + k)] = c;
            b = c;
        }
        b->setFixedWidth(width);
        // Hidden options keep their places, so the groups do not move about.
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        b->setSizePolicy(policy);
        b->hide();
        // Fills row by row: with 5 columns, k = 7 lands in row 1, column 2.
        grid->addWidget(b, k / columns, k % columns);
    }

    QPushButton* edit = ui::button(QStringLiteral("编辑"), QStringLiteral("Button%1").arg(list.lbbh), box);
    passedByEnter(edit);
    // Every group has one: the group it edits tells them apart.
    edit->setAccessibleDescription(QStringLiteral("编辑%1的选项").arg(box->title()));
    EditButton[size_t(g)] = edit;
    // The click comes long after this call has returned, so the lambda takes a copy of the number.
    const int lbbh = list.lbbh;
    connect(edit, &QPushButton::clicked, this, [lbbh] { TpflxForm::editList(lbbh); });

    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 4, 8, 4);
    row->addLayout(grid);
    row->addStretch();
    row->addWidget(edit, 0, Qt::AlignTop);
    return box;
}

// An unknown list gives an empty result, so callers' loops simply do nothing. Check boxes of lists
// 2 to 6 lie one list after another in a single array, and a list's share starts at firstCheckBox.
QList<QAbstractButton*> TpfzkForm::groupControls(int lbbh) const {
    QList<QAbstractButton*> out;
    const OptionList* list = bodyoptions::optionList(lbbh);
    if (!list)
        return out;
    if (lbbh == 1) {
        for (QRadioButton* r : RadioButton)
            out << r;
        return out;
    }
    const int first = firstCheckBox(lbbh);
    for (int k = 0; k < list->controls; ++k)
        out << CheckBox[size_t(first + k)];
    return out;
}

void TpfzkForm::showOptions(int lbbh, const QStringList& options) {
    const QList<QAbstractButton*> controls = groupControls(lbbh);
    for (int k = 0; k < controls.size(); ++k) {
        QAbstractButton* b = controls[k];
        // The control may stand for a different option from now on, so an old tick must not carry
        // over.
        untick(b);
        if (k < options.size()) {
            b->setProperty(kOptionProperty, options[k]);
            // Qt takes a single '&' in a caption as a shortcut mark, so "A&B" is set as "A&&B" to
            // show as typed. The property keeps the plain text for composedText.
            b->setText(QString(options[k]).replace(u'&', QStringLiteral("&&")));
            b->show();
        } else {
            b->setProperty(kOptionProperty, QString());
            b->setText(QString());
            b->hide();
        }
    }
}

// Runs at each opening, so the connection is asked for repeatedly; UniqueConnection keeps it
// single, or one save would call showOptions several times.
void TpfzkForm::prepare() {
    // A saved list reaches its group at once.
    if (pflxForm)
        connect(pflxForm, &TpflxForm::listSaved, this, &TpfzkForm::showOptions, Qt::UniqueConnection);
    for (const OptionList& list : bodyoptions::optionLists()) {
        const QString sql = QStringLiteral("select [名称] from [%1]").arg(QString::fromUtf8(list.table));
        showOptions(list.lbbh, qmsvkrDMForm ? qmsvkrDMForm->listColumn(sql) : QStringList());
    }
    Edit1->clear();
}

// target is set before the modal run because save reads it while the dialog is open.
void TpfzkForm::openFor(QPlainTextEdit* memo) {
    if (!pfzkForm)
        return;
    pfzkForm->target = memo;
    pfzkForm->prepare();
    ui::execDialog(pfzkForm);
}

QString TpfzkForm::composedText() const {
    QStringList lines;
    for (const OptionList& list : bodyoptions::optionLists()) {
        // A list with nothing ticked still gives a line, its prefix alone, so the lines keep their
        // places.
        QString line = QString::fromUtf8(list.prefix);
        // isHidden tells whether the control itself was hidden; isVisible would also be false
        // whenever the dialog is not on screen, and the ticks would be lost.
        for (QAbstractButton* b : groupControls(list.lbbh))
            if (!b->isHidden() && b->isChecked())
                line += b->property(kOptionProperty).toString() + kTick;
        lines << line;
    }
    const QString note = Edit1->text().trimmed();
    if (!note.isEmpty())
        lines << kNoteLine + note;
    return lines.join(u'\n');
}

void TpfzkForm::save() {
    // target becomes null by itself if the memo is destroyed; the dialog then just closes.
    if (target)
        target->setPlainText(composedText());
    accept();
}
