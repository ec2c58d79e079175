// The installed database: every table and column in order and type, the rows
// an installation must hold, the password helper and the installer itself.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <sodium.h>
#include <sqlcipher/sqlite3.h>

#include <memory>

#include "app/install.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/security/passwords.h"
#include "testsupport.h"

namespace {

// Every table in creation order. Types: A AutoNumber key, T text, L long
// text, D double, I integer, B yes/no, DT date-time.
const char* const kExpectedSchema = R"(
会员信息: 编号 A, 会员卡号 T, 会员姓名 T, 性别 T, 会员类型 T, 卡内余额 D, 已消费金额 D, 积分 I, 身高(cm) I, 体重(kg) D, 年龄 I, 会员生日 T, 永久会员 B, 到期日期 T, 售价 D, 禁用 B, 联系电话 T, 地址 T, 办理时间 DT, 备注 T, 套餐编号 T, 皮肤状况 L, 减肥情况 L, 会员密码 T, 会员顾问 T, 信息来源 T, 腰围开始 D, 腰围结束 D, 腹围开始 D, 腹围结束 D, 臂围左开始 D, 臂围左结束 D, 臂围右开始 D, 臂围右结束 D, 臀围开始 D, 臀围结束 D, 腿围左开始 D, 腿围左结束 D, 腿围右开始 D, 腿围右结束 D, 余额累计 D, 累计交费 D, 最后一次消费时间 DT
会员交费: 会员卡号 T, 交费日期 DT, 交费类型 T, 应付金额 D, 实付金额 D, 赠送金额 D, 优惠金额 D, 实际到账 D, 欠款金额 D, 现金 D, 信用卡 D, 代金券 D, 储值卡 D, 经办员工 T, 操作员 T, 备注 T, 支付宝 D, 微信 D
会员余额变动: 会员卡号 T, 变动日期 DT, 变动类型 T, 项目名称 T, 余额增加 D, 余额减少 D, 次数增加 I, 次数减少 I, 当时卡内余额 D, 当时剩余次数 I, 操作员 T, 备注 T
会员积分管理: 会员卡号 T, 变动日期 DT, 变动类型 T, 积分增加 I, 积分减少 I, 剩余积分 I, 操作员 T, 备注 T
会员套餐: 会员卡号 T, 项目编号 T, 剩余次数 I, 周期(天) I, 备注 T
会员消费: 消费单号 T, 会员卡号 T, 消费日期 DT, 优惠前 D, 优惠金额 D, 应收金额 D, 签单金额 D, 实收金额 D, 现金 D, 储值卡 D, 支付宝 D, 微信 D, 信用卡 D, 代金券 D, 欠款金额 D, 签单人 T, 所得积分 I, 操作员 T, 消费备注 T, 挂单 B
消费明细: 编号 A, 消费单号 T, 消费类型 T, 项目编号 T, 项目名称 T, 原价 D, 折扣 D, 单价 D, 数量 I, 总额 D, 床位 T, 积分 I, 员工 T, 原编号 I, 促销方案 T
提成明细: 员工编号 T, 日期 DT, 提成类型 T, 项目编号 T, 项目名称 T, 业绩 D, 次数/数量 I, 提成方式 T, 点单方式 T, 提成金额 D, 操作员 T, 说明 T
会员照片: 会员卡号 T, 序号 I, 照片路径 T, 简要说明 T, 详细说明 T
会员护理计划: 会员卡号 T, 护理项目名称 T, 护理内容 T
服务项目: 编号 A, 项目编号 T, 项目名称 T, 所属类别 T, 单价 D, 底价 D, 服务时间(分钟) I, 禁用 B, 是否回访 B, 几天后回访 I, 是否护理 B, 几天护理一次 I, 备注 T, 启用积分 B, 积分 I
产品信息: 编号 A, 产品编号 T, 产品名称 T, 类别 T, 条码 T, 单位 T, 规格 T, 进价 D, 售价 D, 成本价 D, 底价 D, 库存数量 D, 库存总价 D, 禁用 B, 套装组合 B, 备注 T, 启用积分 B, 积分 I
套装产品: 套装编号 T, 产品编号 T, 产品名称 T, 数量 D, 价值 D
套餐信息: 编号 A, 套餐编号 T, 套餐名称 T, 售价 D, 有效期(天) I, 禁用 B, 所包含的服务项目 T, 备注 T
套餐明细: 套餐编号 T, 项目编号 T, 原价 D, 服务次数 I, 优惠价 D, 合计 D, 周期 I, 备注 T
会员卡信息: 编号 A, 会员卡名称 T, 卡内金额 D, 售价 D, 服务折扣 D, 产品折扣 D, 禁用 B, 备注 T
员工信息: 员工编号 T, 员工姓名 T, 员工类型 T, 员工电话 T, 禁用 B, 备注 T
床位信息: 座号 T, 备注 T
单据汇总: 单据号 T, 日期 DT, 应付金额 D, 实付金额 D, 出入类型 T, 业务类型 T, 操作员 T, 备注 T
单据明细: 编号 A, 单据号 T, 产品编号 T, 产品名称 T, 单位 T, 规格 T, 单价 D, 数量 D, 金额 D, 备注 T, 变动前库存 D
入库单号: 日期 DT, 单据号 T
出库单号: 日期 DT, 单据号 T
预约信息: 编号 A, 技师编号 T, 会员卡号 T, 状态 T, 预约日期 T, 预约日期1 T, 预约时间 T, 预约时间1 T, 开始时间 T, 结束时间 T, 项目编号 T, 预约床位 T, 预约说明 T, 备注 T
会员回访: 编号 A, 会员卡号 T, 项目编号 T, 哪天做的 DT, 回访日期 DT, 回访描述 T, 回访员工 T, 标准回访日期 T
会员护理: 编号 A, 会员卡号 T, 项目编号 T, 哪天做的 DT, 标准护理日期 T
回访信息: 编号 A, 会员卡号 T, 回访日期 DT, 回访描述 T, 回访员工 T
事件提醒: 编号 A, 会员卡号 T, 提醒类型1 I, 提醒类型 T, 提醒时间 T, 提醒内容 T
商品寄存: 编号 A, 寄存单号 T, 卡号 T, 客人姓名 T, 联系电话 T, 商品名称 T, 数量 I, 剩余数量 I, 单位 T, 寄存时间 DT, 有效期 T, 操作员 T, 备注 T
商品取出: 编号 A, 取出时间 DT, 寄存单号 T, 卡号 T, 客人姓名 T, 联系电话 T, 商品名称 T, 取出数量 I, 剩余数量 I, 单位 T, 寄存时间 DT, 操作员 T, 备注 T, 原编号 I
交班信息: 编号 A, 开始时间 T, 结束时间 T, 现金 D, 储值卡 D, 支付宝 D, 微信 D, 信用卡 D, 代金券 D, 操作员 T
系统参数: 服务编号 B, 服务长度 I, 产品编号 B, 产品长度 I, 套餐编号 B, 套餐长度 I, 会员编号 B, 会员长度 I, 应收取整 B, 应收四舍五入 B, 套装计算库存 B, 允许负库存 B
积分设置: 启用积分 B, 服务满元 D, 服务积分 I, 产品满元 D, 产品积分 I, 充值满元 D, 充值积分 I, 余额累计 B, 生日双倍积分 B, 日期双倍积分 B, 双倍日期1 DT, 双倍日期2 DT
提醒设置: 会员生日提醒 I, 会员到期提醒 I, 会员回访提醒 I, 会员护理提醒 I, 会员预约提醒 I, 每日提醒 B
短信设置: 消费短信 B, 充值短信 B, 预约短信 B
充值提成设置: 充值方案 I, 充值提成 D, 套餐提成 D, 套餐储值提成 B
当前时间: 当前时间 DT
用户信息: 用户名称 T, 联系电话 T, 电子邮箱 T, 公司网址 T, 联系地址 T
销售提成设置: 类别 T, 编号 T, 员工类型 T, 提成方式 T, 轮单提成比例(%) D, 轮单提成金额 D, 点单提成比例(%) D, 点单提成金额 D, 其它提成比例(%) D, 其它提成金额 D, 提成形式 I, 提成结果 I, 轮单提成 D, 点单提成 D, 其它提成 D
促销设置: 类别 T, 编号 T, 名称 T, 会员类型 T, 单价 D, 优惠方式 T, 优惠折扣 D, 优惠金额 D, 最终售价 D, 日期 T, 促销时间 T, 促销方案 T, 启用促销 B, 促销日期起 T, 促销日期止 T, 促销形式 I, 优惠形式 I, 优惠值 D
储值卡充值提成设置: 编号 A, 起始金额 D, 结束金额 D, 提成比率 D
套餐续费提成设置: 编号 A, 起始金额 D, 结束金额 D, 提成比率 D
操作人员: 编号 A, 操作人员 T, 操作密码 T, 签单额度 D
工作人员操作权限: 操作人员 T, 系统功能类别 T, 系统功能名称 T, 操作权限 B
操作权限集合表: 系统功能类别 T, 系统功能名称 T
服务类别: 编号 A, 类别名称 T
产品类别: 编号 A, 类别名称 T
单位: 编号 A, 单位名称 T
员工类型: 编号 A, 类型名称 T
护理项目: 编号 A, 项目名称 T
皮肤之类型: 名称 T
皮肤之观察: 名称 T
皮肤之面疮: 名称 T
皮肤之皱纹: 名称 T
皮肤之毛孔: 名称 T
皮肤之过敏: 名称 T
临时生日提醒: 会员卡号 T, 会员姓名 T, 联系电话 T, 会员生日 T, 提醒内容 T
临时到期提醒: 会员卡号 T, 会员姓名 T, 联系电话 T, 到期日期 T, 提醒内容 T
临时回访提醒: 编号 I, 会员卡号 T, 会员姓名 T, 联系电话 T, 回访日期 T, 项目名称 T, 提醒内容 T
临时护理提醒: 编号 I, 会员卡号 T, 会员姓名 T, 联系电话 T, 护理日期 T, 项目名称 T, 提醒内容 T
临时自定义提醒: 编号 I, 会员卡号 T, 会员姓名 T, 联系电话 T, 提醒类型 T, 提醒时间 T, 提醒内容 T
临时护理计划: 序号 I, 护理项目名称 T, 护理内容 T
临时套餐明细: 项目编号 T, 项目名称 T, 所属类别 T, 原价 D, 服务次数 I, 优惠价 D, 合计 D, 周期 I, 备注 T
临时套餐续费: 项目编号 T, 项目名称 T, 所属类别 T, 剩余次数 I, 原价 D, 本次(次) I, 优惠价 D, 周期 I, 合计 D, 实收 D, 备注 T
临时退套餐: 项目编号 T, 项目名称 T, 所属类别 T, 本次所退次数 I, 剩余次数 I, 原价 D, 优惠价 D, 周期 I, 合计 D, 备注 T
临时提成项目: 类别 T, 编号 T, 名称 T, 单价 D, 备注 T
临时销售提成1: 序号 I, 员工类型 T, 提成方式 T, 轮单提成比例(%) D, 轮单提成金额 D, 点单提成比例(%) D, 点单提成金额 D, 其它提成比例(%) D, 其它提成金额 D
临时销售提成2: 序号 I, 员工类型 T, 提成方式 T, 轮单提成比例(%) D, 轮单提成金额 D, 点单提成比例(%) D, 点单提成金额 D, 其它提成比例(%) D, 其它提成金额 D
临时促销设置1: 序号 I, 会员类型 T, 单价 D, 优惠方式 T, 优惠折扣 D, 优惠金额 D, 最终售价 D
临时促销设置2: 序号 I, 会员类型 T, 单价 D, 优惠方式 T, 优惠折扣 D, 优惠金额 D, 最终售价 D
临时积分设置: 类型 T, 编号 T, 名称 T, 单价 D, 每消费一件可以积多少分 I, 启用 B, 备注 T
临时套装产品: 产品编号 T, 产品名称 T, 数量 D, 价值 D
临时新增货单: 行号 I, 产品编号 T, 产品名称 T, 单位 T, 规格 T, 单价 D, 数量 D, 金额 D, 备注 T
临时货单: 行号 I, 产品编号 T, 产品名称 T, 单位 T, 规格 T, 单价 D, 数量 D, 金额 D, 备注 T
库存变动明细: 日期 DT, 产品编号 T, 产品名称 T, 单位 T, 规格 T, 变动说明 T, 业务类型 T, 增加库存 D, 减少库存 D, 变动前库存 D, 备注 T
临时消费服务: 编号 A, 项目编号 T, 项目名称 T, 原价 D, 折扣 D, 优惠价 D, 次数 I, 合计 D, 积分 I, 床位 T, 促销方案 T, 服务时间 T, 启用积分 B, 项目积分 I, 员工 T, 几天后回访 I, 几天护理一次 I, 原编号 I, 底价 D
临时消费产品: 编号 A, 产品编号 T, 产品名称 T, 原价 D, 折扣 D, 优惠价 D, 数量 I, 合计 D, 积分 I, 套装 B, 促销方案 T, 启用积分 B, 产品积分 I, 员工 T, 库存数量 D, 原编号 I, 底价 D
临时消费套餐: 编号 A, 项目编号 T, 项目名称 T, 卡内剩余次数 I, 本次消费次数 I, 床位 T, 服务时间 I, 单价 D, 员工 T, 原编号 I
临时员工提成1: 员工编号 T, 员工姓名 T, 员工类型 T, 提成方式 T, 点单方式 T, 提成比例(%) D, 提成金额 D
临时员工提成2: 类别 T, 编号 I, 员工编号 T, 员工姓名 T, 员工类型 T, 提成方式 T, 点单方式 T, 提成比例(%) D, 提成金额 D
临时销售提成3: 序号 I, 员工类型 T, 提成方式 T, 单价 D, 轮单提成比例(%) D, 轮单提成金额 D, 点单提成比例(%) D, 点单提成金额 D, 其它提成比例(%) D, 其它提成金额 D
临时结账单: 编号 I, 项目名称 T, 员工 T, 单价 T, 次数 I, 合计 T, 剩余次数 T
临时预约技师: 编号 I, 技师编号 T, 技师 T, 状态 T, 会员卡号 T, 预约会员 T, 预约时间 T, 项目编号 T, 预约项目 T, 预约床位 T, 备注 T
临时预约床位: 编号 I, 床位 T, 状态 T, 会员卡号 T, 预约会员 T, 预约时间 T, 项目编号 T, 预约项目 T, 技师编号 T, 预约技师 T, 备注 T
临时寄存商品: 产品名称 T, 单位 T, 寄存数量 I, 有效期 T, 添加时间 DT
会员最近消费: 会员卡号 T, 会员姓名 T, 会员类型 T, 性别 T, 联系电话 T, 会员生日 T, 已消费金额 D, 卡内余额 D, 积分 I, 最后一次消费时间 DT
)";

