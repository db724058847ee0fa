#pragma once

#include "book_settings.h"

#include <QSize>
#include <QWidget>

namespace binimus::parents {

// A small drawing of this screen with the book on it at the chosen size: the
// book always covers the screen; its colours, tools and page are drawn at
// the factor the size gives.
class SizePreview : public QWidget {
    Q_OBJECT
public:
    explicit SizePreview(QWidget* parent = nullptr);
    void setSize(const book::BookSize& size);
    // The factor the book is drawn at on a screen of screenPixels.
    static double drawnFactor(const book::BookSize& size, QSize screenPixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    book::BookSize size_;
};

} // namespace binimus::parents
