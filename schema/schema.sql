-- Database of the health-care centre: every table the program works on.
-- Column order matters: grids show tables through "select *" and lay out
-- their columns by position; scratch tables are written by position.
-- Codes and dates held as text compare without case and keep leading zeros.

------------------------------------------------------------------------------
-- Members and money
------------------------------------------------------------------------------

-- Member master record; also prospects (type 意向会员) and the walk-in row 00000.
CREATE TABLE [会员信息] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [会员卡号] TEXT COLLATE NOCASE,
  [会员姓名] TEXT COLLATE NOCASE,
  [性别] TEXT COLLATE NOCASE,
  [会员类型] TEXT COLLATE NOCASE,
  [卡内余额] DOUBLE,
  [已消费金额] DOUBLE,
  [积分] INTEGER,
  [身高(cm)] INTEGER,
  [体重(kg)] DOUBLE,
  [年龄] INTEGER,
  [会员生日] TEXT COLLATE NOCASE,
  [永久会员] BOOLEAN NOT NULL DEFAULT 0,
  [到期日期] TEXT COLLATE NOCASE,
  [售价] DOUBLE,
  [禁用] BOOLEAN NOT NULL DEFAULT 0,
  [联系电话] TEXT COLLATE NOCASE,
  [地址] TEXT COLLATE NOCASE,
  [办理时间] DATETIME,
  [备注] TEXT COLLATE NOCASE,
  [套餐编号] TEXT COLLATE NOCASE,
  [皮肤状况] LONGTEXT COLLATE NOCASE,
  [减肥情况] LONGTEXT COLLATE NOCASE,
  [会员密码] TEXT COLLATE NOCASE,
  [会员顾问] TEXT COLLATE NOCASE,
  [信息来源] TEXT COLLATE NOCASE,
  [腰围开始] DOUBLE,
  [腰围结束] DOUBLE,
  [腹围开始] DOUBLE,
  [腹围结束] DOUBLE,
  [臂围左开始] DOUBLE,
  [臂围左结束] DOUBLE,
  [臂围右开始] DOUBLE,
  [臂围右结束] DOUBLE,
  [臀围开始] DOUBLE,
  [臀围结束] DOUBLE,
  [腿围左开始] DOUBLE,
  [腿围左结束] DOUBLE,
  [腿围右开始] DOUBLE,
  [腿围右结束] DOUBLE,
  [余额累计] DOUBLE,
  [累计交费] DOUBLE,
  [最后一次消费时间] DATETIME
);
CREATE INDEX [ix_会员信息_会员卡号] ON [会员信息] ([会员卡号]);
CREATE INDEX [ix_会员信息_会员类型] ON [会员信息] ([会员类型]);
CREATE INDEX [ix_会员信息_办理时间] ON [会员信息] ([办理时间]);
CREATE INDEX [ix_会员信息_会员生日] ON [会员信息] ([会员生日]);
CREATE INDEX [ix_会员信息_到期日期] ON [会员信息] ([到期日期]);

-- Payments: card issue, recharge, package sale and renewal, refunds.
CREATE TABLE [会员交费] (
  [会员卡号] TEXT COLLATE NOCASE,
  [交费日期] DATETIME,
  [交费类型] TEXT COLLATE NOCASE,
  [应付金额] DOUBLE,
  [实付金额] DOUBLE,
  [赠送金额] DOUBLE,
  [优惠金额] DOUBLE,
  [实际到账] DOUBLE,
  [欠款金额] DOUBLE,
  [现金] DOUBLE,
  [信用卡] DOUBLE,
  [代金券] DOUBLE,
  [储值卡] DOUBLE,
  [经办员工] TEXT COLLATE NOCASE,
  [操作员] TEXT COLLATE NOCASE,
  [备注] TEXT COLLATE NOCASE,
  [支付宝] DOUBLE,
  [微信] DOUBLE
);
CREATE INDEX [ix_会员交费_会员卡号] ON [会员交费] ([会员卡号]);
CREATE INDEX [ix_会员交费_交费日期] ON [会员交费] ([交费日期]);
-- A member's payments of a period (the renewal chart of one member type).
CREATE INDEX [ix_会员交费_会员卡号_交费日期] ON [会员交费] ([会员卡号], [交费日期]);

