#include "DmxDialogFixture.h"

#include "store/Module1.h"
#include "store/Numbers.h"
#include "support/FixtureTypeFiles.h"
#include "support/KeyboardWalk.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>

// The DMX channel dialog saves only numbers a console can use: channel numbers of one
// universe, a highlight within the channel's resolution, physical ranges with at most
// one decimal point, whichever way they reached the field (typed or pasted).

namespace {

class UsableNumbersTest : public DmxDialogTest, protected FixtureTypeFiles {
protected:
    void tick() { window->WarningTimer_Action(); }

    // "+" under the DMX list, the attribute typed.
    WindowDmxAdd* startAdd(const QString& attribute) {
        tick();
        click(window->PushButtonAddRow);
        EXPECT_NE(dialog(), nullptr);
        typeAttribute(attribute);
        return dialog();
    }

    // "…" on a row made current by a click.
    WindowDmxAdd* startEdit(int row) {
        clickCell(dmxList(), row, 2);
        tick();
        click(window->PushButtonEditRow);
        EXPECT_NE(dialog(), nullptr);
        return dialog();
    }

    // An empty fixture type, as the next case starts from.
    void startOver() {
        useFreshWorkingDatabase();
        dmxList()->removeAllRows();
        window->mRowDmxChannels = 0;
    }

    // A file as another program wrote it, read through File > Import.
    void importWritten(const char* name, const char* xml) {
        const QString path = written.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        file.close();
        importFixtureType(*app, path);
    }
    QTemporaryDir written;

    // Each exported channel as "attribute fine highlight", "-" for what the file leaves
    // out (an 8-bit channel's fine channel, a highlight of 0 or none).
    static QStringList exportedChannels(const QByteArray& xml) {
        auto value = [](const QString& tag, const char* name) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral(" %1=\"([^\"]*)\"").arg(QLatin1StringView(name))).match(tag);
            return m.hasMatch() ? m.captured(1) : QStringLiteral("-");
        };
        QStringList channels;
        for (const QString& tag : openingTags(xml, "ChannelType"))
            channels.append(value(tag, "attribute") + ' ' + value(tag, "fine") + ' ' + value(tag, "highlight_value"));
        return channels;
    }

    // Each exported channel set's DMX range as "from-to", in the file's order.
    static QStringList exportedSetRanges(const QByteArray& xml) {
        const QRegularExpression range(QStringLiteral("from_dmx=\"(\\d+)\" to_dmx=\"(\\d+)\""));
        QStringList ranges;
        for (const QString& tag : openingTags(xml, "ChannelSet")) {
            const QRegularExpressionMatch m = range.match(tag);
            ranges.append(m.captured(1) + '-' + m.captured(2));
        }
        return ranges;
    }

    // The DMX list's rows: coarse, fine, attribute.
    QStringList dmxRows() const {
        QStringList rows;
        for (int r = 0; r < dmxList()->rowCount(); ++r)
            rows.append(dmxList()->cell(r, 0) + '|' + dmxList()->cell(r, 1) + '|' + dmxList()->cell(r, 2));
        return rows;
    }

    // The fine channel stored on the rows of the channel of that attribute.
    static QString storedFine(const QString& attribute) {
        const store::Rows rows = Module1::myDB->query(
            "SELECT DISTINCT CHANNELTYPE_FINE_VALUE FROM channeltype_table WHERE CHANNELTYPE_ATTRIBUTE_NAME = ?",
            {attribute});
        return rows.size() == 1 ? rows[0].text("CHANNELTYPE_FINE_VALUE")
                                : QStringLiteral("(%1 values)").arg(rows.size());
    }

    // A DIM channel on 1 with highlight 200 and a 16-bit PAN channel on 2 and 3 with
    // highlight 40000, made through the dialog with their default sets.
    void twoChannels() {
        for (const auto& [attribute, coarse, sixteen, highlight] :
             {std::tuple{"DIM", "1", false, "200"}, std::tuple{"PAN", "2", true, "40000"}}) {
            WindowDmxAdd* d = startAdd(QString::fromLatin1(attribute));
            retype(picker()->TextFieldDmxCoarse, QString::fromLatin1(coarse));
            if (sixteen)
                click(picker()->CheckBox16Bit);
            QTest::keyClicks(picker()->TextFieldHighlight, highlight);
            click(d->PushButtonUpdate);
            ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
        }
    }
};

