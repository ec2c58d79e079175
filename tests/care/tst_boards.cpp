/*
 * Checks the two booking boards at the level of their tables and the slot view at the level of its
 * cells. The rebuild functions read one day's appointments, fill a temporary table with a row per
 * technician or bed, and the technician one also returns the bookings behind each row. boardRows()
 * turns such a table into short texts to compare. The slot view is tested apart from the database:
 * it is given a window and lines, then asked for its cells, its signals and what it tells
 * assistive technology.
 */
#include <QAccessible>

#include "care_fixture.h"
#include "platform/db/dberror.h"

using carefixture::appointmentRow;

namespace {

const QString kDay = QStringLiteral("2024-03-05");

// A board table's rows: key, state, member, time, item, bed or technician
// and remark, joined by "|"; idle rows as their key and state alone.
QStringList boardRows(testsupport::TestDb& db, const QString& table, const QString& key, const QString& other) {
    QStringList out;
    // Reads in rowid order, so the comparison also fixes the order in which the rebuild writes its
    // rows.
    db::DataSet rows(&db.conn(), QStringLiteral("rows"),
                     QStringLiteral("select * from [%1] order by rowid").arg(table));
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString state = rows.asString(QStringLiteral("状态"));
        QStringList parts{rows.asString(key), state};
        if (state == care::kFree) {
            // An idle row holds nothing else.
            bool empty = rows.asInt(QStringLiteral("编号")) == 0;
            for (const char* f : {"会员卡号", "预约会员", "预约时间", "项目编号", "预约项目", "备注"})
                empty = empty && rows.asString(QString::fromUtf8(f)).isEmpty();
            // Adds a mark, so that a leftover value shows up as "E04|空闲|not empty" and fails the
            // comparison instead of being passed over.
            if (!empty)
                parts << QStringLiteral("not empty");
        } else {
            // The number itself isn't part of the expected text; a taken row is marked only when
            // its number is missing.
            if (rows.asInt(QStringLiteral("编号")) <= 0)
                parts << QStringLiteral("no number");
            // A member or item that can't be found leaves its place empty: card 9999 with item 999
            // reads "E04|预约||13:00-14:00||B02|".
            parts << rows.asString(QStringLiteral("预约会员")) << rows.asString(QStringLiteral("预约时间"))
                  << rows.asString(QStringLiteral("预约项目")) << rows.asString(other)
                  << rows.asString(QStringLiteral("备注"));
        }
        out << parts.join(u'|');
    }
    return out;
}

} // namespace

// There is no init() here: the appointments are written once, and the tests rebuild only the board
// tables. A test that changed 预约信息 would alter what the later ones see.
class TestBoards : public QObject {
    Q_OBJECT

    std::unique_ptr<cardfixture::Environment> env;

private slots:
    void initTestCase() {
        env = std::make_unique<cardfixture::Environment>();
        // Staff E01 王芳, E02 李娜, E03 (disabled), E04 周芷若, E05 小昭; beds B01..B06.
        env->tdb.exec(carefixture::careFixture(5));
        // Each row brings its own case: two for E01, one of them occupied; one without a bed; one
        // with an unknown member and item; one of a disabled technician; one on the next day.
        env->tdb.exec(
            QStringLiteral("delete from [预约信息];") +
            appointmentRow("E01", "1001", kDay, "09:00:00", "10:00:00", "B01") +
            appointmentRow("E01", "1002", kDay, "11:00:00", "12:00:00", "B01", care::kOccupied, "002") +
            appointmentRow("E02", "1004", kDay, "09:30:00", "10:30:00") +
            appointmentRow("E04", "9999", kDay, "13:00:00", "14:00:00", "B02", care::kBooked, "999") +
            appointmentRow("E03", "1001", kDay, "09:00:00", "10:00:00", "B03") +
            appointmentRow("E05", "1001", "2024-03-06", "09:00:00", "10:00:00", "B04"));
    }
    void cleanupTestCase() { env.reset(); }

