// qmsvkr-bench DIR [--benchmark_...]
//
// Measures the data layer on a generated installation (qmsvkr-gendata) beside
// the bare engine doing the same work on the same connection, and prints the
// ratio of each pair against its goal. Also prints the memory the open member
// list costs and the time from nothing to the login window.
//
// "Bare" reads the same columns with sqlite3_step into the same kind of
// in-memory value the program works with (QVariant cells: qlonglong, double,
// QString), so a ratio measures what the data layer adds, not the engine.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/forms.h"
#include "app/main.h"
#include "shared/reminders.h"
#include "members/hyxx.h"
#include "app/install.h"
#include "app/login.h"
#include "shared/session.h"
#include "stats/statsrules.h"
#include "platform/db/connection.h"
#include "shared/qmsvkrDM.h"
#include "app/startup.h"
#include "platform/db/dataset.h"
#include "platform/grid/datasetmodel.h"
#include "platform/input/inputmethods.h"
#include "platform/ui/messages.h"
#include <QComboBox>
#include <QLineEdit>

namespace {


// --- the bare engine --------------------------------------------------------

// Rows read by the bare loop, row-major, one QVariant per cell.
struct BareRows {
    int columns = 0;
    int rows = 0;
    std::vector<QVariant> cells;
    const QVariant& at(int r, int c) const { return cells[size_t(r) * size_t(columns) + size_t(c)]; }
};

sqlite3_stmt* prepare(sqlite3* h, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v2(h, s.constData(), int(s.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    return st;
}

// What a careful hand-written reader does: the values typed by the declared
// column type as the program needs them (yes/no as bool, money as double),
// equal texts of a column shared through a small cache of the last ones, and
// room reserved for the rows it knows are coming.
class BareTexts {
public:
    QString text(const char* p, int n) {
        uint32_t h = 2166136261u;
        for (int i = 0; i < n; ++i)
            h = (h ^ uint8_t(p[i])) * 16777619u;
        Slot& e = m_slots[h % 31];
        if (e.used && e.hash == h && e.bytes.size() == size_t(n) && std::memcmp(e.bytes.data(), p, size_t(n)) == 0)
            return e.text;
        e = {true, h, std::string(p, size_t(n)), QString::fromUtf8(p, n)};
        return e.text;
    }

private:
    struct Slot {
        bool used = false;
        uint32_t hash = 0;
        std::string bytes;
        QString text;
    };
    Slot m_slots[31];
};

enum class BareType { Other, Boolean, Double };

BareType bareType(sqlite3_stmt* st, int c) {
    const char* d = sqlite3_column_decltype(st, c);
    const QByteArray decl = d ? QByteArray(d).toUpper() : QByteArray();
    if (decl.startsWith("BOOL"))
        return BareType::Boolean;
    if (decl.startsWith("DOUBLE") || decl.startsWith("REAL") || decl.startsWith("FLOAT"))
        return BareType::Double;
    return BareType::Other;
}

QVariant bareValue(sqlite3_stmt* st, int c, BareType type, BareTexts* texts) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: {
        const qint64 n = sqlite3_column_int64(st, c);
        if (type == BareType::Boolean)
            return QVariant(n != 0);
        if (type == BareType::Double)
            return QVariant(double(n));
        return QVariant(qlonglong(n));
    }
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, c));
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        const int n = sqlite3_column_bytes(st, c);
        return QVariant(texts ? texts->text(p, n) : QString::fromUtf8(p, n));
    }
    }
}

// expectedRows: what the reader knows of the result's size beforehand.
void bareRead(sqlite3_stmt* st, BareRows& out, int expectedRows = 0) {
    out.columns = sqlite3_column_count(st);
    out.rows = 0;
    out.cells.clear();
    out.cells.reserve(size_t(expectedRows) * size_t(out.columns));
    std::vector<BareType> types(size_t(out.columns));
    for (int c = 0; c < out.columns; ++c)
        types[size_t(c)] = bareType(st, c);
    std::vector<BareTexts> texts(size_t(out.columns));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < out.columns; ++c)
            out.cells.push_back(bareValue(st, c, types[size_t(c)], &texts[size_t(c)]));
        ++out.rows;
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st)));
    sqlite3_reset(st);
}