-- Journal of every change of stored value or package sessions (values before the change).
CREATE TABLE [会员余额变动] (
  [会员卡号] TEXT COLLATE NOCASE,
  [变动日期] DATETIME,
  [变动类型] TEXT COLLATE NOCASE,
  [项目名称] TEXT COLLATE NOCASE,
  [余额增加] DOUBLE,
  [余额减少] DOUBLE,
  [次数增加] INTEGER,
  [次数减少] INTEGER,
  [当时卡内余额] DOUBLE,
  [当时剩余次数] INTEGER,
  [操作员] TEXT COLLATE NOCASE,
  [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_会员余额变动_会员卡号] ON [会员余额变动] ([会员卡号]);
CREATE INDEX [ix_会员余额变动_变动日期] ON [会员余额变动] ([变动日期]);

-- Points journal (points after the change).
CREATE TABLE [会员积分管理] (
  [会员卡号] TEXT COLLATE NOCASE,
  [变动日期] DATETIME,
  [变动类型] TEXT COLLATE NOCASE,
  [积分增加] INTEGER,
  [积分减少] INTEGER,
  [剩余积分] INTEGER,
  [操作员] TEXT COLLATE NOCASE,
  [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_会员积分管理_会员卡号] ON [会员积分管理] ([会员卡号]);
CREATE INDEX [ix_会员积分管理_变动日期] ON [会员积分管理] ([变动日期]);
-- The exchanges of a period without the far more numerous other changes.
CREATE INDEX [ix_会员积分管理_变动类型_变动日期] ON [会员积分管理] ([变动类型], [变动日期]);

-- Sessions a member holds, one row per member and service item.
CREATE TABLE [会员套餐] (
  [会员卡号] TEXT COLLATE NOCASE,
  [项目编号] TEXT COLLATE NOCASE,
  [剩余次数] INTEGER,
  [周期(天)] INTEGER,
  [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_会员套餐_会员卡号] ON [会员套餐] ([会员卡号], [项目编号]);

-- Bill headers, booked and pending.
CREATE TABLE [会员消费] (
  [消费单号] TEXT COLLATE NOCASE,
  [会员卡号] TEXT COLLATE NOCASE,
  [消费日期] DATETIME,
  [优惠前] DOUBLE,
  [优惠金额] DOUBLE,
  [应收金额] DOUBLE,
  [签单金额] DOUBLE,
  [实收金额] DOUBLE,
  [现金] DOUBLE,
  [储值卡] DOUBLE,
  [支付宝] DOUBLE,
  [微信] DOUBLE,
  [信用卡] DOUBLE,
  [代金券] DOUBLE,
  [欠款金额] DOUBLE,
  [签单人] TEXT COLLATE NOCASE,
  [所得积分] INTEGER,
  [操作员] TEXT COLLATE NOCASE,
  [消费备注] TEXT COLLATE NOCASE,
  [挂单] BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX [ix_会员消费_消费单号] ON [会员消费] ([消费单号]);
CREATE INDEX [ix_会员消费_会员卡号] ON [会员消费] ([会员卡号]);
CREATE INDEX [ix_会员消费_消费日期] ON [会员消费] ([消费日期]);
-- A member's bills of a period (the ranking of one member type).
CREATE INDEX [ix_会员消费_会员卡号_消费日期] ON [会员消费] ([会员卡号], [消费日期]);
-- The few pending bills of a period, without the booked ones.
CREATE INDEX [ix_会员消费_挂单_消费日期] ON [会员消费] ([消费日期]) WHERE [挂单]<>0;
-- The bill lines of a period in bill-number order, without sorting the period first.
-- Bill numbers are upper-case letters and digits, so their binary order is their
-- order; binary keeps the index out of the joins on the bill number, which
-- compare without case and would take it for the worse.
CREATE INDEX [ix_会员消费_消费单号_消费日期] ON [会员消费] ([消费单号] COLLATE BINARY, [消费日期], [挂单], [会员卡号]);

-- Bill lines; 原编号 keeps the checkout line key for a pending bill.
CREATE TABLE [消费明细] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [消费单号] TEXT COLLATE NOCASE,
  [消费类型] TEXT COLLATE NOCASE,
  [项目编号] TEXT COLLATE NOCASE,
  [项目名称] TEXT COLLATE NOCASE,
  [原价] DOUBLE,
  [折扣] DOUBLE,
  [单价] DOUBLE,
  [数量] INTEGER,
  [总额] DOUBLE,
  [床位] TEXT COLLATE NOCASE,
  [积分] INTEGER,
  [员工] TEXT COLLATE NOCASE,
  [原编号] INTEGER,
  [促销方案] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_消费明细_消费单号] ON [消费明细] ([消费单号]);
CREATE INDEX [ix_消费明细_项目编号] ON [消费明细] ([项目编号]);

-- Staff commission journal.
CREATE TABLE [提成明细] (
  [员工编号] TEXT COLLATE NOCASE,
  [日期] DATETIME,
  [提成类型] TEXT COLLATE NOCASE,
  [项目编号] TEXT COLLATE NOCASE,
  [项目名称] TEXT COLLATE NOCASE,
  [业绩] DOUBLE,
  [次数/数量] INTEGER,
  [提成方式] TEXT COLLATE NOCASE,
  [点单方式] TEXT COLLATE NOCASE,
  [提成金额] DOUBLE,
  [操作员] TEXT COLLATE NOCASE,
  [说明] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_提成明细_员工编号] ON [提成明细] ([员工编号]);
CREATE INDEX [ix_提成明细_日期] ON [提成明细] ([日期]);
-- The commission summary seeks each employee's entries of the period here
-- and sums them from the index alone.
CREATE INDEX [ix_提成明细_员工编号_日期] ON [提成明细] ([员工编号], [日期], [提成类型], [业绩], [提成金额]);

-- Photo references of a member (the pictures stay on disk).
CREATE TABLE [会员照片] (
  [会员卡号] TEXT COLLATE NOCASE,
  [序号] INTEGER,
  [照片路径] TEXT COLLATE NOCASE,
  [简要说明] TEXT COLLATE NOCASE,
  [详细说明] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_会员照片_会员卡号] ON [会员照片] ([会员卡号]);

-- Care-plan lines of a member.
CREATE TABLE [会员护理计划] (
  [会员卡号] TEXT COLLATE NOCASE,
  [护理项目名称] TEXT COLLATE NOCASE,
  [护理内容] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_会员护理计划_会员卡号] ON [会员护理计划] ([会员卡号]);

------------------------------------------------------------------------------
-- Catalogue
------------------------------------------------------------------------------

-- Service items (treatments).
CREATE TABLE [服务项目] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [项目编号] TEXT COLLATE NOCASE,
  [项目名称] TEXT COLLATE NOCASE,
  [所属类别] TEXT COLLATE NOCASE,
  [单价] DOUBLE,
  [底价] DOUBLE,
  [服务时间(分钟)] INTEGER,
  [禁用] BOOLEAN NOT NULL DEFAULT 0,
  [是否回访] BOOLEAN NOT NULL DEFAULT 0,
  [几天后回访] INTEGER,
  [是否护理] BOOLEAN NOT NULL DEFAULT 0,
  [几天护理一次] INTEGER,
  [备注] TEXT COLLATE NOCASE,
  [启用积分] BOOLEAN NOT NULL DEFAULT 0,
  [积分] INTEGER
);
CREATE INDEX [ix_服务项目_项目编号] ON [服务项目] ([项目编号]);

-- Products and product sets, with their stock.
CREATE TABLE [产品信息] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [产品编号] TEXT COLLATE NOCASE,
  [产品名称] TEXT COLLATE NOCASE,
  [类别] TEXT COLLATE NOCASE,
  [条码] TEXT COLLATE NOCASE,
  [单位] TEXT COLLATE NOCASE,
  [规格] TEXT COLLATE NOCASE,
  [进价] DOUBLE,
  [售价] DOUBLE,
  [成本价] DOUBLE,
  [底价] DOUBLE,
  [库存数量] DOUBLE,
  [库存总价] DOUBLE,
  [禁用] BOOLEAN NOT NULL DEFAULT 0,
  [套装组合] BOOLEAN NOT NULL DEFAULT 0,
  [备注] TEXT COLLATE NOCASE,
  [启用积分] BOOLEAN NOT NULL DEFAULT 0,
  [积分] INTEGER
);
CREATE INDEX [ix_产品信息_产品编号] ON [产品信息] ([产品编号]);
CREATE INDEX [ix_产品信息_条码] ON [产品信息] ([条码]);

-- Components of a product set.
CREATE TABLE [套装产品] (
  [套装编号] TEXT COLLATE NOCASE,
  [产品编号] TEXT COLLATE NOCASE,
  [产品名称] TEXT COLLATE NOCASE,
  [数量] DOUBLE,
  [价值] DOUBLE
);
CREATE INDEX [ix_套装产品_套装编号] ON [套装产品] ([套装编号]);

-- Packages of service sessions.
CREATE TABLE [套餐信息] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [套餐编号] TEXT COLLATE NOCASE,
  [套餐名称] TEXT COLLATE NOCASE,
  [售价] DOUBLE,
  [有效期(天)] INTEGER,
  [禁用] BOOLEAN NOT NULL DEFAULT 0,
  [所包含的服务项目] TEXT COLLATE NOCASE,
  [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_套餐信息_套餐编号] ON [套餐信息] ([套餐编号]);

-- Items of a package.
CREATE TABLE [套餐明细] (
  [套餐编号] TEXT COLLATE NOCASE,
  [项目编号] TEXT COLLATE NOCASE,
  [原价] DOUBLE,
  [服务次数] INTEGER,
  [优惠价] DOUBLE,
  [合计] DOUBLE,
  [周期] INTEGER,
  [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_套餐明细_套餐编号] ON [套餐明细] ([套餐编号]);

-- Member card types; 意向会员 is the system type of prospects.
CREATE TABLE [会员卡信息] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [会员卡名称] TEXT COLLATE NOCASE,
  [卡内金额] DOUBLE,
  [售价] DOUBLE,
  [服务折扣] DOUBLE,
  [产品折扣] DOUBLE,
  [禁用] BOOLEAN NOT NULL DEFAULT 0,
  [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_会员卡信息_会员卡名称] ON [会员卡信息] ([会员卡名称]);

-- Employees.
CREATE TABLE [员工信息] (
  [员工编号] TEXT COLLATE NOCASE,
  [员工姓名] TEXT COLLATE NOCASE,
  [员工类型] TEXT COLLATE NOCASE,
  [员工电话] TEXT COLLATE NOCASE,
  [禁用] BOOLEAN NOT NULL DEFAULT 0,
  [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_员工信息_员工编号] ON [员工信息] ([员工编号]);
CREATE INDEX [ix_员工信息_员工姓名] ON [员工信息] ([员工姓名]);

-- Beds.
CREATE TABLE [床位信息] (
  [座号] TEXT COLLATE NOCASE,
  [备注] TEXT COLLATE NOCASE
);

------------------------------------------------------------------------------
-- Stock documents
------------------------------------------------------------------------------

CREATE TABLE [单据汇总] (
  [单据号] TEXT COLLATE NOCASE,
  [日期] DATETIME,
  [应付金额] DOUBLE,
  [实付金额] DOUBLE,
  [出入类型] TEXT COLLATE NOCASE,
  [业务类型] TEXT COLLATE NOCASE,
  [操作员] TEXT COLLATE NOCASE,
  [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_单据汇总_单据号] ON [单据汇总] ([单据号]);
CREATE INDEX [ix_单据汇总_日期] ON [单据汇总] ([日期]);

-- Document lines; 变动前库存 is the product's stock before the line.
CREATE TABLE [单据明细] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [单据号] TEXT COLLATE NOCASE,
  [产品编号] TEXT COLLATE NOCASE,
  [产品名称] TEXT COLLATE NOCASE,
  [单位] TEXT COLLATE NOCASE,
  [规格] TEXT COLLATE NOCASE,
  [单价] DOUBLE,
  [数量] DOUBLE,
  [金额] DOUBLE,
  [备注] TEXT COLLATE NOCASE,
  [变动前库存] DOUBLE
);
CREATE INDEX [ix_单据明细_单据号] ON [单据明细] ([单据号]);
CREATE INDEX [ix_单据明细_产品编号] ON [单据明细] ([产品编号]);

-- Registers of the stock-in and stock-out numbers issued.
CREATE TABLE [入库单号] (
  [日期] DATETIME,
  [单据号] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_入库单号_日期] ON [入库单号] ([日期]);

CREATE TABLE [出库单号] (
  [日期] DATETIME,
  [单据号] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_出库单号_日期] ON [出库单号] ([日期]);

------------------------------------------------------------------------------
-- Member care
------------------------------------------------------------------------------

-- Appointments; dates and times are fixed-format texts.
CREATE TABLE [预约信息] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [技师编号] TEXT COLLATE NOCASE,
  [会员卡号] TEXT COLLATE NOCASE,
  [状态] TEXT COLLATE NOCASE,
  [预约日期] TEXT COLLATE NOCASE,
  [预约日期1] TEXT COLLATE NOCASE,
  [预约时间] TEXT COLLATE NOCASE,
  [预约时间1] TEXT COLLATE NOCASE,
  [开始时间] TEXT COLLATE NOCASE,
  [结束时间] TEXT COLLATE NOCASE,
  [项目编号] TEXT COLLATE NOCASE,
  [预约床位] TEXT COLLATE NOCASE,
  [预约说明] TEXT COLLATE NOCASE,
  [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_预约信息_预约日期] ON [预约信息] ([预约日期]);
CREATE INDEX [ix_预约信息_预约日期1] ON [预约信息] ([预约日期1]);
CREATE INDEX [ix_预约信息_会员卡号] ON [预约信息] ([会员卡号]);

-- Follow-ups due after a service; 回访日期 stays Null until done.
CREATE TABLE [会员回访] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [会员卡号] TEXT COLLATE NOCASE,
  [项目编号] TEXT COLLATE NOCASE,
  [哪天做的] DATETIME,
  [回访日期] DATETIME,
  [回访描述] TEXT COLLATE NOCASE,
  [回访员工] TEXT COLLATE NOCASE,
  [标准回访日期] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_会员回访_会员卡号] ON [会员回访] ([会员卡号]);
CREATE INDEX [ix_会员回访_哪天做的] ON [会员回访] ([哪天做的]);
CREATE INDEX [ix_会员回访_标准回访日期] ON [会员回访] ([标准回访日期]);

-- Care sessions due after a service.
CREATE TABLE [会员护理] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [会员卡号] TEXT COLLATE NOCASE,
  [项目编号] TEXT COLLATE NOCASE,
  [哪天做的] DATETIME,
  [标准护理日期] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_会员护理_会员卡号] ON [会员护理] ([会员卡号]);
CREATE INDEX [ix_会员护理_标准护理日期] ON [会员护理] ([标准护理日期]);

-- Follow-ups recorded by hand.
CREATE TABLE [回访信息] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [会员卡号] TEXT COLLATE NOCASE,
  [回访日期] DATETIME,
  [回访描述] TEXT COLLATE NOCASE,
  [回访员工] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_回访信息_会员卡号] ON [回访信息] ([会员卡号]);
