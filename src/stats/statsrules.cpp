#include "stats/statsrules.h"

#include "platform/db/dataset.h"
#include "shared/datepresetstrip.h"
#include "shared/qmsvkrDM.h"

MemberDebt MemberDebtOf(const QString& card) {
    db::DataSet& ds = qmsvkrDMForm->openChange(
        QStringLiteral("select sum([欠款金额]),sum([优惠金额]) from [会员交费] where [会员卡号]=:hykh"),
        {{QStringLiteral("hykh"), card}});
    MemberDebt d;
    if (!ds.isEmpty()) {
        d.debt = ds.asDouble(0);
        d.discount = ds.asDouble(1);
    }
    ds.close();
    return d;
}

void RebuildDormantList(int days, const QString& name) {
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    dm.ADODS_hyzjxf->close();
    const QString text = name.trimmed();
    // The day of the last consumption plus the days, against today, both as
    // 'yyyy-mm-dd' texts; a day past the calendar lists nobody.
    QString sql = QStringLiteral(
        "insert into [会员最近消费] select [会员卡号],[会员姓名],[会员类型],[性别],[联系电话],[会员生日],[已消费金额],"
        "[卡内余额],[积分],[最后一次消费时间] from [会员信息] where [禁用]=0 and (ifnull([最后一次消费时间],'')='' or "
        ":today>=date(substr([最后一次消费时间],1,10),'+'||:days||' days'))");
    QVariantMap params{{QStringLiteral("today"), dateperiod::dayText(dateperiod::today())},
                       {QStringLiteral("days"), days}};
    if (!text.isEmpty()) {
        sql += QStringLiteral(" and instr(lower([会员姓名]),lower(:name))>0");
        params.insert(QStringLiteral("name"), text);
    }
    sql += QStringLiteral(" order by [会员卡号]");
    db::Transaction tx(dm.mainADOC);
    dm.execChange(QStringLiteral("delete from [会员最近消费]"));
    dm.execChange(sql, params);
    tx.commit();
}

TakingsTotals ComputeTakings(const periodquery::Period& period, const QString& operatorName) {
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    QVariantMap params = period.params();
    QString who;
    if (!operatorName.isEmpty()) {
        who = QStringLiteral(" and [操作员]=:czy");
        params.insert(QStringLiteral("czy"), operatorName);
    }
    TakingsTotals t;
    db::DataSet& p = dm.openChange(
        QStringLiteral("select sum([现金]),sum([信用卡]),sum([代金券]),sum([支付宝]),sum([微信]) from [会员交费] "
                       "where [交费日期]>=:time1 and [交费日期]<=:time2") + who,
        params);
    for (int i = 0; i < 5 && !p.isEmpty(); ++i)
        t.p[i] = p.asDouble(i);
    p.close();
    db::DataSet& c = dm.openChange(
        QStringLiteral("select sum([现金]),sum([储值卡]),sum([信用卡]),sum([代金券]),sum([支付宝]),sum([微信]) from "
                       "[会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2") + who,
        params);
    for (int i = 0; i < 6 && !c.isEmpty(); ++i)
        t.c[i] = c.asDouble(i);
    c.close();
    return t;
}
