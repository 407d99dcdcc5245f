#include "exchange/ExchangedWork.h"

#include "exchange/ExchangeLinks.h"
#include "exchange/XmlWriteFixtureType.h"
#include "store/ChannelFunctionDefaults.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/UserInteraction.h"
#include "store/WindowLinks.h"
#include "ui/ChannelWindows.h"

#include <QCryptographicHash>
#include <QStringList>

#include <libxml/tree.h>

#include <optional>

namespace exchangedwork {

namespace {

// The work the last export, import or New left, and where it stood then: building the
// document again is needed only once a row, the list or the header has changed since.
struct MatchedWork {
    QByteArray work;                           // the digest of its document; empty until built
    const store::Database* database = nullptr; // the working database it was read from
    qint64 writes = 0;                         // that database's rows written until then
    QByteArray window;                         // the list and the header then
    FixtureTypeHeader header;                  // the header then
};

// Nothing while the editor has known no export, import or New (a new main window).
std::optional<MatchedWork>& matchedWork() {
    static std::optional<MatchedWork> matched;
    return matched;
}

// Whatever judging the work would show (a query that fails, the export's refusal of a
// channel without function) is kept from the user: judging is no command of theirs.
class QuietInteraction {
public:
    QuietInteraction() : previous_(&UserInteraction::current()) { UserInteraction::install(&quiet_); }
    ~QuietInteraction() { UserInteraction::install(previous_); }
    QuietInteraction(const QuietInteraction&) = delete;
    QuietInteraction& operator=(const QuietInteraction&) = delete;

private:
    UserInteraction* previous_;
    UnattendedInteraction quiet_;
};

FixtureTypeHeader header() {
    if (FixtureTypeHeaderSource* source = exchange::headerSource())
        return source->fixtureTypeHeader();
    return {};
}

QList<QString> headerTexts(const FixtureTypeHeader& h) {
    return {h.name,
            h.shortName,
            h.manufacturer,
            h.shortManufacturer,
            h.mode,
            h.moduleClass,
            h.beamType,
            h.beamAngle,
            QString::number(h.beamIntensity)};
}

// The channels of the list in their order, each with its UID, attribute and start mark;
// the row of a channel being added marked as such, or left out.
QStringList channelTexts(bool withRowBeingAdded) {
    QStringList texts;
    const MainWindowListsLink* list = WindowLinks::mainWindowLists();
    for (int r = 0; list && r < list->dmxChannelRowCount(); ++r) {
        const bool beingAdded = list->dmxChannelIsBeingAdded(r);
        if (beingAdded && !withRowBeingAdded)
            continue;
        QString text = list->dmxChannelUid(r) + QChar(0x1f) + list->dmxChannelAttribute(r) + QChar(0x1f) +
                       (list->dmxChannelStartsAddress(r) ? u'1' : u'0');
        if (withRowBeingAdded)
            text += beingAdded ? u'+' : u' ';
        texts << text;
    }
    return texts;
}

// The digests of a document and of bare rows never meet, whatever they hold.
QByteArray digest(char kind, const QByteArray& bytes) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(&kind, 1));
    hash.addData(bytes);
    return hash.result();
}

QByteArray documentDigest(xmlDoc* document) {
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(document, &bytes, &size, "UTF-8");
    if (!bytes)
        return {};
    const QByteArray result =
        digest('d', QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), size));
    xmlFree(bytes);
    return result;
}

// Work the export would refuse (a channel without function, a fifth start address)
// has no document: its rows, the list and the header stand for it. Rows are taken
// without their storage key (P_KEY leads every table) and in no storage order, so a
// channel written anew unchanged is the same work.
QByteArray rowsDigest(store::Database& db, const FixtureTypeHeader& shownHeader) {
    QStringList texts;
    for (const char* table : {"SELECT * FROM channeltype_table", "SELECT * FROM channelfunction_table",
                              "SELECT * FROM wheel_table", "SELECT * FROM macro_table"}) {
        QStringList rows;
        store::Rows found;
        db.select(table, {}, &found);
        for (const store::Row& row : found) {
            QStringList values;
            for (int i = 1; i < row.size(); ++i)
                values.append(row.at(i).toText());
            rows.append(values.join(QChar(0x1f)));
        }
        rows.sort();
        texts << rows << QStringLiteral("--");
    }
    texts << channelTexts(false) << QStringLiteral("--") << headerTexts(shownHeader);
    return digest('r', texts.join(QChar(0x1e)).toUtf8());
}

// The work as the export would write it with that header: what it fills in and numbers
// first, then the document, all inside a transaction that is rolled back. The list's
// order is stored first unless the rows hold it already.
QByteArray workWith(const FixtureTypeHeader& shownHeader, bool storeListOrder) {
    if (!Module1::myDB)
        return {};
    store::Database& db = *Module1::myDB;
    const QuietInteraction quiet;
    const store::QuietWrites quietWrites(db);
    // Never committed: whatever the numbering writes goes again when it ends.
    store::WriteFrame probe(db);
    channelfunctiondefaults::rememberMissing();
    DBAccessController access;
    if (storeListOrder)
        access.UpdateAllDmxRows();
    access.ThisUpdateIsForTheExport = true;
    access.UpdateIndex01Type();
    XmlWriteFixtureType writer;
    writer.headerToWrite = shownHeader;
    if (const XmlDocPtr document = writer.buildDocument())
        return documentDigest(document.get());
    return rowsDigest(db, shownHeader);
}