void bindText(sqlite3_stmt* st, const char* name, const QString& value) {
    const QByteArray v = value.toUtf8();
    sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, name), v.constData(), int(v.size()), SQLITE_TRANSIENT);
}

int columnOf(sqlite3_stmt* st, const char* name) {
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        if (std::string(sqlite3_column_name(st, c)) == name)
            return c;
    throw std::runtime_error(std::string("no column ") + name);
}

// --- process figures --------------------------------------------------------

double statusMB(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Resident memory now, after handing freed heap back to the system, so that
// a difference is what the values really hold.
double residentMB() {
    malloc_trim(0);
    return statusMB("VmRSS:");
}

// The highest resident memory since the last resetPeak().
double peakMB() { return statusMB("VmHWM:"); }
void resetPeak() {
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Resident growth and peak growth of one run of work.
struct MemoryCost {
    double resident = 0, peak = 0;
};
template <class Work>
MemoryCost measureMemory(Work work) {
    resetPeak();
    const double before = residentMB();
    work();
    const double peak = peakMB();
    return {residentMB() - before, peak - before};
}

// --- the shared state of the benchmarks --------------------------------------

struct Context {
    TqmsvkrDMForm* dm = nullptr;
    sqlite3* h = nullptr;
    QStringList cards;         // card numbers to look up, spread over the table
    QString time1, time2;      // the last full month of bills
    BareRows members;          // the member list as the bare loop reads it
    int nameColumn = -1, phoneColumn = -1, cardColumn = -1, typeColumn = -1, disabledColumn = -1;
    QString prospectType = QStringLiteral("意向会员");
    // The member panel's statements in its order; which one lists the bills.
    QStringList panelSql;
    size_t billsStatement = 0;
    int billNumberColumn = 0;
    // The reminder lists' selects of the due rows, with their parameters.
    std::vector<std::pair<QString, QVariantMap>> reminderSql;
    QDate today;
};

Context g;

// 1. The member list, all rows into memory, the way the windows open it:
// closed first, so no storage of an earlier result is reused.
void openMemberListDataSet(benchmark::State& state) {
    for (auto _ : state) {
        g.dm->ADODS_hyxx->close();
        g.dm->ADODS_hyxx->open();
        benchmark::DoNotOptimize(g.dm->ADODS_hyxx->recordCount());
    }
    state.counters["rows"] = g.dm->ADODS_hyxx->recordCount();
    g.dm->ADODS_hyxx->close();
}

void openMemberListBare(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        BareRows rows;
        sqlite3_stmt* st = prepare(g.h, g.dm->ADODS_hyxx->sql());
        bareRead(st, rows, g.members.rows);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows.cells.data());
        n = rows.rows;
    }
    state.counters["rows"] = n;
}

// The engine alone: stepping the rows without reading a column (the floor).
void openMemberListStepOnly(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = prepare(g.h, g.dm->ADODS_hyxx->sql());
        n = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++n;
        sqlite3_finalize(st);
    }
    state.counters["rows"] = n;
}

// The rows a member list shows: members in use, no prospects.
bool listedMember(const BareRows& rows, int r) {
    return !rows.at(r, g.disabledColumn).toBool() && rows.at(r, g.typeColumn).toString() != g.prospectType &&
           rows.at(r, g.cardColumn).toString() != WalkInCard;
}

// 1w. The member list window as the menu opens it (the real window, offscreen):
// its list opened, filtered to the members in use, laid out in its grid.
void openMemberListWindow(benchmark::State& state) {
    for (auto _ : state) {
        g.dm->ADODS_hyxx->close();
        hyxxForm->prepare();
        benchmark::DoNotOptimize(g.dm->ADODS_hyxx->recordCount());
    }
    state.counters["rows"] = g.dm->ADODS_hyxx->recordCount();
}

