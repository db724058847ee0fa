#include "form2.h"

#include "book_layout.h"
#include "file_system.h"
#include "form1.h"
#include "picture_file.h"
#include "platform_error.h"
#include "screen_metrics.h"
#include "splash_placement.h"
#include "window_design.h"

#include <QtGlobal>
#include <utility>

namespace binimus {

namespace {

// The title letters in element order: the animation's letter, the still
// letter's place and size in twips inside the illustration. Elements 1 and 3
// are the same letter.
struct LetterDesign {
    const char* letter;
    float left, top, width, height;
};
constexpr LetterDesign Letters[Form2::LetterCount] = {
    {"b", 120, 240, 1275, 1500},  {"i", 1440, 600, 1275, 1500}, {"n", 2880, 120, 1125, 1500},
    {"i", 4080, 720, 1275, 1500}, {"m", 5280, 0, 1380, 1500},   {"u", 6600, 480, 1275, 1500},
    {"s", 8040, 120, 1380, 1500}};

// A letter lives on its end event, which an animation that could not be read
// never raises: the component refuses such a file and such an element, so
// the letter stays still instead of vanishing for good.
void setLetterFile(AnimationControl& animation, const QString& path) {
    animation.setFile(path);
    if (!animation.hasAnimation())
        throw PlatformError(QStringLiteral("Cannot load the animation %1").arg(path));
}

void showLetterAnimation(AnimationControl& animation) {
    if (!animation.hasAnimation())
        throw PlatformError(QStringLiteral("No animation to show from %1").arg(animation.File()));
    animation.setVisible(true);
}

} // namespace

Form2::Form2(QString programFolder, std::function<void(const QString&)> reportFailure)
    : Picture1(window_, BorderStyle::Sunken), programFolder_(std::move(programFolder)),
      reportFailure_(std::move(reportFailure)) {
    for (auto& letter : Image1)
        letter = std::make_unique<ImageBox>(Picture1);
    // The first animation lies inside the illustration, the others on the
    // window above it.
    Marchoso1[0] = std::make_unique<AnimationControl>(Picture1);
    for (size_t i = 1; i < Marchoso1.size(); ++i)
        Marchoso1[i] = std::make_unique<AnimationControl>(window_);
    buildDesign();
    connectHandlers();
}

Form2::~Form2() = default;

void Form2::logFailure(const QString& text) {
    qWarning("Binimus: %s", qUtf8Printable(text));
}

// The window as designed, before any code runs.
void Form2::buildDesign() {
    window_.setCaption(QStringLiteral("Binimus"));
    window_.setIcon(designPicture(QStringLiteral("form2.ico")));
    window_.setClientSize(9720, 8430);

    place(Picture1, 0, 0, 9735, 9015);
    Picture1.setBackColor(ButtonFace);
    Picture1.setPicture(designPicture(QStringLiteral("splash.gif")));
    Picture1.setSharpPicture([] { return sharpDesignPicture(QStringLiteral("splash")); });

    for (size_t i = 0; i < Image1.size(); ++i) {
        const LetterDesign& design = Letters[i];
        place(*Image1[i], design.left, design.top, design.width, design.height);
        Image1[i]->setPicture(
            designPicture(QStringLiteral("letter_%1.gif").arg(QLatin1String(design.letter))));
        Image1[i]->setSharpPicture([letter = design.letter] {
            return sharpDesignPicture(QStringLiteral("letter_%1").arg(QLatin1String(letter)));
        });
    }
    // The animations start hidden, each at its letter's place until the
    // load step puts it there.
    for (size_t i = 0; i < Marchoso1.size(); ++i) {
        AnimationControl& animation = *Marchoso1[i];
        place(animation, Letters[i].left, Letters[i].top, 375, 375);
        animation.setPlayOnce(true);
        animation.setVisible(false);
        animation.bringToFront();
    }
}

void Form2::connectHandlers() {
    for (int i = 0; i < LetterCount; ++i) {
        const size_t element = static_cast<size_t>(i);
        Image1[element]->onMouseMove = [this, i](const MouseEvent& e) {
            Image1_MouseMove(i, e.button, e.shift, e.x, e.y);
        };
        Marchoso1[element]->onGifEnd = [this, i] { Marchoso1_GifEnd(i); };
    }
    Picture1.onClick = [this] { Picture1_Click(); };
}

template <typename Steps> void Form2::endOnFailure(const char* handler, Steps&& steps) {
    try {
        steps();
    } catch (const PlatformError& error) {
        if (reportFailure_)
            reportFailure_(
                QStringLiteral("%1 stopped: %2").arg(QLatin1String(handler), error.description()));
    }
}

void Form2::Show() {
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    if (!unloaded_)
        window_.show();
}

void Form2::Form_Load() {
    loaded_ = true;
    endOnFailure("Form_Load", [this] {
        const ScreenMetrics screen = currentScreen();
        const SplashPlace centred =
            centredSplashPlace(screen.width, screen.height, window_.Width(), window_.Height());
        window_.setLeft(static_cast<float>(centred.left));
        window_.setTop(static_cast<float>(centred.top));
        window_.setBackColor(colours::Red);
        for (size_t i = 0; i < Marchoso1.size(); ++i)
            setLetterFile(*Marchoso1[i],
                          resolveContentPath(programFolder_,
                                             book::layout::letterAnimationFile(Letters[i].letter)));
        for (size_t i = 0; i < Marchoso1.size(); ++i) {
            Marchoso1[i]->setTop(Image1[i]->Top());
            Marchoso1[i]->setLeft(Image1[i]->Left());
        }
    });
}

// The still letter hides, so it gets no more pointer moves until its
// animation has ended.
void Form2::Image1_MouseMove(int Index, int, int, float, float) {
    endOnFailure("Image1_MouseMove", [this, Index] {
        const size_t element = static_cast<size_t>(Index);
        showLetterAnimation(*Marchoso1[element]);
        Image1[element]->setVisible(false);
    });
}

void Form2::Marchoso1_GifEnd(int Index) {
    endOnFailure("Marchoso1_GifEnd", [this, Index] {
        const size_t element = static_cast<size_t>(Index);
        Marchoso1[element]->setVisible(false);
        Image1[element]->setVisible(true);
    });
}

// Shows the book without waiting for it; its start-up unloads this window.
void Form2::Picture1_Click() {
    endOnFailure("Picture1_Click", [this] {
        if (!book_) {
            book_ = std::make_unique<Form1>(programFolder_);
            book_->unloadSplash = [this] { Unload(); };
        }
        book_->Show();
    });
}

// Hidden rather than destroyed: the book's start-up runs inside this
// window's own click. The animations stop with it, and the window gives back
// its drawing surface and the illustration, which no one sees again.
void Form2::Unload() {
    unloaded_ = true;
    for (auto& animation : Marchoso1) {
        animation->setVisible(false);
        animation->setFile(QString());
    }
    Picture1.setPicture(QImage());
    window_.unload();
}

} // namespace binimus