// The rights catalogue in the order the installation lists it.
const QStringList kRightNames = {
    "操作权限", "数据备份", "数据恢复", "数据压缩", "数据清理", "删除兑换积分", "服务项目", "套餐设置", "提成策略",
    "促销方案", "会员卡设置", "员工管理", "床位设置", "其它设置", "会员信息", "意向会员", "添加会员", "修改会员",
    "删除会员", "产品信息", "产品管理", "库存统计", "产品入库", "产品出库", "入库统计", "出库统计", "添加消费",
    "会员交费", "套餐续费", "退套餐", "退款", "增加兑换积分", "解挂", "还款", "会员预约", "会员回访", "会员提醒",
    "商品寄存", "会员交费统计", "会员消费统计", "消费分析", "交班历史查询", "员工提成查询", "积分兑换统计", "综合统计"};

// One line of the expected schema, taken apart. The type code stays attached to the column name,
// as in "座号 T", until the comparison splits it.
struct ExpectedTable {
    QString name;
    QStringList columns; // "name code"
};

// Reads the text above into a list in the same order, which is also the order the tables must have
// been created in.
QList<ExpectedTable> expectedTables() {
    QList<ExpectedTable> out;
    for (const QString& line : QString::fromUtf8(kExpectedSchema).split(u'\n', Qt::SkipEmptyParts)) {
        // The first colon with a blank ends the table name. "床位信息: 座号 T, 备注 T" gives the name 床位信息
        // and the columns "座号 T" and "备注 T".
        const int colon = line.indexOf(QStringLiteral(": "));
        out.append({line.left(colon), line.mid(colon + 2).split(QStringLiteral(", "))});
    }
    return out;
}

