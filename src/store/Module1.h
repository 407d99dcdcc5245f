#pragma once

#include "store/Database.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class MainWindowLink;

// The process-wide state the windows share, and the small services they all use.
namespace Module1 {

// The counter new channel UIDs are drawn from.
inline qint32 actualUID = 1000;
// An existing channel is loaded into the open DMX channel dialog.
inline bool editModeStatus = false;
// The preset type of the DMX channel dialog's current tab, kept between openings.
inline QString persitantTabDmxAdd = QStringLiteral("DIMMER");
// Where the DMX channel and channel-set dialogs open.
inline qint32 DmxMapWindowLocationLeft = 400;
inline qint32 DmxMapWindowLocationTop = 400;
// Physical ranges entered with the last PAN, TILT and ZOOM channels saved, in degrees
// with the decimal a fixture's data sheet gives (a tilt of 265 has a home at 132.5).
inline double PhysicalPanRange = 0;
inline double PhysicalTiltRange = 0;
inline double PhysicalZoomRangeMin = 0;
inline double PhysicalZoomRangeMax = 0;
// Gate of the renumbering after list edits; nothing closes it.
inline bool UpdateIndexFlag = true;
// The export destination: a volume's root, later the console folder being written.
inline std::optional<QString> chosenFolder;

// The one connection to the working database.
extern std::unique_ptr<store::Database> myDB;

// Builds the working database: "DoInMemory=True" in memory, "DoInMemory=False" as a
// file in the user's data folder, encrypted when the first text is "DoEncryption=True".
// Any other mode text builds it in memory.
void initialiseDBEncrypt(const QString& encryptionText, const QString& modeText);

// The database key: the hex of QUORVANE_DB_KEY when set, else the built-in default.
QByteArray databaseKey();
// The file the file mode builds ("quorvanedata.sqlite" in "ZQQuorvane").
QString databaseFilePath();

// Key filters of text fields: true swallows the key.
bool AllowOnlyNumeric(const QString& key);
bool AllowOnlyNumericAndMinus(const QString& key);
// As AllowOnlyNumeric and AllowOnlyNumericAndMinus, and a decimal point: a field that
// holds one decimal point swallows a second one itself.
bool AllowOnlyDecimal(const QString& key);
bool AllowOnlyDecimalAndMinus(const QString& key);
bool AllowOnlyAlphaNum(const QString& key);

// The three-button question: "actionPressed", "altActionPressed" or "cancelPressed".
QString displayDialogBox(const QString& message, const QString& actionCaption, const QString& cancelCaption,
                         const QString& alternateCaption, bool showAlternate);

// The export file name without extension, from the main window's header fields; the
// characters no file name may hold become "_".
QString GenerateFileName();
// A name without blanks, cut to 8 characters.
QString ShortNameGenerator(const QString& text);

// Why a fifth start address is refused: by the DMX channel list when a tick would make
// one, and by the export when one came in another way (a file).
QString fifthStartAddressRefusal();

// File > "Export to Folder...": asks for a folder and exports the fixture type into it.
// File > "Import...": replaces the fixture type under edit by one read from a file.
// Both belong to the fixture-type exchange (src/exchange/ExchangeCommands.cpp), which
// the store itself never includes.
void ChooseExportFile();
void openOblon2FixtureTypes();

// The main window registers itself here; null when none is open.
MainWindowLink* mainWindow();
void setMainWindow(MainWindowLink* window);

} // namespace Module1
