#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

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
// start without the switch, going on past a page it cannot delete. Acts
// only while the book is closed, checked as it acts: throws PlatformError
// when the book is open.
struct ClearedPages {
    int cleared = 0;
    QStringList left; // "casa, page 2: not a regular file"
};
ClearedPages clearColouredPages(const QString& book,
                                const QString& procRoot = QStringLiteral("/proc"));

} // namespace binimus::parents