CREATE INDEX [ix_回访信息_回访日期] ON [回访信息] ([回访日期]);

-- Custom reminders of a member.
CREATE TABLE [事件提醒] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [会员卡号] TEXT COLLATE NOCASE,
  [提醒类型1] INTEGER,
  [提醒类型] TEXT COLLATE NOCASE,
  [提醒时间] TEXT COLLATE NOCASE,
  [提醒内容] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_事件提醒_会员卡号] ON [事件提醒] ([会员卡号]);

-- Goods customers leave at the centre.
CREATE TABLE [商品寄存] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [寄存单号] TEXT COLLATE NOCASE,
  [卡号] TEXT COLLATE NOCASE,
  [客人姓名] TEXT COLLATE NOCASE,
  [联系电话] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [数量] INTEGER,
  [剩余数量] INTEGER,
  [单位] TEXT COLLATE NOCASE,
  [寄存时间] DATETIME,
  [有效期] TEXT COLLATE NOCASE,
  [操作员] TEXT COLLATE NOCASE,
  [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_商品寄存_寄存单号] ON [商品寄存] ([寄存单号]);
CREATE INDEX [ix_商品寄存_卡号] ON [商品寄存] ([卡号]);
CREATE INDEX [ix_商品寄存_寄存时间] ON [商品寄存] ([寄存时间]);