// One column as the database declares it.
struct DeclaredColumn {
    QString name;
    QString type;
    bool notNull = false;
    // The default as SQL text, for example "0". It is empty when the column declares none.
    QString defaultValue;
    bool primaryKey = false;
    QString collation;
    bool autoIncrement = false;
};

QList<DeclaredColumn> declaredColumns(sqlite3* h, const QString& table) {
    QList<DeclaredColumn> out;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("pragma table_info([%1])").arg(table).toUtf8();
    // A statement that cannot be prepared gives an empty list, which then fails the comparison
    // with the expected columns.
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        DeclaredColumn c;
        c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        c.type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        c.notNull = sqlite3_column_int(st, 3) != 0;
        // Without a default SQLite returns a null pointer here, and fromUtf8 turns that into an
        // empty string.
        c.defaultValue = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
        c.primaryKey = sqlite3_column_int(st, 5) != 0;
        out.append(c);
    }
    sqlite3_finalize(st);
    for (DeclaredColumn& c : out) {
        const char* collation = nullptr;
        int autoinc = 0;
        // The temporary byte arrays live until the end of this full expression, so the pointers
        // taken from them are valid during the call.
        sqlite3_table_column_metadata(h, "main", table.toUtf8().constData(), c.name.toUtf8().constData(), nullptr,
                                      &collation, nullptr, nullptr, &autoinc);
        c.collation = QString::fromUtf8(collation ? collation : "");
        c.autoIncrement = autoinc != 0;
    }
    return out;
}

