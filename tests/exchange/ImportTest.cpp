/*
 * Drives the fixture-type import against a fake main window, `window`, and the working database
 * that Module1::myDB holds. `window` records the DMX rows, header, list clears, working-label
 * states and shown channels, and scripted() records dialogs and messages. Each test first builds
 * the previous work with holdWork or insert helpers, then imports with importText or importFile
 * and checks both the tables and `window`. The refusal and failure tests require a single message
 * naming the file and leave every table, the list and the header as they were. Module1::actualUID
 * is shared across imports.
 */
#include "ExchangeFixture.h"

#include "store/ConsoleValues.h"
#include "store/Module1.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

// Two helpers build minimal files and read rows back, and holdWork gives each table the one row a
// failed import must leave.
class Import : public ExchangeTest {
protected:
    // One channel type per entry, given as its attributes' text.
    static QByteArray withChannels(const QStringList& channelTypes, const QByteArray& rest = {}) {
        // withChannels({"attribute=\"A\""}) yields <ZQ><FixtureType name="N"
        // mode="M"><Modules><Module><ChannelType
        // attribute="A"/></Module></Modules></FixtureType></ZQ>. `rest` follows the first Modules
        // inside FixtureType, so a test can add a second Modules block of its own.
        QByteArray xml = "<ZQ><FixtureType name=\"N\" mode=\"M\"><Modules><Module>";
        for (const QString& c : channelTypes)
            xml += "<ChannelType " + c.toUtf8() + "/>";
        xml += "</Module></Modules>" + rest + "</FixtureType></ZQ>";
        return xml;
    }

    // The database does not promise a row order, so every query that compares rows by position
    // sorts by P_KEY.
    store::Rows rows(const char* sql) { return Module1::myDB->query(sql); }

    // A fixture type under edit before the import: a row in each of the four tables and
    // its channel listed.
    void holdWork(const QString& name) {
        // With one row in each of the four tables, a count still at 1 after a refused import shows
        // that nothing was emptied and nothing was added.
        insertChannelRow({});
        insertRemembered({});
        insertSlot("0", "0", "Open");
        insertMacroStep("0", "M", "0");
        // The uid "1001" is also the first one an import hands out, so tests that keep this row
        // check the counter too.
        window.dmxRows = {ImportedDmxChannel{"1", "", "DIM", "1001", true, "1", ""}};
        window.header.name = name;
    }
};

TEST_F(Import, RefusalsLeaveEverythingAsItWas) {
    // `parsed` is true only where the refusal comes from the parser, because the dialog,
    // missing-file and xmlp checks all refuse before the working label shows.
    struct Case {
        const char* what;
        QString file;
        QString message; // the whole message
        bool parsed;     // the working label shows while the file is parsed
    };
    // The upper-case extension still counts as xmlp: the message expects a refusal from the name
    // alone, not from the "<ZQ/>" inside.
    const QString xmlp = QDir(temp.path()).filePath("fixture.XMLP");
    writeFile(xmlp, "<ZQ/>");
    const QString malformed = QDir(temp.path()).filePath("broken.xml");
    writeFile(malformed, "<ZQ><FixtureType></ZQ>");
    const Case cases[] = {
        {"dialog cancelled", "", "", false},
        {"chosen file gone", QDir(temp.path()).filePath("missing.xml"),
         "missing.xml was not imported: the file does not exist.", false},
        {"xmlp file", xmlp, "fixture.XMLP was not imported: xmlp files cannot be opened with Quorvane.", false},
        {"truncated file", dataFile("fixture_truncated.xml"),
         "fixture_truncated.xml was not imported: the file ends early (line 8): Couldn't find end of Start Tag "
         "ChannelFunction line 7.",
         true},
        // The last end tag is whole: the file is not cut, its tags do not match.
        {"mismatched tags", malformed,
         "broken.xml was not imported: the file is not well-formed XML (line 1): Opening and ending tag mismatch: "
         "FixtureType line 1 and ZQ.",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the scripted dialogs and database and rebuilds the same work, and it
        // clears the counters on `window`, so no case sees what the one before left.
        scripted().reset();
        useFreshWorkingDatabase();
        holdWork("Before");
        window.listClears = 0;
        window.runningStates.clear();
        importFile(c.file);
        // The file dialog opens in every case, the cancelled one included, always with the same
        // title and two filters.
        EXPECT_EQ(scripted().fileDialogTitles, QStringList{"Import FixtureType"});
        EXPECT_EQ(scripted().fileDialogFilters.value(0),
                  (QStringList{"XML File Type (*.xml)", "XMLP File Type (*.xmlp)"}));
        // An empty expected message stands for the cancelled dialog, which says nothing at all.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(scripted().messages.isEmpty());
        } else {
            ASSERT_EQ(scripted().messages.size(), 1);
            EXPECT_EQ(scripted().messages[0].toStdString(), c.message.toStdString());
        }
        EXPECT_EQ(countRows("channeltype_table"), 1);
        EXPECT_EQ(countRows("channelfunction_table"), 1);
        EXPECT_EQ(countRows("wheel_table"), 1);
        EXPECT_EQ(countRows("macro_table"), 1);
        EXPECT_EQ(window.dmxRows.size(), 1);
        EXPECT_EQ(window.listClears, 0);
        EXPECT_EQ(window.header.name, "Before");
        // {true, false} is the working label shown and then hidden once; an empty list means it
        // never showed.
        EXPECT_EQ(window.runningStates, c.parsed ? QList<bool>({true, false}) : QList<bool>());
    }
}