// The same rows read by the fair bare loop, then the listed members picked out.
void openMemberListWindowBare(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        BareRows rows;
        sqlite3_stmt* st = prepare(g.h, g.dm->ADODS_hyxx->sql());
        bareRead(st, rows, g.members.rows);
        sqlite3_finalize(st);
        std::vector<int> visible;
        visible.reserve(size_t(rows.rows));
        for (int r = 0; r < rows.rows; ++r)
            if (listedMember(rows, r))
                visible.push_back(r);
        benchmark::DoNotOptimize(visible.data());
        n = int(visible.size());
    }
    state.counters["rows"] = n;
}

// 2. The member list window's search by name (its 查询), over the open list.
const QString kSearchName = QStringLiteral("张");

void likeFilterDataSet(benchmark::State& state) {
    if (!g.dm->ADODS_hyxx->isOpen())
        hyxxForm->prepare();
    hyxxForm->Edit1->setText(kSearchName);
    for (auto _ : state) {
        hyxxForm->BitBtn1Click();
        benchmark::DoNotOptimize(g.dm->ADODS_hyxx->recordCount());
    }
    state.counters["rows"] = g.dm->ADODS_hyxx->recordCount();
    hyxxForm->Edit1->clear();
}

void likeFilterPlainLoop(benchmark::State& state) {
    std::vector<int> visible;
    for (auto _ : state) {
        visible.clear();
        visible.reserve(size_t(g.members.rows));
        for (int r = 0; r < g.members.rows; ++r) {
            if (!listedMember(g.members, r))
                continue;
            const QVariant& n = g.members.at(r, g.nameColumn);
            if (!n.isNull() && n.toString().contains(kSearchName, Qt::CaseInsensitive))
                visible.push_back(r);
        }
        benchmark::DoNotOptimize(visible.data());
    }
    state.counters["rows"] = double(visible.size());
}

// 3. One member by card number through the index.
void memberByCardDataSet(benchmark::State& state) {
    db::DataSet* q = g.dm->ADOQ_hykhxx;
    int i = 0;
    for (auto _ : state) {
        q->setParam(QStringLiteral("hykh"), g.cards[i++ % g.cards.size()]);
        q->open();
        benchmark::DoNotOptimize(q->recordCount());
    }
    q->close();
}

void memberByCardBare(benchmark::State& state) {
    sqlite3_stmt* st = prepare(g.h, g.dm->ADOQ_hykhxx->sql());
    int i = 0;
    for (auto _ : state) {
        BareRows rows;
        bindText(st, ":hykh", g.cards[i++ % g.cards.size()]);
        bareRead(st, rows);
        benchmark::DoNotOptimize(rows.cells.data());
    }
    sqlite3_finalize(st);
}

// 3p. The member panel's look-up by card (card + Enter): the member, his debt,
// his photo and the six history grids.
void memberPanelLookup(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const bool found = mainForm->loadMember(g.cards[i++ % g.cards.size()]);
        benchmark::DoNotOptimize(found);
    }
}

// The same statements through the engine, every parameter bound to the card
// (the bill lines to the newest bill), read by the fair bare loop.
void memberPanelLookupBare(benchmark::State& state) {
    std::vector<sqlite3_stmt*> sts;
    for (const QString& sql : g.panelSql)
        sts.push_back(prepare(g.h, sql));
    sqlite3_stmt* lines = prepare(g.h, g.dm->ADOQ_mainxfmx->sql());
    int i = 0;
    for (auto _ : state) {
        const QString card = g.cards[i++ % g.cards.size()];
        QString newestBill = NoMatchKey;
        for (size_t k = 0; k < sts.size(); ++k) {
            for (int p = 1; p <= sqlite3_bind_parameter_count(sts[k]); ++p)
                bindText(sts[k], sqlite3_bind_parameter_name(sts[k], p), card);
            BareRows rows;
            bareRead(sts[k], rows);
            if (k == g.billsStatement && rows.rows > 0)
                newestBill = rows.at(0, g.billNumberColumn).toString();
            benchmark::DoNotOptimize(rows.cells.data());
        }
        for (int p = 1; p <= sqlite3_bind_parameter_count(lines); ++p)
            bindText(lines, sqlite3_bind_parameter_name(lines, p), newestBill);
        BareRows rows;
        bareRead(lines, rows);
        benchmark::DoNotOptimize(rows.cells.data());
    }
    for (sqlite3_stmt* st : sts)
        sqlite3_finalize(st);
    sqlite3_finalize(lines);
}