-- Take-outs from a deposit line (原编号 = the deposit line's 编号).
CREATE TABLE [商品取出] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [取出时间] DATETIME,
  [寄存单号] TEXT COLLATE NOCASE,
  [卡号] TEXT COLLATE NOCASE,
  [客人姓名] TEXT COLLATE NOCASE,
  [联系电话] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [取出数量] INTEGER,
  [剩余数量] INTEGER,
  [单位] TEXT COLLATE NOCASE,
  [寄存时间] DATETIME,
  [操作员] TEXT COLLATE NOCASE,
  [备注] TEXT COLLATE NOCASE,
  [原编号] INTEGER
);
CREATE INDEX [ix_商品取出_原编号] ON [商品取出] ([原编号]);
CREATE INDEX [ix_商品取出_卡号] ON [商品取出] ([卡号]);

-- Shift handovers.
CREATE TABLE [交班信息] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [开始时间] TEXT COLLATE NOCASE,
  [结束时间] TEXT COLLATE NOCASE,
  [现金] DOUBLE,
  [储值卡] DOUBLE,
  [支付宝] DOUBLE,
  [微信] DOUBLE,
  [信用卡] DOUBLE,
  [代金券] DOUBLE,
  [操作员] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_交班信息_开始时间] ON [交班信息] ([开始时间]);