    // A row shows the earliest appointment that falls at least partly into
    // the window; the technician board names the next one in its remark.
    void technicianBoard_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("kept"); // what the slot view gets of E01
        // Idle in each window, because E05's only appointment is on 2024-03-06.
        const QString e05 = QStringLiteral("E05|空闲");
        const QString nine = QStringLiteral("09:00-10:00 张三 预约");
        const QString eleven = QStringLiteral("11:00-12:00 李四 占用");
        // E01 has two appointments in the window. The row shows the one at 09:00, and the remark
        // counts the 1 left and describes the next.
        QTest::newRow("whole day") << "00:00:00" << "23:59:59"
                                   << QStringList{"E01|预约|张三|09:00-10:00|足疗|B01|还有1条预约,下个预约为:李四 11:00-12:00 刮痧",
                                                  "E02|预约|O'Brien|09:30-10:30|足疗||",
                                                  "E04|预约||13:00-14:00||B02|", e05}
                                   << QStringList{nine, eleven};
        // The 11:00 appointment is outside, so E01's remark is empty; E02's starts at 09:30,
        // inside, and is shown with its full period to 10:30.
        QTest::newRow("nine to ten") << "09:00:00" << "10:00:00"
                                     << QStringList{"E01|预约|张三|09:00-10:00|足疗|B01|", "E02|预约|O'Brien|09:30-10:30|足疗||",
                                                    "E04|空闲", e05}
                                     << QStringList{nine};
        // E01's appointments end at 10:00 and start at 11:00, so they only touch the window and
        // the row is idle. E02's still runs until 10:30.
        QTest::newRow("touching both") << "10:00:00" << "11:00:00"
                                       << QStringList{"E01|空闲", "E02|预约|O'Brien|09:30-10:30|足疗||", "E04|空闲", e05}
                                       << QStringList{};
        // With the 09:00 appointment out of the window, the occupied one is E01's earliest. E02's
        // ends at 10:30, just as the window starts, and doesn't count.
        QTest::newRow("into the occupied") << "10:30:00" << "11:30:00"
                                           << QStringList{"E01|占用|李四|11:00-12:00|刮痧|B01|", "E02|空闲", "E04|空闲", e05}
                                           << QStringList{eleven};
        // A window of no length still finds what runs at that moment: 09:00 is before 09:45 and
        // 10:00 is after it.
        QTest::newRow("one moment") << "09:45:00" << "09:45:00"
                                    << QStringList{"E01|预约|张三|09:00-10:00|足疗|B01|", "E02|预约|O'Brien|09:30-10:30|足疗||",
                                                   "E04|空闲", e05}
                                    << QStringList{nine};
    }
    void technicianBoard() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, kept);
        // One call gives both results, the rows in the board table and the bookings by technician,
        // and the test checks them against the same window.
        const care::BoardBookings all = care::RebuildTechnicianBoard(kDay, start, end);
        QCOMPARE(boardRows(env->tdb, QStringLiteral("临时预约技师"), QStringLiteral("技师编号"), QStringLiteral("预约床位")),
                 rows);
        // Every appointment of the window is kept for the slot view, earliest first.
        QStringList got;
        // value() gives an empty list for a technician without a key, so idle rows need no special
        // case here.
        for (const care::BoardBooking& b : all.value(QStringLiteral("E01")))
            got << b.period + u' ' + b.member + u' ' + b.state;
        QCOMPARE(got, kept);
        // E03 has an appointment at 09:00 that day, but is disabled and so gets neither a row nor
        // an entry.
        QVERIFY(!all.contains(QStringLiteral("E03")));
        QVERIFY(qmsvkrDMForm->ADODS_tmpyyjs->isOpen());
        // E01, E02, E04 and E05: idle technicians keep a row, so the count doesn't depend on the
        // window.
        QCOMPARE(qmsvkrDMForm->ADODS_tmpyyjs->recordCount(), 4);
    }

    // Beds show the earliest appointment and its technician, never a remark;
    // an appointment without a bed is on no bed row.
    void bedBoard() {
        care::RebuildBedBoard(kDay, QStringLiteral("00:00:00"), QStringLiteral("23:59:59"));
        // B01 also holds 李四's appointment at 11:00, yet its last column stays empty, since only
        // the technician board names a next one. B04 is idle because its appointment is on the
        // next day.
        QCOMPARE(boardRows(env->tdb, QStringLiteral("临时预约床位"), QStringLiteral("床位"), QStringLiteral("预约技师")),
                 (QStringList{"B01|预约|张三|09:00-10:00|足疗|王芳|", "B02|预约||13:00-14:00||周芷若|",
                              // The disabled technician's appointment still takes its bed.
                              "B03|预约|张三|09:00-10:00|足疗|赵敏|", "B04|空闲", "B05|空闲", "B06|空闲"}));
        QCOMPARE(env->scalar(QStringLiteral("select [技师编号] from [临时预约床位] where [床位]='B03'")),
                 QStringLiteral("E03"));
    }

    // The board table and its dataset survive a failing rebuild as they were.
    void failedRebuildKeepsTheBoard() {
        care::RebuildTechnicianBoard(kDay, QStringLiteral("00:00:00"), QStringLiteral("23:59:59"));
        const QStringList before =
            boardRows(env->tdb, QStringLiteral("临时预约技师"), QStringLiteral("技师编号"), QStringLiteral("预约床位"));
        // Fails only at E04, which comes after E01 and E02 in the board's order, so the rebuild
        // breaks off halfway rather than at its first row.
        env->tdb.exec(QStringLiteral("create trigger [refuse] before insert on [临时预约技师] when new.[技师编号]='E04' "
                                     "begin select raise(abort, 'disk full'); end;"));
        // From 10:00 to 11:00 E01 and E04 would be idle, unlike in the whole-day board, so rows
        // left over from this rebuild would show in the comparison.
        QVERIFY_THROWS_EXCEPTION(db::Error, care::RebuildTechnicianBoard(kDay, QStringLiteral("10:00:00"),
                                                                         QStringLiteral("11:00:00")));
        env->tdb.exec(QStringLiteral("drop trigger [refuse];"));
        QCOMPARE(boardRows(env->tdb, QStringLiteral("临时预约技师"), QStringLiteral("技师编号"), QStringLiteral("预约床位")),
                 before);
        // A dataset left closed or empty by the failure would leave the board's grid without rows,
        // so it must still be open with its 4.
        QVERIFY(qmsvkrDMForm->ADODS_tmpyyjs->isOpen());
        QCOMPARE(qmsvkrDMForm->ADODS_tmpyyjs->recordCount(), 4);
    }

    // The slot view: a cell per half hour from the half hour at or before
    // the window's start to the one holding its end; a cell is taken by any
    // appointment that runs in it.
    void slotCells_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("firstSlot");
        // One letter per half hour: B booked, O occupied, a dot free. From nine to twelve, 09:00
        // is B from the first appointment, 09:30 and 10:00 are O from the second, 11:00 is B from
        // the third, and 10:30 and 11:30 are free.
        QTest::addColumn<QString>("cells");
        // Appointments 08:30-09:30 booked, 09:45-10:15 occupied, 11:00-11:10 booked.
        QTest::newRow("nine to twelve") << "09:00:00" << "12:00:00" << "09:00" << "BOO.B.";
        // Gives the same six cells as an end at 12:00:00, which therefore opens no cell of its
        // own.
        QTest::newRow("nine to a second before twelve") << "09:00:00" << "11:59:59" << "09:00" << "BOO.B.";
        // 09:15 is taken back to 09:00, and the end at 10:00:00 adds nothing after 09:30, which
        // leaves two cells.
        QTest::newRow("from a quarter past nine") << "09:15:00" << "10:00:00" << "09:00" << "BO";
        // Start and end are equal, but the half hour around them still gets its cell.
        QTest::newRow("one moment") << "09:45:00" << "09:45:00" << "09:30" << "O";
        QTest::newRow("evening") << "18:00:00" << "20:00:00" << "18:00" << "....";
    }
    void slotCells() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, firstSlot);
        QFETCH(QString, cells);
        SlotBoard board(QStringLiteral("SlotBoard1"), QStringLiteral("技师"));
        // Fills in only what a cell's state needs, plus a member; the texts of a cell are checked
        // in boardIsATableOnTheBus().
        const auto booking = [](qint64 id, const char* from, const char* to, const QString& state) {
            care::BoardBooking b;
            b.id = id;
            b.start = QString::fromLatin1(from);
            b.end = QString::fromLatin1(to);
            b.state = state;
            b.member = QStringLiteral("张三");
            return b;
        };
        board.setWindow(start, end);
        // The first appointment starts before the 09:00 window, so its cell there shows that a
        // booking is cut at the window's edge rather than dropped.
        board.setLines({{QStringLiteral("E01"), QStringLiteral("王芳"),
                         {booking(1, "08:30:00", "09:30:00", care::kBooked),
                          booking(2, "09:45:00", "10:15:00", care::kOccupied),
                          booking(3, "11:00:00", "11:10:00", care::kBooked)}}});
        QCOMPARE(board.slotStart(0), firstSlot);
        QCOMPARE(carefixture::cellStates(&board, QStringLiteral("E01")), cells);
        // E02 is no line of this board, and "-" stands for that, distinct from a line of free
        // cells.
        QCOMPARE(carefixture::cellStates(&board, QStringLiteral("E02")), QStringLiteral("-"));
    }

    // The whole day is 48 half hours; a click on a cell makes its line current.
    void wholeDayAndClicks() {
        // No setWindow() call follows, so this also checks the window a new board starts with.
        SlotBoard board(QStringLiteral("SlotBoard1"), QStringLiteral("技师"));
        // The board isn't shown, so it gets its size here, with room for the cell that is clicked
        // below.
        board.resize(1200, 400);
        board.setLines({{QStringLiteral("E01"), QStringLiteral("王芳"), {}}, {QStringLiteral("E02"), QStringLiteral("李娜"), {}}});
        QCOMPARE(board.slotCount(), 48);
        QCOMPARE(board.slotStart(47), QStringLiteral("23:30"));
        QString clicked;
        connect(&board, &SlotBoard::lineClicked, this, [&](const QString& key) { clicked = key; });
        QTest::mouseClick(board.viewport(), Qt::LeftButton, {}, board.cellRect(1, 20).center());
        QCOMPARE(clicked, QStringLiteral("E02"));
        QCOMPARE(board.currentKey(), QStringLiteral("E02"));
    }

    // On the accessibility bus a board is a table: a row per line titled by
    // its name, a column per half hour titled by its hours, each cell reading
    // its appointment (who, when, what, where, its state) or 空闲. The
    // keyboard moves the current cell, which the bus finds as the focused
    // child; the menu key asks for the menu of the cell's appointment.
    void boardIsATableOnTheBus() {
        SlotBoard board(QStringLiteral("SlotBoard1"), QStringLiteral("技师"));
        board.resize(900, 300);
        // Has its names, period and bed filled in, because the accessible text of a cell is put
        // together from them.
        care::BoardBooking b;
        b.id = 7;
        b.state = care::kBooked;
        b.card = QStringLiteral("1001");
        b.member = QStringLiteral("张三");
        b.start = QStringLiteral("09:00:00");
        b.end = QStringLiteral("10:00:00");
        b.period = QStringLiteral("09:00-10:00");
        b.itemName = QStringLiteral("足疗");
        b.technicianName = QStringLiteral("王芳");
        b.bed = QStringLiteral("B01");
        board.setWindow(QStringLiteral("09:00:00"), QStringLiteral("11:00:00"));
        board.setLines({{QStringLiteral("E01"), QStringLiteral("王芳"), {b}}, {QStringLiteral("E02"), QStringLiteral("李娜"), {}}});

        // Asks Qt for the interface directly, so no screen reader has to be running.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&board);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QAccessibleTableInterface* t = table->tableInterface();
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->columnCount(), 4);
        QCOMPARE(t->columnDescription(0), QStringLiteral("09:00-09:30"));
        QCOMPARE(t->columnDescription(3), QStringLiteral("10:30-11:00"));
        QCOMPARE(t->rowDescription(1), QStringLiteral("李娜"));
        // The appointment from 09:00 to 10:00 covers the first two of the four half hours, and
        // both cells read the full text, not just the first.
        const QString booked = QStringLiteral("张三(1001)，09:00-10:00 足疗，技师：王芳  床位：B01，状态：预约");
        const QString cells[2][4] = {{booked, booked, care::kFree, care::kFree},
                                     {care::kFree, care::kFree, care::kFree, care::kFree}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) {
                QAccessibleInterface* cell = t->cellAt(r, c);
                QVERIFY(cell);
                QCOMPARE(cell->role(), QAccessible::Cell);
                QCOMPARE(cell->text(QAccessible::Name), cells[r][c]);
                // Index and child must lead back to the same cell, as a client may walk the table
                // by either.
                QCOMPARE(table->child(table->indexOfChild(cell)), cell);
                QCOMPARE(cell->tableCellInterface()->rowHeaderCells().value(0)->text(QAccessible::Name),
                         board.line(r).title);
                QCOMPARE(cell->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
                         t->columnDescription(c));
                QVERIFY(!cell->rect().isEmpty() || !board.isVisible());
            }
        // One past the last row and one past the last column must give null instead of a cell.
        QVERIFY(!t->cellAt(2, 0));
        QVERIFY(!t->cellAt(0, 4));

        QStringList lines;
        // Connected after setLines(), so lines collects only what happens from the showing of the
        // board on.
        connect(&board, &SlotBoard::lineClicked, this, [&](const QString& key) { lines << key; });
        board.show();
        board.activateWindow();
        // A widget reports the focus only in an active window, so the checks on the focused cell
        // have to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&board));
        qint64 menuFor = 0;
        connect(&board, &SlotBoard::bookingMenuRequested, this, [&](const QString&, qint64 id, const QPoint&) { menuFor = id; });
        board.setFocus();
        // Gives the focused cell as slot and line, in the order the moves below use, or (-1, -1)
        // when there is no focused child.
        auto focused = [&] {
            QAccessibleInterface* f = table->focusChild();
            return f ? QPoint(f->tableCellInterface()->columnIndex(), f->tableCellInterface()->rowIndex()) : QPoint(-1, -1);
        };
        QCOMPARE(focused(), QPoint(0, 0));
        QVERIFY(table->focusChild()->state().focused);
        // Each step starts from the cell the one before it reached, so the order matters. The
        // second Down and the Right after End stay put, since the cell stops at the edges and
        // doesn't wrap; End and Home stay on the line, and with Ctrl they go to the last and first
        // cell of the board.
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            QPoint cell; // slot, line
        } moves[] = {
            {Qt::Key_Down, {}, {0, 1}},  {Qt::Key_Down, {}, {0, 1}}, {Qt::Key_Right, {}, {1, 1}},
            {Qt::Key_End, {}, {3, 1}},   {Qt::Key_Right, {}, {3, 1}}, {Qt::Key_Up, {}, {3, 0}},
            {Qt::Key_Home, {}, {0, 0}},  {Qt::Key_End, Qt::ControlModifier, {3, 1}},
            {Qt::Key_Home, Qt::ControlModifier, {0, 0}},
        };
        for (const auto& m : moves) {
            QTest::keyClick(&board, m.key, m.mods);
            QCOMPARE(focused(), m.cell);
            QCOMPARE(board.currentKey(), board.line(m.cell.y()).key);
        }
        // lineClicked comes only when the line changes: Down, Up, Ctrl+End and Ctrl+Home give the
        // last four entries, and the leading E01 stands for the line the board starts on. Moves
        // along a line add nothing.
        QCOMPARE(lines, (QStringList{"E01", "E02", "E01", "E02", "E01"}));
        QCOMPARE(t->selectedRows(), QList<int>{0});
        // The moves ended on slot 0 of E01, which appointment 7 covers, so its id comes with the
        // request.
        QTest::keyClick(&board, Qt::Key_Menu);
        QCOMPARE(menuFor, 7);
        // Cleared, so that a request from the free cell couldn't hide behind the earlier 7.
        menuFor = 0;
        // Two steps, because slot 1 still belongs to the appointment; slot 2, from 10:00, is the
        // first free one.
        QTest::keyClick(&board, Qt::Key_Right);
        QTest::keyClick(&board, Qt::Key_Right);
        QTest::keyClick(&board, Qt::Key_Menu);
        QCOMPARE(menuFor, 0); // a free cell has no menu
    }
};

// The slot view is a widget and needs a QApplication, which this macro creates when the test is
// built with Qt Widgets.
QTEST_MAIN(TestBoards)
#include "tst_boards.moc"
