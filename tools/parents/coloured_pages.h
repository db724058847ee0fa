#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The child's coloured pages ("n.bmp" beside the drawing's "n.gif").
namespace binimus::parents {

struct ColouredPage {
    QString drawing;        // the drawing's name
    int page = 0;           // from 1
    QString path;           // the coloured page's file
    QDateTime lastColoured; // when it was last written
};

// Every coloured page of the book's drawings (the hidden ones included), in
// catalogue and page order.
QList<ColouredPage> readColouredPages(const QString& book);

// Deletes every coloured page of the book's drawings, as the book does at a
// start without the switch. Returns how many went; throws PlatformError
// when one cannot be deleted.
int clearColouredPages(const QString& book);

} // namespace binimus::parents