------------------------------------------------------------------------------
-- Single-row settings (updated without a WHERE clause)
------------------------------------------------------------------------------

CREATE TABLE [系统参数] (
  [服务编号] BOOLEAN NOT NULL DEFAULT 0,
  [服务长度] INTEGER,
  [产品编号] BOOLEAN NOT NULL DEFAULT 0,
  [产品长度] INTEGER,
  [套餐编号] BOOLEAN NOT NULL DEFAULT 0,
  [套餐长度] INTEGER,
  [会员编号] BOOLEAN NOT NULL DEFAULT 0,
  [会员长度] INTEGER,
  [应收取整] BOOLEAN NOT NULL DEFAULT 0,
  [应收四舍五入] BOOLEAN NOT NULL DEFAULT 0,
  [套装计算库存] BOOLEAN NOT NULL DEFAULT 0,
  [允许负库存] BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE [积分设置] (
  [启用积分] BOOLEAN NOT NULL DEFAULT 0,
  [服务满元] DOUBLE,
  [服务积分] INTEGER,
  [产品满元] DOUBLE,
  [产品积分] INTEGER,
  [充值满元] DOUBLE,
  [充值积分] INTEGER,
  [余额累计] BOOLEAN NOT NULL DEFAULT 0,
  [生日双倍积分] BOOLEAN NOT NULL DEFAULT 0,
  [日期双倍积分] BOOLEAN NOT NULL DEFAULT 0,
  [双倍日期1] DATETIME,
  [双倍日期2] DATETIME
);

CREATE TABLE [提醒设置] (
  [会员生日提醒] INTEGER,
  [会员到期提醒] INTEGER,
  [会员回访提醒] INTEGER,
  [会员护理提醒] INTEGER,
  [会员预约提醒] INTEGER,
  [每日提醒] BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE [短信设置] (
  [消费短信] BOOLEAN NOT NULL DEFAULT 0,
  [充值短信] BOOLEAN NOT NULL DEFAULT 0,
  [预约短信] BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE [充值提成设置] (
  [充值方案] INTEGER,
  [充值提成] DOUBLE,
  [套餐提成] DOUBLE,
  [套餐储值提成] BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE [当前时间] (
  [当前时间] DATETIME
);

CREATE TABLE [用户信息] (
  [用户名称] TEXT COLLATE NOCASE,
  [联系电话] TEXT COLLATE NOCASE,
  [电子邮箱] TEXT COLLATE NOCASE,
  [公司网址] TEXT COLLATE NOCASE,
  [联系地址] TEXT COLLATE NOCASE
);

------------------------------------------------------------------------------
-- Commission and promotion rules
------------------------------------------------------------------------------

-- One row per (类别, 编号, 员工类型).
CREATE TABLE [销售提成设置] (
  [类别] TEXT COLLATE NOCASE,
  [编号] TEXT COLLATE NOCASE,
  [员工类型] TEXT COLLATE NOCASE,
  [提成方式] TEXT COLLATE NOCASE,
  [轮单提成比例(%)] DOUBLE,
  [轮单提成金额] DOUBLE,
  [点单提成比例(%)] DOUBLE,
  [点单提成金额] DOUBLE,
  [其它提成比例(%)] DOUBLE,
  [其它提成金额] DOUBLE,
  [提成形式] INTEGER,
  [提成结果] INTEGER,
  [轮单提成] DOUBLE,
  [点单提成] DOUBLE,
  [其它提成] DOUBLE
);
CREATE INDEX [ix_销售提成设置_编号] ON [销售提成设置] ([类别], [编号], [员工类型]);

-- One row per (类别, 编号, 会员类型).
CREATE TABLE [促销设置] (
  [类别] TEXT COLLATE NOCASE,
  [编号] TEXT COLLATE NOCASE,
  [名称] TEXT COLLATE NOCASE,
  [会员类型] TEXT COLLATE NOCASE,
  [单价] DOUBLE,
  [优惠方式] TEXT COLLATE NOCASE,
  [优惠折扣] DOUBLE,
  [优惠金额] DOUBLE,
  [最终售价] DOUBLE,
  [日期] TEXT COLLATE NOCASE,
  [促销时间] TEXT COLLATE NOCASE,
  [促销方案] TEXT COLLATE NOCASE,
  [启用促销] BOOLEAN NOT NULL DEFAULT 0,
  [促销日期起] TEXT COLLATE NOCASE,
  [促销日期止] TEXT COLLATE NOCASE,
  [促销形式] INTEGER,
  [优惠形式] INTEGER,
  [优惠值] DOUBLE
);
CREATE INDEX [ix_促销设置_编号] ON [促销设置] ([类别], [编号], [会员类型]);
CREATE INDEX [ix_促销设置_日期] ON [促销设置] ([日期]);

-- Commission by amount range for recharges and for package renewals.
CREATE TABLE [储值卡充值提成设置] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [起始金额] DOUBLE,
  [结束金额] DOUBLE,
  [提成比率] DOUBLE
);

CREATE TABLE [套餐续费提成设置] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [起始金额] DOUBLE,
  [结束金额] DOUBLE,
  [提成比率] DOUBLE
);

------------------------------------------------------------------------------
-- Operators and rights
------------------------------------------------------------------------------

-- 操作密码 holds an Argon2id hash, or a plain value from an older database.
CREATE TABLE [操作人员] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [操作人员] TEXT COLLATE NOCASE,
  [操作密码] TEXT COLLATE NOCASE,
  [签单额度] DOUBLE
);

CREATE TABLE [工作人员操作权限] (
  [操作人员] TEXT COLLATE NOCASE,
  [系统功能类别] TEXT COLLATE NOCASE,
  [系统功能名称] TEXT COLLATE NOCASE,
  [操作权限] BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX [ix_工作人员操作权限_操作人员] ON [工作人员操作权限] ([操作人员], [系统功能名称]);

-- Catalogue of the guarded functions (read only).
CREATE TABLE [操作权限集合表] (
  [系统功能类别] TEXT COLLATE NOCASE,
  [系统功能名称] TEXT COLLATE NOCASE
);

------------------------------------------------------------------------------
-- Lookup and option lists
------------------------------------------------------------------------------

CREATE TABLE [服务类别] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [类别名称] TEXT COLLATE NOCASE
);

CREATE TABLE [产品类别] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [类别名称] TEXT COLLATE NOCASE
);