// The declaration a type code stands for, in the form compared below.
QString describe(const QString& code) {
    // Both describe functions must build the same text for the same column, with the parts in the
    // same order. A change in one needs the matching change in the other.
    if (code == "A") return "INTEGER pk autoinc";
    // Text columns must carry NOCASE, so a column that was declared without it differs from the
    // expected text.
    if (code == "T") return "TEXT NOCASE";
    if (code == "L") return "LONGTEXT NOCASE";
    if (code == "D") return "DOUBLE";
    if (code == "I") return "INTEGER";
    // The one code with not-null and a default: a yes/no column is never null and starts as no.
    if (code == "B") return "BOOLEAN notnull default 0";
    if (code == "DT") return "DATETIME";
    // No declared column yields this text, so a mistyped code in the expected schema fails the
    // comparison and shows the code.
    return "unknown code " + code;
}

// Adds only what differs from a plain column. A yes/no column becomes "BOOLEAN notnull default 0",
// and a number column is just "DOUBLE".
QString describe(const DeclaredColumn& c) {
    QString d = c.type;
    if (c.primaryKey) d += " pk";
    if (c.autoIncrement) d += " autoinc";
    // Other collations are left out. A text column with SQLite's usual BINARY order therefore
    // reads "TEXT" and does not match "TEXT NOCASE".
    if (c.collation.compare("NOCASE", Qt::CaseInsensitive) == 0) d += " NOCASE";
    if (c.notNull) d += " notnull";
    if (!c.defaultValue.isEmpty()) d += " default " + c.defaultValue;
    return d;
}

// Opens the settings file anew on each call and gives an empty string when the key is not there.
QString readIniKey(const QString& dir) {
    QSettings s(install::iniPath(dir), QSettings::IniFormat);
    return s.value("qmsvkr/DbKey").toString();
}

// Gives an empty string when the operator is missing, since first() must not be called on an empty
// list.
QString superUserHash(db::Connection& conn) {
    const QStringList v = db::loadColumn(conn, "select [操作密码] from [操作人员] where [操作人员]='超级用户'");
    return v.isEmpty() ? QString() : v.first();
}

} // namespace

// Checks the schema, the required rows, the password helper and the installer. Tests that write
// build a TestDb or an installation folder of their own, so they do not disturb the shared
// database.
class TestSchema : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test; the database then stays until cleanupTestCase. Tests that
    // use it must leave it as they found it.
    void initTestCase() { m_shared = std::make_unique<testsupport::TestDb>(); }
    void cleanupTestCase() { m_shared.reset(); }

    void tablesAreExactlyTheExpectedOnes();
    void columnsInOrderAndType_data();
    void columnsInOrderAndType();
    void requiredRows();
    void singleRowTables_data();
    void singleRowTables();
    void autoNumberIsNeverReissued();
    void textColumnsKeepLeadingZerosAndIgnoreCase();
    void dateTimesStayTextAndCompareByRange();

    void passwordVerify_data();
    void passwordVerify();
    void passwordHashIsSaltedAndTellsItself();

    void randomKeyShape();
    void createInstallation();
    void createInstallationRefusesExistingDatabase();
    void installerProgram_data();
    void installerProgram();

private:
    // One database for the checks that only read the schema.
    std::unique_ptr<testsupport::TestDb> m_shared;
};

// --- schema -------------------------------------------------------------------

