/*
 * Creates the program's datasets on one shared connection and opens, checks and closes the
 * database behind them. The constructor walks a table of statements and stores each dataset both
 * in its member and in a map by name, without opening it. Two further datasets have no statement
 * of their own: one serves every execChange, openChange and changeAggregate, the other listColumn,
 * so a result from openChange lasts only until the next change call. Datasets outlive a change of
 * database; their prepared statements must go before the connection closes, which
 * disconnectDatabase and the destructor both see to.
 */
#include "shared/qmsvkrDM.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <utility>

#include "platform/db/dberror.h"

// Set as the last step of the constructor and cleared by the destructor, so it is null before the
// data module exists and after it is gone. Windows reach the datasets through it.
TqmsvkrDMForm* qmsvkrDMForm = nullptr;

namespace {

// One row of the table below: where the dataset's pointer is kept, the name it is found under and
// the statement it starts with. Rows are plain constants, so the table needs no data module to
// exist; the constructor turns each into a live dataset.
struct FixedDataset {
    // A pointer to a data member, not to a dataset. It says which field of the form to fill and
    // gets its meaning only with an object, as in this->*f.member.
    db::DataSet* TqmsvkrDMForm::*member;
    // The spelling of the member, used as the dataset's name and as its key for dataset().
    const char* name;
    // The names given with "as" are the field names that readers of the dataset must use: ADOQ_gd
    // offers [账单号], not [消费单号]. Names after a colon are parameters that need a value before
    // opening. Both :time1 and :time2 are inclusive, so time2 has to carry the end of its day, as
    // "2024-03-31 23:59:59" does; with the bare day, entries made later on the 31st would be left
    // out.
    const char* sql;
};

// The member is written once and used twice, as a member pointer and, through #member, as text, so
// the field and its lookup name cannot differ. Renaming a member therefore also renames its key,
// and a caller of dataset() with the old text gets null. A misspelt member does not compile.
#define FIXED(member, sql) FixedDataset{&TqmsvkrDMForm::member, #member, sql}

// Related statements have to be changed together. ADOQ_hyxfdj and ADOQ_hygzdj divide the bills of
// a period by [挂单]=0 and [挂单]<>0, so no bill is in both; the variants ending in X take one
// parameter more than their sibling. Tables are joined by equality in the where clause, so a line
// whose number has no row in the joined table is missing from lists and sums alike. Profit is
// summed from each line's [总额]-[数量]*[成本价]: 2 pieces sold for 100 at a cost of 30 add 100-2*30=40.
const FixedDataset kFixedDatasets[] = {
    FIXED(ADODS_hyxx, "select * from [会员信息] order by [会员卡号]"),
    FIXED(ADOQ_hykhxx, "select * from [会员信息] where [会员卡号]=:hykh"),
    FIXED(ADOQ_yxhy, "select [会员卡号] as [编号],[会员姓名],[性别],[会员生日],[联系电话],[会员顾问] as [跟踪顾问],[卡内余额] as [意向订金],[备注] from [会员信息] where [会员类型]='意向会员' and [办理时间]>=:time1 and [办理时间]<=:time2 order by [会员卡号]"),
    FIXED(ADODS_xfhy, "select [会员卡号],[会员姓名],[性别],[会员生日],[会员类型],[联系电话],[备注] from [会员信息] where [禁用]=0 order by [会员卡号]"),
    FIXED(ADODS_txhy, "select [会员卡号],[会员姓名],[性别],[会员生日],[会员类型],[联系电话],[备注] from [会员信息] where [禁用]=0 order by [会员卡号]"),
    FIXED(ADODS_listhyxx, "select * from [会员信息] order by [会员卡号]"),
    FIXED(ADODS_jchy, "select [会员卡号],[会员姓名],[性别],[联系电话] from [会员信息] where [禁用]=0 order by [会员卡号]"),
    FIXED(ADODS_dxhy, "select [会员卡号],[会员姓名],[会员类型],[会员生日] as [生日],[已消费金额] as [累计消费],[卡内余额],[积分] as [会员积分],[联系电话] from [会员信息] where [禁用]=0 order by [会员卡号]"),
    FIXED(ADOQ_hyjftj, "select [会员交费].[会员卡号],[会员姓名],[交费日期],[交费类型],[应付金额],[实付金额],[赠送金额],[优惠金额],[实际到账],[欠款金额],[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[经办员工],[操作员],[会员交费].[备注] from [会员交费],[会员信息] where [会员交费].[会员卡号]=[会员信息].[会员卡号] and [交费日期]>=:time1 and [交费日期]<=:time2 order by [交费日期] DESC"),
    FIXED(ADOQ_hyjfmx, "select [会员交费].[会员卡号],[会员姓名],[交费日期],[交费类型],[应付金额],[实付金额],[赠送金额],[优惠金额],[实际到账],[欠款金额],[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[经办员工],[操作员],[会员交费].[备注] from [会员交费],[会员信息] where [会员交费].[会员卡号]=[会员信息].[会员卡号] and [交费日期]>=:time1 and [交费日期]<=:time2 order by [交费日期] DESC"),
    FIXED(ADOQ_hyhk, "select * from [会员交费] where [会员卡号]=:hykh and [欠款金额]<>0 order by [交费日期]"),
    FIXED(ADOQ_tcxftj, "select [会员姓名],round(sum([应付金额]),2) as [交费金额] from [会员交费],[会员信息] where [会员交费].[会员卡号]=[会员信息].[会员卡号] and [交费日期]>=:time1 and [交费日期]<=:time2 and [交费类型]='套餐续费' group by [会员姓名]"),
    FIXED(ADOQ_tcxftjS, "select [会员姓名],round(sum([应付金额]),2) as [交费金额] from [会员交费],[会员信息] where [会员交费].[会员卡号]=[会员信息].[会员卡号] and [会员类型]=:hylx and [交费日期]>=:time1 and [交费日期]<=:time2 and [交费类型]='套餐续费' group by [会员姓名]"),
    FIXED(ADOQ_mainhyjf, "select * from [会员交费] where [会员卡号]=:hykh order by [交费日期] DESC"),
    FIXED(ADOQ_mainyebd, "select * from [会员余额变动] where [会员卡号]=:hykh order by [变动日期] DESC"),
    FIXED(ADOQ_mainjfgl, "select * from [会员积分管理] where [会员卡号]=:hykh order by [变动日期] DESC"),
    FIXED(ADOQ_jfdhtj, "select [会员积分管理].[会员卡号],[会员姓名],[会员类型],[变动日期] as [日期],[积分减少] as [兑换积分],[剩余积分],[操作员],[会员积分管理].[备注] from [会员积分管理],[会员信息] where [会员积分管理].[会员卡号]=[会员信息].[会员卡号] and [变动日期]>=:time1 and [变动日期]<=:time2 and [变动类型]='积分兑换' order by [变动日期]"),
    FIXED(ADOQ_hytcxx, "select [会员套餐].[项目编号],[项目名称],[服务时间(分钟)],[剩余次数],[周期(天)],[会员套餐].[备注] from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh order by [会员套餐].[项目编号]"),
    FIXED(ADOQ_listhytcxx, "select [会员套餐].[项目编号],[项目名称],[所属类别],[剩余次数],[周期(天)],[单价],[会员套餐].[备注] from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh order by [会员套餐].[项目编号]"),
    FIXED(ADOQ_maintcmx, "select [会员套餐].[项目编号],[项目名称],[服务时间(分钟)],[剩余次数],[周期(天)],[会员套餐].[备注] from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh order by [会员套餐].[项目编号]"),
    FIXED(ADOQ_hytckhbhxx, "select * from [会员套餐] where [会员卡号]=:hykh and [项目编号]=:xmbh"),
    FIXED(ADOQ_mainhyxf, "select [消费日期],[消费单号],[应收金额],[实收金额],[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[签单金额],[欠款金额],[所得积分],[操作员],[消费备注] as [备注] from [会员消费] where [会员卡号]=:hykh and [挂单]=0 order by [消费日期] DESC"),
    FIXED(ADOQ_gd, "select [消费单号] as [账单号],[消费日期] as [挂账时间],[会员消费].[会员卡号],[会员姓名],[应收金额] as [消费金额],[操作员],[消费备注] as [备注],[签单金额] from [会员消费],[会员信息] where [会员消费].[会员卡号]=[会员信息].[会员卡号] and [会员消费].[会员卡号]=:hykh and [挂单]<>0 order by [消费日期] DESC"),
    FIXED(ADOQ_hyxfdj, "select [消费单号],[会员消费].[会员卡号],[会员姓名],[联系电话],[消费日期],[优惠前],[优惠金额],[应收金额],[签单金额],[实收金额],[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[欠款金额],[签单人],[所得积分],[操作员],[消费备注] from [会员消费],[会员信息] where [会员消费].[会员卡号]=[会员信息].[会员卡号] and [消费日期]>=:time1 and [消费日期]<=:time2 and [挂单]=0 order by [消费日期]"),
    FIXED(ADOQ_hygzdj, "select [消费单号],[会员消费].[会员卡号],[会员姓名],[联系电话],[实收金额] as [挂账金额],[消费日期],[应收金额],[签单金额],[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[所得积分],[操作员],[消费备注] from [会员消费],[会员信息] where [会员消费].[会员卡号]=[会员信息].[会员卡号] and [消费日期]>=:time1 and [消费日期]<=:time2 and [挂单]<>0 order by [消费日期]"),
    FIXED(ADOQ_hyxfph, "select [会员消费].[会员卡号],[会员姓名],[会员类型],[性别],[联系电话],[积分] as [会员积分],round(sum([应收金额]),2) as [消费金额],count([会员消费].[会员卡号]) as [消费次数] from [会员消费],[会员信息] where [会员消费].[会员卡号]=[会员信息].[会员卡号] and [消费日期]>=:time1 and [消费日期]<=:time2 and [挂单]=0 group by [会员消费].[会员卡号],[会员姓名],[会员类型],[性别],[联系电话],[积分] order by [会员消费].[会员卡号]"),
    FIXED(ADOQ_hyxfphX, "select [会员消费].[会员卡号],[会员姓名],[会员类型],[性别],[联系电话],[积分] as [会员积分],round(sum([应收金额]),2) as [消费金额],count([会员消费].[会员卡号]) as [消费次数] from [会员消费],[会员信息] where [会员消费].[会员卡号]=[会员信息].[会员卡号] and [消费日期]>=:time1 and [消费日期]<=:time2 and [会员类型]=:hylx and [挂单]=0 group by [会员消费].[会员卡号],[会员姓名],[会员类型],[性别],[联系电话],[积分] order by [会员消费].[会员卡号]"),
    FIXED(ADOQ_mainxfmx, "select [消费类型],[项目名称] as [名称],[单价],[数量] as [数量/次数],[总额] as [金额],[积分],[员工] as [服务员工] from [消费明细] where [消费单号]=:xfdh"),
    FIXED(ADOQ_gdmx, "select [项目名称] as [消费项目],[消费类型] as [项目类型],[数量] as [数量/次数],[单价],[总额] as [金额] from [消费明细] where [消费单号]=:xfdh"),
    FIXED(ADOQ_xfmxdhlx, "select * from [消费明细] where [消费单号]=:xfdh and [消费类型]=:xflx order by [项目编号]"),
    FIXED(ADOQ_xfmxtcxx, "select * from [消费明细] where [消费单号]=:xfdh and [消费类型]='套餐消费' and [项目编号]=:xmbh"),
    FIXED(ADOQ_xfmxxfdh, "select * from [消费明细] where [消费单号]=:xfdh order by [项目编号]"),
    FIXED(ADOQ_hyxfmx, "select [消费类型],[项目编号],[项目名称],[会员消费].[会员卡号],[会员姓名],[消费明细].[消费单号],[单价],[数量],[总额] as [金额],[消费明细].[积分] as [所得积分],[员工] as [服务员工编号] from [会员消费] cross join [消费明细],[会员信息] where [消费明细].[消费单号]=[会员消费].[消费单号] and [会员消费].[会员卡号]=[会员信息].[会员卡号] and [消费日期]>=:time1 and [消费日期]<=:time2 and [挂单]=0 order by [会员消费].[消费单号] collate binary,[消费明细].[项目编号]"),
    FIXED(ADOQ_hygzmx, "select * from [消费明细] where [消费单号]=:xfdh order by [项目编号]"),
    FIXED(ADOQ_hlxfhz, "select [消费明细].[项目编号] as [护理编号],[消费明细].[项目名称] as [护理名称],[所属类别] as [护理类别],[服务项目].[单价],sum([数量]) as [销售数量],round(sum([总额]),2) as [销售金额] from [消费明细],[会员消费],[服务项目] where [消费明细].[消费单号]=[会员消费].[消费单号] and [消费明细].[项目编号]=[服务项目].[项目编号] and [消费日期]>=:time1 and [消费日期]<=:time2 and ([消费类型]='护理消费' or [消费类型]='套餐消费') and [挂单]=0 group by [消费明细].[项目编号],[消费明细].[项目名称],[所属类别],[服务项目].[单价] order by [消费明细].[项目编号] "),
    FIXED(ADOQ_hlxfmx, "select [消费类型],[消费明细].[项目编号],[消费明细].[项目名称],[所属类别] as [项目类别],[消费明细].[消费单号],[消费日期] as [消费时间],[会员消费].[会员卡号],[会员姓名],[消费明细].[单价],[数量] as [数量/次数],[总额] as [金额] from [会员消费] cross join [消费明细],[服务项目],[会员信息] where [消费明细].[消费单号]=[会员消费].[消费单号] and [消费明细].[项目编号]=[服务项目].[项目编号] and [会员消费].[会员卡号]=[会员信息].[会员卡号] and [消费日期]>=:time1 and [消费日期]<=:time2 and ([消费类型]='护理消费' or [消费类型]='套餐消费') and [挂单]=0 order by [会员消费].[消费单号] collate binary,[消费明细].[项目编号]"),
    FIXED(ADOQ_hlxffxlxlb, "select [消费明细].[项目名称],round(sum([总额]),2) as [消费金额],sum([数量]) as [消费次数] from [消费明细],[会员消费],[服务项目] where [消费明细].[消费单号]=[会员消费].[消费单号] and [消费明细].[项目编号]=[服务项目].[项目编号] and [消费日期]>=:time1 and [消费日期]<=:time2 and [消费类型]=:xflx and [所属类别]=:sslb and [挂单]=0 group by [消费明细].[项目名称]"),
    FIXED(ADOQ_hlxffxlx, "select [消费明细].[项目名称],round(sum([总额]),2) as [消费金额],sum([数量]) as [消费次数] from [消费明细],[会员消费],[服务项目] where [消费明细].[消费单号]=[会员消费].[消费单号] and [消费明细].[项目编号]=[服务项目].[项目编号] and [消费日期]>=:time1 and [消费日期]<=:time2 and [消费类型]=:xflx and [挂单]=0 group by [消费明细].[项目名称]"),
    FIXED(ADOQ_hlxffxlb, "select [消费明细].[项目名称],round(sum([总额]),2) as [消费金额],sum([数量]) as [消费次数] from [消费明细],[会员消费],[服务项目] where [消费明细].[消费单号]=[会员消费].[消费单号] and [消费明细].[项目编号]=[服务项目].[项目编号] and [消费日期]>=:time1 and [消费日期]<=:time2 and ([消费类型]='护理消费' or [消费类型]='套餐消费') and [所属类别]=:sslb and [挂单]=0 group by [消费明细].[项目名称]"),
    FIXED(ADOQ_hlxffx, "select [消费明细].[项目名称],round(sum([总额]),2) as [消费金额],sum([数量]) as [消费次数] from [消费明细],[会员消费],[服务项目] where [消费明细].[消费单号]=[会员消费].[消费单号] and [消费明细].[项目编号]=[服务项目].[项目编号] and [消费日期]>=:time1 and [消费日期]<=:time2 and ([消费类型]='护理消费' or [消费类型]='套餐消费') and [挂单]=0 group by [消费明细].[项目名称]"),
    FIXED(ADOQ_hlxfhzX, "select [消费明细].[项目编号] as [护理编号],[消费明细].[项目名称] as [护理名称],[所属类别] as [护理类别],[服务项目].[单价],sum([数量]) as [销售数量],round(sum([总额]),2) as [销售金额] from [消费明细],[会员消费],[服务项目] where [消费明细].[消费单号]=[会员消费].[消费单号] and [消费明细].[项目编号]=[服务项目].[项目编号] and [消费日期]>=:time1 and [消费日期]<=:time2 and [消费类型]=:xflx and [挂单]=0 group by [消费明细].[项目编号],[消费明细].[项目名称],[所属类别],[服务项目].[单价] order by [消费明细].[项目编号]"),
    FIXED(ADOQ_cpxfhz, "select [消费明细].[项目编号] as [产品编号],[消费明细].[项目名称] as [产品名称],[类别] as [产品类别],[成本价],sum([数量]) as [销售数量],round(sum([总额]),2) as [销售金额],round(sum([总额]-[数量]*[成本价]),2) as [利润] from [消费明细],[会员消费],[产品信息] where [消费明细].[消费单号]=[会员消费].[消费单号] and [消费明细].[项目编号]=[产品信息].[产品编号] and [消费日期]>=:time1 and [消费日期]<=:time2 and [消费类型]='产品消费' and [挂单]=0 group by [消费明细].[项目编号],[消费明细].[项目名称],[类别],[成本价] order by [消费明细].[项目编号]"),
    // The bills of the period lead: left to itself the planner walks every line
    // in bill-number order to spare the sort, whatever the period.
    FIXED(ADOQ_cpxfmx, "select [消费明细].[项目编号] as [产品编号],[消费明细].[项目名称] as [产品名称],[类别] as [产品类别],[消费明细].[消费单号],[消费日期] as [消费时间],[会员消费].[会员卡号],[会员姓名],[单价],[数量],[总额] as [金额] from [会员消费] cross join [消费明细],[产品信息],[会员信息] where [消费明细].[消费单号]=[会员消费].[消费单号] and [消费明细].[项目编号]=[产品信息].[产品编号] and [会员消费].[会员卡号]=[会员信息].[会员卡号] and [消费日期]>=:time1 and [消费日期]<=:time2 and [消费类型]='产品消费' and [挂单]=0 order by [会员消费].[消费单号] collate binary,[消费明细].[项目编号]"),
    FIXED(ADOQ_cpxffx, "select [项目名称],sum([数量]) as [消费数量],round(sum([总额]),2) as [消费金额],round(sum([总额]-[数量]*[成本价]),2) as [利润] from [消费明细],[会员消费],[产品信息] where [消费明细].[消费单号]=[会员消费].[消费单号] and [消费明细].[项目编号]=[产品信息].[产品编号] and [消费日期]>=:time1 and [消费日期]<=:time2 and [消费类型]='产品消费' and [挂单]=0 group by [项目名称]"),
    FIXED(ADOQ_cpxffxlb, "select [项目名称],sum([数量]) as [消费数量],round(sum([总额]),2) as [消费金额],round(sum([总额]-[数量]*[成本价]),2) as [利润] from [消费明细],[会员消费],[产品信息] where [消费明细].[消费单号]=[会员消费].[消费单号] and [消费明细].[项目编号]=[产品信息].[产品编号] and [消费日期]>=:time1 and [消费日期]<=:time2 and [类别]=:lb and [消费类型]='产品消费' and [挂单]=0 group by [项目名称]"),
    // The commission summary is summed per employee row first, each row seeking
    // its entries of the period in [ix_提成明细_员工编号_日期] (no sort of the
    // entries), then the few sums are grouped by number, name and type.
    FIXED(ADOQ_ygtchz, "select [员工编号],[员工姓名],[员工类型],round(sum([业绩]),2) as [业绩],round(sum([提成金额]),2) as [提成金额] from (select [提成明细].[员工编号],[员工姓名],[员工类型],round(sum([业绩]),2) as [业绩],round(sum([提成金额]),2) as [提成金额] from [员工信息] cross join [提成明细] where [提成明细].[员工编号]=[员工信息].[员工编号] and [日期]>=:time1 and [日期]<=:time2 group by [员工信息].rowid) group by [员工编号],[员工姓名],[员工类型] order by [员工编号]"),
    FIXED(ADOQ_ygtchzX, "select [员工编号],[员工姓名],[员工类型],round(sum([业绩]),2) as [业绩],round(sum([提成金额]),2) as [提成金额] from (select [提成明细].[员工编号],[员工姓名],[员工类型],round(sum([业绩]),2) as [业绩],round(sum([提成金额]),2) as [提成金额] from [员工信息] cross join [提成明细] where [提成明细].[员工编号]=[员工信息].[员工编号] and [日期]>=:time1 and [日期]<=:time2 and [提成类型]=:tclx group by [员工信息].rowid) group by [员工编号],[员工姓名],[员工类型] order by [员工编号]"),
    FIXED(ADOQ_ygtcmx, "select [提成明细].[员工编号],[员工姓名],[日期],[提成类型],[项目编号],[项目名称],[业绩],[次数/数量],[提成方式],[点单方式],[提成金额],[操作员],[说明] from [提成明细],[员工信息] where [提成明细].[员工编号]=[员工信息].[员工编号] and [日期]>=:time1 and [日期]<=:time2 order by [日期]"),
    FIXED(ADOQ_hyzp, "select * from [会员照片] where [会员卡号]=:hykh order by [序号]"),
    FIXED(ADOQ_hyhljh, "select * from [会员护理计划] where [会员卡号]=:hykh"),
    FIXED(ADOQ_findsamery, "select * from [操作人员] where [操作人员]=:czry"),
    FIXED(ADODS_gzry, "select * from [操作人员] where [操作人员]<>'超级用户'"),
    FIXED(ADOQ_czqx, "select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry"),
    FIXED(ADOQ_findgzqx, "select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc"),
    FIXED(ADODS_gzqx, "select * from [操作权限集合表]"),
    FIXED(ADODS_xtcs, "select * from [系统参数]"),
    FIXED(ADODS_jfsz, "select * from [积分设置]"),
    FIXED(ADODS_txsz, "select * from [提醒设置]"),
    FIXED(ADODS_dxsz, "select * from [短信设置]"),
    FIXED(ADODS_cztcsz, "select * from [充值提成设置]"),
    FIXED(ADODS_czkcztcsz, "select * from [储值卡充值提成设置]"),
    FIXED(ADODS_tcxftcsz, "select * from [套餐续费提成设置]"),
    FIXED(ADOQ_xstcsz, "select * from [销售提成设置] where [类别]=:lb and [编号]=:bh and [员工类型]=:yglx"),
    FIXED(ADOQ_cxsz, "select * from [促销设置] where [类别]=:lb and [编号]=:bh and [会员类型]=:hylx"),
    FIXED(ADOQ_cxfacx, "select [日期],[编号],[名称],[促销时间],[促销方案] from [促销设置] where [日期]>=:time1 and [日期]<=:time2 group by [日期],[编号],[名称],[促销时间],[促销方案] order by [日期]"),
    FIXED(ADODS_dqsj, "select * from [当前时间]"),
    FIXED(ADODS_fwlb, "select * from [服务类别]"),
    FIXED(ADODS_cplb, "select * from [产品类别]"),
    FIXED(ADODS_dw, "select * from [单位]"),
    FIXED(ADODS_yglx, "select * from [员工类型]"),
    FIXED(ADODS_hlxm, "select * from [护理项目]"),
    FIXED(ADODS_fwxm, "select * from [服务项目] order by [项目编号]"),
    FIXED(ADOQ_xmbhxx, "select * from [服务项目] where [项目编号]=:xmbh"),
    FIXED(ADODS_listfwxm, "select * from [服务项目] order by [项目编号]"),
    FIXED(ADODS_fwxmxz, "select [项目编号],[项目名称],[所属类别],[单价],[服务时间(分钟)],[几天护理一次] as [周期(天)],[启用积分],[积分],[几天后回访],[底价] from [服务项目] where [禁用]=0 order by [项目编号]"),
    FIXED(ADODS_xzfwxm, "select [项目编号],[项目名称],[服务时间(分钟)],[几天护理一次] as [周期(天)],[备注] from [服务项目] where [禁用]=0 order by [项目编号]"),
    FIXED(ADODS_cpxx, "select * from [产品信息] order by [产品编号]"),
    FIXED(ADOQ_cpbhxx, "select * from [产品信息] where [产品编号]=:cpbh"),
    FIXED(ADOQ_tzzhcp, "select [产品编号],[产品名称],[类别],[条码],[单位],[规格],[进价],[售价],[备注] from [产品信息] where [产品编号]<>:cpbh order by [产品编号]"),
    FIXED(ADODS_cpjckxx, "select [产品编号],[产品名称],[进价],[单位],[规格],[库存数量] as [库存] from [产品信息] where [套装组合]=0 and [禁用]=0 order by [产品编号]"),
    FIXED(ADODS_listcpxx, "select * from [产品信息] order by [产品编号]"),
    FIXED(ADODS_xscpxz, "select [产品编号],[产品名称],[单位],[规格],[售价],[库存数量],[套装组合],[启用积分],[积分],[底价] from [产品信息] where [禁用]=0 order by [产品编号]"),
    FIXED(ADODS_jcsp, "select [产品编号],[产品名称],[单位] from [产品信息] where [禁用]=0 order by [产品编号]"),
    FIXED(ADOQ_cptmxx, "select * from [产品信息] where [条码]=:tm"),
    FIXED(ADOQ_tzcpxx, "select * from [套装产品] where [套装编号]=:tzbh order by [产品编号]"),
    FIXED(ADODS_tcxx, "select * from [套餐信息] order by [套餐编号]"),
    FIXED(ADOQ_tcbhxx, "select * from [套餐信息] where [套餐编号]=:tcbh"),
    FIXED(ADODS_listtcxx, "select * from [套餐信息] order by [套餐编号]"),
    FIXED(ADODS_xztc, "select * from [套餐信息] where [禁用]=0 order by [套餐编号]"),
    FIXED(ADOQ_tcmcxx, "select * from [套餐信息] where [套餐名称]=:tcmc"),
    FIXED(ADOQ_tcbhmx, "select [套餐明细].[项目编号],[项目名称],[所属类别],[原价],[服务次数],[优惠价],[合计],[周期],[套餐明细].[备注] from [套餐明细],[服务项目] where [套餐明细].[项目编号]=[服务项目].[项目编号] and [套餐编号]=:tcbh order by [套餐明细].[项目编号]"),
    FIXED(ADODS_hykxx, "select * from [会员卡信息]"),
    FIXED(ADOQ_hykmcxx, "select * from [会员卡信息] where [会员卡名称]=:hykmc"),
    FIXED(ADODS_listhyk, "select * from [会员卡信息]"),
    FIXED(ADODS_ygxx, "select * from [员工信息] order by [员工编号]"),
    FIXED(ADOQ_ygbhxx, "select * from [员工信息] where [员工编号]=:ygbh"),
    FIXED(ADODS_listygxx, "select * from [员工信息] order by [员工编号]"),
    FIXED(ADODS_xzjs, "select [员工编号] as [技师编号],[员工姓名] as [技师姓名],[员工类型] as [技师类型] from [员工信息] where [禁用]=0 order by [员工编号]"),
    FIXED(ADOQ_ygxmxx, "select * from [员工信息] where [员工姓名]=:ygxm"),
    FIXED(ADODS_cwxx, "select * from [床位信息] order by [座号]"),
    FIXED(ADOQ_zhxx, "select * from [床位信息] where [座号]=:zh"),
    FIXED(ADODS_listcwxx, "select * from [床位信息] order by [座号]"),
    FIXED(ADOQ_djhzmx, "select [日期],[出入类型],[业务类型],[产品编号],[产品名称],[单位],[规格],[数量],[变动前库存],[单据明细].[备注] from [单据汇总],[单据明细] where [单据汇总].[单据号]=[单据明细].[单据号] and [日期]>=:time1 and [日期]<=:time2 order by [日期],[产品编号]"),
    FIXED(ADOQ_rkdjhz, "select [单据号] as [入库单号],[日期],[应付金额],[实付金额],[出入类型] as [入库类型],[操作员],[备注] from [单据汇总] where [日期]>=:time1 and [日期]<=:time2 and [业务类型]='产品入库' order by [日期]"),
    FIXED(ADOQ_ckdjhz, "select [单据号] as [出库单号],[日期],[应付金额],[实付金额],[出入类型] as [出库类型],[操作员],[备注] from [单据汇总] where [日期]>=:time1 and [日期]<=:time2 and [业务类型]='产品出库' order by [日期]"),
    FIXED(ADOQ_rkhzmx, "select [日期] as [入库日期],[单据明细].[单据号],[产品编号],[产品名称],[单位],[出入类型] as [入库类型],[单价] as [入库单价],[数量] as [入库数量],[金额],[单据明细].[备注] from [单据汇总],[单据明细] where [单据汇总].[单据号]=[单据明细].[单据号] and [业务类型]='产品入库' and [日期]>=:time1 and [日期]<=:time2 order by [日期],[产品编号]"),
    FIXED(ADOQ_ckhzmx, "select [日期] as [出库日期],[单据明细].[单据号],[产品编号],[产品名称],[单位],[出入类型] as [出库类型],[单价] as [出库单价],[数量] as [出库数量],[金额],[单据明细].[备注] from [单据汇总],[单据明细] where [单据汇总].[单据号]=[单据明细].[单据号] and [业务类型]='产品出库' and [日期]>=:time1 and [日期]<=:time2 order by [日期],[产品编号]"),
    FIXED(ADOQ_djmxdjh, "select * from [单据明细] where [单据号]=:djh order by [产品编号]"),
    FIXED(ADODS_kcbdmx, "select * from [库存变动明细]"),
    FIXED(ADOQ_hyyyxx, "select [预约信息].[编号],[预约时间],[项目名称] as [预约项目],[员工姓名] as [预约技师],[预约床位],[预约说明],[预约信息].[备注] from [预约信息],[员工信息],[服务项目] where [预约信息].[技师编号]=[员工信息].[员工编号] and [预约信息].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh order by [预约时间]"),
    // A board row counts an appointment when any part of it falls into the window;
    // a window of one moment counts those running at that moment.
    FIXED(ADOQ_jsyyxx, "select * from [预约信息] where [预约日期]=:yyrq and ([开始时间]<:jssj or [开始时间]=:kssj) and [结束时间]>:kssj and [技师编号]=:jsbh order by [开始时间]"),
    FIXED(ADOQ_cwyyxx, "select * from [预约信息] where [预约日期]=:yyrq and ([开始时间]<:jssj or [开始时间]=:kssj) and [结束时间]>:kssj and [预约床位]=:yycw order by [开始时间]"),
    FIXED(ADOQ_hyyybhxx, "select * from [预约信息] where [编号]=:bh"),
    FIXED(ADOQ_yytx, "select [预约信息].[编号],[预约信息].[会员卡号] as [卡号],[会员姓名] as [姓名],[联系电话] as [电话],[员工姓名] as [技师],[预约床位] as [床位],[预约时间] from [预约信息],[会员信息],[员工信息] where [预约信息].[会员卡号]=[会员信息].[会员卡号] and [预约信息].[技师编号]=[员工信息].[员工编号] and [预约日期1]>=:time1 and [预约日期1]<=:time2 order by [预约信息].[会员卡号] "),
    FIXED(ADOQ_hyxfhf, "select [会员回访].[编号],[会员回访].[会员卡号],[会员姓名],[联系电话],[项目名称] as [服务项目],[哪天做的],[回访日期],[回访描述],[回访员工] from [会员回访],[会员信息],[服务项目] where [会员回访].[会员卡号]=[会员信息].[会员卡号] and [会员回访].[项目编号]=[服务项目].[项目编号] and [哪天做的]>=:time1 and [哪天做的]<=:time2 order by [哪天做的]"),
    FIXED(ADOQ_listhyhf, "select [会员回访].[编号],[会员回访].[会员卡号],[会员姓名],[联系电话],[标准回访日期],[项目名称] from [会员回访],[会员信息],[服务项目] where [会员回访].[会员卡号]=[会员信息].[会员卡号] and [会员回访].[项目编号]=[服务项目].[项目编号] and [标准回访日期]>=:time1 and [标准回访日期]<=:time2 order by [标准回访日期]"),
    FIXED(ADOQ_listhyhl, "select [会员护理].[编号],[会员护理].[会员卡号],[会员姓名],[联系电话],[标准护理日期],[项目名称] from [会员护理],[会员信息],[服务项目] where [会员护理].[会员卡号]=[会员信息].[会员卡号] and [会员护理].[项目编号]=[服务项目].[项目编号] and [标准护理日期]>=:time1 and [标准护理日期]<=:time2 order by [标准护理日期]"),
    FIXED(ADOQ_hfxx, "select [回访信息].[编号],[回访信息].[会员卡号],[会员姓名],[联系电话],[回访日期],[回访描述],[回访员工] from [回访信息],[会员信息] where [回访信息].[会员卡号]=[会员信息].[会员卡号] and [回访日期]>=:time1 and [回访日期]<=:time2 order by [回访日期]"),
    FIXED(ADOQ_hysjtx, "select * from [事件提醒] where [会员卡号]=:hykh order by [编号] DESC"),
    FIXED(ADODS_listsjtx, "select [事件提醒].[编号],[事件提醒].[会员卡号],[会员姓名],[联系电话],[提醒类型],[提醒时间],[提醒内容] from [事件提醒],[会员信息] where [事件提醒].[会员卡号]=[会员信息].[会员卡号] order by [事件提醒].[编号]"),
    FIXED(ADODS_spjc, "select * from [商品寄存] order by [寄存单号]"),
    FIXED(ADODS_spqc, "select * from [商品取出] order by [取出时间]"),
    FIXED(ADOQ_jblscx, "select * from [交班信息] where [开始时间]>=:time1 and [开始时间]<=:time2 order by [开始时间]"),
    FIXED(ADODS_tmptzcp, "select * from [临时套装产品]"),
    FIXED(ADODS_tmphd, "select * from [临时货单]"),
    FIXED(ADODS_tmpxzhd, "select * from [临时新增货单]"),
    FIXED(ADODS_tmpjfsz, "select * from [临时积分设置]"),
    FIXED(ADODS_tmptcmx, "select * from [临时套餐明细]"),
    FIXED(ADODS_tmptcxm, "select * from [临时提成项目]"),
    FIXED(ADODS_tmpxstc1, "select * from [临时销售提成1]"),
    FIXED(ADODS_tmpxstc2, "select * from [临时销售提成2]"),
    FIXED(ADODS_tmpcxsz1, "select * from [临时促销设置1]"),
    FIXED(ADODS_tmpcxsz2, "select * from [临时促销设置2]"),
    FIXED(ADODS_tmphljh, "select * from [临时护理计划]"),
    FIXED(ADODS_tmptcxf, "select * from [临时套餐续费]"),
    FIXED(ADODS_tmpttc, "select * from [临时退套餐]"),
    FIXED(ADODS_tmpyyjs, "select * from [临时预约技师]"),
    FIXED(ADODS_tmpyycw, "select * from [临时预约床位]"),
    FIXED(ADODS_tmpxffw, "select * from [临时消费服务]"),
    FIXED(ADODS_tmpxfcp, "select * from [临时消费产品]"),
    FIXED(ADODS_tmpxftc, "select * from [临时消费套餐]"),
    FIXED(ADODS_tmpygtc1, "select * from [临时员工提成1]"),
    FIXED(ADODS_tmpxstc3, "select * from [临时销售提成3]"),
    FIXED(ADOQ_tmpygtcxx, "select * from [临时员工提成2] where [类别]=:lb and [编号]=:bh order by [员工编号]"),
    FIXED(ADODS_tmpjzd, "select * from [临时结账单]"),
    FIXED(ADODS_tmpsrtx, "select * from [临时生日提醒]"),
    FIXED(ADODS_tmpdqtx, "select * from [临时到期提醒]"),
    FIXED(ADODS_tmphftx, "select * from [临时回访提醒]"),
    FIXED(ADODS_tmphltx, "select * from [临时护理提醒]"),
    FIXED(ADODS_tmpzdytx, "select * from [临时自定义提醒]"),
    FIXED(ADODS_hyzjxf, "select * from [会员最近消费]"),
    FIXED(ADODS_tmpjcsp, "select * from [临时寄存商品]"),
};

#undef FIXED

// Binds from a map: each name occurs once, and values are set in the order of the names, not in
// the order the caller wrote them. An empty map sets nothing, which suits a statement without
// parameters.
void bindAll(db::DataSet& ds, const QVariantMap& params) {
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        ds.setParam(it.key(), it.value());
}

// The same for a list of name and value pairs, taken in the order written. The two overloads are
// what lets the changeWith template serve both kinds of caller with one body.
void bindAll(db::DataSet& ds, TqmsvkrDMForm::ParamList params) {
    for (const auto& [name, value] : params)
        ds.setParam(name, value);
}

// The change query closed, over the statement, with its parameters set.
template <class Params>
db::DataSet& changeWith(db::DataSet& q, const QString& sql, const Params& params) {
    // Rows that an earlier openChange handed out end here, because all change calls share this one
    // dataset. Whoever still needs them must copy them before the next call.
    q.close();
    q.setSql(sql);
    // Values are bound after the text is set, so that they meet the parameters of the new
    // statement and not those of the previous one.
    bindAll(q, params);
    // The statement has neither run nor been opened yet. The caller decides: execChange runs it,
    // openChange opens it for its rows.
    return q;
}

// Two of these indexes depend on the exact wording of the statements. SQLite uses the partial one
// on [挂单]<>0 only where a statement asks for that very condition, as ADOQ_gd and ADOQ_hygzdj do.
// The one with COLLATE BINARY can supply the order only to statements that sort by the bill number
// "collate binary", as ADOQ_hyxfmx does. The one on [提成明细] also holds the type and both amounts,
// so the commission summaries need not visit the table itself.
void addStatementIndexes(db::Connection& conn) {
    // Indexes that statements of the data module count on, also in a database
    // installed before they were in the schema (schema/schema.sql holds the same
    // lines). Present, each costs a look at the schema; missing, it is built
    // once. Without them the statements give the same rows, only slower, so a
    // file that cannot take them (read-only) still opens.
    static const char* const kIndexes[] = {
        "CREATE INDEX IF NOT EXISTS [ix_会员交费_会员卡号_交费日期] ON [会员交费] ([会员卡号], [交费日期]);",
        "CREATE INDEX IF NOT EXISTS [ix_会员积分管理_变动类型_变动日期] ON [会员积分管理] ([变动类型], [变动日期]);",
        "CREATE INDEX IF NOT EXISTS [ix_会员消费_会员卡号_消费日期] ON [会员消费] ([会员卡号], [消费日期]);",
        "CREATE INDEX IF NOT EXISTS [ix_会员消费_挂单_消费日期] ON [会员消费] ([消费日期]) WHERE [挂单]<>0;",
        "CREATE INDEX IF NOT EXISTS [ix_会员消费_消费单号_消费日期] ON [会员消费] ([消费单号] COLLATE BINARY, [消费日期], [挂单], [会员卡号]);",
        "CREATE INDEX IF NOT EXISTS [ix_提成明细_员工编号_日期] ON [提成明细] ([员工编号], [日期], [提成类型], [业绩], [提成金额]);",
    };
    // Each index is tried on its own, so one that cannot be built does not keep the following ones
    // from being built. Only db::Error is swallowed; anything else still reaches the caller of
    // connectDatabase.
    for (const char* sql : kIndexes) {
        try {
            // The table and column names are Chinese, so the text has to be read as UTF-8.
            conn.execScript(QString::fromUtf8(sql));
        } catch (const db::Error&) {
        }
    }
}

} // namespace

