// The member save's rules without the member window: the checks of a new
// member and the save itself, driven by a record as the window reads it.
#include <QtTest>
#include <optional>

#include "members/membersave.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/security/passwords.h"
#include "card_fixture.h"
#include "membersave_fixture.h"
#include "fixture.h"

using membersave::MemberRecord;
using membersave::Refusal;
using membersavefixture::kFixture;
using membersavefixture::kWritten;

namespace {

// A new member 0013 with a gold card of 1000 paid 800 and the package T01.
MemberRecord newMember() {
    // Tests take this record as it stands or change a few fields, so a new value here shifts the
    // sums they expect. The 800 paid lies below the card value of 1000, which passes the paid
    // check and later shows up as 200.0 given as a gift.
    MemberRecord m;
    m.adding = true;
    m.card = QStringLiteral("0013");
    m.name = QStringLiteral("张三");
    m.gender = QStringLiteral("女");
    m.birthday = QStringLiteral("03-08");
    m.cardType = QStringLiteral("金卡");
    m.cardValue = 1000;
    m.paid = 800;
    m.packageCode = QStringLiteral("T01");
    m.packageName = QStringLiteral("美体套餐");
    m.packagePrice = 250;
    m.consultant = QStringLiteral("王芳");
    m.password = QStringLiteral("1234");
    m.carePlan = {{QStringLiteral("面部护理"), QStringLiteral("每周一次")}};
    m.photos = {{QStringLiteral("/tmp/a.png"), QStringLiteral("初诊"), QStringLiteral("治疗前")}};
    return m;
}

} // namespace

class TestMemberSaveRules : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::Database> db;

    // One string per row. The queries join several columns with '|' in SQL so that one comparison
    // covers the whole row; a NULL in any joined column would make the whole string NULL.
    QStringList rows(const QString& sql) { return db::loadColumn(db->tdb.conn(), sql); }
    // A snapshot of the row counts of the tables in kWritten, taken before and after a call and
    // compared as a whole. It shows added or removed rows, but not an update that keeps the count.
    QMap<QString, int> counts() {
        QMap<QString, int> c;
        for (const QString& t : kWritten)
            c[t] = db->count(t);
        return c;
    }

