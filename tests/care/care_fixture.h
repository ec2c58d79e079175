#pragma once
// Shared set-up of the appointment tests: the member fixture's database
// (members 1001.., staff E01 王芳 and E02 李娜, item 001 足疗 of 60 minutes)
// with more staff, beds and items, the windows of the appointment desk as
// their globals, and helpers that book through the real dialog.
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "../members/card_fixture.h"
#include "care/appointmentrules.h"
#include "care/hyyy.h"
#include "care/hyyys.h"
#include "platform/ui/masktimeedit.h"
#include "care/slotboard.h"
#include "care/yytx.h"
#include "shared/datepresetstrip.h"
#include "shared/sms.h"

namespace carefixture {

inline QString today() { return dateperiod::today().toString(QStringLiteral("yyyy-MM-dd")); }

// Staff E03.. up to the count (E03 disabled), beds B01..B06, items 002 刮痧 (30
// minutes) and 003 推拿 (90), a package line of 1001, a phone for 1002.
inline QString careFixture(int staff = 8) {
    QString s = QStringLiteral(
        "insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价],[服务时间(分钟)],[禁用]) values"
        " ('002','刮痧','足部',60,30,0),('003','推拿','按摩',120,90,0);"
        "insert into [床位信息] values ('B01',''),('B02',''),('B03',''),('B04',''),('B05',''),('B06','');"
        "update [会员信息] set [联系电话]='13900000001' where [会员卡号]='1001';"
        "update [会员信息] set [联系电话]='' where [会员卡号]='1002';");
    const QStringList names{QStringLiteral("赵敏"), QStringLiteral("周芷若"), QStringLiteral("小昭"), QStringLiteral("殷离"),
                            QStringLiteral("黄蓉"), QStringLiteral("穆念慈"), QStringLiteral("程英"), QStringLiteral("陆无双"),
                            QStringLiteral("郭襄"), QStringLiteral("李莫愁"), QStringLiteral("小龙女"), QStringLiteral("任盈盈"),
                            QStringLiteral("岳灵珊"), QStringLiteral("仪琳"), QStringLiteral("蓝凤凰"), QStringLiteral("王语嫣"),
                            QStringLiteral("阿朱"), QStringLiteral("阿紫"), QStringLiteral("钟灵"), QStringLiteral("木婉清"),
                            QStringLiteral("梅剑"), QStringLiteral("兰剑"), QStringLiteral("竹剑"), QStringLiteral("菊剑"),
                            QStringLiteral("双儿"), QStringLiteral("建宁"), QStringLiteral("方怡"), QStringLiteral("沐剑屏")};
    for (int i = 3; i <= staff; ++i)
        s += QStringLiteral("insert into [员工信息] values ('E%1','%2','技师','',%3,'');")
                 .arg(i, 2, 10, QLatin1Char('0'))
                 .arg(names.at((i - 3) % names.size()))
                 .arg(i == 3 ? 1 : 0);
    return s;
}

// One appointment row as the dialog writes it.
inline QString appointmentRow(const QString& technician, const QString& card, const QString& day, const QString& start,
                              const QString& end, const QString& bed = QString(), const QString& state = care::kBooked,
                              const QString& item = QStringLiteral("001")) {
    const QString period = care::periodText(start, end);
    return QStringLiteral("insert into [预约信息] ([技师编号],[会员卡号],[状态],[预约日期],[预约日期1],[预约时间],"
                          "[预约时间1],[开始时间],[结束时间],[项目编号],[预约床位],[预约说明],[备注]) values "
                          "('%1','%2','%3','%4','%4 %5','%4 %7','%7','%5','%6','%8','%9','','');")
        .arg(technician, card, state, day, start, end, period, item, bed);
}

// The cells of a board line, one character a half hour: '.' free, 'B'
// booked, 'O' occupied; "-" when the board has no such line.
inline QString cellStates(const SlotBoard* board, const QString& key) {
    for (int i = 0; i < board->lineCount(); ++i) {
        if (board->line(i).key != key)
            continue;
        QString out;
        for (int s = 0; s < board->slotCount(); ++s) {
            const care::BoardBooking* b = board->bookingAt(i, s);
            out += !b ? u'.' : b->state == care::kOccupied ? u'O' : u'B';
        }
        return out;
    }
    return QStringLiteral("-");
}

// The database, the data module, the seam, the main window's SMS account
// (a fake gateway that records every form line) and the desk's windows.
struct Desk {
    cardfixture::Environment env;
    sms::SmsAccount account;
    QStringList posted;
    QByteArray reply = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><r><message>操作成功</message>"
                                         "<overage>9</overage></r>");
    cardfixture::Global<ThyyysForm> dialog{hyyysForm};
    cardfixture::Global<TyytxForm> reminders{yytxForm};
    cardfixture::Global<ThyyyForm> window{hyyyForm};

    explicit Desk(int staff = 8) {
        // The windows' day is the fixture's while the test runs, even over midnight.
        dateperiod::setClock([day = env.made.date()] { return day; });
        env.tdb.exec(careFixture(staff));
        account.dxdlzt = sms::kLoggedIn;
        account.dxzh = QStringLiteral("acc");
        account.dxmm = QStringLiteral("pw");
        account.dxsyts = QStringLiteral("10");
        account.dxqm = QStringLiteral("溪檀");
        account.yydxtz = true;
        sms::setAccount(&account);
        sms::setGatewayPoster([this](const QString&, const QStringList& lines) {
            posted << lines;
            return reply;
        });
    }
    ~Desk() {
        dateperiod::setClock(nullptr);
        sms::setGatewayPoster(nullptr);
        sms::setAccount(nullptr);
    }
    QString scalar(const QString& sql) { return env.scalar(sql); }
    int appointments() { return env.tdb.count(QStringLiteral("预约信息")); }
};

} // namespace carefixture