// Makes the datasets while the connection is still closed: they only take its address and their
// text. connectDatabase must have succeeded before one of them is opened. The object name matches
// the global's, and the datasets get this form as their parent.
TqmsvkrDMForm::TqmsvkrDMForm(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("qmsvkrDMForm"));
    // Registers each dataset under its name, and that name must be unique. A second insert under
    // the same name would replace the first entry, and the replaced dataset would then be passed
    // over by disconnectDatabase and keep its statement while the connection closes.
    auto make = [this](const QString& name, const QString& sql) {
        auto* ds = new db::DataSet(&mainADOC, name, sql, this);
        m_byName.insert(name, ds);
        return ds;
    };
    // These two start with an empty text and are given one at each use. They are in the map, so
    // disconnecting reaches them too, but not in m_fixed, which holds just the datasets whose
    // statement comes from the table.
    ADOQ_change = make(QStringLiteral("ADOQ_change"), QString());
    ADODS_list = make(QStringLiteral("ADODS_list"), QString());
    for (const FixedDataset& f : kFixedDatasets) {
        // The name is a C++ identifier in plain ASCII, so Latin-1 is enough for it; the statement
        // holds Chinese names and needs UTF-8.
        db::DataSet* ds = make(QString::fromLatin1(f.name), QString::fromUtf8(f.sql));
        // Fills the field that the row points to. A member declared in the class but absent from
        // the table is not set by this loop.
        this->*f.member = ds;
        // Kept in table order, which the map by name does not promise.
        m_fixed.append(ds);
    }
    // The rights grid keeps its edits until the rights window saves them.
    ADOQ_czqx->setBatchUpdates(true);
    // Published last, so that code going through the global finds all members filled.
    qmsvkrDMForm = this;
}