TEST_F(UsableNumbersTest, ANumberNoConsoleCanUseIsRefusedNamedAndNothingIsStored) {
    struct Case {
        const char* what;
        int edit;              // "…" on this row (0 DIM, 1 PAN); -1: "+" with IRIS
        const char* attribute; // typed instead of the dialog's own, when not null
        std::function<QLineEdit*()> enter; // types or pastes the value, answers its field
        const char* message;
    };
    auto typeInto = [](QLineEdit* (*field)(), const char* text) {
        return [field, text] {
            retype(field(), QString::fromLatin1(text));
            return field();
        };
    };
    auto pasteInto = [](QLineEdit* (*field)(), const char* text) {
        return [field, text] {
            keyboard::paste(field(), QString::fromLatin1(text));
            return field();
        };
    };
    QLineEdit* (*coarse)() = [] { return picker()->TextFieldDmxCoarse; };
    QLineEdit* (*highlight)() = [] { return picker()->TextFieldHighlight; };
    QLineEdit* (*phys1)() = [] { return picker()->TextFieldPhysEntry1; };
    QLineEdit* (*phys2)() = [] { return picker()->TextFieldPhysEntry2; };
    const Case cases[] = {
        {"coarse 99999", -1, nullptr, typeInto(coarse, "99999"),
         "Coarse channel must be a whole number from 1 to 512."},
        {"coarse 513", -1, nullptr, typeInto(coarse, "513"), "Coarse channel must be a whole number from 1 to 512."},
        {"coarse pasted as text", -1, nullptr, pasteInto(coarse, "3a"),
         "Coarse channel must be a whole number from 1 to 512."},
        // Not read as 0, which would ask about a virtual channel.
        {"coarse pasted as letters", -1, nullptr, pasteInto(coarse, "abc"),
         "Coarse channel must be a whole number from 1 to 512."},
        {"coarse pasted negative", 0, nullptr, pasteInto(coarse, "-4"),
         "Coarse channel must be a whole number from 1 to 512."},
        {"fine 600 by hand", -1, nullptr,
         [] {
             retype(picker()->TextFieldDmxCoarse, "5");
             click(picker()->CheckBox16Bit);
             retype(picker()->TextFieldDmxFine, "600");
             return picker()->TextFieldDmxFine;
         },
         "Fine channel must be a whole number from 1 to 512."},
        {"fine after coarse 512 on a 16-bit channel", -1, nullptr,
         [] {
             click(picker()->CheckBox16Bit);
             retype(picker()->TextFieldDmxCoarse, "512");
             return picker()->TextFieldDmxFine;
         },
         "Fine channel must be a whole number from 1 to 512."},
        {"highlight 70000 on 8 bits", -1, nullptr, typeInto(highlight, "70000"),
         "Highlight must be a whole number from 0 to 255."},
        {"highlight 256 on the 8-bit DIM", 0, nullptr, typeInto(highlight, "256"),
         "Highlight must be a whole number from 0 to 255."},
        {"highlight pasted with a point", 0, nullptr, pasteInto(highlight, "12.5"),
         "Highlight must be a whole number from 0 to 255."},
        {"highlight 65536 on 16 bits", -1, nullptr,
         [] {
             click(picker()->CheckBox16Bit);
             retype(picker()->TextFieldHighlight, "65536");
             return picker()->TextFieldHighlight;
         },
         "Highlight must be a whole number from 0 to 65535."},
        // No whole number, so not converted: judged at the resolution saved.
        {"the 16-bit PAN made 8 bits after its highlight was pasted as 40000.5", 1, nullptr,
         [] {
             keyboard::paste(picker()->TextFieldHighlight, "40000.5");
             click(picker()->CheckBox16Bit);
             EXPECT_EQ(picker()->TextFieldHighlight->text(), "40000.5");
             return picker()->TextFieldHighlight;
         },
         "Highlight must be a whole number from 0 to 255."},
        {"tilt range with two points", -1, "TILT", typeInto(phys1, "26.5.1"),
         "Total physical range of Tilt must be a number, with at most one decimal point."},
        {"pan range pasted as text", -1, "TILT", pasteInto(phys1, "540deg"),
         "Total physical range of Tilt must be a number, with at most one decimal point."},
        {"zoom maximum pasted as text", -1, "ZOOM", pasteInto(phys2, "wide"),
         "Zoom angle when Dmx value is maximum must be a number, with at most one decimal point."},
        // The working database would give it back as "1e+20".
        {"zoom maximum of twenty digits", -1, "ZOOM", pasteInto(phys2, "99999999999999999999"),
         "Zoom angle when Dmx value is maximum must be a number of at most 15 digits, at most 4 of them after the "
         "decimal point."},
    };

    twoChannels();
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray baseline = exportFixtureType();
    ASSERT_FALSE(baseline.isEmpty()) << scripted().messages.join('|').toStdString();
    scripted().reset();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = everything(false);
        WindowDmxAdd* d = c.edit >= 0 ? startEdit(c.edit) : startAdd(QStringLiteral("IRIS"));
        ASSERT_NE(d, nullptr);
        if (c.attribute)
            typeAttribute(QString::fromLatin1(c.attribute));
        QLineEdit* field = c.enter();
        const QString typed = field->text();
        const int rows = dmxList()->rowCount();
        scripted().reset();

        // "Save and Add" after a refusal starts no further channel.
        click(c.edit >= 0 ? d->PushButtonUpdate : d->PushButtonUpdateNew);
        EXPECT_EQ(scripted().messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(scripted().questions.isEmpty());
        ASSERT_EQ(dialog(), d) << "the dialog stays open";
        EXPECT_EQ(field->text(), typed) << "with what was typed";
        EXPECT_EQ(d->focusWidget(), field);
        EXPECT_EQ(dmxList()->rowCount(), rows);

        click(d->PushButtonCancel);
        EXPECT_EQ(everything(false), before) << "nothing was stored";
        scripted().reset();
        EXPECT_EQ(exportFixtureType().toStdString(), baseline.toStdString());
    }
}

