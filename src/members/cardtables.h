#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class QLineEdit;

namespace db {
class DataSet;
}

// A member's card number ties his rows in the other tables to him by value
// (the schema keeps no foreign keys). The card-number change, the member
// delete and the prospect conversion all go through the one list below, in
// its order, so that they can never disagree about where a card lives.
//
// None of these opens a transaction of its own: the caller holds one
// db::Transaction around them and the change of the member row itself.
namespace cards {

// The card type of prospective members.
inline const QString kProspectType = QStringLiteral("意向会员");

// One table that holds a member's card number.
struct CardTable {
    QString table;
    QString column;
    // A prospect can gather rows here (his number used at the checkout, for
    // appointments, deposits, reminders, care plans and photos); payments and
    // package sessions come only with a card type.
    bool prospectRows;
};

// The fourteen tables beside [会员信息] that hold a card number, in order.
const std::vector<CardTable>& dependentTables();

// Whose rows a renumbering moves: a member's in all fourteen tables, a
// prospect's in the twelve he can have rows in.
enum class Holder { Member, Prospect };

// Every row of oldCard in the tables of the holder takes newCard.
void moveCardRows(const QString& oldCard, const QString& newCard, Holder holder);

// Deletes every row of the card in the fourteen tables, and the lines of its
// bills ([消费明细], found through [会员消费], so just before the bills).
// [提成明细] keeps the commissions earned on the member.
void deleteCardRows(const QString& card);

// A row of [会员信息] holds the number: a member, a prospect or the walk-in row.
bool cardExists(const QString& card);

// The keys that queries are given in place of a card to match no row; as a
// card number they would open other people's empty lists onto this member.
bool isReservedCardNumber(const QString& card);
inline const QString kReservedCardMessage = QStringLiteral("该卡号为系统保留卡号，请重新输入！");

// A number typed for a new card that is reserved or already held: a
// warning (takenMessage for a held one), the focus on the edit, and true so
// that the save stops.
bool refuseNewCard(QLineEdit* edit, const QString& card, const QString& takenMessage);

// Deletes the card's holder, the current row of the list, with all his rows
// (one transaction of its own), and drops him from the member panel.
void deleteHolder(db::DataSet& list, const QString& card);

// The card types a member can be given ("意向会员" never), in set-up order.
QStringList memberCardTypes();

// The member panel after a member's card changed: when it shows oldCard it
// shows the member again under newCard (also when only his type changed).
void showRenamedInPanel(const QString& oldCard, const QString& newCard);
// The member panel after a member was deleted: cleared when it showed him.
void dropFromPanel(const QString& card);

} // namespace cards