// Deletes the datasets here instead of leaving them to QObject: child objects are deleted only in
// the base destructor, after members such as mainADOC are already gone. A dataset deleted early
// takes itself off its parent's list, so it is not deleted twice.
TqmsvkrDMForm::~TqmsvkrDMForm() {
    // Statements go before the connection that owns them.
    qDeleteAll(m_byName);
    // qDeleteAll deletes the objects but leaves their pointers in the map. Both containers are
    // emptied so that nothing finds a deleted dataset through them during the rest of the
    // destruction.
    m_byName.clear();
    m_fixed.clear();
    mainADOC.close();
    // Cleared only when it still points to this object; a data module made later has put its own
    // address there, and that one must stay.
    if (qmsvkrDMForm == this)
        qmsvkrDMForm = nullptr;
}

// Only the statements and the connection go; the dataset objects remain with their texts. Pointers
// that windows hold stay valid, and after the next connectDatabase the same datasets can be opened
// on the new file.
void TqmsvkrDMForm::disconnectDatabase() {
    // Setting the text again closes a dataset and drops its prepared statement
    // while the connection that made it is still open.
    for (db::DataSet* ds : std::as_const(m_byName))
        ds->setSql(ds->sql());
    // Closed after the loop, when no dataset of the map holds a statement on the connection any
    // longer.
    mainADOC.close();
}

