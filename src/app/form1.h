#pragma once

#include "animation_control.h"
#include "book_locks.h"
#include "book_settings.h"
#include "colour.h"
#include "cue_player.h"
#include "file_list.h"
#include "image_box.h"
#include "picture_box.h"
#include "picture_button.h"
#include "program_end.h"
#include "undo_ring.h"
#include "window.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace binimus {

// The main window: the book. It owns its controls and the whole state of the
// colouring book; its handlers read and write that state directly.
class Form1 {
public:
    // The program folder holds the book. Messages for the user go to
    // showMessage (a modal box by default).
    explicit Form1(QString programFolder,
                   std::function<void(const QString&)> showMessage = postMessageBox);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Loads the window (once) and shows it over the whole screen.
    void Show();
    void Form_Load();
    void Form_Paint();

    Window& window() { return window_; }
    const QString& programFolder() const { return programFolder_; }

    // ---- controls -------------------------------------------------------
    Window window_;
    PictureBox Picture5;                                  // viewport
    PictureBox Picture1;                                  // canvas, inside the viewport
    PictureBox Picture6;                                  // palette column
    PictureBox Picture7;                                  // texture sample
    PictureBox Picture4;                                  // brush-width box
    PictureBox Picture3;                                  // source art of the canvas pointer
    std::array<std::unique_ptr<PictureBox>, 16> Picture2; // colour swatches
    PictureButton Command1, Command2, Command3, Command4, Command5, Command6;
    std::array<std::unique_ptr<ImageBox>, 6> Image2; // tool icons
    std::array<std::unique_ptr<ImageBox>, 4> Image1; // undo thumbnails
    ImageBox Image3;                                 // zoomed view, inside the viewport
    ImageBox Image4;                                 // the pointer picture
    FileList File1;                                  // the catalogue: the logos folder
    FileList File2;                                  // the textures folder
    AnimationControl Marchoso1;                      // the chosen tool's animation

    // ---- the parent's settings, read once as the window is made ---------
    book::BookSettings Settings;

    // ---- state: book and page -------------------------------------------
    std::int16_t DrawingIndex = 0;
    int PageNumber = 0;
    std::int16_t PageCount = 0;
    bool PageModified = false;
    bool SmallMode = false;
    // ---- colour ---------------------------------------------------------
    double CurrentRed = 0;
    double CurrentGreen = 0;
    std::int16_t CurrentBlue = 0;
    Colour PickedColour = 0;
    bool ColourMode = false;
    // ---- tools and brush ------------------------------------------------
    int CurrentTool = 0;
    int LastToolIndex = 0;
    std::uint8_t BrushWidth = 0;
    // ---- textures -------------------------------------------------------
    std::int16_t TextureIndex = 0;
    bool TextureChosen = false;
    // ---- canvas view and zoom -------------------------------------------
    float BaseViewWidth = 0;
    float BaseViewHeight = 0;
    bool ZoomFromBase = false;
    double ZoomWidth = 0;
    std::int32_t ZoomHeight = 0;
    // ---- pointer tracking -----------------------------------------------
    float LastX = 0;
    std::int32_t LastY = 0;
    // ---- undo -----------------------------------------------------------
    std::int16_t UndoSlot = 0;
    // ---- scratch --------------------------------------------------------
    int LoopCounter = 0;

    // Which page the canvas picture came from, so that a save never writes a
    // picture under another page's name (empty until a page has loaded).
    struct PageRef {
        std::int16_t drawing = 0;
        int page = 0;
        bool operator==(const PageRef&) const = default;
    };
    std::optional<PageRef> CanvasPage;

    // Coloured pages whose save failed (a full disk, a read-only folder),
    // kept with their page: shown when the child comes back to the page and
    // written at its next save, at leaving and at any other end.
    struct PageRefLess {
        bool operator()(const PageRef& a, const PageRef& b) const {
            return std::pair(a.drawing, a.page) < std::pair(b.drawing, b.page);
        }
    };
    std::map<PageRef, QImage, PageRefLess> UnsavedPages;

    // The background picture, loaded once; its tile size in twips.
    struct TileCacheRecord {
        QImage picture;
        std::int32_t tileWidth = 0;
        std::int32_t tileHeight = 0;
    } TileCache;