// L. The daily reminder at login: the five lists built for the look-ahead of
// the settings.
void reminderListsBuild(benchmark::State& state) {
    const ReminderLookAhead days = reminders::readLookAhead();
    for (auto _ : state)
        BuildReminderLists(days, g.today);
    for (ReminderList list : kReminderLists)
        reminders::datasetOf(list).close();
}

// The bare selects of the same due rows, read by the fair bare loop.
void reminderListsBare(benchmark::State& state) {
    std::vector<std::pair<sqlite3_stmt*, QVariantMap>> sts;
    for (const auto& [sql, params] : g.reminderSql)
        sts.push_back({prepare(g.h, sql), params});
    for (auto _ : state) {
        for (auto& [st, params] : sts) {
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                bindText(st, (QStringLiteral(":") + it.key()).toUtf8().constData(), it.value().toString());
            BareRows rows;
            bareRead(st, rows);
            benchmark::DoNotOptimize(rows.cells.data());
        }
    }
    for (auto& [st, params] : sts)
        sqlite3_finalize(st);
}

// 4. One month of bills, and of service lines summed per item, for the statistics.
void monthDataSet(benchmark::State& state, db::DataSet* q) {
    for (auto _ : state) {
        q->setParam(QStringLiteral("time1"), g.time1);
        q->setParam(QStringLiteral("time2"), g.time2);
        q->open();
        benchmark::DoNotOptimize(q->recordCount());
    }
    state.counters["rows"] = q->recordCount();
    q->close();
}

void monthBare(benchmark::State& state, db::DataSet* q) {
    sqlite3_stmt* st = prepare(g.h, q->sql());
    int n = 0;
    for (auto _ : state) {
        BareRows rows;
        bindText(st, ":time1", g.time1);
        bindText(st, ":time2", g.time2);
        bareRead(st, rows);
        benchmark::DoNotOptimize(rows.cells.data());
        n = rows.rows;
    }
    state.counters["rows"] = n;
    sqlite3_finalize(st);
}

// 4c. The comprehensive statistics of one month: the two sums of the takings.
void monthTakings(benchmark::State& state) {
    const periodquery::Period month{g.time1.left(10), g.time2.left(10)};
    for (auto _ : state) {
        const TakingsTotals t = ComputeTakings(month, QString());
        benchmark::DoNotOptimize(t.paymentTotal() + t.billTotal());
    }
}

void monthTakingsBare(benchmark::State& state) {
    const QStringList sql = {
        QStringLiteral("select sum([现金]),sum([信用卡]),sum([代金券]),sum([支付宝]),sum([微信]) from [会员交费] "
                       "where [交费日期]>=:time1 and [交费日期]<=:time2"),
        QStringLiteral("select sum([现金]),sum([储值卡]),sum([信用卡]),sum([代金券]),sum([支付宝]),sum([微信]) from "
                       "[会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2")};
    for (auto _ : state) {
        double total = 0;
        for (const QString& text : sql) {
            // Prepared anew each time, as the general query runs a new text.
            sqlite3_stmt* st = prepare(g.h, text);
            bindText(st, ":time1", g.time1);
            bindText(st, ":time2", g.time2);
            if (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    total += sqlite3_column_double(st, c);
            sqlite3_finalize(st);
        }
        benchmark::DoNotOptimize(total);
    }
}

// 5. The first screen of the member grid: 40 rows of every column, as display texts.
void gridFirstScreenModel(benchmark::State& state) {
    db::DataSet* ds = g.dm->ADODS_hyxx;
    if (!ds->isOpen())
        ds->open();
    db::DataSetModel model(ds);
    const int columns = model.columnCount();
    for (auto _ : state) {
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c), Qt::DisplayRole));
    }
    state.counters["rows"] = model.rowCount();
}