void TestSchema::tablesAreExactlyTheExpectedOnes() {
    // Compares names and order in one step, so a missing, an extra or a moved table fails.
    testsupport::TestDb& tdb = *m_shared;
    QStringList expected;
    for (const ExpectedTable& t : expectedTables())
        expected << t.name;
    // Guards the expectation itself: a line lost or split wrongly in the text would change the
    // count before the database is looked at.
    QCOMPARE(expected.size(), 85);
    // sqlite_sequence is SQLite's own table for AUTOINCREMENT and is left out. The rowid of
    // sqlite_master follows the order of creation.
    const QStringList actual = db::loadColumn(
        tdb.conn(), "select [name] from sqlite_master where [type]='table' and [name]<>'sqlite_sequence' order by rowid");
    QCOMPARE(actual, expected);
    // Counts the working tables: those whose name starts with 临时, which are 28, and two more
    // without that prefix, 30 in all.
    int scratch = 0;
    for (const QString& t : actual)
        if (t.startsWith("临时") || t == "库存变动明细" || t == "会员最近消费")
            ++scratch;
    QCOMPARE(scratch, 30);
}

// One data row per table, named after it, so a failure tells at once which table differs and the
// others are still checked.
void TestSchema::columnsInOrderAndType_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    for (const ExpectedTable& t : expectedTables())
        QTest::newRow(t.name.toUtf8().constData()) << t.name << t.columns;
}

void TestSchema::columnsInOrderAndType() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    testsupport::TestDb& tdb = *m_shared;
    const QList<DeclaredColumn> declared = declaredColumns(tdb.conn().handle(), table);
    QStringList want, got;
    for (const QString& c : columns) {
        // Splits at the last blank, so whatever stands before it belongs to the name: "身高(cm) I"
        // becomes "身高(cm): INTEGER".
        const int sp = c.lastIndexOf(u' ');
        want << c.left(sp) + ": " + describe(c.mid(sp + 1));
    }
    for (const DeclaredColumn& c : declared)
        got << c.name + ": " + describe(c);
    // Comparing whole lists covers the order, missing and extra columns and every part of the
    // declaration at once.
    QCOMPARE(got, want);
}

// Looks at a database as it comes from creation, before anybody has worked with it.
void TestSchema::requiredRows() {
    testsupport::TestDb tdb;

    QCOMPARE(tdb.scalar("select count(*) from [操作人员] where [操作人员]='超级用户'"), QString("1"));
    const QString hash = superUserHash(tdb.conn());
    QVERIFY(passwords::isHash(hash));
    // Starts as true so that the check below proves verify has written false: the installed hash
    // already has the current strength.
    bool upgrade = true;
    QVERIFY(passwords::verify(install::kDefaultAdminPassword, hash, &upgrade));
    QVERIFY(!upgrade);
    QCOMPARE(tdb.count("操作人员"), 1);
    // No rights are stored at the start. The built-in operator appears here with no rights row of
    // his own.
    QCOMPARE(tdb.count("工作人员操作权限"), 0);

    // The first count shows that the card type exists once, the second that this one row is
    // enabled.
    QCOMPARE(tdb.scalar("select count(*) from [会员卡信息] where [会员卡名称]='意向会员'"), QString("1"));
    QCOMPARE(tdb.scalar("select count(*) from [会员卡信息] where [会员卡名称]='意向会员' and [禁用]=0"), QString("1"));

    // The walk-in row: permanent, no package, never consumed; the last member row
    // added, so the first proposed card number follows it.
    QCOMPARE(tdb.scalar("select count(*) from [会员信息] where [会员卡号]='00000'"), QString("1"));
    // All conditions stand in one query, so the count is 1 only if the single row meets every one
    // of them.
    QCOMPARE(tdb.scalar("select count(*) from [会员信息] where [会员卡号]='00000' and [永久会员]<>0 and [禁用]=0 "
                        "and [到期日期] is null and [最后一次消费时间] is null and [套餐编号]='无' "
                        "and [会员生日]='00-00' and [卡内余额]=0 and [积分]=0 and [会员密码]=''"),
             QString("1"));
    // The row with the highest number is the one added last, and it has to be the walk-in row.
    QCOMPARE(tdb.scalar("select [会员卡号] from [会员信息] order by [编号] desc limit 1"), QString("00000"));

    // The names were entered in the order of the list above, and rowid brings them back in that
    // order.
    QCOMPARE(db::loadColumn(tdb.conn(), "select [系统功能名称] from [操作权限集合表] order by rowid"), kRightNames);
    QCOMPARE(kRightNames.size(), 45);
    // A right without a category fails here, whether the category is null or an empty text.
    QCOMPARE(tdb.scalar("select count(*) from [操作权限集合表] where [系统功能类别] is null or [系统功能类别]=''"),
             QString("0"));

    QCOMPARE(tdb.scalar("select count(*) from [用户信息] where [用户名称]<>''"), QString("1"));
}

// These tables hold settings or a single record. Their callers can rely on exactly one row, never
// none and never two.
void TestSchema::singleRowTables_data() {
    QTest::addColumn<QString>("table");
    for (const char* t : {"系统参数", "积分设置", "提醒设置", "短信设置", "充值提成设置", "当前时间", "用户信息"})
        QTest::newRow(t) << QString::fromUtf8(t);
}

void TestSchema::singleRowTables() {
    QFETCH(QString, table);
    testsupport::TestDb& tdb = *m_shared;
    // The row count comes first. The loop after it takes the column names from the database, so a
    // new column is checked without a change here.
    QCOMPARE(tdb.count(table), 1);
    // Every setting has a value: the windows show the row as it is.
    for (const DeclaredColumn& c : declaredColumns(tdb.conn().handle(), table))
        QVERIFY2(tdb.scalar(QString("select count(*) from [%1] where [%2] is null").arg(table, c.name)) == "0",
                 qPrintable(c.name));
}

