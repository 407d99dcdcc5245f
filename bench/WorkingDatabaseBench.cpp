// Building the working database at start, set against the least that storing the
// same catalogue rows can cost: one transaction and one prepared statement per table.

#include "BenchSupport.h"

#include "store/Database.h"
#include "store/Module1.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tables the catalogues fill. Their names and columns are fixed here, and the
// statements below are built from them alone; the built database is checked against
// them before anything is measured.
struct ReferenceTable {
    const char* name;
    std::vector<const char*> columns; // after P_KEY; every one declared text

    std::string pragma() const { return std::string("PRAGMA table_info(") + name + ")"; }
    std::string create() const {
        std::string sql = std::string("CREATE TABLE ") + name + " (P_KEY integer PRIMARY KEY ASC";
        for (const char* column : columns)
            sql += std::string(", ") + column + " text";
        return sql + ")";
    }
    std::string select() const {
        std::string sql = "SELECT ";
        for (size_t i = 0; i < columns.size(); ++i)
            sql += std::string(i ? ", " : "") + columns[i];
        return sql + " FROM " + name + " ORDER BY P_KEY";
    }
    std::string insert() const {
        std::string names, marks;
        for (size_t i = 0; i < columns.size(); ++i) {
            names += std::string(i ? ", " : "") + columns[i];
            marks += i ? ", ?" : "?";
        }
        return std::string("INSERT INTO ") + name + " (" + names + ") VALUES (" + marks + ")";
    }
    std::string count() const { return std::string("SELECT count(*) AS N FROM ") + name; }
};

const std::vector<ReferenceTable>& referenceTables() {
    static const std::vector<ReferenceTable> tables = {
        {"swatchbook_table", {"GELPOOL_NAME", "GEL_NAME", "GEL_KEY", "RED", "GREEN", "BLUE"}},
        {"featuredescriptions_table",
         {"FEATURE_NAME", "FEATURE_NAME_ZQ", "FEATURE_DESCRIPTION", "FEATURE_UNIT_NAME", "FEATURE_DEFAULT_VALUE"}},
        {"presettypes_table",
         {"PRESETTYPE_NAME", "PRESETTYPE_PRETTYNAME", "FEATURE_NAME", "FEATURE_PRETTYNAME", "ATTRIBUTE_NAME",
          "ATTRIBUTE_PRETTYNAME", "ATTRIBUTE_SPECIAL", "SUBATTRIBUTE_NAME", "SUBATTRIBUTE_PRETTYNAME", "COMMON",
          "FIRSTSUBATTRIBUTE"}},
    };
    return tables;
}

struct ReferenceRows {
    std::vector<std::vector<store::SqlParams>> perTable;
    int64_t total = 0;
    std::string problem; // empty when the rows could be read
};

// The catalogue rows as the start-up stored them, in the order it stored them.
ReferenceRows readReferenceRows(store::Database& db) {
    ReferenceRows result;
    for (const ReferenceTable& table : referenceTables()) {
        bool ok = false;
        const store::Rows info = db.query(table.pragma().c_str(), {}, &ok);
        bool same = ok && info.size() == table.columns.size() + 1 && info[0].text("name") == "P_KEY";
        for (size_t i = 0; same && i < table.columns.size(); ++i) {
            same = info[i + 1].text("name") == QLatin1StringView(table.columns[i]) &&
                   info[i + 1].text("type") == QLatin1StringView("text");
        }
        if (!same) {
            result.problem = std::string(table.name) + " is not laid out as this benchmark expects";
            return result;
        }
        const store::Rows rows = db.query(table.select().c_str(), {}, &ok);
        if (!ok) {
            result.problem = std::string("reading ") + table.name + " failed";
            return result;
        }
        std::vector<store::SqlParams> params;
        params.reserve(rows.size());
        for (const store::Row& row : rows) {
            store::SqlParams values;
            for (int i = 0; i < row.size(); ++i)
                values.push_back(row.at(i));
            params.push_back(std::move(values));
        }
        result.total += int64_t(params.size());
        result.perTable.push_back(std::move(params));
    }
    return result;
}

std::string messagesShown() {
    return bench::silent().messages.join(QStringLiteral(" | ")).toStdString();
}

void buildWorkingDatabase() {
    Module1::initialiseDBEncrypt(QStringLiteral("DoEncryption=True"), QStringLiteral("DoInMemory=True"));
}

void reportRows(benchmark::State& state, int64_t rows) {
    state.counters["rows"] = double(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}

// What the program does at every start: eight tables, three catalogues parsed, each
// catalogue row in its own transaction.
void BM_BuildWorkingDatabase(benchmark::State& state) {
    bench::silent().messages.clear();
    for (auto _ : state)
        buildWorkingDatabase();
    if (!bench::silent().messages.isEmpty()) {
        state.SkipWithError(("the build showed: " + messagesShown()).c_str());
        return;
    }
    const ReferenceRows reference = readReferenceRows(*Module1::myDB);
    if (!reference.problem.empty()) {
        state.SkipWithError(reference.problem.c_str());
        return;
    }
    reportRows(state, reference.total);
}
BENCHMARK(BM_BuildWorkingDatabase)->Unit(benchmark::kMillisecond);

// The floor: the same rows, already parsed, into the same three tables of a new
// database in memory, all in one transaction with one prepared statement per table.
void BM_ReferenceRowsInOneTransaction(benchmark::State& state) {
    bench::silent().messages.clear();
    buildWorkingDatabase();
    const ReferenceRows reference = readReferenceRows(*Module1::myDB);
    if (!reference.problem.empty()) {
        state.SkipWithError(reference.problem.c_str());
        return;
    }
    const auto& tables = referenceTables();
    std::vector<std::string> creates, inserts;
    for (const ReferenceTable& table : tables) {
        creates.push_back(table.create());
        inserts.push_back(table.insert());
    }

    // Each new database replaces the last, as the start-up's does, so that both cases
    // pay for dropping one.
    std::unique_ptr<store::Database> fresh;
    for (auto _ : state) {
        auto db = std::make_unique<store::Database>();
        db->openInMemory();
        {
            store::WriteFrame frame(*db);
            for (size_t t = 0; t < tables.size(); ++t) {
                frame.execute(creates[t].c_str());
                for (const store::SqlParams& row : reference.perTable[t])
                    frame.execute(inserts[t].c_str(), row);
            }
            frame.commit();
        }
        fresh = std::move(db);
    }

    if (!bench::silent().messages.isEmpty()) {
        state.SkipWithError(("the inserts showed: " + messagesShown()).c_str());
        return;
    }
    for (size_t t = 0; t < tables.size(); ++t) {
        const store::Rows counted = fresh->query(tables[t].count().c_str());
        if (counted.empty() || counted[0].integer("N") != int64_t(reference.perTable[t].size())) {
            state.SkipWithError((std::string("rows lost in ") + tables[t].name).c_str());
            return;
        }
    }
    reportRows(state, reference.total);
}
BENCHMARK(BM_ReferenceRowsInOneTransaction)->Unit(benchmark::kMillisecond);

const bool comparedAfterRun = bench::compareAfterRun("Working database build against its floor",
                                                     "BM_BuildWorkingDatabase",
                                                     "BM_ReferenceRowsInOneTransaction");

} // namespace
