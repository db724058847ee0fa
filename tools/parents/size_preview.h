#pragma once

#include "book_settings.h"

#include <QSize>
#include <QWidget>

namespace binimus::parents {

// A small drawing of a screen with the book on it at the chosen size.
class SizePreview : public QWidget {
    Q_OBJECT
public:
    explicit SizePreview(QWidget* parent = nullptr);
    void setSize(const book::BookSize& size);
    // The book's rectangle within a screen of screenPixels, as drawn.
    static QSize bookPixels(const book::BookSize& size, QSize screenPixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    book::BookSize size_;
};

} // namespace binimus::parents
