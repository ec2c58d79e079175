/*
 * Refills the two temporary board tables and hands back the appointments found for each row. Each
 * rebuild function gives rebuild() a lambda that walks the employees or beds, asks bookingsIn()
 * for that row's appointments in the window, and inserts one board row made from the first of
 * them. rebuild() wraps the lambda in the transaction and closes and reopens the board's dataset
 * around it. All queries are shared datasets of qmsvkrDMForm, so each one is closed before its
 * parameters or filter are set, and closed again after reading.
 */
#include "care/boards.h"

#include <QVariantMap>

#include "care/appointmentrules.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "shared/qmsvkrDM.h"

namespace care {

namespace {

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// Names looked up once per rebuild: a member, an item or an employee may
// come up on many rows.
class Names {
public:
    // Each kind of name has its own cache, so a card, an item code and an employee number with the
    // same text cannot be mistaken for one another.
    QString member(const QString& card) {
        return lookup(m_members, dm().ADOQ_hykhxx, QStringLiteral("hykh"), card, QStringLiteral("会员姓名"));
    }
    QString item(const QString& code) {
        return lookup(m_items, dm().ADOQ_xmbhxx, QStringLiteral("xmbh"), code, QStringLiteral("项目名称"));
    }
    QString employee(const QString& number) {
        return lookup(m_staff, dm().ADOQ_ygbhxx, QStringLiteral("ygbh"), number, QStringLiteral("员工姓名"));
    }

private:
    // Answers from the cache or runs the query once for the key. A key without a row is cached as
    // an empty name too, so a deleted member that comes up on ten rows still costs one query. The
    // caches live as long as the Names object, one rebuild, so a changed name shows at the next
    // rebuild.
    static QString lookup(QHash<QString, QString>& cache, db::DataSet* q, const QString& param, const QString& key,
                          const QString& field) {
        const auto it = cache.constFind(key);
        if (it != cache.cend())
            return *it;
        q->close();
        q->setParam(param, key);
        q->open();
        const QString name = q->isEmpty() ? QString() : q->asString(field);
        q->close();
        cache.insert(key, name);
        return name;
    }
    QHash<QString, QString> m_members, m_items, m_staff;
};

// The appointments of one board row in the window, earliest first.
QList<BoardBooking> bookingsIn(db::DataSet& q, const QString& keyParam, const QString& key, const QString& date,
                               const QString& start, const QString& end, Names& names) {
    // The query must deliver the rows earliest first: nothing is sorted here, and the callers take
    // the first entry as the board row's appointment and the second as the next one.
    q.close();
    q.setParam(QStringLiteral("yyrq"), date);
    q.setParam(QStringLiteral("kssj"), start);
    q.setParam(QStringLiteral("jssj"), end);
    // The key's parameter is what differs between the boards: jsbh for a technician, yycw for a
    // bed.
    q.setParam(keyParam, key);
    q.open();
    QList<BoardBooking> out;
    for (q.first(); !q.eof(); q.next()) {
        BoardBooking b;
        b.id = q.asInt(QStringLiteral("编号"));
        b.state = q.asString(QStringLiteral("状态"));
        b.card = q.asString(QStringLiteral("会员卡号"));
        // The name lookups use datasets other than q, so they can open and close theirs while q is
        // still being walked.
        b.member = names.member(b.card);
        b.start = q.asString(QStringLiteral("开始时间"));
        b.end = q.asString(QStringLiteral("结束时间"));
        b.period = q.asString(QStringLiteral("预约时间1"));
        b.item = q.asString(QStringLiteral("项目编号"));
        b.itemName = names.item(b.item);
        b.technician = q.asString(QStringLiteral("技师编号"));
        b.technicianName = names.employee(b.technician);
        b.bed = q.asString(QStringLiteral("预约床位"));
        out << b;
    }
    q.close();
    return out;
}

// The columns both boards take from a row's first appointment; a row
// without one is free and empty.
QVariantMap firstBookingColumns(const QList<BoardBooking>& bookings) {
    // The map keys are the parameter names of the board inserts. Both branches must fill the same
    // seven, because the callers add just the columns of their own board; number 0 stands for no
    // appointment.
    if (bookings.isEmpty())
        return {{QStringLiteral("bh"), 0},          {QStringLiteral("zt"), kFree},
                {QStringLiteral("hykh"), QString()}, {QStringLiteral("yyhy"), QString()},
                {QStringLiteral("yysj"), QString()}, {QStringLiteral("xmbh"), QString()},
                {QStringLiteral("yyxm"), QString()}};
    const BoardBooking& first = bookings.first();
    return {{QStringLiteral("bh"), first.id},         {QStringLiteral("zt"), first.state},
            {QStringLiteral("hykh"), first.card},     {QStringLiteral("yyhy"), first.member},
            {QStringLiteral("yysj"), first.period},   {QStringLiteral("xmbh"), first.item},
            {QStringLiteral("yyxm"), first.itemName}};
}

// Empties and refills one board table in one transaction; the dataset is
// open again afterwards whatever happened.
template <class Fill>
BoardBookings rebuild(db::DataSet& board, const QString& table, Fill fill) {
    // The dataset is closed before its table is emptied, and opened again only once the
    // transaction has ended.
    board.close();
    BoardBookings all;
    try {
        db::Transaction transaction(dm().mainADOC);
        dm().execChange(QStringLiteral("delete from [%1]").arg(table));
        fill(all);
        transaction.commit();
    } catch (...) {
        // Unwinding has already destroyed the uncommitted transaction when this handler runs, so
        // the dataset reopens on the old rows. The exception then travels on to the caller.
        board.open();
        throw;
    }
    board.open();
    return all;
}

} // namespace

BoardBookings RebuildTechnicianBoard(const QString& date, const QString& start, const QString& end) {
    return rebuild(*dm().ADODS_tmpyyjs, QStringLiteral("临时预约技师"), [&](BoardBookings& all) {
        Names names;
        db::DataSet& staff = *dm().ADODS_listygxx;
        staff.close();
        // Disabled employees get no board row, and so no entry in the returned hash either.
        staff.setFilter(QStringLiteral("[禁用]=0"));
        staff.setFiltered(true);
        staff.open();
        for (staff.first(); !staff.eof(); staff.next()) {
            const QString number = staff.asString(QStringLiteral("员工编号"));
            const QList<BoardBooking> bookings =
                bookingsIn(*dm().ADOQ_jsyyxx, QStringLiteral("jsbh"), number, date, start, end, names);
            QVariantMap row = firstBookingColumns(bookings);
            // Points into bookings, which stays unchanged until the end of this pass of the loop.
            const BoardBooking* first = bookings.isEmpty() ? nullptr : &bookings.first();
            row[QStringLiteral("jsbh")] = number;
            row[QStringLiteral("js")] = staff.asString(QStringLiteral("员工姓名"));
            row[QStringLiteral("yycw")] = first ? first->bed : QString();
            QString note;
            // The board row shows the first appointment only, so the note announces the rest: with
            // three appointments it says 还有2条预约 and then gives member, period and item of the
            // second.
            if (bookings.size() > 1) {
                const BoardBooking& second = bookings.at(1);
                note = QStringLiteral("还有") + QString::number(bookings.size() - 1) +
                       QStringLiteral("条预约,下个预约为:") + second.member + u' ' + second.period + u' ' +
                       second.itemName;
            }
            row[QStringLiteral("bz")] = note;
            // The statement has eleven parameters: seven come from firstBookingColumns() and four
            // (jsbh, js, yycw, bz) are added above. A new column needs its parameter in the map as
            // well.
            dm().execChange(QStringLiteral("insert into [临时预约技师] ([编号],[技师编号],[技师],[状态],[会员卡号],"
                                           "[预约会员],[预约时间],[项目编号],[预约项目],[预约床位],[备注]) "
                                           "values(:bh,:jsbh,:js,:zt,:hykh,:yyhy,:yysj,:xmbh,:yyxm,:yycw,:bz)"),
                            row);
            // Entered even when the list is empty, so every employee on the board has a key.
            all.insert(number, bookings);
        }
        staff.close();
    });
}

BoardBookings RebuildBedBoard(const QString& date, const QString& start, const QString& end) {
    // Same course as the technician board, but without a filter: every bed the dataset lists gets
    // a row.
    return rebuild(*dm().ADODS_tmpyycw, QStringLiteral("临时预约床位"), [&](BoardBookings& all) {
        Names names;
        db::DataSet& beds = *dm().ADODS_listcwxx;
        beds.close();
        beds.open();
        for (beds.first(); !beds.eof(); beds.next()) {
            const QString bed = beds.asString(QStringLiteral("座号"));
            const QList<BoardBooking> bookings =
                bookingsIn(*dm().ADOQ_cwyyxx, QStringLiteral("yycw"), bed, date, start, end, names);
            QVariantMap row = firstBookingColumns(bookings);
            const BoardBooking* first = bookings.isEmpty() ? nullptr : &bookings.first();
            row[QStringLiteral("cw")] = bed;
            row[QStringLiteral("jsbh")] = first ? first->technician : QString();
            row[QStringLiteral("yyjs")] = first ? first->technicianName : QString();
            // This board writes no note about further appointments; they are found only in the
            // returned lists.
            row[QStringLiteral("bz")] = QString();
            dm().execChange(QStringLiteral("insert into [临时预约床位] ([编号],[床位],[状态],[会员卡号],[预约会员],"
                                           "[预约时间],[项目编号],[预约项目],[技师编号],[预约技师],[备注]) "
                                           "values(:bh,:cw,:zt,:hykh,:yyhy,:yysj,:xmbh,:yyxm,:jsbh,:yyjs,:bz)"),
                            row);
            all.insert(bed, bookings);
        }
        beds.close();
    });
}

} // namespace care