CREATE TABLE [单位] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [单位名称] TEXT COLLATE NOCASE
);

CREATE TABLE [员工类型] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [类型名称] TEXT COLLATE NOCASE
);

CREATE TABLE [护理项目] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [项目名称] TEXT COLLATE NOCASE
);

-- Option lists of the body-condition dialog, read in table order.
CREATE TABLE [皮肤之类型] ([名称] TEXT COLLATE NOCASE);
CREATE TABLE [皮肤之观察] ([名称] TEXT COLLATE NOCASE);
CREATE TABLE [皮肤之面疮] ([名称] TEXT COLLATE NOCASE);
CREATE TABLE [皮肤之皱纹] ([名称] TEXT COLLATE NOCASE);
CREATE TABLE [皮肤之毛孔] ([名称] TEXT COLLATE NOCASE);
CREATE TABLE [皮肤之过敏] ([名称] TEXT COLLATE NOCASE);

------------------------------------------------------------------------------
-- Scratch tables: emptied and refilled by the window that uses them
------------------------------------------------------------------------------

-- Reminder lists.
CREATE TABLE [临时生日提醒] (
  [会员卡号] TEXT COLLATE NOCASE,
  [会员姓名] TEXT COLLATE NOCASE,
  [联系电话] TEXT COLLATE NOCASE,
  [会员生日] TEXT COLLATE NOCASE,
  [提醒内容] TEXT COLLATE NOCASE
);

CREATE TABLE [临时到期提醒] (
  [会员卡号] TEXT COLLATE NOCASE,
  [会员姓名] TEXT COLLATE NOCASE,
  [联系电话] TEXT COLLATE NOCASE,
  [到期日期] TEXT COLLATE NOCASE,
  [提醒内容] TEXT COLLATE NOCASE
);

-- 回访日期 holds the due day of the follow-up.
CREATE TABLE [临时回访提醒] (
  [编号] INTEGER,
  [会员卡号] TEXT COLLATE NOCASE,
  [会员姓名] TEXT COLLATE NOCASE,
  [联系电话] TEXT COLLATE NOCASE,
  [回访日期] TEXT COLLATE NOCASE,
  [项目名称] TEXT COLLATE NOCASE,
  [提醒内容] TEXT COLLATE NOCASE
);

-- 护理日期 holds the due day of the care session.
CREATE TABLE [临时护理提醒] (
  [编号] INTEGER,
  [会员卡号] TEXT COLLATE NOCASE,
  [会员姓名] TEXT COLLATE NOCASE,
  [联系电话] TEXT COLLATE NOCASE,
  [护理日期] TEXT COLLATE NOCASE,
  [项目名称] TEXT COLLATE NOCASE,
  [提醒内容] TEXT COLLATE NOCASE
);

CREATE TABLE [临时自定义提醒] (
  [编号] INTEGER,
  [会员卡号] TEXT COLLATE NOCASE,
  [会员姓名] TEXT COLLATE NOCASE,
  [联系电话] TEXT COLLATE NOCASE,
  [提醒类型] TEXT COLLATE NOCASE,
  [提醒时间] TEXT COLLATE NOCASE,
  [提醒内容] TEXT COLLATE NOCASE
);

-- Care plan being edited in the member window.
CREATE TABLE [临时护理计划] (
  [序号] INTEGER,
  [护理项目名称] TEXT COLLATE NOCASE,
  [护理内容] TEXT COLLATE NOCASE
);

-- Package lines being edited, renewed or refunded.
CREATE TABLE [临时套餐明细] (
  [项目编号] TEXT COLLATE NOCASE,
  [项目名称] TEXT COLLATE NOCASE,
  [所属类别] TEXT COLLATE NOCASE,
  [原价] DOUBLE,
  [服务次数] INTEGER,
  [优惠价] DOUBLE,
  [合计] DOUBLE,
  [周期] INTEGER,
  [备注] TEXT COLLATE NOCASE
);

CREATE TABLE [临时套餐续费] (
  [项目编号] TEXT COLLATE NOCASE,
  [项目名称] TEXT COLLATE NOCASE,
  [所属类别] TEXT COLLATE NOCASE,
  [剩余次数] INTEGER,
  [原价] DOUBLE,
  [本次(次)] INTEGER,
  [优惠价] DOUBLE,
  [周期] INTEGER,
  [合计] DOUBLE,
  [实收] DOUBLE,
  [备注] TEXT COLLATE NOCASE
);