// The channels of each start address stand together, in the order of their numbers
// and in file order within each; a start mark stands where the number changes.
TEST_F(Import, ChannelsAreListedByStartAddressWithStartMarksWhereTheNumberChanges) {
    // Trace for "1, 2, 1": parts 1 and 1 come first, so file channels 1 and 3 are listed in file
    // order and channel 2 follows. Order {1,3,2}. Only the first channel of each number is ticked
    // (true, false, true), and each tag is that channel's part text.
    struct Case {
        const char* what;
        QStringList parts; // "" for a channel without "part"
        QList<int> order;  // the file's channels (from 1) in list order
        QList<bool> ticked;
        QStringList tags;
    };
    const Case cases[] = {
        {"absent, absent, 2", {"", "", "2"}, {1, 2, 3}, {true, false, true}, {"1", "1", "2"}},
        {"1, 2, 1", {"1", "2", "1"}, {1, 3, 2}, {true, false, true}, {"1", "1", "2"}},
        {"2, 1", {"2", "1"}, {2, 1}, {true, true}, {"1", "2"}},
        {"1 and 01 are one number", {"1", "01"}, {1, 2}, {true, false}, {"1", "01"}},
        {"empty part reads as 1", {"1", "=", "2"}, {1, 2, 3}, {true, false, true}, {"1", "1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList channels;
        // Coarse counts up from 1, so each channel's coarse and attribute equal its place in the
        // file, and row.coarse reads back which file channel stands at each list position.
        int coarse = 1;
        for (const QString& part : c.parts) {
            QString channel = QString("attribute=\"A%1\" coarse=\"%1\" fine=\"\" highlight_value=\"7\"").arg(coarse++);
            // "=" marks a part attribute that is present but empty, unlike "", which leaves the
            // attribute out.
            if (part == "=")
                channel += " part=\"\"";
            else if (!part.isEmpty())
                channel += " part=\"" + part + "\"";
            channels << channel;
        }
        importText(withChannels(channels));
        ASSERT_EQ(window.dmxRows.size(), c.parts.size());
        for (int i = 0; i < c.parts.size(); ++i) {
            const ImportedDmxChannel& row = window.dmxRows[i];
            // Uids follow list position, not file order: the first row listed is always 1001,
            // whichever channel it holds.
            EXPECT_EQ(row.uid, QString::number(1001 + i));
            EXPECT_EQ(row.coarse, QString::number(c.order[i]));
            EXPECT_EQ(row.fine, "");
            EXPECT_EQ(row.attribute, QString("A%1").arg(c.order[i]));
            EXPECT_EQ(row.highlight, "7");
            EXPECT_EQ(row.startTicked, c.ticked[i]) << i;
            EXPECT_EQ(row.startTag, c.tags[i]) << i;
        }
    }
}

// Three channels take the uids 1001 to 1003 and leave the counter at 1003. The second import
// starts again at 1001 instead of going on from the counter. A counter already higher than the
// last uid handed out is left as it stands.
TEST_F(Import, EveryImportNumbersFromAgainAndRaisesTheSharedCounter) {
    const QByteArray three = withChannels({"attribute=\"A\"", "attribute=\"B\"", "attribute=\"C\""});
    importText(three);
    EXPECT_EQ(Module1::actualUID, 1003);
    importText(three);
    EXPECT_EQ(window.dmxRows.last().uid, "1003");
    EXPECT_EQ(window.dmxRows.first().uid, "1001");
    Module1::actualUID = 5000; // a higher counter is kept
    importText(three);
    EXPECT_EQ(Module1::actualUID, 5000);
}

TEST_F(Import, FunctionsAndSetsBecomeRowsWithThePlaceholderForAFunctionWithoutSets) {
    // Each function becomes one row per set, and a function without sets becomes a single row.
    // Three sets of function 0 plus the placeholder for GOBO1_SHAKE gives the four rows asserted
    // below.
    importText(withChannels({}, R"(<Modules><Module>
        <ChannelType attribute="GOBO1" feature="GOBO" preset="GOBO" coarse="5" fine="6" default="300" highlight_value="1">
          <ChannelFunction index="0" from="0" to="10" physfrom="1" physto="2" min_dmx_24="0" max_dmx_24="100" wheel="2"
                           subattribute="GOBO1" attribute="GOBO1" feature="GOBO" preset="GOBO">
            <ChannelSet index="0" name="a" from_dmx="0" to_dmx="9" slot_index="0" slot_from="0" slot_to="9" auto_create="false"/>
            <ChannelSet index="1" name="b" from_dmx="10" to_dmx="19"/>
            <ChannelSet index="2" name="c" from_dmx="20" to_dmx="29" slot_index="" slot_from="" slot_to=""/>
          </ChannelFunction>
          <ChannelFunction index="1" from="5" to="6" physfrom="7" physto="8" min_dmx_24="200" max_dmx_24="300" wheel="3"
                           subattribute="GOBO1_SHAKE" attribute="" feature="GOBO" preset="GOBO"/>
        </ChannelType></Module></Modules>)"));
    const store::Rows sets =
        rows("SELECT ACTUAL_UID, CHANNELTYPE_INDEX, CHANNELTYPE_PART, CHANNELTYPE_DEFAULT, CHANNELTYPE_FINE_VALUE, "
             "CHANNELFUNCTION_INDEX, CHANNELFUNCTION_WHEEL_NUMBER, CHANNELFUNCTION_SUBATTRIBUTE, "
             "CHANNELFUNCTION_ATTRIBUTE_NAME, CHANNELSET_INDEX, CHANNELSET_NAME, CHANNELSET_FROM_DMX, "
             "CHANNELSET_SLOT_INDEX, CHANNELSET_SLOT_FROM, CHANNELSET_AUTO_CREATE, DMX_BREAK_FLAG, LISTBOX_INDEX "
             "FROM channeltype_table ORDER BY P_KEY");
    ASSERT_EQ(sets.size(), 4u);
    QStringList names, slotRows, wheels;
    for (const store::Row& r : sets) {
        names << r.text("CHANNELSET_NAME");
        slotRows << consolevalues::slotFromStore(r.text("CHANNELSET_SLOT_INDEX"));
        wheels << (r.isNull("CHANNELFUNCTION_WHEEL_NUMBER") ? "NULL" : r.text("CHANNELFUNCTION_WHEEL_NUMBER"));
        EXPECT_EQ(r.text("ACTUAL_UID"), "1001");
        // The ChannelType here has no index attribute, so the stored index is empty. It is not a
        // counted one.
        EXPECT_EQ(r.text("CHANNELTYPE_INDEX"), "");
        // Without a part attribute the channel is stored under part 1, as in the listing test
        // above.
        EXPECT_EQ(r.text("CHANNELTYPE_PART"), "1");
        // A default of 300 is stored as the file gives it, even though it is beyond one DMX byte.
        EXPECT_EQ(r.text("CHANNELTYPE_DEFAULT"), "300");
        EXPECT_EQ(r.text("DMX_BREAK_FLAG"), "");
        EXPECT_TRUE(r.isNull("LISTBOX_INDEX"));
        // Functions are kept under the attribute of the channel that holds them.
        EXPECT_EQ(r.text("CHANNELFUNCTION_ATTRIBUTE_NAME"), "GOBO1");
    }
    EXPECT_EQ(names, (QStringList{"a", "b", "c", "none defined"}));
    // slotFromStore shows the editor's count: slot_index 0 shows as "1", a set without slot_index
    // as "-", and an empty one stays "".
    EXPECT_EQ(slotRows, (QStringList{"1", "-", "", "-"})) << "an empty slot_index stays the file's";
    // The placeholder carries the wheel its function names, as the sets do: the rows
    // of a channel hold its functions' own wheels.
    EXPECT_EQ(wheels, (QStringList{"2", "2", "2", "3"}));
    EXPECT_EQ(sets[3].text("CHANNELSET_INDEX"), "0");
    // The placeholder row follows set c, which had values, yet its from_dmx is empty, so nothing
    // of c carries into it.
    EXPECT_EQ(sets[3].text("CHANNELSET_FROM_DMX"), "") << "every set end empties the set values";
    EXPECT_EQ(sets[3].text("CHANNELFUNCTION_SUBATTRIBUTE"), "GOBO1_SHAKE");
    EXPECT_EQ(sets[0].text("CHANNELSET_AUTO_CREATE"), "false");
    EXPECT_EQ(sets[1].text("CHANNELSET_AUTO_CREATE"), "");

    // The function table holds one row per function, whatever its sets. The second function's
    // empty attribute in the file is replaced by the channel's GOBO1, and the wheel index it never
    // named stays NULL.
    const store::Rows functions =
        rows("SELECT CFT_CHANNELFUNCTION_INDEX, CFT_CHANNELFUNCTION_FROM, CFT_CHANNELFUNCTION_MAX_DMX_24, "
             "CFT_CHANNELFUNCTION_WHEEL_NUMBER, CFT_CHANNELFUNCTION_SUBATTRIBUTE, CFT_CHANNELFUNCTION_ATTRIBUTE_NAME, "
             "CFT_CHANNELFUNCTION_FEATURE_NAME, CFT_CHANNELFUNCTION_WHEEL_INDEX FROM channelfunction_table "
             "ORDER BY P_KEY");
    ASSERT_EQ(functions.size(), 2u);
    EXPECT_EQ(functions[1].text("CFT_CHANNELFUNCTION_INDEX"), "1");
    EXPECT_EQ(functions[1].text("CFT_CHANNELFUNCTION_FROM"), "5");
    EXPECT_EQ(functions[1].text("CFT_CHANNELFUNCTION_MAX_DMX_24"), "300");
    EXPECT_EQ(functions[1].text("CFT_CHANNELFUNCTION_WHEEL_NUMBER"), "3");
    EXPECT_EQ(functions[1].text("CFT_CHANNELFUNCTION_SUBATTRIBUTE"), "GOBO1_SHAKE");
    EXPECT_EQ(functions[1].text("CFT_CHANNELFUNCTION_ATTRIBUTE_NAME"), "GOBO1");
    EXPECT_EQ(functions[1].text("CFT_CHANNELFUNCTION_FEATURE_NAME"), "GOBO");
    EXPECT_TRUE(functions[1].isNull("CFT_CHANNELFUNCTION_WHEEL_INDEX"));
}

// Plain whole numbers rise by one, so 0, 4 and 299 become 1, 5 and 300. A missing attribute is
// stored as "-", an empty one stays empty, and "abc", "2.9" and "+1" are kept as written.
TEST_F(Import, SlotIndexShiftsToTheEditorsCount) {
    struct Case {
        const char* attribute;
        const char* stored;
    };
    // A slot_index that is no plain number stays the file's own text.
    const Case cases[] = {{"slot_index=\"0\"", "1"}, {"slot_index=\"4\"", "5"}, {"", "-"},
                          {"slot_index=\"\"", ""},   {"slot_index=\"abc\"", "abc"}, {"slot_index=\"2.9\"", "2.9"},
                          {"slot_index=\"+1\"", "+1"}, {"slot_index=\"299\"", "300"}};
    QByteArray sets;
    // All sets sit under one function, so stored row i belongs to case i.
    for (const Case& c : cases)
        sets += QByteArray("<ChannelSet name=\"s\" ") + c.attribute + "/>";
    importText("<ZQ><FixtureType><ChannelType attribute=\"X\"><ChannelFunction subattribute=\"X\">" + sets +
               "</ChannelFunction></ChannelType></FixtureType></ZQ>");
    const store::Rows stored = rows("SELECT CHANNELSET_SLOT_INDEX FROM channeltype_table ORDER BY P_KEY");
    ASSERT_EQ(stored.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(consolevalues::slotFromStore(stored[i].text("CHANNELSET_SLOT_INDEX")), cases[i].stored)
            << cases[i].attribute;
}

// The header's texts are the file's, in any script; an element the file leaves
// blank or out leaves its field empty. A popup keeps its row where the file names none.
TEST_F(Import, HeaderTextsAreTheFilesAndPopupsKeepWhatTheFileDoesNotName) {
    // These values stand in the header before the import, so each expectation below tells
    // replacement apart from a field left as it was.
    window.header.moduleClass = "Conventional";
    window.header.beamType = "Wash";
    window.header.shortName = "keep";
    window.header.shortManufacturer = "keepMan";
    importText(R"(<ZQ><FixtureType name="Big Spot 700" mode="Extended">
        <short_name>
        </short_name>
        <manufacturer>Clay Paky</manufacturer>
        <Modules><Module class="led" beamtype="Fibre" beam_intensity="16400" beam_angle="12"/></Modules>
        </FixtureType></ZQ>)");
    EXPECT_EQ(window.header.name, "Big Spot 700");
    EXPECT_EQ(window.header.mode, "Extended");
    EXPECT_EQ(window.header.shortName, "") << "the blank short_name";
    EXPECT_EQ(window.header.manufacturer, "Clay Paky");
    EXPECT_EQ(window.header.shortManufacturer, "") << "the file has no short_manufacturer";
    // The file's "led" selects the popup's "LED" entry, so class names match regardless of case.
    EXPECT_EQ(window.header.moduleClass, "LED");
    EXPECT_EQ(window.header.beamType, "Fibre");
    // The file's 16400 ends as 16000 once it has passed through the intensity slider.
    EXPECT_EQ(window.header.beamIntensity, 16000);
    EXPECT_EQ(window.header.beamAngle, "12");

    // In the second file beamtype is empty and class unknown, and both popups keep the rows the
    // first import chose. beam_intensity "bright" is no number.
    importText(R"(<ZQ><FixtureType name="X" mode="">
        <short_name>SHORT</short_name><short_manufacturer>SM</short_manufacturer>
        <Modules><Module class="Strobe" beamtype="" beam_intensity="bright"/></Modules></FixtureType></ZQ>)");
    EXPECT_EQ(window.header.moduleClass, "LED") << "an unknown class leaves the popup";
    EXPECT_EQ(window.header.beamType, "Fibre");
    EXPECT_EQ(window.header.beamIntensity, 5000) << "no number reads as 0, which the slider raises to its least";
    // The second Module has no beam_angle, so the angle field is emptied, not kept at "12".
    EXPECT_EQ(window.header.beamAngle, "");
    EXPECT_EQ(window.header.shortName, "SHORT");
    EXPECT_EQ(window.header.shortManufacturer, "SM");
    EXPECT_EQ(window.header.manufacturer, "") << "the file has no manufacturer";

    // Texts without a Latin letter or digit.
    importText(QString::fromUtf8(R"(<ZQ><FixtureType name="Ж">
        <short_name>ЛС</short_name><manufacturer>Светотехника</manufacturer>
        <short_manufacturer>&#x2014;</short_manufacturer></FixtureType></ZQ>)").toUtf8());
    EXPECT_EQ(window.header.shortName, QString::fromUtf8("ЛС"));
    EXPECT_EQ(window.header.manufacturer, QString::fromUtf8("Светотехника"));
    EXPECT_EQ(window.header.shortManufacturer, QString::fromUtf8("—"));
}

TEST_F(Import, ElementNamesInAnyCaseActAndTheRootIsNotTested) {
    // Whatever the file's root and element names are, it must yield one channel at coarse 4 and
    // one row in each channel table, with no message.
    importFile(dataFile("fixture_wrong_root.xml"));
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
    ASSERT_EQ(window.dmxRows.size(), 1);
    EXPECT_EQ(window.dmxRows[0].coarse, "4");
    EXPECT_EQ(countRows("channeltype_table"), 1);
    EXPECT_EQ(countRows("channelfunction_table"), 1);
}

TEST_F(Import, AWellFormedFileWithoutAFixtureTypeIsRefusedBeforeAnythingIsEmptied) {
    holdWork("Kept");
    const QString path = QDir(temp.path()).filePath("notes.xml");
    // The third text shows that "FixtureTypes" does not count as a FixtureType. The second shows
    // that a ChannelType outside any FixtureType does not make the file importable.
    for (const QByteArray& text : {QByteArray("<Nothing><Here/></Nothing>"),
                                   QByteArray("<ZQ><Info/><ChannelType attribute=\"A\"/></ZQ>"),
                                   QByteArray("<ZQ><FixtureTypes/></ZQ>")}) {
        SCOPED_TRACE(text.constData());
        scripted().reset();
        writeFile(path, text);
        importFile(path);
        EXPECT_EQ(scripted().messages,
                  QStringList{"notes.xml was not imported: it is not a fixture-type file (it holds no FixtureType)."});
        for (const char* table : {"channeltype_table", "channelfunction_table", "wheel_table", "macro_table"})
            EXPECT_EQ(countRows(table), 1) << table;
        EXPECT_EQ(window.dmxRows.size(), 1);
        EXPECT_EQ(window.listClears, 0);
        EXPECT_EQ(window.header.name, "Kept");
        // The label shows from before the parse until the refusal.
        EXPECT_EQ(window.runningStates, (QList<bool>{true, false}));
        window.runningStates.clear();
    }
}

// One entry per end tag, self-closing ones included: Info comes before any channel (""), then
// ChannelFunction and ChannelType A (1001), then ChannelType B, Wheels, FixtureType and ZQ (1002).
// That makes seven.
TEST_F(Import, EveryEndTagPointsTheWindowAtTheChannelReadLast) {
    importText(R"(<ZQ><FixtureType><Info/><ChannelType attribute="A"><ChannelFunction subattribute="A"/></ChannelType>
                  <ChannelType attribute="B"/><Wheels/></FixtureType></ZQ>)");
    EXPECT_EQ(window.shownChannels, (QStringList{"", "1001", "1001", "1002", "1002", "1002", "1002"}));
}

TEST_F(Import, SlotsAndStepsTakeTheWheelAndMacroReadLast) {
    // The first Slot comes before any Wheel and the step comes after its macro has closed, so both
    // test which wheel or macro a row takes when none encloses it.
    importText(R"(<ZQ><FixtureType>
        <Slot index="9" media_name="Stray" r="1" g="2" b="3"/>
        <Wheel index="3" subattribute="COLOR2" attribute="COLOR2" feature="COLOR" preset="COLOR"/>
        <Slot index="0" media_name="After the wheel" r="4" g="5" b="6"/>
        <FixtureMacro index="2" name="Reset"><PhysicalFeatures subattribute="LAMP_CONTROL"/>
          <FixtureMacroStep index="0" duration="3" dmx_value="4" attribute="Y" instance_index="0"/>
        </FixtureMacro>
        <FixtureMacroStep index="1" duration="1" dmx_value="2" attribute="X" instance_index="7"/>
        </FixtureType></ZQ>)");
    const store::Rows slotRows = rows("SELECT WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_NAME, "
                                   "WHEEL_SLOT_MEDIA_BLUE FROM wheel_table ORDER BY P_KEY");
    ASSERT_EQ(slotRows.size(), 2u);
    // A slot read before any wheel is stored with an empty wheel index, not dropped.
    EXPECT_EQ(slotRows[0].text("WHEEL_INDEX"), "");
    EXPECT_EQ(slotRows[0].text("WHEEL_SLOT_MEDIA_NAME"), "Stray");
    EXPECT_EQ(slotRows[1].text("WHEEL_INDEX"), "3");
    EXPECT_EQ(slotRows[1].text("WHEEL_SUBATTRIBUTE"), "COLOR2");
    EXPECT_EQ(slotRows[1].text("WHEEL_SLOT_MEDIA_BLUE"), "6");
    const store::Rows steps =
        rows("SELECT MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME, MACRO_PHYSICALFEATURE_SUBATTRIBIUTE, "
             "MACRO_FIXTUREMACROSTEP_INDEX, MACRO_FIXTUREMACROSTEP_INSTANCE_INDEX FROM macro_table ORDER BY P_KEY");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].text("MACRO_FIXTUREMACRO_INDEX"), "2");
    EXPECT_EQ(steps[0].text("MACRO_FIXTUREMACRO_NAME"), "Reset");
    EXPECT_EQ(steps[0].text("MACRO_PHYSICALFEATURE_SUBATTRIBIUTE"), "LAMP_CONTROL");
    // A step outside its macro still belongs to the macro read last.
    EXPECT_EQ(steps[1].text("MACRO_FIXTUREMACRO_INDEX"), "2");
    EXPECT_EQ(steps[1].text("MACRO_FIXTUREMACRO_NAME"), "Reset");
    EXPECT_EQ(steps[1].text("MACRO_FIXTUREMACROSTEP_INSTANCE_INDEX"), "7");
}

TEST_F(Import, ValuesFromTheFileAreStoredAsTextAndChangeNoQuery) {
    // The unshown file carries SQL-like text in numeric fields. It must import without a message,
    // each value must come back exactly as written, and a single row must stand in each table, so
    // no value changed what a query selects.
    importFile(dataFile("fixture_non_numeric.xml"));
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
    const store::Rows set = rows("SELECT * FROM channeltype_table");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].text("CHANNELTYPE_COARSE_VALUE"), "1) OR (1=1");
    EXPECT_EQ(set[0].text("CHANNELTYPE_PART"), "two");
    EXPECT_EQ(set[0].text("CHANNELSET_TO_DMX"), "' OR ''='");
    EXPECT_EQ(set[0].text("CHANNELSET_SLOT_TO"), "';--");
    EXPECT_EQ(consolevalues::slotFromStore(set[0].text("CHANNELSET_SLOT_INDEX")), "abc");
    EXPECT_EQ(countRows("channelfunction_table"), 1);
    EXPECT_EQ(countRows("wheel_table"), 1);
    // A beam intensity that is no number ends at the slider's least, 5000, as in the header test,
    // while the angle and the part keep their text.
    EXPECT_EQ(window.header.beamIntensity, 5000);
    EXPECT_EQ(window.header.beamAngle, "wide");
    EXPECT_EQ(window.dmxRows.value(0).startTag, "two");
}

TEST_F(Import, QuotesAndAmpersandsArriveWhole) {
    // Quotes, apostrophes, ampersands and angle brackets must arrive decoded in the header and in
    // all three tables, not as entity text.
    importFile(dataFile("fixture_names_quotes.xml"));
    EXPECT_EQ(window.header.name, "O'Brien & \"Sons\"");
    EXPECT_EQ(window.header.mode, "Mode <A>");
    EXPECT_EQ(window.header.shortName, "O'B&S");
    EXPECT_EQ(window.header.manufacturer, "Smith & Co's \"Best\"");
    EXPECT_EQ(window.header.shortManufacturer, "S&C");
    EXPECT_EQ(rows("SELECT CHANNELSET_NAME FROM channeltype_table")[0].text("CHANNELSET_NAME"),
              "It's \"open\" & <bright>");
    EXPECT_EQ(rows("SELECT WHEEL_SLOT_MEDIA_NAME FROM wheel_table")[0].text("WHEEL_SLOT_MEDIA_NAME"),
              "Rosco 'Fire' & Ice");
    EXPECT_EQ(rows("SELECT MACRO_FIXTUREMACRO_NAME FROM macro_table")[0].text("MACRO_FIXTUREMACRO_NAME"),
              "Lamp \"On\" & O'Reset");
}

TEST_F(Import, EntityBombIsNeitherExpandedNorFatal) {
    // Expanded, the bomb would fill the header with far more than a thousand characters.
    importFile(dataFile("fixture_entity_bomb.xml"));
    // Both outcomes are accepted, a parse without the expansion or a refusal naming the loop, but
    // either way the header stays short.
    EXPECT_LT(window.header.shortName.size(), 1000);
    EXPECT_LT(window.header.manufacturer.size(), 1000);
    if (scripted().messages.isEmpty()) {
        EXPECT_EQ(window.dmxRows.size(), 1);
    } else {
        EXPECT_EQ(scripted().messages[0], "fixture_entity_bomb.xml was not imported: the file's entities expand too "
                                          "far (line 15): Detected an entity reference loop.");
    }
}

TEST_F(Import, ExternalEntitiesAreNeverRead) {
    window.header.shortName = "before";
    // The header must hold the file's own "A" for the short name, and neither field may take in
    // text from outside the file that the entity points at.
    importFile(dataFile("fixture_external_entity.xml"));
    EXPECT_FALSE(window.header.shortName.contains("root:"));
    EXPECT_FALSE(window.header.manufacturer.contains("root:"));
    EXPECT_EQ(window.header.shortName, "A");
    EXPECT_EQ(window.dmxRows.size(), 1);
}

TEST_F(Import, HugeAttributeIsStoredWholeAndAnOversizedOneRefused) {
    importFile(dataFile("fixture_huge_attribute.xml"));
    const store::Rows stored = rows("SELECT CHANNELSET_NAME FROM channeltype_table");
    ASSERT_EQ(stored.size(), 1u);
    // 65536 characters pass whole into CHANNELSET_NAME, so no length limit of the import or the
    // store cuts a value this long.
    EXPECT_EQ(stored[0].text("CHANNELSET_NAME"), QString(65536, 'A'));

    // Past the parser's own limit for one value the file is refused before anything changes.
    QByteArray oversized = "<ZQ><ChannelType attribute=\"";
    // Eleven MiB in one attribute value goes past what the parser accepts. importText names its
    // file import.xml, which is why the expected message starts with that name.
    oversized += QByteArray(11 * 1024 * 1024, 'B');
    oversized += "\"/></ZQ>";
    importText(oversized);
    ASSERT_EQ(scripted().messages.size(), 1);
    // The error that stopped the parser, not one that followed from it.
    EXPECT_TRUE(scripted().messages[0].startsWith("import.xml was not imported: the file is not well-formed XML (line 1): "))
        << scripted().messages[0].toStdString();
    // The parser's message about the attribute value must be the one shown, and not a later "Extra
    // content" error from continuing past it.
    EXPECT_TRUE(scripted().messages[0].contains("AttValue")) << scripted().messages[0].toStdString();
    EXPECT_FALSE(scripted().messages[0].contains("Extra content"));
    EXPECT_EQ(countRows("channeltype_table"), 1);
}

TEST_F(Import, AFailureToEmptyTheTablesStopsTheImport) {
    insertSlot("0", "0", "Open");
    window.header.name = "Kept";
    // With macro_table renamed, the step that empties the previous work fails. The rename is
    // undone before any assertion so that countRows and later tests find the table again.
    ASSERT_TRUE(Module1::myDB->write("ALTER TABLE macro_table RENAME TO hidden_table"));
    importFile(dataFile("fixture_names_quotes.xml"));
    ASSERT_TRUE(Module1::myDB->write("ALTER TABLE hidden_table RENAME TO macro_table"));
    EXPECT_EQ(scripted().messages,
              QStringList{"fixture_names_quotes.xml was not imported: the fixture type under edit could not be "
                          "emptied: no such table: macro_table."});
    EXPECT_EQ(countRows("wheel_table"), 1) << "nothing emptied, nothing added";
    EXPECT_EQ(window.listClears, 0);
    // No holdWork here, so the list was empty before and must stay empty and uncleared.
    EXPECT_TRUE(window.dmxRows.isEmpty());
    EXPECT_EQ(window.header.name, "Kept");
}

// A row the database refuses fails the whole import, whichever table it belongs to:
// one message names the file and the row, and the previous work is all there.
TEST_F(Import, ARowTheDatabaseRefusesFailsTheImportAndNamesTheRow) {
    struct Case {
        const char* table;
        // Each case's condition picks one row of the file, so the refusal falls at a known place
        // and the message can be checked in full.
        const char* when; // the trigger's condition on the new row
        const char* row;  // how the message names it
    };
    const Case cases[] = {
        {"channeltype_table", "NEW.CHANNELSET_NAME = 'Bad'", "the set \"Bad\" of channel 1 (DIM)"},
        {"channeltype_table", "NEW.CHANNELSET_NAME = 'none defined'", "the function PAN of channel 2 (PAN)"},
        {"channelfunction_table", "NEW.CFT_CHANNELFUNCTION_SUBATTRIBUTE = 'PAN'",
         "the function PAN of channel 2 (PAN)"},
        {"wheel_table", "NEW.WHEEL_SLOT_MEDIA_NAME = 'Red'", "the slot 1 (Red) of the wheel 0"},
        {"macro_table", "NEW.MACRO_FIXTUREMACROSTEP_ATTRIBUTE = 'IRIS'", "the step 1 of the macro \"Reset\""},
    };
    const QByteArray file = R"(<ZQ><FixtureType name="New" mode="M"><Modules><Module>
        <ChannelType attribute="DIM" coarse="1"><ChannelFunction subattribute="DIM">
          <ChannelSet name="Open"/><ChannelSet name="Bad"/><ChannelSet name="Full"/>
        </ChannelFunction></ChannelType>
        <ChannelType attribute="PAN" coarse="2"><ChannelFunction subattribute="PAN"/></ChannelType>
        </Module></Modules>
        <Wheels><Wheel index="0" subattribute="COLOR1"><Slot index="0" media_name="White"/>
          <Slot index="1" media_name="Red"/></Wheel></Wheels>
        <FixtureMacroCollect><FixtureMacro index="2" name="Reset">
          <FixtureMacroStep index="0" attribute="DIM"/><FixtureMacroStep index="1" attribute="IRIS"/></FixtureMacro></FixtureMacroCollect>
        </FixtureType></ZQ>)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        scripted().reset();
        useFreshWorkingDatabase();
        // The header is reset before holdWork so that a mode still empty afterwards proves the
        // file's mode "M" never reached it.
        window.header = FixtureTypeHeader{};
        holdWork("Before");
        // A refused import must not raise the shared counter, so it is set here and checked to be
        // 1001 after the import.
        Module1::actualUID = 1001;
        const QByteArray sql = QByteArray("CREATE TEMP TRIGGER refuse BEFORE INSERT ON ") + c.table + " WHEN " +
                               c.when + " BEGIN SELECT RAISE(ABORT, 'refused here'); END";
        ASSERT_TRUE(Module1::myDB->write(sql.constData()));
        importText(file);
        // The trigger is TEMP and is dropped right after the import, so later cases and the checks
        // below run without it.
        ASSERT_TRUE(Module1::myDB->write("DROP TRIGGER refuse"));
        EXPECT_EQ(scripted().messages,
                  QStringList{QString("import.xml was not imported: the database refused %1: refused here.").arg(c.row)});
        for (const char* table : {"channeltype_table", "channelfunction_table", "wheel_table", "macro_table"})
            EXPECT_EQ(countRows(table), 1) << table;
        EXPECT_EQ(rows("SELECT WHEEL_SLOT_MEDIA_NAME FROM wheel_table")[0].text("WHEEL_SLOT_MEDIA_NAME"), "Open");
        ASSERT_EQ(window.dmxRows.size(), 1);
        EXPECT_EQ(window.dmxRows[0].uid, "1001");
        EXPECT_EQ(window.header.name, "Before");
        EXPECT_EQ(window.header.mode, "");
        EXPECT_EQ(Module1::actualUID, 1001);
        // Only the last two states are checked, since the previous import steps may have recorded
        // others before this import.
        EXPECT_EQ(window.runningStates.mid(window.runningStates.size() - 2), (QList<bool>{true, false}));
    }
}

