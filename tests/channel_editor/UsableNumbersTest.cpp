#include "DmxDialogFixture.h"

#include "store/Module1.h"
#include "store/Numbers.h"
#include "support/FixtureTypeFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>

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

    // Text pasted over the field's text, as Ctrl+V does: the key filter lets it pass.
    static void paste(QLineEdit* field, const QString& text) {
        QApplication::clipboard()->setText(text);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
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
            paste(field(), QString::fromLatin1(text));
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
        {"the 16-bit PAN made 8 bits with its highlight 40000 left", 1, nullptr,
         [] {
             click(picker()->CheckBox16Bit);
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
        paste(picker()->TextFieldDmxCoarse, QString::fromLatin1(c.coarse));
        paste(picker()->TextFieldHighlight, QString::fromLatin1(c.highlight));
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
    const auto storedFine = [](const QString& attribute) {
        const store::Rows rows = Module1::myDB->query(
            "SELECT DISTINCT CHANNELTYPE_FINE_VALUE FROM channeltype_table WHERE CHANNELTYPE_ATTRIBUTE_NAME = ?",
            {attribute});
        return rows.size() == 1 ? rows[0].text("CHANNELTYPE_FINE_VALUE")
                                : QStringLiteral("(%1 values)").arg(rows.size());
    };
    const struct {
        const char* what;
        std::function<void()> enter;
    } cases[] = {
        {"0 typed", [] { retype(picker()->TextFieldDmxFine, "0"); }},
        {"00 pasted", [] { paste(picker()->TextFieldDmxFine, "00"); }},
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

} // namespace