CREATE TABLE [临时退套餐] (
  [项目编号] TEXT COLLATE NOCASE,
  [项目名称] TEXT COLLATE NOCASE,
  [所属类别] TEXT COLLATE NOCASE,
  [本次所退次数] INTEGER,
  [剩余次数] INTEGER,
  [原价] DOUBLE,
  [优惠价] DOUBLE,
  [周期] INTEGER,
  [合计] DOUBLE,
  [备注] TEXT COLLATE NOCASE
);

-- Item list shared by the commission and the promotion windows.
CREATE TABLE [临时提成项目] (
  [类别] TEXT COLLATE NOCASE,
  [编号] TEXT COLLATE NOCASE,
  [名称] TEXT COLLATE NOCASE,
  [单价] DOUBLE,
  [备注] TEXT COLLATE NOCASE
);

CREATE TABLE [临时销售提成1] (
  [序号] INTEGER,
  [员工类型] TEXT COLLATE NOCASE,
  [提成方式] TEXT COLLATE NOCASE,
  [轮单提成比例(%)] DOUBLE,
  [轮单提成金额] DOUBLE,
  [点单提成比例(%)] DOUBLE,
  [点单提成金额] DOUBLE,
  [其它提成比例(%)] DOUBLE,
  [其它提成金额] DOUBLE
);

CREATE TABLE [临时销售提成2] (
  [序号] INTEGER,
  [员工类型] TEXT COLLATE NOCASE,
  [提成方式] TEXT COLLATE NOCASE,
  [轮单提成比例(%)] DOUBLE,
  [轮单提成金额] DOUBLE,
  [点单提成比例(%)] DOUBLE,
  [点单提成金额] DOUBLE,
  [其它提成比例(%)] DOUBLE,
  [其它提成金额] DOUBLE
);

CREATE TABLE [临时促销设置1] (
  [序号] INTEGER,
  [会员类型] TEXT COLLATE NOCASE,
  [单价] DOUBLE,
  [优惠方式] TEXT COLLATE NOCASE,
  [优惠折扣] DOUBLE,
  [优惠金额] DOUBLE,
  [最终售价] DOUBLE
);

CREATE TABLE [临时促销设置2] (
  [序号] INTEGER,
  [会员类型] TEXT COLLATE NOCASE,
  [单价] DOUBLE,
  [优惠方式] TEXT COLLATE NOCASE,
  [优惠折扣] DOUBLE,
  [优惠金额] DOUBLE,
  [最终售价] DOUBLE
);

CREATE TABLE [临时积分设置] (
  [类型] TEXT COLLATE NOCASE,
  [编号] TEXT COLLATE NOCASE,
  [名称] TEXT COLLATE NOCASE,
  [单价] DOUBLE,
  [每消费一件可以积多少分] INTEGER,
  [启用] BOOLEAN NOT NULL DEFAULT 0,
  [备注] TEXT COLLATE NOCASE
);

-- Stock windows.
CREATE TABLE [临时套装产品] (
  [产品编号] TEXT COLLATE NOCASE,
  [产品名称] TEXT COLLATE NOCASE,
  [数量] DOUBLE,
  [价值] DOUBLE
);

CREATE TABLE [临时新增货单] (
  [行号] INTEGER,
  [产品编号] TEXT COLLATE NOCASE,
  [产品名称] TEXT COLLATE NOCASE,
  [单位] TEXT COLLATE NOCASE,
  [规格] TEXT COLLATE NOCASE,
  [单价] DOUBLE,
  [数量] DOUBLE,
  [金额] DOUBLE,
  [备注] TEXT COLLATE NOCASE
);

CREATE TABLE [临时货单] (
  [行号] INTEGER,
  [产品编号] TEXT COLLATE NOCASE,
  [产品名称] TEXT COLLATE NOCASE,
  [单位] TEXT COLLATE NOCASE,
  [规格] TEXT COLLATE NOCASE,
  [单价] DOUBLE,
  [数量] DOUBLE,
  [金额] DOUBLE,
  [备注] TEXT COLLATE NOCASE
);

CREATE TABLE [库存变动明细] (
  [日期] DATETIME,
  [产品编号] TEXT COLLATE NOCASE,
  [产品名称] TEXT COLLATE NOCASE,
  [单位] TEXT COLLATE NOCASE,
  [规格] TEXT COLLATE NOCASE,
  [变动说明] TEXT COLLATE NOCASE,
  [业务类型] TEXT COLLATE NOCASE,
  [增加库存] DOUBLE,
  [减少库存] DOUBLE,
  [变动前库存] DOUBLE,
  [备注] TEXT COLLATE NOCASE
);

-- Checkout lines. Their 编号 is the line key of the staff rows in
-- [临时员工提成2]; AUTOINCREMENT keeps it from being issued twice, also
-- after the tables are emptied.
CREATE TABLE [临时消费服务] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [项目编号] TEXT COLLATE NOCASE,
  [项目名称] TEXT COLLATE NOCASE,
  [原价] DOUBLE,
  [折扣] DOUBLE,
  [优惠价] DOUBLE,
  [次数] INTEGER,
  [合计] DOUBLE,
  [积分] INTEGER,
  [床位] TEXT COLLATE NOCASE,
  [促销方案] TEXT COLLATE NOCASE,
  [服务时间] TEXT COLLATE NOCASE,
  [启用积分] BOOLEAN NOT NULL DEFAULT 0,
  [项目积分] INTEGER,
  [员工] TEXT COLLATE NOCASE,
  [几天后回访] INTEGER,
  [几天护理一次] INTEGER,
  [原编号] INTEGER,
  [底价] DOUBLE
);