// Moves the data module to another file in a fixed order: let go of the old one, open, check, then
// add indexes. The old database is released first, so after a failure there is no connection to
// fall back on and the caller has to connect again. Errors from opening the file pass through
// unchanged; a file that opens but lacks the expected tables is reported with a db::Error of its
// own.
void TqmsvkrDMForm::connectDatabase(const QString& dbFile, const QString& key) {
    disconnectDatabase();
    mainADOC.open(dbFile, key);
    // Any file opens with a key, a zero-length one as an empty database: the
    // program's own tables tell its database from other files.
    int found = 0;
    {
        // A local dataset in a block of its own: it is destroyed at the closing brace, so its
        // statement is gone before the connection may be closed below. It is not entered in the
        // map, so disconnectDatabase does not know it and could not release it.
        db::DataSet tables(&mainADOC, QStringLiteral("schemaCheck"),
                           QStringLiteral("select count(*) from sqlite_master where type='table' and name in "
                                          "('操作人员','工作人员操作权限','会员信息','系统参数')"));
        tables.open();
        // count(*) always returns exactly one row, so the first column can be read without testing
        // for an empty result. An empty database gives 0.
        found = int(tables.asInt(0));
    }
    // Table names are unique in a database, so the count reaches 4 only when all four are there. A
    // file with three of them gives 3 and is refused, and a view of the same name does not count,
    // because of type='table'.
    if (found != 4) {
        // Closed before throwing, so that a rejected file does not stay open behind the error
        // message.
        mainADOC.close();
        // The full path is shown because a relative name would not tell the user which folder was
        // searched.
        throw db::Error(QStringLiteral("无法打开数据库文件：%1（这个文件不是本系统的数据库）")
                            .arg(QFileInfo(dbFile).absoluteFilePath()));
    }
    // Comes after the check on purpose: creating indexes writes to the file, and a file that is
    // not this program's database must not be changed.
    addStatementIndexes(mainADOC);
}

