#pragma once
#include <QDate>
#include <QString>

// Follow-up visits: the follow-up that a checkout left due ([会员回访]) is
// recorded once; free follow-up notes ([回访信息]) are added and deleted.
namespace followup {

enum class Recorded {
    Done,
    AlreadyRecorded, // recorded before (also by another window meanwhile): nothing written
    Missing,         // the row is gone
};

// Writes the day, the content and the employee into the follow-up row.
Recorded RecordFollowUp(qint64 id, const QString& content, const QString& staff, const QDate& day);

// A note about the member of the card, entered on the day.
void AddNote(const QString& card, const QString& content, const QString& staff, const QDate& day);
void DeleteNote(qint64 id);

} // namespace followup