void gridFirstScreenPlain(benchmark::State& state) {
    for (auto _ : state) {
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < g.members.columns; ++c) {
                const QVariant& v = g.members.at(r, c);
                QVariant text = v.typeId() == QMetaType::Double ? QVariant(QString::number(v.toDouble(), 'g', 15))
                                                                 : QVariant(v.toString());
                benchmark::DoNotOptimize(text);
            }
    }
    state.counters["rows"] = g.members.rows;
}

// --- the ratio table ----------------------------------------------------------

// Keeps the median and the spread of every benchmark while the console shows them all.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double cpu = -1, real = -1;
        double cpuSpread = 0;  // standard deviation of the CPU time over the repetitions
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Aggregate)
                continue;
            Times& t = m_times[r.run_name.function_name];
            if (r.aggregate_name == "median") {
                t.cpu = r.GetAdjustedCPUTime();
                t.real = r.GetAdjustedRealTime();
            } else if (r.aggregate_name == "stddev") {
                t.cpuSpread = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    Times time(const std::string& name) const {
        auto it = m_times.find(name);
        return it == m_times.end() ? Times{} : it->second;
    }

private:
    std::map<std::string, Times> m_times;
};

struct Pair {
    const char* title;
    std::string ours, bare;
    double goal; // 0: no goal, only the figure
    std::string floor = {}; // the engine's own floor, shown beside the bare figure
};

void registerAll() {
    // Each case runs at least ten times, so that its median and spread are stable.
    auto add = [](const char* name, auto fn, double minTime) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(minTime)
            ->Repetitions(10)
            ->ReportAggregatesOnly(true)
            ->UseRealTime();
    };
    add("open_member_list/dataset", openMemberListDataSet, 0.3);
    add("open_member_list/bare", openMemberListBare, 0.3);
    add("open_member_list/step_only", openMemberListStepOnly, 0.3);
    add("member_list_window/window", openMemberListWindow, 0.3);
    add("member_list_window/bare", openMemberListWindowBare, 0.3);
    add("like_filter/window_search", likeFilterDataSet, 0.2);
    add("like_filter/plain_loop", likeFilterPlainLoop, 0.2);
    add("member_by_card/dataset", memberByCardDataSet, 0.1);
    add("member_by_card/bare", memberByCardBare, 0.1);
    add("member_panel/lookup", memberPanelLookup, 0.2);
    add("member_panel/bare", memberPanelLookupBare, 0.2);
    add("reminder_lists/build", reminderListsBuild, 0.2);
    add("reminder_lists/bare", reminderListsBare, 0.2);
    add("month_bills_hyxfdj/dataset", [](benchmark::State& s) { monthDataSet(s, g.dm->ADOQ_hyxfdj); }, 0.1);
    add("month_bills_hyxfdj/bare", [](benchmark::State& s) { monthBare(s, g.dm->ADOQ_hyxfdj); }, 0.1);
    add("month_items_hlxfhz/dataset", [](benchmark::State& s) { monthDataSet(s, g.dm->ADOQ_hlxfhz); }, 0.1);
    add("month_items_hlxfhz/bare", [](benchmark::State& s) { monthBare(s, g.dm->ADOQ_hlxfhz); }, 0.1);
    add("month_lines_hyxfmx/dataset", [](benchmark::State& s) { monthDataSet(s, g.dm->ADOQ_hyxfmx); }, 0.1);
    add("month_lines_hyxfmx/bare", [](benchmark::State& s) { monthBare(s, g.dm->ADOQ_hyxfmx); }, 0.1);
    add("month_ranking_hyxfph/dataset", [](benchmark::State& s) { monthDataSet(s, g.dm->ADOQ_hyxfph); }, 0.1);
    add("month_ranking_hyxfph/bare", [](benchmark::State& s) { monthBare(s, g.dm->ADOQ_hyxfph); }, 0.1);
    add("month_products_cpxfhz/dataset", [](benchmark::State& s) { monthDataSet(s, g.dm->ADOQ_cpxfhz); }, 0.1);
    add("month_products_cpxfhz/bare", [](benchmark::State& s) { monthBare(s, g.dm->ADOQ_cpxfhz); }, 0.1);
    add("month_chart_hlxffx/dataset", [](benchmark::State& s) { monthDataSet(s, g.dm->ADOQ_hlxffx); }, 0.1);
    add("month_chart_hlxffx/bare", [](benchmark::State& s) { monthBare(s, g.dm->ADOQ_hlxffx); }, 0.1);
    add("month_takings_zhtj/rules", monthTakings, 0.1);
    add("month_takings_zhtj/bare", monthTakingsBare, 0.1);
    add("grid_first_screen/model", gridFirstScreenModel, 0.1);
    add("grid_first_screen/plain", gridFirstScreenPlain, 0.1);
}