// A number that belonged to a deleted row must not come back, or old references to it would point
// to a new record.
void TestSchema::autoNumberIsNeverReissued() {
    testsupport::TestDb tdb;
    for (const ExpectedTable& t : expectedTables()) {
        // The number column stands first in the tables that have one. The blank before the A makes
        // sure the type code is meant and not the end of a name.
        if (!t.columns.first().endsWith(" A"))
            continue;
        const QString maxSql = QString("select coalesce(max([编号]),0) from [%1]").arg(t.name);
        // The other columns are nullable or have a default, so "default values" is enough to make
        // a row.
        tdb.exec(QString("insert into [%1] default values; insert into [%1] default values;").arg(t.name));
        const qint64 highest = tdb.scalar(maxSql).toLongLong();
        // In an empty table the two rows get 1 and 2. After deleting everything, a plain integer
        // key would start again at 1; the required AUTOINCREMENT goes on with 3, which is highest
        // + 1.
        tdb.exec(QString("delete from [%1]; insert into [%1] default values;").arg(t.name));
        QVERIFY2(tdb.scalar(maxSql).toLongLong() == highest + 1, qPrintable(t.name));
    }
}

void TestSchema::textColumnsKeepLeadingZerosAndIgnoreCase() {
    testsupport::TestDb tdb;
    // The values go in as parameters, as text and as a double, so the test sees what binding
    // stores and not how SQL text would be read.
    db::DataSet ins(&tdb.conn(), "ins",
                    "insert into [服务项目] ([项目编号],[项目名称],[单价]) values(:xmbh,:xmmc,:dj)");
    ins.setParam("xmbh", "007");
    ins.setParam("xmmc", "Foot Massage");
    ins.setParam("dj", 88.5);
    ins.exec();
    // A code that looks like a number is still text: zeros kept, no numeric match.
    QCOMPARE(tdb.scalar("select [项目编号] from [服务项目] where [项目编号]='007'"), QString("007"));
    // Asks for the storage type as well, because a number stored as 7 would already have lost its
    // zeros.
    QCOMPARE(tdb.scalar("select typeof([项目编号]) from [服务项目]"), QString("text"));
    QCOMPARE(tdb.scalar("select count(*) from [服务项目] where [项目编号]='7'"), QString("0"));
    // Names compare and sort without case.
    QCOMPARE(tdb.scalar("select count(*) from [服务项目] where [项目名称]='FOOT massage'"), QString("1"));
    // Chosen so that the case matters: by byte value "AC" comes before "ab", without case "ab"
    // comes first. The digits of "007" sort before both.
    tdb.exec("insert into [服务项目] ([项目编号]) values('ab'); insert into [服务项目] ([项目编号]) values('AC');");
    QCOMPARE(db::loadColumn(tdb.conn(), "select [项目编号] from [服务项目] where [项目编号]>'0' order by [项目编号]"),
             QStringList({"007", "ab", "AC"}));
}

// Puts bills on both edges of a day and asks for that day, as a report with a start and an end
// time would.
void TestSchema::dateTimesStayTextAndCompareByRange() {
    testsupport::TestDb tdb;
    db::DataSet ins(&tdb.conn(), "ins",
                    "insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[挂单]) values(:xfdh,:hykh,:xfrq,:gd)");
    // The last second before the day, its first, its last, and the first second after it. Only the
    // two in the middle belong to it.
    const QList<QPair<QString, QDateTime>> bills = {
        {"XF202403040001", QDateTime(QDate(2024, 3, 4), QTime(23, 59, 59))},
        {"XF202403050001", QDateTime(QDate(2024, 3, 5), QTime(0, 0, 0))},
        {"XF202403050002", QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59))},
        {"XF202403060001", QDateTime(QDate(2024, 3, 6), QTime(0, 0, 0))}};
    for (const auto& b : bills) {
        // The same statement runs four times with new values. Its parameters are all set again
        // before each run.
        ins.setParam("xfdh", b.first);
        ins.setParam("hykh", "00000");
        ins.setParam("xfrq", b.second);
        ins.setParam("gd", false);
        ins.exec();
    }
    // Counts the rows that are not text. The comparison below works on characters, so a date
    // stored as a number would not fit in.
    QCOMPARE(tdb.scalar("select count(*) from [会员消费] where typeof([消费日期])<>'text'"), QString("0"));
    db::DataSet q(&tdb.conn(), "q",
                  "select [消费单号] from [会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2 and [挂单]=0 "
                  "order by [消费日期]");
    // The bounds are text in the fixed form year-month-day hour:minute:second. With equal widths
    // the order of the characters is the order in time, and both bounds are included.
    q.setParam("time1", "2024-03-05 00:00:00");
    q.setParam("time2", "2024-03-05 23:59:59");
    q.open();
    QStringList got;
    for (; !q.eof(); q.next())
        got << q.asString("消费单号");
    QCOMPARE(got, QStringList({"XF202403050001", "XF202403050002"}));
}

// --- passwords ----------------------------------------------------------------

namespace {
// An Argon2id hash made with weaker settings than the current ones.
QString weakHash(const QString& plain) {
    // libsodium wants bytes and their length, so the text is converted first and kept in a
    // variable while the call reads it.
    const QByteArray pw = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // sodium_init gives a negative value on failure and 1 when it already ran, so only below zero
    // is an error. The hash uses the library's minimum cost for time and memory.
    if (sodium_init() < 0 || crypto_pwhash_str(out, pw.constData(), pw.size(), crypto_pwhash_OPSLIMIT_MIN,
                                               crypto_pwhash_MEMLIMIT_MIN) != 0)
        return QString();
    // The hash string is plain ASCII. After a failure the function gives an empty text instead,
    // and the row that expects a match then fails.
    return QString::fromLatin1(out);
}
} // namespace

