#include "form1.h"

#include "book_layout.h"
#include "file_system.h"
#include "picture_file.h"
#include "platform_error.h"
#include "window_design.h"

#include <QTimer>
#include <cstdio>
#include <utility>

namespace binimus {

namespace {

constexpr Colour WindowColour = colours::White; // flat boxes: the system window colour

} // namespace

Form1::Form1(QString programFolder, std::function<void(const QString&)> showMessage)
    : Picture5(window_, BorderStyle::Single), Picture1(Picture5, BorderStyle::None),
      Picture6(window_, BorderStyle::None), Picture7(window_, BorderStyle::None),
      Picture4(window_, BorderStyle::Single), Picture3(window_, BorderStyle::Sunken),
      Command1(window_), Command2(window_), Command3(window_), Command4(window_), Command5(window_),
      Command6(window_), Image3(Picture5), Image4(window_), Marchoso1(window_),
      programFolder_(std::move(programFolder)), showMessage_(std::move(showMessage)) {
    for (auto& swatch : Picture2)
        swatch = std::make_unique<PictureBox>(window_, BorderStyle::Sunken);
    for (auto& tool : Image2)
        tool = std::make_unique<ImageBox>(window_);
    for (auto& thumbnail : Image1)
        thumbnail = std::make_unique<ImageBox>(window_);
    readSettings();
    buildDesign();
    connectColourHandlers();
    window_.onPaint = [this] {
        Form_Paint();
        readCuesAhead();
    };
    connectBookHandlers();
    connectCanvasHandlers();
}

Form1::~Form1() = default;

// A parent's settings shape the book; a fault in them is noted and never
// stops it.
void Form1::readSettings() {
    const book::SettingsReading reading = book::readBookSettings(programFolder_);
    for (const QString& note : reading.notes)
        std::fprintf(stderr, "binimus: settings: %s\n", qUtf8Printable(note));
    Settings = reading.settings;
    cues_.setSilent(!Settings.sound);
}

// The window as designed, before any code runs.
void Form1::buildDesign() {
    window_.setCaption(QStringLiteral("Binimus"));
    window_.setIcon(designPicture("form1.ico"));
    window_.setClientSize(9480, 8850);

    place(Picture5, 1080, 1440, 5415, 3135);
    Picture5.setBackColor(WindowColour);

    place(Picture1, 0, 0, 3855, 2415);
    Picture1.setBackColor(WindowColour);
    Picture1.setAutoSize(true);
    Picture1.setAutoRedraw(true);

    place(Picture6, 0, 0, 1380, 9000);
    Picture6.setBackColor(WindowColour);
    Picture6.setAutoSize(true);

    place(Picture7, 1560, 6960, 1455, 1095);
    Picture7.setBackColor(WindowColour);

    place(Picture4, 8040, 3960, 975, 975);
    Picture4.setBackColor(WindowColour);

    place(Picture3, 4200, 120, 495, 495);
    Picture3.setBackColor(ButtonFace);
    Picture3.setScaleMode(ScaleMode::Pixels);
    Picture3.setAutoRedraw(true);
    Picture3.setPicture(designPicture("arrow.bmp"));
    Picture3.setVisible(false);

    static constexpr float swatchPlaces[16][2] = {
        {960, 6480},  {1560, 6480}, {2160, 6480}, {2760, 6480}, {3360, 6480}, {3960, 6480},
        {4560, 6480}, {5160, 6480}, {5760, 6480}, {6360, 6480}, {6960, 6480}, {1560, 6000},
        {2160, 6000}, {2760, 6000}, {5040, 6000}, {5640, 6000}};
    for (size_t i = 0; i < Picture2.size(); ++i) {
        place(*Picture2[i], swatchPlaces[i][0], swatchPlaces[i][1], 495, 375);
        Picture2[i]->setBackColor(ButtonFace);
        Picture2[i]->setAutoRedraw(true);
    }

    place(Command1, 6840, 4800, 855, 1005);
    Command1.setPicture(designPicture("command1.bmp"));
    Command1.setSharpPicture(sharpDesignPicture("command1"));
    place(Command2, 6000, 4800, 855, 1005);
    Command2.setPicture(designPicture("command2.bmp"));
    Command2.setSharpPicture(sharpDesignPicture("command2"));
    place(Command3, 2640, 4800, 855, 1000);
    Command3.setPicture(designPicture("command3.gif"));
    Command3.setSharpPicture(sharpDesignPicture("command3"));
    place(Command4, 3480, 4680, 855, 1000);
    Command4.setPicture(designPicture("command4.gif"));
    Command4.setSharpPicture(sharpDesignPicture("command4"));
    place(Command5, 1800, 4800, 855, 975);
    place(Command6, 5160, 4800, 855, 975);
    Command6.setPicture(designPicture("command6.ico"));
    Command6.setSharpPicture(sharpDesignPicture("command6"));
    Command6.setBackColor(colours::Magenta);
    for (PictureButton* button : {&Command1, &Command2, &Command3, &Command4, &Command5})
        button->setBackColor(ButtonFace);

    struct ToolDesign {
        float left, top, width, height;
        const char* picture;
        bool visible, stretch;
    };
    static constexpr ToolDesign tools[6] = {{7680, 120, 1350, 1365, "tool0.gif", false, false},
                                            {7920, 1200, 1110, 1815, "tool1.gif", true, false},
                                            {7800, 2760, 1410, 1215, "tool2.gif", true, false},
                                            {8040, 5040, 1125, 1335, "tool3.gif", true, true},
                                            {7920, 6480, 810, 855, "tool4.gif", true, true},
                                            {8640, 6480, 810, 855, "tool5.gif", true, true}};
    for (size_t i = 0; i < Image2.size(); ++i) {
        const ToolDesign& tool = tools[i];
        place(*Image2[i], tool.left, tool.top, tool.width, tool.height);
        Image2[i]->setStretch(tool.stretch);
        Image2[i]->setPicture(designPicture(tool.picture));
        Image2[i]->setSharpPicture(
            [i] { return sharpDesignPicture(QStringLiteral("tool%1").arg(i)); });
        Image2[i]->setVisible(tool.visible);
    }

    static constexpr float thumbnailLefts[4] = {840, 1440, 2040, 2760};
    for (size_t i = 0; i < Image1.size(); ++i) {
        place(*Image1[i], thumbnailLefts[i], 120, i == 2 ? 615 : 495, 495);
        Image1[i]->setVisible(false);
    }

    // The zoomed view shares the viewport with the canvas and lies beneath it.
    place(Image3, 0, 0, 615, 615);
    Image3.sendToBack();
    place(Image4, 5280, 120, 735, 735);
    Image4.setVisible(false);

    // The tool animation plays over the chosen tool's still picture, at its
    // design size whatever its frames' size: a larger picture never spreads
    // over the colours or the other tools.
    place(Marchoso1, 3480, 5040, 1350, 1365);
    Marchoso1.setKeepsItsSize(true);
    Marchoso1.bringToFront();
    // A zoom tool's animation lies over the top of the palette: the colours
    // beneath it must still answer the child's press.
    Marchoso1.setLetsClicksThrough(true);
}

// Cues are read ahead so that the first press answers at once, but only
// once the book is on the screen: reading them starts the sound backend,
// whose connection to the sound server would otherwise hold up the book's
// first picture.
void Form1::readCuesAhead() {
    if (cuesReadAhead_)
        return;
    cuesReadAhead_ = true;
    QTimer::singleShot(0, &cueReadAhead_, [this] {
        for (int cue = 1; cue <= book::layout::CueCount; ++cue)
            cues_.preload(contentPath(book::layout::cueFile(cue)));
    });
}

void Form1::Show() {
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    // A child who should stay in the book cannot leave it from the keyboard;
    // the door still leaves.
    window_.setHoldsKeyboard(Settings.stay);
    window_.showFillingScreen();
}

void Form1::PlayCue(const QString& relativeName) {
    cues_.play(contentPath(relativeName));
}

QString Form1::contentPath(const QString& relative) const {
    return resolveContentPath(programFolder_, relative);
}

} // namespace binimus
