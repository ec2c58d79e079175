// The data generator: a tiny generated business must hang together the way
// the program's own bookings would leave it, and come out the same for a seed.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <map>
#include <sqlcipher/sqlite3.h>

#include "app/autobackup.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace {

// Several thresholds below derive from these two counts, for example more than 2 × 3000 bill lines
// and more than 2700 booked bills, so changing them moves those limits too. The walk-in card 00000
// is not counted in kMembers.
const int kMembers = 50;
const int kBills = 3000; // a few bills a day, so that day serials go past 0001
const QString kEnd = QStringLiteral("2024-06-30");

// QMSV_TEST_BIN must name the directory of the built tools. When it is unset the path becomes
// /qmsvkr-gendata, and the existence check in initTestCase reports it before anything runs.
QString tool() { return qEnvironmentVariable("QMSV_TEST_BIN") + QStringLiteral("/qmsvkr-gendata"); }

// The default of -1 stands for "no exit code", so a run that timed out or crashed cannot pass for
// a successful one.
struct Run {
    int exitCode = -1;
    QString output;
};

// Runs the generator to its end and collects what it printed, standard output first and then
// standard error, so that a failing check can show the tool's own message.
Run generate(const QString& dir, const QStringList& args) {
    QProcess p;
    p.start(tool(), QStringList{dir} + args);
    // After two minutes the caller gets an empty Run with exit code -1. The QProcess destructor
    // then kills the tool if it is still running.
    if (!p.waitForFinished(120000))
        return {};
    // QProcess::exitCode() means something only after a normal exit, so a crash is turned into -1
    // here.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// Everything but the seed is fixed, including the end day. Two runs with the same seed therefore
// get identical arguments, and runs with different seeds differ in nothing else.
QStringList standardArgs(const QString& seed) {
    return {QStringLiteral("--members"), QString::number(kMembers), QStringLiteral("--bills"), QString::number(kBills),
            QStringLiteral("--seed"), seed, QStringLiteral("--end"), kEnd};
}

// An opened generated installation.
class Generated {
public:
    // The database is encrypted, and its key is the one the generator left in the installation's
    // INI file, so the settings have to be read before the connection is opened.
    explicit Generated(const QString& dir) {
        const QString key = QSettings(dir + QStringLiteral("/qmsvkr.INI"), QSettings::IniFormat)
                                .value(QStringLiteral("qmsvkr/DbKey"))
                                .toString();
        conn.open(dir + QStringLiteral("/data/qmsv.qxd"), key);
    }
    // Gives the first field of the first row, or an invalid QVariant when there is no row. count()
    // turns invalid and NULL values into 0, so it should be handed aggregate selects, which return
    // a row even over an empty table.
    QVariant scalar(const QString& sql) {
        db::DataSet q(&conn, QStringLiteral("check"), sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    qint64 count(const QString& sql) { return scalar(sql).toLongLong(); }
    // Every row of a select, each as a list of its values.
    QList<QVariantList> rows(const QString& sql) {
        db::DataSet q(&conn, QStringLiteral("rows"), sql);
        q.open();
        QList<QVariantList> out;
        for (int r = 0; r < q.recordCount(); ++r) {
            QVariantList row;
            for (int c = 0; c < q.fieldCount(); ++c)
                row << q.valueAt(r, c);
            out << row;
        }
        return out;
    }
    // A digest of the business content (not of the password hashes or the file).
    QByteArray fingerprint() {
        QCryptographicHash h(QCryptographicHash::Sha256);
        // The digest depends on the order of its input, so each select fixes its own: by key where
        // the table has a suitable one, otherwise by rowid. A table added here needs an order as
        // well.
        const QStringList selects = {
            QStringLiteral("select * from [会员信息] where [会员卡号]<>'00000' order by [会员卡号]"),
            QStringLiteral("select * from [会员消费] order by [消费单号]"),
            QStringLiteral("select * from [消费明细] order by [编号]"),
            QStringLiteral("select * from [会员余额变动] order by rowid"),
            QStringLiteral("select * from [会员积分管理] order by rowid"),
            QStringLiteral("select * from [会员交费] order by rowid"),
            QStringLiteral("select * from [提成明细] order by rowid"),
            QStringLiteral("select * from [产品信息] order by [编号]"),
            QStringLiteral("select * from [单据明细] order by [编号]"),
        };
        // The byte 0x1f closes every value, so the neighbours "12","3" and "1","23" do not run
        // together into the same digest. NULL and an empty text both enter as an empty value.
        for (const QString& sql : selects)
            for (const QVariantList& row : rows(sql))
                for (const QVariant& v : row)
                    h.addData(v.toString().toUtf8() + '\x1f');
        return h.result();
    }
    db::Connection conn;
};

bool sameMoney(double a, double b) { return std::fabs(a - b) < 0.005; }

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase, whose failure
// skips them all. Most of them open the installation in m_first afresh and only read it.
// datasetReadsWhatTheEngineHolds edits a member there, so it has to stay behind the tests that
// check or fingerprint the generated content.
class TstGendata : public QObject {
    Q_OBJECT

private slots:
    // Generates the seed 7 installation that the other tests share. They all depend on m_first
    // being set here.
    void initTestCase() {
        QVERIFY2(QFile::exists(tool()), qPrintable(tool()));
        QVERIFY(m_dir.isValid());
        m_first = m_dir.path() + QStringLiteral("/a");
        const Run r = generate(m_first, standardArgs(QStringLiteral("7")));
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }

    // The exit backups of a trial installation stay inside it, apart from
    // a real installation's default folder.
    void backupsStayInTheInstallation() {
        const QString ini = m_first + QStringLiteral("/qmsvkr.INI");
        const QString folder = m_first + QStringLiteral("/backup");
        // Both sides are made absolute, so a different spelling of the same folder does not count
        // as a difference.
        QCOMPARE(QDir(autobackup::backupFolder(ini)).absolutePath(), QDir(folder).absolutePath());
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(!QSettings(ini, QSettings::IniFormat).value(QStringLiteral("qmsvkr/DbKey")).toString().isEmpty());
    }

    void countsAndFixedRows() {
        Generated g(m_first);
        // The member table holds one row more than the members asked for, the walk-in customer
        // 00000, which is why it is left out here and checked on its own.
        QCOMPARE(g.count(QStringLiteral("select count(*) from [会员信息] where [会员卡号]<>'00000'")), kMembers);
        QCOMPARE(g.count(QStringLiteral("select count(*) from [会员信息] where [会员卡号]='00000'")), 1);
        QCOMPARE(g.count(QStringLiteral("select count(*) from [会员消费]")), kBills);
        // Demands more than two lines per bill on average, here over 6000, so that the later sums
        // over lines have something to add up.
        QVERIFY(g.count(QStringLiteral("select count(*) from [消费明细]")) > kBills * 2);
        // What the installation put in stays: one row per settings table and the super user.
        for (const char* t : {"系统参数", "积分设置", "提醒设置", "短信设置", "充值提成设置", "当前时间", "用户信息"})
            QCOMPARE(g.count(QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(t))), 1);
        QCOMPARE(g.count(QStringLiteral("select count(*) from [操作人员] where [操作人员]='超级用户'")), 1);
        QCOMPARE(g.count(QStringLiteral("select count(*) from [会员卡信息] where [会员卡名称]='意向会员'")), 1);
        // Every operator but the super user has a rights row per catalogue entry.
        QCOMPARE(g.count(QStringLiteral("select count(*) from [操作人员] o where [操作人员]<>'超级用户' and "
                                        "(select count(*) from [工作人员操作权限] r where r.[操作人员]=o.[操作人员])"
                                        "<>(select count(*) from [操作权限集合表])")),
                 0);
    }

    // Each row is a select that counts violations, or a difference that must vanish, and orphans()
    // expects 0 from every one. A new rule needs only a new row of this form.
    void orphans_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("line without bill") << QStringLiteral(
            "select count(*) from [消费明细] where [消费单号] not in (select [消费单号] from [会员消费])");
        QTest::newRow("bill without member") << QStringLiteral(
            "select count(*) from [会员消费] where [会员卡号] not in (select [会员卡号] from [会员信息])");
        QTest::newRow("bill without line") << QStringLiteral(
            "select count(*) from [会员消费] where [消费单号] not in (select [消费单号] from [消费明细])");
        QTest::newRow("payment without member") << QStringLiteral(
            "select count(*) from [会员交费] where [会员卡号] not in (select [会员卡号] from [会员信息])");
        QTest::newRow("balance row without member") << QStringLiteral(
            "select count(*) from [会员余额变动] where [会员卡号] not in (select [会员卡号] from [会员信息])");
        QTest::newRow("commission without employee") << QStringLiteral(
            "select count(*) from [提成明细] where [员工编号] not in (select [员工编号] from [员工信息])");
        // The line type decides which catalogue the code belongs to: product lines point to the
        // products, every other line, package sessions included, to the service items. The next
        // row checks the product side.
        QTest::newRow("service line without item") << QStringLiteral(
            "select count(*) from [消费明细] where [消费类型]<>'产品消费' and [项目编号] not in (select [项目编号] from [服务项目])");
        QTest::newRow("product line without product") << QStringLiteral(
            "select count(*) from [消费明细] where [消费类型]='产品消费' and [项目编号] not in (select [产品编号] from [产品信息])");
        QTest::newRow("member package without item") << QStringLiteral(
            "select count(*) from [会员套餐] where [项目编号] not in (select [项目编号] from [服务项目])");
        QTest::newRow("member of unknown card type") << QStringLiteral(
            "select count(*) from [会员信息] where [会员卡号]<>'00000' and [会员类型] not in (select [会员卡名称] from [会员卡信息])");
        QTest::newRow("follow-up without member") << QStringLiteral(
            "select count(*) from [会员回访] where [会员卡号] not in (select [会员卡号] from [会员信息])");
        QTest::newRow("document line without header") << QStringLiteral(
            "select count(*) from [单据明细] where [单据号] not in (select [单据号] from [单据汇总])");
        // Three rows numbered A, A, B give 3 - 2 = 1. The gap check that follows needs this one:
        // it compares the highest serial of a day with the number of bills, so serials 1, 2, 4
        // fail (3 bills, highest 4), but 1, 1, 3 would pass it and is caught only here.
        QTest::newRow("duplicate bill number") << QStringLiteral(
            "select count(*) - count(distinct [消费单号]) from [会员消费]");
        // A day's bills are numbered 0001, 0002, ... without a gap.
        QTest::newRow("gap in a day's serials") << QStringLiteral(
            "select count(*) from (select count(*) n, min(cast(substr([消费单号],11,4) as integer)) lo, "
            "max(cast(substr([消费单号],11,4) as integer)) hi from [会员消费] group by substr([消费单号],1,10)) "
            "where lo<>1 or hi<>n");
        QTest::newRow("duplicate card number") << QStringLiteral(
            "select count(*) - count(distinct [会员卡号]) from [会员信息]");
        QTest::newRow("negative sessions") << QStringLiteral("select count(*) from [会员套餐] where [剩余次数]<0");
        QTest::newRow("negative stock") << QStringLiteral("select count(*) from [产品信息] where [库存数量]<0");
        QTest::newRow("walk-in points or balance rows") << QStringLiteral(
            "select (select count(*) from [会员积分管理] where [会员卡号]='00000') + "
            "(select count(*) from [会员余额变动] where [会员卡号]='00000')");
        QTest::newRow("walk-in balance or points") << QStringLiteral(
            "select count(*) from [会员信息] where [会员卡号]='00000' and ([卡内余额]<>0 or [积分]<>0)");
    }
    // Runs once for each row of orphans_data(), and opens the database anew each time, so no check
    // sees the state of another.
    void orphans() {
        QFETCH(QString, sql);
        Generated g(m_first);
        QCOMPARE(g.count(sql), 0);
    }

    void textFormats() {
        Generated g(m_first);
        // A bill number is XF, the day in eight digits and a serial of four, 14 characters in all.
        // The day is captured so that it can be compared with the date column.
        const QRegularExpression bill(QStringLiteral("^XF(\\d{8})\\d{4}$"));
        const QRegularExpression dateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
        for (const QVariantList& r : g.rows(QStringLiteral("select [消费单号],[消费日期] from [会员消费]"))) {
            const auto m = bill.match(r[0].toString());
            QVERIFY2(m.hasMatch(), qPrintable(r[0].toString()));
            QVERIFY2(dateTime.match(r[1].toString()).hasMatch(), qPrintable(r[1].toString()));
            // The number carries the day of the bill.
            QCOMPARE(m.captured(1), r[1].toString().left(10).remove(u'-'));
            // Three years up to the end day.
            QVERIFY(r[1].toString() <= kEnd + QStringLiteral(" 23:59:59"));
            // Plain text comparison is enough because the format was checked just above and
            // year-first dates sort by time. The bound has no time part, so any time on 2021-06-30
            // already compares as later.
            QVERIFY(r[1].toString() >= QStringLiteral("2021-06-30"));
        }
        const QRegularExpression phone(QStringLiteral("^1[3-9]\\d{9}$"));
        const QRegularExpression card(QStringLiteral("^\\d{5}$"));
        const QRegularExpression birthday(QStringLiteral("^\\d{2}-\\d{2}$"));
        for (const QVariantList& r : g.rows(QStringLiteral(
                 "select [会员卡号],[会员姓名],[联系电话],[会员生日],[办理时间],[永久会员],[到期日期] from [会员信息]"))) {
            QVERIFY2(card.match(r[0].toString()).hasMatch(), qPrintable(r[0].toString()));
            QVERIFY(!r[1].toString().isEmpty());
            // A member may have no phone. If there is one, it must be an eleven-digit mobile
            // number starting with 13 to 19.
            QVERIFY2(r[2].toString().isEmpty() || phone.match(r[2].toString()).hasMatch(), qPrintable(r[2].toString()));
            QVERIFY(birthday.match(r[3].toString()).hasMatch());
            QVERIFY(dateTime.match(r[4].toString()).hasMatch());
            // A permanent card has no expiry day; any other has one.
            QCOMPARE(r[6].isNull(), r[5].toLongLong() != 0);
        }
    }

    // Each member's journals run without a gap: every row starts where the one
    // before it ended, and the last one ends at the member's balance and points.
    void journalsEndAtTheMemberRow() {
        Generated g(m_first);
        std::map<QString, double> balance;
        std::map<QString, qint64> points;
        for (const QVariantList& r : g.rows(QStringLiteral("select [会员卡号],[卡内余额],[积分] from [会员信息]"))) {
            balance[r[0].toString()] = r[1].toDouble();
            points[r[0].toString()] = r[2].toLongLong();
        }
        // Holds the balance each card should have after its latest row. Rows of type 套餐消费 are left
        // out of the walk because they record sessions drawn, not money, and would break the chain
        // of balances.
        std::map<QString, double> after;
        for (const QVariantList& r : g.rows(QStringLiteral(
                 "select [会员卡号],[当时卡内余额],[余额增加],[余额减少] from [会员余额变动] "
                 "where [变动类型]<>'套餐消费' order by [会员卡号],[变动日期]"))) {
            const QString k = r[0].toString();
            if (after.count(k))
                QVERIFY2(sameMoney(after[k], r[1].toDouble()), qPrintable(k));
            else
                QCOMPARE(r[1].toDouble(), 0.0); // the card issue starts from nothing
            // 当时卡内余额 is the balance before the change. A row with 100 there, 0 added and 30 taken
            // off leaves 70, which the card's next row must show as its starting balance.
            after[k] = r[1].toDouble() + r[2].toDouble() - r[3].toDouble();
        }
        // Keeps the comparison below from passing on an empty or nearly empty journal: more than
        // 25 cards must have balance rows.
        QVERIFY(after.size() > size_t(kMembers / 2));
        for (const auto& [k, v] : after)
            QVERIFY2(sameMoney(v, balance[k]), qPrintable(QStringLiteral("%1: %2 / %3").arg(k).arg(v).arg(balance[k])));

        std::map<QString, qint64> left;
        for (const QVariantList& r : g.rows(QStringLiteral(
                 "select [会员卡号],[积分增加],[积分减少],[剩余积分] from [会员积分管理] order by [会员卡号],[变动日期]"))) {
            const QString k = r[0].toString();
            // Unlike the balance journal, 剩余积分 holds the figure after the change. The map creates
            // a missing card with 0, so the first row of each card is checked against a start from
            // nothing.
            QCOMPARE(r[3].toLongLong(), left[k] + r[1].toLongLong() - r[2].toLongLong());
            left[k] = r[3].toLongLong();
        }
        QVERIFY(!left.empty());
        // This loop goes over the member table, not the journal, so a member without any points
        // row must have 0 points.
        for (const auto& [k, v] : points)
            QVERIFY2(v == left[k], qPrintable(k));
    }

    void sessionsDrawnFromThePackage() {
        Generated g(m_first);
        // Sessions left = sold with the package (and renewals) − drawn at checkout.
        for (const QVariantList& r : g.rows(QStringLiteral(
                 "select t.[会员卡号], t.[项目编号], t.[剩余次数], "
                 "(select ifnull(sum(m.[数量]),0) from [消费明细] m, [会员消费] b where m.[消费单号]=b.[消费单号] "
                 " and b.[会员卡号]=t.[会员卡号] and m.[项目编号]=t.[项目编号] and m.[消费类型]='套餐消费' and b.[挂单]=0), "
                 "(select ifnull(sum(v.[次数减少]),0) from [会员余额变动] v, [服务项目] s where v.[会员卡号]=t.[会员卡号] "
                 " and v.[变动类型]='套餐消费' and v.[项目名称]=s.[项目名称] and s.[项目编号]=t.[项目编号]), "
                 "(select d.[服务次数] from [套餐明细] d, [会员信息] h where h.[会员卡号]=t.[会员卡号] "
                 " and d.[套餐编号]=h.[套餐编号] and d.[项目编号]=t.[项目编号]) "
                 "from [会员套餐] t"))) {
            // The columns are the sessions left, those drawn by lines of booked bills, those drawn
            // according to the balance journal, and those one sale of the member's package
            // contains. The journal stores only the item's name, so the select finds its code
            // through the service items.
            const qint64 leftNow = r[2].toLongLong(), drawn = r[3].toLongLong(), journal = r[4].toLongLong(),
                         perSale = r[5].toLongLong();
            QCOMPARE(journal, drawn);
            // Guards the remainder below against a division by zero, since a member's item missing
            // from his package would read as 0. With 10 sessions per sale, 13 left and 7 drawn
            // make 20: sold once and renewed once.
            QVERIFY(perSale > 0);
            // Sold once and renewed whole some number of times.
            QCOMPARE((leftNow + drawn) % perSale, 0);
        }
    }

    void billsAddUp() {
        Generated g(m_first);
        int booked = 0;
        // The select lays each bill's own figures beside sums taken afresh from its lines and its
        // ways of payment, so every check in the loop compares two independent figures of the same
        // row.
        for (const QVariantList& r : g.rows(QStringLiteral(
                 "select b.[消费单号], b.[应收金额], b.[实收金额], b.[签单金额], b.[欠款金额], "
                 "b.[现金]+b.[储值卡]+b.[支付宝]+b.[微信]+b.[信用卡]+b.[代金券], "
                 "(select sum([总额]) from [消费明细] m where m.[消费单号]=b.[消费单号]), "
                 "b.[优惠前], (select sum([原价]*[数量]) from [消费明细] m where m.[消费单号]=b.[消费单号]), b.[挂单] "
                 "from [会员消费] b"))) {
            const QString n = r[0].toString();
            // The amount due must be the sum of the line totals, and the next check holds the
            // amount before discounts against list price times quantity. Both apply to pending
            // bills too.
            QVERIFY2(sameMoney(r[1].toDouble(), r[6].toDouble()), qPrintable(n));
            QVERIFY2(sameMoney(r[7].toDouble(), r[8].toDouble()), qPrintable(n));
            if (r[9].toLongLong() != 0) {
                QCOMPARE(r[5].toDouble(), 0.0); // a pending bill has taken no money
                // A pending bill is not settled yet, so the split into paid, signed off and owed
                // is checked for booked bills only.
                continue;
            }
            ++booked;
            // A bill of 200 may be settled as 150 paid, 20 signed off and 30 owed. The check after
            // it demands that the 150 is exactly what the six ways of payment add up to.
            QVERIFY2(sameMoney(r[2].toDouble() + r[3].toDouble() + r[4].toDouble(), r[1].toDouble()), qPrintable(n));
            QVERIFY2(sameMoney(r[5].toDouble(), r[2].toDouble()), qPrintable(n));
        }
        // More than 2700 of the 3000 bills must be booked, otherwise the settlement checks above
        // would cover too little.
        QVERIFY(booked > kBills * 9 / 10);
        // A member's consumption total is what his booked bills were due.
        for (const QVariantList& r : g.rows(QStringLiteral(
                 "select h.[会员卡号], h.[已消费金额], (select ifnull(sum([应收金额]),0) from [会员消费] b "
                 "where b.[会员卡号]=h.[会员卡号] and b.[挂单]=0) from [会员信息] h")))
            QVERIFY2(sameMoney(r[1].toDouble(), r[2].toDouble()), qPrintable(r[0].toString()));
        // Points of a bill are the points journal's row of that bill.
        QCOMPARE(g.count(QStringLiteral(
                     "select count(*) from [会员消费] b, [会员积分管理] p where p.[备注] like '消费单：' || b.[消费单号] || '%' "
                     "and p.[积分增加]<>b.[所得积分]")),
                 0);
    }

    // One shift a day holding what that day's bills took in by each way;
    // points exchanges only take points a member holds.
    void shiftsAndExchanges() {
        Generated g(m_first);
        // Each shift is matched to its bills by the first ten characters of both times, the day.
        // Pending bills need no exclusion, as their payment columns add up to 0.
        const QList<QVariantList> shifts = g.rows(QStringLiteral(
            "select s.[开始时间], s.[现金]+s.[储值卡]+s.[支付宝]+s.[微信]+s.[信用卡]+s.[代金券], "
            "(select ifnull(sum([现金]+[储值卡]+[支付宝]+[微信]+[信用卡]+[代金券]),0) from [会员消费] b "
            " where substr(b.[消费日期],1,10)=substr(s.[开始时间],1,10)) from [交班信息] s"));
        QVERIFY(shifts.size() > 300);
        for (const QVariantList& r : shifts)
            QVERIFY2(sameMoney(r[1].toDouble(), r[2].toDouble()), qPrintable(r[0].toString()));
        // The number of different days less the number of shifts is 0 only when no day has two.
        QCOMPARE(g.count(QStringLiteral("select count(distinct substr([开始时间],1,10)) - count(*) from [交班信息]")), 0);
        // Without at least one exchange the next check, which counts faulty ones, would pass on
        // nothing.
        QVERIFY(g.count(QStringLiteral("select count(*) from [会员积分管理] where [变动类型]='积分兑换'")) > 0);
        QCOMPARE(g.count(QStringLiteral("select count(*) from [会员积分管理] where [变动类型]='积分兑换' and "
                                        "([积分减少]<=0 or [剩余积分]<0 or [积分增加]<>0)")),
                 0);
    }

    // Nothing but documents and booked sales may move stock. With 40 on RK documents, 5 on CK
    // documents and 12 sold, the product must show 23. Lines of pending bills are left out because
    // they have not drawn any stock yet.
    void stockFollowsDocumentsAndSales() {
        Generated g(m_first);
        const QList<QVariantList> rows = g.rows(QStringLiteral(
            "select p.[产品编号], p.[库存数量], "
            "(select ifnull(sum(d.[数量]),0) from [单据明细] d where d.[产品编号]=p.[产品编号] and d.[单据号] like 'RK%'), "
            "(select ifnull(sum(d.[数量]),0) from [单据明细] d where d.[产品编号]=p.[产品编号] and d.[单据号] like 'CK%'), "
            "(select ifnull(sum(m.[数量]),0) from [消费明细] m, [会员消费] b where m.[消费单号]=b.[消费单号] "
            " and m.[消费类型]='产品消费' and m.[项目编号]=p.[产品编号] and b.[挂单]=0) "
            "from [产品信息] p"));
        QVERIFY(!rows.isEmpty());
        for (const QVariantList& r : rows)
            QCOMPARE(r[1].toDouble(), r[2].toDouble() - r[3].toDouble() - r[4].toDouble());
    }

    void sameSeedSameRowsOtherSeedOthers() {
        const QString again = m_dir.path() + QStringLiteral("/b");
        const QString other = m_dir.path() + QStringLiteral("/c");
        // The installation from initTestCase was made with seed 7 as well, so this second run in a
        // folder of its own must give the same fingerprint, while seed 8 must give another.
        Run r = generate(again, standardArgs(QStringLiteral("7")));
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        r = generate(other, standardArgs(QStringLiteral("8")));
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        Generated a(m_first), b(again), c(other);
        const QByteArray fa = a.fingerprint();
        QCOMPARE(b.fingerprint(), fa);
        QVERIFY(c.fingerprint() != fa);
    }

    // The data layer on a realistic table: every cell as the engine holds it,
    // also after reopening (storage reused) and with other parameter values.
    void datasetReadsWhatTheEngineHolds() {
        Generated g(m_first);
        // Reads the select with the engine directly, on the connection the data set uses, and
        // writes every cell as a text. At most one parameter is bound, the first. A select that
        // cannot be prepared yields a single entry that matches no real result, so the comparison
        // fails visibly.
        auto engineRows = [&](const QString& sql, const QString& param) {
            sqlite3_stmt* st = nullptr;
            const QByteArray s = sql.toUtf8();
            if (sqlite3_prepare_v2(g.conn.handle(), s.constData(), int(s.size()), &st, nullptr) != SQLITE_OK)
                return QStringList{QStringLiteral("prepare failed")};
            const QByteArray p = param.toUtf8();
            if (sqlite3_bind_parameter_count(st) > 0)
                sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
            // Numbers compare by value (the data layer reads Yes/No as bool and
            // whole numbers of Double columns as double), texts as texts.
            QStringList out;
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    // The type is asked for before the value is read, because sqlite3_column_text
                    // may convert the cell. The prefixes keep the text "1" apart from the number
                    // 1, and 17 digits are enough to tell any two doubles apart.
                    const int t = sqlite3_column_type(st, c);
                    out << (t == SQLITE_NULL ? QStringLiteral("<null>")
                            : t == SQLITE_TEXT
                                ? QStringLiteral("s:") + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)))
                                : QStringLiteral("n:") + QString::number(sqlite3_column_double(st, c), 'g', 17));
                }
            sqlite3_finalize(st);
            return out;
        };
        auto dataSetRows = [](db::DataSet& q) {
            QStringList out;
            for (int r = 0; r < q.recordCount(); ++r)
                for (int c = 0; c < q.fieldCount(); ++c) {
                    const QVariant v = q.valueAt(r, c);
                    out << (v.isNull() ? QStringLiteral("<null>")
                            : v.typeId() == QMetaType::QString ? QStringLiteral("s:") + v.toString()
                                                               : QStringLiteral("n:") + QString::number(v.toDouble(), 'g', 17));
                }
            return out;
        };
        const QString members = QStringLiteral("select * from [会员信息] order by [会员卡号]");
        db::DataSet list(&g.conn, QStringLiteral("list"), members);
        list.open();
        const QStringList expected = engineRows(members, QString());
        // The extra row is the walk-in customer, whom this select does not filter out.
        QCOMPARE(list.recordCount(), kMembers + 1);
        QCOMPARE(dataSetRows(list), expected);
        list.reopen();
        QCOMPARE(dataSetRows(list), expected);

        // Bill numbers compare as texts, so XF2024 selects every line of a bill from 2024 on. The
        // loop below goes from 2024 to 2023 and back, which makes the result of the same data set
        // grow and then shrink again.
        const QString lines = QStringLiteral("select * from [消费明细] where [消费单号]>=:xfdh order by [编号]");
        db::DataSet q(&g.conn, QStringLiteral("lines"), lines);
        for (const QString& from : {QStringLiteral("XF2024"), QStringLiteral("XF2023"), QStringLiteral("XF2024")}) {
            q.setParam(QStringLiteral("xfdh"), from);
            q.open();
            QVERIFY(q.recordCount() > 64);
            QCOMPARE(dataSetRows(q), engineRows(lines, from));
        }
        // Rows read through the shared texts are still edited one by one.
        list.locate(QStringLiteral("会员卡号"), QStringLiteral("00001"));
        // Adding X makes a value no other member has. If the edit reached a text shared with
        // members of the same card type, the count below would be more than 1.
        const QString type = list.asString(QStringLiteral("会员类型"));
        list.edit();
        list.setValue(QStringLiteral("会员类型"), type + QStringLiteral("X"));
        list.post();
        int same = 0;
        for (int r = 0; r < list.recordCount(); ++r)
            same += list.valueAt(r, list.fieldIndex(QStringLiteral("会员类型"))).toString() == type + QStringLiteral("X");
        QCOMPARE(same, 1);
    }

    void refusesBadArgumentsAndExistingData() {
        const QString dir = m_dir.path() + QStringLiteral("/bad");
        // The first call leaves out --bills, the second gives a member count that is no number.
        // Both must fail without leaving a database behind.
        QVERIFY(generate(dir, {QStringLiteral("--members"), QStringLiteral("5")}).exitCode != 0);
        QVERIFY(generate(dir, {QStringLiteral("--members"), QStringLiteral("x"), QStringLiteral("--bills"),
                               QStringLiteral("5")})
                    .exitCode != 0);
        QVERIFY(!QFile::exists(dir + QStringLiteral("/data/qmsv.qxd")));
        // An existing installation is never overwritten nor removed.
        const QString db = m_first + QStringLiteral("/data/qmsv.qxd");
        QFile f(db);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is hashed byte by byte before and after the refused run. Seed 9 differs from
        // the seed 7 the database was made with, so replaced content would show in the digest.
        const QByteArray digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        f.close();
        const Run r = generate(m_first, standardArgs(QStringLiteral("9")));
        QVERIFY(r.exitCode != 0);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), digest);
    }

private:
    // Every installation the tests generate lies under this folder, which is deleted with its
    // content when the test object goes.
    QTemporaryDir m_dir;
    QString m_first;
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file has to be included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstGendata)
#include "tst_gendata.moc"