// matches says whether the entry is right, and upgrade whether the caller should store a new hash.
// The second is true only together with the first in these rows.
void TestSchema::passwordVerify_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<bool>("upgrade");

    // One hash serves several rows, so they differ in the typed text alone.
    const QString h1234 = passwords::hash("1234");
    QTest::newRow("hash, right") << h1234 << "1234" << true << false;
    QTest::newRow("hash, wrong") << h1234 << "1235" << false << false;
    QTest::newRow("hash, trailing space is not trimmed") << h1234 << "1234 " << false << false;
    QTest::newRow("hash, empty typed") << h1234 << "" << false << false;
    // A hash of an empty text is a stored password like any other and needs no upgrade. It is a
    // different state from an empty field, which has the rows further down.
    QTest::newRow("hash of empty text is not 'no password'") << passwords::hash("") << "" << true << false;
    QTest::newRow("hash, Chinese") << passwords::hash("密码一二") << "密码一二" << true << false;
    // An empty field means that no password is set: an empty entry is right, and there is nothing
    // to upgrade.
    QTest::newRow("empty stored, empty typed") << "" << "" << true << false;
    QTest::newRow("empty stored, anything typed") << "" << "8888" << false << false;
    QTest::newRow("empty stored, a space typed") << "" << " " << false << false;
    // Matching an old plain password asks for an upgrade, as this is the moment when the right
    // text is at hand to be hashed.
    QTest::newRow("legacy plain, right") << "8888" << "8888" << true << true;
    QTest::newRow("legacy plain, wrong") << "8888" << "8889" << false << false;
    QTest::newRow("legacy plain, leading space") << "8888" << " 8888" << false << false;
    QTest::newRow("legacy plain, case differs") << "abc" << "ABC" << false << false;
    // The entry is right although the hash was made with lower cost, and the flag asks for a new
    // hash. With a wrong entry the flag stays false.
    QTest::newRow("weak hash, right: rehash") << weakHash("4321") << "4321" << true << true;
    QTest::newRow("weak hash, wrong") << weakHash("4321") << "1234" << false << false;
}

void TestSchema::passwordVerify() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QFETCH(bool, upgrade);
    bool flag = !upgrade; // must be written either way
    QCOMPARE(passwords::verify(typed, stored, &flag), matches);
    QCOMPARE(flag, upgrade);
    // The flag is optional, and the answer must be the same without it.
    QCOMPARE(passwords::verify(typed, stored), matches);
}

// Hashing one password twice must give two different strings because of the random salt, so
// passwords cannot be compared by comparing hashes.
void TestSchema::passwordHashIsSaltedAndTellsItself() {
    const QString a = passwords::hash("8888");
    const QString b = passwords::hash("8888");
    QVERIFY(a.startsWith("$argon2id$"));
    QVERIFY(a != b);
    QVERIFY(passwords::isHash(a));
    // A plain password and an empty text are not taken for hashes. The choice between the two ways
    // of checking rests on this.
    QVERIFY(!passwords::isHash("8888"));
    QVERIFY(!passwords::isHash(""));
    QVERIFY(!a.contains("8888"));
}

// --- installation -------------------------------------------------------------

void TestSchema::randomKeyShape() {
    // Exactly 12 characters out of lower-case letters and digits; the anchors rule out anything
    // before or after them.
    static const QRegularExpression shape("^[a-z0-9]{12}$");
    const QString a = install::randomKey();
    const QString b = install::randomKey();
    QVERIFY2(shape.match(a).hasMatch(), qPrintable(a));
    QVERIFY2(shape.match(b).hasMatch(), qPrintable(b));
    // With 36 possible characters in 12 places there are about 4.7e18 keys, so two equal ones in a
    // row point to a generator that repeats itself.
    QVERIFY(a != b);
}

void TestSchema::createInstallation() {
    // The folder is removed with its contents when this object goes out of scope, on a failed
    // check too.
    QTemporaryDir dir;
    // Other keys of the section are kept.
    {
        // The block ends the life of this object before the installer runs. Its destructor writes
        // the values to the file, where the installer must find them.
        QSettings s(install::iniPath(dir.path()), QSettings::IniFormat);
        s.setValue("qmsvkr/Input", "中文输入法");
        s.setValue("qmsvkr/sign", "溪檀");
    }
    install::createInstallation(dir.path(), "k3y0f12chars", "1234");

    QVERIFY(QFileInfo::exists(dir.path() + "/data/qmsv.qxd"));
    QCOMPARE(readIniKey(dir.path()), QString("k3y0f12chars"));
    QSettings s(install::iniPath(dir.path()), QSettings::IniFormat);
    QCOMPARE(s.value("qmsvkr/Input").toString(), QString("中文输入法"));
    QCOMPARE(s.value("qmsvkr/sign").toString(), QString("溪檀"));
    // The file holds the database key, so its owner may read and write it and nobody else may do
    // anything with it.
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions p = QFile::permissions(install::iniPath(dir.path()));
    // The mask drops the flags for the current user, which Qt reports besides those of the owner.
    // The owner's execute flag is not checked.
    QCOMPARE(p & (owner | others), owner);

    db::Connection conn;
    conn.open(install::databasePath(dir.path()), "k3y0f12chars");
    // The given password is the one that counts. The next check shows that the default was not
    // stored instead.
    QVERIFY(passwords::verify("1234", superUserHash(conn)));
    QVERIFY(!passwords::verify(install::kDefaultAdminPassword, superUserHash(conn)));
    conn.close();

    db::Connection wrong;
    // The key differs in its last character alone, and opening must still fail with an error,
    // which shows that the file is encrypted with the key.
    QVERIFY_THROWS_EXCEPTION(db::Error, wrong.open(install::databasePath(dir.path()), "k3y0f12charX"));
    QVERIFY(!wrong.isOpen());
}