// A main window that fails while a channel is appended.
class FailingWindow : public FakeMainWindow {
public:
    // The throw comes on the first channel appended, partway through reading, after the tables
    // have been emptied for the new rows.
    void appendDmxChannel(const ImportedDmxChannel&) override { throw std::runtime_error("list is gone"); }
};

TEST_F(Import, AFailureWhileReadingIsShownAndNeverLeavesTheCommand) {
    insertChannelRow({});
    FailingWindow failing;
    failing.header.name = "Before";
    exchange::setImportTarget(&failing);
    // The exception must be caught inside the import and become a message with its what() text.
    // The window's own target is restored at once for the rest of the fixture.
    EXPECT_NO_THROW(importFile(dataFile("fixture_names_quotes.xml")));
    exchange::setImportTarget(&window);
    EXPECT_EQ(scripted().messages, QStringList{"fixture_names_quotes.xml was not imported: the reading stopped "
                                               "before its end: list is gone."});
    EXPECT_EQ(failing.runningStates, (QList<bool>{true, false}));
    EXPECT_EQ(failing.header.name, "Before");
    EXPECT_EQ(countRows("channeltype_table"), 1);
    // No wheel row existed before and none of the file's may remain, while the one channel row
    // inserted first is back.
    EXPECT_EQ(countRows("wheel_table"), 0);
}

} // namespace
