#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

// The data module: the one database connection and every dataset of the
// program. Windows read and write the database only through it, with SQL
// text and named parameters (:hykh, :time1, ...). Creating it opens nothing;
// the program body calls connectDatabase() once at start-up.
class TqmsvkrDMForm : public QObject {
    Q_OBJECT
public:
    // Becomes the global qmsvkrDMForm while it lives.
    explicit TqmsvkrDMForm(QObject* parent = nullptr);
    ~TqmsvkrDMForm() override;

    // (Re)opens mainADOC on the file; every dataset is closed first.
    void connectDatabase(const QString& dbFile, const QString& key);
    // Closes every dataset and the connection (exit, backup, restore, compaction).
    void disconnectDatabase();

    // ADODS_list: one column of a select, every row in the order returned;
    // the named column, or the first when none is named.
    QStringList listColumn(const QString& sql, const QString& column = {});

    // ADOQ_change: one statement, closed before its text changes. A null
    // QVariant in params binds Null.
    int execChange(const QString& sql, const QVariantMap& params = {});
    // Opens a select and leaves it open until the next use.
    db::DataSet& openChange(const QString& sql, const QVariantMap& params = {});
    // The same with the parameters written out in the call: set in turn, with
    // no map built (a statement run row by row). A braced list picks these.
    using ParamList = std::initializer_list<std::pair<QString, QVariant>>;
    int execChange(const QString& sql, ParamList params);
    db::DataSet& openChange(const QString& sql, ParamList params);
    // The first column of the first row of a look-up (max, sum, count) as a
    // number; an empty sum or a missing row reads as 0.
    double changeAggregate(const QString& sql, const QVariantMap& params = {});

    // Any dataset of the module by name (fixed ones, ADOQ_change, ADODS_list); null when unknown.
    db::DataSet* dataset(const QString& name) const;
    // The fixed datasets, in declaration order.
    QList<db::DataSet*> fixedDatasets() const { return m_fixed; }

    db::Connection mainADOC;
    db::DataSet* ADOQ_change{};
    db::DataSet* ADODS_list{};