void printRatios(const RatioReporter& rep) {
    const std::vector<Pair> pairs = {
        {"1 会员列表打开 ADODS_hyxx", "open_member_list/dataset", "open_member_list/bare", 1.5, "open_member_list/step_only"},
        {"1w 会员信息窗口打开", "member_list_window/window", "member_list_window/bare", 1.5, "open_member_list/step_only"},
        {"2 会员信息窗口按姓名查询", "like_filter/window_search", "like_filter/plain_loop", 3.0},
        {"3 按卡号查会员 ADOQ_hykhxx", "member_by_card/dataset", "member_by_card/bare", 1.2},
        {"3p 会员面板按卡号查询", "member_panel/lookup", "member_panel/bare", 1.2},
        {"L 登录时的每日提醒列表", "reminder_lists/build", "reminder_lists/bare", 1.5},
        {"4a 一个月消费单 ADOQ_hyxfdj", "month_bills_hyxfdj/dataset", "month_bills_hyxfdj/bare", 1.2},
        {"4b 一个月护理汇总 ADOQ_hlxfhz", "month_items_hlxfhz/dataset", "month_items_hlxfhz/bare", 1.2},
        {"4c 一个月消费明细 ADOQ_hyxfmx", "month_lines_hyxfmx/dataset", "month_lines_hyxfmx/bare", 1.2},
        {"4d 一个月消费排行 ADOQ_hyxfph", "month_ranking_hyxfph/dataset", "month_ranking_hyxfph/bare", 1.2},
        {"4e 一个月产品汇总 ADOQ_cpxfhz", "month_products_cpxfhz/dataset", "month_products_cpxfhz/bare", 1.2},
        {"4f 一个月护理图表 ADOQ_hlxffx", "month_chart_hlxffx/dataset", "month_chart_hlxffx/bare", 1.2},
        {"4g 一个月综合统计", "month_takings_zhtj/rules", "month_takings_zhtj/bare", 1.2},
        {"5 表格首屏 40 行 data()", "grid_first_screen/model", "grid_first_screen/plain", 0},
    };
    // The verdict goes by CPU time: on a shared machine the wall clock also
    // counts the time other processes held the core. Both ratios are shown;
    // ± is the standard deviation over the ten repetitions.
    std::printf("\n中位数 ± 标准差，CPU 时间（括号内为墙钟时间的倍数）\n");
    std::printf("%-30s %20s %20s %8s %9s %12s  %s\n", "比较", "本程序 ms", "裸引擎 ms", "倍数", "(墙钟)", "引擎下限 ms",
                "目标");
    for (const Pair& p : pairs) {
        const RatioReporter::Times a = rep.time(p.ours), b = rep.time(p.bare);
        if (a.cpu < 0 || b.cpu <= 0 || b.real <= 0) {
            std::printf("%-30s (未运行)\n", p.title);
            continue;
        }
        const double ratio = a.cpu / b.cpu;
        char goal[40] = "-";
        if (p.goal > 0)
            std::snprintf(goal, sizeof goal, "≤ %.1fx %s", p.goal, ratio <= p.goal ? "达到" : "未达到");
        char floor[24] = "-";
        if (!p.floor.empty() && rep.time(p.floor).cpu > 0)
            std::snprintf(floor, sizeof floor, "%.3f", rep.time(p.floor).cpu);
        char ours[32], bare[32];
        std::snprintf(ours, sizeof ours, "%.3f ± %.3f", a.cpu, a.cpuSpread);
        std::snprintf(bare, sizeof bare, "%.3f ± %.3f", b.cpu, b.cpuSpread);
        std::printf("%-30s %20s %20s %7.2fx (%6.2fx) %12s  %s\n", p.title, ours, bare, ratio, a.real / b.real, floor, goal);
    }
    std::fflush(stdout);
}

