/*
 * Sends an album PDF that is already made to a named CUPS printer, as one job holding one
 * document. printAlbumPdf connects to the CUPS server, checks the name against the printers the
 * server lists, creates a job, streams the PDF and finishes the document. Each failure throws
 * PlatformError naming the printer with CUPS's last error string, or lists the printers that do
 * exist. Scope guards close the connection and free the printer list when the function returns or
 * throws.
 */
#include "album_printing.h"

#include "platform_error.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QStringList>
#include <cups/cups.h>

namespace binimus::parents {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("Album", text);
}

QString lastCupsError() {
    return QString::fromUtf8(cupsLastErrorString());
}

[[noreturn]] void refused(const QString& printer) {
    throw PlatformError(tr("The printer %1 refused the album: %2").arg(printer, lastCupsError()));
}

// The printers the service knows, for a name that is not one of them.
QString noSuchPrinter(const QString& printer, int count, cups_dest_t* printers) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        if (!printers[i].instance)
            names.append(QString::fromUtf8(printers[i].name));
    if (names.isEmpty())
        return tr("There is no printer named %1: no printer is set up on this computer.")
            .arg(printer);
    return tr("There is no printer named %1. The printers here are: %2.")
        .arg(printer, names.join(QStringLiteral(", ")));
}

} // namespace

void printAlbumPdf(const QString& printer, const QByteArray& pdf, const QString& title) {
    // A blocking connection that gives up after 30000 milliseconds.
    http_t* service = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                   30000, nullptr);
    if (!service)
        throw PlatformError(tr("No print service is running (CUPS cannot be reached at %1): "
                               "start it, or print from another computer.")
                                .arg(QString::fromUtf8(cupsServer())));
    const auto disconnect = qScopeGuard([service] { httpClose(service); });

    const QByteArray name = printer.toUtf8();
    cups_dest_t* printers = nullptr;
    const int count = cupsGetDests2(service, &printers);
    // The guard frees the list even when count is 0.
    const auto forget = qScopeGuard([&] { cupsFreeDests(count, printers); });
    // With no instance given, only the printer's default entry under that exact name matches.
    if (!cupsGetDest(name.constData(), nullptr, count, printers))
        throw PlatformError(noSuchPrinter(printer, count, printers));

    const QByteArray jobTitle = title.toUtf8();
    // The job is created with no options; a job number of 0 is the refusal.
    const int job = cupsCreateJob(service, name.constData(), jobTitle.constData(), 0, nullptr);
    if (job == 0)
        refused(printer);
    // The final 1 marks this as the job's last document.
    if (cupsStartDocument(service, name.constData(), job, jobTitle.constData(), CUPS_FORMAT_PDF,
                          1) != HTTP_STATUS_CONTINUE)
        refused(printer);
    if (cupsWriteRequestData(service, pdf.constData(), static_cast<size_t>(pdf.size())) !=
        HTTP_STATUS_CONTINUE) {
        // The document is finished before the refusal so the request sent to CUPS is closed.
        cupsFinishDocument(service, name.constData());
        refused(printer);
    }
    // Statuses above IPP_STATUS_OK_EVENTS_COMPLETE are errors; anything up to it counts as
    // accepted.
    if (cupsFinishDocument(service, name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        refused(printer);
}

} // namespace binimus::parents
