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

namespace {

// Keeps the connection's page cache at least `kib` KiB while it lives, then
// gives it back its own size (which frees what was cached beyond it).
class PageCacheAtLeast {
public:
    PageCacheAtLeast(TqmsvkrDMForm& dm, int kib) : m_dm(dm) {
        db::DataSet& size = dm.openChange(QStringLiteral("pragma cache_size"));
        m_old = size.isEmpty() ? 0 : size.asInt(0);
        size.close();
        qint64 oldKib = -m_old;
        if (m_old > 0) {
            db::DataSet& page = dm.openChange(QStringLiteral("pragma page_size"));
            oldKib = m_old * (page.isEmpty() ? 1024 : page.asInt(0)) / 1024;
            page.close();
        }
        if (oldKib >= kib)
            return;
        dm.mainADOC.execScript(QStringLiteral("pragma cache_size=%1").arg(-kib));
        m_raised = true;
    }
    ~PageCacheAtLeast() {
        if (!m_raised || !m_dm.mainADOC.isOpen())
            return;
        try {
            m_dm.mainADOC.execScript(QStringLiteral("pragma cache_size=%1").arg(m_old));
        } catch (...) {
            // A larger cache than asked is no fault; the next reconnect resets it.
        }
    }
    PageCacheAtLeast(const PageCacheAtLeast&) = delete;
    PageCacheAtLeast& operator=(const PageCacheAtLeast&) = delete;

private:
    TqmsvkrDMForm& m_dm;
    qint64 m_old = 0;
    bool m_raised = false;
};

// "*x*" of the lists' client-side filters as a pattern of SQL's like: '*' and
// '%' stand for any run of characters, nothing else is a wildcard.
QString containsPattern(const QString& text) {
    QString p = QStringLiteral("%");
    for (const QChar c : text) {
        if (c == u'*' || c == u'%')
            p += u'%';
        else if (c == u'_' || c == u'\\')
            p += QStringLiteral("\\") + c;
        else
            p += c;
    }
    return p + u'%';
}

} // namespace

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
        sql += QStringLiteral(" and [会员姓名] like :name escape '\\'");
        params.insert(QStringLiteral("name"), containsPattern(text));
    }
    sql += QStringLiteral(" order by [会员卡号]");
    // Most members of a shop are dormant after a week: the new rows (about a
    // hundred bytes each) then stay in memory up to the commit instead of
    // spilling into the file half way, and are read back from there.
    const PageCacheAtLeast roomy(dm, 16 * 1024);
    {
        db::Transaction tx(dm.mainADOC);
        dm.execChange(QStringLiteral("delete from [会员最近消费]"));
        dm.execChange(sql, params);
        tx.commit();
    }
    dm.ADODS_hyzjxf->open();
    dm.ADODS_hyzjxf->first();
}

QString TakingsStatement(bool oneOperator) {
    const QString who = oneOperator ? QStringLiteral(" and [操作员]=:czy") : QString();
    // Each sum over the stored values, to the cent: a sum of many doubles
    // carries binary leftovers.
    return QStringLiteral("select * from (select round(sum([现金]),2),round(sum([信用卡]),2),round(sum([代金券]),2),"
                          "round(sum([支付宝]),2),round(sum([微信]),2) from [会员交费] "
                          "where [交费日期]>=:time1 and [交费日期]<=:time2") +
           who +
           QStringLiteral("), (select round(sum([现金]),2),round(sum([储值卡]),2),round(sum([信用卡]),2),"
                          "round(sum([代金券]),2),round(sum([支付宝]),2),round(sum([微信]),2) from [会员消费] "
                          "where [消费日期]>=:time1 and [消费日期]<=:time2") +
           who + QStringLiteral(")");
}

TakingsTotals TakingsOf(const db::DataSet& row) {
    TakingsTotals t;
    if (!row.isOpen() || row.isEmpty())
        return t;
    for (int i = 0; i < 5; ++i)
        t.p[i] = row.asDouble(i);
    for (int i = 0; i < 6; ++i)
        t.c[i] = row.asDouble(5 + i);
    return t;
}

TakingsTotals ComputeTakings(const periodquery::Period& period, const QString& operatorName) {
    QVariantMap params = period.params();
    if (!operatorName.isEmpty())
        params.insert(QStringLiteral("czy"), operatorName);
    db::DataSet& row = qmsvkrDMForm->openChange(TakingsStatement(!operatorName.isEmpty()), params);
    const TakingsTotals t = TakingsOf(row);
    row.close();
    return t;
}