// Dialogs and boxes answer at once: the figures need nobody at the screen.
class ImmediateSeam : public ui::MessageSeam {
public:
    bool message(QWidget*, ui::Icon, const QString&, const QString&, ui::Buttons) override { return true; }
    int execDialog(QDialog*) override { return 0; }
};

// What the statements behind the cases work on.
void prepareContext(TqmsvkrDMForm& dm) {
    g.dm = &dm;
    g.h = dm.mainADOC.handle();
    {
        sqlite3_stmt* st = prepare(g.h, QStringLiteral("select count(*) from [会员信息]"));
        sqlite3_step(st);
        const int count = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        st = prepare(g.h, dm.ADODS_hyxx->sql());
        g.nameColumn = columnOf(st, "会员姓名");
        g.phoneColumn = columnOf(st, "联系电话");
        g.cardColumn = columnOf(st, "会员卡号");
        g.typeColumn = columnOf(st, "会员类型");
        g.disabledColumn = columnOf(st, "禁用");
        bareRead(st, g.members, count);
        sqlite3_finalize(st);
    }
    // Members with cards; the walk-in customer's history is of another size.
    for (int r = 0; r < g.members.rows; r += std::max(1, g.members.rows / 1000))
        if (g.members.at(r, g.cardColumn).toString() != WalkInCard)
            g.cards << g.members.at(r, g.cardColumn).toString();
    if (g.cards.isEmpty())
        throw std::runtime_error("no members");

    sqlite3_stmt* st = prepare(g.h, QStringLiteral("select max([消费日期]) from [会员消费]"));
    QString last;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        last = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    const QDate lastDay = QDate::fromString(last.left(10), QStringLiteral("yyyy-MM-dd"));
    g.today = lastDay.isValid() ? lastDay : QDate::currentDate();
    const QDate month = g.today.addMonths(-1);
    const QDate first(month.year(), month.month(), 1);
    g.time1 = first.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    g.time2 = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
    std::printf("统计月份：%s 至 %s；提醒以 %s 为今天\n", qPrintable(g.time1), qPrintable(g.time2),
                qPrintable(g.today.toString(QStringLiteral("yyyy-MM-dd"))));

    // The member panel: member, two debt sums, photos, bills, payments, packages, points, balance.
    g.panelSql = {dm.ADOQ_hykhxx->sql(),
                  QStringLiteral("select sum([欠款金额]) from [会员交费] where [会员卡号]=:hykh"),
                  QStringLiteral("select sum([欠款金额]) from [会员消费] where [会员卡号]=:hykh"),
                  dm.ADOQ_hyzp->sql(),
                  dm.ADOQ_mainhyxf->sql(),
                  dm.ADOQ_mainhyjf->sql(),
                  dm.ADOQ_maintcmx->sql(),
                  dm.ADOQ_mainjfgl->sql(),
                  dm.ADOQ_mainyebd->sql()};
    g.billsStatement = 4;
    st = prepare(g.h, dm.ADOQ_mainhyxf->sql());
    g.billNumberColumn = columnOf(st, "消费单号");
    sqlite3_finalize(st);

    const ReminderLookAhead days = reminders::readLookAhead();
    const int lookAhead[] = {days.birthdays, days.expiries, days.followUps, days.care};
    int k = 0;
    for (ReminderList list : kReminderLists)
        if (const auto q = reminders::dueRowsQuery(list, g.today, k < 4 ? lookAhead[k++] : 0))
            g.reminderSql.push_back({q->sql, q->params});
}