CREATE TABLE [临时消费产品] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [产品编号] TEXT COLLATE NOCASE,
  [产品名称] TEXT COLLATE NOCASE,
  [原价] DOUBLE,
  [折扣] DOUBLE,
  [优惠价] DOUBLE,
  [数量] INTEGER,
  [合计] DOUBLE,
  [积分] INTEGER,
  [套装] BOOLEAN NOT NULL DEFAULT 0,
  [促销方案] TEXT COLLATE NOCASE,
  [启用积分] BOOLEAN NOT NULL DEFAULT 0,
  [产品积分] INTEGER,
  [员工] TEXT COLLATE NOCASE,
  [库存数量] DOUBLE,
  [原编号] INTEGER,
  [底价] DOUBLE
);

CREATE TABLE [临时消费套餐] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [项目编号] TEXT COLLATE NOCASE,
  [项目名称] TEXT COLLATE NOCASE,
  [卡内剩余次数] INTEGER,
  [本次消费次数] INTEGER,
  [床位] TEXT COLLATE NOCASE,
  [服务时间] INTEGER,
  [单价] DOUBLE,
  [员工] TEXT COLLATE NOCASE,
  [原编号] INTEGER
);

-- Staff of the line being edited.
CREATE TABLE [临时员工提成1] (
  [员工编号] TEXT COLLATE NOCASE,
  [员工姓名] TEXT COLLATE NOCASE,
  [员工类型] TEXT COLLATE NOCASE,
  [提成方式] TEXT COLLATE NOCASE,
  [点单方式] TEXT COLLATE NOCASE,
  [提成比例(%)] DOUBLE,
  [提成金额] DOUBLE
);

-- Staff of every checkout line and pending bill; never emptied as a whole.
CREATE TABLE [临时员工提成2] (
  [类别] TEXT COLLATE NOCASE,
  [编号] INTEGER,
  [员工编号] TEXT COLLATE NOCASE,
  [员工姓名] TEXT COLLATE NOCASE,
  [员工类型] TEXT COLLATE NOCASE,
  [提成方式] TEXT COLLATE NOCASE,
  [点单方式] TEXT COLLATE NOCASE,
  [提成比例(%)] DOUBLE,
  [提成金额] DOUBLE
);
CREATE INDEX [ix_临时员工提成2_编号] ON [临时员工提成2] ([类别], [编号]);

-- Commission rules of the line's item, one row per employee type.
CREATE TABLE [临时销售提成3] (
  [序号] INTEGER,
  [员工类型] TEXT COLLATE NOCASE,
  [提成方式] TEXT COLLATE NOCASE,
  [单价] DOUBLE,
  [轮单提成比例(%)] DOUBLE,
  [轮单提成金额] DOUBLE,
  [点单提成比例(%)] DOUBLE,
  [点单提成金额] DOUBLE,
  [其它提成比例(%)] DOUBLE,
  [其它提成金额] DOUBLE
);

-- Receipt lines; money is kept as text so package lines can leave it empty.
CREATE TABLE [临时结账单] (
  [编号] INTEGER,
  [项目名称] TEXT COLLATE NOCASE,
  [员工] TEXT COLLATE NOCASE,
  [单价] TEXT COLLATE NOCASE,
  [次数] INTEGER,
  [合计] TEXT COLLATE NOCASE,
  [剩余次数] TEXT COLLATE NOCASE
);

-- Appointment boards.
CREATE TABLE [临时预约技师] (
  [编号] INTEGER,
  [技师编号] TEXT COLLATE NOCASE,
  [技师] TEXT COLLATE NOCASE,
  [状态] TEXT COLLATE NOCASE,
  [会员卡号] TEXT COLLATE NOCASE,
  [预约会员] TEXT COLLATE NOCASE,
  [预约时间] TEXT COLLATE NOCASE,
  [项目编号] TEXT COLLATE NOCASE,
  [预约项目] TEXT COLLATE NOCASE,
  [预约床位] TEXT COLLATE NOCASE,
  [备注] TEXT COLLATE NOCASE
);

CREATE TABLE [临时预约床位] (
  [编号] INTEGER,
  [床位] TEXT COLLATE NOCASE,
  [状态] TEXT COLLATE NOCASE,
  [会员卡号] TEXT COLLATE NOCASE,
  [预约会员] TEXT COLLATE NOCASE,
  [预约时间] TEXT COLLATE NOCASE,
  [项目编号] TEXT COLLATE NOCASE,
  [预约项目] TEXT COLLATE NOCASE,
  [技师编号] TEXT COLLATE NOCASE,
  [预约技师] TEXT COLLATE NOCASE,
  [备注] TEXT COLLATE NOCASE
);

-- Goods of the deposit being entered; 添加时间 is when the line was added.
CREATE TABLE [临时寄存商品] (
  [产品名称] TEXT COLLATE NOCASE,
  [单位] TEXT COLLATE NOCASE,
  [寄存数量] INTEGER,
  [有效期] TEXT COLLATE NOCASE,
  [添加时间] DATETIME
);

-- Dormant members.
CREATE TABLE [会员最近消费] (
  [会员卡号] TEXT COLLATE NOCASE,
  [会员姓名] TEXT COLLATE NOCASE,
  [会员类型] TEXT COLLATE NOCASE,
  [性别] TEXT COLLATE NOCASE,
  [联系电话] TEXT COLLATE NOCASE,
  [会员生日] TEXT COLLATE NOCASE,
  [已消费金额] DOUBLE,
  [卡内余额] DOUBLE,
  [积分] INTEGER,
  [最后一次消费时间] DATETIME
);
