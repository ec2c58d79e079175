#pragma once
// Shared set-up of the payment and booking tests: a fresh installed database
// with members, services, products, a product set, staff and package
// sessions; the data module; a scripted seam; the payment dialogs as their
// globals; helpers that fill the checkout's scratch tables as the checkout
// window leaves them.
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "checkout/booking.h"
#include "checkout/czkjz.h"
#include "checkout/djqjz.h"
#include "checkout/hymm.h"
#include "checkout/jdyh.h"
#include "checkout/lhjz.h"
#include "checkout/qk.h"
#include "checkout/wxjz.h"
#include "checkout/xfdjreport.h"
#include "checkout/xjjz.h"
#include "checkout/xykjz.h"
#include "checkout/zfbjz.h"
#include "platform/db/dataset.h"
#include "platform/report/vasppreview.h"
#include "platform/security/passwords.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"
#include "fixture.h"

namespace bookingfixture {

inline const QString kMember = QStringLiteral("1001");  // 张三, password 1234
inline const QString kPlainMember = QStringLiteral("1002"); // 李四, no password
inline const QString kPassword = QStringLiteral("1234");

inline const QString& cardHash() {
    static const QString h = passwords::hash(kPassword);
    return h;
}

inline QString today(int days = 0) {
    return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

// Members 1001 (balance 300, consumed 100, 10 points, carry 30, sessions 001×5
// and 002×2) and 1002 (balance 50); services 001 (follow-up after 7 days, care
// every 14), 002, 003 (own points); products C01, C02 and the set T01 (C01×2 +
// C02); staff E01, E02; points 1 per 100 of services, 1 per 50 of products,
// carried; the super user's signing limit 50.
inline QString seed(const QString& passwordHash) {
    return QStringLiteral(
               "insert into [会员卡信息] ([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注]) values"
               " ('金卡',1000,800,0.9,0.85,0,'');"
               "insert into [会员信息] ([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],[会员生日],"
               "[永久会员],[禁用],[联系电话],[套餐编号],[会员密码],[余额累计],[累计交费]) values"
               " ('1001','张三','女','金卡',300,100,10,'01-02',1,0,'13800000001','无','%1',30,0),"
               " ('1002','李四','男','金卡',50,0,0,'00-00',1,0,'','无','',0,0);"
               "insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价],[底价],[服务时间(分钟)],[几天后回访],"
               "[几天护理一次],[启用积分],[积分],[禁用]) values"
               " ('001','足疗','足部',80,50,60,7,14,0,0,0),('002','推拿','全身',120,80,90,0,0,0,0,0),"
               " ('003','刮痧','全身',60,30,30,0,0,1,5,0);"
               "insert into [产品信息] ([产品编号],[产品名称],[售价],[底价],[库存数量],[套装组合],[启用积分],[积分],[禁用]) values"
               " ('C01','精油',50,30,10,0,0,0,0),('C02','面膜',30,20,3,0,0,0,0),('T01','护理套装',100,80,4,1,0,0,0);"
               "insert into [套装产品] values ('T01','C01','精油',2,60),('T01','C02','面膜',1,40);"
               "insert into [员工信息] values ('E01','王芳','美容师','',0,''),('E02','李娜','技师','',0,'');"
               "insert into [会员套餐] values ('1001','001',5,7,''),('1001','002',2,7,'');"
               "update [积分设置] set [启用积分]=1,[服务满元]=100,[服务积分]=1,[产品满元]=50,[产品积分]=1,[余额累计]=1,"
               "[生日双倍积分]=0,[日期双倍积分]=0;"
               "update [系统参数] set [套装计算库存]=0,[允许负库存]=0,[应收取整]=0,[应收四舍五入]=0;"
               "update [操作人员] set [签单额度]=50;")
        .arg(passwordHash);
}

// --- scratch lines ---------------------------------------------------------------

struct Service {
    QString code, name;
    double listPrice = 0, factor = 1, price = 0;
    int count = 1;
    int points = 0;
    bool ownPoints = false;
    int followUp = 0, care = 0;
    QString staff = {};
    qint64 keptKey = 0;
    QString bed = {};
};
struct Product {
    QString code, name;
    double listPrice = 0, factor = 1, price = 0;
    int quantity = 1;
    bool isSet = false;
    QString staff = {};
    qint64 keptKey = 0;
};
struct Package {
    QString code, name;
    int left = 0, drawn = 0;
    double unitPrice = 0;
    QString staff = {};
    qint64 keptKey = 0;
};
struct Staff {
    QString kind; // 服务项目, 产品, 套餐
    QString number, name, type, method;
    double rate = 0, amount = 0;
};

inline QString q(const QString& s) { return QString(s).replace(u'\'', QStringLiteral("''")); }
inline QString n(double x) { return QString::number(x, 'g', 15); }

// Appends the line; returns its [编号] (the key of its staff rows).
inline qint64 addService(testsupport::TestDb& db, const Service& s) {
    db.exec(QStringLiteral("insert into [临时消费服务] ([项目编号],[项目名称],[原价],[折扣],[优惠价],[次数],[合计],[积分],"
                           "[床位],[促销方案],[服务时间],[启用积分],[项目积分],[员工],[几天后回访],[几天护理一次],[原编号],[底价])"
                           " values ('%1','%2',%3,%4,%5,%6,%7,%8,'%9','无','',%10,%11,'%12',%13,%14,%15,0)")
                .arg(s.code, q(s.name), n(s.listPrice), n(s.factor), n(s.price), QString::number(s.count),
                     n(s.price * s.count), QString::number(s.points), s.bed)
                .arg(s.ownPoints ? 1 : 0)
                .arg(s.count ? s.points / s.count : 0)
                .arg(s.staff)
                .arg(s.followUp)
                .arg(s.care)
                .arg(s.keptKey));
    return db.scalar(QStringLiteral("select max([编号]) from [临时消费服务]")).toLongLong();
}
inline qint64 addProduct(testsupport::TestDb& db, const Product& p) {
    db.exec(QStringLiteral("insert into [临时消费产品] ([产品编号],[产品名称],[原价],[折扣],[优惠价],[数量],[合计],[积分],"
                           "[套装],[促销方案],[启用积分],[产品积分],[员工],[库存数量],[原编号],[底价])"
                           " values ('%1','%2',%3,%4,%5,%6,%7,0,%8,'无',0,0,'%9',0,%10,0)")
                .arg(p.code, q(p.name), n(p.listPrice), n(p.factor), n(p.price), QString::number(p.quantity),
                     n(p.price * p.quantity))
                .arg(p.isSet ? 1 : 0)
                .arg(p.staff)
                .arg(p.keptKey));
    return db.scalar(QStringLiteral("select max([编号]) from [临时消费产品]")).toLongLong();
}
inline qint64 addPackage(testsupport::TestDb& db, const Package& p) {
    db.exec(QStringLiteral("insert into [临时消费套餐] ([项目编号],[项目名称],[卡内剩余次数],[本次消费次数],[床位],[服务时间],"
                           "[单价],[员工],[原编号]) values ('%1','%2',%3,%4,'',60,%5,'%6',%7)")
                .arg(p.code, q(p.name))
                .arg(p.left)
                .arg(p.drawn)
                .arg(n(p.unitPrice))
                .arg(p.staff)
                .arg(p.keptKey));
    return db.scalar(QStringLiteral("select max([编号]) from [临时消费套餐]")).toLongLong();
}
inline void addStaff(testsupport::TestDb& db, qint64 key, const Staff& s) {
    db.exec(QStringLiteral("insert into [临时员工提成2] values ('%1',%2,'%3','%4','%5','%6','点单',%7,%8)")
                .arg(s.kind)
                .arg(key)
                .arg(s.number, s.name, s.type, s.method, n(s.rate), n(s.amount)));
}

// The bill the scratch lines make, receivable = total, nothing signed.
inline checkout::BillInput billFor(testsupport::TestDb& db, const QString& card, const QString& name) {
    checkout::BillInput in;
    in.card = card;
    in.name = name;
    in.total = db.scalar(QStringLiteral("select coalesce((select sum([合计]) from [临时消费服务]),0)+"
                                        "coalesce((select sum([合计]) from [临时消费产品]),0)"))
                   .toDouble();
    in.sessions = db.scalar(QStringLiteral("select coalesce(sum([本次消费次数]),0) from [临时消费套餐]")).toInt();
    in.receivable = in.total;
    return in;
}

// --- the database as a whole ------------------------------------------------------

// Every row of every table, as text: equal dumps, equal databases.
inline QStringList dump(db::Connection& conn) {
    QStringList out;
    const QStringList tables = db::loadColumn(
        conn, QStringLiteral("select name from sqlite_master where type='table' order by name"));
    for (const QString& t : tables) {
        db::DataSet ds(&conn, QStringLiteral("dump"), QStringLiteral("select * from [%1] order by rowid").arg(t));
        ds.open();
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (int c = 0; c < ds.fieldCount(); ++c)
                cells << ds.value(c).toString();
            out << t + QStringLiteral(": ") + cells.join(u'|');
        }
    }
    return out;
}

// --- dialogs -----------------------------------------------------------------------

// A dialog script whose body may use QCOMPARE; the dialog's result is what
// its buttons made it (rejected when the body closed nothing).
inline std::function<int(QDialog*)> script(std::function<void(QDialog*)> body) {
    return [body](QDialog* d) {
        body(d);
        return int(QDialog::Rejected);
    };
}

inline void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// The card password prompt answered with the text (then 确定), or cancelled.
inline std::function<int(QDialog*)> typePassword(const QString& text) {
    return [text](QDialog*) {
        hymmForm->Edit1->setText(text);
        hymmForm->BitBtn1Click();
        return int(QDialog::Rejected);
    };
}

// The database, the data module, the seam, the logged-in super user and the
// dialogs of the payment, as their globals.
struct Bench {
    testsupport::TestDb tdb;
    std::unique_ptr<TqmsvkrDMForm> dm;
    testsupport::ScriptedSeam seam;
    // One hash for the whole run: hashing is slow on purpose.
    const QString hash = cardHash();