    // ---- operations -----------------------------------------------------
    QString DrawingFolderPath(int index) const;
    void ShowPage(int page);
    void CountPages();
    void SavePageIfModified(bool setAutoSize);
    // Writes every page kept after a failed save; those that fail again stay.
    void SaveUnsavedPages();
    void PlayCue(const QString& relativeName);
    void EraseColouredPages();
    void CentreCanvas();
    void ArrangeMainWindow();
    void RebuildSwatches();
    void ApplySmallMode();
    void TileBackground(const QString& path);

    // ---- content look-ups --------------------------------------------------
    // A book copied from Windows may spell its names in any letter case: the
    // program folder + relative ("/gifs/pato.gif") as found on disk, the
    // exact spelling first. Every content file is loaded through it.
    QString contentPath(const QString& relative) const;

    // ---- colour picks, textures, canvas pointer, clipboard copy ----------
    void Picture6_mousedown(const MouseEvent& e);
    void picture2_MouseDown(int Index, const MouseEvent& e);
    void Picture7_MouseDown(const MouseEvent& e);
    void Picture6_DblClick();
    void TintToolCursor();

    CuePlayer& cues() { return cues_; }
    bool clickStrokeOpen() const { return clickStrokeOpen_; }
    // Run when the load has finished: the hand-over from a splash window.
    std::function<void()> unloadSplash;
    bool isLoaded() const { return loaded_; }

    // ---- turning pages and leaving the book ------------------------------
    void command4_Click(); // next page
    void command3_click(); // previous page
    void Command5_Click(); // next drawing
    void Command1_Click(); // restore the page
    void Command2_Click(); // leave the book
    // Ends the program once the book is left (tests put a stand-in here).
    std::function<void()> endProgram = quitProgram;

    // ---- canvas tools, tool bar, brush width and undo -----------------------
    void Picture1_Mousedown(int Button, int Shift, float X, float Y);
    void Picture1_MouseMove(int Button, int Shift, float X, float Y);
    void Picture1_MouseUp(int Button, int Shift, float X, float Y);
    void Image3_Click();
    void Image2_Click(int Index);
    void Picture4_Click();
    void Command6_Click();
    void SaveSnapshot();
    void RestoreSnapshot();
    // The undo copies (the ring of the four undo slots), each with its page.
    canvas::UndoRing<std::optional<PageRef>> UndoCopies;

private:
    void connectBookHandlers();
    // The desktop session is ending: keep a changed page, the program goes on
    // until the session ends it.
    void keepPageForSession();
    void connectCanvasHandlers();
    Colour currentPaintColour() const;
    void strokeFromLast(float X, float Y);
    // Drawing by clicks: whether a pencil stroke or a line is open, waiting
    // for the click that ends it; where the pointer last was on the canvas.
    bool drawsByClicks() const;
    void openClickStroke();
    void endClickStroke(float X, float Y);
    bool clickStrokeOpen_ = false;
    float pointerX_ = 0;
    float pointerY_ = 0;
    void colourFillAt(float X, float Y);
    void textureFillAt(float X, float Y);
    void zoomStep(bool zoomIn);

    // Writes the canvas picture as the coloured page of `page`, or keeps it
    // in UnsavedPages when that fails.
    void saveColouredPage(const PageRef& page, const QImage& picture);
    void buildDesign();
    void readSettings();
    void readCuesAhead();
    // The name of catalogue entry index; throws PlatformError when it has none.
    QString drawingNameAt(int index) const;
    void drawBrushIndicator();
    // ---- colour picks, textures, canvas pointer, clipboard copy ----------
    void connectColourHandlers();
    void PickColour(const PictureBox& box, const MouseEvent& e, bool fromPalette);
    void MakeCanvasPointer(int stretchMode);

    QString programFolder_;
    // Held while the book is open, so that the parents' window clears,
    // removes and hides only while no child colours this book.
    book::FolderLock openBookLock_;
    std::function<void(const QString&)> showMessage_;
    CuePlayer cues_;
    // Ends a pending read-ahead of the cues with the window.
    QObject cueReadAhead_;
    bool cuesReadAhead_ = false;
    bool loaded_ = false;
    bool backgroundMessageShown_ = false;
    EndingWatch endingWatch_;
    bool leaving_ = false;
};

} // namespace binimus