// Reads one column of any query into a list of texts, in the order of the rows and with duplicates
// kept; distinct values or sorting have to be asked for in the statement. An empty column name
// takes the first column, so "select [单位] from [单位]" needs no second argument. The shared list
// dataset is closed again on return, so nothing stays open between calls.
QStringList TqmsvkrDMForm::listColumn(const QString& sql, const QString& column) {
    ADODS_list->setSql(sql);
    ADODS_list->open();
    // Set up right after the opening, so the dataset is closed on every way out, also when the
    // column name is unknown and fieldIndexOrThrow throws.
    const auto closeList = qScopeGuard([this] { ADODS_list->close(); });
    // The name is resolved once, ahead of the loop, so an unknown column is reported even when the
    // query has no rows.
    const int col = column.isEmpty() ? 0 : ADODS_list->fieldIndexOrThrow(column);
    QStringList out;
    // Without rows eof holds at once, and the result is an empty list.
    for (ADODS_list->first(); !ADODS_list->eof(); ADODS_list->next())
        out << ADODS_list->asString(col);
    return out;
}

// For statements that return no rows, such as an update or a delete. The result is the number exec
// reports, and a failure leaves as the exception exec throws, since nothing is caught here.
int TqmsvkrDMForm::execChange(const QString& sql, const QVariantMap& params) {
    return changeWith(*ADOQ_change, sql, params).exec();
}