    // [会员信息]
    db::DataSet *ADODS_hyxx{}, *ADOQ_hykhxx{}, *ADOQ_yxhy{}, *ADODS_xfhy{}, *ADODS_txhy{}, *ADODS_listhyxx{},
                *ADODS_jchy{}, *ADODS_dxhy{};
    // [会员交费]
    db::DataSet *ADOQ_hyjftj{}, *ADOQ_hyjfmx{}, *ADOQ_hyhk{}, *ADOQ_tcxftj{}, *ADOQ_tcxftjS{}, *ADOQ_mainhyjf{};
    // [会员余额变动]
    db::DataSet *ADOQ_mainyebd{};
    // [会员积分管理]
    db::DataSet *ADOQ_mainjfgl{}, *ADOQ_jfdhtj{};
    // [会员套餐]
    db::DataSet *ADOQ_hytcxx{}, *ADOQ_listhytcxx{}, *ADOQ_maintcmx{}, *ADOQ_hytckhbhxx{};
    // [会员消费]
    db::DataSet *ADOQ_mainhyxf{}, *ADOQ_gd{}, *ADOQ_hyxfdj{}, *ADOQ_hygzdj{}, *ADOQ_hyxfph{}, *ADOQ_hyxfphX{};
    // [消费明细]
    db::DataSet *ADOQ_mainxfmx{}, *ADOQ_gdmx{}, *ADOQ_xfmxdhlx{}, *ADOQ_xfmxtcxx{}, *ADOQ_xfmxxfdh{},
                *ADOQ_hyxfmx{}, *ADOQ_hygzmx{}, *ADOQ_hlxfhz{}, *ADOQ_hlxfmx{}, *ADOQ_hlxffxlxlb{},
                *ADOQ_hlxffxlx{}, *ADOQ_hlxffxlb{}, *ADOQ_hlxffx{}, *ADOQ_hlxfhzX{}, *ADOQ_cpxfhz{}, *ADOQ_cpxfmx{},
                *ADOQ_cpxffx{}, *ADOQ_cpxffxlb{};
    // [提成明细]
    db::DataSet *ADOQ_ygtchz{}, *ADOQ_ygtchzX{}, *ADOQ_ygtcmx{};
    // [会员照片]
    db::DataSet *ADOQ_hyzp{};
    // [会员护理计划]
    db::DataSet *ADOQ_hyhljh{};
    // [操作人员]
    db::DataSet *ADOQ_findsamery{}, *ADODS_gzry{};
    // [工作人员操作权限]
    db::DataSet *ADOQ_czqx{}, *ADOQ_findgzqx{};
    // [操作权限集合表]
    db::DataSet *ADODS_gzqx{};
    // [系统参数]
    db::DataSet *ADODS_xtcs{};
    // [积分设置]
    db::DataSet *ADODS_jfsz{};
    // [提醒设置]
    db::DataSet *ADODS_txsz{};
    // [短信设置]
    db::DataSet *ADODS_dxsz{};
    // [充值提成设置]
    db::DataSet *ADODS_cztcsz{};
    // [储值卡充值提成设置]
    db::DataSet *ADODS_czkcztcsz{};
    // [套餐续费提成设置]
    db::DataSet *ADODS_tcxftcsz{};
    // [销售提成设置]
    db::DataSet *ADOQ_xstcsz{};
    // [促销设置]
    db::DataSet *ADOQ_cxsz{}, *ADOQ_cxfacx{};
    // [当前时间]
    db::DataSet *ADODS_dqsj{};
    // [服务类别]
    db::DataSet *ADODS_fwlb{};
    // [产品类别]
    db::DataSet *ADODS_cplb{};
    // [单位]
    db::DataSet *ADODS_dw{};
    // [员工类型]
    db::DataSet *ADODS_yglx{};
    // [护理项目]
    db::DataSet *ADODS_hlxm{};
    // [服务项目]
    db::DataSet *ADODS_fwxm{}, *ADOQ_xmbhxx{}, *ADODS_listfwxm{}, *ADODS_fwxmxz{}, *ADODS_xzfwxm{};
    // [产品信息]
    db::DataSet *ADODS_cpxx{}, *ADOQ_cpbhxx{}, *ADOQ_tzzhcp{}, *ADODS_cpjckxx{}, *ADODS_listcpxx{}, *ADODS_xscpxz{},
                *ADODS_jcsp{}, *ADOQ_cptmxx{};
    // [套装产品]
    db::DataSet *ADOQ_tzcpxx{};
    // [套餐信息]
    db::DataSet *ADODS_tcxx{}, *ADOQ_tcbhxx{}, *ADODS_listtcxx{}, *ADODS_xztc{}, *ADOQ_tcmcxx{};
    // [套餐明细]
    db::DataSet *ADOQ_tcbhmx{};
    // [会员卡信息]
    db::DataSet *ADODS_hykxx{}, *ADOQ_hykmcxx{}, *ADODS_listhyk{};
    // [员工信息]
    db::DataSet *ADODS_ygxx{}, *ADOQ_ygbhxx{}, *ADODS_listygxx{}, *ADODS_xzjs{}, *ADOQ_ygxmxx{};
    // [床位信息]
    db::DataSet *ADODS_cwxx{}, *ADOQ_zhxx{}, *ADODS_listcwxx{};
    // [单据汇总]
    db::DataSet *ADOQ_djhzmx{}, *ADOQ_rkdjhz{}, *ADOQ_ckdjhz{}, *ADOQ_rkhzmx{}, *ADOQ_ckhzmx{};
    // [单据明细]
    db::DataSet *ADOQ_djmxdjh{};
    // [库存变动明细]
    db::DataSet *ADODS_kcbdmx{};
    // [预约信息]
    db::DataSet *ADOQ_hyyyxx{}, *ADOQ_jsyyxx{}, *ADOQ_cwyyxx{}, *ADOQ_hyyybhxx{}, *ADOQ_yytx{};
    // [会员回访]
    db::DataSet *ADOQ_hyxfhf{}, *ADOQ_listhyhf{};
    // [会员护理]
    db::DataSet *ADOQ_listhyhl{};
    // [回访信息]
    db::DataSet *ADOQ_hfxx{};
    // [事件提醒]
    db::DataSet *ADOQ_hysjtx{}, *ADODS_listsjtx{};
    // [商品寄存]
    db::DataSet *ADODS_spjc{};
    // [商品取出]
    db::DataSet *ADODS_spqc{};
    // [交班信息]
    db::DataSet *ADOQ_jblscx{};
    // [临时套装产品]
    db::DataSet *ADODS_tmptzcp{};
    // [临时货单]
    db::DataSet *ADODS_tmphd{};
    // [临时新增货单]
    db::DataSet *ADODS_tmpxzhd{};
    // [临时积分设置]
    db::DataSet *ADODS_tmpjfsz{};
    // [临时套餐明细]
    db::DataSet *ADODS_tmptcmx{};
    // [临时提成项目]
    db::DataSet *ADODS_tmptcxm{};
    // [临时销售提成1]
    db::DataSet *ADODS_tmpxstc1{};
    // [临时销售提成2]
    db::DataSet *ADODS_tmpxstc2{};
    // [临时促销设置1]
    db::DataSet *ADODS_tmpcxsz1{};
    // [临时促销设置2]
    db::DataSet *ADODS_tmpcxsz2{};
    // [临时护理计划]
    db::DataSet *ADODS_tmphljh{};
    // [临时套餐续费]
    db::DataSet *ADODS_tmptcxf{};
    // [临时退套餐]
    db::DataSet *ADODS_tmpttc{};
    // [临时预约技师]
    db::DataSet *ADODS_tmpyyjs{};
    // [临时预约床位]
    db::DataSet *ADODS_tmpyycw{};
    // [临时消费服务]
    db::DataSet *ADODS_tmpxffw{};
    // [临时消费产品]
    db::DataSet *ADODS_tmpxfcp{};
    // [临时消费套餐]
    db::DataSet *ADODS_tmpxftc{};
    // [临时员工提成1]
    db::DataSet *ADODS_tmpygtc1{};
    // [临时销售提成3]
    db::DataSet *ADODS_tmpxstc3{};
    // [临时员工提成2]
    db::DataSet *ADOQ_tmpygtcxx{};
    // [临时结账单]
    db::DataSet *ADODS_tmpjzd{};
    // [临时生日提醒]
    db::DataSet *ADODS_tmpsrtx{};
    // [临时到期提醒]
    db::DataSet *ADODS_tmpdqtx{};
    // [临时回访提醒]
    db::DataSet *ADODS_tmphftx{};
    // [临时护理提醒]
    db::DataSet *ADODS_tmphltx{};
    // [临时自定义提醒]
    db::DataSet *ADODS_tmpzdytx{};
    // [会员最近消费]
    db::DataSet *ADODS_hyzjxf{};
    // [临时寄存商品]
    db::DataSet *ADODS_tmpjcsp{};

private:
    QList<db::DataSet*> m_fixed;
    QHash<QString, db::DataSet*> m_byName;
};

extern TqmsvkrDMForm* qmsvkrDMForm;
