/*
 * Records due follow-ups in [会员回访] and keeps free notes in [回访信息], all through the shared data
 * module. RecordFollowUp() reads the row before it writes and reports which case it met, while the
 * two note functions each run a single statement with bound parameters.
 */
#include "care/followuprules.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "shared/qmsvkrDM.h"

namespace followup {

Recorded RecordFollowUp(qint64 id, const QString& content, const QString& staff, const QDate& day) {
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    // The check and the update share one transaction, and both early returns leave it without a
    // commit.
    db::Transaction tx(dm.mainADOC);
    const QVariantMap key{{QStringLiteral("bh"), id}};
    db::DataSet& row = dm.openChange(QStringLiteral("select [回访日期] from [会员回访] where [编号]=:bh"), key);
    if (row.isEmpty())
        return Recorded::Missing;
    // A filled 回访日期 is what marks a follow-up as recorded; the other columns are not looked at.
    const bool recorded = !row.isNull(QStringLiteral("回访日期"));
    row.close();
    if (recorded)
        return Recorded::AlreadyRecorded;
    dm.execChange(QStringLiteral("update [会员回访] set [回访日期]=:hfrq,[回访描述]=:hfms,[回访员工]=:hfyg where [编号]=:bh"),
                  {{QStringLiteral("hfrq"), day},
                   {QStringLiteral("hfms"), content},
                   {QStringLiteral("hfyg"), staff},
                   {QStringLiteral("bh"), id}});
    tx.commit();
    return Recorded::Done;
}

void AddNote(const QString& card, const QString& content, const QString& staff, const QDate& day) {
    qmsvkrDMForm->execChange(QStringLiteral("insert into [回访信息] ([会员卡号],[回访日期],[回访描述],[回访员工]) "
                                            "values(:hykh,:hfrq,:hfms,:hfyg)"),
                             {{QStringLiteral("hykh"), card},
                              {QStringLiteral("hfrq"), day},
                              {QStringLiteral("hfms"), content},
                              {QStringLiteral("hfyg"), staff}});
}

void DeleteNote(qint64 id) {
    qmsvkrDMForm->execChange(QStringLiteral("delete from [回访信息] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
}

} // namespace followup