// Installs twice into one folder. The second call brings another key and another password, so any
// trace of it would be seen.
void TestSchema::createInstallationRefusesExistingDatabase() {
    QTemporaryDir dir;
    install::createInstallation(dir.path(), "firstkey0001", "1234");
    db::Connection conn;
    conn.open(install::databasePath(dir.path()), "firstkey0001");
    // A row of our own marks the data: a database that was created anew would not have it.
    conn.execScript("insert into [床位信息] ([座号],[备注]) values('A01','')");
    // Closed first, so no open connection of the test is in the way when the installer looks at
    // the file.
    conn.close();

    QVERIFY_THROWS_EXCEPTION(db::Error, install::createInstallation(dir.path(), "otherkey0002", "5678"));
    // Nothing of the first installation changed: key, data and password.
    QCOMPARE(readIniKey(dir.path()), QString("firstkey0001"));
    // Opening with the first key must still work. If the settings or the file alone had been
    // replaced, the two would no longer fit together.
    conn.open(install::databasePath(dir.path()), "firstkey0001");
    QCOMPARE(db::loadColumn(conn, "select [座号] from [床位信息]"), QStringList({"A01"}));
    QVERIFY(passwords::verify("1234", superUserHash(conn)));
}

// Every option list is added after the folder on the command line. Code 0 means installed, 1 means
// refused.
void TestSchema::installerProgram_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("defaults") << QStringList() << 0;
    QTest::newRow("key and pin given") << QStringList({"--db-key", "given0key123", "--admin-password", "4321"}) << 0;
    // The password has to be four digits: a letter, three digits and five digits are each turned
    // down.
    QTest::newRow("pin with a letter") << QStringList({"--admin-password", "12a4"}) << 1;
    QTest::newRow("pin of three digits") << QStringList({"--admin-password", "123"}) << 1;
    QTest::newRow("pin of five digits") << QStringList({"--admin-password", "12345"}) << 1;
    // An option given with an empty value is an error. It does not fall back to the default as
    // leaving the option out would.
    QTest::newRow("empty pin") << QStringList({"--admin-password", ""}) << 1;
    QTest::newRow("empty key") << QStringList({"--db-key", ""}) << 1;
    QTest::newRow("unknown option") << QStringList({"--force"}) << 1;
}

void TestSchema::installerProgram() {
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    // The folder with the built programs comes from an environment variable. If there is no
    // runnable installer in it, the test is skipped and does not fail.
    const QString program = qEnvironmentVariable("QMSV_TEST_BIN") + "/qmsvkr-install";
    if (!QFileInfo(program).isExecutable())
        QSKIP("qmsvkr-install is not built");

    QTemporaryDir dir;
    QProcess p;
    p.start(program, QStringList({dir.path()}) + options);
    // Waits up to 60 seconds. A program that hangs or does not start fails here, before its exit
    // code is read.
    QVERIFY(p.waitForFinished(60000));
    // Both output channels are joined, so the checks below hold wherever the program prints its
    // text.
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QCOMPARE(p.exitCode(), exitCode);

    // A refusal must say something and leave the folder without a database and without a settings
    // file, so the options are judged before anything is created.
    if (exitCode != 0) {
        QVERIFY(!out.trimmed().isEmpty());
        QVERIFY(!QFileInfo::exists(install::databasePath(dir.path())));
        QVERIFY(!QFileInfo::exists(install::iniPath(dir.path())));
        return;
    }
    const QString key = readIniKey(dir.path());
    // The value follows its option in the list, hence the index plus one. Without the option the
    // key must have the shape that randomKey gives.
    if (options.contains("--db-key"))
        QCOMPARE(key, options.at(options.indexOf("--db-key") + 1));
    else
        QVERIFY(QRegularExpression("^[a-z0-9]{12}$").match(key).hasMatch());
    QVERIFY2(!out.contains(key), "the program printed the database password");
    // Takes the expected password from the options in the same way, or the default when none was
    // given.
    const QString pin = options.contains("--admin-password") ? options.at(options.indexOf("--admin-password") + 1)
                                                             : install::kDefaultAdminPassword;
    db::Connection conn;
    // Opens the database with the key read from the settings file, which proves that the program
    // wrote the same key to both places.
    conn.open(install::databasePath(dir.path()), key);
    QVERIFY(passwords::verify(pin, superUserHash(conn)));

    // A second run on the same folder is refused and keeps the key.
    QProcess again;
    // Runs without options, so a second installation would make a random key and the comparison at
    // the end would notice it.
    again.start(program, QStringList({dir.path()}));
    QVERIFY(again.waitForFinished(60000));
    QCOMPARE(again.exitCode(), 1);
    QCOMPARE(readIniKey(dir.path()), key);
}

// Supplies main with an application object that needs no display, as no widget is used here. The
// moc output follows because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
