#pragma once
// Shared set-up of the member tests: a fresh installed database with members
// and prospects that have rows in every table holding a card number, the
// data module, a scripted seam, and the windows a test needs as their globals.
#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/login.h"
#include "app/main.h"
#include "shared/qmsvkrDM.h"
#include "platform/report/vasppreview.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/datasetmodel.h"
#include "fixture.h"

namespace cardfixture {

using testsupport::column;
using testsupport::freeGlobal;
using testsupport::Global;
using testsupport::previews;
using testsupport::script;
using testsupport::shownColumn;
using testsupport::shownColumns;

// Every table that holds a member's card number, written down here apart
// from the program's own list so that a table missing there shows up.
struct TableColumn {
    const char* table;
    const char* column;
};
inline const TableColumn kCardTables[] = {
    {"回访信息", "会员卡号"},     {"会员护理", "会员卡号"}, {"会员护理计划", "会员卡号"}, {"会员回访", "会员卡号"},
    {"会员积分管理", "会员卡号"}, {"会员交费", "会员卡号"}, {"会员套餐", "会员卡号"},     {"会员消费", "会员卡号"},
    {"会员余额变动", "会员卡号"}, {"会员照片", "会员卡号"}, {"商品寄存", "卡号"},         {"商品取出", "卡号"},
    {"事件提醒", "会员卡号"},     {"预约信息", "会员卡号"},
};
// A prospect never has payments or package sessions.
inline bool prospectTable(const QString& table) {
    return table != QStringLiteral("会员交费") && table != QStringLiteral("会员套餐");
}
// The lines of a card's bills, counted under this name beside the tables.
inline const QString kBillLines = QStringLiteral("消费明细");

inline QString stamp(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
inline QString now() { return stamp(QDateTime::currentDateTime()); }
inline QString daysAgo(const QDate& today, int days, const QString& time) {
    return today.addDays(-days).toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time;
}

// One row of the card in every table (two bills, one of them pending, with
// two lines each), payments and sessions only when withMoney.
inline QString cardRows(const QString& card, const QString& bill, bool withMoney) {
    QString s = QStringLiteral(
        "insert into [回访信息] ([会员卡号],[回访日期],[回访描述],[回访员工]) values ('%1','2024-01-02 10:00:00','回访','王芳');"
        "insert into [会员护理] ([会员卡号],[项目编号],[哪天做的],[标准护理日期]) values ('%1','001','2024-01-01 10:00:00','2024-01-08');"
        "insert into [会员护理计划] values ('%1','面部护理','每周一次');"
        "insert into [会员回访] ([会员卡号],[项目编号],[哪天做的],[标准回访日期]) values ('%1','001','2024-01-01 10:00:00','2024-01-04');"
        "insert into [会员积分管理] values ('%1','2024-01-01 10:00:00','消费积分',5,0,5,'超级用户','');"
        "insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[实收金额],[挂单]) values"
        " ('%2A','%1','2024-01-01 10:00:00',80,0),('%2B','%1','2024-01-03 10:00:00',0,1);"
        "insert into [消费明细] ([消费单号],[消费类型],[项目编号],[项目名称]) values"
        " ('%2A','服务项目','001','足疗'),('%2A','产品','C01','精油'),('%2B','服务项目','001','足疗'),('%2B','套餐','001','足疗');"
        "insert into [会员余额变动] ([会员卡号],[变动日期],[变动类型]) values ('%1','2024-01-01 10:00:00','储值消费');"
        "insert into [会员照片] values ('%1',0,'/nowhere/%1.png','初诊','');"
        "insert into [商品寄存] ([寄存单号],[卡号],[客人姓名],[商品名称],[数量],[剩余数量]) values ('JC%1','%1','客','精油',2,1);"
        "insert into [商品取出] ([寄存单号],[卡号],[客人姓名],[商品名称],[取出数量],[剩余数量],[原编号]) values ('JC%1','%1','客','精油',1,1,1);"
        "insert into [事件提醒] ([会员卡号],[提醒类型1],[提醒类型],[提醒时间],[提醒内容]) values ('%1',1,'每天提醒','09:00:00','提醒');"
        "insert into [预约信息] ([技师编号],[会员卡号],[状态],[预约日期]) values ('E01','%1','预约','2024-01-05');"
        "insert into [提成明细] ([员工编号],[日期],[提成类型],[说明]) values ('E01','2024-01-01 10:00:00','服务提成','客人：(%1)');");
    if (withMoney)
        s += QStringLiteral(
            "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[实付金额]) values ('%1','2024-01-01 09:00:00','储值卡交费',500);"
            "insert into [会员套餐] values ('%1','001',5,7,'');");
    return s.arg(card, bill);
}

inline QString memberRow(const QString& card, const QString& name, const QString& type, bool disabled,
                         const QString& registered, double balance = 0, const QString& consultant = QString()) {
    return QStringLiteral(
               "insert into [会员信息] ([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],[会员生日],"
               "[永久会员],[到期日期],[售价],[禁用],[联系电话],[办理时间],[备注],[套餐编号],[会员密码],[会员顾问],[余额累计],"
               "[累计交费]) values ('%1','%2','女','%3',%4,0,0,'01-02',1,null,0,%5,'138','%6','','无','','%7',0,0);")
        .arg(card, QString(name).replace(u'\'', QStringLiteral("''")), type, QString::number(balance),
             disabled ? QStringLiteral("1") : QStringLiteral("0"), registered, consultant);
}

// Members 1001..1004 (1003 disabled, 1004 with a quote in his name), the
// prospects P001 (at the moment given, deposit 100), P030 (30 days before at
// the first second) and P031 (31 days before at the last), the walk-in row of the
// installed database, card types 金卡 and 银卡, a service and staff.
inline QString standardFixture(const QDateTime& at) {
    QString s = QStringLiteral(
        "insert into [会员卡信息] ([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注]) values"
        " ('金卡',1000,800,0.9,0.85,0,''),('银卡',500,450,0.95,0.9,0,'');"
        "insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价],[服务时间(分钟)]) values ('001','足疗','足部',80,60);"
        "insert into [员工信息] values ('E01','王芳','美容师','',0,''),('E02','李娜','技师','',0,'');");
    s += memberRow(QStringLiteral("1001"), QStringLiteral("张三"), QStringLiteral("金卡"), false, stamp(at), 300);
    s += memberRow(QStringLiteral("1002"), QStringLiteral("李四"), QStringLiteral("银卡"), false, stamp(at), 50);
    s += memberRow(QStringLiteral("1003"), QStringLiteral("张无忌"), QStringLiteral("金卡"), true, stamp(at));
    s += memberRow(QStringLiteral("1004"), QStringLiteral("O'Brien"), QStringLiteral("银卡"), false, stamp(at));
    s += memberRow(QStringLiteral("P001"), QStringLiteral("意向甲"), QStringLiteral("意向会员"), false, stamp(at), 100,
                   QStringLiteral("王芳"));
    s += memberRow(QStringLiteral("P030"), QStringLiteral("意向乙"), QStringLiteral("意向会员"), false,
                   daysAgo(at.date(), 30, QStringLiteral("00:00:01")));
    s += memberRow(QStringLiteral("P031"), QStringLiteral("意向丙"), QStringLiteral("意向会员"), false,
                   daysAgo(at.date(), 31, QStringLiteral("23:59:59")));
    s += cardRows(QStringLiteral("1001"), QStringLiteral("XF1001"), true);
    s += cardRows(QStringLiteral("1002"), QStringLiteral("XF1002"), true);
    s += cardRows(QStringLiteral("P001"), QStringLiteral("XFP001"), false);
    return s;
}

// Rows of the card per table, and the lines of its bills.
inline QMap<QString, int> rowsOf(testsupport::TestDb& db, const QString& card) {
    QMap<QString, int> n;
    for (const TableColumn& t : kCardTables)
        n[QString::fromUtf8(t.table)] =
            db.scalar(QStringLiteral("select count(*) from [%1] where [%2]='%3'")
                          .arg(QString::fromUtf8(t.table), QString::fromUtf8(t.column), card))
                .toInt();
    n[kBillLines] = db.scalar(QStringLiteral("select count(*) from [消费明细] where [消费单号] in "
                                             "(select [消费单号] from [会员消费] where [会员卡号]='%1')")
                                  .arg(card))
                        .toInt();
    return n;
}

// What the fixture gives a member (withMoney) or a prospect.
inline QMap<QString, int> fullRows(bool withMoney) {
    QMap<QString, int> n;
    for (const TableColumn& t : kCardTables) {
        const QString table = QString::fromUtf8(t.table);
        n[table] = table == QStringLiteral("会员消费") ? 2 : (withMoney || prospectTable(table) ? 1 : 0);
    }
    n[kBillLines] = 4;
    return n;
}

inline QMap<QString, int> noRows() {
    QMap<QString, int> n = fullRows(false);
    for (auto it = n.begin(); it != n.end(); ++it)
        it.value() = 0;
    return n;
}

// A picture of one colour written into the folder.
inline QString writePicture(const QString& folder, const QString& name, QSize size, const char* format) {
    const QString path = folder + u'/' + name;
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 60));
    if (!image.save(path, format))
        qFatal("picture not written");
    return path;
}

