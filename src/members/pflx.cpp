/*
 * Edits one option list as text, one option a line, and writes it back to the table it came from.
 * editList has prepare load the rows, the list number and its two limits into the shared window,
 * then runs it modally. save checks the memo against those limits, replaces the rows in a
 * transaction, and then emits listSaved and closes. So prepare has to run before save, which takes
 * the list and its limits from the fields.
 */
#include "members/pflx.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "platform/ui/accessnames.h"
#include "platform/ui/dialoglook.h"
#include "members/memberdialogs.h"
#include "shared/qmsvkrDM.h"
#include "members/bodyoptions.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"

TpflxForm* pflxForm = nullptr;

TpflxForm::TpflxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("pflxForm"));
    makeFixedDialog(this);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Named after the list it edits once it is opened on one.
    ui::setCaption(Memo1, QStringLiteral("选项"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFixedSize(260, 300);

    QHBoxLayout* buttons = members::confirmCancelRow(this, QStringLiteral("确定"), BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TpflxForm::save);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
    fixSizeAndCentre(this);
}

// Counts code points, so a surrogate pair counts once, as 2. "良好A" gives 2 + 2 + 1 = 5.
int TpflxForm::gbkLength(const QString& text) {
    int bytes = 0;
    for (const char32_t c : text.toUcs4())
        bytes += c < 0x80 ? 1 : 2;
    return bytes;
}

void TpflxForm::prepare(int list) {
    const bodyoptions::OptionList* options = bodyoptions::optionList(list);
    if (!options)
        return;
    Memo1->clear();
    const QStringList names =
        qmsvkrDMForm->listColumn(QStringLiteral("select [名称] from [%1]").arg(QString::fromUtf8(options->table)));
    Memo1->setPlainText(names.join(u'\n'));
    setWindowTitle(QString::fromUtf8(options->caption));
    ui::setCaption(Memo1, windowTitle());
    lbbh = list;
    zdzl = options->controls;
    zdzs = options->maxChars;
}

void TpflxForm::editList(int list) {
    // prepare uses the data module without a check of its own, so it is checked here.
    if (!pflxForm || !qmsvkrDMForm || !bodyoptions::optionList(list))
        return;
    pflxForm->prepare(list);
    pflxForm->Memo1->setFocus();
    ui::execDialog(pflxForm);
}

void TpflxForm::selectLine(int line) {
    const QTextBlock block = Memo1->document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    // The anchor stays at the start of the block, so the move selects the whole line.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    Memo1->setTextCursor(cursor);
    Memo1->setFocus();
}

void TpflxForm::save() {
    const bodyoptions::OptionList* list = bodyoptions::optionList(lbbh);
    if (!list)
        return;
    const QString caption = windowTitle();
    const QStringList lines = Memo1->toPlainText().split(u'\n');
    QStringList options;
    // i counts the empty lines too, so it matches the memo's block number when selectLine(i) is
    // called.
    for (int i = 0; i < lines.size(); ++i) {
        // Options are kept as typed: only empty lines are no options.
        if (lines[i].isEmpty())
            continue;
        // With zdzs = 4 the limit is 8 bytes: four Chinese characters or eight ASCII letters pass,
        // a ninth byte is refused.
        if (gbkLength(lines[i]) > 2 * zdzs) {
            ui::warn(QStringLiteral("%1不能超过%2个字！").arg(caption).arg(zdzs), this);
            selectLine(i);
            return;
        }
        options << lines[i];
    }
    // Empty lines are already dropped and do not count. A memo without options passes and empties
    // the table.
    if (options.size() > zdzl) {
        ui::warn(QStringLiteral("%1不能超过%2种！").arg(caption).arg(zdzl), this);
        return;
    }

    // The list is replaced whole or not at all.
    const QString table = QString::fromUtf8(list->table);
    {
        db::Transaction tx(qmsvkrDMForm->mainADOC);
        // A table name cannot be a bound parameter, so it is put into the text; the option itself
        // is bound as :mc and needs no quoting.
        qmsvkrDMForm->execChange(QStringLiteral("delete from [%1]").arg(table));
        for (const QString& option : options)
            qmsvkrDMForm->execChange(QStringLiteral("insert into [%1] ([名称]) values(:mc)").arg(table),
                                     {{QStringLiteral("mc"), option}});
        tx.commit();
    }
    emit listSaved(lbbh, options);
    accept();
}