private slots:
    // Qt Test runs this before each test and each data row, so a deleted service item or a saved
    // member does not reach the next one.
    void init() {
        db = std::make_unique<testsupport::Database>(QString::fromUtf8(kFixture));
        testsupport::loginAs(QStringLiteral("超级用户"));
    }
    void cleanup() {
        testsupport::logout();
        db.reset();
    }

    // What stops a new member, before anything is written.
    void refusals_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("deleteItem");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("error");
        // The fields travel as int because the column is declared as int. The row without a
        // refusal carries -1, which is not compared since refusals() looks at the field only when
        // there is a refusal.
        const int card = int(Refusal::Field::Card), paid = int(Refusal::Field::Paid), package = int(Refusal::Field::Package);
        QTest::newRow("reserved number") << QStringLiteral("XXXYYYZZZ") << 800.0 << QString()
                                         << QStringLiteral("该卡号为系统保留卡号，请重新输入！") << card << false;
        QTest::newRow("number taken") << QStringLiteral("0012") << 800.0 << QString() << QStringLiteral("重复的会员卡号！")
                                      << card << true;
        // Just over the card value of 1000. The last row pays exactly 1000.0 and passes, so the
        // limit itself is allowed.
        QTest::newRow("paid above the value") << QStringLiteral("0013") << 1000.01 << QString()
                                              << QStringLiteral("交费金额不能高于卡内金额！") << paid << false;
        // Item 001 is one of the two items that package T01 books in addWritesEveryRow. Deleting
        // it leaves the package in place with a reference to a missing item.
        QTest::newRow("package with a deleted item")
            << QStringLiteral("0013") << 800.0 << QStringLiteral("001")
            << QStringLiteral("套餐“美体套餐”中的服务项目“001”已被删除，请先修改该套餐，再销售或续费！") << package << false;
        QTest::newRow("nothing stops it") << QStringLiteral("0013") << 1000.0 << QString() << QString() << -1 << false;
    }
    void refusals() {
        QFETCH(QString, card);
        QFETCH(double, paid);
        QFETCH(QString, deleteItem);
        QFETCH(QString, message);
        QFETCH(int, field);
        QFETCH(bool, error);
        // Runs before the counts are taken, so that this deletion is not mistaken for something
        // the check wrote.
        if (!deleteItem.isEmpty())
            db->exec(QStringLiteral("delete from [服务项目] where [项目编号]='%1'").arg(deleteItem));
        MemberRecord m = newMember();
        m.card = card;
        m.paid = paid;
        const QMap<QString, int> before = counts();
        const std::optional<Refusal> r = membersave::CheckNewMember(m);
        // No refusal is read as an empty message, which lets the accepted row share this
        // comparison with the refused ones.
        QCOMPARE(r ? r->message : QString(), message);
        if (r) {
            QCOMPARE(int(r->field), field);
            QCOMPARE(r->error, error);
        }
        QCOMPARE(counts(), before);
    }

    // A new member: his row, the package's sessions, both payments, the
    // card's journal row, the consultant's two commissions, the points, the
    // care plan and the photo; the password only as its hash.
    void addWritesEveryRow() {
        const QMap<QString, int> before = counts();
        membersave::SaveMember(newMember());
        // Starting from a copy means that a table not listed below must keep its count. A table
        // that is listed must also be in kWritten: otherwise += adds a key that counts() does not
        // return, and the maps differ.
        QMap<QString, int> expected = before;
        expected[QStringLiteral("会员信息")] += 1;
        expected[QStringLiteral("会员交费")] += 2;
        expected[QStringLiteral("会员余额变动")] += 1;
        expected[QStringLiteral("会员套餐")] += 2;
        expected[QStringLiteral("提成明细")] += 2;
        expected[QStringLiteral("会员积分管理")] += 1;
        expected[QStringLiteral("会员护理计划")] += 1;
        expected[QStringLiteral("会员照片")] += 1;
        QCOMPARE(counts(), expected);
        // The last figure is the money from both payments: 800 for the card plus 250 for the
        // package gives 1050.0. SQLite writes real numbers with a decimal point when it joins
        // them, hence 1000.0 beside the plain 10.
        QCOMPARE(rows(QStringLiteral("select [会员类型]||'|'||[卡内余额]||'|'||[积分]||'|'||[售价]||'|'||[套餐编号]||'|'||"
                                     "[余额累计]||'|'||[累计交费] from [会员信息] where [会员卡号]='0013'")),
                 QStringList{QStringLiteral("金卡|1000.0|10|800.0|T01|50.0|1050.0")});
        // The descending order puts the card payment first. Its gift is 1000 - 800 = 200.0, while
        // the package is paid in full, 250 of 250, and leaves 0.0.
        QCOMPARE(rows(QStringLiteral("select [交费类型]||'|'||[应付金额]||'|'||[实付金额]||'|'||[赠送金额] from [会员交费] "
                                     "where [会员卡号]='0013' order by [应付金额] desc")),
                 QStringList({QStringLiteral("储值卡交费|1000.0|800.0|200.0"), QStringLiteral("套餐续费|250.0|250.0|0.0")}));
        QCOMPARE(rows(QStringLiteral("select [项目编号]||'|'||[剩余次数] from [会员套餐] where [会员卡号]='0013' order by 1")),
                 QStringList({QStringLiteral("001|10"), QStringLiteral("002|5")}));
        // There is no filter by card, so this also relies on a fixture that starts without
        // commission rows.
        QCOMPARE(rows(QStringLiteral("select [提成金额] from [提成明细] order by [提成金额]")),
                 QStringList({QStringLiteral("25"), QStringLiteral("50")}));
        const QString stored = db->scalar(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='0013'"));
        // The first check rules out plain text, and the second shows that what was stored still
        // accepts the password.
        QVERIFY(stored != QStringLiteral("1234"));
        QVERIFY(passwords::verify(QStringLiteral("1234"), stored));
    }

    // A modify writes the personal data and replaces the care plan and the
    // photos; the password stays unless it was edited.
    void modifyReplacesPlanAndPhotos() {
        // The modify needs an existing row, so the member is added first; his stored hash is then
        // kept for comparison.
        membersave::SaveMember(newMember());
        const QString hash = db->scalar(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='0013'"));
        MemberRecord m = newMember();
        m.adding = false;
        m.name = QStringLiteral("张三丰");
        // newMember() leaves passwordEdited alone, so the empty text here means "not touched" and
        // the hash must survive.
        m.password = QString();
        // Two entries take the place of the one that newMember() brings. A save that only appended
        // would leave three names.
        m.carePlan = {{QStringLiteral("足部护理"), QString()}, {QStringLiteral("肩颈护理"), QString()}};
        m.photos.clear();
        // Taken after the add, so it already holds the two payments. The record still carries the
        // card value and the package, yet a modify must not charge for them again.
        const QMap<QString, int> before = counts();
        membersave::SaveMember(m);
        QCOMPARE(db->scalar(QStringLiteral("select [会员姓名] from [会员信息] where [会员卡号]='0013'")), QStringLiteral("张三丰"));
        QCOMPARE(db->scalar(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='0013'")), hash);
        QCOMPARE(rows(QStringLiteral("select [护理项目名称] from [会员护理计划] where [会员卡号]='0013' order by 1")),
                 QStringList({QStringLiteral("肩颈护理"), QStringLiteral("足部护理")}));
        QCOMPARE(db->count(QStringLiteral("会员照片")), 0);
        QCOMPARE(db->count(QStringLiteral("会员交费")), before[QStringLiteral("会员交费")]);
        // An edited empty password clears it.
        m.passwordEdited = true;
        membersave::SaveMember(m);
        // ifnull lets the cleared password be either NULL or an empty string.
        QCOMPARE(db->scalar(QStringLiteral("select ifnull([会员密码],'') from [会员信息] where [会员卡号]='0013'")), QString());
    }

    // A statement that fails half way leaves no row of the save behind.
    void failureWritesNothing() {
        // In SQLite, raise(abort) undoes only the failing statement and leaves an open transaction
        // as it is. Rows written earlier in the same save therefore go away only if the save rolls
        // back.
        db->exec(QStringLiteral("create trigger [refuse photo] before insert on [会员照片] "
                                "begin select raise(abort, 'disk full'); end;"));
        const QMap<QString, int> before = counts();
        QVERIFY_THROWS_EXCEPTION(db::Error, membersave::SaveMember(newMember()));
        QCOMPARE(counts(), before);
        // With the trigger gone, the same record must save in full, which shows that the failed
        // attempt left nothing in the way on this connection.
        db->exec(QStringLiteral("drop trigger [refuse photo];"));
        membersave::SaveMember(newMember());
        QCOMPARE(db->count(QStringLiteral("会员照片")), before[QStringLiteral("会员照片")] + 1);
    }
};

// The test slots and their _data partners are found through the meta object. The class is defined
// in a .cpp, so the .moc file has to be included after it.
QTEST_MAIN(TestMemberSaveRules)
#include "tst_membersaverules.moc"
