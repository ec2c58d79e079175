#pragma once
#include <QHash>
#include <QList>
#include <QString>

// The technician and bed boards of the appointment window: for one day and a
// time window, one row per active employee ([临时预约技师]) and one per bed
// ([临时预约床位]) saying whether it has an appointment in the window and
// which comes first. An appointment counts for the window when any part of
// it falls inside (a window of a single moment counts the appointments that
// run at that moment).
namespace care {

// One appointment on a board, with the names it is shown by.
struct BoardBooking {
    qint64 id = 0;            // [预约信息].[编号]
    QString state;            // "预约" or "占用"
    QString card;
    QString member;           // [会员姓名]; empty when the member is gone
    QString start;            // 'HH:mm:ss'
    QString end;
    QString period;           // [预约时间1] 'HH:mm-HH:mm'
    QString item;             // 项目编号
    QString itemName;         // empty when the item is gone
    QString technician;       // 员工编号
    QString technicianName;   // empty when the employee is gone
    QString bed;              // 座号, empty for none
};

// Every appointment of each board row that falls into the window, earliest
// first, by the row's key (the employee's number, the bed's 座号).
using BoardBookings = QHash<QString, QList<BoardBooking>>;

// Refill the board table for the day ('yyyy-MM-dd') and the window
// ('HH:mm:ss' to 'HH:mm:ss'), in one transaction, and open its dataset again
// (ADODS_tmpyyjs / ADODS_tmpyycw; a state filter set on it stays in force).
// A failure leaves the table as it was, the dataset open on it, and goes on.
BoardBookings RebuildTechnicianBoard(const QString& date, const QString& start, const QString& end);
BoardBookings RebuildBedBoard(const QString& date, const QString& start, const QString& end);

} // namespace care
