#pragma once

#include <QByteArray>
#include <QString>

// Where everything lies in a program folder: the one place that names the
// book's folders and files. The program, the book generator and the test
// fixtures all read it, so a name changed here changes everywhere at once.
// Relative names start with "/" and are appended to the program folder.
namespace binimus::book::layout {

inline const QString LogosFolder = QStringLiteral("/logos");
inline const QString DrawingsFolder = QStringLiteral("/dibujos");
inline const QString TexturesFolder = QStringLiteral("/texturas");
inline const QString PalettesFolder = QStringLiteral("/paletas");
inline const QString SmallPaletteFile = QStringLiteral("/paletas/paletapeque.bmp");
inline const QString LargePaletteFile = QStringLiteral("/paletas/paletagrande.bmp");
inline const QString AnimationsFolder = QStringLiteral("/gifs");
inline const QString SoundsFolder = QStringLiteral("/sonidos");
inline const QString BackgroundTileFile = QStringLiteral("/fondo.gif");
inline const QString EraseSwitchName = QStringLiteral("borra.txt");
inline const QString EraseSwitchFile = QStringLiteral("/borra.txt");
inline const QString SettingsFileName = QStringLiteral("binimus.ini");
inline const QString SettingsFile = QStringLiteral("/binimus.ini");
// The system's settings, below each folder of XDG_CONFIG_DIRS (or /etc/xdg).
inline const QString SystemSettingsFile = QStringLiteral("/binimus/binimus.ini");

// Hidden entries, which the book never lists: the logos a parent hid (set
// aside to be shown again), the launcher's list of the default files it has
// offered to the user's copy, an import being prepared in the book folder,
// a drawing being removed in the drawings folder.
inline const QString HiddenLogosFolder = QStringLiteral("/.binimus-hidden");
inline const QString OfferedListFile = QStringLiteral("/.binimus-offered");
inline const QString ImportStagingPrefix = QStringLiteral(".binimus-add-");
inline const QString RemovedDrawingPrefix = QStringLiteral(".binimus-removed-");

// The entry of a folder named above ("/logos" is the entry "logos"), as the
// file system spells it.
inline QByteArray entryName(const QString& relative) {
    return (relative.startsWith(QLatin1Char('/')) ? relative.mid(1) : relative).toUtf8();
}

// The text that marks a small drawing in its name (letter case included).
inline const QString SmallDrawingMark = QStringLiteral("peque");

// Uncoloured pages are "n.gif", coloured pages "n.bmp", n in plain decimal.
inline const QString UncolouredPageSuffix = QStringLiteral(".gif");
inline const QString ColouredPageSuffix = QStringLiteral(".bmp");

// The tool animations in tool order, and the title letters' animations.
inline constexpr const char* ToolAnimations[6] = {"pato",     "lapiz",  "recta",
                                                  "desplaza", "reduce", "aumenta"};
inline constexpr const char* LetterAnimations[6] = {"b", "i", "n", "m", "u", "s"};

inline QString toolAnimationFile(int tool) {
    return AnimationsFolder + QLatin1Char('/') + QLatin1String(ToolAnimations[tool]) +
           QStringLiteral(".gif");
}

inline QString letterAnimationFile(const QString& letter) {
    return AnimationsFolder + QLatin1Char('/') + letter + QStringLiteral(".gif");
}

// The five sound cues, "/sonidos/sonido1.wav" to "/sonidos/sonido5.wav".
inline constexpr int CueCount = 5;
inline QString cueFile(int cue) {
    return SoundsFolder + QStringLiteral("/sonido%1.wav").arg(cue);
}

} // namespace binimus::book::layout
