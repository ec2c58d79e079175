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
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/forms.h"
#include "app/install.h"
#include "app/login.h"
#include "shared/qmsvkrDM.h"
#include "app/startup.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/datasetmodel.h"
#include "platform/input/inputmethods.h"

namespace {

const QString kMemberFilter = QStringLiteral("[会员姓名] like '*张*' or [联系电话] like '*138*'");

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

QVariant bareValue(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, c)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, c));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                          sqlite3_column_bytes(st, c)));
    }
}

void bareRead(sqlite3_stmt* st, BareRows& out) {
    out.columns = sqlite3_column_count(st);
    out.rows = 0;
    out.cells.clear();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < out.columns; ++c)
            out.cells.push_back(bareValue(st, c));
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

// Resident memory now, after handing freed heap back to the system, so that
// a difference is what the values really hold.
double residentMB() {
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// --- the shared state of the benchmarks --------------------------------------

struct Context {
    TqmsvkrDMForm* dm = nullptr;
    sqlite3* h = nullptr;
    QStringList cards;         // card numbers to look up, spread over the table
    QString time1, time2;      // the last full month of bills
    BareRows members;          // the member list as the bare loop reads it
    int nameColumn = -1, phoneColumn = -1;
};

Context g;

// 1. The member list, all rows into memory.
void openMemberListDataSet(benchmark::State& state) {
    for (auto _ : state) {
        g.dm->ADODS_hyxx->open();
        benchmark::DoNotOptimize(g.dm->ADODS_hyxx->recordCount());
    }
    state.counters["rows"] = g.dm->ADODS_hyxx->recordCount();
}

// A dataset opened for the first time: no storage of an earlier result to reuse.
void openMemberListFirstTime(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        db::DataSet ds(&g.dm->mainADOC, QStringLiteral("ADODS_hyxx_first"), g.dm->ADODS_hyxx->sql());
        ds.open();
        n = ds.recordCount();
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = n;
}

// Every bare read starts from empty storage, as a program reading a result
// has no buffer of the right size waiting for it.
void openMemberListBare(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        BareRows rows;
        sqlite3_stmt* st = prepare(g.h, g.dm->ADODS_hyxx->sql());
        bareRead(st, rows);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows.cells.data());
        n = rows.rows;
    }
    state.counters["rows"] = n;
}

// The engine alone: stepping the rows without reading a column.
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

// 2. The member list's one-box search over name and phone.
void likeFilterDataSet(benchmark::State& state) {
    db::DataSet* ds = g.dm->ADODS_hyxx;
    if (!ds->isOpen())
        ds->open();
    ds->setFilter(kMemberFilter);
    ds->setFiltered(true);
    for (auto _ : state) {
        ds->setFilter(kMemberFilter); // parses and runs the filter again
        benchmark::DoNotOptimize(ds->recordCount());
    }
    state.counters["rows"] = ds->recordCount();
    ds->setFiltered(false);
    ds->setFilter(QString());
}