// A .jpg file in the folder that holds no picture.
inline QString writeNotAPicture(const QString& folder) {
    const QString path = folder + QStringLiteral("/broken.jpg");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("this is no picture");
    return path;
}

inline QStringList items(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Picks an item as the operator does.
inline void choose(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// A fresh database (seeded with the SQL), the data module on it and a seam,
// held by a test class from init() to cleanup().
struct Bench {
    std::unique_ptr<testsupport::TestDb> tdb;
    std::unique_ptr<TqmsvkrDMForm> dm;
    std::unique_ptr<testsupport::ScriptedSeam> seam;

    void openBench(const QString& seed = QString()) {
        tdb = std::make_unique<testsupport::TestDb>();
        if (!seed.isEmpty())
            tdb->exec(seed);
        dm = testsupport::connectedDataModule(*tdb);
        seam = std::make_unique<testsupport::ScriptedSeam>();
    }
    void closeBench() {
        seam.reset();
        dm.reset();
        tdb.reset();
    }
};

// The database, the data module, the seam, the logged-in super user and,
// on request, the main window with its member panel.
struct Environment {
    // The moment the fixture's rows are dated by, read once so that they all
    // count from one day even when the day turns while a test runs.
    const QDateTime made = QDateTime::currentDateTime();
    testsupport::TestDb tdb;
    TqmsvkrDMForm dm;
    testsupport::ScriptedSeam seam;

    Environment() {
        tdb.exec(standardFixture(made));
        dm.connectDatabase(tdb.dbPath(), tdb.key());
        // The login window reads the operators: after the connection.
        testsupport::loginAs(kSuperOperator);
        mainForm = nullptr;
    }
    ~Environment() {
        for (TVaspPreview* p : previews())
            delete p;
        testsupport::freeGlobal(mainForm);
        testsupport::logout();
    }
    // The main window, for the member panel, with its INI in the test folder.
    void withMainWindow() {
        mainForm = new TmainForm(nullptr, tdb.dir() + QStringLiteral("/qmsvkr.INI"), tdb.dir());
    }
    QString scalar(const QString& sql) { return tdb.scalar(sql); }
    QMap<QString, int> rowsOf(const QString& card) { return cardfixture::rowsOf(tdb, card); }
};

} // namespace cardfixture