TEST_F(UsableNumbersTest, TheEdgesOfEachRangeAreSaved) {
    struct Case {
        const char* what;
        bool sixteen;
        const char* coarse;
        const char* highlight;
        QStringList row; // coarse, fine, highlight as the list shows and the export writes them
    };
    const Case cases[] = {
        {"the last channel of the universe", false, "512", "255", {"512", "", "255"}},
        {"the highest 16-bit highlight", true, "510", "65535", {"510", "511", "65535"}},
        {"no highlight", false, "4", "", {"4", "", ""}},
        {"a pasted number with blanks and leading zeros", false, " 007 ", "0", {"7", "", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        WindowDmxAdd* d = startAdd(QStringLiteral("DIM"));
        if (c.sixteen)
            click(picker()->CheckBox16Bit);
        keyboard::paste(picker()->TextFieldDmxCoarse, QString::fromLatin1(c.coarse));
        keyboard::paste(picker()->TextFieldHighlight, QString::fromLatin1(c.highlight));
        click(d->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
        EXPECT_EQ((QStringList{dmxList()->cell(0, 0), dmxList()->cell(0, 1), dmxList()->cell(0, 5)}), c.row);
        const QStringList tags = openingTags(exportFixtureType(), "ChannelType");
        ASSERT_EQ(tags.size(), 1) << scripted().messages.join('|').toStdString();
        EXPECT_TRUE(tags[0].contains(QStringLiteral("coarse=\"%1\"").arg(c.row[0]))) << tags[0].toStdString();
        EXPECT_EQ(tags[0].contains(QStringLiteral("fine=")), !c.row[1].isEmpty()) << tags[0].toStdString();
        if (numbers::wholeNumber(c.row[2]) > 0) {
            EXPECT_TRUE(tags[0].contains(QStringLiteral("highlight_value=\"%1\"").arg(c.row[2])))
                << tags[0].toStdString();
        }
    }
}

// A file from another program may bring numbers this dialog refuses. They stay as the
// file had them while the user edits something else; the one the user retypes is
// checked.
TEST_F(UsableNumbersTest, NumbersAFileBroughtAreCheckedOnlyOnceRetyped) {
    ASSERT_NO_FATAL_FAILURE(importWritten("odd.xml", R"(<?xml version="1.0"?>
<ZQ major_vers="3" minor_vers="1" stream_vers="0">
  <FixtureType index="1" name="Odd" mode="1">
    <Modules index="0">
      <Module index="0" name="Main Module" class="LED" beamtype="Wash" beam_angle="20" beam_intensity="1000">
        <ChannelType index="0" attribute="IRIS" feature="BEAM" preset="BEAM" coarse="600" highlight_value="999">
          <ChannelFunction index="0" from="0" to="100" physfrom="0" physto="1" min_dmx_24="0" max_dmx_24="16777215" subattribute="IRIS" attribute="IRIS" feature="BEAM" preset="BEAM">
            <ChannelSet index="0" name="Closed" from_dmx="0" to_dmx="0"/>
          </ChannelFunction>
        </ChannelType>
      </Module>
    </Modules>
  </FixtureType>
</ZQ>
)"));
    ASSERT_EQ(dmxList()->rowCount(), 1) << scripted().messages.join('|').toStdString();
    scripted().reset();
    auto stored = [] {
        const store::Rows rows = Module1::myDB->query(
            "SELECT CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_HIGHLIGHT_VALUE FROM channeltype_table");
        return rows.size() == 1 ? rows[0].text("CHANNELTYPE_COARSE_VALUE") + ' ' +
                                      rows[0].text("CHANNELTYPE_HIGHLIGHT_VALUE")
                                : QString();
    };
    ASSERT_EQ(stored(), "600 999");

    // An edit that leaves them as loaded saves, the file's numbers kept.
    WindowDmxAdd* d = startEdit(0);
    ASSERT_EQ(picker()->TextFieldDmxCoarse->text(), "600");
    ASSERT_EQ(picker()->TextFieldHighlight->text(), "999");
    retype(picker()->TextFieldDmxCoarse, "7");
    retype(picker()->TextFieldDmxCoarse, "600");
    click(d->PushButtonUpdate);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
    ASSERT_EQ(dialog(), nullptr);
    EXPECT_EQ(stored(), "600 999");
    EXPECT_EQ(dmxList()->cell(0, 5), "999");

    // Each one retyped is checked.
    d = startEdit(0);
    retype(picker()->TextFieldHighlight, "998");
    click(d->PushButtonUpdate);
    EXPECT_EQ(scripted().messages, QStringList{"Highlight must be a whole number from 0 to 255."});
    ASSERT_EQ(dialog(), d);
    retype(picker()->TextFieldHighlight, "99");
    retype(picker()->TextFieldDmxCoarse, "601");
    click(d->PushButtonUpdate);
    EXPECT_EQ(scripted().messages.last(), "Coarse channel must be a whole number from 1 to 512.");
    ASSERT_EQ(dialog(), d);
    EXPECT_EQ(stored(), "600 999");
    retype(picker()->TextFieldDmxCoarse, "6");
    scripted().reset();
    click(d->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
    EXPECT_EQ(stored(), "6 99");
}

// A fine channel of 0, or none, typed makes the channel 8-bit: the list and the store
// both hold it empty, as they hold a channel made without one. A fine channel a file
// brings as "0" stays so in both while the user edits something else.
TEST_F(UsableNumbersTest, AFineChannelOfZeroIsNoneInTheListAsInTheStore) {
    const struct {
        const char* what;
        std::function<void()> enter;
    } cases[] = {
        {"0 typed", [] { retype(picker()->TextFieldDmxFine, "0"); }},
        {"00 pasted", [] { keyboard::paste(picker()->TextFieldDmxFine, "00"); }},
        {"emptied", [] { retype(picker()->TextFieldDmxFine, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        twoChannels();
        ASSERT_FALSE(HasFatalFailure());
        WindowDmxAdd* d = startEdit(1);
        c.enter();
        EXPECT_FALSE(picker()->CheckBox16Bit->isChecked());
        // Its highlight of 40000 goes with its fine channel.
        retype(picker()->TextFieldHighlight, "100");
        click(d->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
        EXPECT_EQ(dmxList()->cell(1, 1), "");
        EXPECT_EQ(storedFine("PAN"), "");
        const QStringList tags = openingTags(exportFixtureType(), "ChannelType");
        ASSERT_EQ(tags.size(), 2) << scripted().messages.join('|').toStdString();
        EXPECT_FALSE(tags[1].contains("fine=")) << tags[1].toStdString();
    }

    ASSERT_NO_FATAL_FAILURE(importWritten("fine0.xml", R"(<?xml version="1.0"?>
<ZQ major_vers="3" minor_vers="1" stream_vers="0">
  <FixtureType index="1" name="Fine" mode="1">
    <Modules index="0">
      <Module index="0" name="Main Module" class="LED" beamtype="Wash" beam_angle="20" beam_intensity="10000">
        <ChannelType index="0" attribute="IRIS" feature="BEAM" preset="BEAM" coarse="3" fine="0">
          <ChannelFunction index="0" from="0" to="100" physfrom="0" physto="1" min_dmx_24="0" max_dmx_24="16777215" subattribute="IRIS" attribute="IRIS" feature="BEAM" preset="BEAM">
            <ChannelSet index="0" name="Closed" from_dmx="0" to_dmx="255"/>
          </ChannelFunction>
        </ChannelType>
      </Module>
    </Modules>
  </FixtureType>
</ZQ>
)"));
    ASSERT_EQ(dmxList()->rowCount(), 1) << scripted().messages.join('|').toStdString();
    ASSERT_EQ(dmxList()->cell(0, 1), "0");
    scripted().reset();
    WindowDmxAdd* d = startEdit(0);
    retype(picker()->TextFieldHighlight, "10");
    click(d->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
    EXPECT_EQ(dmxList()->cell(0, 1), "0");
    EXPECT_EQ(storedFine("IRIS"), "0");
}

// A fine channel is a channel of the universe, or none. Pasted text that is neither
// ("-1", "abc") leaves the 16-bit box and the field as they stand, whichever way the box
// was, and the save refuses it as it refuses such a coarse channel; read as no fine
// channel, it used to untick the box, empty the field and make the channel 8-bit without
// a word. A whole number keeps the 16-bit rule: above 0 ticks the box, 0 or nothing
// unticks it and is no fine channel.
TEST_F(UsableNumbersTest, AFineThatIsNoChannelIsRefusedWhicheverWayTheBoxWas) {
    enum Start { EditOfThe16BitPan, AddTicked, EditOfThe8BitDim, AddUnticked };
    const std::pair<Start, const char*> starts[] = {
        {EditOfThe16BitPan, "the 16-bit PAN edited"},
        {AddTicked, "a new IRIS with the box ticked"},
        {EditOfThe8BitDim, "the 8-bit DIM edited"},
        {AddUnticked, "a new IRIS, the box left"},
    };
    enum Box { Kept, Ticked, Unticked };
    const struct {
        const char* text;
        Box box;           // the 16-bit box once the text is in the field
        const char* saved; // the fine channel saved; null: refused
    } entries[] = {
        {"-1", Kept, nullptr},  {"abc", Kept, nullptr}, {"12abc", Kept, nullptr}, {"513", Ticked, nullptr},
        {"0x1F", Kept, nullptr}, {"0", Unticked, ""},   {"", Unticked, ""},       {" 7 ", Ticked, "7"},
    };
    const QString message = QStringLiteral("Fine channel must be a whole number from 1 to 512.");
    for (const auto& [start, startName] : starts) {
        for (const auto& e : entries) {
            SCOPED_TRACE(std::string(startName) + ", Fine \"" + e.text + "\"");
            startOver();
            twoChannels();
            ASSERT_FALSE(HasFatalFailure());
            const QByteArray baseline = exportFixtureType();
            const std::string before = everything(false);
            scripted().reset();

            const bool edit = start == EditOfThe16BitPan || start == EditOfThe8BitDim;
            WindowDmxAdd* d = edit ? startEdit(start == EditOfThe16BitPan ? 1 : 0) : startAdd(QStringLiteral("IRIS"));
            ASSERT_NE(d, nullptr);
            const QString attribute = edit ? (start == EditOfThe16BitPan ? "PAN" : "DIM") : "IRIS";
            if (start == AddTicked)
                click(picker()->CheckBox16Bit);
            const bool tickedBefore = picker()->CheckBox16Bit->isChecked();
            ASSERT_EQ(tickedBefore, start == EditOfThe16BitPan || start == AddTicked);
            QLineEdit* fine = picker()->TextFieldDmxFine;
            const QString text = QString::fromLatin1(e.text);
            if (text.isEmpty())
                retype(fine, text);
            else
                keyboard::paste(fine, text);

            EXPECT_EQ(picker()->CheckBox16Bit->isChecked(), e.box == Kept ? tickedBefore : e.box == Ticked);
            if (!e.saved)
                EXPECT_EQ(fine->text(), text) << "left for the save to judge";

            const QStringList dmxOpen = dmxRows();
            click(d->PushButtonUpdate);
            if (!e.saved) {
                EXPECT_EQ(scripted().messages, QStringList{message});
                EXPECT_TRUE(scripted().questions.isEmpty());
                ASSERT_EQ(dialog(), d) << "the dialog stays open";
                EXPECT_EQ(fine->text(), text) << "with what was pasted";
                EXPECT_EQ(d->focusWidget(), fine);
                EXPECT_EQ(dmxRows(), dmxOpen);
                click(d->PushButtonCancel);
                EXPECT_EQ(everything(false), before) << "nothing was stored";
                scripted().reset();
                EXPECT_EQ(exportFixtureType().toStdString(), baseline.toStdString());
                continue;
            }
            ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
            EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
            const QString saved = QString::fromLatin1(e.saved);
            int row = dmxList()->rowCount() - 1;
            while (row >= 0 && dmxList()->cell(row, 2) != attribute)
                --row;
            ASSERT_GE(row, 0);
            EXPECT_EQ(dmxList()->cell(row, 1), saved);
            EXPECT_EQ(storedFine(attribute), saved);
            const QStringList exported =
                exportedChannels(exportFixtureType()).filter(QRegularExpression("^" + attribute + " "));
            ASSERT_EQ(exported.size(), 1) << scripted().messages.join('|').toStdString();
            EXPECT_EQ(exported[0].section(' ', 1, 1), saved.isEmpty() ? QStringLiteral("-") : saved);
        }
    }
}

// What a user types as the whole range of a moving head, with its decimal, reaches the
// file as the half either side of home, and comes back from the file unchanged.
TEST_F(UsableNumbersTest, PhysicalRangesKeepTheirDecimalThroughExportAndImport) {
    struct Case {
        const char* attribute;
        const char* entry1;
        const char* entry2;
        // from, to, physfrom, physto of the exported function
        const char* function;
        double global1;
        double global2;
    };
    const Case cases[] = {
        {"TILT", "265", "", R"(from="-132" to="132" physfrom="-132.5" physto="132.5")", 265, 0},
        {"TILT", "270", "", R"(from="-135" to="135" physfrom="-135" physto="135")", 270, 0},
        {"PAN", "540.5", "", R"(from="-270" to="270" physfrom="-270.25" physto="270.25")", 540.5, 0},
        {"PAN", "", "", R"(from="-270" to="270" physfrom="-270" physto="270")", 0, 0},
        {"ZOOM", "7.5", "42", R"(from="0" to="100" physfrom="7.5" physto="42")", 7.5, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute + std::string(" ") + c.entry1);
        startOver();
        resetModuleGlobals();
        WindowDmxAdd* d = startAdd(QString::fromLatin1(c.attribute));
        QTest::keyClicks(picker()->TextFieldPhysEntry1, c.entry1);
        QTest::keyClicks(picker()->TextFieldPhysEntry2, c.entry2);
        click(d->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
        const QString attribute = QString::fromLatin1(c.attribute);
        EXPECT_EQ(attribute == "PAN" ? Module1::PhysicalPanRange
                  : attribute == "TILT" ? Module1::PhysicalTiltRange
                                        : Module1::PhysicalZoomRangeMin,
                  c.global1);
        if (attribute == "ZOOM") {
            EXPECT_EQ(Module1::PhysicalZoomRangeMax, c.global2);
        }

        const QByteArray first = exportFixtureType();
        const QStringList functions = openingTags(first, "ChannelFunction");
        ASSERT_EQ(functions.size(), 1) << scripted().messages.join('|').toStdString();
        EXPECT_TRUE(functions[0].contains(QString::fromLatin1(c.function))) << functions[0].toStdString();

        // Right after the export the import replaces nothing unsaved.
        importFixtureType(*app, lastExport);
        ASSERT_EQ(dmxList()->rowCount(), 1) << scripted().messages.join('|').toStdString();
        EXPECT_EQ(openingTags(exportFixtureType(), "ChannelFunction"), functions);
        EXPECT_TRUE(scripted().messages.filter("Error").isEmpty()) << scripted().messages.join('|').toStdString();
        scripted().reset();
    }
}

// A change between 8 and 16 bits keeps the highlight's level, by the rule that rescales
// the channel's sets, and the field shows at once what the save will store.
TEST_F(UsableNumbersTest, AHighlightKeepsItsLevelThroughSavesBetween8And16Bit) {
    enum How { ByTheBox, ByTheFineChannel };
    struct Case {
        const char* what;
        const char* typed; // the highlight typed into the new DIM channel
        How how;
        const char* at16Bit; // the field, and the file, once the channel is 16-bit
    };
    const Case cases[] = {
        {"200 by the box", "200", ByTheBox, "51400"},
        {"200 by the fine channel", "200", ByTheFineChannel, "51400"},
        {"full", "255", ByTheFineChannel, "65535"},
        {"the lowest step", "1", ByTheBox, "257"},
        {"zero", "0", ByTheBox, "0"},
        {"none", "", ByTheFineChannel, ""},
    };
    auto change = [](How how, bool toSixteenBit) {
        if (how == ByTheBox)
            click(picker()->CheckBox16Bit);
        else
            retype(picker()->TextFieldDmxFine, toSixteenBit ? "2" : "");
        ASSERT_EQ(picker()->CheckBox16Bit->isChecked(), toSixteenBit);
    };
    auto inFile = [](const char* highlight) {
        return numbers::wholeNumber(QString::fromLatin1(highlight)) > 0 ? QString::fromLatin1(highlight)
                                                                        : QStringLiteral("-");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        WindowDmxAdd* d = startAdd(QStringLiteral("DIM"));
        QTest::keyClicks(picker()->TextFieldHighlight, c.typed);
        click(d->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
        const QByteArray at8Bit = exportFixtureType();
        ASSERT_EQ(exportedChannels(at8Bit), QStringList{"DIM - " + inFile(c.typed)});

        d = startEdit(0);
        ASSERT_NO_FATAL_FAILURE(change(c.how, true));
        EXPECT_EQ(picker()->TextFieldHighlight->text(), c.at16Bit);
        click(d->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
        const QByteArray at16Bit = exportFixtureType();
        EXPECT_EQ(exportedChannels(at16Bit), QStringList{"DIM 2 " + inFile(c.at16Bit)});
        EXPECT_EQ(exportedSetRanges(at16Bit), (QStringList{"0-0", "65535-65535"})) << "the sets by the same rule";

        d = startEdit(0);
        EXPECT_EQ(picker()->TextFieldHighlight->text(), c.at16Bit);
        ASSERT_NO_FATAL_FAILURE(change(c.how, false));
        EXPECT_EQ(picker()->TextFieldHighlight->text(), c.typed);
        click(d->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
        EXPECT_EQ(exportFixtureType().toStdString(), at8Bit.toStdString()) << "back where it started";
    }
}

// What the highlight field shows while the resolution changes back and forth, and what
// the save then stores. The field converts the highlight as last typed or loaded, so no
// step loses a part of it; an edit that ends where it began leaves the file as it was.
TEST_F(UsableNumbersTest, TheHighlightFieldFollowsTheResolutionFromTheValueGiven) {
    struct Step {
        enum Kind { Box, Fine, Coarse, Typed, Pasted } kind;
        const char* text; // what is typed or pasted
        const char* shown; // the highlight field afterwards
    };
    struct Case {
        const char* what;
        int edit; // "…" on this row (0 DIM at 200, 1 PAN at 40000); -1: "+" with IRIS
        QList<Step> steps;
        QStringList exported; // after Save; empty: the file exactly as before
    };
    const Case cases[] = {
        {"the 8-bit DIM ticked and unticked", 0, {{Step::Box, "", "51400"}, {Step::Box, "", "200"}}, {}},
        // Not 155 x 257 = 39835.
        {"the 16-bit PAN unticked and ticked", 1, {{Step::Box, "", "155"}, {Step::Box, "", "40000"}}, {}},
        {"the PAN's fine channel emptied and typed again", 1,
         {{Step::Fine, "", "155"}, {Step::Fine, "3", "40000"}}, {}},
        // Each key unticks and ticks the box again.
        {"the PAN's coarse channel typed while 16-bit", 1,
         {{Step::Coarse, "5", "40000"}, {Step::Coarse, "2", "40000"}}, {}},
        {"a highlight typed after the change", 0,
         {{Step::Box, "", "51400"}, {Step::Typed, "30000", "30000"}, {Step::Box, "", "116"}, {Step::Box, "", "30000"}},
         {"DIM 2 30000", "PAN 3 40000"}},
        {"a highlight pasted with blanks and zeros", 0,
         {{Step::Pasted, " 0200", " 0200"}, {Step::Box, "", "51400"}, {Step::Box, "", " 0200"}}, {}},
        {"a new channel's highlight typed at 8 bits, then 16 bits ticked", -1,
         {{Step::Typed, "128", "128"}, {Step::Box, "", "32896"}}, {"DIM - 200", "PAN 3 40000", "IRIS 5 32896"}},
        {"a new channel ticked before its highlight is typed, then unticked", -1,
         {{Step::Box, "", ""}, {Step::Typed, "65535", "65535"}, {Step::Box, "", "255"}},
         {"DIM - 200", "PAN 3 40000", "IRIS - 255"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        twoChannels();
        ASSERT_FALSE(HasFatalFailure());
        const QByteArray before = exportFixtureType();
        ASSERT_EQ(exportedChannels(before), (QStringList{"DIM - 200", "PAN 3 40000"}));
        scripted().reset();

        WindowDmxAdd* d = c.edit >= 0 ? startEdit(c.edit) : startAdd(QStringLiteral("IRIS"));
        ASSERT_NE(d, nullptr);
        for (const Step& step : c.steps) {
            const QString text = QString::fromLatin1(step.text);
            switch (step.kind) {
            case Step::Box:
                click(picker()->CheckBox16Bit);
                break;
            case Step::Fine:
                retype(picker()->TextFieldDmxFine, text);
                break;
            case Step::Coarse:
                retype(picker()->TextFieldDmxCoarse, text);
                break;
            case Step::Typed:
                retype(picker()->TextFieldHighlight, text);
                break;
            case Step::Pasted:
                keyboard::paste(picker()->TextFieldHighlight, text);
                break;
            }
            EXPECT_EQ(picker()->TextFieldHighlight->text(), step.shown) << "after " << step.text;
        }
        click(d->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
        const QByteArray after = exportFixtureType();
        if (c.exported.isEmpty()) {
            EXPECT_EQ(after.toStdString(), before.toStdString());
        } else {
            EXPECT_EQ(exportedChannels(after), c.exported);
        }
    }
}

// A 16-bit channel as another program wrote it (two functions, sets out of DMX order, a
// wheel no function names) keeps its highlight's level when it becomes 8-bit, and an
// edit that changes nothing, or ticks and unticks, leaves its file as it was.
TEST_F(UsableNumbersTest, AnImported16BitHighlightKeepsItsLevelAt8Bit) {
    ASSERT_NO_FATAL_FAILURE(importWritten("shutter16.xml", R"(<?xml version="1.0"?>
<ZQ major_vers="3" minor_vers="1" stream_vers="0">
  <FixtureType index="1" name="Strobe Wash" mode="16 bit">
    <Modules index="0">
      <Module index="0" name="Main Module" class="LED" beamtype="Wash" beam_angle="20" beam_intensity="1000">
        <ChannelType index="0" attribute="SHUTTER" feature="SHUTTER" preset="BEAM" coarse="1" fine="2" highlight_value="40000">
          <ChannelFunction index="0" from="0" to="100" physfrom="0.5" physto="25" min_dmx_24="1052688" max_dmx_24="16777215" subattribute="STROBE" attribute="SHUTTER" feature="SHUTTER" preset="BEAM">
            <ChannelSet index="0" name="Strobe slow to fast" from_dmx="4112" to_dmx="65535"/>
          </ChannelFunction>
          <ChannelFunction index="1" from="0" to="1" physfrom="0" physto="1" min_dmx_24="0" max_dmx_24="1052687" subattribute="SHUTTER" attribute="SHUTTER" feature="SHUTTER" preset="BEAM">
            <ChannelSet index="0" name="Open" from_dmx="2056" to_dmx="4111"/>
            <ChannelSet index="1" name="Closed" from_dmx="0" to_dmx="2055"/>
          </ChannelFunction>
        </ChannelType>
      </Module>
    </Modules>
    <Wheels index="1">
      <Wheel index="0" subattribute="GOBO1" attribute="GOBO1" feature="GOBO1" preset="GOBO">
        <Slot index="0" media_name="Open" r="255" g="255" b="255"/>
        <Slot index="1" media_name="Dots" r="255" g="255" b="255"/>
      </Wheel>
    </Wheels>
  </FixtureType>
</ZQ>
)"));
    ASSERT_EQ(dmxList()->rowCount(), 1) << scripted().messages.join('|').toStdString();
    const QByteArray imported = exportFixtureType();
    ASSERT_EQ(exportedChannels(imported), QStringList{"SHUTTER 2 40000"});
    scripted().reset();

    // Saved unchanged, or ticked and unticked: the file as it was.
    for (int ticks : {0, 2}) {
        SCOPED_TRACE(ticks);
        WindowDmxAdd* d = startEdit(0);
        for (int i = 0; i < ticks; ++i)
            click(picker()->CheckBox16Bit);
        EXPECT_EQ(picker()->TextFieldHighlight->text(), "40000");
        click(d->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
        EXPECT_EQ(exportFixtureType().toStdString(), imported.toStdString());
    }

    // 8-bit: 40000 of 65535 is 155 of 255, and the sets follow.
    WindowDmxAdd* d = startEdit(0);
    click(picker()->CheckBox16Bit);
    EXPECT_EQ(picker()->TextFieldHighlight->text(), "155");
    click(d->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
    const QByteArray at8Bit = exportFixtureType();
    EXPECT_EQ(exportedChannels(at8Bit), QStringList{"SHUTTER - 155"});
    EXPECT_EQ(exportedSetRanges(at8Bit), (QStringList{"0-7", "8-15", "16-255"}));

    // And 16-bit again from what was stored: the level of 155.
    d = startEdit(0);
    click(picker()->CheckBox16Bit);
    EXPECT_EQ(picker()->TextFieldHighlight->text(), "39835");
    click(d->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
    EXPECT_EQ(exportedChannels(exportFixtureType()), QStringList{"SHUTTER 2 39835"});
}

// While the dialog edits a channel, a click on another row loads that one into it: the
// highlight that channel brings is the one given, even where the field showed its text
// already, converted from the channel before.
TEST_F(UsableNumbersTest, AChannelClickedWhileEditingBringsItsOwnHighlight) {
    twoChannels();
    ASSERT_FALSE(HasFatalFailure());
    WindowDmxAdd* d = startEdit(0);
    retype(picker()->TextFieldHighlight, "155");
    click(d->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();

    d = startEdit(1);
    ASSERT_EQ(picker()->TextFieldHighlight->text(), "40000");
    clickCell(dmxList(), 0, 2);
    ASSERT_EQ(d->LabelUID->text(), dmxList()->cell(0, 3)) << "the DIM is loaded";
    ASSERT_FALSE(picker()->CheckBox16Bit->isChecked());
    EXPECT_EQ(picker()->TextFieldHighlight->text(), "155");
    click(picker()->CheckBox16Bit);
    EXPECT_EQ(picker()->TextFieldHighlight->text(), "39835") << "the level of the DIM's 155, not the PAN's 40000";
    click(picker()->CheckBox16Bit);
    EXPECT_EQ(picker()->TextFieldHighlight->text(), "155");
}

} // namespace