void likeFilterPlainLoop(benchmark::State& state) {
    std::vector<int> visible;
    const QString name = QStringLiteral("张"), phone = QStringLiteral("138");
    for (auto _ : state) {
        visible.clear();
        visible.reserve(size_t(g.members.rows));
        for (int r = 0; r < g.members.rows; ++r) {
            const QVariant& n = g.members.at(r, g.nameColumn);
            const QVariant& p = g.members.at(r, g.phoneColumn);
            if ((!n.isNull() && n.toString().contains(name, Qt::CaseInsensitive)) ||
                (!p.isNull() && p.toString().contains(phone, Qt::CaseInsensitive)))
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

// 6. A grid over many rows costs what a grid over few rows costs: shown, moved
// to the last row and painted, on 100 000 rows and on 1 000.
QString generatedRows(int n) {
    return QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1)"
                          " select i as [编号], 'row'||i as [名称], i*0.5 as [金额] from n")
        .arg(n);
}

void gridOverRows(benchmark::State& state, int rows) {
    db::DataSet ds(&g.dm->mainADOC, QStringLiteral("grid_rows"), generatedRows(rows));
    ds.open();
    for (auto _ : state) {
        DataGrid grid;
        grid.resize(600, 400);
        grid.setDataSet(&ds);
        grid.show();
        ds.last();
        benchmark::DoNotOptimize(grid.viewport()->grab());
        ds.first();
    }
    state.counters["rows"] = ds.recordCount();
}

// 7. A report's walk over the 100 000 rows of a dataset that a visible grid
// is bound to, against the same walk over the dataset alone.
double walkRows(db::DataSet& ds, bool inWalk) {
    const int amount = ds.fieldIndexOrThrow(QStringLiteral("金额"));
    double sum = 0;
    std::optional<db::DataSet::Walk> walk;
    if (inWalk)
        walk.emplace(ds);
    for (ds.first(); !ds.eof(); ds.next())
        sum += ds.asDouble(amount);
    return sum;
}

void walkDataSet(benchmark::State& state, bool withGrid, bool inWalk) {
    db::DataSet ds(&g.dm->mainADOC, QStringLiteral("walk_rows"), generatedRows(100000));
    ds.open();
    std::unique_ptr<DataGrid> grid;
    if (withGrid) {
        grid = std::make_unique<DataGrid>();
        grid->resize(600, 400);
        grid->setDataSet(&ds);
        grid->show();
        QApplication::processEvents();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(walkRows(ds, inWalk));
    state.counters["rows"] = ds.recordCount();
}

// --- the ratio table ----------------------------------------------------------

// Keeps the median time of every benchmark while the console shows them all.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const std::string name = r.run_name.function_name;
            const Times t{r.GetAdjustedCPUTime(), r.GetAdjustedRealTime()};
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median")
                    m_median[name] = t;
            } else if (!m_median.count(name)) {
                m_single[name] = t;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Times {
        double cpu = -1, real = -1;
    };
    Times time(const std::string& name) const {
        if (auto it = m_median.find(name); it != m_median.end())
            return it->second;
        if (auto it = m_single.find(name); it != m_single.end())
            return it->second;
        return {};
    }

private:
    std::map<std::string, Times> m_median, m_single;
};

struct Pair {
    const char* title;
    std::string ours, bare;
    double goal; // 0: no goal, only the figure
};

void registerAll() {
    auto add = [](const char* name, auto fn, double minTime) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(minTime)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->UseRealTime();
    };
    add("open_member_list/dataset", openMemberListDataSet, 1.0);
    add("open_member_list/dataset_first_time", openMemberListFirstTime, 1.0);
    add("open_member_list/bare", openMemberListBare, 1.0);
    add("open_member_list/step_only", openMemberListStepOnly, 1.0);
    add("like_filter/dataset", likeFilterDataSet, 0.5);
    add("like_filter/plain_loop", likeFilterPlainLoop, 0.5);
    add("member_by_card/dataset", memberByCardDataSet, 0.5);
    add("member_by_card/bare", memberByCardBare, 0.5);
    add("month_bills_hyxfdj/dataset", [](benchmark::State& s) { monthDataSet(s, g.dm->ADOQ_hyxfdj); }, 0.5);
    add("month_bills_hyxfdj/bare", [](benchmark::State& s) { monthBare(s, g.dm->ADOQ_hyxfdj); }, 0.5);
    add("month_items_hlxfhz/dataset", [](benchmark::State& s) { monthDataSet(s, g.dm->ADOQ_hlxfhz); }, 0.5);
    add("month_items_hlxfhz/bare", [](benchmark::State& s) { monthBare(s, g.dm->ADOQ_hlxfhz); }, 0.5);
    add("grid_first_screen/model", gridFirstScreenModel, 0.5);
    add("grid_first_screen/plain", gridFirstScreenPlain, 0.5);
    add("grid_over_rows/100000", [](benchmark::State& s) { gridOverRows(s, 100000); }, 0.5);
    add("grid_over_rows/1000", [](benchmark::State& s) { gridOverRows(s, 1000); }, 0.5);
    add("walk_100000/grid_bound", [](benchmark::State& s) { walkDataSet(s, true, true); }, 0.5);
    add("walk_100000/no_grid", [](benchmark::State& s) { walkDataSet(s, false, true); }, 0.5);
    add("walk_100000/grid_following", [](benchmark::State& s) { walkDataSet(s, true, false); }, 0.2);
    add("walk_100000/no_grid_plain", [](benchmark::State& s) { walkDataSet(s, false, false); }, 0.5);
}