// The reference is to ADOQ_change itself, not to a result of the caller's own. A loop over its
// rows must not call execChange, openChange or changeAggregate inside, because each of them closes
// the dataset and replaces its statement.
db::DataSet& TqmsvkrDMForm::openChange(const QString& sql, const QVariantMap& params) {
    db::DataSet& q = changeWith(*ADOQ_change, sql, params);
    q.open();
    return q;
}

// Same path as the map version, for callers that write the pairs in place.
int TqmsvkrDMForm::execChange(const QString& sql, ParamList params) {
    return changeWith(*ADOQ_change, sql, params).exec();
}

// The returned rows end with the next change call here too, whichever overload makes it.
db::DataSet& TqmsvkrDMForm::openChange(const QString& sql, ParamList params) {
    db::DataSet& q = changeWith(*ADOQ_change, sql, params);
    q.open();
    return q;
}

// Reads the single value of a sum, count or similar, and turns every kind of nothing into 0. In
// SQL a sum over no rows still returns one row holding null, which becomes 0.0 below; a grouped
// query without matches returns no row at all and is caught by the isEmpty test. The caller cannot
// tell such a 0 from a real one. The dataset stays open on the result, and rows from an earlier
// openChange are lost.
double TqmsvkrDMForm::changeAggregate(const QString& sql, const QVariantMap& params) {
    db::DataSet& q = openChange(sql, params);
    if (q.isEmpty() || q.fieldCount() == 0)
        return 0.0;
    // Only the first column of the current row, the first after opening, is looked at; further
    // columns or rows are ignored.
    const QVariant v = q.value(0);
    return v.isNull() ? 0.0 : v.toDouble();
}

// Finds a dataset by the exact spelling of its member, including "ADOQ_change" and "ADODS_list".
// An unknown name gives null, so the caller has to test the result. The form keeps ownership.
db::DataSet* TqmsvkrDMForm::dataset(const QString& name) const { return m_byName.value(name, nullptr); }