QByteArray workNow() {
    return workWith(header(), true);
}

// What the export reads of the main window: the channels of the list in their order
// with their start marks, and the header.
QByteArray windowDigest() {
    QStringList texts = channelTexts(true);
    texts << QStringLiteral("--") << headerTexts(header());
    return digest('w', texts.join(QChar(0x1e)).toUtf8());
}

void remember(const QByteArray& work) {
    if (Module1::myDB)
        Module1::myDB->setBeforeNextChange(nullptr);
    if (work.isEmpty()) {
        matchedWork().reset();
        return;
    }
    store::Database* database = Module1::myDB.get();
    matchedWork() = MatchedWork{work, database, database ? database->totalChanges() : 0, windowDigest(), header()};
}

// The document of work settled but not built yet, built while the rows are still as
// they were settled: before the first change since, or when judged with none made. The
// rows hold the list's order then (an import and New store it), and the header is the
// one they were settled with, whatever the fields show now.
void buildSettledWork() {
    // Building writes (and rolls back) itself: it must not start itself again.
    if (Module1::myDB)
        Module1::myDB->setBeforeNextChange(nullptr);
    std::optional<MatchedWork>& matched = matchedWork();
    if (!matched || !matched->work.isEmpty() || matched->database != Module1::myDB.get())
        return;
    matched->work = workWith(matched->header, false);
    if (matched->work.isEmpty())
        matched.reset();
}

void awaitChange() {
    if (Module1::myDB)
        Module1::myDB->setBeforeNextChange(buildSettledWork);
}

// Nothing written to the database, the list and the header as they were: the work is
// the one matched, whatever its document.
bool untouchedSince(const MatchedWork& matched) {
    const store::Database* database = Module1::myDB.get();
    return database == matched.database && (!database || database->totalChanges() == matched.writes) &&
           windowDigest() == matched.window;
}

// An editor without channels, wheels or macros, whose header is as a new main window
// shows it: there is nothing to lose.
bool holdsNoWork() {
    if (!channelTexts(false).isEmpty() || headerTexts(header()) != headerTexts(FixtureTypeHeader{}))
        return false;
    if (!Module1::myDB)
        return true;
    store::Rows rows;
    if (!Module1::myDB->select("SELECT EXISTS (SELECT 1 FROM channeltype_table) OR EXISTS (SELECT 1 FROM "
                               "wheel_table) OR EXISTS (SELECT 1 FROM macro_table) AS ANY_WORK",
                               {}, &rows) ||
        rows.empty())
        return false;
    return rows.front().integer("ANY_WORK") == 0;
}

// What the user has typed, picked or moved and not stored yet: input an open window
// holds, or a range field of the main window not left since it was typed into. It
// goes with the windows, whatever the rows hold.
bool holdsInputNotStored() {
    if (ChannelWindows::anyHoldsUnsavedInput())
        return true;
    const SubAttributePanelLink* panel = WindowLinks::subAttributePanel();
    return panel && panel->holdsUnsavedInput();
}

} // namespace

void exported(xmlDoc* document) {
    remember(document ? documentDigest(document) : QByteArray());
}

void settled() {
    // The document is built only once something is about to change, so that an
    // import or New costs no more than before while the work stays as it is.
    store::Database* database = Module1::myDB.get();
    if (!database) {
        matchedWork().reset();
        return;
    }
    matchedWork() = MatchedWork{QByteArray(), database, database->totalChanges(), windowDigest(), header()};
    awaitChange();
}

void forget() {
    if (Module1::myDB)
        Module1::myDB->setBeforeNextChange(nullptr);
    matchedWork().reset();
}

Replacing::Replacing() {
    if (Module1::myDB)
        Module1::myDB->setBeforeNextChange(nullptr);
}

Replacing::~Replacing() {
    // The work stays when its replacement failed: its document is still to be built
    // before whatever changes it next. A replacement that went through has settled anew.
    const std::optional<MatchedWork>& matched = matchedWork();
    if (matched && matched->work.isEmpty() && Module1::myDB && !Module1::myDB->awaitsChange())
        awaitChange();
}

bool holdsChangedWork() {
    if (holdsInputNotStored())
        return true;
    std::optional<MatchedWork>& matched = matchedWork();
    if (matched && untouchedSince(*matched))
        return false;
    if (holdsNoWork())
        return false;
    // Nothing has changed the rows since they were settled (or they would have built
    // it): built now, before the judging below numbers them.
    buildSettledWork();
    if (!matched)
        return true;
    const QByteArray now = workNow();
    if (now != matched->work)
        return true;
    // Written anew but the same work (a neutral edit): judged from here on.
    remember(now);
    return false;
}

bool mayDiscardWork(const QString& actionCaption) {
    if (!holdsChangedWork())
        return true;
    return Module1::displayDialogBox(kChangesLost, actionCaption, QStringLiteral("Cancel"),
                                     QStringLiteral("NOT VISIBLE--->"),
                                     false) != QLatin1StringView("cancelPressed");
}

} // namespace exchangedwork