// From 用户登录 to the main window answering, the daily reminder switched on;
// then the memory the login left resident and its peak.
void measureLogin(const QString& password) {
    db::Connection& c = g.dm->mainADOC;
    c.execScript(QStringLiteral("update [提醒设置] set [每日提醒]=1"));
    LoginForm->show();
    LoginForm->ComboBox1->setCurrentText(kSuperOperator);
    LoginForm->Edit1->setText(password);
    QElapsedTimer t;
    MemoryCost cost;
    qint64 ms = 0;
    cost = measureMemory([&] {
        t.start();
        LoginForm->BitBtn1Click();
        QApplication::processEvents();
        ms = t.elapsed();
    });
    int rows = 0;
    for (ReminderList list : kReminderLists)
        rows += reminders::datasetOf(list).isOpen() ? reminders::datasetOf(list).recordCount() : 0;
    std::printf("登录（每日提醒开，%d 条提醒）：用户登录 → 主窗口可用 %lld ms（目标 500 ms %s）；常驻内存增加 %.1f MB，峰值增加 %.1f MB\n",
                rows, ms, ms <= 500 ? "达到" : "未达到", cost.resident, cost.peak);
}

// The member list window opened once, against the fair bare loop: resident and peak memory.
void measureMemberListMemory() {
    g.dm->ADODS_hyxx->close();
    const MemoryCost ours = measureMemory([] { hyxxForm->prepare(); });
    const int rows = g.dm->ADODS_hyxx->recordCount();
    const MemoryCost bare = measureMemory([] {
        BareRows r;
        sqlite3_stmt* st = prepare(g.h, g.dm->ADODS_hyxx->sql());
        bareRead(st, r, g.members.rows);
        sqlite3_finalize(st);
        std::vector<int> visible;
        for (int i = 0; i < r.rows; ++i)
            if (listedMember(r, i))
                visible.push_back(i);
        benchmark::DoNotOptimize(visible.data());
    });
    std::printf("会员信息窗口打开（%d 行 × %d 列）：常驻内存增加 %.1f MB，峰值增加 %.1f MB；裸循环 %.1f MB 峰值 %.1f MB（峰值倍数 %.2fx，目标 ≤ 1.5x %s）；进程常驻 %.1f MB\n",
                rows, g.dm->ADODS_hyxx->fieldCount(), ours.resident, ours.peak, bare.resident, bare.peak,
                bare.peak > 0 ? ours.peak / bare.peak : 0.0, bare.peak > 0 && ours.peak <= 1.5 * bare.peak ? "达到" : "未达到",
                residentMB());
}

} // namespace

int main(int argc, char** argv) {
    // The figures need no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "用法：qmsvkr-bench DIR [超级用户密码，默认 8888] [--benchmark_filter=...]\n");
        return 2;
    }
    const QString dir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString password = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("8888");
    const QString dbFile = install::databasePath(dir);
    const QString iniFile = install::iniPath(dir);
    if (!QFileInfo::exists(dbFile)) {
        std::fprintf(stderr, "没有数据库：%s（先运行 qmsvkr-gendata）\n", qPrintable(dbFile));
        return 2;
    }
    ImmediateSeam seam;
    ui::setSeam(&seam);

    try {
        // Start-up as the program body does it, up to the login window shown.
        QElapsedTimer t;
        t.start();
        auto dm = std::make_unique<TqmsvkrDMForm>();
        const QString failure = startup::connectMainDatabase(*dm, dbFile, iniFile);
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(failure));
            return 1;
        }
        const qint64 connected = t.elapsed();
        createAllForms();
        const qint64 formsCreated = t.elapsed();
        input::ApplyInputMethod(startup::readInputMethod(iniFile));
        if (LoginForm) {
            LoginForm->show();
            QApplication::processEvents();
        }
        const qint64 loginShown = t.elapsed();
        std::printf("启动到登录窗口：%lld ms（连接 %lld ms，创建 %lld 个窗口 %lld ms，显示登录窗口 %lld ms）目标 1000 ms %s；常驻 %.1f MB\n",
                    loginShown, connected, (long long)createdForms().size(), formsCreated - connected,
                    loginShown - formsCreated, loginShown < 1000 ? "达到" : "未达到", residentMB());

        prepareContext(*dm);
        std::fflush(stdout);
        if (LoginForm && mainForm && hyxxForm) {
            measureLogin(password);
            measureMemberListMemory();
        }
        std::fflush(stdout);

        registerAll();
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printRatios(reporter);
        benchmark::Shutdown();
        ui::setSeam(nullptr);
        destroyAllForms();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
