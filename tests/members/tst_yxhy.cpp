/*
 * Tests the life of a prospect: listed by date and name, added, modified, deleted and finally
 * converted into a member. The list window opens the other two dialogs, and scripts registered in
 * the seam fill them in and press their buttons while they are open. What a step did is then read
 * from the database, from the list's dataset and from the recorded messages. Modify, delete and
 * convert work on the dataset's current row, so a test selects a prospect before calling them. A
 * prospect's row sits in the same table as those of the members and differs by its type, which is
 * why the checks also look at what must not change.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "card_fixture.h"
#include "members/hyxx.h"
#include "members/yxhy.h"
#include "members/yxhys.h"
#include "members/yxhyzz.h"
#include "platform/db/dberror.h"
#include "platform/security/passwords.h"
#include "shared/datepresetstrip.h"

using cardfixture::column;
using cardfixture::fullRows;
using cardfixture::Global;
using cardfixture::noRows;

namespace {

// Adding speaks of 编号 and converting of 会员卡号, so the same clash of numbers has two wordings; the
// refusal of reserved numbers is shared.
const QString kExists = QStringLiteral("会员编号已存在(不能和会员及现有意向会员有重复)，请重新输入！");
const QString kCardExists = QStringLiteral("会员卡号已存在(不能和会员及现有意向会员有重复)，请重新输入！");
const QString kReserved = QStringLiteral("该卡号为系统保留卡号，请重新输入！");

// The whole member row as text, every column in table order but [编号].
QString wholeRow(cardfixture::Environment& env, const QString& card) {
    // The condition is false for every row, so this reads no data and serves only to learn the
    // column names.
    db::DataSet shape(&env.tdb.conn(), QStringLiteral("shape"), QStringLiteral("select * from [会员信息] where 0"));
    shape.open();
    QStringList parts;
    // Starts at 1 to skip the first column. Each value goes through ifnull because a single NULL
    // would turn the whole concatenation into NULL; it also keeps NULL apart from an empty text.
    for (int i = 1; i < shape.fieldCount(); ++i)
        parts << QStringLiteral("ifnull([%1],'NULL')").arg(shape.fieldName(i));
    return env.scalar(
        QStringLiteral("select %1 from [会员信息] where [会员卡号]='%2'").arg(parts.join(QStringLiteral("||'|'||")), card));
}

} // namespace

// The environment is declared first and so destroyed last: the windows work on its database and
// must be gone before it.
class TestProspects : public QObject {
    Q_OBJECT

    std::unique_ptr<cardfixture::Environment> env;
    // Holds the window that the tests reach through the global pointer of the same type; resetting
    // the holder ends the window's life.
    std::unique_ptr<Global<TyxhysForm>> dialog;
    std::unique_ptr<Global<TyxhyzzForm>> conversion;
    std::unique_ptr<Global<TyxhyForm>> window;

    db::DataSet* list() const { return qmsvkrDMForm->ADOQ_yxhy; }
    QStringList listed() const { return column(list(), QStringLiteral("编号")); }
    // Moves the cursor of the shared dataset, which decides the row that the window's buttons act
    // on. The search is by the list's own 编号 column.
    void select(const QString& number) { QVERIFY(list()->locate(QStringLiteral("编号"), number)); }
    // Adds up both journal tables, so one number taken before and after an action shows whether a
    // row was written to either.
    int journalRows() { return env->tdb.count(QStringLiteral("会员交费")) + env->tdb.count(QStringLiteral("会员余额变动")); }
    // Finds the row by card number alone, whatever its type, so it also serves for a prospect who
    // has become a member. SQL NULL comes back as the text "NULL".
    QString prospect(const QString& number, const QString& col) {
        return env->scalar(QStringLiteral("select ifnull([%1],'NULL') from [会员信息] where [会员卡号]='%2'").arg(col, number));
    }

    // Adds a prospect through the dialog; true when the dialog stayed open.
    bool addProspect(const QString& number, const QString& name, const QString& month = QStringLiteral("0"),
                     const QString& day = QStringLiteral("0")) {
        // Filled in by the handler, which holds the locals by reference. The handler is still
        // registered after the return, so a test that opens the dialog again must first register
        // its own.
        bool stayedOpen = false;
        env->seam.dialogs["yxhysForm"] = [&](QDialog* d) {
            yxhysForm->Edit1->setText(number);
            yxhysForm->Edit2->setText(name);
            yxhysForm->Edit4->setText(month);
            yxhysForm->Edit5->setText(day);
            yxhysForm->BitBtn1->click();
            // Taken right after the click: a refused save leaves the dialog visible with the
            // result still at -1, while an accepted one sets the result.
            stayedOpen = d->isVisible() && d->result() == -1;
            return int(QDialog::Rejected);
        };
        yxhyForm->SpeedButton1->click();
        return stayedOpen;
    }

    // Converts the selected prospect; true when the dialog stayed open.
    bool convert(const QString& number, const QString& password, const QString& confirmation,
                 const QString& type = QStringLiteral("银卡")) {
        bool stayedOpen = false;
        env->seam.dialogs["yxhyzzForm"] = [&](QDialog* d) {
            yxhyzzForm->Edit1->setText(number);
            // A type that is not on offer leaves the box as it is. The case without card types
            // needs this, since there is nothing to select then.
            if (yxhyzzForm->ComboBox1->findText(type) >= 0)
                yxhyzzForm->ComboBox1->setCurrentIndex(yxhyzzForm->ComboBox1->findText(type));
            yxhyzzForm->Edit2->setText(password);
            yxhyzzForm->Edit3->setText(confirmation);
            yxhyzzForm->BitBtn1->click();
            stayedOpen = d->isVisible() && d->result() == -1;
            return int(QDialog::Rejected);
        };
        yxhyForm->SpeedButton4->click();
        return stayedOpen;
    }

private slots:
    void init() {
        env = std::make_unique<cardfixture::Environment>();
        // The list counts its days from the day the fixture's rows count from.
        dateperiod::setClock([today = env->made.date()] { return today; });
        // Both dialogs exist before the list window that opens them, and cleanup takes them down
        // the other way round.
        dialog = std::make_unique<Global<TyxhysForm>>(yxhysForm);
        conversion = std::make_unique<Global<TyxhyzzForm>>(yxhyzzForm);
        window = std::make_unique<Global<TyxhyForm>>(yxhyForm);
        yxhyForm->prepare();
    }
    void cleanup() {
        // The clock is global to the program, so the fixed day is taken out again after each test.
        dateperiod::setClock(nullptr);
        window.reset();
        conversion.reset();
        dialog.reset();
        env.reset();
    }

    // The prospects of the last 30 days and today: 30 days ago at any hour
    // is in, 31 days ago is not; members never.
    void openingShowsTheLast30Days() {
        const QDate today = env->made.date();
        // Closes the list that init has opened, so that the rows checked below must come from the
        // command itself.
        yxhyForm->SpeedButton5->click();
        QVERIFY(!list()->isOpen());
        bool shown = false;
        env->seam.dialogs["yxhyForm"] = cardfixture::script([&] {
            // Without this flag a window that never opened would pass, because the comparisons in
            // the script would simply not run.
            shown = true;
            QCOMPARE(listed(), (QStringList{"P001", "P030"}));
            QCOMPARE(yxhyForm->DateEdit1->date(), today.addDays(-30));
            QCOMPARE(yxhyForm->DateEdit2->date(), today);
            // Each entry is a column's title and width, so the order, the titles and the widths
            // are all fixed here.
            QCOMPARE(cardfixture::shownColumns(yxhyForm->DBGrid1),
                     (QStringList{"编号:60", "会员姓名:80", "性别:50", "会员生日:80", "联系电话:90", "跟踪顾问:80",
                                  "意向订金:70", "备注:190"}));
            select(QStringLiteral("P001"));
            QCOMPARE(list()->asDouble(QStringLiteral("意向订金")), 100.0);
            QCOMPARE(list()->asString(QStringLiteral("跟踪顾问")), QStringLiteral("王芳"));
        });
        testsupport::runCommand(QStringLiteral("yxhy"));
        QVERIFY(shown);

        // From here on an operator without the right works the program; the command must answer
        // with the message and not open the window.
        LoginForm->dlczry = QStringLiteral("小王");
        shown = false;
        testsupport::runCommand(QStringLiteral("yxhy"));
        QVERIFY(!shown);
        QCOMPARE(env->seam.texts(), QStringList{"对不起，您无权进行意向会员操作！"});
    }

    void query_data() {
        QTest::addColumn<int>("fromDaysAgo");
        QTest::addColumn<int>("toDaysAgo");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("wider") << 31 << 0 << "" << QStringList{"P001", "P030", "P031", "P777"};
        // Equal dates still cover a whole day, so the upper end of the range has to reach to the
        // end of that day.
        QTest::newRow("one day") << 31 << 31 << "" << QStringList{"P031"};
        QTest::newRow("today") << 0 << 0 << "" << QStringList{"P001", "P777"};
        // The blanks are trimmed and the rest may stand anywhere in the name.
        QTest::newRow("name") << 31 << 0 << " 乙 " << QStringList{"P030"};
        // The quote must be escaped on its way into the list's condition, otherwise it would end
        // the text there.
        QTest::newRow("name with quote") << 31 << 0 << "D'A" << QStringList{"P777"};
        QTest::newRow("nobody") << 31 << 0 << "nobody" << QStringList{};
    }
    void query() {
        QFETCH(int, fromDaysAgo);
        QFETCH(int, toDaysAgo);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        // Inserted after prepare has already filled the list, so the rows with P777 also prove
        // that the query button reads the database again.
        env->tdb.exec(cardfixture::memberRow(QStringLiteral("P777"), QStringLiteral("D'Arcy"), QStringLiteral("意向会员"),
                                             false, cardfixture::stamp(env->made)));
        const QDate today = env->made.date();
        yxhyForm->DateEdit1->setDate(today.addDays(-fromDaysAgo));
        yxhyForm->DateEdit2->setDate(today.addDays(-toDaysAgo));
        yxhyForm->Edit1->setText(name);
        yxhyForm->BitBtn1->click();
        QCOMPARE(listed(), expected);
    }

    void addRefusals_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("message");
        const int error = int(ui::Icon::Error), warning = int(ui::Icon::Warning);
        QTest::newRow("no number") << " " << "甲" << "0" << "0" << error << "编号不能为空！";
        QTest::newRow("no name") << "P100" << " " << "0" << "0" << error << "会员姓名不能为空！";
        QTest::newRow("a member's") << "1001" << "甲" << "0" << "0" << warning << kExists;
        QTest::newRow("a disabled member's") << "1003" << "甲" << "0" << "0" << warning << kExists;
        // Must be recognised as P030: the number is trimmed and compared without regard to case.
        QTest::newRow("a prospect's") << " p030 " << "甲" << "0" << "0" << warning << kExists;
        QTest::newRow("the walk-in row") << "00000" << "甲" << "0" << "0" << warning << kExists;
        // This text has one Y fewer than the reserved one in convertRefusals, so the two are
        // different numbers.
        QTest::newRow("no-match key") << "XXXYYYZZZ" << "甲" << "0" << "0" << warning << kReserved;
        // Months and days outside their range get the general message. The rows after day 32 pass
        // that check and fail on the calendar, with the date quoted in two digits each.
        QTest::newRow("month 13") << "P100" << "甲" << "13" << "1" << warning << "请输入正确的会员生日！";
        QTest::newRow("day 32") << "P100" << "甲" << "1" << "32" << warning << "请输入正确的会员生日！";
        // Day 0 has to pass the range check because 0 and 0 together mean no birthday; it is wrong
        // only with a month.
        QTest::newRow("day 0 with a month") << "P100" << "甲" << "3" << "0" << warning << "会员生日“03-00”不合法！";
        // The birthday carries no year, so February ends at 28.
        QTest::newRow("February 29") << "P100" << "甲" << "2" << "29" << warning << "会员生日“02-29”不合法！";
        QTest::newRow("April 31") << "P100" << "甲" << "4" << "31" << warning << "会员生日“04-31”不合法！";
    }
    // Each refusal keeps the dialog open and writes nothing.
    void addRefusals() {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(int, icon);
        QFETCH(QString, message);
        // Counts the whole table, so a row written under any number would be noticed.
        const int members = env->tdb.count(QStringLiteral("会员信息"));
        QVERIFY(addProspect(number, name, month, day));
        QCOMPARE(env->seam.texts(), QStringList{message});
        QCOMPARE(int(env->seam.shown.last().icon), icon);
        QCOMPARE(env->tdb.count(QStringLiteral("会员信息")), members);
    }

    void addInsertsAProspect_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("birthday");
        QTest::newRow("birthday") << "3" << "5" << "03-05";
        QTest::newRow("none") << "0" << "0" << "00-00";
        // Empty edits count as zeros and give the same "00-00" as an explicit 0 and 0.
        QTest::newRow("left empty") << "" << "" << "00-00";
    }
    // The row of a new prospect, his deposit in his stored value and no
    // journal row; the list shows him at once.
    void addInsertsAProspect() {
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, birthday);
        const int journals = journalRows();
        env->seam.dialogs["yxhysForm"] = cardfixture::script([&] {
            QCOMPARE(yxhysForm->windowTitle(), QStringLiteral("添加意向会员"));
            QVERIFY(yxhysForm->tjbz && yxhysForm->Edit1->isEnabled());
            QCOMPARE(yxhysForm->ComboBox1->currentText(), QStringLiteral("女"));
            // No consultant is chosen beforehand, whereas the sex starts at "女".
            QCOMPARE(yxhysForm->ComboBox2->currentIndex(), -1);
            QCOMPARE(cardfixture::items(yxhysForm->ComboBox2), (QStringList{"王芳", "李娜"}));
            QCOMPARE(yxhysForm->Edit4->text(), QStringLiteral("0"));
            // The blanks around this and the other texts must be gone in the stored row compared
            // below.
            yxhysForm->Edit1->setText(QStringLiteral(" P100 "));
            yxhysForm->Edit2->setText(QStringLiteral(" 新人 "));
            yxhysForm->Edit3->setText(QStringLiteral(" 139 "));
            yxhysForm->Edit4->setText(month);
            yxhysForm->Edit5->setText(day);
            yxhysForm->Edit6->setText(QStringLiteral(" 想办卡 "));
            cardfixture::choose(yxhysForm->ComboBox1, QStringLiteral("男"));
            cardfixture::choose(yxhysForm->ComboBox2, QStringLiteral("李娜"));
            yxhysForm->CurrencyEdit1->setValue(88.5);
            yxhysForm->BitBtn1->click();
        });
        yxhyForm->SpeedButton1->click();
        QCOMPARE(env->seam.texts(), QStringList());
        QCOMPARE(yxhysForm->result(), int(QDialog::Accepted));
        const QString registered = prospect(QStringLiteral("P100"), QStringLiteral("办理时间"));
        // The stored time comes from the running clock and not from the fixed day, so it is
        // compared with now, give or take 5 seconds.
        QVERIFY(qAbs(QDateTime::fromString(registered, QStringLiteral("yyyy-MM-dd HH:mm:ss")).secsTo(QDateTime::currentDateTime())) <= 5);
        // The complete row: %1 is the birthday and %2 the time just read back. The deposit of 88.5
        // is the fifth value, and a new column in the table changes this text.
        QCOMPARE(wholeRow(*env, QStringLiteral("P100")),
                 QStringLiteral("P100|新人|男|意向会员|88.5|0.0|0|0|0.0|0|%1|1|NULL|0.0|0|139||%2|想办卡|无||||李娜||"
                                "0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|NULL")
                     .arg(birthday, registered));
        QCOMPARE(journalRows(), journals);
        QVERIFY(listed().contains(QStringLiteral("P100")));
    }

    // Modify shows the row and changes only what the dialog shows; a new
    // deposit writes no journal row; the list keeps its name filter.
    void modifyChangesOnlyTheDialogFields() {
        // The name filter is set first so that the end of the test can show that it survived the
        // reload after saving.
        yxhyForm->Edit1->setText(QStringLiteral("意向"));
        yxhyForm->BitBtn1->click();
        select(QStringLiteral("P001"));
        const int journals = journalRows();
        const QString registered = prospect(QStringLiteral("P001"), QStringLiteral("办理时间"));
        env->seam.dialogs["yxhysForm"] = cardfixture::script([&] {
            QCOMPARE(yxhysForm->windowTitle(), QStringLiteral("修改意向会员"));
            // The number is locked because the other tables refer to it; it changes only through
            // conversion, which renames their rows too.
            QVERIFY(!yxhysForm->tjbz && !yxhysForm->Edit1->isEnabled());
            QCOMPARE(yxhysForm->Edit1->text(), QStringLiteral("P001"));
            QCOMPARE(yxhysForm->Edit2->text(), QStringLiteral("意向甲"));
            QCOMPARE(yxhysForm->Edit4->text(), QStringLiteral("01"));
            QCOMPARE(yxhysForm->Edit5->text(), QStringLiteral("02"));
            QCOMPARE(yxhysForm->ComboBox2->currentText(), QStringLiteral("王芳"));
            QCOMPARE(yxhysForm->CurrencyEdit1->value(), 100.0);
            yxhysForm->Edit2->setText(QStringLiteral("意向甲改"));
            yxhysForm->CurrencyEdit1->setValue(150);
            yxhysForm->BitBtn1->click();
        });
        // Sends the grid's own signal in place of a mouse event. Row 0 is P001, the row that is
        // also selected.
        emit yxhyForm->DBGrid1->doubleClicked(yxhyForm->DBGrid1->model()->index(0, 0));
        QCOMPARE(yxhysForm->result(), int(QDialog::Accepted));
        QCOMPARE(prospect(QStringLiteral("P001"), QStringLiteral("会员姓名")), QStringLiteral("意向甲改"));
        QCOMPARE(prospect(QStringLiteral("P001"), QStringLiteral("卡内余额")), QStringLiteral("150"));
        QCOMPARE(prospect(QStringLiteral("P001"), QStringLiteral("会员类型")), QStringLiteral("意向会员"));
        QCOMPARE(prospect(QStringLiteral("P001"), QStringLiteral("办理时间")), registered);
        QCOMPARE(journalRows(), journals);
        // The text typed into the name box sits between wildcards. The changed name still contains
        // it, so the row remains in the list.
        QCOMPARE(list()->filter(), QStringLiteral("[会员姓名] like '*意向*'"));
        QVERIFY(list()->filtered());
    }

    // Cancel keeps all; OK removes the prospect with every row his number
    // gathered, so that a later member given the number starts clean.
    void deleteRemovesTheProspectAndHisRows() {
        env->withMainWindow();
        // Puts the prospect on the main window's panel, which must be emptied when his row goes.
        QVERIFY(mainForm->loadMember(QStringLiteral("P001")));
        select(QStringLiteral("P001"));
        // Answers are used in order: the first click is declined, the second confirmed.
        env->seam.answers = {false, true};
        yxhyForm->SpeedButton3->click();
        QCOMPARE(env->rowsOf("P001"), fullRows(false));
        QCOMPARE(listed(), (QStringList{"P001", "P030"}));

        yxhyForm->SpeedButton3->click();
        QCOMPARE(env->seam.texts(), (QStringList{"是否删除该意向会员？", "是否删除该意向会员？"}));
        QCOMPARE(env->rowsOf("P001"), noRows());
        QCOMPARE(env->scalar("select count(*) from [会员信息] where [会员卡号]='P001'"), QStringLiteral("0"));
        QCOMPARE(listed(), QStringList{"P030"});
        // A member with rows in the same tables checks that the deletion is limited to the
        // prospect's number.
        QCOMPARE(env->rowsOf("1001"), fullRows(true));
        QVERIFY(mainForm->Label11->text().isEmpty());
    }

    // With his own number: no rename, only type, consultant and password;
    // the deposit stays as stored value; he leaves the prospect list for the
    // member list.
    void convertKeepingTheNumber() {
        select(QStringLiteral("P001"));
        const int journals = journalRows();
        // A snapshot of the complete row, so that any column changed besides the type is noticed.
        const QString before = wholeRow(*env, QStringLiteral("P001"));
        env->seam.dialogs["yxhyzzForm"] = cardfixture::script([&] {
            QCOMPARE(yxhyzzForm->windowTitle(), QStringLiteral("意向会员转正"));
            QCOMPARE(yxhyzzForm->dqhykh, QStringLiteral("P001"));
            QCOMPARE(yxhyzzForm->Edit1->text(), QStringLiteral("P001"));
            // 意向会员 is itself an entry of the card type table, but must not be offered as a target
            // of the conversion.
            QCOMPARE(cardfixture::items(yxhyzzForm->ComboBox1), (QStringList{"金卡", "银卡"}));
            QCOMPARE(yxhyzzForm->ComboBox1->currentText(), QStringLiteral("金卡"));
            QCOMPARE(yxhyzzForm->ComboBox2->currentText(), QStringLiteral("王芳"));
            QCOMPARE(yxhyzzForm->Label7->text(), QStringLiteral("100"));
            QVERIFY(yxhyzzForm->Edit2->text().isEmpty() && yxhyzzForm->Edit3->text().isEmpty());
            cardfixture::choose(yxhyzzForm->ComboBox1, QStringLiteral("银卡"));
            // Both password edits are left empty, which must leave the stored password as it was.
            yxhyzzForm->BitBtn1->click();
        });
        yxhyForm->convertClick();
        QCOMPARE(env->seam.texts(), QStringList());
        QCOMPARE(yxhyzzForm->result(), int(QDialog::Accepted));
        QString expected = before;
        // The separators on both sides limit the replacement to a field that is exactly the type;
        // a name containing the same word is not touched.
        expected.replace(QStringLiteral("|意向会员|"), QStringLiteral("|银卡|"));
        QCOMPARE(wholeRow(*env, QStringLiteral("P001")), expected);
        QCOMPARE(env->rowsOf("P001"), fullRows(false));
        QCOMPARE(journalRows(), journals);
        QCOMPARE(listed(), QStringList{"P030"});

        // Opened only after the conversion, so its list is read fresh, and closed again at the end
        // of the test.
        Global<ThyxxForm> members(hyxxForm);
        members->prepare();
        QVERIFY(column(qmsvkrDMForm->ADODS_hyxx, QStringLiteral("会员卡号")).contains(QStringLiteral("P001")));
    }

    // A new number takes every row of the twelve tables along; the password
    // is stored as its hash; the panel follows.
    void convertToANewNumber() {
        env->withMainWindow();
        QVERIFY(mainForm->loadMember(QStringLiteral("P001")));
        select(QStringLiteral("P001"));
        // The blanks show that number and password are both trimmed: "abc " has to match the
        // confirmation "abc", and the hash below has to fit "abc".
        QVERIFY(!convert(QStringLiteral(" M001 "), QStringLiteral("abc "), QStringLiteral("abc")));
        QCOMPARE(env->seam.texts(), QStringList());
        QCOMPARE(env->rowsOf("P001"), noRows());
        QCOMPARE(env->rowsOf("M001"), fullRows(false));
        QCOMPARE(prospect(QStringLiteral("M001"), QStringLiteral("会员类型")), QStringLiteral("银卡"));
        QCOMPARE(prospect(QStringLiteral("M001"), QStringLiteral("卡内余额")), QStringLiteral("100"));
        // The deposit stays in the balance but does not count as a payment.
        QCOMPARE(prospect(QStringLiteral("M001"), QStringLiteral("累计交费")), QStringLiteral("0"));
        const QString stored = prospect(QStringLiteral("M001"), QStringLiteral("会员密码"));
        QVERIFY(passwords::isHash(stored));
        QVERIFY(passwords::verify(QStringLiteral("abc"), stored));
        // The panel showed P001 before; it must switch to the new number, or it would point to a
        // member that no longer exists.
        QCOMPARE(mainForm->Label11->text(), QStringLiteral("M001"));
        QCOMPARE(mainForm->Label13->text(), QStringLiteral("银卡"));
        QCOMPARE(env->rowsOf("1001"), fullRows(true));
    }

    void convertRefusals_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("noCardTypes");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("message");
        const int error = int(ui::Icon::Error), warning = int(ui::Icon::Warning);
        QTest::newRow("no number") << "  " << "" << "" << false << error << "会员卡号不能为空！";
        QTest::newRow("passwords differ") << "P001" << "abc" << "abd" << false << warning << "会员密码与确认密码不同，请重新输入！";
        QTest::newRow("confirmation missing") << "P001" << "abc" << "" << false << warning << "会员密码与确认密码不同，请重新输入！";
        QTest::newRow("a member's") << " 1001 " << "" << "" << false << warning << kCardExists;
        // A number is refused if anyone else has it, prospects included. His own P001 is allowed,
        // as the rows after this one and convertKeepingTheNumber use it.
        QTest::newRow("another prospect's") << "P030" << "" << "" << false << warning << kCardExists;
        QTest::newRow("the walk-in row") << "00000" << "" << "" << false << warning << kCardExists;
        QTest::newRow("statistics key") << "XXXYYYYZZZ" << "" << "" << false << warning << kReserved;
        QTest::newRow("no card type") << "P001" << "" << "" << true << warning << "请选择会员类型！";
    }
    // Each refusal keeps the window open and changes nothing; after a
    // password mismatch both password edits are empty.
    void convertRefusals() {
        QFETCH(QString, number);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, noCardTypes);
        QFETCH(int, icon);
        QFETCH(QString, message);
        // Leaves only the prospects' own type in the table, so the box has nothing to offer. It
        // has to happen before the dialog opens.
        if (noCardTypes)
            env->tdb.exec(QStringLiteral("delete from [会员卡信息] where [会员卡名称]<>'意向会员';"));
        select(QStringLiteral("P001"));
        const QString before = wholeRow(*env, QStringLiteral("P001"));
        QVERIFY(convert(number, password, confirmation));
        QCOMPARE(env->seam.texts(), QStringList{message});
        QCOMPARE(int(env->seam.shown.last().icon), icon);
        QCOMPARE(wholeRow(*env, QStringLiteral("P001")), before);
        QCOMPARE(env->rowsOf("P001"), fullRows(false));
        // In the other cases the edits were empty from the start, so the check would say nothing
        // there.
        if (password != confirmation)
            QVERIFY(yxhyzzForm->Edit2->text().isEmpty() && yxhyzzForm->Edit3->text().isEmpty());
    }

    // A failure at the member row leaves every row under the prospect number.
    void convertFailingHalfWay() {
        // Makes the database reject any update of the member table, so the conversion breaks off
        // in the middle of its work.
        env->tdb.exec(QStringLiteral("create trigger [stop] before update on [会员信息] begin select raise(abort,'locked'); end;"));
        select(QStringLiteral("P001"));
        env->seam.dialogs["yxhyzzForm"] = cardfixture::script([&] {
            yxhyzzForm->Edit1->setText(QStringLiteral("M001"));
            // The slot is called directly, because Qt does not support exceptions that pass
            // through its signal and event handling.
            QVERIFY_THROWS_EXCEPTION(db::Error, yxhyzzForm->BitBtn1Click());
        });
        yxhyForm->convertClick();
        // Whatever was renamed before the failure must have been rolled back, so the rows are
        // complete under the old number and none exist under the new one.
        QCOMPARE(env->rowsOf("P001"), fullRows(false));
        QCOMPARE(env->rowsOf("M001"), noRows());
        QCOMPARE(prospect(QStringLiteral("P001"), QStringLiteral("会员类型")), QStringLiteral("意向会员"));
    }

    // Modify, delete and convert on an empty list do nothing and say nothing.
    void emptyListDoesNothing() {
        yxhyForm->Edit1->setText(QStringLiteral("nobody"));
        yxhyForm->BitBtn1->click();
        QStringList opened;
        // Both dialogs get a script that notes its name, so an opening would be seen. The name is
        // captured by value because the loop variable changes.
        for (const char* name : {"yxhysForm", "yxhyzzForm"})
            env->seam.dialogs[name] = cardfixture::script([&opened, name] { opened << name; });
        yxhyForm->modifyClick();
        // Must not even ask for confirmation, which is why the recorded messages are compared with
        // an empty list.
        yxhyForm->deleteClick();
        yxhyForm->convertClick();
        QCOMPARE(opened, QStringList());
        QCOMPARE(env->seam.texts(), QStringList());
    }
};

QTEST_MAIN(TestProspects)
#include "tst_yxhy.moc"