void printRatios(const RatioReporter& rep) {
    const std::vector<Pair> pairs = {
        {"1 会员列表打开 ADODS_hyxx", "open_member_list/dataset", "open_member_list/bare", 1.5},
        {"1' 同上，新建数据集首次打开", "open_member_list/dataset_first_time", "open_member_list/bare", 1.5},
        {"2 LikeFilter 姓名/电话", "like_filter/dataset", "like_filter/plain_loop", 3.0},
        {"3 按卡号查会员 ADOQ_hykhxx", "member_by_card/dataset", "member_by_card/bare", 1.2},
        {"4a 一个月消费单 ADOQ_hyxfdj", "month_bills_hyxfdj/dataset", "month_bills_hyxfdj/bare", 1.2},
        {"4b 一个月护理汇总 ADOQ_hlxfhz", "month_items_hlxfhz/dataset", "month_items_hlxfhz/bare", 1.2},
        {"5 表格首屏 40 行 data()", "grid_first_screen/model", "grid_first_screen/plain", 0},
        {"6 表格 10 万行 / 1000 行", "grid_over_rows/100000", "grid_over_rows/1000", 2.0},
        {"7 遍历 10 万行 有表格/无表格", "walk_100000/grid_bound", "walk_100000/no_grid", 1.5},
        {"7' 同上，表格逐行跟随（不用 Walk）", "walk_100000/grid_following", "walk_100000/no_grid_plain", 0},
    };
    // The verdict goes by CPU time: on a shared machine the wall clock also
    // counts the time other processes held the core. Both ratios are shown.
    std::printf("\n中位数，CPU 时间（括号内为墙钟时间的倍数）\n");
    std::printf("%-36s %12s %12s %8s %9s  %s\n", "比较", "本程序 ms", "裸引擎 ms", "倍数", "(墙钟)", "目标");
    for (const Pair& p : pairs) {
        const RatioReporter::Times a = rep.time(p.ours), b = rep.time(p.bare);
        if (a.cpu < 0 || b.cpu <= 0 || b.real <= 0) {
            std::printf("%-36s (未运行)\n", p.title);
            continue;
        }
        const double ratio = a.cpu / b.cpu;
        char goal[40] = "-";
        if (p.goal > 0)
            std::snprintf(goal, sizeof goal, "≤ %.1fx %s", p.goal, ratio <= p.goal ? "达到" : "未达到");
        std::printf("%-36s %12.4f %12.4f %7.2fx (%6.2fx)  %s\n", p.title, a.cpu, b.cpu, ratio, a.real / b.real, goal);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    // The figures need no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "用法：qmsvkr-bench DIR [--benchmark_filter=...]\n");
        return 2;
    }
    const QString dir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString dbFile = install::databasePath(dir);
    const QString iniFile = install::iniPath(dir);
    if (!QFileInfo::exists(dbFile)) {
        std::fprintf(stderr, "没有数据库：%s（先运行 qmsvkr-gendata）\n", qPrintable(dbFile));
        return 2;
    }

    try {
        // Start-up as the program body does it, up to the login window shown.
        const double rssStart = residentMB();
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
        std::printf("启动到登录窗口：%lld ms（连接 %lld ms，创建 %lld 个窗口 %lld ms，显示登录窗口 %lld ms）目标 1000 ms %s\n",
                    loginShown, connected, (long long)createdForms().size(), formsCreated - connected,
                    loginShown - formsCreated, loginShown < 1000 ? "达到" : "未达到");
        if (LoginForm)
            LoginForm->hide();

        g.dm = dm.get();
        g.h = dm->mainADOC.handle();

        // Memory of the member list held open.
        const double rssBefore = residentMB();
        dm->ADODS_hyxx->open();
        const double rssAfter = residentMB();
        std::printf("会员列表 ADODS_hyxx 打开：%d 行 × %d 列，常驻内存 %.1f MB → %.1f MB，增加 %.1f MB（目标 ≤ 300 MB %s）；"
                    "进程启动时 %.1f MB\n",
                    dm->ADODS_hyxx->recordCount(), dm->ADODS_hyxx->fieldCount(), rssBefore, rssAfter,
                    rssAfter - rssBefore, rssAfter - rssBefore <= 300 ? "达到" : "未达到", rssStart);
        dm->ADODS_hyxx->close();

        // What the benchmarks work on.
        {
            sqlite3_stmt* st = prepare(g.h, dm->ADODS_hyxx->sql());
            g.nameColumn = columnOf(st, "会员姓名");
            g.phoneColumn = columnOf(st, "联系电话");
            const int cardColumn = columnOf(st, "会员卡号");
            const double before = residentMB();
            bareRead(st, g.members);
            std::printf("裸引擎读入同一会员列表：常驻内存增加 %.1f MB\n", residentMB() - before);
            sqlite3_finalize(st);
            for (int r = 0; r < g.members.rows; r += std::max(1, g.members.rows / 1000))
                g.cards << g.members.at(r, cardColumn).toString();
        }
        if (g.cards.isEmpty())
            throw std::runtime_error("no members");
        {
            sqlite3_stmt* st = prepare(g.h, QStringLiteral("select max([消费日期]) from [会员消费]"));
            QString last;
            if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                last = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            const QDate lastDay = QDate::fromString(last.left(10), QStringLiteral("yyyy-MM-dd"));
            const QDate month = (lastDay.isValid() ? lastDay : QDate::currentDate()).addMonths(-1);
            const QDate first(month.year(), month.month(), 1);
            g.time1 = first.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
            g.time2 = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
            std::printf("统计月份：%s 至 %s\n", qPrintable(g.time1), qPrintable(g.time2));
        }
        std::fflush(stdout);

        registerAll();
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printRatios(reporter);
        benchmark::Shutdown();
        destroyAllForms();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
