/*
 * Keeps the rows tied to a card number in step when a member is renumbered or deleted. Moving and
 * deleting both walk the table list of dependentTables and build their SQL from its table and
 * column names. Checks on newly typed numbers and the updating of the member panel complete the
 * set; the panel functions do nothing unless the panel shows the card concerned.
 */
#include "members/cardtables.h"
#include "shared/session.h"

#include <QLabel>
#include <QLineEdit>

#include "shared/qmsvkrDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/messages.h"

namespace cards {

namespace {

// Bill lines carry a bill number and no card, so they are found through the member's bills. Once
// those are deleted the subselect matches nothing and the lines would be left behind.
const QString kBillLinesDelete = QStringLiteral(
    "delete from [消费明细] where [消费单号] in (select [消费单号] from [会员消费] where [会员卡号]=:hykh)");
const QString kBills = QStringLiteral("会员消费");

// Card numbers compare without case in the database, so the panel does too.
bool sameCard(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

// A new table with card numbers needs just one entry here. The column is given for each table
// because 商品寄存 and 商品取出 call it 卡号.
const std::vector<CardTable>& dependentTables() {
    static const std::vector<CardTable> tables = {
        {QStringLiteral("回访信息"), QStringLiteral("会员卡号"), true},
        {QStringLiteral("会员护理"), QStringLiteral("会员卡号"), true},
        {QStringLiteral("会员护理计划"), QStringLiteral("会员卡号"), true},
        {QStringLiteral("会员回访"), QStringLiteral("会员卡号"), true},
        {QStringLiteral("会员积分管理"), QStringLiteral("会员卡号"), true},
        {QStringLiteral("会员交费"), QStringLiteral("会员卡号"), false},
        {QStringLiteral("会员套餐"), QStringLiteral("会员卡号"), false},
        {kBills, QStringLiteral("会员卡号"), true},
        {QStringLiteral("会员余额变动"), QStringLiteral("会员卡号"), true},
        {QStringLiteral("会员照片"), QStringLiteral("会员卡号"), true},
        {QStringLiteral("商品寄存"), QStringLiteral("卡号"), true},
        {QStringLiteral("商品取出"), QStringLiteral("卡号"), true},
        {QStringLiteral("事件提醒"), QStringLiteral("会员卡号"), true},
        {QStringLiteral("预约信息"), QStringLiteral("会员卡号"), true},
    };
    return tables;
}

void moveCardRows(const QString& oldCard, const QString& newCard, Holder holder) {
    for (const CardTable& t : dependentTables()) {
        if (holder == Holder::Prospect && !t.prospectRows)
            continue;
        // For 商品寄存 this gives: update [商品寄存] set [卡号]=:newkh where [卡号]=:oldkh. Only names from
        // the fixed list go into the text; the card numbers are bound as parameters.
        qmsvkrDMForm->execChange(QStringLiteral("update [%1] set [%2]=:newkh where [%2]=:oldkh").arg(t.table, t.column),
                                 {{QStringLiteral("newkh"), newCard}, {QStringLiteral("oldkh"), oldCard}});
    }
}

void deleteCardRows(const QString& card) {
    const QVariantMap params{{QStringLiteral("hykh"), card}};
    for (const CardTable& t : dependentTables()) {
        if (t.table == kBills)
            qmsvkrDMForm->execChange(kBillLinesDelete, params);
        qmsvkrDMForm->execChange(QStringLiteral("delete from [%1] where [%2]=:hykh").arg(t.table, t.column), params);
    }
}

// Uses the shared lookup data set, closed before the parameter changes and again afterwards, so
// the answer is kept in a local first.
bool cardExists(const QString& card) {
    db::DataSet& lookup = *qmsvkrDMForm->ADOQ_hykhxx;
    lookup.close();
    lookup.setParam(QStringLiteral("hykh"), card);
    lookup.open();
    const bool found = !lookup.isEmpty();
    lookup.close();
    return found;
}

bool isReservedCardNumber(const QString& card) {
    // Surrounding blanks and case are ignored, so " xxxyyyyzzz " is reserved as well.
    for (const QString& key : {NoMatchKey, QStringLiteral("XXXYYYYZZZ")})
        if (sameCard(card.trimmed(), key))
            return true;
    return false;
}

bool refuseNewCard(QLineEdit* edit, const QString& card, const QString& takenMessage) {
    QString message;
    // The reserved check comes first, so such a number gets its own message and no lookup is made.
    if (isReservedCardNumber(card))
        message = kReservedCardMessage;
    // Also the member's own number and a prospect's count as taken.
    else if (cardExists(card))
        message = takenMessage;
    else
        return false;
    ui::warn(message, edit->window());
    edit->setFocus();
    return true;
}

// The list must already stand on the holder's row: deleteRow removes the current row, whatever
// card is passed. The panel is cleared only after the commit.
void deleteHolder(db::DataSet& list, const QString& card) {
    db::Transaction transaction(qmsvkrDMForm->mainADOC);
    deleteCardRows(card);
    list.deleteRow();
    transaction.commit();
    dropFromPanel(card);
}

QStringList memberCardTypes() {
    // Prospects are filtered out by the literal name, which has to stay equal to kProspectType.
    return qmsvkrDMForm->listColumn(
        QStringLiteral("select [会员卡名称] from [会员卡信息] where [会员卡名称]<>'意向会员' order by [编号]"));
}

void showRenamedInPanel(const QString& oldCard, const QString& newCard) {
    // An empty oldCard is excluded because it would equal the empty current card of a panel that
    // shows nobody.
    if (MemberPanelHost* panel = memberPanel(); panel && !oldCard.isEmpty() && sameCard(panel->currentCard(), oldCard))
        panel->loadMember(newCard);
}

void dropFromPanel(const QString& card) {
    if (MemberPanelHost* panel = memberPanel(); panel && !card.isEmpty() && sameCard(panel->currentCard(), card))
        panel->clearMember();
}

} // namespace cards