    Bench() {
        tdb.exec(seed(hash));
        dm = testsupport::connectedDataModule(tdb);
        OperatorName() = kSuperOperator;
        hymmForm = new ThymmForm;
        xjjzForm = new TxjjzForm;
        czkjzForm = new TczkjzForm;
        zfbjzForm = new TzfbjzForm;
        wxjzForm = new TwxjzForm;
        xykjzForm = new TxykjzForm;
        djqjzForm = new TdjqjzForm;
        lhjzForm = new TlhjzForm;
        qkForm = new TqkForm;
        jdyhForm = new TjdyhForm;
        xfdjreportForm = new TxfdjreportForm;
    }
    ~Bench() {
        qDeleteAll(testsupport::previews());
        testsupport::freeGlobal(hymmForm);
        testsupport::freeGlobal(xjjzForm);
        testsupport::freeGlobal(czkjzForm);
        testsupport::freeGlobal(zfbjzForm);
        testsupport::freeGlobal(wxjzForm);
        testsupport::freeGlobal(xykjzForm);
        testsupport::freeGlobal(djqjzForm);
        testsupport::freeGlobal(lhjzForm);
        testsupport::freeGlobal(qkForm);
        testsupport::freeGlobal(jdyhForm);
        testsupport::freeGlobal(xfdjreportForm);
        OperatorName().clear();
    }
    QString scalar(const QString& sql) { return tdb.scalar(sql); }
    double number(const QString& sql) { return tdb.scalar(sql).toDouble(); }
};

} // namespace bookingfixture
