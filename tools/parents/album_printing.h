#pragma once

#include <QByteArray>
#include <QString>

// The album sent to a printer by its name, without a window, through the
// print service (CUPS) itself: Qt's printer reports every failure alike
// ("cannot be laid out"), and never hears whether the job was taken.
namespace binimus::parents {

// Sends pdf (the whole album) as a job titled title to the printer called
// printer. Throws PlatformError saying what is wrong: no print service is
// running, there is no printer of that name (and which there are), or the
// printer refused the job (and its reason).
void printAlbumPdf(const QString& printer, const QByteArray& pdf, const QString& title);

} // namespace binimus::parents
